// The mine editor on both database kinds: new mine numbers, the header of linked deposits' names and
// countries, the links summary, deposit links, the filters, the delete refused, confirmed and failing
// part-way, the reference button, browse mode, and the deposit names given back on close.
#include <gtest/gtest.h>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "shell/core/EditorWindows.h"
#include "shell/core/HintsExport.h"
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/core/pickers/selref.h"
#include "shell/record_editors/MineEditor.h"
#include "shell/record_editors/RecordEditors.h"
#include "tests/shell/record_editors/RecordEditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;

// Adds the two pick dialogs and a small set of deposits and mines to the common editor fixture.
// Each test stores its own rows before it calls show().
class MineEditorTest : public EditorWindowTest<TfmMine> {
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // The base SetUp may have skipped the test, and that only ends the base function, so the
        // rest is left out here.
        if (IsSkipped())
            return;
        pickers.push_back(std::make_unique<TfmSelectBySQL>());
        pickers.push_back(std::make_unique<TfmSelectRef>());
    }
    void TearDown() override
    {
        // The dialogs are freed before the base class takes down what they were made on.
        pickers.clear();
        EditorWindowTest::TearDown();
    }
    // Deposits 12 (names A, B; Canada) and 15 (name C; Canada); mines 1 and 2.
    void depositsAndMines()
    {
        // Deposit 12 has two names and deposit 15 one, which tells a list of names from a list of
        // deposits. Both lie in the same country, to show what happens to a repeated one.
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (12)", "INSERT INTO dpgeol (DEPNO) VALUES (15)",
              "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (12, 1, 'A')",
              "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (12, 2, 'B')",
              "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (15, 1, 'C')",
              "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (12, 1, 'Canada')",
              "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (15, 1, 'Canada')",
              "INSERT INTO mine (MINENO, MINENAME) VALUES (1, 'First')",
              "INSERT INTO mine (MINENO, MINENAME) VALUES (2, 'Second')"});
    }
    // The generic picker, answering with a number.
    static std::function<ModalResult(vandra::ui::Form&)> choose(int number)
    {
        return [number](vandra::ui::Form&) {
            SelectedNumber = number;
            // The number 0 stands for a cancelled pick, and the text is then empty too; the result
            // is Ok in both cases.
            SelectedText = number > 0 ? QString::number(number) : QString();
            return ModalResult::Ok;
        };
    }
    // The editor works on the data module's own mine table, so moving or hooking this table acts
    // on the open editor.
    Table& mine() { return *dm->mine; }
    int current() { return mine().FieldByName("MINENO")->AsInteger(); }

    std::vector<std::unique_ptr<vandra::ui::Form>> pickers;
};

TEST_P(MineEditorTest, NewMinesTakeTheStartingNumberThenTheLargestPlusOne)
{
    TfmMine& f = show();
    // The mine table is empty here, so there is no record to edit or delete.
    EXPECT_FALSE(f.paMine->isEnabled());
    EXPECT_FALSE(f.buDelete->isEnabled());
    {
        ScriptedDialogs dialogs;
        // 0 is a number but not a valid start, so it is refused like any other bad answer and the
        // question comes again.
        dialogs.expectInput("Enter starting value for MINENO: ", QString("0"))
            .expectMessage(MessageKind::Error, "You entered an invalid value, try again!")
            .expectInput("Enter starting value for MINENO: ", QString("12"));
        f.buInsertClick();
    }
    EXPECT_EQ(current(), 12);
    EXPECT_TRUE(f.paMine->isEnabled());
    EXPECT_TRUE(f.buDelete->isEnabled());
    // No question this time: the largest number is 12, so the new mine is 13.
    f.buInsertClick();
    EXPECT_EQ(current(), 13);
    {
        ScriptedDialogs dialogs;
        // Mine 13 has no links, so the delete goes straight to the confirmation. Afterwards 12 is
        // the largest number again.
        dialogs.expectMessage(MessageKind::Confirmation,
                              "You are about to permanently remove this mine record and \nits associated records from "
                              "the database.  Are you sure?");
        f.buDeleteClick();
    }
    f.buInsertClick();
    EXPECT_EQ(current(), 13);  // the number of the deleted last mine is given again
}

