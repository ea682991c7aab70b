// Select Database on both kinds and both levels: the chooser, the entity query, the level, the load of
// the summary and metadata, the read-only connection, and what bad databases give.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "QueryFixture.h"
#include "query/core/seldb.h"
#include "platform/data/Errors.h"
#include "query/core/dbversion.h"
#include "query/core/globals.h"
#include "query/core/selentity.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;

class SelectDatabaseTest : public QueryTest {};

// Reads one column in the dataset's current order and leaves the cursor behind the last row, so a
// caller that needs a current row must move it again.
QStringList columnValues(vandra::data::Dataset& dataset, const QString& field)
{
    QStringList values;
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        values.append(dataset.FieldByName(field)->AsString());
    return values;
}

// Follows one complete selection: the globals, the status bar, the buttons, the selected records
// and the copies of the metadata are all checked after a single click.
TEST_P(SelectDatabaseTest, LoadsTheChosenEntityAndShowsItsRecords)
{
    auto master = createMaster();
    ASSERT_FALSE(master->Terminated());
    EXPECT_TRUE(master->buSelectDB->isEnabled());
    EXPECT_FALSE(master->buSelectRecords->isEnabled());
    // Both dialogs open inside buSelectDBClick, so their answers have to be queued before it is
    // called.
    expectSelection("Deposits");
    master->buSelectDBClick();

    EXPECT_EQ(EntityCode, "DP");
    EXPECT_EQ(EntityKeyField, "DEPNO");
    EXPECT_EQ(EntityTable, "dpgeol");
    EXPECT_EQ(DatabaseName, "Vandra Demo Database");
    EXPECT_EQ(ReleaseDate, "2024-03-15");
    // SQLite files go under the kind "MSACCESS" in the main window; only the server has a name of
    // its own.
    EXPECT_EQ(master->DatabaseKind(), isServer() ? "PGSQL" : "MSACCESS");
    EXPECT_EQ(master->UpgradeLevel(), vandra::schema::levelText(GetParam().level));

    EXPECT_EQ(master->stbMaster->panelText(0), "Vandra Demo Database (Vandra project compilers)");
    EXPECT_EQ(master->stbMaster->panelText(1), "Deposits");
    // Panel 2 counts the selected records against all records of the entity; panel 3 gives the
    // current record against the selected ones.
    EXPECT_EQ(master->stbMaster->panelText(2), "Selected:  3 / 3");
    EXPECT_EQ(master->stbMaster->panelText(3), "1 / 3");
    EXPECT_FALSE(master->buSelectDB->isEnabled());
    EXPECT_TRUE(master->buResetAll->isEnabled());
    EXPECT_TRUE(master->buGenerateHTML->isEnabled());
    EXPECT_EQ(master->dbdgQSummary->columnWidth(3), 250);

    // By country, then names, ignoring case; every row names the database as dbversion does.
    vandra::data::MemDataset& selected = *master->dmQuery->cdsSelected();
    // Chile (2) comes first. The two spellings of Norway count as equal, so Alpha (3) precedes
    // Beta (1); with case included, 'Norway' would put 1 before 3.
    EXPECT_EQ(columnValues(selected, "DEPNO"), QStringList({"2", "3", "1"}));
    EXPECT_EQ(columnValues(selected, "DBNAME"), QStringList(3, "Vandra Demo Database"));
    selected.Last();
    // Moving the dataset is enough to change the panel from "1 / 3" to "3 / 3": the window follows
    // the cursor.
    EXPECT_EQ(master->stbMaster->panelText(3), "3 / 3");
    EXPECT_EQ(master->dbdgQSummary->model()->rowCount(), 3);

    // The metadata copies: yes/no read in the database's form; the captions from tk_captions.
    TdmQuery& query = *master->dmQuery;
    ASSERT_TRUE(query.cdsTabledoc.Locate("TABLENAME", "dpname"));
    EXPECT_TRUE(query.cdsTabledoc.FieldByName("RANKED")->AsBoolean());
    ASSERT_TRUE(query.cdsTabledoc.Locate("TABLENAME", "dpgeol"));
    EXPECT_FALSE(query.cdsTabledoc.FieldByName("RANKED")->AsBoolean());
    EXPECT_EQ(query.cdsTabledoc.FieldByName("RECORDCOUNT")->AsInteger(), 3);
    // Lookup tables are left out of the copy, so a search for one must fail.
    EXPECT_FALSE(query.cdsTabledoc.Locate("TABLETYPE", "Lookup"));
    // A lower bound, so that a column more or less in the schema does not break the test.
    EXPECT_GT(query.cdsColumndoc.RecordCount(), 100);
    EXPECT_EQ(query.cdsEntities.RecordCount(), writer.scalar("select count(*) from entities").toInt());
    EXPECT_EQ(query.PageCaption("TKSCALE"), "Map scale");
}

