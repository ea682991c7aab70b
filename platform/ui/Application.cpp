#include "platform/ui/Application.h"

#include "platform/ui/Handler.h"

namespace vandra::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showApplicationError(error);
        return false;
    }
}

} // namespace vandra::ui
