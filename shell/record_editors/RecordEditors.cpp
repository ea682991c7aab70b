#include "shell/record_editors/RecordEditors.h"

#include "shell/core/EditorWindows.h"
#include "shell/record_editors/MineEditor.h"
#include "shell/record_editors/ReferenceEditor.h"

namespace kolvik {

void installRecordEditors()
{
    setEditorFactory(EditorCommand::Mine, [] { return std::make_unique<TfmMine>(); });
    setEditorFactory(EditorCommand::References, [] { return std::make_unique<TfmReferences>(); });
}

} // namespace kolvik
