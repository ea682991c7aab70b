#pragma once
// A data-aware edit. It shows the field's display text (its display format) while it does not have
// the focus, and the field's plain text while the user edits it. Typing puts the dataset into Edit
// (or starts a record in an empty one) and writes the field; a key is refused when the dataset or
// the field cannot be written or the edit is read-only. maxLength 0 means the field's size.
// isModified() is the user's modified flag: set by typing, cleared when the edit shows a value.
// Events of the user's actions: onEnter, onExit (focus, as FocusScope tells; the exit after a pending
// text was written), onClick, onKeyPress (a character key, '\b' for Backspace; setting it to 0
// swallows the key).
#include <functional>
#include <QLineEdit>
#include "platform/ui/FieldLink.h"
#include "platform/ui/FocusScope.h"

namespace vandra::ui {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    FieldLink& link() { return *m_link; }
    const FieldLink& link() const { return *m_link; }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void()> onClick;
    std::function<void(QChar& key)> onKeyPress;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showField();
    void userEdited();

    FieldLink* m_link;
    int m_maxLength = 0;
    ControlFocus m_focus;
};

} // namespace vandra::ui
