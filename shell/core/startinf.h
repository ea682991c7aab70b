#pragma once
// The progress window: one borderless window for the whole run, hidden when idle, that start-up and
// the editors use to tell what they are preparing.
#include <QFrame>
#include <QLabel>
#include "platform/ui/Form.h"
#include "platform/ui/ProgressBar.h"

namespace kolvik {

class TfmStartInfo : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmStartInfo(QWidget* parent = nullptr);

    // Sets the label and the bar's position, then shows (the show handler runs only when the window
    // was hidden) and paints the window at once.
    void showProgress(const QString& label);

    QFrame* Panel1;
    QLabel* Label1;
    vandra::ui::ProgressBar* pbInfo;

protected:
    void FormShow() override;
};

// The run's progress window, created by AskUserInitials and released by FinishRun (startup.h).
extern TfmStartInfo* fmStartInfo;

// Centres a window of the progress window's outer size over the main window's size alone, with
// halves rounded to the even neighbour.
QPoint progressWindowPosition(int mainWidth, int mainHeight);

} // namespace kolvik
