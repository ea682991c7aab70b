/*
 * Joins the combo box to a field: showField brings the field's text in, and the hooks
 * beforeUserChange and userChanged carry the user's changes out through the link.
 */
#include "platform/ui/DBComboBox.h"

#include <QFocusEvent>
#include "platform/data/Field.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {

DBComboBox::DBComboBox(QWidget* parent, Style style)
    : ComboBox(parent, style), m_link(new FieldLink(this, [this] { showField(); }))
{
}

void DBComboBox::showField()
{
    // A pending text of the user must not be overwritten by the field's.
    if (m_link->pending())
        return;
    const data::Field* field = m_link->field();
    const QString text = field ? field->AsString() : QString();
    // Setting an equal text would still move the caret and drop the chosen index.
    if (text != this->text())
        setText(text);
}

bool DBComboBox::beforeUserChange()
{
    // Stays false when edit() fails, which refuses the key.
    bool editable = false;
    runHandler([&] { editable = m_link->edit(); });
    return editable;
}

void DBComboBox::userChanged()
{
    if (!m_link->editing() && !beforeUserChange()) {  // cut or paste into a record that cannot be written
        showField();
        return;
    }
    m_link->writeText(text());
}

void DBComboBox::focusOutEvent(QFocusEvent* event)
{
    const bool popup = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (popup || m_link->leave(*event))
        ComboBox::focusOutEvent(event);  // runs onExit once the text is written
}

} // namespace vandra::ui
