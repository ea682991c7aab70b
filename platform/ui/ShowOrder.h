#pragma once
// Show handlers in the order windows are built: a form's, then its sheets' from the outside in.
// Qt delivers show events to children before their parent; a widget that shows itself runs
// showInOrder, and the show handlers of it and of everything inside it that its show events
// report are run, once it is shown, outer ones first.
#include <functional>

class QWidget;

namespace vandra::ui {

// Runs show (which makes widgets visible) and then the show handlers reported meanwhile.
void showInOrder(const std::function<void()>& show);
// Reports the show handler of a widget that has just been shown; runs it at once outside showInOrder.
void reportShown(QWidget* widget, std::function<void()> handler);

} // namespace vandra::ui
