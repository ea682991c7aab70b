// The two editors opened from the main window as the program installs them: modal, with their pick
// dialogs, the command disabled while they show and enabled again when they close.
#include <gtest/gtest.h>
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/PickDialogFactories.h"
#include "shell/deposit_editors/InstallEditors.h"
#include "shell/deposit_editors/deposits.h"
#include "shell/deposit_editors/dpgroups.h"
#include "tests/shell/core/startup/ShellFixture.h"

namespace kolvik::test {
namespace {

class LaunchEditors : public ShellWithDatabase {
protected:
    void SetUp() override
    {
        ShellWithDatabase::SetUp();
        installPickDialogs();
        installDepositEditors();
    }
};

TEST_F(LaunchEditors, MainWindowOpensTheRealEditorsModally)
{
    const struct {
        EditorCommand command;
        const char* instance;
        QString masterTable;
    } editors[] = {{EditorCommand::Deposit, "fmDeposit", "dpgeol"}, {EditorCommand::DepositGroup, "fmDepGroup", "dggeol"}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.instance);
        dialogs->expectModal(e.instance, [&](Form& editor) {
            EXPECT_NE(dynamic_cast<TfmEditorFrame*>(&editor), nullptr);
            EXPECT_FALSE(master->commandEnabled(e.command));
            EXPECT_TRUE(dmGlobal->table(e.masterTable).Active());
            EXPECT_FALSE(fmStartInfo->isVisible());
            return ModalResult::Ok;
        });
        e.command == EditorCommand::Deposit ? master->miDepositClick() : master->miDepositGroupClick();
        EXPECT_TRUE(master->commandEnabled(e.command));
        EXPECT_FALSE(dmGlobal->Connected());
    }
    EXPECT_EQ(fmDeposit, nullptr);
    EXPECT_EQ(fmDepGroup, nullptr);
}

} // namespace
} // namespace kolvik::test
