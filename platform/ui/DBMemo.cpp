/*
 * Carries a field's text into a multi-line edit and back. A document change that showField did not
 * make goes through userEdited, which passes it to the link only while the link is editing. Keys
 * that change text, and pastes, therefore ask for edit mode first and are dropped when it is
 * refused.
 */
#include "platform/ui/DBMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include "platform/data/Field.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {

DBMemo::DBMemo(QWidget* parent) : QPlainTextEdit(parent), m_link(new FieldLink(this, [this] { showField(); }))
{
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_showing)
            userEdited();
    });
}

void DBMemo::showField()
{
    if (m_link->pending())
        return;
    const data::Field* field = m_link->field();
    const QString text = field ? field->AsString() : QString();
    // Setting an equal text again would still move the cursor to the start and clear the undo
    // history.
    if (text == toPlainText())
        return;
    // setPlainText raises contentsChanged before it returns; without the flag the shown text would
    // be written back as an edit.
    m_showing = true;
    setPlainText(text);
    m_showing = false;
}

void DBMemo::userEdited()
{
    if (m_link->editing())
        m_link->writeText(toPlainText());
}

int DBMemo::room() const
{
    if (m_maxLength <= 0)
        return INT_MAX;
    const int selected = int(textCursor().selectedText().size());
    // The selection will be replaced, so it counts as free: a limit of 10, a text of 8 and 3
    // selected leave room for 5.
    return m_maxLength - int(toPlainText().size()) + selected;
}

void DBMemo::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !m_wantReturns && !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // to the window
        return;
    }
    const bool typing = enter || !event->text().isEmpty() || event->key() == Qt::Key_Delete
                        || event->key() == Qt::Key_Backspace;
    if (typing && !isReadOnly()) {
        bool editable = false;
        runHandler([&] { editable = m_link->edit(); });
        if (!editable)
            return;
        // Backspace and Delete add nothing, so they still work in a full memo.
        const bool adds = enter || (!event->text().isEmpty() && event->text().front().isPrint());
        if (adds && room() <= 0)
            return;
    }
    if (enter && !m_wantReturns) {  // Ctrl+Enter
        insertPlainText("\n");
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::insertFromMimeData(const QMimeData* source)
{
    // Dropped text and a paste from the menu come here without a key press.
    bool editable = false;
    runHandler([&] { editable = m_link->edit(); });
    if (!editable || !source->hasText())
        return;
    insertPlainText(source->text().left(room()));
}

void DBMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (m_focus.entering())
        runEvent(onEnter);
}

void DBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_focus.exiting(m_link->leave(*event)))
        runEvent(onExit);
}

} // namespace vandra::ui