TEST_P(MineEditorTest, HeaderListsTheLinkedDepositsNamesAndCountries)
{
    depositsAndMines();
    // Deposit 15 is linked before deposit 12, yet the header starts with the names of 12, so the
    // order is not that of linking.
    exec({"INSERT INTO dpmine (DEPNO, MINENO) VALUES (15, 1)", "INSERT INTO dpmine (DEPNO, MINENO) VALUES (12, 1)"});
    TfmMine& f = show();
    // There is one country for each deposit, and equal ones are not merged.
    EXPECT_EQ(f.edCOUNTRY->text(), "Canada / Canada");
    EXPECT_EQ(f.edDPNAMES->text(), "A / B / C");
    EXPECT_EQ(f.edMINENAME->text(), "First");
    mine().Next();
    // The table is moved directly, so the navigator's handler is called to refresh the header.
    f.dnMineClick();
    EXPECT_EQ(f.edCOUNTRY->text(), "");
    EXPECT_EQ(f.edDPNAMES->text(), "");
    EXPECT_EQ(f.edMINENAME->text(), "Second");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Information, "Nothing is linked to this mine!");
        f.sbLinksClick();
    }
    // No handler is called after this move: the links summary is worked out from the mine the
    // table stands on, not from the header.
    mine().First();
    ScriptedDialogs dialogs;
    // The linked numbers are listed in rising order after the count, and only where there are any;
    // the plural is used for 2 but not for 0.
    dialogs.expectMessage(MessageKind::Information,
                          "This mine is linked to:\n\n2 deposit records (12, 15)\n0 production record\n0 resource record\n");
    f.sbLinksClick();
}

TEST_P(MineEditorTest, DepositsAreLinkedOnceAndUnlinked)
{
    depositsAndMines();
    TfmMine& f = show();
    {
        ScriptedDialogs dialogs;
        // With no deposit linked there is nothing to choose from, so the message comes in place of
        // the pick dialog.
        dialogs.expectMessage(MessageKind::Plain, "There are no deposits linked to this mine!");
        f.buUnlinkDepositClick();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(15));
        f.buLinkDepositClick();
    }
    EXPECT_EQ(count("dpmine", "DEPNO = 15 AND MINENO = 1"), 1);
    // The header takes up the new deposit's name at once, without a move to another mine.
    EXPECT_EQ(f.edDPNAMES->text(), "C");
    {
        ScriptedDialogs dialogs;
        // The pick list still offers the linked deposit, so the duplicate is found after the pick,
        // and the count below stays at 1.
        dialogs.expectModal("fmSelectBySQL", choose(15))
            .expectMessage(MessageKind::Plain, "That deposit is already linked to this mine!");
        f.buLinkDepositClick();
    }
    EXPECT_EQ(count("dpmine"), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(0));  // cancelled
        f.buLinkDepositClick();
    }
    EXPECT_EQ(count("dpmine"), 1);
    {
        ScriptedDialogs dialogs;
        // The checks run while the dialog is open, when its query holds the offered rows; the
        // usual answer is then given by calling choose(15).
        dialogs.expectModal("fmSelectBySQL", [](vandra::ui::Form& form) {
            EXPECT_EQ(form.windowTitle(), "VNX -- Select Deposit by Name");
            // Three deposit names are stored, but only deposit 15 is linked and it has one name.
            EXPECT_EQ(dmGlobal->FindBySQL->RecordCount(), 1);  // the linked deposit's names only
            return choose(15)(form);
        });
        f.buUnlinkDepositClick();
    }
    EXPECT_EQ(count("dpmine"), 0);
    EXPECT_EQ(f.edDPNAMES->text(), "");
}

