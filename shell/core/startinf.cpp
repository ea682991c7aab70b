/*
 * Builds the progress window from fixed pixel sizes. showProgress sets a label and an empty bar
 * and paints them at once, while the show handler places the window by the main window's size and
 * puts in the start-up texts.
 */
#include "shell/core/startinf.h"

#include <cmath>
#include "shell/core/ShellStrings.h"
#include "shell/core/mastform.h"

namespace kolvik {

TfmStartInfo* fmStartInfo = nullptr;

QPoint progressWindowPosition(int mainWidth, int mainHeight)
{
    // A main window of 1024 by 769 gives (344, 330): 688 / 2 is exact, and 659 / 2 = 329.5 goes to
    // the even 330.
    return {int(std::lrint((mainWidth - 336) / 2.0)), int(std::lrint((mainHeight - 110) / 2.0))};
}

TfmStartInfo::TfmStartInfo(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmStartInfo"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setClientSize(328, 83);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 328, 83);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 18, 297, 20);
    Label1->setAlignment(Qt::AlignCenter);
    pbInfo = new vandra::ui::ProgressBar(Panel1);
    pbInfo->setObjectName(QStringLiteral("pbInfo"));
    pbInfo->setGeometry(16, 48, 297, 16);
    pbInfo->setTextVisible(false);
}

void TfmStartInfo::showProgress(const QString& label)
{
    Label1->setText(label);
    pbInfo->setValue(0);
    show();
    // Painted directly, since work that follows without returning to the event loop would delay an
    // ordinary update.
    repaint();
}

void TfmStartInfo::FormShow()
{
    if (const QWidget* main = fmMaster)
        move(progressWindowPosition(main->width(), main->height()));
    setWindowTitle(text(Str::ProgressCaption));
    Label1->setText(text(Str::ProgressPreparingModules));
}

} // namespace kolvik
