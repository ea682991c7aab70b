#pragma once
// The progress window of long actions: what is being done and a bar.
#include <QFrame>
#include <QLabel>
#include "platform/ui/Form.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Progress.h"

namespace tessik {

class TfmStartInfo : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmStartInfo(QWidget* parent = nullptr);

    // Sets the text, centres the window over the caller, shows it and paints it at once.
    void showOver(const QWidget& caller, const QString& text);
    vandra::ui::Progress& progress() { return m_progress; }

    QFrame* Panel1;
    QLabel* Label1;
    vandra::ui::ProgressBar* pbInfo;

protected:
    // Showing the window puts the bar back to 0.
    void FormShow() override;

private:
    vandra::ui::ProgressDisplay m_progress;
};

// The run's progress window, created by AskUserInitials and released by FinishRun (startup.h).
extern TfmStartInfo* fmStartInfo;

// The progress window, when the run has one: shown over a window with a label, its progress, hidden.
void showProgress(const QWidget& caller, const QString& label);
vandra::ui::Progress* runProgress();
void hideProgress();

} // namespace tessik
