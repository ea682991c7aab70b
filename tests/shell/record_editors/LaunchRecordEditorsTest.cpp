// The reference and mine editors opened from the main window of a started shell, with the pick
// dialogs the main window makes for them, and their hints in the hints export.
#include <QFile>
#include "platform/data/Table.h"
#include "platform/text/TextFile.h"
#include "shell/core/EditorWindows.h"
#include "shell/core/HintsExport.h"
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/PickDialogFactories.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/pickers/seljourn.h"
#include "shell/core/pickers/selref.h"
#include "shell/record_editors/MineEditor.h"
#include "shell/record_editors/ProductionEditor.h"
#include "shell/record_editors/RecordEditors.h"
#include "shell/record_editors/ReferenceEditor.h"
#include "shell/record_editors/ResourceEditor.h"
#include "tests/shell/core/startup/ShellFixture.h"

namespace kolvik::test {
namespace {

// The factories for editors and pick dialogs are global to the program, so this fixture fills them
// before the shell starts and empties them after each test. The two rows it adds, reference 3 and
// mine 4, are what the opened editors are expected to show.
class LaunchRecordEditors : public ShellWithDatabase {
protected:
    void SetUp() override
    {
        // Both registrations come before the base class starts the shell, because the main window
        // makes its pick dialogs and opens its editors through these factories.
        installPickDialogs();
        installRecordEditors();
        ShellWithDatabase::SetUp();
        dmGlobal->Database1.execute("INSERT INTO refmain (REFNO, TITLE, SRCTP) VALUES (3, 'Ores', 'P')");
        dmGlobal->Database1.execute("INSERT INTO mine (MINENO, MINENAME) VALUES (4, 'Pit')");
        // The connection used for the two inserts is dropped again, so a connection seen inside an
        // editor can only have been opened by the launch itself.
        dmGlobal->Disconnect();
    }
    void TearDown() override
    {
        for (const EditorCommandInfo& info : editorCommands())
            setEditorFactory(info.command, {});
        // The dialogs are named one by one, so a dialog newly registered by the shell has to be
        // added here or its factory stays set for the next test.
        for (PickDialog dialog : {PickDialog::SelectBySQL, PickDialog::SelectRef, PickDialog::SelNTS,
                                  PickDialog::DPQueries, PickDialog::SelectJournal, PickDialog::SelectNewsname,
                                  PickDialog::SelectSvol})
            setPickDialogFactory(dialog, {});
        ShellWithDatabase::TearDown();
    }
};

TEST_F(LaunchRecordEditors, EditorsOpenOnTheChosenDatabaseAndGiveTheirCommandBack)
{
    // The expectation is queued before the click because the click runs the modal form; the lambda
    // is called while the editor is open, which is the moment to see the command disabled and the
    // database connected.
    dialogs->expectModal("fmReferences", [this](Form& form) {
        auto& editor = static_cast<TfmReferences&>(form);
        EXPECT_TRUE(dmGlobal->Connected());
        EXPECT_FALSE(master->commandEnabled(EditorCommand::References));
        EXPECT_EQ(editor.deREFNO->text(), "3");
        // The source type 'P' stored for reference 3 selects the panel in front.
        EXPECT_EQ(editor.frontPanel(), editor.sourcePanel("P"));
        EXPECT_NE(fmSelectJournal, nullptr);
        return ModalResult::Ok;
    });
    master->sbReferences->click();
    EXPECT_TRUE(master->commandEnabled(EditorCommand::References));
    EXPECT_FALSE(dmGlobal->Connected());

    dialogs->expectModal("fmMine", [this](Form& form) {
        auto& editor = static_cast<TfmMine&>(form);
        EXPECT_FALSE(master->commandEnabled(EditorCommand::Mine));
        EXPECT_EQ(editor.edMINENAME->text(), "Pit");
        return ModalResult::Ok;
    });
    master->sbMine->click();
    EXPECT_TRUE(master->commandEnabled(EditorCommand::Mine));
    EXPECT_FALSE(dmGlobal->Connected());
    // The mine editor puts dpname under another master source while it is open, so this shows that
    // closing it gave the deposit master back.
    EXPECT_EQ(dmGlobal->dpname->MasterSource(), dmGlobal->dsDpgeol);

    // The production and resource editors on their empty tables, with the generic and reference pickers.
    for (const auto& [command, instance, button] :
         {std::tuple{EditorCommand::Production, "fmProduction", master->sbProduction},
          std::tuple{EditorCommand::Resource, "fmResource", master->sbResource}}) {
        dialogs->expectModal(instance, [this, command](Form& form) {
            auto& editor = static_cast<LinkedRecordEditor&>(form);
            EXPECT_FALSE(master->commandEnabled(command));
            // No production or resource row was inserted, so the master panel has no record to
            // edit and stays disabled.
            EXPECT_FALSE(editor.paMaster->isEnabled());
            EXPECT_NE(fmSelectBySQL, nullptr);
            EXPECT_NE(fmSelectRef, nullptr);
            return ModalResult::Ok;
        });
        button->click();
        EXPECT_TRUE(master->commandEnabled(command)) << instance;
        EXPECT_FALSE(dmGlobal->Connected());
    }
}

TEST_F(LaunchRecordEditors, HintsExportListsTheEditorsControls)
{
    dialogs->expectMessage(MessageKind::Plain, text(Str::HintsSaved));
    // The export writes one file for each prefix, and a line holds the prefix, the control's name
    // and its two-part hint, with tabs between them.
    master->miHintsClick();
    for (const auto& [prefix, line] : {std::pair{"rf", "rf\tbuAddRefx\tAdd REFX record|Create a REFX record"},
                                       {"mn", "mn\tbuLinkDeposit\tLink|Link this mine to a deposit"},
                                       {"pr", "pr\tbuLinkDpgroup\tLink deposit group|Link the production record to a deposit group"},
                                       {"rs", "rs\tbuResinres\tLink/Unlink|Link to/Unlink from larger resource record"}}) {
        const QStringList lines = vandra::text::readTextLines(hintsFilePath(prefix));
        EXPECT_TRUE(lines.contains(line)) << prefix;
        // The file is removed so that a later run cannot pass on the lines of an earlier export.
        QFile::remove(hintsFilePath(prefix));
    }
}

} // namespace
} // namespace kolvik::test
