/*
 * Places a small tool button over the right end of a line edit and keeps it there on each resize.
 * A click goes through ButtonClick(), which either calls the form's own handler or sets the text
 * from the folder chooser; a changed text then updates the tooltip if SetHint is on.
 */
#include "query/core/DirectoryEdit.h"

#include <QEvent>
#include <QToolButton>
#include "platform/ui/Dialogs.h"

namespace tessik {

namespace {
constexpr int kButtonSize = 17;
}

TDirectoryEdit::TDirectoryEdit(QWidget* parent) : QLineEdit(parent), m_button(new QToolButton(this))
{
    m_button->setText(QStringLiteral("..."));
    m_button->setGeometry(0, 0, kButtonSize, kButtonSize);
    // Keeps the keyboard focus in the edit when the button is clicked.
    m_button->setFocusPolicy(Qt::NoFocus);
    // Without it the button would take over the edit's text cursor.
    m_button->setCursor(Qt::ArrowCursor);
    connect(m_button, &QToolButton::clicked, this, [this] { ButtonClick(); });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Read at each change, so switching SetHint on affects the tooltip only from the next
        // change of the text.
        if (SetHint)
            setToolTip(text);
    });
    // The typed text never runs under the button.
    setTextMargins(0, 0, kButtonSize + 2, 0);
    resize(width(), 21);
    // Called directly because a widget not yet shown gets its resize event only later.
    placeButton();
}

void TDirectoryEdit::ButtonClick()
{
    if (OnButtonClick) {
        OnButtonClick(this);
        return;
    }
    // A cancelled chooser gives no folder and leaves the text as it was.
    if (const std::optional<QString> folder = vandra::ui::dialogs().selectOrCreateFolder(QString()))
        setText(*folder);
}

void TDirectoryEdit::placeButton()
{
    // At 120 x 21 the button goes to x = 120 - 17 - 2 = 101, y = 1, with height 18; qMax keeps the
    // height from going negative in a very low edit.
    m_button->setGeometry(width() - m_button->width() - 2, 1, m_button->width(), qMax(0, height() - 3));
}

void TDirectoryEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TDirectoryEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        m_button->setEnabled(isEnabled());
}

} // namespace tessik
