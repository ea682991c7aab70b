#pragma once
// Installs the pick dialogs' factories in the main window's table of windows, in place of its
// placeholders. Call once, before the main window opens an editor.
namespace kolvik {

void installPickDialogs();

} // namespace kolvik
