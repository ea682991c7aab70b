#pragma once
// Installs the record editors' factories in the main window's table of windows, in place of their
// placeholders. Call once, before the main window opens an editor.
namespace kolvik {

void installRecordEditors();

} // namespace kolvik