TEST_P(MineEditorTest, FiltersGoToAMineOrWalkADepositsMines)
{
    depositsAndMines();
    // Deposit 12 gets mines 2 and 3, and mine 1 belongs to deposit 15, so a filter on 12 has to
    // pass over the first mine.
    exec({"INSERT INTO mine (MINENO, MINENAME) VALUES (3, 'Third')", "INSERT INTO dpmine (DEPNO, MINENO) VALUES (12, 2)",
          "INSERT INTO dpmine (DEPNO, MINENO) VALUES (12, 3)", "INSERT INTO dpmine (DEPNO, MINENO) VALUES (15, 1)"});
    TfmMine& f = show();
    f.cbFilter->setItemIndex(3);
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(12));
        f.cbFilterClick();
    }
    // While the filter is on, the navigator walks the query of the deposit's mines and not the
    // mine table itself.
    EXPECT_EQ(f.dnMine->dataSource(), dm->dsShowBySQL);
    EXPECT_EQ(dm->ShowBySQL->RecordCount(), 2);
    EXPECT_EQ(current(), 2);
    dm->ShowBySQL->Next();
    // Moving in the query takes the mine table along, from mine 2 to mine 3, so the editor's
    // fields follow the filtered walk.
    EXPECT_EQ(current(), 3);
    EXPECT_FALSE(f.buInsert->isEnabled());
    EXPECT_EQ(f.stbMines->panelText(1), "Filtered by DEPNO = 12");

    // Choosing the first entry undoes all of it: the three mines, the insert command, the empty
    // status text and the navigator's own source.
    f.cbFilter->setItemIndex(0);
    f.cbFilterClick();
    EXPECT_EQ(mine().RecordCount(), 3);
    EXPECT_TRUE(f.buInsert->isEnabled());
    EXPECT_EQ(f.stbMines->panelText(1), "");
    EXPECT_EQ(f.dnMine->dataSource(), dm->dsMine);

    f.cbFilter->setItemIndex(1);
    // The answer 3 goes to mine 3, and the invalid "x" leaves the editor there, so both rounds
    // expect the same mine. An empty message means that none is scripted.
    for (const auto& [answer, message] : {std::pair{"3", ""}, {"x", "The value you entered was invalid!"}}) {
        ScriptedDialogs dialogs;
        dialogs.expectInput("Enter value for MINENO", QString(answer));
        if (*message)
            dialogs.expectMessage(MessageKind::Plain, message);
        f.cbFilterClick();
        EXPECT_EQ(current(), 3);
    }
    // The invalid answer has put the filter list back to its first entry.
    EXPECT_EQ(f.cbFilter->itemIndex(), 0);
    f.cbFilter->setItemIndex(2);
    {
        ScriptedDialogs dialogs;
        // The third entry picks a mine and goes to it; the header is refreshed without a call to
        // the navigator's handler.
        dialogs.expectModal("fmSelectBySQL", choose(2));
        f.cbFilterClick();
    }
    EXPECT_EQ(current(), 2);
    EXPECT_EQ(f.edMINENAME->text(), "Second");
}

