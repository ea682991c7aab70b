// The stored-query browser: the "Q_" tables and views, and the deposit of a double-clicked row.
#include <gtest/gtest.h>
#include "PickerFixture.h"
#include "shell/core/pickers/PickerStrings.h"
#include "shell/core/pickers/dpqueries.h"

using namespace kolvik;
using namespace kolvik::test;

namespace {

// Checks that the stored-query browser lists just the views whose names begin with Q_ in either
// case, runs the chosen one, and carries a row's DEPNO over to the dpgeol table of the shared data
// module. SetUp creates two views that qualify and two that do not, over deposits 10 and 20. The
// tests call the form's handlers directly and read the outcome from SelectedQueryDepno and
// dmGlobal.
class DPQueriesTest : public PickerKindTest {
protected:
    void SetUp() override
    {
        PickerKindTest::SetUp();
        if (IsSkipped())
            return;
        // Qx_view tells a literal underscore from the SQL LIKE wildcard: as a pattern, Q_ would
        // match it too and the browser would list 3 names instead of 2.
        exec({"insert into dpgeol (DEPNO) values (10)", "insert into dpgeol (DEPNO) values (20)",
              "insert into ntsmaps (MAPID,NTSNAME) values ('092G06','North Vancouver')",
              "create view Q_deposits as select DEPNO from dpgeol where DEPNO > 10",
              "create view q_sheets as select MAPID, NTSNAME from ntsmaps",
              "create view other_view as select DEPNO from dpgeol",
              "create view Qx_view as select DEPNO from dpgeol"});
    }
    static int indexOf(const TfmDPQueries& f, const QString& name)
    {
        for (int i = 0; i < f.ComboBox1->count(); ++i)
            if (f.ComboBox1->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

} // namespace

TEST_P(DPQueriesTest, ListsTheStoredQueriesAndMovesToTheDepositOfARow)
{
    TfmDPQueries browser;
    EXPECT_EQ(browser.ComboBox1->count(), 2);
    ASSERT_GE(indexOf(browser, "Q_deposits"), 0);
    ASSERT_GE(indexOf(browser, "q_sheets"), 0);

    dmGlobal->dpgeol->Open();
    // 7 stands for the choice of an earlier showing, which show() has to clear.
    SelectedQueryDepno = 7;
    browser.show();
    EXPECT_EQ(SelectedQueryDepno, 0);

    // Q_deposits keeps DEPNO > 10, so of 10 and 20 one row is left, and the open dpgeol has to
    // move to it.
    browser.ComboBox1->setCurrentIndex(indexOf(browser, "Q_deposits"));
    browser.ComboBox1Change();
    EXPECT_EQ(browser.ADODataSet1->RecordCount(), 1);
    browser.DBGrid1DblClick();
    EXPECT_EQ(SelectedQueryDepno, 20);
    EXPECT_EQ(dmGlobal->dpgeol->FieldByName("DEPNO")->AsInteger(), 20);

    ScriptedDialogs script;
    script.expectMessage(MessageKind::Warning, text(PickStr::NoDepnoField));
    // q_sheets has no DEPNO column: the double click warns, SelectedQueryDepno falls from 20 to 0,
    // and dpgeol stays on 20.
    browser.ComboBox1->setCurrentIndex(indexOf(browser, "q_sheets"));
    browser.ComboBox1Change();
    EXPECT_EQ(browser.ADODataSet1->FieldCount(), 2);
    browser.DBGrid1DblClick();
    EXPECT_EQ(SelectedQueryDepno, 0);
    EXPECT_EQ(dmGlobal->dpgeol->FieldByName("DEPNO")->AsInteger(), 20);

    browser.buCloseClick();
    EXPECT_FALSE(browser.isVisible());
    EXPECT_FALSE(browser.ADODataSet1->Active());
}

// The main window creates the browser while the database is closed (the previous editor disconnected
// it); the list follows the connection the deposit editor then opens.
TEST_P(DPQueriesTest, ListsTheStoredQueriesOfEachConnection)
{
    dmGlobal->Disconnect();
    TfmDPQueries browser;
    dmGlobal->Connect();
    browser.show();
    EXPECT_EQ(browser.ComboBox1->count(), 2);

    browser.buCloseClick();
    // The form is closed while the view is added and the database reconnected, so the count of 3
    // comes from connecting, not from show().
    exec({"create view Q_more as select DEPNO from dpgeol"});
    dmGlobal->Disconnect();
    dmGlobal->Connect();
    EXPECT_EQ(browser.ComboBox1->count(), 3);
    EXPECT_GE(indexOf(browser, "Q_more"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DPQueriesTest, bothKinds(), kindParamName);
