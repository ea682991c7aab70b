#pragma once
// The windows the main window opens: one description per editor command (its menu item and speed
// button, its window, the pick dialogs made for it, its master table, its hints-file prefix), and
// the factories that make the windows. The editors and dialogs are built in other libraries, which
// install their factories; until a factory is installed a placeholder window keeps the editor's
// contract with the main window (connect when shown; disconnect and enable the command when closed).
// The lookup-table editor belongs to this library and is made without a factory.
#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include "platform/ui/Form.h"
#include "shell/core/ShellStrings.h"

namespace kolvik {

enum class EditorCommand { DepositGroup, Deposit, Mine, Production, Resource, References, LookupTables };
enum class PickDialog { SelectBySQL, SelectRef, SelNTS, DPQueries, SelectJournal, SelectNewsname, SelectSvol };

struct EditorCommandInfo {
    EditorCommand command;
    QString menuItem;     // "miDeposit"
    QString speedButton;  // "sbDeposit"
    Str caption;
    QString instance;     // "fmDeposit"
    QString hintsPrefix;  // "dp"
    QList<PickDialog> pickDialogs;  // created after the editor, in this order
    QString masterTable;  // empty: never disabled for being empty
};

// In menu and speed-button order.
const QList<EditorCommandInfo>& editorCommands();
const EditorCommandInfo& editorCommand(EditorCommand command);
// The editors whose hints the hints export writes, in its order.
const QList<EditorCommand>& hintsExportOrder();
QString pickDialogInstance(PickDialog dialog);  // "fmSelectRef"

using FormFactory = std::function<std::unique_ptr<vandra::ui::Form>()>;
void setEditorFactory(EditorCommand command, FormFactory factory);
void setPickDialogFactory(PickDialog dialog, FormFactory factory);
// A new window without an owner, from the installed factory or a placeholder.
std::unique_ptr<vandra::ui::Form> createEditor(EditorCommand command);
std::unique_ptr<vandra::ui::Form> createPickDialog(PickDialog dialog);

} // namespace kolvik
