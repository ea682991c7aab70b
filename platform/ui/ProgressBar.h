#pragma once
// A progress bar with a step: stepIt() advances the position by the step and, past the maximum,
// starts again from the minimum.
#include <QProgressBar>

namespace vandra::ui {

class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    int step() const { return m_step; }
    void setStep(int step) { m_step = step; }
    void stepIt();

private:
    int m_step = 10;
};

} // namespace vandra::ui
