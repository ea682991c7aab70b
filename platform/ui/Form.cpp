/*
 * Runs a window's life cycle on top of QDialog. showModal clears the result and blocks in exec; a
 * result set meanwhile queues closeIfModalResult, which calls close, as reject does. closeEvent
 * then asks FormCloseQuery, lets FormClose choose an action, and ends the modal loop with done.
 * The border setters store their value and rebuild the window flags in applyBorder.
 */
#include "platform/ui/Form.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QCloseEvent>
#include <QStatusTipEvent>
#include <QTimer>
#include "platform/ui/Hints.h"
#include "platform/ui/ShowOrder.h"

namespace vandra::ui {

Form::Form(QWidget* parent) : QDialog(parent)
{
    applyBorder();
}

Form::~Form() = default;

void Form::setModalResult(ModalResult result)
{
    m_modalResult = result;
    // Several results set during one event queue a single close, which reads the last of them.
    if (result == ModalResult::None || !m_modal || m_closePending)
        return;
    // Close after the current event, so that the handler that set the result runs to its end and
    // may still take it back.
    m_closePending = true;
    QTimer::singleShot(0, this, [this] { closeIfModalResult(); });
}

void Form::closeIfModalResult()
{
    // Cleared before closing, so that after a refused close a new result can queue another
    // attempt.
    m_closePending = false;
    if (m_modal && m_modalResult != ModalResult::None)
        close();
}

ModalResult Form::showModal()
{
    if (isVisible())
        throw std::logic_error("cannot show a visible window modally");
    m_modalResult = ModalResult::None;
    // Set before exec, because setModalResult and closeEvent act on the result only while this is
    // true.
    m_modal = true;
    setModal(true);
    exec();
    m_modal = false;
    return m_modalResult;
}

void Form::setClientSize(int width, int height)
{
    if (hasFixedBorder())
        setFixedSize(width, height);
    else
        resize(width, height);
}

void Form::setBorderStyle(BorderStyle style)
{
    // Tests the old style, before it is replaced: the limits left by setFixedSize would otherwise
    // keep a sizeable window from being resized.
    if (hasFixedBorder() && style == BorderStyle::Sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    m_borderStyle = style;
    if (hasFixedBorder())
        setFixedSize(size());
    applyBorder();
}

void Form::setBorderIcons(BorderIcons icons)
{
    m_borderIcons = icons;
    applyBorder();
}

bool Form::hasFixedBorder() const
{
    return m_borderStyle != BorderStyle::Sizeable;
}

void Form::applyBorder()
{
    // Plain windows or dialogs whose title bar shows exactly the buttons asked for: no context-help
    // button, no size grip.
    if (m_borderStyle == BorderStyle::None) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        return;
    }
    Qt::WindowFlags flags = m_borderStyle == BorderStyle::Dialog ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_borderIcons.testFlag(BorderIcon::SystemMenu)) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // With the default icons, a Single frame gets minimize but no maximize, and a Dialog frame
        // gets neither.
        if (m_borderStyle != BorderStyle::Dialog && m_borderIcons.testFlag(BorderIcon::Minimize))
            flags |= Qt::WindowMinimizeButtonHint;
        if (m_borderStyle == BorderStyle::Sizeable && m_borderIcons.testFlag(BorderIcon::Maximize))
            flags |= Qt::WindowMaximizeButtonHint;
    }
    // Qt hides a visible window when its flags change, so the form must be shown again after a
    // border change.
    setWindowFlags(flags);
}

void Form::setButtonModalResult(QAbstractButton* button, ModalResult result)
{
    // Qt runs slots in connection order: a click handler can take the result back only if it is
    // connected after this.
    connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimizing, and do
    // not count as a show.
    if (!event->spontaneous())
        reportShown(this, [this] { FormShow(); });
}

void Form::setVisible(bool visible)
{
    showInOrder([&] { QDialog::setVisible(visible); });
}

void Form::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    // A query that throws counts as a refusal.
    if (!runHandler([&] { FormCloseQuery(canClose); }))
        canClose = false;
    if (!canClose) {
        // Drops the refused answer: after a refused Ok, closing by the frame gives Cancel, not the
        // old Ok.
        if (m_modal)
            m_modalResult = ModalResult::None;
        event->ignore();
        return;
    }
    CloseAction action = CloseAction::Hide;
    // An error here does not stop the close; the action keeps the value it had, Hide unless
    // already changed.
    runHandler([&] { FormClose(action); });
    if (action == CloseAction::None) {
        if (m_modal)
            m_modalResult = ModalResult::None;
        event->ignore();
        return;
    }
    if (m_modal && m_modalResult == ModalResult::None)
        m_modalResult = ModalResult::Cancel;
    event->accept();
    if (m_modal)
        done(static_cast<int>(m_modalResult));
    // Deferred, since the form is still handling its own event.
    if (action == CloseAction::Free)
        deleteLater();
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // This event also comes when the window loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        runHandler([this] { FormActivate(); });
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        setApplicationHint(static_cast<QStatusTipEvent*>(event)->tip());
        event->accept();
        return true;
    }
    return QDialog::event(event);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Skips QDialog's version, which clicks the default button on Enter and rejects on Escape.
    QWidget::keyPressEvent(event);
}

void Form::reject()
{
    // closeEvent must not call QDialog::closeEvent, which would call reject and come back here.
    close();
}

} // namespace vandra::ui
