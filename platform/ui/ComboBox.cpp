/*
 * Extends QComboBox with sorted lists, prefix completion, a read-only state and handlers for the
 * user's actions. Typing comes in through the text control's textEdited signal to userTyped, a
 * choice from the list through activated to userPicked; unless refused, both set m_itemIndex, tell
 * a subclass through userChanged and end in runChange. Texts set from code go around this path,
 * because QLineEdit::setText sends no textEdited. An editable combo's chosen item is kept in
 * m_itemIndex, since Qt's own current index does not follow a text that is typed or set.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include "platform/ui/Handler.h"

namespace vandra::ui {
namespace {

// Keys with which an editable combo chooses another item instead of editing its text.
bool choosesItem(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

} // namespace

void showGreyed(QWidget& control, bool greyed)
{
    // The colour is taken from the parent, or from the application for a control without one,
    // because the control's own Base may still be the grey set by an earlier call.
    const QWidget* parent = control.parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(&control);
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, inherited.color(greyed ? QPalette::Window : QPalette::Base));
    control.setPalette(palette);
}

QChar keyCharacter(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Tab: return QChar(9);
    default: break;
    }
    // The keys above give their character whatever the modifiers; with Ctrl or Alt held, other
    // keys give 0, so shortcuts such as Ctrl+C never reach onKeyPress.
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QChar(0);
    return text.front();
}

ComboBox::ComboBox(QWidget* parent, Style style) : QComboBox(parent), m_style(style)
{
    // This creates the text control, so it must come before lineEdit() is asked for; a
    // DropDownList has none and lineEdit() stays null.
    setEditable(style == Style::DropDown);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    if (QLineEdit* edit = lineEdit()) {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { userTyped(); });
        // Completion is the list's own (complete()), not Qt's completer, which keeps the typed case.
        setCompleter(nullptr);
    }
    // Qt sends activated for the user's choice and not for setCurrentIndex, and sends it again
    // when the same item is chosen twice.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) { userPicked(index); });
}

ComboBox::~ComboBox()
{
    // The text control goes after this object; nothing it reports then may reach the handlers.
    if (QLineEdit* edit = lineEdit())
        edit->disconnect(this);
}

void ComboBox::setSorted(bool sorted)
{
    // Switching sorting on puts the present items in order at once; switching it off leaves them
    // as they stand.
    m_sorted = sorted;
    if (sorted)
        setItems(items());
}

void ComboBox::setAutoComplete(bool on)
{
    m_autoComplete = on;
}

void ComboBox::setReadOnly(bool readOnly)
{
    // The text control refuses typing by itself. The list is held back by the checks of m_readOnly
    // in keyPressEvent, wheelEvent, showPopup and userPicked.
    m_readOnly = readOnly;
    if (QLineEdit* edit = lineEdit())
        edit->setReadOnly(readOnly);
    showGreyed(*this, readOnly);
}

int ComboBox::compareItems(QStringView a, QStringView b)
{
    const int order = a.compare(b, Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

bool ComboBox::beginsWith(QStringView item, QStringView text)
{
    return item.startsWith(text, Qt::CaseInsensitive);
}

// Needs an editable combo; userTyped, its caller, is connected for those only. With "ber" typed
// and "Berlin" as the first match, the text becomes "Berlin" with 3 characters selected from
// position 3, so the next typed letter replaces "lin".
void ComboBox::complete()
{
    const QString typed = lineEdit()->text();
    if (typed.isEmpty())
        return;
    for (int i = 0; i < count(); ++i) {
        const QString item = itemText(i);
        if (beginsWith(item, typed)) {
            lineEdit()->setText(item);
            lineEdit()->setSelection(int(typed.size()), int(item.size() - typed.size()));
            return;
        }
    }
}

QStringList ComboBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void ComboBox::setItems(const QStringList& items)
{
    // Clearing and filling the list would change the shown text, so it is put back at the end. The
    // chosen index is not: clearItems sets it to -1.
    const QString kept = text();
    const QSignalBlocker blocker(this);
    clearItems();
    QStringList ordered = items;
    // The sort is stable, so items that differ in letter case only keep the order they were given
    // in.
    if (m_sorted)
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const QString& a, const QString& b) { return compareItems(a, b) < 0; });
    QComboBox::addItems(ordered);
    if (isEditable())
        lineEdit()->setText(kept);
}

void ComboBox::addItem(const QString& text)
{
    const QSignalBlocker blocker(this);
    const QString kept = isEditable() ? lineEdit()->text() : QString();
    int at = count();
    if (m_sorted) {
        at = 0;
        // Equal items are passed over, so a new one goes after them, as the stable sort in
        // setItems would leave it. Adding "B" to "a", "c" stops at index 1.
        while (at < count() && compareItems(itemText(at), text) <= 0)
            ++at;
    }
    insertItem(at, text);
    // Keeps the index on the same item: with "c" chosen at 1, inserting at 1 makes it 2. The value
    // -1 is below any position and stays.
    if (m_itemIndex >= at)
        ++m_itemIndex;
    // Inserting into an empty editable combo makes Qt show the item; the text stays as it was.
    if (isEditable() && lineEdit()->text() != kept)
        lineEdit()->setText(kept);
}

void ComboBox::clearItems()
{
    const QSignalBlocker blocker(this);
    // QComboBox::clear also empties the text control, while here the typed text outlives the list.
    const QString kept = text();
    clear();
    m_itemIndex = -1;
    if (isEditable())
        lineEdit()->setText(kept);
}

int ComboBox::indexOf(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (compareItems(itemText(i), text) == 0)
            return i;
    return -1;
}

QString ComboBox::text() const
{
    return isEditable() ? lineEdit()->text() : currentText();
}

void ComboBox::setText(const QString& text)
{
    const QSignalBlocker blocker(this);
    if (isEditable()) {
        lineEdit()->setText(text);
        // The index is dropped even when the text equals an item. A DropDownList instead selects
        // the matching item, or shows none when indexOf gives -1.
        m_itemIndex = -1;
    } else {
        setCurrentIndex(indexOf(text));
        m_itemIndex = currentIndex();
    }
}

int ComboBox::itemIndex() const
{
    return isEditable() ? m_itemIndex : currentIndex();
}

void ComboBox::setItemIndex(int index)
{
    const QSignalBlocker blocker(this);
    // An index outside the list counts as no choice: it becomes -1 and, in an editable combo,
    // empties the text.
    if (index < 0 || index >= count())
        index = -1;
    m_itemIndex = index;
    if (isEditable())
        lineEdit()->setText(index < 0 ? QString() : itemText(index));
    else
        setCurrentIndex(index);
}

int ComboBox::selStart() const
{
    if (!isEditable())
        return 0;
    const QLineEdit* edit = lineEdit();
    // Without a selection the start is the caret's position, which pairs with a selLength of 0.
    return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

int ComboBox::selLength() const
{
    return isEditable() ? int(lineEdit()->selectedText().size()) : 0;
}

QString ComboBox::selText() const
{
    return isEditable() ? lineEdit()->selectedText() : QString();
}

void ComboBox::setSelection(int start, int length)
{
    if (!isEditable())
        return;
    QLineEdit* edit = lineEdit();
    if (length > 0)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(start);
}

// Enter and exit follow the focus between the window's controls: a popup, a message box or another
// window taking the focus and giving it back runs neither.
void ComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (m_focus.entering())
        runEvent(onEnter);
}

void ComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (m_focus.exiting(isFocusMove(*event)))
        runEvent(onExit);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Noted before the text changes, for userTyped: completing after a deletion would put back
        // the characters just removed.
        m_deleting = key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
        if (filterKey(key))
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    if (!isEditable() && filterKey(event))
        return;
    // A read-only list chooses nothing; its text can still be walked through and copied.
    if (m_readOnly && (!isEditable() || choosesItem(*event))) {
        // An ignored key goes on to the parent widget.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    if (m_readOnly) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

// Runs onKeyPress for a character key; true when the key is swallowed.
bool ComboBox::filterKey(QKeyEvent* event)
{
    QChar key = keyCharacter(*event);
    if (key.isNull())
        return false;
    // The handler gets key by reference and may set it to 0. A handler that fails swallows the key
    // as well.
    if (onKeyPress && !runHandler([&] { onKeyPress(key); }))
        return true;
    if (key.isNull())
        return true;
    // Keys that change the text need the subclass's consent (a data-aware combo starts an edit).
    const bool changesText = key.unicode() >= 32 || key.unicode() == 8;
    return changesText && isEditable() && (m_readOnly || !beforeUserChange());
}

void ComboBox::userTyped()
{
    // Typed text is no chosen item, even when completion then finds one. The completion comes
    // before userChanged, so that a subclass stores the completed text and onChange sees it.
    m_itemIndex = -1;
    if (m_autoComplete && !m_deleting)
        complete();
    userChanged();
    runChange();
}

// Runs onChange; a text the handler sets (a completion) is the user's change too.
void ComboBox::runChange()
{
    // The text is compared across the handler, so that a subclass also receives what onChange put
    // in place of it.
    const QString changed = text();
    runEvent(onChange);
    if (text() != changed)
        userChanged();
}

void ComboBox::userPicked(int index)
{
    // Consent is asked here for an editable combo only; for a plain list DBComboBox asks for it in
    // userChanged.
    if (m_readOnly || (isEditable() && !beforeUserChange()))
        return;
    m_itemIndex = index;
    if (isEditable())
        lineEdit()->setText(itemText(index));
    // The subclass is told first, so onClick and onChange run after it has dealt with the new
    // text.
    userChanged();
    runEvent(onClick);
    runChange();
}

} // namespace vandra::ui
