// The map-sheet picker: the sheet of the caller's position, the incremental search, the orders.
#include <gtest/gtest.h>
#include "PickerFixture.h"
#include "shell/core/pickers/PickerStrings.h"
#include "shell/core/pickers/selnts.h"

using namespace kolvik;
using namespace kolvik::test;

namespace {

// Shows the map-sheet picker modally over four sheets and checks how it finds a row: from the
// position in NtsLatitude and NtsLongitude, from text typed in the search field, and by the
// rolodex in name order. The tests set the position before showing the form, act on it from a
// scripted callback, and read the choice from SelectedMapSheet afterwards. The list itself is the
// FindNTS query of the data module, open only while a sort button is down.
class SelNtsTest : public PickerKindTest {
protected:
    void SetUp() override
    {
        PickerKindTest::SetUp();
        if (IsSkipped())
            return;
        // The sheets are not inserted in MAPID order, so a list that begins with 030M11 and goes
        // on to 085J08 has been sorted by the query. 092G06 has a NULL quadrant to show how a
        // missing part is returned.
        exec({"insert into ntsmaps (MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME) values "
              "('030M11','030','M','11','SW','Toronto')",
              "insert into ntsmaps (MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME) values "
              "('092G06','092','G','06',NULL,'North Vancouver')",
              "insert into ntsmaps (MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME) values "
              "('092G07','092','G','07','NE','Port Coquitlam')",
              "insert into ntsmaps (MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME) values "
              "('085J08','085','J','08','SE','Yellowknife')"});
        picker = std::make_unique<TfmSelNTS>();
    }
    void TearDown() override
    {
        // The picker goes first, while dmGlobal still points to the data module it was created
        // under; the base TearDown clears that pointer.
        picker.reset();
        PickerKindTest::TearDown();
    }
    // Reads the row the list stands on, so it is meant for the time the dialog is showing, when
    // FindNTS is open.
    static QString current() { return dmGlobal->FindNTS->FieldByName("MAPID")->AsString(); }

    std::unique_ptr<TfmSelNTS> picker;
};

} // namespace

