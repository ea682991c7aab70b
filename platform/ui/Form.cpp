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
    // Windows are plain windows, not dialogs with a size grip and a context-help button.
    setWindowFlags(Qt::Window);
}

Form::~Form() = default;

void Form::setModalResult(ModalResult result)
{
    m_modalResult = result;
    if (result == ModalResult::None || !m_modal || m_closePending)
        return;
    // Close after the current event, so that the handler that set the result runs to its end and
    // may still take it back.
    m_closePending = true;
    QTimer::singleShot(0, this, [this] { closeIfModalResult(); });
}

void Form::closeIfModalResult()
{
    m_closePending = false;
    if (m_modal && m_modalResult != ModalResult::None)
        close();
}

ModalResult Form::showModal()
{
    if (isVisible())
        throw std::logic_error("cannot show a visible window modally");
    m_modalResult = ModalResult::None;
    m_modal = true;
    setModal(true);
    exec();
    m_modal = false;
    return m_modalResult;
}

void Form::setClientSize(int width, int height)
{
    resize(width, height);
}

void Form::setButtonModalResult(QAbstractButton* button, ModalResult result)
{
    connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

void Form::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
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
    if (!runHandler([&] { FormCloseQuery(canClose); }))
        canClose = false;
    if (!canClose) {
        if (m_modal)
            m_modalResult = ModalResult::None;
        event->ignore();
        return;
    }
    CloseAction action = CloseAction::Hide;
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
    if (action == CloseAction::Free)
        deleteLater();
}

void Form::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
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
    QWidget::keyPressEvent(event);
}

void Form::reject()
{
    close();
}

} // namespace vandra::ui
