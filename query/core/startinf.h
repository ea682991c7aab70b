#pragma once
// The progress window of long actions: what is being done and a bar.
#include <QFrame>
#include <QLabel>
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Progress.h"

namespace tessik {

class TfmStartInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfmStartInfo(QWidget* parent = nullptr);

    // Sets the text, centres the window over the caller and shows it with the bar at 0.
    void showOver(const QWidget& caller, const QString& text);
    vandra::ui::Progress& progress() { return m_progress; }

    QLabel* Label1;
    vandra::ui::ProgressBar* pbInfo;

protected:
    void showEvent(QShowEvent* event) override;

private:
    vandra::ui::ProgressDisplay m_progress;
};

} // namespace tessik
