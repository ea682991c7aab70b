// Membership of deposits in groups from both editors (link, unlink, display, with their refusals) and
// the "Current links" summary, on both database kinds.
#include <gtest/gtest.h>
#include <QLineEdit>
#include "shell/deposit_editors/GroupMembership.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/shell/deposit_editors/LinkFixture.h"

namespace kolvik::test {
namespace {

// Drives the linking commands of both editors and judges them by the dpdg rows left behind and by
// the names the editor shows. Each step first queues the dialog answer or the message it expects,
// then clicks the button or calls its handler, because the dialog runs inside that call. The
// seeded group 3 has two names, which shows that dialogs list it once per name while a link to it
// is a single row.
class GroupMembershipTest : public LinkTest {
protected:
    // Deposits 1 "Alpha" and 2 "Beta"; groups 3 (named "Cobalt Belt" and "Zeta Trend") and 7 "Iron Range".
    void SetUp() override
    {
        LinkTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // must stop by itself before it inserts rows.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (2)",
              "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 1, 'Alpha')",
              "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (2, 1, 'Beta')",
              "INSERT INTO dggeol (DGNO) VALUES (3)", "INSERT INTO dggeol (DGNO) VALUES (7)",
              "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (3, 1, 'Cobalt Belt')",
              "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (3, 2, 'Zeta Trend')",
              "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (7, 1, 'Iron Range')"});
    }
    QString groupsShown() { return static_cast<QLineEdit&>(editor->control("edDGNAMES")).text(); }
};

TEST_P(GroupMembershipTest, DepositLinksToAGroupOnceAndUnlinksOnlyTheChosenOne)
{
    TfmDeposit& fm = openDeposits();
    PickSeen seen;
    pick("3", &seen);
    fm.buLinkGroupClick();
    EXPECT_EQ(seen.caption, "VNX -- Select Deposit Group by Name");
    EXPECT_EQ(seen.rows, (QStringList{"3", "7", "3"}));  // a group once per name, by name
    EXPECT_EQ(count("dpdg", "DEPNO = 1 AND DGNO = 3"), 1);
    // One dpdg row brings in both names of group 3, joined by a slash.
    EXPECT_EQ(groupsShown(), "Cobalt Belt / Zeta Trend");

    // Linking the same pair again is refused after the pick, and the row count stays at 1.
    pick("3");
    script->expectMessage(MessageKind::Information, "The current deposit is already linked to this deposit group!");
    click("buLinkGroup");
    EXPECT_EQ(count("dpdg"), 1);
    // A cancelled pick adds nothing, so only the following pick of 7 brings deposit 1 to two
    // links.
    pick({});
    click("buLinkGroup");
    pick("7");
    click("buLinkGroup");
    EXPECT_EQ(count("dpdg", "DEPNO = 1"), 2);

    // The list follows the names Cobalt Belt, Iron Range, Zeta Trend, hence keys 3, 7, 3. Choosing
    // 7 removes the row (1, 7) and leaves (1, 3).
    pick("7", &seen);
    click("buUnlinkGroup");
    EXPECT_EQ(seen.rows, (QStringList{"3", "7", "3"}));
    EXPECT_EQ(count("dpdg", "DEPNO = 1"), 1);
    EXPECT_EQ(count("dpdg", "DGNO = 3"), 1);
    EXPECT_EQ(groupsShown(), "Cobalt Belt / Zeta Trend");

    // Moves to deposit 2, which has no links: the command answers with a message and no pick is
    // queued.
    fm.dnDpgeol->click(vandra::ui::NavigateButton::Next);
    script->expectMessage(MessageKind::Information, "This deposit is not linked to a deposit group!");
    fm.buUnlinkGroupClick();
    EXPECT_EQ(count("dpdg"), 1);
}

TEST_P(GroupMembershipTest, GroupLinksUnlinksAndDisplaysItsDeposits)
{
    // Leaves group 3 as the only record, so the editor opens on it.
    exec({"DELETE FROM dggeol WHERE DGNO = 7"});
    TfmDepGroup& fm = openGroups();
    script->expectMessage(MessageKind::Information, "There are no deposits linked to this deposit group!");
    fm.buUnlinkDepositClick();
    script->expectMessage(MessageKind::Information, "There are no deposits linked to this deposit group!");
    fm.buDisplayDepositsClick();

    PickSeen seen;
    pick("2", &seen);
    click("buLinkDeposit");
    EXPECT_EQ(seen.caption, "VNX -- Select Deposit by Name");
    EXPECT_EQ(count("dpdg", "DEPNO = 2 AND DGNO = 3"), 1);
    pick("2");
    script->expectMessage(MessageKind::Information, "That deposit is already linked to this deposit group");
    fm.buLinkDepositClick();
    pick("1");
    fm.buLinkDepositClick();
    EXPECT_EQ(count("dpdg", "DGNO = 3"), 2);

    // Displaying borrows the pick dialog as a plain list: Select is hidden and Cancel reads Close.
    pick({}, &seen);
    click("buDisplayDeposits");
    EXPECT_EQ(seen.caption, "VNX -- Deposit(s) linked to this deposit group");
    EXPECT_EQ(seen.rows, (QStringList{"1", "2"}));
    EXPECT_FALSE(seen.select);
    EXPECT_EQ(seen.cancelCaption, "Close");
    // The borrowed dialog must get its buttons back for later picks. It is closed by now, so
    // isVisibleTo() asks whether the button would show along with it.
    EXPECT_TRUE(picker->buSelect->isVisibleTo(picker.get()));
    EXPECT_EQ(picker->buCancel->text(), "Cancel");

    pick("1");
    click("buUnlinkDeposit");
    EXPECT_EQ(count("dpdg"), 1);
    EXPECT_EQ(count("dpdg", "DEPNO = 2"), 1);
}

TEST_P(GroupMembershipTest, CurrentLinksCountsEachLinkTableAndListsItsKeys)
{
    // Group 7 is linked before group 3, yet the summary must read (3, 7), so the keys are sorted
    // rather than listed as inserted.
    exec({"INSERT INTO dpdg (DEPNO, DGNO) VALUES (1, 7)", "INSERT INTO dpdg (DEPNO, DGNO) VALUES (1, 3)",
          "INSERT INTO mine (MINENO) VALUES (5)", "INSERT INTO dpmine (DEPNO, MINENO) VALUES (1, 5)"});
    TfmDeposit& fm = openDeposits();
    // The plural is used for 2 but not for 0, and a zero count has no key list.
    script->expectMessage(MessageKind::Information,
                          "This deposit is linked to:\n\n2 deposit group records (3, 7)\n1 mine record (5)\n"
                          "0 production record\n0 resource record");
    click("sbLinks");
    fm.dnDpgeol->click(vandra::ui::NavigateButton::Next);
    script->expectMessage(MessageKind::Information, "Nothing is linked to this deposit!");
    fm.sbLinksClick();
    fm.close();

    // Group 3 holds the single link to deposit 1; the group summary has no mine line.
    TfmDepGroup& groups = openGroups();
    script->expectMessage(MessageKind::Information,
                          "This deposit group is linked to:\n\n1 deposit record (1)\n0 production record\n"
                          "0 resource record");
    groups.sbLinksClick();
    // Key 9 belongs to no group, so the text function is tried directly, without an editor record.
    EXPECT_EQ(CurrentLinksText(*dm, groupFrame(), 9), "Nothing is linked to this deposit group!");
}

INSTANTIATE_TEST_SUITE_P(Kinds, GroupMembershipTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