TEST_P(MineEditorTest, DeleteIsRefusedWhileLinkedAndTakesEveryRowOfTheMineOtherwise)
{
    depositsAndMines();
    // Mine 1 is linked and must be refused. Mine 2 has an owner, an operator and two reference
    // rows, of which only the one for reference 7 matches the REFNO in the mine itself.
    exec({"INSERT INTO dpmine (DEPNO, MINENO) VALUES (12, 1)", "UPDATE mine SET REFNO = 7 WHERE MINENO = 2",
          "INSERT INTO mineowner (MINENO, RANK, OWNER) VALUES (2, 1, 'O')",
          "INSERT INTO mineoper (MINENO, RANK, OPERATOR) VALUES (2, 1, 'P')",
          "INSERT INTO minerefx (MINENO, REFNO, RANK) VALUES (2, 7, 1)",
          "INSERT INTO minerefx (MINENO, REFNO, RANK) VALUES (2, 8, 1)"});
    const QString question = "You are about to permanently remove this mine record and \nits associated records from "
                             "the database.  Are you sure?";
    TfmMine& f = show();
    {
        ScriptedDialogs dialogs;
        // The refusal comes without a confirmation and lists the three link tables, those with 0
        // times included.
        dialogs.expectMessage(MessageKind::Error,
                              "You cannot remove this mine record from the database\nbecause these tables point to it "
                              "at least once:\n\n\tdpmine   : 1 times\n\tprodmine : 0 times\n\tresmine  : 0 times");
        f.buDeleteClick();
    }
    EXPECT_EQ(count("mine"), 2);

    mine().Next();
    // The mine table already has its own rules for deleting, so the hook is kept and put back, not
    // just emptied.
    auto rules = mine().BeforeDelete;
    mine().BeforeDelete = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question);
        EXPECT_THROW(f.buDeleteClick(), vandra::data::DatabaseError);
    }
    mine().BeforeDelete = rules;
    // An open transaction here would swallow the later delete; the failed one must have been
    // rolled back before the error was passed on.
    EXPECT_FALSE(dm->Database1.inTransaction());
    // Both reference rows are back, also the one for reference 8, which the editor does not show.
    EXPECT_EQ(count("minerefx", "MINENO = 2"), 2);
    EXPECT_EQ(current(), 2);
    // The detail table shows 1 of the 2 stored rows, the one for reference 7, so it still follows
    // the mine after the rollback.
    EXPECT_EQ(dm->table("minerefx").RecordCount(), 1);

    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question);
        f.buDeleteClick();
    }
    // The row for reference 8 has to go too, so the delete must cover all rows of the mine and not
    // only those the detail table shows.
    for (const char* table : {"mine", "mineowner", "mineoper", "minerefx"})
        EXPECT_EQ(count(table, "MINENO = 2"), 0) << table;
    EXPECT_EQ(current(), 1);
}

TEST_P(MineEditorTest, ReferenceButtonLinksAndUnlinksTheMinesReference)
{
    depositsAndMines();
    exec({"INSERT INTO refmain (REFNO, TITLE) VALUES (7, 'Report')",
          "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (7, 1, 'Smith')"});
    TfmMine& f = show();
    EXPECT_EQ(f.buReference->text(), "Link");
    {
        ScriptedDialogs dialogs;
        // Reference details need a reference in the mine first, so entering the chapter field
        // gives a warning and starts no row.
        dialogs.expectMessage(MessageKind::Warning, "There is no reference for this record");
        f.dbeMinerefxCHAPTEREnter();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectRef", [](vandra::ui::Form&) {
            // The reference picker answers through its own global, SelectedRefNo, and not through
            // the number used by the generic picker.
            SelectedRefNo = 7;
            return ModalResult::Ok;
        });
        f.buReferenceClick();
    }
    // The link is stored at once and does not wait for a later post; the button then offers the
    // opposite command.
    EXPECT_EQ(scalar("SELECT REFNO FROM mine WHERE MINENO = 1").toInt(), 7);
    EXPECT_EQ(f.buReference->text(), "Unlink");
    f.dbeMinerefxCHAPTEREnter();
    // With a reference linked, entering the field begins a new row and gives it the first rank, 1.
    EXPECT_EQ(dm->table("minerefx").FieldByName("RANK")->AsInteger(), 1);
    // The row just begun is given up, so that unlinking starts with no pending citation.
    dm->table("minerefx").Cancel();
    // The same button now unlinks, without a pick dialog or a question.
    f.buReferenceClick();
    EXPECT_TRUE(scalar("SELECT REFNO FROM mine WHERE MINENO = 1").isNull());
    EXPECT_EQ(f.buReference->text(), "Link");
}

