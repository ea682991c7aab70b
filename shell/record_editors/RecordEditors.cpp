/*
 * Ties four editor commands to the windows they open. Each factory builds a new window when it is
 * called, so installing them creates none, and the caller owns the window through the returned
 * unique_ptr.
 */
#include "shell/record_editors/RecordEditors.h"

#include "shell/core/EditorWindows.h"
#include "shell/record_editors/MineEditor.h"
#include "shell/record_editors/ProductionEditor.h"
#include "shell/record_editors/ReferenceEditor.h"
#include "shell/record_editors/ResourceEditor.h"

namespace kolvik {

void installRecordEditors()
{
    setEditorFactory(EditorCommand::Mine, [] { return std::make_unique<TfmMine>(); });
    setEditorFactory(EditorCommand::Production, [] { return std::make_unique<TfmProduction>(); });
    setEditorFactory(EditorCommand::Resource, [] { return std::make_unique<TfmResource>(); });
    setEditorFactory(EditorCommand::References, [] { return std::make_unique<TfmReferences>(); });
}

} // namespace kolvik
