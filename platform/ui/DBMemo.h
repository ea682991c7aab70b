#pragma once
// A data-aware memo: the field's text over several lines. Typing puts the dataset into Edit and
// writes the field. maxLength 0 means no limit; without wantReturns, Enter does not start a line
// (it goes to the window) and Ctrl+Enter does.
// Events of the user's actions: onEnter, onExit (focus, as FocusScope tells; the exit after a pending
// text was written).
#include <functional>
#include <QPlainTextEdit>
#include "platform/ui/FieldLink.h"
#include "platform/ui/FocusScope.h"

namespace vandra::ui {

class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    FieldLink& link() { return *m_link; }
    void setDataSource(data::DataSource* source) { m_link->setDataSource(source); }
    void setDataField(const QString& name) { m_link->setFieldName(name); }

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }
    bool wantReturns() const { return m_wantReturns; }
    void setWantReturns(bool want) { m_wantReturns = want; }

    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showField();
    void userEdited();
    int room() const;  // characters that may still be added

    FieldLink* m_link;
    int m_maxLength = 0;
    bool m_wantReturns = true;
    bool m_showing = false;
    ControlFocus m_focus;
};

} // namespace vandra::ui
