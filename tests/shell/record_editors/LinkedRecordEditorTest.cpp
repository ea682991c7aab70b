// What the production and resource editors share, on both database kinds: new record numbers and
// flags, the delete refused, cancelled, failing part-way and done, the filters, the lookup check,
// the ordered status, browse mode, and the installed editors built without a database.
#include "platform/data/Errors.h"
#include "shell/core/EditorWindows.h"
#include "shell/core/HintsExport.h"
#include "shell/record_editors/RecordEditors.h"
#include "tests/shell/record_editors/LinkedEditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;
using LinkedRecordEditorTest = LinkedEditorTest;

// Gives the production or the resource name, for tables and controls whose two names differ in
// more than the prefix.
QString table(bool production, const char* productionName, const char* resourceName)
{
    return QString::fromLatin1(production ? productionName : resourceName);
}

TEST_P(LinkedRecordEditorTest, NewRecordsTakeTheStartingNumberThenTheLargestPlusOneAndTheirFlags)
{
    // The link rows go before the records they point to. With no record left there is no largest
    // number, so the first insert has to ask for one.
    exec({"DELETE FROM " + links("mine"), "DELETE FROM " + master()});
    LinkedRecordEditor& f = show();
    // Without a record there is nothing to delete, link or edit, so these areas stay disabled
    // until the first insert.
    for (QWidget* area : std::initializer_list<QWidget*>{f.buDelete, f.paLinks, f.paMaster, f.pcDetail})
        EXPECT_FALSE(area->isEnabled()) << area->objectName().toStdString();
    {
        ScriptedDialogs dialogs;
        // The question is repeated until the answer is a usable number: "x" brings the error and a
        // second question, and 7 is taken.
        dialogs.expectInput("Enter starting value for " + key() + ": ", QString("x"))
            .expectMessage(MessageKind::Error, "You entered an invalid value, try again!")
            .expectInput("Enter starting value for " + key() + ": ", QString("7"));
        f.buInsertClick();
    }
    for (QWidget* area : std::initializer_list<QWidget*>{f.buDelete, f.paLinks, f.paMaster, f.pcDetail})
        EXPECT_TRUE(area->isEnabled()) << area->objectName().toStdString();
    // Nothing is asked this time: the largest number is 7, so the new record gets 8.
    f.buInsertClick();
    EXPECT_EQ(f.master().FieldByName(key())->AsInteger(), 8);
    // Both editors set NOTRECMD to yes. The resource editor also sets three flags to no, so a new
    // record holds definite values there and not nulls.
    const QString flags = production() ? "NOTRECMD = " + yes()
                                       : "NOTRECMD = " + yes() + " AND RESPROD = " + no() + " AND CONTAINED = " + no()
                                             + " AND ADDEDTO = " + no();
    EXPECT_EQ(count(master(), key() + " = 8 AND " + flags), 1);
    EXPECT_EQ(count(master(), key() + " = 7 AND REVWHO = 'ABC'"), 1);
}

TEST_P(LinkedRecordEditorTest, DeleteIsRefusedWhileLinkedAndTakesTheRecordsRowsInOneTransaction)
{
    const QString grades = table(production(), "prodgrad", "resgrade");
    const QString weights = table(production(), "prodwgt", "reswgt");
    const QString citations = table(production(), "prodrefx", "resrefx");
    // Record 1 gets a deposit and a second mine, beside mine 30 from the fixture, which makes the
    // counts 1 and 2 in the refusal. Record 2 has no links but one row in each detail table, so
    // its delete is allowed and has something to take along.
    exec({QString("INSERT INTO %1 (%2, DEPNO) VALUES (1, 20)").arg(links("dp"), key()),
          QString("INSERT INTO %1 (%2, MINENO) VALUES (1, 31)").arg(links("mine"), key()),
          QString("UPDATE %1 SET REFNO = 4 WHERE %2 = 2").arg(master(), key()),
          QString("INSERT INTO %1 (%2, RANK, COMMODITY) VALUES (2, 1, 'Au')").arg(grades, key()),
          QString("INSERT INTO %1 (%2, RANK, COMMODITY) VALUES (2, 1, 'Cu')").arg(weights, key()),
          QString("INSERT INTO %1 (%2, REFNO, RANK) VALUES (2, 4, 1)").arg(citations, key())});
    LinkedRecordEditor& f = show();
    {
        ScriptedDialogs dialogs;
        const QString r = record();
        // A linked record is refused before any confirmation is asked. Tables with no rows are
        // listed too, with 0 times, and the resource editor looks at two more tables than the
        // production editor.
        dialogs.expectMessage(MessageKind::Error,
                              production() ? "You cannot remove this production record from the database\nbecause "
                                             "these tables point to it at least once:\n\n\tproddg   : 0 times\n\t"
                                             "proddp   : 1 times\n\tprodmine : 2 times"
                                           : "You cannot remove this resource record from the database\nbecause "
                                             "these tables point to it at least once:\n\n\tresdg   : 0 times\n\t"
                                             "resdp   : 1 times\n\tresmine : 2 times\n\tresinres: 0 times\n\t"
                                             "resadded2: 0 times");
        f.buDeleteClick();
    }
    EXPECT_EQ(count(master(), key() + " = 1"), 1);
    toUnlinkedRecord();
    // The texts are compared exactly, and the two editors differ by a space before the line break.
    const QString question = production() ? "You are about to permanently remove this production record and\nits "
                                            "associated records from the database.  Are you sure?"
                                          : "You are about to permanently remove this resource record and \nits "
                                            "associated records from the database.  Are you sure?";
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question, ModalResult::Cancel);
        f.buDeleteClick();
    }
    EXPECT_EQ(count(master(), key() + " = 2"), 1);
    {
        // The master row fails after the details went: all of it stays.
        Table& records = f.master();
        // The hook fails the delete of the master row, which comes after the detail rows have been
        // removed, so only a rollback can bring those back.
        records.BeforeDelete = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question);
        EXPECT_THROW(f.buDeleteClick(), vandra::data::DatabaseError);
        // The hook is taken off so that the next delete can go through.
        records.BeforeDelete = {};
    }
    // One row in each of the four tables shows that the details came back together with the
    // master.
    for (const QString& t : {master(), grades, weights, citations})
        EXPECT_EQ(count(t, key() + " = 2"), 1) << t.toStdString();
    // The failed delete also leaves the editor on the record the user was looking at.
    EXPECT_EQ(f.master().FieldByName(key())->AsInteger(), 2);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, question);
        f.buDeleteClick();
    }
    for (const QString& t : {master(), grades, weights, citations})
        EXPECT_EQ(count(t, key() + " = 2"), 0) << t.toStdString();
    // The deleted record was the last, so the table falls back to record 1. That one has links,
    // and no warning is scripted.
    EXPECT_EQ(f.master().FieldByName(key())->AsInteger(), 1);
}

