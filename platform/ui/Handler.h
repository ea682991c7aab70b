#pragma once
// Error routing at the boundary between Qt and a form's handlers. A handler that the user drives
// (a click, a key, a show or close event) runs through runHandler: an exception it does not catch
// is shown in the application's default error box and goes no further, so it never unwinds through
// Qt's own frames. Handlers called from code let their exceptions propagate to the caller.
#include <exception>
#include <functional>
#include <QString>

namespace vandra::ui {

// The text the default error box shows for an exception: its message, ending with a full stop.
QString errorText(const std::exception& error);

// Shows an uncaught error in the application's default error box (through the Dialogs service).
void showApplicationError(const std::exception& error);

// Runs a handler; an escaping std::exception goes to the default error box. Returns whether the
// handler ended normally.
bool runHandler(const std::function<void()>& handler);

// Runs a control's event handler, when one is set, through runHandler.
void runEvent(const std::function<void()>& handler);

} // namespace vandra::ui
