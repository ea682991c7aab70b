// Record selection: each kind of condition evaluated on the same rows of both database kinds, tables
// reached through junctions, age conditions over the age data, the slots, and what the main window
// selects afterwards.
#include <QFile>
#include "SelectionFixture.h"
#include "platform/data/MemDataset.h"
#include "query/core/agedata.h"
#include "query/core/condsql.h"
#include "query/core/dbtree.h"
#include "query/core/dispgridcell.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/ordtable.h"
#include "query/core/selage.h"
#include "query/core/selbysql.h"
#include "query/core/selnull.h"
#include "query/core/selnum.h"
#include "query/core/selrec.h"
#include "query/core/selstring.h"
#include "query/core/sqlnames.h"
#include "shell/core/summary/SummaryBuilder.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using Act = std::function<ModalResult(Form&)>;

// Sets up a record selection window on the data modules of a main window with deposits loaded. A
// test scripts the dialogs of one condition, calls buDBTreeClick and compares the keys that the
// condition stored in its slot.
class SelectRecordsTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // A skip or a fatal failure only leaves the base's SetUp, not this one. Without the check
        // the code below would go on with a database or main window that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        loadDeposits();
        window = std::make_unique<TfmSelectRecords>(*master->dmGlobalC, *master->dmQuery);
    }
    void TearDown() override
    {
        // The window works on the data modules of `master`, so it has to go before the base takes
        // down the main window.
        window.reset();
        // One test sets this variable. It is removed here so that it does not reach later tests,
        // even when that test stops halfway.
        qunsetenv("TESSIK_DIAGNOSTIC_INITIALS");
        SelectionTest::TearDown();
    }

    // The rank dialog answers with one of its items (3: all of them).
    void expectRanks(int item = 3)
    {
        dialogs.expectModal("fmOrdered", [item](Form& form) {
            auto& ordered = static_cast<TfmOrdered&>(form);
            ordered.rgRecords->setItemIndex(item);
            ordered.buNextClick();
            return ModalResult::Ok;
        });
    }
    template <typename Dialog>
    static Act answer(std::function<void(Dialog&)> fill)
    {
        return [fill](Form& form) {
            auto& dialog = static_cast<Dialog&>(form);
            fill(dialog);
            dialog.buNextClick();
            return ModalResult::Ok;
        };
    }
    // The picker answers with the rows whose first column has these texts.
    static Act pick(const QStringList& values)
    {
        // Rows are added to the selection one by one, so several values can be picked. A value
        // that no row has is passed over silently and shows only in the resulting keys.
        return [values](Form& form) {
            auto& picker = static_cast<TfmSelectBySQL&>(form);
            vandra::data::Dataset& rows = *picker.DBGrid1->gridModel().dataset();
            for (int row = 0; row < rows.RecordCount(); ++row) {
                if (values.contains(rows.valueAt(row, 0).toString()))
                    picker.DBGrid1->selectionModel()->select(picker.DBGrid1->model()->index(row, 0),
                                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            picker.buSelectClick();
            return ModalResult::Ok;
        };
    }
    // The keys of a slot's condition, one text per row ("1/10/1"); "(empty slot)" for none.
    QStringList keys(int slot = 1) { return conditionKeys(*window, slot); }
    // The count is padded to five characters, so the expected texts carry leading blanks; an empty
    // slot has an empty text.
    QString hits(int slot = 1) { return window->sgSelectRecords->item(slot, 2)->text(); }
    QString namesText(int slot = 1)
    {
        // A slot without a condition gives a null pointer, which is told apart here from a
        // condition with a text.
        const TCondition* condition = window->Conditions(slot);
        return condition ? condition->NamesText() : QString("(empty slot)");
    }
    // The schema marks no column for a NULL search: the copy marks one.
    void markNullSearch(const QString& table, const QString& column)
    {
        // Only the copy in memory is changed. The database keeps its metadata, and a new load
        // would drop the mark.
        vandra::data::MemDataset& columndoc = master->dmQuery->cdsColumndoc;
        ASSERT_TRUE(columndoc.Locate("TABLENAME;FIELDNAME", QVariantList{table, column}));
        columndoc.Edit();
        columndoc.FieldByName("TSEARCH")->SetAsString("Null");
        columndoc.Post();
    }

    std::unique_ptr<TfmSelectRecords> window;
};

// Runs six conditions through the same slot, each with the dialog that fits its column, and
// compares the keys found.
TEST_P(SelectRecordsTest, TextNumberAndNullConditions)
{
    // `form` names the dialog that must open for the column, and `ranked` tells whether the rank
    // dialog follows; it does for dpname, whose keys have a rank as second part.
    struct Case {
        const char* table;
        const char* column;
        const char* form;
        std::function<void(Form&)> fill;
        bool ranked;
        QStringList keys;
    };
    const auto text = [](const char* pattern) {
        // The pattern is captured by value because the function returned is called long after this
        // one has ended.
        return [pattern](Form& form) { static_cast<TfmSelectString&>(form).edValue->setText(pattern); };
    };
    const auto number = [](const char* op, const char* low, const char* high) {
        return [=](Form& form) {
            auto& dialog = static_cast<TfmSelectNumeric&>(form);
            dialog.cbOperator->setCurrentText(op);
            dialog.edValue->setText(low);
            dialog.edHiValue->setText(high);
        };
    };
    // Must come before the tree is opened for LONGDD: without the mark the column would not lead
    // to the NULL dialog.
    markNullSearch("dpgeol", "LONGDD");
    // The quote in O'Br% and the single backslash in A\B must be searched for as plain characters
    // on both kinds of database. BETWEEN is given 70 first and -30 second and still finds deposits
    // 1 and 2, so the bounds may come in either order.
    const Case cases[] = {
        {"dpname", "DEPNAME", "fmSelectString", text("b%"), true, {"1/1"}},
        {"dpname", "DEPNAME", "fmSelectString", text("O'Br%"), true, {"1/2"}},
        {"dpname", "DEPNAME", "fmSelectString", text("A\\B"), true, {"3/2"}},
        {"dpgeol", "LATDD", "fmSelectNumeric", number(">", "0", ""), false, {"1"}},
        {"dpgeol", "LATDD", "fmSelectNumeric", number("BETWEEN", "70", "-30"), false, {"1", "2"}},
        {"dpgeol", "LONGDD", "fmSelectNull",
         [](Form& form) { static_cast<TfmSelectNull&>(form).rbIsNull->setChecked(true); }, false, {"3"}},
    };
    for (const Case& c : cases) {
        window->CurrentSlot = 1;
        // The first case finds the slot empty and is not asked; each later one has to confirm that
        // it replaces the condition before it.
        if (window->Conditions(1))
            dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current condition?", ModalResult::Ok);
        expectTree(c.table, {c.column});
        dialogs.expectModal(c.form, [fill = c.fill](Form& form) {
            fill(form);
            static_cast<TConditionDialog&>(form).buNextClick();
            return ModalResult::Ok;
        });
        if (c.ranked)
            expectRanks();
        window->buDBTreeClick();
        EXPECT_EQ(keys(), c.keys) << c.table << "." << c.column;
    }
    // What remains is the last case, and six evaluations in one slot still count as one condition.
    EXPECT_EQ(namesText(), "([dpgeol].[LONGDD] IS NULL)");
    EXPECT_EQ(hits(), "    1");
    EXPECT_EQ(window->ConditionCount(), 1);
}

// A yes/no column is chosen by its value in the picker. False finds deposits 2 and 3, true only 1,
// so the two conditions together cover every deposit even though a NULL is neither.
TEST_P(SelectRecordsTest, YesNoFalseAlsoFindsNull)
{
    expectTree("dpgeol", {"LLCOMPUTED"});
    dialogs.expectModal("fmSelectBySQL", [](Form& form) {
        auto& picker = static_cast<TfmSelectBySQL&>(form);
        vandra::data::Dataset& rows = *picker.DBGrid1->gridModel().dataset();
        // Looks for the first row that is really false. NULL is stepped over explicitly, and the
        // value is converted because the two kinds of database store yes/no differently. Select
        // then takes the row on which the loop stopped.
        for (rows.First(); !rows.Eof() && (rows.Fields(0)->IsNull() || fmMaster->dmGlobalC->YesNoToBoolean(rows.Fields(0)->Value()));)
            rows.Next();
        // At the end of the rows there would be no current value to select, so the search must
        // have succeeded.
        EXPECT_FALSE(rows.Eof());
        picker.buSelectClick();
        return ModalResult::Ok;
    });
    window->buDBTreeClick();
    EXPECT_EQ(keys(), QStringList({"2", "3"}));
    EXPECT_EQ(namesText(1), "([dpgeol].[LLCOMPUTED] is False)");

    window->CurrentSlot = 2;
    expectTree("dpgeol", {"LLCOMPUTED"});
    dialogs.expectModal("fmSelectBySQL", [](Form& form) {
        auto& picker = static_cast<TfmSelectBySQL&>(form);
        vandra::data::Dataset& rows = *picker.DBGrid1->gridModel().dataset();
        // NULL needs no test of its own here, as it does not read as true and the loop passes it.
        for (rows.First(); !rows.Eof() && !fmMaster->dmGlobalC->YesNoToBoolean(rows.Fields(0)->Value());)
            rows.Next();
        EXPECT_FALSE(rows.Eof());
        picker.buSelectClick();
        return ModalResult::Ok;
    });
    window->buDBTreeClick();
    EXPECT_EQ(keys(2), QStringList({"1"}));
}

// Covers the forms of a value condition: several values give "in", one value gives "=", text is
// quoted and numeric keys are not.
TEST_P(SelectRecordsTest, ValueListsKeysAndRankLimits)
{
    expectTree("dpcom", {"COMMODITY"});
    dialogs.expectModal("fmSelectBySQL", pick({"Cu", "Mo"}));
    expectRanks();
    window->buDBTreeClick();
    // Every matching detail row counts: three hits for two deposits.
    EXPECT_EQ(keys(), QStringList({"1/1", "2/1", "2/2"}));
    EXPECT_EQ(hits(), "    3");
    EXPECT_EQ(namesText(1), "([dpcom].[COMMODITY] in ('Cu','Mo')) AND (RANK <= 9999)");
    ASSERT_TRUE(window->Conditions(1));
    EXPECT_EQ(window->Conditions(1)->CaptionsText(),
              "([Deposit commodities].[Commodity] in ('Cu','Mo')) AND (RANK <= 9999)");
    EXPECT_EQ(window->sgSelectRecords->item(1, 1)->text(), window->Conditions(1)->CaptionsText());
    // Item 0 switches the grid from captions to table and column names. The condition holds both
    // texts, so nothing is evaluated again.
    window->cbTablesColumns->setCurrentIndex(0);
    window->cbTablesColumnsChange();
    EXPECT_EQ(window->sgSelectRecords->item(1, 1)->text(), window->Conditions(1)->NamesText());

    window->CurrentSlot = 2;
    expectTree("dpcom", {"COMMODITY"});
    dialogs.expectModal("fmSelectBySQL", pick({"Mo"}));
    expectRanks(0);
    window->buDBTreeClick();
    // 'Mo' is the commodity of rank 2 in deposit 2, so the limit RANK <= 1 removes the only match.
    // The slot still holds a condition: the list is empty and is not "(empty slot)".
    EXPECT_EQ(keys(2), QStringList());
    EXPECT_EQ(hits(2), "    0");
    EXPECT_EQ(namesText(2), "([dpcom].[COMMODITY] = 'Mo') AND (RANK <= 1)");

    window->CurrentSlot = 3;
    // This button skips the choice of a column and goes straight to the keys of the entity. No
    // rank is asked for, since dpgeol has one row for each deposit.
    dialogs.expectModal("fmDBTree", [](Form& form) {
        static_cast<TfmDBTree&>(form).buSelectByKeyValuesClick();
        return ModalResult::Ok;
    });
    dialogs.expectModal("fmSelectBySQL", pick({"1", "3"}));
    window->buDBTreeClick();
    EXPECT_EQ(keys(3), QStringList({"1", "3"}));
    EXPECT_EQ(namesText(3), "([dpgeol].[DEPNO] in (1,3))");
    ASSERT_TRUE(window->Conditions(3));
    // The name of the key table follows from the slot's number, 3 giving "t03", so the tables of
    // different slots do not collide.
    EXPECT_EQ(window->Conditions(3)->KeyTable().objectName(), "t03");
}

TEST_P(SelectRecordsTest, MostRecentListsNewestFirstAndTakesTheRowSearchedFor)
{
    // The dates are texts that begin with the year, so sorting them as text sorts them by time.
    // The years 2020, 2024 and 2022 for deposits 1, 2 and 3 give the order 2, 3, 1.
    exec("update dpgeol set REVDATE = '202001010000' where DEPNO = 1");
    exec("update dpgeol set REVDATE = '202401010000' where DEPNO = 2");
    exec("update dpgeol set REVDATE = '202201010000' where DEPNO = 3");
    dialogs.expectModal("fmDBTree", [](Form& form) {
        static_cast<TfmDBTree&>(form).buSelectMostRecentClick();
        return ModalResult::Ok;
    });
    dialogs.expectModal("fmSelectBySQL", [](Form& form) {
        auto& picker = static_cast<TfmSelectBySQL&>(form);
        vandra::data::Dataset& rows = *picker.DBGrid1->gridModel().dataset();
        QStringList order;
        for (int row = 0; row < rows.RecordCount(); ++row)
            order.append(rows.valueAt(row, 0).toString());
        EXPECT_EQ(order, QStringList({"2", "3", "1"}));
        // "2022" is only the beginning of a stored date, and it leads to deposit 3. Since 2 is
        // first in the list, the result shows that Select takes the row found and not the first
        // one.
        picker.edValue->setText("2022");
        picker.edValueChange();
        picker.buSelectClick();
        return ModalResult::Ok;
    });
    window->buDBTreeClick();
    EXPECT_EQ(keys(), QStringList({"3"}));
    EXPECT_EQ(namesText(), "([dpgeol].[DEPNO] = 3)");
}

// Searches tables that hang on the deposits through a junction. The junction itself is not among
// the condition's tables, but the keys on the way are kept.
TEST_P(SelectRecordsTest, TablesReachedThroughJunctions)
{
    expectTree("prodmain", {"TONNAGE"});
    dialogs.expectModal("fmSelectNumeric", answer<TfmSelectNumeric>([](auto& d) { d.edValue->setText("500"); d.cbOperator->setCurrentText(">"); }));
    window->buDBTreeClick();
    // The two parts are DEPNO 1 and PRODNO 5, in the order that Keys gives below.
    EXPECT_EQ(keys(), QStringList({"1/5"}));
    ASSERT_TRUE(window->Conditions(1));
    const TCondition& production = *window->Conditions(1);
    EXPECT_EQ(production.Tables(), QStringList({"dpgeol", "prodmain"}));
    EXPECT_EQ(production.Keys(), QStringList({"DEPNO", "PRODNO"}));

    window->CurrentSlot = 2;
    expectTree("dgcom", {"COMMODITY"});
    dialogs.expectModal("fmSelectBySQL", pick({"Au"}));
    expectRanks();
    window->buDBTreeClick();
    // The parts are DEPNO, DGNO and RANK. Group 10 holds deposits 1 and 2, so its one matching row
    // counts once for each of them; deposit 3 is reached through group 20 at rank 2.
    EXPECT_EQ(keys(2), QStringList({"1/10/1", "2/10/1", "3/20/2"}));
    ASSERT_TRUE(window->Conditions(2));
    EXPECT_EQ(window->Conditions(2)->Tables(), QStringList({"dpgeol", "dggeol", "dgcom"}));
    window->sbZoomInClick();
    ASSERT_TRUE(window->fmDisplayGridCell);
    EXPECT_EQ(window->fmDisplayGridCell->windowTitle(), "Condition No. 2");
    // The two memos run in parallel, one line for each key field and one for each table, both
    // starting at the entity.
    EXPECT_EQ(window->fmDisplayGridCell->Memo2->toPlainText(), "DEPNO\nDGNO\nRANK");
    EXPECT_EQ(window->fmDisplayGridCell->Memo4->toPlainText(), "Deposits\nDeposit groups\nDeposit group commodities");
    window->sbZoomOutClick();
    EXPECT_FALSE(window->fmDisplayGridCell->isVisible());

    // Columns the junction shares with its table are named with the table: no ambiguity.
    qputenv("TESSIK_DIAGNOSTIC_INITIALS", "abc");
    window->CurrentSlot = 3;
    expectTree("prodmain", {"REVWHO"});
    dialogs.expectModal("fmSelectString", answer<TfmSelectString>([](auto& d) { d.edValue->setText("abc"); }));
    window->buDBTreeClick();
    EXPECT_EQ(keys(3), QStringList({"1/5"}));
}

// Age conditions do not run on the table itself but on a dataset of start and end ages in figures,
// made from the age texts on first use and kept under the table's name with "_agedata" added.
TEST_P(SelectRecordsTest, AgeConditionsFilterTheAgeData)
{
    // Fills in the age dialog and also checks its list of host countries, which has to be sorted
    // and to name each country once.
    const auto range = [](const char* start, const char* end, bool within) {
        return answer<TfmSelectAge>([=](TfmSelectAge& age) {
            EXPECT_EQ(age.cbCTRYHOST->items(), QStringList({"Chile", "Norway"}));
            age.edStartAge->setText(start);
            age.edEndAge->setText(end);
            (within ? age.rbWithin : age.rbOverHang)->setChecked(true);
        });
    };
    // The file is written to the current folder, which the fixture has set to the database's
    // folder.
    const QString badData = QDir::current().filePath("dpagets_baddata.txt");
    expectTree("dpagets", {"CTRYHOST"});
    dialogs.expectMessage(MessageKind::Warning,
                          QString("There are unreferenced values in the \"dpagets\" table.  Text file \n\"%1\" contains "
                                  "the list of DEPNO values for those records.").arg(badData));
    // Ages count backwards, so the start is the larger figure. Both ends must lie between 100 and
    // 250: deposit 2 starts at 100.5 but ends at 23.0 and drops out, and only 1 remains.
    dialogs.expectModal("fmSelectAge", range("250", "100", true));
    expectRanks();
    window->buDBTreeClick();
    EXPECT_EQ(keys(), QStringList({"1/1"}));
    EXPECT_EQ(namesText(1),
              "([dpagets] WHERE ((STARTMA >= 100) and (STARTMA <= 250) and (ENDMA >= 100) and (ENDMA <= 250))) AND (RANK <= 9999)");
    QFile file(badData);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One key on each line, ended by CR and LF on every platform. The file is opened without text
    // mode, so that the line end is compared as it was written.
    EXPECT_EQ(file.readAll(), "3\r\n");

    // The age data is kept: no second warning; a start age without an end ends at its own end.
    window->CurrentSlot = 2;
    expectTree("dpagets", {"CTRYHOST"});
    // Now a part of the span is enough. Deposit 1 ends at 145 and deposit 2 starts at 100.5, both
    // between 150 and 50, so both are found although 2 goes on to 23.0.
    dialogs.expectModal("fmSelectAge", range("150", "50", false));
    expectRanks();
    window->buDBTreeClick();
    EXPECT_EQ(keys(2), QStringList({"1/1", "2/1"}));
    const int index = master->dmQuery->TempDataSetIndex("dpagets_agedata");
    // Stops here if the name is unknown, because -1 is no index for TempDataSet.
    ASSERT_GE(index, 0);
    vandra::data::MemDataset& ages = master->dmQuery->TempDataSet(index);
    ages.Open();
    ASSERT_TRUE(ages.Locate("DEPNO", 1));
    EXPECT_DOUBLE_EQ(ages.FieldByName("ENDMA")->AsFloat(), 145.0);
    ASSERT_TRUE(ages.Locate("DEPNO", 2));
    EXPECT_DOUBLE_EQ(ages.FieldByName("STARTMA")->AsFloat(), 100.5);  // "Cretaceous, Upper"
    EXPECT_DOUBLE_EQ(ages.FieldByName("ENDMA")->AsFloat(), 23.0);

    // Reset All drops the age data and the lookup, so another database is read with its own ages.
    window.reset();
    // The selection window is gone by now, as it must be: Reset All drops data that the window
    // works on.
    master->buResetAllClick();
    EXPECT_EQ(master->dmQuery->TempDataSetIndex("dpagets_agedata"), -1);
    EXPECT_EQ(master->dmQuery->cdsAgetsma.RecordCount(), 0);
}

// The old condition is given up as soon as the overwrite is confirmed. Whatever goes wrong or is
// cancelled after that, it does not come back.
TEST_P(SelectRecordsTest, AFailedEvaluationLeavesTheSlotEmpty)
{
    markNullSearch("dpgeol", "LATDD");
    expectTree("dpgeol", {"LATDD"});
    dialogs.expectModal("fmSelectNull", answer<TfmSelectNull>([](auto& d) { d.rbIsNotNull->setChecked(true); }));
    window->buDBTreeClick();
    ASSERT_EQ(keys(), QStringList({"1", "2"}));

    // A column that the metadata lists but the database lacks.
    master->dmQuery->cdsColumndoc.AppendRecord({"dpgeol", "GHOST", "Ghost", "Text", 99, "Text", true});
    dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current condition?", ModalResult::Ok);
    expectTree("dpgeol", {"GHOST"});
    // The error comes before any dialog for the value, which is why none is scripted between the
    // tree and this message.
    dialogs.expectMessage(MessageKind::Error,
                          "The condition could not be evaluated; the slot stays empty.\n\nThe column \"GHOST\" of the "
                          "table \"dpgeol\" named in the metadata is not in the database.");
    window->buDBTreeClick();
    EXPECT_EQ(keys(), QStringList({"(empty slot)"}));
    EXPECT_EQ(hits(), "");
    EXPECT_EQ(window->ConditionCount(), 0);

    // Cancel in the tree after the overwrite leaves the slot empty too.
    expectTree("dpgeol", {"LATDD"});
    // The slot is empty after the failure, so this round asks no question about overwriting.
    dialogs.expectModal("fmSelectNull", answer<TfmSelectNull>([](auto& d) { d.rbIsNull->setChecked(true); }));
    window->buDBTreeClick();
    dialogs.expectMessage(MessageKind::Confirmation, "Overwrite the current condition?", ModalResult::Ok);
    dialogs.expectModal("fmDBTree", [](Form& form) {
        static_cast<TfmDBTree&>(form).buCancelClick();
        return ModalResult::Cancel;
    });
    window->buDBTreeClick();
    EXPECT_EQ(keys(), QStringList({"(empty slot)"}));
}

TEST_P(SelectRecordsTest, MainWindowSelectsTheCurrentSlotsRecords)
{
    // The main window creates and keeps a selection window of its own; the fixture's window plays
    // no part here.
    window.reset();
    dialogs.expectModal("fmSelectRecords", [this](Form& form) {
        auto& selection = static_cast<TfmSelectRecords&>(form);
        // The inner dialogs are queued from inside the handler, when the selection window is
        // already open and just before the click that needs them.
        expectTree("dpcom", {"COMMODITY"});
        dialogs.expectModal("fmSelectBySQL", pick({"Cu"}));
        expectRanks();
        selection.buDBTreeClick();
        EXPECT_EQ(selection.cbCurrentSelection->currentText(), "Filter with condition 'Q01'");
        selection.buMainScreenClick();
        return ModalResult::Ok;
    });
    master->buSelectRecordsClick();
    // 'Cu' occurs in deposits 1 and 2. The filter changes the selected records, while the total of
    // 3 stays in the panel.
    EXPECT_EQ(master->dmQuery->SelectedCount(), 2);
    EXPECT_EQ(master->stbMaster->panelText(2), "Selected:  2 / 3");
    EXPECT_EQ(master->stbMaster->panelText(3), "1 / 2");

    // The window is kept; Cancel means all records, and so does an empty current slot.
    dialogs.expectModal("fmSelectRecords", [](Form& form) {
        auto& selection = static_cast<TfmSelectRecords&>(form);
        // The condition from the first visit is still in its slot, so the window was hidden and
        // not made anew.
        EXPECT_TRUE(selection.Conditions(1));
        selection.buCancelClick();
        return ModalResult::Cancel;
    });
    master->buSelectRecordsClick();
    EXPECT_EQ(master->stbMaster->panelText(2), "Selected:  3 / 3");
    dialogs.expectModal("fmSelectRecords", [](Form& form) {
        auto& selection = static_cast<TfmSelectRecords&>(form);
        // Makes a condition current and then clears its slot. The filter now points to an empty
        // slot, which must not be mistaken for a condition without hits.
        selection.cbCurrentSelection->setCurrentIndex(1);
        selection.buClearConditionClick();
        selection.buMainScreenClick();
        return ModalResult::Ok;
    });
    master->buSelectRecordsClick();
    EXPECT_EQ(master->stbMaster->panelText(2), "Selected:  3 / 3");

    // A condition that matches nothing selects nothing.
    dialogs.expectModal("fmSelectRecords", [this](Form& form) {
        auto& selection = static_cast<TfmSelectRecords&>(form);
        expectTree("dpcom", {"COMMODITY"});
        dialogs.expectModal("fmSelectBySQL", pick({"Mo"}));
        expectRanks(0);
        selection.buDBTreeClick();
        EXPECT_EQ(selection.sgSelectRecords->item(1, 2)->text(), "    0");
        selection.buMainScreenClick();
        return ModalResult::Ok;
    });
    master->buSelectRecordsClick();
    // The counterpart to the empty slot: this condition exists and has no hits, so no record is
    // selected, and the total still counts all three.
    EXPECT_EQ(master->stbMaster->panelText(2), "Selected:  0 / 3");
    EXPECT_EQ(master->dmQuery->cdsSelected()->RecordCount(), 0);
    master->buResetAllClick();
    // The conditions belong to the database that was left, so the kept window has to go with it.
    EXPECT_FALSE(master->fmSelectRecords);
}

TEST_P(SelectRecordsTest, AgeTextsMatchTheLookupExactly)
{
    vandra::data::MemDataset& lookup = master->dmQuery->cdsAgetsma;
    lookup.Open();
    // Filling the lookup by hand comes before the build, which then uses these rows. The
    // lower-case "jurassic" is deliberate: deposit 1 was matched in the test above and must now be
    // rejected.
    lookup.AppendRecords({{"jurassic", 201.3, 145.0}, {"Cretaceous, Upper", 100.5, 66.0}, {"Paleogene", 66.0, 23.0}});
    SqlNames names(master->dmGlobalC->Database());
    const SearchTree& tree = master->dmQuery->SearchTables();
    const TSearchTable& ages = tree.SearchTableAt(tree.TableIndex("dpagets"));
    // The build returns the keys it could not convert. Deposit 2 alone is left, from the start of
    // one age, 100.5, to the end of another, 23.0.
    EXPECT_EQ(BuildAgeData(*master->dmGlobalC, *master->dmQuery, names, ages, nullptr), QStringList({"1", "3"}));
    vandra::data::MemDataset& data = master->dmQuery->TempDataSet(master->dmQuery->TempDataSetIndex("dpagets_agedata"));
    data.Open();
    EXPECT_EQ(data.RecordCount(), 1);

    // Without any lookup row every record is rejected and no age condition finds anything.
    lookup.EmptyDataSet();
    EXPECT_EQ(BuildAgeData(*master->dmGlobalC, *master->dmQuery, names, ages, nullptr), QStringList({"1", "2", "3"}));
    // Fetched again by name because the second build put a new dataset in place of the first; the
    // reference `data` must not be used from here on.
    vandra::data::MemDataset& empty = master->dmQuery->TempDataSet(master->dmQuery->TempDataSetIndex("dpagets_agedata"));
    vandra::data::MemDataset keys;
    createKeyTable(keys, ages.KeyFields());
    // Any age in the data would satisfy this filter, so a count of zero can only come from there
    // being no rows.
    EvaluateAgeFilter(empty, "STARTMA >= 0", keys);
    EXPECT_EQ(keys.RecordCount(), 0);
    EXPECT_EQ(master->dmQuery->TempDataSetIndex("dpagets_agedata"), 0);  // replaced, not added twice
}

// The deposit-group entity reaches the deposit tables through the same junction from its other side.
class GroupSelectionTest : public SelectRecordsTest {
protected:
    // Calls SetUp of SelectionTest and not of the direct base, which would load the deposits and
    // open its window on them. The checks after it are needed for the same reason as there.
    void SetUp() override
    {
        SelectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The derived tables are built again before the groups are selected, because the selection
        // offers and loads what stands in them.
        kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
        master = createMaster();
        expectSelection("Deposit Groups");
        master->buSelectDBClick();
        window = std::make_unique<TfmSelectRecords>(*master->dmGlobalC, *master->dmQuery);
    }
};

TEST_P(GroupSelectionTest, DepositTablesThroughTheJunction)
{
    const SearchTree& tree = master->dmQuery->SearchTables();
    // The keys begin with the entity's own, so the junction reads DGNO,DEPNO from this side, and a
    // table behind it adds its own key at the end.
    EXPECT_EQ(tree.KeyFieldsTextOf("dpdg"), "DGNO,DEPNO");
    EXPECT_EQ(tree.KeyFieldsTextOf("dpcom"), "DGNO,DEPNO,RANK");
    expectTree("dpcom", {"COMMODITY"});
    dialogs.expectModal("fmSelectBySQL", pick({"Cu"}));
    expectRanks();
    window->buDBTreeClick();
    // Group 10 holds deposits 1 and 2, and each has copper at rank 1. The group comes first here,
    // whereas the deposit entity puts DEPNO in front.
    EXPECT_EQ(keys(), QStringList({"10/1/1", "10/2/1"}));

    window->CurrentSlot = 2;
    // The same button as for deposits, but the list now holds DGNO values: it follows the entity
    // that was chosen.
    dialogs.expectModal("fmDBTree", [](Form& form) {
        static_cast<TfmDBTree&>(form).buSelectByKeyValuesClick();
        return ModalResult::Ok;
    });
    dialogs.expectModal("fmSelectBySQL", pick({"20"}));
    window->buDBTreeClick();
    EXPECT_EQ(keys(2), QStringList({"20"}));
    EXPECT_EQ(namesText(2), "([dggeol].[DGNO] = 20)");
}

TESSIK_ALL_VARIANTS(SelectRecordsTest);
// A derived fixture does not run the tests of its base. This line runs only the tests declared for
// GroupSelectionTest, and without it they would have no parameters to run with.
TESSIK_ALL_VARIANTS(GroupSelectionTest);

} // namespace tessik::test