TEST_P(LinkedRecordEditorTest, FiltersGoToARecordOrWalkAnEntitysRecords)
{
    // Only record 2 has a deposit and a group, so both filters must leave exactly that record.
    exec({QString("INSERT INTO %1 (%2, DEPNO) VALUES (2, 20)").arg(links("dp"), key()),
          QString("INSERT INTO %1 (%2, DGNO) VALUES (2, 10)").arg(links("dg"), key())});
    LinkedRecordEditor& f = show();
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(10));
        // The filter list is used by position: 0 shows all records, 1 asks for a number, 2 picks a
        // deposit, 3 a group and 4 a mine.
        f.cbFilter->setItemIndex(3);
        f.cbFilterClick();
    }
    EXPECT_EQ(f.stbStatus->panelText(2), "Filtered by DGNO = 10");
    EXPECT_EQ(f.master().FieldByName(key())->AsInteger(), 2);
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(20));
        // The deposit filter is chosen while the group filter is still on, so one filter has to
        // replace the other and not narrow it further.
        f.cbFilter->setItemIndex(2);
        f.cbFilterClick();
    }
    EXPECT_EQ(f.stbStatus->panelText(2), "Filtered by DEPNO = 20");
    // New records are withheld while an entity's records are being walked.
    EXPECT_FALSE(f.buInsert->isEnabled());
    EXPECT_EQ(f.master().RecordCount(), 1);
    EXPECT_EQ(f.master().FieldByName(key())->AsInteger(), 2);
    {
        // The mines' pick list has the name in its third column, where the letter tabs search.
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", [](vandra::ui::Form&) {
            EXPECT_EQ(dmGlobal->FindBySQL->Fields(2)->AsString(), "Pit");
            SelectedNumber = 0;
            SelectedText.clear();
            // Here the dialog itself reports the cancel, where choose(0) answers Ok with the
            // number 0.
            return ModalResult::Cancel;
        });
        f.cbFilter->setItemIndex(4);
        f.cbFilterClick();
    }
    // A cancelled pick leaves no filter behind: the text of the earlier deposit filter is gone as
    // well.
    EXPECT_EQ(f.stbStatus->panelText(2), "");
    {
        ScriptedDialogs dialogs;
        dialogs.expectInput("Enter value for " + key(), QString("abc"))
            .expectMessage(MessageKind::Plain, "The value you entered was invalid!");
        f.cbFilter->setItemIndex(1);
        f.cbFilterClick();
    }
    // An invalid number puts the filter list back to its first entry, which shows both records
    // again and allows inserting.
    EXPECT_EQ(f.cbFilter->itemIndex(), 0);
    EXPECT_TRUE(f.buInsert->isEnabled());
    EXPECT_EQ(f.master().RecordCount(), 2);
}

