// Master records of the two editors: insert with the next key or a starting value, delete with the
// referrer refusal and the confirmation in one transaction, the filter list, the go-to items, the
// navigator under a filter and the coordinate exits, on both database kinds.
#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <gtest/gtest.h>
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "tests/platform/ui/QtPrinters.h"
#include "shell/deposit_editors/MasterRecords.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::ui::NavigateButton;

// Exercises the commands that add, remove and find master records, with the dialogs answered from
// a script. Answers are queued before the command runs, since the dialog opens inside it. Two
// cursors matter throughout: the master table holds the current record, and ShowBySQL holds the
// keys of an active filter and pulls the master record along as it moves. The tests therefore
// check the current key, the filter state and the stored rows together.
class MasterRecordsTest : public EditorTest {
protected:
    // Reads the master table of whichever editor is open; group tests must pass DGNO, because the
    // default column exists for deposits.
    int currentKey(const QString& key = "DEPNO") { return dm->table(editor->frame().side->masterTable).FieldByName(key)->AsInteger(); }
    void insertSql(const QString& sql) { exec({sql}); }
    // The pick dialog's answer: the list rows whose first column is one of the values, then Select;
    // no values: Cancel.
    void pick(const QStringList& values)
    {
        // The values are captured by copy because the answer runs later, when the command opens
        // the dialog and this function has long returned.
        script->expectModal("fmSelectBySQL", [values](vandra::ui::Form& form) {
            auto& f = static_cast<TfmSelectBySQL&>(form);
            if (values.isEmpty()) {
                f.buCancel->click();
                return ModalResult::None;
            }
            QAbstractItemModel* model = f.DBGrid1->model();
            for (int row = 0; row < model->rowCount(); ++row) {
                if (!values.contains(model->index(row, 0).data().toString()))
                    continue;
                // A multi-select grid collects the matching rows one by one. Otherwise the query's
                // own cursor is moved; record numbers start at 1 while model rows start at 0,
                // hence the + 1.
                if (f.DBGrid1->multiSelect())
                    f.DBGrid1->selectionModel()->select(model->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
                else
                    dmGlobal->FindBySQL->SetRecNo(row + 1);
            }
            f.buSelect->click();
            return ModalResult::None;
        });
    }
    // Items as the tests use them: 0 shows all records, 1 goes to a typed key, 2 goes to a picked
    // name, and 3 to 6 filter by NTS, PROVSTATE, COUNTRY and CONTINENT.
    void chooseFilter(TfmEditorFrame& fm, int item)
    {
        fm.cbFilter->setItemIndex(item);
        fm.cbFilterClick();
    }
    // Sorts the keys so that comparisons don't depend on row order, and keeps duplicates. The walk
    // leaves the filter cursor at its end, which can move the current record as well.
    QList<int> filteredKeys()
    {
        QList<int> keys;
        vandra::data::Query& q = *dm->ShowBySQL;
        for (q.First(); !q.Eof(); q.Next())
            keys << q.Fields(0)->AsInteger();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
};

const QString invalidStart = "You entered an invalid value, try again!";

TEST_P(MasterRecordsTest, InsertIntoAnEmptyTableAsksForAWholeStartingValue)
{
    // Puts Comments first, so dpcomment is the table that the insert must open at the end of the
    // test.
    UserDepositTabs = {"Comments", "Names"};
    TfmDeposit& fm = openDeposits();
    EXPECT_FALSE(dm->table("dpcomment").Active());
    // The question repeats until it gets a usable answer: abc and 0 each bring the error, and 7 is
    // accepted.
    script->expectInput("Enter starting value for DEPNO: ", QString("abc"));
    script->expectMessage(MessageKind::Error, invalidStart);
    script->expectInput("Enter starting value for DEPNO: ", QString("0"));  // 0 could never be picked
    script->expectMessage(MessageKind::Error, invalidStart);
    script->expectInput("Enter starting value for DEPNO: ", QString("7"));
    fm.buInsertClick();
    EXPECT_EQ(count("dpgeol", "DEPNO = 7"), 1);
    vandra::data::Table& record = *dm->dpgeol;
    // Browse state means that the new record has already been posted, with the defaults below
    // filled in.
    EXPECT_EQ(record.State(), vandra::data::DatasetState::Browse);
    EXPECT_EQ(record.FieldByName("EW")->AsString(), "E");
    EXPECT_EQ(record.FieldByName("NS")->AsString(), "N");
    EXPECT_EQ(record.FieldByName("LATDD")->AsFloat(), 0.0);
    EXPECT_FALSE(record.FieldByName("LLCOMPUTED")->AsBoolean());
    // An empty table leaves these controls disabled, so the first insert has to enable them.
    EXPECT_TRUE(fm.buDelete->isEnabled());
    EXPECT_TRUE(fm.pcDepositDetail->isEnabled());
    EXPECT_TRUE(fm.paDpgeol->isEnabled());
    EXPECT_EQ(static_cast<QLineEdit&>(fm.control("edDPNAMES")).text(), "");
    EXPECT_TRUE(dm->table("dpcomment").Active());  // the first page can take rows at once
}

TEST_P(MasterRecordsTest, RefusedInsertLeavesNoHalfMadeRecord)
{
    addRow("dpgeol", "DEPNO", 3);
    // Must follow addRow, since from here on the database rejects inserts into dpgeol, the test's
    // own included.
    refuse("dpgeol", "INSERT");
    TfmDeposit& fm = openDeposits();
    script->expectApplicationError("refused by the test");
    // Goes through the button, because the error is expected to surface at application level and
    // not in the test.
    fm.buInsert->click();
    // The pending insert has been dropped and the cursor is back on deposit 3, with both commands
    // usable.
    EXPECT_EQ(dm->dpgeol->State(), vandra::data::DatasetState::Browse);
    EXPECT_EQ(currentKey(), 3);
    EXPECT_TRUE(fm.buInsert->isEnabled());
    EXPECT_TRUE(fm.buDelete->isEnabled());
}

TEST_P(MasterRecordsTest, CancelledStartingValueTakesTheDefault)
{
    TfmDepGroup& fm = openGroups();
    // No value stands for Cancel; with dggeol empty, the insert then goes ahead with key 1.
    script->expectInput("Enter starting value for DGNO: ", std::nullopt);
    fm.buInsertClick();
    EXPECT_EQ(count("dggeol", "DGNO = 1"), 1);
    EXPECT_TRUE(fm.control("paDEPOSITS").isEnabled());
}

TEST_P(MasterRecordsTest, InsertUnderAFilterRemovesItAndTakesTheLargestKeyPlusOne)
{
    // The largest key goes in first, so neither the last inserted key nor the row count can pass
    // for the maximum: the next key is 120 + 1 = 121.
    for (int key : {120, 5, 6})
        addRow("dpgeol", "DEPNO", key);
    // Only deposit 5 matches the filter. A next key taken from the filtered rows would be 6, which
    // already exists.
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (5, 1, '031G05')");
    TfmDeposit& fm = openDeposits();
    pick({"031G05"});
    chooseFilter(fm, 3);
    ASSERT_EQ(fm.stbDeposits->panelText(3), "Filtered by NTS");
    fm.buInsertClick();
    EXPECT_EQ(currentKey(), 121);
    // Removing the filter shows in four places that must agree: the status panel, the combo text,
    // the flag and the navigator's source.
    EXPECT_EQ(fm.stbDeposits->panelText(3), "");
    EXPECT_EQ(fm.cbFilter->text(), "All deposits");
    EXPECT_FALSE(fm.filterActive());
    EXPECT_EQ(fm.dnDpgeol->dataSource(), dm->dsDpgeol);
}

TEST_P(MasterRecordsTest, DeleteIsRefusedWhileReferrersPointAtTheRecord)
{
    addRow("dpgeol", "DEPNO", 5);
    addRow("dggeol", "DGNO", 1);
    for (int key : {1, 2})
        addRow("prodmain", "PRODNO", key);
    // One dpdg row and two proddp rows point at deposit 5; the message lists the referring tables
    // with a zero count as well.
    insertSql("INSERT INTO dpdg (DEPNO, DGNO) VALUES (5, 1)");
    insertSql("INSERT INTO proddp (PRODNO, DEPNO) VALUES (1, 5)");
    insertSql("INSERT INTO proddp (PRODNO, DEPNO) VALUES (2, 5)");
    TfmDeposit& fm = openDeposits();
    // No confirmation is queued, so the refusal has to come before the question.
    script->expectMessage(MessageKind::Error,
                          "You cannot remove this deposit record from the database\nbecause these tables point to it "
                          "at least once:\n\n\tdpdg : 1 times\n\tdpmine : 0 times\n\tproddp : 2 times\n\tresdp : 0 times");
    fm.buDeleteClick();
    EXPECT_EQ(count("dpgeol"), 1);
}

TEST_P(MasterRecordsTest, ConfirmedDeleteEmptiesEveryDetailTableInOneTransaction)
{
    const FrameSide& frame = depositFrame();
    // The last entry of deletionOrder is dpgeol itself. It is cut off and put in front instead, so
    // the master row is inserted before its details, the reverse of deletion.
    for (int key : {5, 6})
        for (const QString& table : QStringList{"dpgeol"} + frame.deletionOrder.mid(0, frame.deletionOrder.size() - 1))
            addRow(table, "DEPNO", key);
    // A second dprefx row for deposit 5 shows that a detail table loses all the deposit's rows,
    // not just one; it also explains the 2 in the count after the failed delete.
    insertSql("INSERT INTO dprefx (DEPNO, REFNO, RANK) VALUES (5, 1, 2)");
    TfmDeposit& fm = openDeposits();
    ASSERT_EQ(currentKey(), 5);
    const QString confirmation = "You are about to permanently remove this deposit record and\nits associated records "
                                 "from the database.  Are you sure?";
    // Cancel at the confirmation leaves both deposits in place.
    script->expectMessage(MessageKind::Confirmation, confirmation, ModalResult::Cancel);
    fm.buDeleteClick();
    EXPECT_EQ(count("dpgeol"), 2);

    // A failure part-way leaves every table as it was.
    refuse("dpsample", "DELETE");
    script->expectMessage(MessageKind::Confirmation, confirmation, ModalResult::Ok);
    script->expectApplicationError("refused by the test");
    fm.buDelete->click();
    // Rows deleted before the failure at dpsample must be back, so each table again holds what was
    // seeded.
    for (const QString& table : frame.deletionOrder)
        EXPECT_EQ(count(table, "DEPNO = 5"), table == "dprefx" ? 2 : 1) << table.toStdString();
    EXPECT_TRUE(fm.buDelete->isEnabled());
    // SQLite drops a trigger by its name alone; the other kind needs the table named too.
    exec({GetParam() == Kind::SQLite ? "DROP TRIGGER refuse_dpsample" : "DROP TRIGGER refuse_dpsample ON dpsample"});

    script->expectMessage(MessageKind::Confirmation, confirmation, ModalResult::Ok);
    fm.buDeleteClick();
    // Deposit 6 has a row in the same tables, so a delete that ignored the key would show here.
    for (const QString& table : frame.deletionOrder) {
        EXPECT_EQ(count(table, "DEPNO = 5"), 0) << table.toStdString();
        EXPECT_EQ(count(table, "DEPNO = 6"), 1) << table.toStdString();
    }
    // The editor moves on to the remaining deposit, and its commands stay enabled.
    EXPECT_EQ(currentKey(), 6);
    EXPECT_TRUE(fm.buDelete->isEnabled());

    // Deleting the last record disables the record's controls; the next insert asks for a start.
    script->expectMessage(MessageKind::Confirmation, confirmation, ModalResult::Ok);
    // Removes deposit 6, the last one; Insert is then the way on, so it must remain enabled.
    fm.buDeleteClick();
    EXPECT_EQ(count("dpgeol"), 0);
    EXPECT_FALSE(fm.buDelete->isEnabled());
    EXPECT_FALSE(fm.pcDepositDetail->isEnabled());
    EXPECT_TRUE(fm.buInsert->isEnabled());
}

TEST_P(MasterRecordsTest, GroupDeleteCountsItsThreeReferrersAndRemovesHostNames)
{
    // Group 1 has a host name but no referrers and can go; group 2 is held by one resdg row and
    // must stay.
    for (int key : {1, 2})
        addRow("dggeol", "DGNO", key);
    addRow("dghostnm", "DGNO", 1);
    addRow("resmain", "RESNO", 4);
    insertSql("INSERT INTO resdg (RESNO, DGNO) VALUES (4, 2)");
    TfmDepGroup& fm = openGroups();
    script->expectMessage(MessageKind::Confirmation,
                          "You are about to permanently remove this deposit group record\nand its associated records "
                          "from the database.  Are you sure?",
                          ModalResult::Ok);
    // Succeeds for group 1 and leaves the editor on group 2, the record that the next attempt is
    // refused for.
    fm.buDeleteClick();
    EXPECT_EQ(count("dghostnm"), 0);
    EXPECT_EQ(currentKey("DGNO"), 2);
    script->expectMessage(MessageKind::Error,
                          "You cannot remove this deposit group record from the database\nbecause these tables point "
                          "to it at least once:\n\n\tdpdg : 0 times\n\tproddg : 0 times\n\tresdg : 1 times");
    fm.buDeleteClick();
    EXPECT_EQ(count("dggeol"), 1);
}

TEST_P(MasterRecordsTest, DeleteUnderAFilterJudgesEmptinessOnTheWholeTable)
{
    // Deposits 2 and 3 match the filter and 1 does not, so the filter can run empty while the
    // table still holds a record.
    for (int key : {1, 2, 3})
        addRow("dpgeol", "DEPNO", key);
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (2, 1, 'A')");
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (3, 1, 'A')");
    TfmDeposit& fm = openDeposits();
    pick({"A"});
    chooseFilter(fm, 3);
    ASSERT_EQ(filteredKeys(), (QList<int>{2, 3}));
    // Either deposit may come first under the filter, so the test remembers which one is deleted
    // and expects the other afterwards.
    const int first = currentKey();
    script->expectMessage(MessageKind::Confirmation, depositFrame().confirmation, ModalResult::Ok);
    fm.buDeleteClick();
    EXPECT_TRUE(fm.filterActive());
    EXPECT_EQ(currentKey(), first == 2 ? 3 : 2);
    script->expectMessage(MessageKind::Confirmation, depositFrame().confirmation, ModalResult::Ok);
    // The filter now has no rows but dpgeol still has one; judging by the filter would wrongly
    // disable the record's controls.
    fm.buDeleteClick();
    // The filter's last record went: the remaining deposit shows, and every command stays usable.
    EXPECT_FALSE(fm.filterActive());
    EXPECT_EQ(currentKey(), 1);
    EXPECT_TRUE(fm.buDelete->isEnabled());
    EXPECT_TRUE(fm.pcDepositDetail->isEnabled());
}

TEST_P(MasterRecordsTest, FilterModesWalkTheChosenKeys)
{
    // Deposit 1 lies on sheets A and B, 2 on A and 3 on C, while the countries are known only for
    // 2 and 3, so each filter has a different expected result.
    for (int key : {1, 2, 3})
        addRow("dpgeol", "DEPNO", key);
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (1, 1, 'A')");
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (1, 2, 'B')");
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (2, 1, 'A')");
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (3, 1, 'C')");
    insertSql("INSERT INTO dpctry (DEPNO, RANK, COUNTRY, PROVSTATE) VALUES (2, 1, 'Narnia', 'Cair')");
    insertSql("INSERT INTO dpctry (DEPNO, RANK, COUNTRY, PROVSTATE) VALUES (3, 1, 'Canada', 'Yukon')");
    // The doubled quote is SQL for one apostrophe. The continent case picks this value, so the
    // filter must cope with a quote inside a chosen name.
    insertSql("INSERT INTO contctry (COUNTRY, CONTINNT) VALUES ('Narnia', 'Land o''Dreams')");
    insertSql("INSERT INTO contctry (COUNTRY, CONTINNT) VALUES ('Canada', 'North America')");
    // The keys are written in sorted order, as filteredKeys() returns them. A continent is reached
    // through contctry: Land o'Dreams leads to Narnia, and Narnia to deposit 2.
    const struct {
        int item;
        QStringList chosen;
        QList<int> keys;
        QString status;
    } cases[] = {
        {3, {"A", "B"}, {1, 1, 2}, "Filtered by NTS"},  // a deposit on both sheets comes twice
        {4, {"Yukon"}, {3}, "Filtered by PROVSTATE"},
        {5, {"Narnia", "Canada"}, {2, 3}, "Filtered by COUNTRY"},
        {6, {"Land o'Dreams"}, {2}, "Filtered by CONTINENT"},
    };
    TfmDeposit& fm = openDeposits();
    // The filters follow one another without a reset, so each must replace the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.toStdString());
        pick(c.chosen);
        chooseFilter(fm, c.item);
        EXPECT_EQ(filteredKeys(), c.keys);
        EXPECT_EQ(fm.stbDeposits->panelText(3), c.status);
        EXPECT_EQ(fm.dnDpgeol->dataSource(), dm->dsShowBySQL);
        // Moving the filter's cursor has to bring the master record along. The expected key is the
        // largest, so the filter's last row must carry it.
        dm->ShowBySQL->Last();
        EXPECT_EQ(currentKey(), c.keys.last());
    }
    // A cancelled pick leaves no filter; "All deposits" goes to the first record.
    pick({});
    // The continent filter is still active at this point; cancelling the pick ends it instead of
    // keeping it.
    chooseFilter(fm, 3);
    EXPECT_FALSE(fm.filterActive());
    EXPECT_EQ(fm.stbDeposits->panelText(3), "");
    // Leaves the first record, so that returning to deposit 1 is a visible effect of the next
    // choice.
    dm->dpgeol->Last();
    chooseFilter(fm, 0);
    EXPECT_EQ(currentKey(), 1);
}

TEST_P(MasterRecordsTest, GroupFiltersAndGoToUseTheGroupTables)
{
    for (int key : {1, 2})
        addRow("dggeol", "DGNO", key);
    // Group 2 alone gets a map sheet and a country, so both filters below must give exactly that
    // key.
    insertSql("INSERT INTO dgnts (DGNO, RANK, MAPID) VALUES (2, 1, 'A')");
    insertSql("INSERT INTO dgctry (DGNO, RANK, COUNTRY) VALUES (2, 1, 'Canada')");
    insertSql("INSERT INTO contctry (COUNTRY, CONTINNT) VALUES ('Canada', 'North America')");
    insertSql("INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (2, 1, 'Second')");
    TfmDepGroup& fm = openGroups();
    EXPECT_EQ(fm.cbFilter->text(), "All deposit groups");
    // Tries the direct filter and the one that goes through contctry.
    for (const auto& [item, value] : {std::pair{3, "A"}, {6, "North America"}}) {
        pick({value});
        chooseFilter(fm, item);
        EXPECT_EQ(filteredKeys(), QList<int>{2});
        EXPECT_EQ(currentKey("DGNO"), 2);
    }
    // Clears the filter and returns to the first group, so reaching 2 next is the work of the name
    // pick.
    chooseFilter(fm, 0);
    pick({"2"});
    chooseFilter(fm, 2);
    EXPECT_EQ(currentKey("DGNO"), 2);
    EXPECT_EQ(static_cast<QLineEdit&>(fm.control("edDGNAMES")).text(), "Second");
    // Item 1 asks for a typed key instead of opening the pick dialog, and moves back to group 1.
    script->expectInput("Enter value for DGNO", QString("1"));
    chooseFilter(fm, 1);
    EXPECT_EQ(currentKey("DGNO"), 1);
}

TEST_P(MasterRecordsTest, GoToMovesOnlyToAKeyThatExists)
{
    for (int key : {1, 8})
        addRow("dpgeol", "DEPNO", key);
    insertSql("INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (8, 1, 'Eight')");
    TfmDeposit& fm = openDeposits();
    // Text that is not a whole number gets a message, and the combo falls back to its first item
    // because going to a record is not a filter.
    script->expectInput("Enter value for DEPNO", QString("12a"));
    script->expectMessage(MessageKind::Plain, "The value you entered was invalid!");
    chooseFilter(fm, 1);
    EXPECT_EQ(fm.cbFilter->text(), "All deposits");
    // A valid number without a record: no message is queued, and the editor stays on deposit 1.
    script->expectInput("Enter value for DEPNO", QString("99999"));
    chooseFilter(fm, 1);
    EXPECT_EQ(currentKey(), 1);
    script->expectInput("Enter value for DEPNO", QString("8"));
    chooseFilter(fm, 1);
    EXPECT_EQ(currentKey(), 8);
    EXPECT_EQ(static_cast<QLineEdit&>(fm.control("edDPNAMES")).text(), "Eight");
    // Returns to deposit 1 so that a cancelled pick that moved anyway would be noticed.
    dm->dpgeol->First();
    pick({});  // a cancelled name pick moves nowhere
    chooseFilter(fm, 2);
    EXPECT_EQ(currentKey(), 1);
    pick({"8"});
    chooseFilter(fm, 2);
    EXPECT_EQ(currentKey(), 8);
}

TEST_P(MasterRecordsTest, NavigatorPostUnderAFilterPostsTheRecord)
{
    for (int key : {1, 2})
        addRow("dpgeol", "DEPNO", key);
    insertSql("INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (2, 1, 'A')");
    TfmDeposit& fm = openDeposits();
    pick({"A"});
    chooseFilter(fm, 3);
    // While the filter is on, the navigator is tied to ShowBySQL, but the edit is pending in
    // dpgeol; Post has to reach the latter.
    dm->dpgeol->Edit();
    dm->dpgeol->FieldByName("GEOLPROV")->SetAsString("Slave");
    fm.dnDpgeol->click(NavigateButton::Post);
    // Read back by SQL, so the value must have reached the database and not just the edited
    // record.
    EXPECT_EQ(scalar("SELECT GEOLPROV FROM dpgeol WHERE DEPNO = 2").toString(), "Slave");
    EXPECT_TRUE(fm.filterActive());
}

TEST_P(MasterRecordsTest, CoordinateExitsConvertBetweenTheTwoForms)
{
    addRow("dpgeol", "DEPNO", 1);
    TfmDeposit& fm = openDeposits();
    vandra::data::Table& record = *dm->dpgeol;
    // The exit handlers write into the record's other fields, so it is put into edit state first;
    // it is not posted in this test.
    record.Edit();
    record.FieldByName("LATDD")->SetAsFloat(45.5);
    record.FieldByName("LONGDD")->SetAsFloat(-72.25);
    // The sign turns into a letter: -72.25 gives 15 minutes and W, and 45.5 gives 45 degrees, 30
    // minutes and N.
    fm.dbeDpgeolLONGDDExit();
    fm.dbeDpgeolLATDDExit();
    EXPECT_EQ(record.FieldByName("LATDEG")->AsInteger(), 45);
    EXPECT_EQ(record.FieldByName("LATMIN")->AsInteger(), 30);
    EXPECT_EQ(record.FieldByName("NS")->AsString(), "N");
    EXPECT_EQ(record.FieldByName("LONGMIN")->AsInteger(), 15);
    EXPECT_EQ(record.FieldByName("EW")->AsString(), "W");
    // The reverse direction: 45 + 30/60 = 45.5, made negative by S.
    record.FieldByName("NS")->SetAsString("S");
    fm.cbDpgeolNSExit();
    EXPECT_DOUBLE_EQ(record.FieldByName("LATDD")->AsFloat(), -45.5);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MasterRecordsTest, bothKinds(), kindParamName);

// Tests the parsing alone, without a database or editor, so it stands outside the suite that runs
// once per kind. Surrounding spaces are accepted; zero, negatives, fractions, letters and empty
// text give no value.
TEST(MasterRecordsValues, StartingValueIsAWholeNumberOfOneOrMore)
{
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"1", 1}, {" 42 ", 42}, {"0", std::nullopt}, {"-3", std::nullopt}, {"abc", std::nullopt},
                 {"2.5", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(StartingValue(c.text), c.value) << c.text;
}

} // namespace
} // namespace kolvik::test