TEST_P(SelectDatabaseTest, TheDatabaseIsOpenedReadOnly)
{
    auto master = createMaster();
    expectSelection("Deposits");
    master->buSelectDBClick();
    // The statement goes through the program's own connection; `writer` is a separate one that may
    // write, and it counts the rows afterwards.
    EXPECT_THROW(master->dmGlobalC->Database().execute("delete from dp_summary"), vandra::data::DatabaseError);
    EXPECT_EQ(writer.scalar("select count(*) from dp_summary").toInt(), 3);
}

TEST_P(SelectDatabaseTest, OnlyEntitiesWithRecordsAreOfferedAndBothCanBeChosen)
{
    // Which entities are offered depends on the counts in tk_recordcount, so changing the count is
    // enough to bring in the groups. The row in dg_summary gives the load a record to show.
    exec("update tk_recordcount set RECORDCOUNT = 1 where TABLENAME = 'dggeol'");
    exec("insert into dg_summary (DGNO, COUNTRY, ALLNAMES) values (7, 'Peru', 'Andes group')");
    auto master = createMaster();
    expectChooser();
    // Scripted here and not through expectSelection, because the number of offered rows has to be
    // checked while the dialog is open.
    dialogs.expectModal("fmSelectEntity", [](Form& form) {
        EXPECT_EQ(fmMaster->dmGlobalC->FindBySQL.RecordCount(), 2);
        EXPECT_TRUE(fmMaster->dmGlobalC->FindBySQL.Locate("tablegroup", "Deposit Groups"));
        static_cast<TfmSelectEntity&>(form).buOK->click();
        return ModalResult::Ok;
    });
    master->buSelectDBClick();
    EXPECT_EQ(EntityKeyField, "DGNO");
    EXPECT_EQ(master->stbMaster->panelText(1), "Deposit Groups");
    EXPECT_EQ(columnValues(*master->dmQuery->cdsSelected(), "DGNO"), QStringList({"7"}));

    // Reset All: back to the start, and the next choice works at once.
    master->buResetAllClick();
    EXPECT_TRUE(master->buSelectDB->isEnabled());
    EXPECT_FALSE(master->buResetAll->isEnabled());
    EXPECT_FALSE(master->buSelectRecords->isEnabled());
    EXPECT_FALSE(master->buGenerateHTML->isEnabled());
    EXPECT_EQ(master->UpgradeLevel(), "");
    // Reset All frees the selected records and the pointer becomes null, so a reference taken
    // before it must not be used after it.
    EXPECT_EQ(master->dmQuery->cdsSelected(), nullptr);
    EXPECT_EQ(master->stbMaster->panelText(0), "");
    // The second choice switches from groups to deposits in the same window, so anything kept from
    // the first would show in the count.
    expectSelection("Deposits");
    master->buSelectDBClick();
    EXPECT_EQ(master->dmQuery->cdsSelected()->RecordCount(), 3);
}

TEST_P(SelectDatabaseTest, ADatabaseWithoutEntitiesToQueryGivesAMessage)
{
    exec("update tk_recordcount set RECORDCOUNT = 0");
    auto master = createMaster();
    expectChooser();
    // The message takes the place of the entity chooser, for which no answer is queued.
    dialogs.expectMessage(MessageKind::Warning, "This database has no deposits or deposit groups to query: "
                                                "tk_recordcount counts no records for either.");
    master->buSelectDBClick();
    EXPECT_TRUE(master->buSelectDB->isEnabled());
    EXPECT_FALSE(master->buSelectRecords->isEnabled());
    // The connection was opened to read the counts and has to be closed again, since no entity was
    // chosen.
    EXPECT_FALSE(master->dmGlobalC->Database().isOpen());
}