TEST_P(LinkedRecordEditorTest, ComboValuesMissingFromTheirLookupTableAreOfferedAndPagesShowTheirOrder)
{
    // The lookup value and the ordered flag are stored before the editor is shown, so that it
    // finds them when it fills its lists.
    exec({"INSERT INTO tonunits (TONUNITS) VALUES ('tonnes')",
          "UPDATE tabledoc SET ORDERED = " + yes() + " WHERE TABLENAME = '" + table(production(), "prodgrad", "resgrade")
              + "'"});
    LinkedRecordEditor& f = show();
    vandra::ui::DBComboBox& units = *f.combo(table(production(), "cbProdmainTONUNITS", "cbResmainTONUNITS"));
    EXPECT_EQ(units.items(), QStringList{"tonnes"});
    f.master().Edit();
    // "kg" is set through the field, as if typed, because the combo offers only "tonnes".
    f.master().FieldByName("TONUNITS")->SetAsString("kg");
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation, "The value you entered for TONUNITS is not in the\nlookup table.  Do you wish to add it to the list?", ModalResult::Yes);
        // Leaving the combo compares the value with the lookup table; the answer Yes adds it
        // there, apart from the record's own pending edit.
        f.comboExit(units.objectName());
    }
    EXPECT_EQ(count("tonunits", "TONUNITS = 'kg'"), 1);
    f.pcDetail->setActivePage(f.page(table(production(), "tsProdgrad", "tsResgrad")));
    // The page change handler is called by hand, here and below, so that the status text is sure
    // to be worked out for the page just made active.
    f.pcDetailChange();
    EXPECT_EQ(f.stbStatus->panelText(1), table(production(), "prodgrad", "resgrade") + " is ordered");
    f.pcDetail->setActivePage(f.links().sheet(LinkKind::Deposit));
    f.pcDetailChange();
    // The link page has no ordered table to report, and the text of the page before must not stay.
    EXPECT_EQ(f.stbStatus->panelText(1), "");
}

TEST_P(LinkedRecordEditorTest, BrowseModeWithholdsTheCommandsAndTheLists)
{
    // The lookup table is given a value so that the empty combo checked below shows a withheld
    // list and not an empty table.
    exec({"INSERT INTO tonunits (TONUNITS) VALUES ('tonnes')"});
    EditingAllowed = false;
    LinkedRecordEditor& f = show();
    f.cbFilter->setItemIndex(0);
    // Choosing the unfiltered entry enables inserting in edit mode, so this checks that it does
    // not do so in browse mode.
    f.cbFilterClick();
    const QString citations = production() ? "Prodrefx" : "Resrefx";
    f.pcDetail->setActivePage(f.page(production() ? "tsProdref" : "tsResref"));
    for (QWidget* control : std::initializer_list<QWidget*>{f.buInsert, f.buDelete, f.buReference,
                                                           f.renumberButton(citations), f.upButton(citations)})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // These two buttons exist in the resource editor only; for the production editor the cast
    // gives null and the block is passed over.
    if (auto* resource = qobject_cast<TfmResource*>(&f)) {
        EXPECT_FALSE(resource->buResinres->isEnabled());
        EXPECT_FALSE(resource->buResadded2->isEnabled());
    }
    EXPECT_TRUE(f.combo(production() ? "cbProdmainTONUNITS" : "cbResmainTONUNITS")->items().isEmpty());
    // Moving through the rows stays possible; browse mode withholds changes, not reading.
    EXPECT_TRUE(f.navigator(citations)->isEnabled());
}

TEST_P(LinkedRecordEditorTest, InstalledEditorIsBuiltWithoutADatabase)
{
    // The connection is closed first, so building the window and reading its hints must manage
    // without data.
    dm->Disconnect();
    installRecordEditors();
    const std::unique_ptr<vandra::ui::Form> window =
        createEditor(production() ? EditorCommand::Production : EditorCommand::Resource);
    ASSERT_NE(qobject_cast<LinkedRecordEditor*>(window.get()), nullptr);
    const QString prefix = production() ? "pr" : "rs";
    const QStringList lines = formHintLines(*window, prefix);
    const QString r = record();
    EXPECT_TRUE(lines.contains(prefix + "\tbuLinkMine\tLink mine|Link the " + r + " record to a mine"));
    EXPECT_TRUE(lines.contains(prefix + "\tcbDpnames\tDeposits|Deposits to which this record is linked"));
    // A sample of controls from different pages. The tabs around the name keep a longer name with
    // the same beginning from being counted, and a size of 1 rules out a control listed twice.
    for (const QString control : production() ? QStringList{"dbeProgwgtRANK", "dnFindProdlinkMN", "dbeSubTotalNM",
                                                            "cbProdmainYEARSUM", "dbcbProdrefxENTITIES"}
                                              : QStringList{"cbRescutGRDUNITS", "dnResdg", "buResadded2",
                                                            "dbeResinresLGRESNO", "dbcgReswgt"})
        EXPECT_EQ(lines.filter(prefix + "\t" + control + "\t").size(), 1) << control.toStdString();
    EXPECT_FALSE(dm->Connected());
    // The factories outlive the test, so they are emptied for the tests that follow.
    for (const EditorCommandInfo& info : editorCommands())
        setEditorFactory(info.command, {});
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinkedRecordEditorTest, bothEditors(), paramName);

} // namespace
} // namespace kolvik::test
