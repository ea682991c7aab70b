#pragma once
// A combo box with the list behaviour the forms rely on:
// - DropDown (free typing plus a list) or DropDownList (choice from the list only);
// - a sorted list keeps its items in alphabetical order without regard to letter case, by
//   compareItems, which is also the comparison of the list search and of every completion, so that a
//   scan of a sorted list stops where the typed text would stand;
// - the list's own completion (on by default) completes typed text with the first item that begins
//   with it, in the item's letter case, the completed part selected; it can be switched off, so
//   that a form completes by itself (a change handler may set the text: it counts as the user's);
// - read-only (set at run time): shown greyed; no typing, no choice from the list;
// - itemIndex is the item the user or the code chose, -1 once the text is typed or set;
// - the caret and selection of the text (selStart, selLength);
// - events of the user's actions: onEnter, onExit (focus), onClick (an item chosen from the list),
//   onChange (the text changed by typing or by a choice, after onClick), onKeyPress (a character
//   key before it changes the text; setting it to 0 swallows it; Backspace is '\b'). Changes made
//   from code run no event.
#include <functional>
#include <QComboBox>
#include "platform/ui/FocusScope.h"

namespace vandra::ui {

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    enum class Style { DropDown, DropDownList };

    explicit ComboBox(QWidget* parent = nullptr, Style style = Style::DropDown);
    ~ComboBox() override;

    Style comboStyle() const { return m_style; }
    bool sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    bool autoComplete() const { return m_autoComplete; }
    void setAutoComplete(bool on);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    void showPopup() override;  // a read-only list does not open

    // The order of a sorted list: character by character, letter case folded, by character codes
    // (<0, 0, >0). Items equal by it differ in letter case only.
    static int compareItems(QStringView a, QStringView b);
    // Whether item begins with text by compareItems.
    static bool beginsWith(QStringView item, QStringView text);

    QStringList items() const;
    void setItems(const QStringList& items);
    // Adds an item, in its sorted place when the list is sorted (QComboBox::addItem bypasses that).
    void addItem(const QString& text);
    void clearItems();
    // The index of the first item equal to text by compareItems, or -1.
    int indexOf(const QString& text) const;

    QString text() const;
    void setText(const QString& text);
    int itemIndex() const;
    void setItemIndex(int index);

    int selStart() const;
    int selLength() const;
    QString selText() const;
    void setSelection(int start, int length);

    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void()> onClick;
    std::function<void()> onChange;
    std::function<void(QChar& key)> onKeyPress;

protected:
    // For a data-aware subclass: the user is about to change the text (return false to refuse the
    // key), and the user has changed it.
    virtual bool beforeUserChange() { return true; }
    virtual void userChanged() {}

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool filterKey(QKeyEvent* event);
    void userTyped();
    void userPicked(int index);
    void runChange();
    void complete();

    Style m_style;
    bool m_sorted = false;
    bool m_autoComplete = true;
    bool m_readOnly = false;
    bool m_deleting = false;  // the last key pressed was Backspace or Delete
    int m_itemIndex = -1;
    ControlFocus m_focus;
};

// The character a key press gives to onKeyPress handlers, or 0 for a key without one.
QChar keyCharacter(const QKeyEvent& event);

// Shows a data control greyed (the window colour behind its text or box) or in its own colours;
// the read-only controls use it.
void showGreyed(QWidget& control, bool greyed);

} // namespace vandra::ui
