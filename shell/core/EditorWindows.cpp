/*
 * Describes the editor windows and makes them and their pick dialogs on request. Other libraries
 * put their factories into two hash tables, one for editors and one for dialogs, and the create
 * functions look there first, falling back to a built-in window. A factory therefore has to be
 * installed before the window is asked for; windows made earlier are not replaced.
 */
#include "shell/core/EditorWindows.h"

#include <QHash>
#include "shell/core/lookups.h"
#include "shell/core/placeholders.h"

namespace kolvik {
namespace {

// Kept inside a function so that the table exists at its first use, even if a factory is installed
// during static initialisation.
QHash<EditorCommand, FormFactory>& editorFactories()
{
    static QHash<EditorCommand, FormFactory> factories;
    return factories;
}

QHash<PickDialog, FormFactory>& dialogFactories()
{
    static QHash<PickDialog, FormFactory> factories;
    return factories;
}

} // namespace

const QList<EditorCommandInfo>& editorCommands()
{
    using D = PickDialog;
    // The entries must stand in the order of the EditorCommand values, because editorCommand uses
    // the value as an index: Deposit is 1 and finds the second entry.
    static const QList<EditorCommandInfo> commands{
        {EditorCommand::DepositGroup, "miDepositGroup", "sbDepositGroup", Str::MenuDepositGroup, "fmDepGroup", "dg",
         {D::SelectBySQL, D::SelectRef, D::SelNTS}, "dggeol"},
        {EditorCommand::Deposit, "miDeposit", "sbDeposit", Str::MenuDeposit, "fmDeposit", "dp",
         {D::SelectBySQL, D::SelectRef, D::SelNTS, D::DPQueries}, "dpgeol"},
        {EditorCommand::Mine, "miMine", "sbMine", Str::MenuMine, "fmMine", "mn", {D::SelectBySQL, D::SelectRef},
         "mine"},
        {EditorCommand::Production, "miProduction", "sbProduction", Str::MenuProduction, "fmProduction", "pr",
         {D::SelectBySQL, D::SelectRef}, "prodmain"},
        {EditorCommand::Resource, "miResource", "sbResource", Str::MenuResource, "fmResource", "rs",
         {D::SelectBySQL, D::SelectRef}, "resmain"},
        {EditorCommand::References, "miReferences", "sbReferences", Str::MenuReferences, "fmReferences", "rf",
         {D::SelectRef, D::SelectJournal, D::SelectNewsname, D::SelectSvol}, "refmain"},
        {EditorCommand::LookupTables, "miLookupTables", "sbLookupTables", Str::MenuLookupTables, "fmLookupTables",
         "lk", {}, {}},
    };
    return commands;
}

const EditorCommandInfo& editorCommand(EditorCommand command)
{
    return editorCommands().at(int(command));
}

// Nothing here looks an entry up by its position, so this order can change without touching
// editorCommands.
const QList<EditorCommand>& hintsExportOrder()
{
    using E = EditorCommand;
    static const QList<EditorCommand> order{E::DepositGroup, E::Deposit,    E::Mine,        E::Production,
                                            E::Resource,     E::References, E::LookupTables};
    return order;
}

QString pickDialogInstance(PickDialog dialog)
{
    // Indexed by the PickDialog value, so a new dialog needs its name at the same place:
    // SelectJournal is 4 and gives "fmSelectJournal".
    static const QStringList names{"fmSelectBySQL", "fmSelectRef",      "fmSelNTS",    "fmDPQueries",
                                   "fmSelectJournal", "fmSelectNewsname", "fmSelectSvol"};
    return names.at(int(dialog));
}

// A second factory for the same command replaces the first.
void setEditorFactory(EditorCommand command, FormFactory factory)
{
    editorFactories().insert(command, std::move(factory));
}

void setPickDialogFactory(PickDialog dialog, FormFactory factory)
{
    dialogFactories().insert(dialog, std::move(factory));
}

std::unique_ptr<vandra::ui::Form> createEditor(EditorCommand command)
{
    // A command without an entry yields an empty function, which tests false; an empty factory
    // that was installed counts as none.
    if (const FormFactory factory = editorFactories().value(command))
        return factory();
    if (command == EditorCommand::LookupTables)
        return std::make_unique<TfmLookupTables>();
    return std::make_unique<TfmPlaceholderEditor>(command);
}

std::unique_ptr<vandra::ui::Form> createPickDialog(PickDialog dialog)
{
    if (const FormFactory factory = dialogFactories().value(dialog))
        return factory();
    return std::make_unique<TfmPlaceholderDialog>(pickDialogInstance(dialog));
}

} // namespace kolvik