TEST_P(MineEditorTest, BrowseModeWithholdsTheCommands)
{
    depositsAndMines();
    // The flag is cleared before the editor is shown, since the fixture leaves editing allowed.
    EditingAllowed = false;
    TfmMine& f = show();
    f.pcMineDetail->setActivePage(f.tsMineref);
    // The page's own handler is called after the page is made active, so that a command it might
    // enable is checked as well.
    f.tsMinerefShow();
    for (QWidget* control : std::initializer_list<QWidget*>{
             f.buInsert, f.buDelete, f.buLinkDeposit, f.buUnlinkDeposit, f.buReference,
             f.renumberButton("Mineowner"), f.upButton("Mineoper"), f.downButton("Minerefx")})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The rows can still be walked, and the mine panel stays enabled because a mine is there to be
    // read.
    EXPECT_TRUE(f.navigator("Mineowner")->isEnabled());
    EXPECT_TRUE(f.paMine->isEnabled());
}

// Closing posts every pending row before any table closes, and gives dpname and dpctry back to the
// deposit master, also when a post fails on the way.
TEST_P(MineEditorTest, CloseGivesTheDepositNamesBackAlsoAfterAnError)
{
    depositsAndMines();
    // The master source is noted before the editor opens, as the editor replaces it with that of
    // the linked deposits.
    vandra::data::DataSource* master = dm->dpname->MasterSource();
    TfmMine& f = show();
    EXPECT_EQ(dm->dpname->MasterSource(), &dm->dataSource("dsFindDpmine"));
    Table& owners = dm->table("mineowner");
    owners.Append();
    owners.FieldByName("RANK")->SetAsInteger(1);
    owners.FieldByName("OWNER")->SetAsString("O");
    // The pending owner has everything it needs, so the hook is the only reason its post fails
    // while the window closes.
    owners.BeforePost = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
    {
        ScriptedDialogs dialogs;
        // The error is reported through the application and does not leave close(), so the closing
        // can go on and hand the tables back.
        dialogs.expectApplicationError("injected");
        f.close();
    }
    owners.BeforePost = {};
    EXPECT_EQ(dm->dpname->MasterSource(), master);
    EXPECT_EQ(dm->table("dpctry").MasterSource(), master);
    // The linking field is checked too, since a master source without it would not tie the names
    // to a deposit.
    EXPECT_EQ(dm->dpname->MasterFields(), "DEPNO");
    EXPECT_FALSE(dm->Connected());
    // Closing has dropped the connection, so it is opened again to read what was stored: the
    // failed owner was not.
    dm->Connect();
    EXPECT_EQ(count("mineowner"), 0);
}

TEST_P(MineEditorTest, ClosePostsAPendingOwner)
{
    depositsAndMines();
    TfmMine& f = show();
    Table& owners = dm->table("mineowner");
    // Entering the owner field begins a row and fills in its rank, so the test only has to give
    // the name.
    f.dbeMineownerOWNEREnter();
    owners.FieldByName("OWNER")->SetAsString("Owner");
    f.close();
    dm->Connect();
    // Nothing posted the row before the window closed, so finding it under rank 1 after the new
    // connection shows that closing did.
    EXPECT_EQ(scalar("SELECT OWNER FROM mineowner WHERE MINENO = 1 AND RANK = 1").toString(), "Owner");
}

TEST_P(MineEditorTest, InstalledEditorIsBuiltWithoutADatabase)
{
    // As in the hints export, the window has to be built and its hints read with no connection
    // open.
    dm->Disconnect();
    installRecordEditors();
    const std::unique_ptr<vandra::ui::Form> window = createEditor(EditorCommand::Mine);
    ASSERT_NE(qobject_cast<TfmMine*>(window.get()), nullptr);
    const QStringList lines = formHintLines(*window, "mn");
    EXPECT_TRUE(lines.contains("mn\tsbLinks\tCurrent links|What is this mine linked to?"));
    // The tab after each name keeps longer names with the same beginning out of the count, and 1
    // means listed exactly once.
    for (const char* control : {"mn\tdnMinerefx\t", "mn\tbuRenumberMineoper\t", "mn\tdbeMineownerOWNER\t",
                                "mn\tbuReference\t"})
        EXPECT_EQ(lines.filter(control).size(), 1) << control;
    EXPECT_FALSE(dm->Connected());
}

INSTANTIATE_TEST_SUITE_P(Kinds, MineEditorTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
