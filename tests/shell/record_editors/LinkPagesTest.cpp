// The link pages of the production and resource editors, on both database kinds: the link texts and
// sub-totals, the messages, link and unlink through the link table, the share and initials edits, the
// not-linked warning, and browse mode.
#include "platform/data/Errors.h"
#include "tests/shell/record_editors/LinkedEditorFixture.h"

namespace kolvik::test {
namespace {

using LinkPagesTest = LinkedEditorTest;

TEST_P(LinkPagesTest, ListsShowSharesAndNamesAndPagesTheirSubTotal)
{
    // Group 10 gets a share of 40 and group 11 one of 60, which makes the sub-total 100. Mine 31
    // joins mine 30, which the fixture has already linked to record 1.
    exec({QString("INSERT INTO %1 (%2, DGNO, PROPORTION, WHO) VALUES (1, 10, 40, 'AB')").arg(links("dg"), key()),
          QString("INSERT INTO %1 (%2, DGNO, PROPORTION, WHO) VALUES (1, 11, 60, 'AB')").arg(links("dg"), key()),
          QString("INSERT INTO %1 (%2, MINENO) VALUES (1, 31)").arg(links("mine"), key())});
    LinkedRecordEditor& f = show();
    // Names of one group are joined in rank order with a slash, so group 10 gives a single item,
    // not two.
    EXPECT_EQ(items(LinkKind::Group), (QStringList{"40.0% Alpha / Beta", "60.0% Gamma"}));
    EXPECT_EQ(f.links().names(LinkKind::Group)->itemIndex(), 0);
    EXPECT_EQ(items(LinkKind::Deposit), QStringList{});
    // A mine without a name shows nothing but its share, here none.
    EXPECT_EQ(items(LinkKind::Mine), (QStringList{"", "Pit"}));
    EXPECT_EQ(f.links().subTotalEdit(LinkKind::Group)->text(), "100");
    // The group without a name of rank 1 is listed too, with an empty name.
    vandra::data::Query& list = f.links().listQuery(LinkKind::Group);
    // Two rows for three group names: the query gives one row for each linked group, however many
    // names it has.
    EXPECT_EQ(list.RecordCount(), 2);
    EXPECT_TRUE(list.Locate("DGNO", 11));
    // DGNAME holds the name of rank 1 only, while the list item still reads Gamma, which has rank
    // 2. The two texts therefore come by different ways.
    EXPECT_TRUE(list.FieldByName("DGNAME")->IsNull());
    // Unlinking one of them leaves the other's share in the sub-total and the list.
    ScriptedDialogs dialogs;
    // Removing group 10 takes 40 from the total of 100. No warning is scripted, since the record
    // keeps group 11 and its mines.
    dialogs.expectModal("fmSelectBySQL", choose(10));
    f.buUnlinkDpgroupClick();
    EXPECT_EQ(f.links().subTotalEdit(LinkKind::Group)->text(), "60");
    EXPECT_EQ(items(LinkKind::Group), QStringList{"60.0% Gamma"});
}

TEST_P(LinkPagesTest, EveryMessageNamesItsEditorsRecordAndKind)
{
    show();
    toUnlinkedRecord();
    const QString r = record() + " record";
    const struct {
        LinkKind kind;
        int existing;
        const char* entity;
    } cases[] = {{LinkKind::Group, 10, "deposit group"}, {LinkKind::Deposit, 20, "deposit"}, {LinkKind::Mine, 30, "mine"}};
    // For each kind, record 2 goes through three states: unlinking with no link is answered
    // without a pick dialog, the first pick adds the link, and the same pick again is refused. The
    // calls go to the link pages directly and not through the editor's button handlers, so the
    // not-linked warning is not part of these scripts.
    for (const auto& c : cases) {
        {
            ScriptedDialogs dialogs;
            dialogs.expectMessage(MessageKind::Plain, "This " + r + " is not linked to a " + c.entity + "!");
            editor->links().Unlink(c.kind);
        }
        {
            ScriptedDialogs dialogs;
            dialogs.expectModal("fmSelectBySQL", choose(c.existing));
            editor->links().Link(c.kind);
        }
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(c.existing))
            .expectMessage(MessageKind::Plain, "The current " + r + " is already linked to this " + c.entity + "!");
        editor->links().Link(c.kind);
    }
    // One row of each kind shows that the refused second pick added nothing.
    EXPECT_EQ(count(links("dg"), key() + " = 2"), 1);
    EXPECT_EQ(count(links("dp"), key() + " = 2"), 1);
    EXPECT_EQ(count(links("mine"), key() + " = 2"), 1);
    // The hints name the record too.
    EXPECT_EQ(hintOf(editor->links().linkButton(LinkKind::Deposit)),
              "Link deposit|Link the " + r + " to a deposit");
    EXPECT_EQ(hintOf(editor->links().unlinkButton(LinkKind::Mine)),
              "Unlink mine|Unlink the " + r + " from this mine");
    EXPECT_EQ(hintOf(editor->links().proportionEdit(LinkKind::Deposit)),
              "Proportion|Enter proportion of " + record() + " connected to this deposit");
    EXPECT_EQ(hintOf(editor->links().proportionEdit(LinkKind::Mine)),
              "Proportion|Enter proportion of production connected to this mine");
}

TEST_P(LinkPagesTest, LinkAndUnlinkGoThroughTheLinkTableAndTheWarningFollows)
{
    LinkedRecordEditor& f = show();
    toUnlinkedRecord();
    {
        // A cancelled pick adds nothing; the lists are rebuilt and the warning comes again.
        ScriptedDialogs dialogs;
        // The picker answers Ok even here; it is the number 0 that makes this a cancelled pick.
        dialogs.expectModal("fmSelectBySQL", choose(0)).expectMessage(MessageKind::Information, notLinked(2));
        f.buLinkDpgroupClick();
    }
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(11));
        f.buLinkDpgroupClick();
    }
    // A new link carries the user's initials in REVWHO, but WHO stays null because it belongs to
    // the share and no share has been entered yet.
    EXPECT_EQ(count(links("dg"), key() + " = 2 AND DGNO = 11 AND WHO IS NULL AND REVWHO = 'ABC'"), 1);
    // The link table stands on the row just added, so the share and initials fields edit the new
    // link.
    EXPECT_EQ(f.links().linkTable(LinkKind::Group).FieldByName("DGNO")->AsInteger(), 11);
    // Without a share the item is the bare name, with no percentage in front.
    EXPECT_EQ(items(LinkKind::Group), QStringList{"Gamma"});
    {
        // The group without a name of rank 1 can be unlinked; the record is then unlinked again.
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(11)).expectMessage(MessageKind::Information, notLinked(2));
        f.buUnlinkDpgroupClick();
    }
    EXPECT_EQ(count(links("dg"), key() + " = 2"), 0);
    EXPECT_EQ(items(LinkKind::Group), QStringList{});
    // Closing warns once more about the record without links.
    ScriptedDialogs dialogs;
    // The test closes the editor itself, so the fixture's TearDown finds it no longer visible and
    // does not wait for a second warning.
    dialogs.expectMessage(MessageKind::Information, notLinked(2));
    f.close();
}

