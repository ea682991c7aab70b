#pragma once
// Installs the deposit and deposit-group editors in the main window's table of windows, in place of
// their placeholders. Call once, before the main window opens an editor.
namespace kolvik {

void installDepositEditors();

} // namespace kolvik
