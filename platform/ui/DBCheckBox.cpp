/*
 * Ties a check box to a field through a FieldLink. The link calls showField, which turns the
 * field's value into a check mark by isCheckedValue; a click or key goes the other way through
 * nextCheckState, which writes the field before the box changes.
 */
#include "platform/ui/DBCheckBox.h"

#include <QFocusEvent>
#include "platform/data/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {

DBCheckBox::DBCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent), m_link(new FieldLink(this, [this] { showField(); }))
{
}

void DBCheckBox::setValueChecked(const QString& values)
{
    m_checked = values;
    showField();
}

void DBCheckBox::setValueUnchecked(const QString& values)
{
    m_unchecked = values;
    showField();
}

void DBCheckBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    showGreyed(*this, readOnly);
}

bool DBCheckBox::isCheckedValue(const QVariant& value) const
{
    const data::Field* field = m_link->field();
    if (!value.isValid() || value.isNull())
        return false;
    // A Boolean field ignores the text lists; without a field the value is compared as text.
    if (field && field->DataType() == data::ColumnType::Boolean)
        return value.toBool();
    const QString text = value.toString();
    // With "Y;J" the values "y" and "J" show as checked. An empty list splits into one empty text,
    // which an empty value matches.
    const QStringList checked = m_checked.split(u';');
    return std::any_of(checked.begin(), checked.end(),
                       [&](const QString& c) { return QString::compare(c, text, Qt::CaseInsensitive) == 0; });
}

void DBCheckBox::showField()
{
    const data::Field* field = m_link->field();
    setChecked(field && isCheckedValue(field->Value()));
}

void DBCheckBox::nextCheckState()
{
    if (m_readOnly)
        return;
    // Stays false when the link refuses the edit or an error interrupts the write; the box then
    // keeps its state.
    bool written = false;
    runHandler([&] {
        if (!m_link->edit())
            return;
        const data::Field* field = m_link->field();
        const bool check = !isChecked();
        if (field->DataType() == data::ColumnType::Boolean)
            m_link->writeValue(check);
        else
            m_link->writeValue((check ? m_checked : m_unchecked).section(u';', 0, 0));
        written = true;
    });
    if (written)
        QCheckBox::nextCheckState();
}

void DBCheckBox::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    if (m_focus.entering())
        runEvent(onEnter);
}

void DBCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    if (m_focus.exiting(isFocusMove(*event)))
        runEvent(onExit);
}

} // namespace vandra::ui