TEST_P(LinkPagesTest, ALinkThatFailsToPostAddsNothingAndTheListStaysOpen)
{
    LinkedRecordEditor& f = show();
    vandra::data::Table& groups = f.links().linkTable(LinkKind::Group);
    // The failure is raised from inside the post, after the pick was accepted and the new row was
    // begun.
    groups.BeforePost = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(10));
        EXPECT_THROW(f.buLinkDpgroupClick(), vandra::data::DatabaseError);
    }
    // The hook has to go before the second attempt, which would otherwise fail in the same way.
    groups.BeforePost = {};
    EXPECT_EQ(count(links("dg"), key() + " = 1"), 0);
    EXPECT_TRUE(f.links().listQuery(LinkKind::Group).Active());
    // Browse state means that the half-made row was given up; a row left in insert state would be
    // posted by a later move in the table.
    EXPECT_EQ(groups.State(), vandra::data::DatasetState::Browse);
    ScriptedDialogs dialogs;
    // The same group can be linked now, so the failure left neither a row nor a state that blocks
    // the command.
    dialogs.expectModal("fmSelectBySQL", choose(10));
    f.buLinkDpgroupClick();
    EXPECT_EQ(items(LinkKind::Group), QStringList{"Alpha / Beta"});
}

TEST_P(LinkPagesTest, ShareAndInitialsEditsPostTheLink)
{
    LinkedRecordEditor& f = show();
    vandra::data::Table& mines = f.links().linkTable(LinkKind::Mine);
    // All edits below act on the current link row, so the test stops here if that is not the link
    // to mine 30.
    ASSERT_EQ(mines.FieldByName("MINENO")->AsInteger(), 30);
    mines.Edit();
    mines.FieldByName("PROPORTION")->SetAsFloat(25);
    // Leaving the share field posts the pending edit, fills the empty WHO with the user's initials
    // and rebuilds the list: 25 gives "25.0% Pit" and a sub-total of 25.
    f.links().ShareExit(LinkKind::Mine);
    EXPECT_EQ(scalar(QString("SELECT WHO FROM %1 WHERE %2 = 1").arg(links("mine"), key())).toString(), "ABC");
    EXPECT_EQ(items(LinkKind::Mine), QStringList{"25.0% Pit"});
    EXPECT_EQ(f.links().subTotalEdit(LinkKind::Mine)->text(), "25");
    mines.Edit();
    mines.FieldByName("WHO")->SetAsString("xy");
    // Initials typed by hand replace the automatic ones and are stored in capitals, so xy becomes
    // XY.
    f.links().ShareExit(LinkKind::Mine);
    EXPECT_EQ(scalar(QString("SELECT WHO FROM %1 WHERE %2 = 1").arg(links("mine"), key())).toString(), "XY");
    {
        // A negative share is refused and the stored one kept.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Error, "A proportion cannot be negative!");
        mines.Edit();
        mines.FieldByName("PROPORTION")->SetAsFloat(-5);
        f.links().ShareExit(LinkKind::Mine);
    }
    EXPECT_EQ(scalar(QString("SELECT PROPORTION FROM %1 WHERE %2 = 1").arg(links("mine"), key())).toDouble(), 25.0);
    mines.Edit();
    // An empty share is allowed, unlike a negative one. It takes the initials with it, since they
    // say who gave the share, and the percentage leaves the list item.
    mines.FieldByName("PROPORTION")->Clear();
    f.links().ShareExit(LinkKind::Mine);
    EXPECT_TRUE(scalar(QString("SELECT WHO FROM %1 WHERE %2 = 1").arg(links("mine"), key())).isNull());
    EXPECT_EQ(items(LinkKind::Mine), QStringList{"Pit"});
}

TEST_P(LinkPagesTest, BrowseModeDisablesLinkAndUnlink)
{
    // The fixture has switched editing on, so the flag is cleared before the editor is built and
    // shown.
    EditingAllowed = false;
    LinkedRecordEditor& f = show();
    for (LinkKind kind : {LinkKind::Group, LinkKind::Deposit, LinkKind::Mine}) {
        f.pcDetail->setActivePage(f.links().sheet(kind));
        EXPECT_FALSE(f.links().linkButton(kind)->isEnabled());
        EXPECT_FALSE(f.links().unlinkButton(kind)->isEnabled());
        // Browse mode withholds the two commands but leaves the share field enabled.
        EXPECT_TRUE(f.links().proportionEdit(kind)->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LinkPagesTest, bothEditors(), paramName);

} // namespace
} // namespace kolvik::test
