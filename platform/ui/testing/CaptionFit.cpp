#include "platform/ui/testing/CaptionFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include "platform/ui/Application.h"

namespace vandra::ui::testing {
namespace {

// The size the style asks for around a text of this size, for a control of this kind. The style
// option carries no text, so that a style's minimum width for captioned buttons does not count: the
// windows give their buttons their own widths.
QSize styledSize(const QAbstractButton& button, const QSize& textSize)
{
    const QStyle* style = button.style();
    if (const auto* tool = qobject_cast<const QToolButton*>(&button)) {
        QStyleOptionToolButton option;
        option.initFrom(tool);
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        return style->sizeFromContents(QStyle::CT_ToolButton, &option, textSize, tool);
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    if (qobject_cast<const QCheckBox*>(&button))
        return style->sizeFromContents(QStyle::CT_CheckBox, &option, textSize, &button);
    if (qobject_cast<const QRadioButton*>(&button))
        return style->sizeFromContents(QStyle::CT_RadioButton, &option, textSize, &button);
    if (const auto* push = qobject_cast<const QPushButton*>(&button); push && (push->autoDefault() || push->isDefault()))
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return style->sizeFromContents(QStyle::CT_PushButton, &option, textSize, &button);
}

QSize textSize(const QFontMetrics& metrics, const QString& text)
{
    const QStringList lines = text.split(u'\n');
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() * int(lines.size())};
}

QSize neededSize(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const int margins = 2 * (label.frameWidth() + label.margin()) + std::max(label.indent(), 0);
    if (!label.wordWrap())
        return textSize(metrics, label.text()) + QSize(margins, margins);
    // A wrapping label needs the height of its text broken at its own width.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, label.contentsRect().width(), 100000),
                                               int(label.alignment()) | Qt::TextWordWrap, label.text());
    return {label.width(), wrapped.height() + margins};
}

QString describe(const QWidget& control, const QString& text, const QSize& needed)
{
    return QStringLiteral("%1 \"%2\": needs %3 x %4, has %5 x %6")
        .arg(control.objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(control.width())
        .arg(control.height());
}

} // namespace

QStringList clippedCaptions(const QWidget& window)
{
    // Measure the geometry the user sees: the layouts that a caption's change asked for are done.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList clipped;
    const auto check = [&](const QWidget& control, const QString& text, const QSize& needed) {
        if (!text.isEmpty() && control.isVisibleTo(&window)
            && (needed.width() > control.width() || needed.height() > control.height()))
            clipped << describe(control, text, needed);
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(*button, button->text(), styledSize(*button, textSize(QFontMetrics(button->font()), button->text())));
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()))
            check(*label, label->text(), neededSize(*label));
    }
    return clipped;
}

WindowFontScope::WindowFontScope() : m_previous(QApplication::font())
{
    QApplication::setFont(windowFont());
}

WindowFontScope::~WindowFontScope()
{
    QApplication::setFont(m_previous);
}

} // namespace vandra::ui::testing
