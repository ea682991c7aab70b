/*
 * Gives the window table one factory for each of the two deposit commands; each call of a factory
 * builds a new editor.
 */
#include "shell/deposit_editors/InstallEditors.h"

#include "shell/core/EditorWindows.h"
#include "shell/deposit_editors/deposits.h"
#include "shell/deposit_editors/dpgroups.h"

namespace kolvik {

void installDepositEditors()
{
    setEditorFactory(EditorCommand::Deposit, [] { return std::make_unique<TfmDeposit>(); });
    setEditorFactory(EditorCommand::DepositGroup, [] { return std::make_unique<TfmDepGroup>(); });
}

} // namespace kolvik