TEST_P(SelectDatabaseTest, AnUnknownLevelIsAskedForAndCancelDisablesOnlyHtml)
{
    // No level can be read from this text, so the step asks for one. The queued dialogs show the
    // order: database, level, the message after Cancel, then the entity.
    exec("update dbversion set DBREL = 'release 4'");
    auto master = createMaster();
    expectChooser();
    dialogs.expectModal("fmDBVersion", [](Form& form) {
        static_cast<TfmDBVersion&>(form).buCancel->click();
        return ModalResult::Cancel;
    });
    dialogs.expectMessage(MessageKind::Information,
                          "The database upgrade level has not been \nspecified. Tessik will function normally \n"
                          "except that you cannot generate HTML pages.");
    dialogs.expectModal("fmSelectEntity", [](Form& form) {
        static_cast<TfmSelectEntity&>(form).buOK->click();
        return ModalResult::Ok;
    });
    master->buSelectDBClick();
    EXPECT_EQ(master->UpgradeLevel(), "");
    // Only the button for HTML pages depends on the level; the records are loaded and can be
    // selected as usual.
    EXPECT_FALSE(master->buGenerateHTML->isEnabled());
    EXPECT_TRUE(master->buSelectRecords->isEnabled());
    EXPECT_EQ(master->dmQuery->cdsSelected()->RecordCount(), 3);
}

