/*
 * Sets a label to its field's display text when the link calls back, empty without a field.
 */
#include "platform/ui/DBText.h"

#include "platform/data/Field.h"

namespace vandra::ui {

DBText::DBText(QWidget* parent) : QLabel(parent)
{
    m_link = new FieldLink(this, [this] {
        const data::Field* field = m_link->field();
        setText(field ? field->DisplayText() : QString());
    });
}

} // namespace vandra::ui
