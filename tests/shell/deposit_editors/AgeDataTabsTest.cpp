// The Geological Age and Radiometric Age pages as the user drives them, on both database kinds: the age
// tool's split, the dated object's link (its pick list, the caption written, AGEDATA only once posted,
// the lock) and unlink, a link without a category, and the reference of a dating read by key.
#include <gtest/gtest.h>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "shell/core/pickers/selref.h"
#include "shell/deposit_editors/AgeDataTabs.h"
#include "tests/shell/deposit_editors/LinkFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;
using vandra::data::Table;
using vandra::ui::NavigateButton;

// One deposit with two country rocks, a reference and a single dating that names its category but
// has no OBJRANK, so each test starts unlinked. The category is stored in lower case to show that
// it is matched without regard to case.
class AgeDataTabsTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)",
              "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, 1, 'Slate')",
              "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, 2, 'Schist')",
              "INSERT INTO objdated (OBJDATED) VALUES ('Country Rocks')",
              "INSERT INTO objdated (OBJDATED) VALUES ('Bogus')",
              "INSERT INTO refmain (REFNO, TITLE, PUBYEAR) VALUES (5, 'Gold in slate', 1999)",
              "INSERT INTO dpradage (DEPNO, RANK, OBJDATED) VALUES (1, 1, 'country rocks')"});
        references = std::make_unique<TfmSelectRef>();
    }
    void TearDown() override
    {
        // Released in reverse order of creation, while the base fixture is still up.
        references.reset();
        LinkTest::TearDown();
    }
    Table& datings() { return dm->table("dpradage"); }
    // AGEDATA is compared as 1 on SQLite and 'T' on PostgreSQL. The query reads the database
    // itself, so an edit not yet posted does not show.
    bool dated(int rank)
    {
        return scalar(QString("SELECT count(*) FROM dpctryrx WHERE DEPNO = 1 AND RANK = %1 AND AGEDATA = %2")
                          .arg(rank)
                          .arg(GetParam() == Kind::SQLite ? "1" : "'T'"))
                   .toInt()
            == 1;
    }
    // The cast is unchecked: the name has to be that of a button.
    QString caption(const QString& button) { return static_cast<QAbstractButton&>(editor->control(button)).text(); }
    void press(const QString& navigator, NavigateButton button)
    {
        static_cast<vandra::ui::DBNavigator&>(editor->control(navigator)).click(button);
    }

    std::unique_ptr<TfmSelectRef> references;
};

TEST_P(AgeDataTabsTest, LinkingAndUnlinkingTheDatedObject)
{
    openDeposits();
    choosePage("Radiometric Age");
    EXPECT_EQ(caption("buLinkDpradageOBJDATED"), "Link");
    PickSeen seen;
    // The answer is scripted before the click, because the pick dialog opens and closes inside it.
    pick("2", &seen);
    click("buLinkDpradageOBJDATED");
    EXPECT_EQ(seen.caption, "VNX -- Select Country Rock by Rank");
    EXPECT_EQ(seen.rows, QStringList({"1", "2"}));
    EXPECT_FALSE(seen.rolodex);
    EXPECT_EQ(caption("buLinkDpradageOBJDATED"), "Unlink");
    // Linking only edits the dating; nothing reaches the database until Post, and Cancel can still
    // undo it.
    EXPECT_EQ(datings().State(), DatasetState::Edit);
    // The stored 'country rocks' has been replaced by the category's own spelling.
    EXPECT_EQ(datings().FieldByName("OBJDATED")->AsString(), "Country Rocks");
    // While a rank is linked the category is locked, since the rank means something only within
    // that category.
    EXPECT_TRUE(static_cast<vandra::ui::ComboBox&>(editor->control("cbDpradageOBJDATED")).readOnly());
    EXPECT_FALSE(dated(2));  // not before the dating is posted
    press("dnDpradage", NavigateButton::Post);
    EXPECT_TRUE(dated(2));
    EXPECT_EQ(scalar("SELECT OBJDATED FROM dpradage WHERE DEPNO = 1").toString(), "Country Rocks");

    // Unlinked and cancelled: the row stays dated; unlinked and posted: it is not.
    click("buLinkDpradageOBJDATED");
    EXPECT_EQ(caption("buLinkDpradageOBJDATED"), "Link");
    EXPECT_FALSE(static_cast<vandra::ui::ComboBox&>(editor->control("cbDpradageOBJDATED")).readOnly());
    // This cancels on the table directly, so the editor is then asked to work out the button
    // captions again.
    datings().Cancel();
    editor->UpdateLinkButtons();
    EXPECT_EQ(caption("buLinkDpradageOBJDATED"), "Unlink");
    EXPECT_TRUE(dated(2));
    click("buLinkDpradageOBJDATED");
    press("dnDpradage", NavigateButton::Post);
    EXPECT_FALSE(dated(2));
    // Unlinking clears the rank and keeps the dating row.
    EXPECT_TRUE(scalar("SELECT OBJRANK FROM dpradage WHERE DEPNO = 1").isNull());

    // A cancelled pick changes nothing.
    pick({});
    click("buLinkDpradageOBJDATED");
    EXPECT_EQ(caption("buLinkDpradageOBJDATED"), "Link");
    EXPECT_TRUE(datings().FieldByName("OBJRANK")->IsNull());
    // Zero means that every scripted dialog was actually shown.
    EXPECT_EQ(script->remaining(), 0);
}

