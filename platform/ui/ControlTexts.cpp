/*
 * Puts captions and hints on a window's controls: applyTexts looks each control up by object name
 * and hands it to setControlText.
 */
#include "platform/ui/ControlTexts.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QLabel>
#include "platform/ui/Hints.h"

namespace vandra::ui {

void setControlText(QWidget& control, const QString& caption, const QString& hint)
{
    // A caption for a control that is neither button nor label is passed over without an error.
    if (!caption.isEmpty()) {
        if (auto* button = qobject_cast<QAbstractButton*>(&control))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(&control))
            label->setText(caption);
    }
    if (!hint.isEmpty())
        setHint(&control, hint);
}

void applyTexts(QWidget& window, const QList<ControlText>& texts)
{
    for (const ControlText& entry : texts) {
        auto* control = window.findChild<QWidget*>(entry.name);
        // Entries before the unknown name have already been applied.
        if (!control)
            throw std::logic_error("The window has no control " + entry.name.toStdString());
        setControlText(*control, entry.caption, entry.hint);
    }
}

} // namespace vandra::ui
