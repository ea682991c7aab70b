/*
 * Shows a small frameless window with a label and a bar over the calling window while a long
 * action runs. The free functions go through fmStartInfo and do nothing, or return null, while
 * there is no window, so callers need not check for one first.
 */
#include "query/core/startinf.h"

#include "query/core/centre.h"

namespace tessik {

TfmStartInfo* fmStartInfo = nullptr;

void showProgress(const QWidget& caller, const QString& label)
{
    if (fmStartInfo)
        fmStartInfo->showOver(caller, label);
}

vandra::ui::Progress* runProgress()
{
    return fmStartInfo ? &fmStartInfo->progress() : nullptr;
}

void hideProgress()
{
    if (fmStartInfo)
        fmStartInfo->hide();
}

// Members are initialised in the order the class declares them: Panel1 has to come before its
// children Label1 and pbInfo, and m_progress after both, since it receives them.
TfmStartInfo::TfmStartInfo(QWidget* parent)
    : Form(parent),
      Panel1(new QFrame(this)),
      Label1(new QLabel(Panel1)),
      pbInfo(new vandra::ui::ProgressBar(Panel1)),
      m_progress(Label1, pbInfo)
{
    setObjectName(QStringLiteral("fmStartInfo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setClientSize(328, 84);
    setFixedSize(size());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, 328, 84);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 12, 312, 20);
    Label1->setAlignment(Qt::AlignCenter);
    pbInfo->setObjectName(QStringLiteral("pbInfo"));
    pbInfo->setGeometry(16, 44, 297, 16);
    pbInfo->setTextVisible(false);
}

void TfmStartInfo::showOver(const QWidget& caller, const QString& text)
{
    Label1->setText(text);
    CenterOver(*this, caller);
    show();
    // show() leaves the painting to the event loop, which may not run again until the long action
    // ends; repaint() draws the window now.
    repaint();
}

void TfmStartInfo::FormShow()
{
    pbInfo->setValue(0);
}

} // namespace tessik