TEST_P(AgeDataTabsTest, LinkWithoutACategoryIsRefused)
{
    // 'Bogus' is listed in objdated and still refused, so being in that list is not enough to make
    // a name linkable on this page.
    for (const char* objdated : {"Bogus", "Host Rocks", ""}) {
        SCOPED_TRACE(objdated);
        dm->Connect();  // closing the editor disconnected
        // Written before the editor opens, so that the form loads the changed category.
        exec({QString("UPDATE dpradage SET OBJDATED = '%1' WHERE DEPNO = 1").arg(objdated)});
        openDeposits();
        choosePage("Radiometric Age");
        script->expectMessage(MessageKind::Information, "What kind of object does this apply to?");
        click("buLinkDpradageOBJDATED");
        EXPECT_EQ(caption("buLinkDpradageOBJDATED"), "Link");
        // The refusal comes before any edit starts, so there is nothing for the user to cancel.
        EXPECT_EQ(datings().State(), DatasetState::Browse);
        editor->close();
    }
    EXPECT_EQ(script->remaining(), 0);
}

TEST_P(AgeDataTabsTest, ReferenceOfADating)
{
    openDeposits();
    choosePage("Radiometric Age");
    // The handler stands in for the user: it leaves the chosen number in SelectedRefNo and returns
    // Ok, which is how the caller learns the reference.
    script->expectModal("fmSelectRef", [](vandra::ui::Form&) {
        SelectedRefNo = 5;
        return ModalResult::Ok;
    });
    click("buLinkDpradageREFNO");
    EXPECT_EQ(caption("buLinkDpradageREFNO"), "Unlink");
    // TITLE and PUBYEAR belong to refmain and appear as soon as REFNO is set, before the dating is
    // posted.
    EXPECT_EQ(datings().FieldByName("TITLE")->AsString(), "Gold in slate");
    EXPECT_EQ(datings().FieldByName("PUBYEAR")->AsInteger(), 1999);
    press("dnDpradage", NavigateButton::Post);
    EXPECT_EQ(scalar("SELECT REFNO FROM dpradage WHERE DEPNO = 1").toInt(), 5);
    click("buLinkDpradageREFNO");
    EXPECT_EQ(caption("buLinkDpradageREFNO"), "Link");
    EXPECT_TRUE(datings().FieldByName("TITLE")->IsNull());
    EXPECT_EQ(script->remaining(), 0);
}

// The text is split at the comma, and the one character after it is dropped as the separator.
// "Devonian, Late" gives "Late", while "Devonian,Late" gives "ate".
TEST_P(AgeDataTabsTest, AgeToolSplitsAgeAndQualifier)
{
    const struct {
        const char* entry;
        const char* age;
        const char* qualifier;
    } cases[] = {{"Devonian", "Devonian", ""}, {"Devonian, Late", "Devonian", "Late"},
                 {"Devonian,Late", "Devonian", "ate"}, {"", "", ""}};
    TfmDeposit& fm = openDeposits();
    choosePage("Geological Age");
    press("dnDpagets", NavigateButton::Insert);
    Table& ages = dm->table("dpagets");
    EXPECT_EQ(ages.FieldByName("RANK")->AsInteger(), 1);
    auto& start = static_cast<vandra::ui::ComboBox&>(fm.control("cbSTARTAGE"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        start.setText(c.entry);
        // The handler is called directly after setText; with true it fills STARTAGE and STARTQU.
        // Each case overwrites both fields, so the empty entry also proves that old values are
        // cleared.
        ageDataTabsOf(fm).AgeComboChange(true);
        EXPECT_EQ(ages.FieldByName("STARTAGE")->AsString(), c.age);
        EXPECT_EQ(ages.FieldByName("STARTQU")->AsString(), c.qualifier);
    }
    start.setText("Permian, Early");
    ageDataTabsOf(fm).AgeComboChange(true);
    press("dnDpagets", NavigateButton::Post);
    // Posting empties the combo box, while the split value stays in the row.
    EXPECT_EQ(start.text(), "");
    EXPECT_EQ(scalar("SELECT STARTQU FROM dpagets WHERE DEPNO = 1").toString(), "Early");
    EXPECT_EQ(ages.State(), DatasetState::Browse);
}

// The age-data tabs of the ranked-tab pattern reach the same rules through the frame's hooks.
TEST_P(AgeDataTabsTest, MineralogyMovesAndDeletesKeepTheirDatings)
{
    // Gold, at rank 2, is the dated mineral, and the fixture's dating is pointed at it.
    exec({"INSERT INTO dpmnrlgy (DEPNO, RANK, MINERAL) VALUES (1, 1, 'Pyrite')",
          "INSERT INTO dpmnrlgy (DEPNO, RANK, MINERAL) VALUES (1, 2, 'Gold')",
          QString("UPDATE dpmnrlgy SET AGEDATA = %1 WHERE RANK = 2").arg(GetParam() == Kind::SQLite ? "1" : "'T'"),
          "UPDATE dpradage SET OBJDATED = 'Mineralogy', OBJRANK = 2 WHERE DEPNO = 1"});
    openDeposits();
    choosePage("Mineralogy");
    Table& minerals = dm->table("dpmnrlgy");
    // Puts the cursor on Gold, the row that the up button then moves.
    minerals.Last();
    click("sbUpDpmnrlgy");
    // Gold went from rank 2 to 1 and the dating's OBJRANK followed it in the database.
    EXPECT_EQ(scalar("SELECT OBJRANK FROM dpradage WHERE DEPNO = 1").toInt(), 1);
    // The cursor stays with the moved row, so the delete below hits Gold and not Pyrite.
    EXPECT_EQ(minerals.FieldByName("MINERAL")->AsString(), "Gold");
    script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    press("dnDpmnrlgy", NavigateButton::Delete);
    EXPECT_EQ(count("dpmnrlgy"), 1);
    // The dating itself survives the delete with its link cleared.
    EXPECT_TRUE(scalar("SELECT OBJRANK FROM dpradage WHERE DEPNO = 1").isNull());
    EXPECT_EQ(script->remaining(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AgeDataTabsTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