TEST_P(SelectDatabaseTest, MissingTablesFailTheStepAndLeaveTheWindowAsItWas)
{
    // `beforeEntityChoice` tells where the step fails. Without dp_summary the entities can still
    // be offered and the load fails after the choice; without tk_recordcount there is nothing to
    // offer, so the entity chooser never opens and must not be scripted.
    struct Case {
        const char* drop;
        bool beforeEntityChoice;
    };
    // In this order: each drop adds to the one before.
    const Case cases[] = {{"drop table dp_summary", false}, {"drop table tk_recordcount", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        exec(c.drop);
        // Each case gets a new main window, so the state checked below cannot come from the case
        // before.
        auto master = createMaster();
        if (c.beforeEntityChoice) {
            expectChooser();
        } else {
            expectSelection("Deposits");
        }
        // Calling the handler directly lets the exception reach the test; a real click ends in the
        // error box instead.
        EXPECT_THROW(master->buSelectDBClick(), vandra::data::DatabaseError);
        EXPECT_TRUE(master->buSelectDB->isEnabled());
        EXPECT_FALSE(master->buSelectRecords->isEnabled());
        EXPECT_EQ(master->dmQuery->cdsSelected(), nullptr);
        // The information window shown during the step must be hidden on the failing path too.
        EXPECT_FALSE(fmStartInfo->isVisible());
    }
}

TEST_P(SelectDatabaseTest, WithoutDataLinksInTheFolderTheFileDialogChooses)
{
    auto master = createMaster();
    QTemporaryDir empty;
    // The chooser lists the link files of the current folder, so an empty folder leaves the list
    // empty and the file dialog has to provide one.
    QDir::setCurrent(empty.path());
    // Cancelled: nothing to select; only Abort leaves, and nothing changes.
    dialogs.expectModal("fmSelectDB", [](Form& form) {
        EXPECT_FALSE(static_cast<TfmSelectDB&>(form).buSelect->isEnabled());
        static_cast<TfmSelectDB&>(form).buAbort->click();
        return ModalResult::Abort;
    });
    // No value stands for a cancelled file dialog.
    dialogs.expectOpenFile(std::nullopt);
    master->buSelectDBClick();
    EXPECT_TRUE(master->buSelectDB->isEnabled());
    EXPECT_FALSE(master->dmGlobalC->Database().isOpen());

    dialogs.expectModal("fmSelectDB", [this](Form& form) {
        auto& chooser = static_cast<TfmSelectDB&>(form);
        // The file picked in the dialog is entered in the list and made current, so Select can be
        // pressed at once.
        EXPECT_EQ(chooser.lbAlias->currentItem()->text(), db->linkFile());
        chooser.buSelect->click();
        return ModalResult::Ok;
    });
    dialogs.expectOpenFile(db->linkFile());
    dialogs.expectModal("fmSelectEntity", [](Form& form) {
        static_cast<TfmSelectEntity&>(form).buOK->click();
        return ModalResult::Ok;
    });
    // The same window is used after the abort, which shows that giving up leaves nothing behind
    // that blocks the next try.
    master->buSelectDBClick();
    EXPECT_EQ(master->dmQuery->cdsSelected()->RecordCount(), 3);
}

TESSIK_ALL_VARIANTS(SelectDatabaseTest);

// The windows of the step, on one kind: the keyboard, the list's order, the error box and closing.
class SelectionWindowsTest : public QueryTest {};

// The scripted answers are Abort and Cancel, while the records are expected to be loaded. This can
// only happen if the Return key really pressed the default button of each window.
TEST_P(SelectionWindowsTest, ReturnPressesTheDefaultButtonAndTabReachesIt)
{
    auto master = createMaster();
    dialogs.expectModal("fmSelectDB", [](Form& form) {
        auto& chooser = static_cast<TfmSelectDB&>(form);
        EXPECT_TRUE(chooser.buSelect->isDefault());
        chooser.lbAlias->setFocus();
        QTest::keyClick(chooser.lbAlias, Qt::Key_Return);
        return ModalResult::Abort;
    });
    dialogs.expectModal("fmSelectEntity", [](Form& form) {
        auto& chooser = static_cast<TfmSelectEntity&>(form);
        EXPECT_TRUE(chooser.buOK->isDefault());
        chooser.dbgEntity->setFocus();
        QTest::keyClick(chooser.dbgEntity, Qt::Key_Tab);
        EXPECT_EQ(chooser.focusWidget(), chooser.buOK);
        // Tab has moved the focus to OK. It goes back to the grid, so that Return is tested from
        // there and not on the button itself.
        chooser.dbgEntity->setFocus();
        QTest::keyClick(chooser.dbgEntity, Qt::Key_Return);
        return ModalResult::Cancel;
    });
    master->buSelectDBClick();
    EXPECT_EQ(master->stbMaster->panelText(1), "Deposits");
    ASSERT_NE(master->dmQuery->cdsSelected(), nullptr);
    EXPECT_EQ(master->dmQuery->cdsSelected()->RecordCount(), 3);
}

TEST_P(SelectionWindowsTest, TheChooserListsTheDataLinksSortedIgnoringCase)
{
    // The names are chosen to tell the two orders apart: with case included, "Vandra_z.udl" would
    // come before "vandra_test.udl". Empty files will do, because the list is made from the names
    // and none of the files is opened.
    for (const char* name : {"Vandra_z.udl", "VANDRA_a.udl"}) {
        QFile file(db->folder() + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    auto master = createMaster();
    dialogs.expectModal("fmSelectDB", [](Form& form) {
        const QListWidget& list = *static_cast<TfmSelectDB&>(form).lbAlias;
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.item(i)->text();
        EXPECT_EQ(names, QStringList({"VANDRA_a.udl", "vandra_test.udl", "Vandra_z.udl"}));
        return ModalResult::Abort;
    });
    master->buSelectDBClick();
}

TEST_P(SelectionWindowsTest, AClickThatFailsShowsTheErrorBoxAndClosingFreesTheDataModules)
{
    exec("drop table tk_recordcount");
    auto master = createMaster();
    expectChooser();
    dialogs.expectApplicationError("tk_recordcount");
    // A real click, unlike the direct calls in the other tests: the exception may not leave the
    // event handler, so the application shows it in the error box, whose text has to name the
    // missing table.
    master->buSelectDB->click();
    EXPECT_TRUE(master->buSelectDB->isEnabled());
    EXPECT_FALSE(master->buSelectRecords->isEnabled());
    // Exit only closes the window. The object lives on in `master`, which is why its pointers to
    // the data modules can still be read and have to be null.
    master->buExit->click();
    EXPECT_FALSE(master->isVisible());
    EXPECT_EQ(master->dmGlobalC, nullptr);
    EXPECT_EQ(master->dmQuery, nullptr);
}

INSTANTIATE_TEST_SUITE_P(SQLite, SelectionWindowsTest,
                         ::testing::Values(Variant{Kind::SQLite, vandra::schema::SchemaLevel::Level321}),
                         ::tessik::test::variantName);

} // namespace tessik::test
