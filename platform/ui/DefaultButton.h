#pragma once
// The default button of a form: the one that Return presses.
class QPushButton;

namespace vandra::ui {

// Makes the button its window's default: it is drawn as such, and Return or Enter pressed on a control
// of the window that does not take the key itself (a list, a grid, a read-only memo) presses it while
// it is enabled. A push button that has the focus still takes Return for itself. Call it once the
// button has its window as ancestor.
void setDefaultButton(QPushButton* button);

} // namespace vandra::ui
