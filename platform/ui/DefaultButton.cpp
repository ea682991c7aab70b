#include "platform/ui/DefaultButton.h"

#include <QKeyEvent>
#include <QPushButton>

namespace vandra::ui {
namespace {

// Sees the key presses that reach the window, those its controls left unused included, since Qt
// passes an ignored key event on to the parent.
class ReturnPressesButton : public QObject {
public:
    explicit ReturnPressesButton(QPushButton* button) : QObject(button), m_button(button) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) || !m_button->isEnabled() || !m_button->isVisible())
            return QObject::eventFilter(watched, event);
        m_button->click();
        return true;
    }

private:
    QPushButton* m_button;
};

} // namespace

void setDefaultButton(QPushButton* button)
{
    button->setDefault(true);
    button->window()->installEventFilter(new ReturnPressesButton(button));
}

} // namespace vandra::ui
