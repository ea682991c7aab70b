#include "query/core/startinf.h"

#include "query/core/centre.h"

namespace tessik {

namespace {
QFrame* bevel(QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(0, 0, 328, 84);
    return frame;
}
} // namespace

TfmStartInfo::TfmStartInfo(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      Label1(new QLabel(bevel(this))),
      pbInfo(new vandra::ui::ProgressBar(Label1->parentWidget())),
      m_progress(Label1, pbInfo)
{
    setObjectName(QStringLiteral("fmStartInfo"));
    setFixedSize(328, 84);
    Label1->setGeometry(8, 12, 312, 20);
    Label1->setAlignment(Qt::AlignCenter);
    pbInfo->setGeometry(16, 44, 297, 16);
    pbInfo->setTextVisible(false);
}

void TfmStartInfo::showOver(const QWidget& caller, const QString& text)
{
    Label1->setText(text);
    CenterOver(*this, caller);
    show();
    repaint();
}

void TfmStartInfo::showEvent(QShowEvent* event)
{
    pbInfo->setValue(0);
    QWidget::showEvent(event);
}

} // namespace tessik
