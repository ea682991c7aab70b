/*
 * Shows one field in a line edit and writes typed text back through the FieldLink. A key first
 * passes keyPressEvent, which asks the link for edit mode; the base class then changes the text,
 * and userEdited hands it to the link. The other way, the link's callback is showField, which
 * leaves the text alone while the link has a pending one.
 */
#include "platform/ui/DBEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include "platform/data/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {
namespace {

constexpr int Unlimited = 32767;

} // namespace

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), m_link(new FieldLink(this, [this] { showField(); }))
{
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    showField();
}

void DBEdit::setMaxLength(int length)
{
    m_maxLength = length;
    showField();
}

void DBEdit::showField()
{
    const data::Field* field = m_link->field();
    const int fieldSize = field && field->DataType() == data::ColumnType::Text ? field->Size() : 0;
    // The edit's own limit wins, then the size of a text field: with maxLength 0, a text field of
    // size 20 gives 20 and a number field gives 32767.
    const int length = m_maxLength > 0 ? m_maxLength : fieldSize > 0 ? fieldSize : Unlimited;
    if (length != QLineEdit::maxLength())  // setting it drops the selection
        QLineEdit::setMaxLength(length);
    if (m_link->pending())
        return;
    QString text;
    if (field)
        text = hasFocus() && m_link->canModify() ? field->AsString() : field->DisplayText();
    if (text != this->text()) {
        setText(text);
        if (!hasFocus())  // an edit not typed in shows the start of a long text
            setCursorPosition(0);
    }
}

void DBEdit::userEdited()
{
    // Cut and paste from the menu arrive without a key press, so edit mode is asked for here too.
    if (!m_link->editing() && !runHandler([this] { m_link->edit(); })) {
        showField();
        return;
    }
    if (!m_link->editing()) {  // cut or paste into a record that cannot be written
        setText(m_link->field() ? m_link->field()->DisplayText() : QString());
        return;
    }
    m_link->writeText(text());
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    showField();
    if (m_focus.entering())
        runEvent(onEnter);
}

void DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_link->leave(*event))
        return;
    // The focus is already gone, so this changes the plain text back to the display text.
    showField();
    if (m_focus.exiting(true))
        runEvent(onExit);
}

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    QChar key = keyCharacter(*event);
    if (!key.isNull()) {
        if (onKeyPress && !runHandler([&] { onKeyPress(key); }))
            return;
        if (key.isNull())
            return;
        // Other codes below 32 reach the base class without starting an edit.
        const bool changesText = key.unicode() >= 32 || key.unicode() == 8;
        if (changesText && !isReadOnly()) {
            bool editable = false;
            runHandler([&] { editable = m_link->edit(); });
            if (!editable)
                return;
        }
    } else if (event->key() == Qt::Key_Delete && !isReadOnly()) {
        bool editable = false;
        runHandler([&] { editable = m_link->edit(); });
        if (!editable)
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    runEvent(onClick);
}

} // namespace vandra::ui
