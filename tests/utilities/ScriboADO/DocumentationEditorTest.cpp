// The editor's window on a chosen database: the type and group filters, the edit states the READONLY
// mark gives, the ordered box, posts without a stamp, Reset All and the version text.
#include <QLabel>
#include <QPalette>
#include "ScriboFixture.h"
#include "platform/data/Errors.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/RadioGroup.h"
#include "utilities/ScriboADO/DocPanel.h"

namespace scribo::test {
namespace {

using vandra::ui::NavigateButton;

bool storedTrue(const QVariant& value)
{
    // QVariant turns a bool into "true" and an integer into "1", so one check serves both database
    // kinds. NULL becomes an empty text and counts as false.
    const QString text = value.toString();
    return text == "1" || text == "T" || text == "true";
}

// The memo shows the window colour (not greyed) when its Base is the parent's Base.
bool showsWindowColour(const QWidget& memo)
{
    return memo.palette().color(QPalette::Base) == memo.parentWidget()->palette().color(QPalette::Base);
}

// Adds nothing to ScriboRun but a suite name of its own, under which the instances at the end are
// registered.
class ScriboEditor : public ScriboRun {};

TEST_P(ScriboEditor, ShowsTheVersionTextAndOpensBothTablesOnSelect)
{
    EXPECT_EQ(fm->windowTitle(), "Vandra -- Scriba");
    EXPECT_EQ(fm->Label1->text(), "Scribo -- Release 3.5 ADO (3.19 -- 2003-06-01)");
    EXPECT_FALSE(dm->tabledoc.Active());
    select();
    // ASSERT rather than EXPECT, since the counts below make sense only on open tables.
    ASSERT_TRUE(dm->tabledoc.Active());
    ASSERT_TRUE(dm->columndoc.Active());
    EXPECT_EQ(shownTables().size(), 8);
    goToTable("dpgeol");
    // The columns follow the current table.
    EXPECT_EQ(dm->columndoc.RecordCount(), 3);
    // A table without columns comes second, so that rows left over from dpgeol would show up as a
    // count other than 0.
    goToTable("mine");
    EXPECT_EQ(dm->columndoc.RecordCount(), 0);
}

TEST_P(ScriboEditor, FiltersByTypeAndByGroup)
{
    select();
    struct Case {
        int item;
        QStringList tables;
        bool groupBoxShown;
    };
    // The one row each of items 1 to 3, the three deposit tables and the two mine tables add up to
    // the eight of item 4: 1 + 1 + 1 + 3 + 2.
    const Case cases[] = {
        {1, {"commodity"}, false},
        {2, {"dpdg"}, false},
        {3, {"tabledoc"}, false},
        // Data shows the deposit tables, whatever the group box displays.
        {0, {"dpctry", "dpgeol", "dpname"}, true},
        {4, {"commodity", "dpctry", "dpdg", "dpgeol", "dpname", "mine", "mineowner", "tabledoc"}, false},
    };
    // Puts the box on "Mines" before the loop, so that item 0 has to show the deposit tables
    // against a different displayed group.
    fm->cbDBGroups->setItemIndex(2);
    for (const Case& c : cases) {
        fm->rgSelectTableType->choose(c.item);
        EXPECT_EQ(shownTables(), c.tables) << "item " << c.item;
        EXPECT_EQ(fm->cbDBGroups->isVisibleTo(fm.get()), c.groupBoxShown) << "item " << c.item;
    }
    fm->rgSelectTableType->choose(0);
    fm->cbDBGroups->setItemIndex(2);  // "Mines"
    fm->cbDBGroupsClick();
    EXPECT_EQ(shownTables(), (QStringList{"mine", "mineowner"}));
    fm->cbDBGroups->setItemIndex(5);  // "References": none documented
    // A group without documented tables must give an empty list, not fall back to an unfiltered
    // one.
    fm->cbDBGroupsClick();
    EXPECT_TRUE(shownTables().isEmpty());
}

TEST_P(ScriboEditor, ReadOnlyRowsLockTheCompilersPartAndGreyTheMemo)
{
    select();
    struct Case {
        QString table;
        bool enabled;
        bool windowColour;
    };
    // Enabled state and colour are separate results: READONLY decides the first, while the window
    // colour needs a row that is both editable and USED. The dpctry row is the case where the two
    // differ.
    const Case cases[] = {
        {"commodity", false, false},  // READONLY
        {"dpgeol", true, true},       // editable and USED
        {"dpctry", true, false},      // editable, not USED: grey but still editable
    };
    for (const Case& c : cases) {
        goToTable(c.table);
        const DocPanel& panel = *fm->tablePanel;
        EXPECT_EQ(fm->dbcbTableUsed->isEnabled(), c.enabled) << c.table.toStdString();
        EXPECT_EQ(panel.descriptionLabel->isEnabled(), c.enabled) << c.table.toStdString();
        EXPECT_EQ(fm->dbmTableCompilerDescription->isEnabled(), c.enabled) << c.table.toStdString();
        EXPECT_EQ(showsWindowColour(*fm->dbmTableCompilerDescription), c.windowColour) << c.table.toStdString();
    }
    // The column panel follows the current column's mark.
    goToTable("dpgeol");
    // DEPNO is locked although its table dpgeol is editable, so the column's own mark counts, not
    // the table's. Locate moves the row without the navigator, so its click handler is called by
    // hand to refresh the panel.
    ASSERT_TRUE(dm->columndoc.Locate("FIELDNAME", "DEPNO"));
    fm->dnColumndocClick();
    EXPECT_FALSE(fm->dbcbFieldUsed->isEnabled());
    EXPECT_FALSE(fm->dbmFieldCompilerDescription->isEnabled());
    ASSERT_TRUE(dm->columndoc.Locate("FIELDNAME", "DEPCLAN"));
    fm->dnColumndocClick();
    EXPECT_TRUE(fm->dbcbFieldUsed->isEnabled());
    EXPECT_TRUE(showsWindowColour(*fm->dbmFieldCompilerDescription));
    // Unticking USED greys the memo at once.
    fm->dbcbFieldUsed->click();
    // Nothing has been posted yet, so the colour has to follow the box itself and not the stored
    // value. The memo stays enabled, as for dpctry above.
    EXPECT_FALSE(showsWindowColour(*fm->dbmFieldCompilerDescription));
    EXPECT_TRUE(fm->dbmFieldCompilerDescription->isEnabled());
}

TEST_P(ScriboEditor, ShowsTheOrderedBoxOnlyForDetailDataTables)
{
    select();
    // The order switches the box on and off in turn: shown for dpname, hidden for the next two,
    // shown again for mineowner, hidden for dpdg. The dpgeol row shows that being a data table is
    // not enough.
    const std::pair<QString, bool> cases[] = {
        {"dpname", true}, {"commodity", false}, {"dpgeol", false}, {"mineowner", true}, {"dpdg", false}};
    for (const auto& [table, shown] : cases) {
        goToTable(table);
        EXPECT_EQ(fm->dbcbTableOrdered->isVisibleTo(fm.get()), shown) << table.toStdString();
    }
    // A filter that lands on a lookup table hides it too.
    goToTable("dpname");
    // Item 1 leaves only commodity, so the current row changes through the filter and not through
    // goToTable.
    fm->rgSelectTableType->choose(1);
    EXPECT_FALSE(fm->dbcbTableOrdered->isVisibleTo(fm.get()));
}

TEST_P(ScriboEditor, PostsTheCompilersPartWithEmptyTextAsNullAndNoStamp)
{
    select();
    goToTable("dpgeol");
    // The click also brings the row into edit state, which is why SetAsString below needs no
    // Edit() first. For columndoc no box is clicked, so Edit() is called there.
    fm->dbcbTableUsed->click();
    dm->tabledoc.FieldByName("COMPDESC")->SetAsString("");
    fm->dnTabledoc->click(NavigateButton::Post);
    // The checks read the database and not the dataset, so they see what the post really wrote.
    EXPECT_TRUE(stored("select COMPDESC from tabledoc where TABLENAME = 'dpgeol'").isNull());
    EXPECT_FALSE(storedTrue(stored("select USED from tabledoc where TABLENAME = 'dpgeol'")));
    EXPECT_TRUE(stored("select REVWHO from tabledoc where TABLENAME = 'dpgeol'").isNull());
    EXPECT_TRUE(stored("select REVDATE from tabledoc where TABLENAME = 'dpgeol'").isNull());

    ASSERT_TRUE(dm->columndoc.Locate("FIELDNAME", "DEPCLAN"));
    dm->columndoc.Edit();
    dm->columndoc.FieldByName("COMPDESC")->SetAsString("");
    fm->dnColumndoc->click(NavigateButton::Post);
    EXPECT_TRUE(stored("select COMPDESC from columndoc where FIELDNAME = 'DEPCLAN'").isNull());
    EXPECT_TRUE(stored("select REVWHO from columndoc where FIELDNAME = 'DEPCLAN'").isNull());

    goToTable("dpname");
    fm->dbcbTableOrdered->click();
    fm->dnTabledoc->click(NavigateButton::Post);
    EXPECT_FALSE(storedTrue(stored("select ORDERED from tabledoc where TABLENAME = 'dpname'")));
}

TEST_P(ScriboEditor, ResetAllClosesTheDatabaseAndShowsAllTablesAgain)
{
    select();
    // Moves away from the starting state first, with a filter on and the group box shown, so that
    // the reset has something to undo.
    fm->rgSelectTableType->choose(0);
    fm->buResetClick();
    EXPECT_FALSE(dm->Database1.isOpen());
    EXPECT_FALSE(dm->tabledoc.Active());
    EXPECT_EQ(fm->rgSelectTableType->itemIndex(), 4);
    EXPECT_FALSE(dm->tabledoc.Filtered());
    EXPECT_FALSE(fm->cbDBGroups->isVisibleTo(fm.get()));
    // A new choice opens both tables again.
    select();
    // All eight tables again means that no filter survived the reset.
    EXPECT_EQ(shownTables().size(), 8);
}

TEST_P(ScriboEditor, RefusesADatabaseWithoutItsDocumentationAndLeavesItClosed)
{
    // In this order: the second case does not need the first undone.
    const std::pair<const char*, const char*> cases[] = {
        {"alter table tabledoc drop column COMPDESC", "COMPDESC"},
        {"drop table columndoc", "has no table columndoc"},
    };
    // The damage adds up: in the second round COMPDESC is still missing, yet the error must name
    // columndoc. A missing table is thus reported ahead of a missing column, and with the cases
    // swapped the COMPDESC message would not appear.
    for (const auto& [breakIt, errorPart] : cases) {
        SCOPED_TRACE(breakIt);
        execute(breakIt);
        try {
            select();
            // Records the failure without leaving the loop, so the checks on the closed state
            // below still run.
            ADD_FAILURE() << "no error";
        } catch (const vandra::data::DataError& error) {
            EXPECT_TRUE(error.message().contains(errorPart)) << error.message().toStdString();
        }
        EXPECT_FALSE(dm->Database1.isOpen());
        EXPECT_FALSE(dm->tabledoc.Active());
        // Works while Database1 is closed. The count of eight shows that the refusal removed no
        // documentation rows, and it needs no column, so the dropped COMPDESC does not disturb it.
        EXPECT_EQ(stored("select count(*) from tabledoc").toInt(), 8);
    }
}

// Runs each test above once per database kind, with kindParamName supplying the suffix that tells
// the two apart in the test output.
INSTANTIATE_TEST_SUITE_P(Kinds, ScriboEditor, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
} // namespace scribo::test