TEST_P(SelNtsTest, FindsTheSheetOfThePositionAndSelectReturnsItsParts)
{
    // Sheet 092G06 spans latitudes 49.25 to 49.5 and longitudes 123 to 123.5 west, which takes in
    // this position.
    NtsLatitude = 49.3;
    NtsLongitude = -123.1;
    // Leftovers of an earlier choice, which the dialog has to clear on showing, before anything is
    // selected.
    SelectedMapSheet = {"old", "x", "x", "x", "x", "x"};
    ScriptedDialogs script;
    // The script is loaded first because showModal returns only when the dialog has closed. The
    // callback gives None since the Select click already closes it.
    script.expectModal("fmSelNTS", acting<TfmSelNTS>([](TfmSelNTS& f) {
        EXPECT_EQ(f.edMapId->text(), "092G06");
        EXPECT_EQ(current(), "092G06");
        EXPECT_TRUE(f.sbMapId->isChecked());
        EXPECT_FALSE(f.Rolodex->isEnabled());
        EXPECT_TRUE(SelectedMapSheet.MAPID.isEmpty());
        f.buSelect->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(*picker), ModalResult::Ok);
    EXPECT_DOUBLE_EQ(NtsLongitude, 123.1);  // negated in place
    EXPECT_EQ(SelectedMapSheet.MAPID, "092G06");
    EXPECT_EQ(SelectedMapSheet.NTSP, "092");
    EXPECT_EQ(SelectedMapSheet.NTSS, "G");
    EXPECT_EQ(SelectedMapSheet.NTST, "06");
    EXPECT_EQ(SelectedMapSheet.QUADRANT, "");  // NULL
    EXPECT_EQ(SelectedMapSheet.NTSNAME, "North Vancouver");
    // Closing releases the sort button and the query, so the next showing starts afresh.
    EXPECT_FALSE(dmGlobal->FindNTS->Active());
    EXPECT_FALSE(picker->sbMapId->isChecked());
}

TEST_P(SelNtsTest, UnknownOrUncoveredPositionTellsTheUserAndListsAllSheets)
{
    struct Position { double latitude, longitude; };
    // Either coordinate 0, south of the covered area, east of it, and too far north.
    const Position positions[] = {{0, -123.1}, {49.3, 0}, {41.4, -80}, {50, -51}, {84, -80}};
    for (const Position& p : positions) {
        // Both globals are set again in each round, because a showing may negate NtsLongitude in
        // place.
        NtsLatitude = p.latitude;
        NtsLongitude = p.longitude;
        ScriptedDialogs script;
        script.expectModal("fmSelNTS", acting<TfmSelNTS>([](TfmSelNTS& f) {
            EXPECT_EQ(f.edMapId->text(), "");
            // With no sheet computed the list stays on its first row, 030M11 in MAPID order.
            EXPECT_EQ(current(), "030M11");
            return ModalResult::Cancel;
        }));
        script.expectMessage(MessageKind::Information, text(PickStr::NtsNotCalculated));
        EXPECT_EQ(script.showModal(*picker), ModalResult::Cancel);
        EXPECT_TRUE(SelectedMapSheet.MAPID.isEmpty());
    }
}

TEST_P(SelNtsTest, ComputedSheetMissingFromTheTableKeepsTheRow)
{
    // The position is covered, by sheet 077F11 (70.5 to 70.75 north, 110 to 111 west), but the
    // table has no such row. The field keeps the computed number, and the message is NtsNotFound,
    // not NtsNotCalculated.
    NtsLatitude = 70.5;
    NtsLongitude = -110.2;
    ScriptedDialogs script;
    script.expectModal("fmSelNTS", acting<TfmSelNTS>([](TfmSelNTS& f) {
        EXPECT_EQ(f.edMapId->text(), "077F11");
        EXPECT_EQ(current(), "030M11");
        return ModalResult::Cancel;
    }));
    script.expectMessage(MessageKind::Information, text(PickStr::NtsNotFound));
    script.showModal(*picker);
}

TEST_P(SelNtsTest, TypingSearchesByLeadingTextIgnoringCase)
{
    // A latitude of 0 is enough to make the position unknown, so the dialog opens with an empty
    // field whatever the longitude is.
    NtsLatitude = 0;
    ScriptedDialogs script;
    script.expectModal("fmSelNTS", acting<TfmSelNTS>([&script](TfmSelNTS& f) {
        f.edMapId->setText("085j");
        EXPECT_EQ(current(), "085J08");
        // Both 092G06 and 092G07 begin with this text; the first in the list's order is taken.
        f.edMapId->setText("092G0");
        EXPECT_EQ(current(), "092G06");
        f.edMapId->setText("092G07");
        EXPECT_EQ(current(), "092G07");
        script.expectMessage(MessageKind::Information, text(PickStr::NtsNotFound));
        f.edMapId->setText("092G07'%");  // no such prefix: once per change, the row stays
        EXPECT_EQ(current(), "092G07");
        return ModalResult::Cancel;
    }));
    script.expectMessage(MessageKind::Information, text(PickStr::NtsNotCalculated));
    script.showModal(*picker);
}

TEST_P(SelNtsTest, SortButtonsOrderTheListAndOnlyTheNameOrderHasTheRolodex)
{
    NtsLatitude = 0;
    ScriptedDialogs script;
    script.expectModal("fmSelNTS", acting<TfmSelNTS>([](TfmSelNTS& f) {
        // By name the order is North Vancouver, Port Coquitlam, Toronto, Yellowknife.
        f.sbNtsName->click();
        EXPECT_EQ(NtsSortField, "NTSNAME");
        EXPECT_FALSE(f.sbMapId->isChecked());
        EXPECT_EQ(current(), "092G06");  // North Vancouver
        EXPECT_TRUE(f.Rolodex->isEnabled());
        f.Rolodex->press('T' - 'A');
        EXPECT_EQ(current(), "030M11");  // Toronto
        f.sbNts->click();
        EXPECT_EQ(NtsSortField, "NTSP,NTSS,NTST");
        EXPECT_FALSE(f.Rolodex->isEnabled());
        EXPECT_EQ(current(), "030M11");
        f.sbNts->click();  // released: the list closes
        EXPECT_FALSE(dmGlobal->FindNTS->Active());
        f.edMapId->setText("092");  // nothing to search
        f.buSelect->click();        // nothing to choose
        return ModalResult::None;
    }));
    script.expectMessage(MessageKind::Information, text(PickStr::NtsNotCalculated));
    // The result is Ok although no row could be chosen, so a caller has to look at MAPID as well
    // as at the result.
    EXPECT_EQ(script.showModal(*picker), ModalResult::Ok);
    EXPECT_TRUE(SelectedMapSheet.MAPID.isEmpty());
    // The closed query keeps the SQL of the last order chosen.
    EXPECT_EQ(dmGlobal->FindNTS->SQLText(), "select MAPID,NTSP,NTSS,NTST,QUADRANT,NTSNAME\nfrom ntsmaps\norder by NTSP,NTSS,NTST");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelNtsTest, bothKinds(), kindParamName);
