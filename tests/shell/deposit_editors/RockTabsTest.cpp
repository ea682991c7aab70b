// The rock tabs on both database kinds: the category-filtered host-rock list (a quote in the category,
// a lookup row without a rock name, the lookup table left closed and unfiltered), the category and rock
// checks with their warnings, the checks a navigator's Post repeats, the rank buttons and Delete of a
// rock table keeping its datings, the lists a rock tab and its sub-pages fill when shown, and the group
// editor's differences.
#include <stdexcept>
#include <gtest/gtest.h>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Hints.h"
#include "platform/ui/PageControl.h"
#include "shell/deposit_editors/RockTabs.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;
using vandra::ui::ComboBox;
using vandra::ui::NavigateButton;

const QString hostRockWarning = "The value you entered for HOSTROCK is not valid.\nIf you really need to add a new "
                                "value, you can\ndo so in the Lookup Tables module.";
const QString categoryWarning = "The value you entered for CATEGORY is not valid.\nIf you really need to add a new "
                                "value, you\ncan do so in the Lookup Tables module.";

class RockTabsTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)",
              "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (1, 'Slate', 'Meta')",
              "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (2, 'Schist', 'Meta')",
              "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (3, 'Granite', 'Int''rusive')",
              "INSERT INTO hostrock (HOSTROCKID, HOSTCAT) VALUES (4, 'Meta')",
              "INSERT INTO dphostrx (DEPNO, RANK, HOSTCAT) VALUES (1, 1, 'Meta')",
              "INSERT INTO dphostrx (DEPNO, RANK) VALUES (1, 2)",
              QString("UPDATE dphostrx SET AGEDATA = %1 WHERE RANK = 2").arg(GetParam() == Kind::SQLite ? "1" : "'T'"),
              "INSERT INTO dpradage (DEPNO, RANK, OBJDATED, OBJRANK) VALUES (1, 1, 'Host Rocks', 2)"});
    }
    ComboBox& combo(const QString& name) { return static_cast<ComboBox&>(editor->control(name)); }
    Table& hostRocks() { return dm->table("dphostrx"); }
    void setRow(const QString& column, const QString& value)
    {
        hostRocks().Edit();
        hostRocks().FieldByName(column)->SetAsString(value);
    }
    QString objrank()
    {
        const QVariant rank = scalar("SELECT OBJRANK FROM dpradage WHERE DEPNO = 1");
        return rank.isNull() ? "-" : rank.toString();
    }
};

TEST_P(RockTabsTest, HostRockListFollowsTheCategory)
{
    TfmDeposit& fm = openDeposits();
    choosePage("Host Rocks");
    RockTabs& rocks = rockTabsOf(fm);
    ComboBox& list = combo("cbDphostrxHOSTROCK");
    EXPECT_EQ(combo("cbDphostrxHOSTCAT").items(), QStringList({"Int'rusive", "Meta"}));
    EXPECT_TRUE(list.items().isEmpty());  // built only by the filter

    rocks.FilterHostRocks("Int'rusive");
    EXPECT_EQ(list.items(), QStringList{"Granite"});
    EXPECT_EQ(list.toolTip(), vandra::ui::longHint("Current category: Int'rusive"));
    rocks.FilterHostRocks("Meta");  // its row without a rock name is skipped
    EXPECT_EQ(list.items(), QStringList({"Schist", "Slate"}));
    EXPECT_EQ(rocks.HostCategory(), "Meta");
    EXPECT_FALSE(dm->hostrock->Active());
    EXPECT_FALSE(dm->hostrock->Filtered());
    EXPECT_EQ(dm->hostrock->Filter(), "");

    // A rock of another category: the list is rebuilt for the row's known category, then the warning.
    setRow("HOSTROCK", "Granite");
    script->expectMessage(MessageKind::Warning, hostRockWarning);
    rocks.RockExit(0);
    EXPECT_EQ(list.items(), QStringList({"Schist", "Slate"}));
    setRow("HOSTROCK", "SLATE");  // another letter case counts as listed
    rocks.RockExit(0);

    // A category that is no category: the warning, and every host rock listed; the value stays.
    setRow("HOSTCAT", "Bogus");
    combo("cbDphostrxHOSTCAT").setText("Bogus");
    script->expectMessage(MessageKind::Warning, categoryWarning);
    rocks.CategoryExit(0);
    EXPECT_EQ(list.items(), QStringList({"Granite", "Schist", "Slate"}));
    EXPECT_EQ(rocks.HostCategory(), "");
    EXPECT_EQ(hostRocks().FieldByName("HOSTCAT")->AsString(), "Bogus");
    EXPECT_EQ(script->remaining(), 0);
}

TEST_P(RockTabsTest, BrowseModeBuildsNoList)
{
    EditingAllowed = false;
    script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::No);
    TfmDeposit& fm = openDeposits();
    rockTabsOf(fm).FilterHostRocks("Meta");
    EXPECT_TRUE(combo("cbDphostrxHOSTROCK").items().isEmpty());
    EXPECT_EQ(rockTabsOf(fm).HostCategory(), "");
}

TEST_P(RockTabsTest, RankButtonsAndDeleteKeepTheDatings)
{
    openDeposits();
    choosePage("Host Rocks");
    hostRocks().Last();
    static_cast<QAbstractButton&>(editor->control("sbUpDphostrx")).click();
    EXPECT_EQ(objrank(), "1");  // the dated row moved to rank 1, its dating with it
    EXPECT_EQ(hostRocks().FieldByName("RANK")->AsInteger(), 1);
    script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
    static_cast<vandra::ui::DBNavigator&>(editor->control("dnDphostrx")).click(NavigateButton::Delete);
    EXPECT_EQ(count("dphostrx"), 1);
    EXPECT_EQ(objrank(), "-");  // unlinked with the delete
    EXPECT_EQ(script->remaining(), 0);
}

TEST_P(RockTabsTest, ShowingARockTabFillsItsFreeTextLists)
{
    exec({"INSERT INTO dpgeol (DEPNO) VALUES (2)",
          "INSERT INTO dphostrx (DEPNO, RANK, HOSTRQUL) VALUES (2, 1, 'sheared')",
          "UPDATE dphostrx SET HOSTRQUL = 'altered' WHERE DEPNO = 1 AND RANK = 1",
          "INSERT INTO dphstrat (DEPNO, DPHRANK, RANK, HOSTRNAM) VALUES (2, 1, 1, 'Bay Group')",
          "INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 1)",
          "INSERT INTO dpclith (DEPNO, DPCRANK, RANK, LITHCOMP) VALUES (2, 1, 1, 'chert')",
          "INSERT INTO lithcomp (LITHCOMP) VALUES ('basalt')"});
    TfmDeposit& fm = openDeposits();
    EXPECT_EQ(combo("cbDpclithLITHCOMP").items(), QStringList{"basalt"});  // the lookup list of the show
    choosePage("Host Rocks");
    EXPECT_EQ(combo("cbDphostrxHOSTRQUL").items(), QStringList({"altered", "sheared"}));  // every deposit's
    EXPECT_EQ(combo("cbDphstratHOSTRNAM").items(), QStringList{"Bay Group"});
    choosePage("Country Rocks");
    EXPECT_EQ(combo("cbDpclithLITHCOMP").items(), QStringList{"chert"});
    EXPECT_EQ(fm.control("cbDpctryrxCTRYRQUL").isVisible(), true);
    // A typed text joins the list when the combo is left.
    combo("cbDpctryrxCTRYRQUL").setText("folded");
    combo("cbDpctryrxCTRYRQUL").onExit();
    EXPECT_EQ(combo("cbDpctryrxCTRYRQUL").items(), QStringList{"folded"});
}

// Post repeats the rock check and the four lookup checks in their order, not the category's nor the
// qualifier's; a rock outside the list rebuilds it for every host rock when the category is unknown.
TEST_P(RockTabsTest, HostRockPostRepeatsTheRockAndLookupChecks)
{
    TfmDeposit& fm = openDeposits();
    choosePage("Host Rocks");
    auto& navigator = static_cast<vandra::ui::DBNavigator&>(fm.control("dnDphostrx"));
    navigator.click(NavigateButton::Insert);
    EXPECT_EQ(hostRocks().FieldByName("RANK")->AsInteger(), 3);
    for (const auto& [column, value] : {std::pair{"HOSTCAT", "Bogus"}, {"HOSTROCK", "Basalt"}, {"METGRADE", "low"},
                                        {"HSERIES", "s"}, {"HDEPSET", "d"}, {"COMPONENT", "c"}, {"HOSTRQUL", "q"}})
        hostRocks().FieldByName(column)->SetAsString(value);
    script->expectMessage(MessageKind::Warning, hostRockWarning);
    for (const char* column : {"METGRADE", "HSERIES", "HDEPSET", "COMPONENT"})
        script->expectMessage(MessageKind::Confirmation,
                              QString("The value you entered for %1 is not in the\nlookup table.  Do you wish to add "
                                      "it to the list?")
                                  .arg(column),
                              ModalResult::No);
    navigator.click(NavigateButton::Post);
    EXPECT_EQ(script->remaining(), 0);
    EXPECT_EQ(count("dphostrx", "RANK = 3 AND HOSTROCK = 'Basalt' AND HOSTCAT = 'Bogus'"), 1);
    EXPECT_EQ(combo("cbDphostrxHOSTROCK").items(), QStringList({"Granite", "Schist", "Slate"}));
    EXPECT_EQ(rockTabsOf(fm).HostCategory(), "");
    EXPECT_THROW(fm.setComboExit("cbDphostrxMETGRADE", [] {}), std::logic_error);  // a lookup combo's own check
}

// Leaving the category combo (through the combo's own exit) lists its rocks; leaving it again with the
// same category reads nothing; a NULL category leaves the list; empty text lists every rock.
TEST_P(RockTabsTest, LeavingTheCategoryComboRebuildsOnlyOnAChange)
{
    TfmDeposit& fm = openDeposits();
    choosePage("Host Rocks");
    ComboBox& category = combo("cbDphostrxHOSTCAT");
    ComboBox& rocks = combo("cbDphostrxHOSTROCK");
    ASSERT_TRUE(hostRocks().Locate("RANK", 1));
    category.setText("Meta");
    category.onExit();
    EXPECT_EQ(rocks.items(), QStringList({"Schist", "Slate"}));
    EXPECT_EQ(rocks.toolTip(), vandra::ui::longHint("Current category: Meta"));
    exec({"INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (5, 'Phyllite', 'Meta')"});
    category.onExit();
    EXPECT_EQ(rocks.items(), QStringList({"Schist", "Slate"}));
    setRow("HOSTCAT", "META");  // another letter case than the list's category: rebuilt
    category.setText("META");
    category.onExit();
    EXPECT_EQ(rocks.items(), QStringList({"Phyllite", "Schist", "Slate"}));
    EXPECT_EQ(rockTabsOf(fm).HostCategory(), "META");
    hostRocks().FieldByName("HOSTCAT")->Clear();
    category.setText({});
    category.onExit();
    EXPECT_EQ(rockTabsOf(fm).HostCategory(), "META");
    setRow("HOSTCAT", "");
    category.onExit();
    EXPECT_EQ(rocks.items(), QStringList({"Granite", "Phyllite", "Schist", "Slate"}));
    EXPECT_EQ(rockTabsOf(fm).HostCategory(), "");
    // A rock typed on the row is looked up in the list now in place: no warning.
    setRow("HOSTROCK", "granite");
    rocks.onExit();
    EXPECT_EQ(script->remaining(), 0);
}

// Showing a rock tab brings its first sub-page forward; the Protolith page refills its lists when it
// is shown, the Stratigraphy names only when Host Rocks is.
TEST_P(RockTabsTest, RockTabShowsItsFirstSubPageAndTheirLists)
{
    TfmDeposit& fm = openDeposits();
    auto& sub = static_cast<vandra::ui::PageControl&>(fm.control("pcDphostrxDetail"));
    const auto chooseSub = [&](const QString& caption) {
        for (vandra::ui::TabSheet* page : sub.pages())
            if (page->caption() == caption)
                sub.tabBar()->setCurrentIndex(sub.pageIndex(page));
        ASSERT_EQ(sub.activePage()->caption(), caption);
    };
    choosePage("Host Rocks");
    EXPECT_EQ(sub.activePage()->caption(), "Protolith");
    exec({"INSERT INTO dphstrat (DEPNO, DPHRANK, RANK, HOSTRNAM) VALUES (1, 1, 1, 'Bay Group')",
          "INSERT INTO dphproto (DEPNO, DPHRANK, RANK, PROTOQUL) VALUES (1, 1, 1, 'fine')"});
    chooseSub("Stratigraphy");
    EXPECT_TRUE(combo("cbDphstratHOSTRNAM").items().isEmpty());
    chooseSub("Protolith");
    EXPECT_EQ(combo("cbDphprotoPROTOQUL").items(), QStringList{"fine"});
    chooseSub("Stratigraphy");
    choosePage("Names");
    choosePage("Host Rocks");
    EXPECT_EQ(sub.activePage()->caption(), "Protolith");
    EXPECT_EQ(combo("cbDphstratHOSTRNAM").items(), QStringList{"Bay Group"});
}

// The group editor: a series outside mseries is taken as typed and listed, and Post also checks the
// component; the deposit editor asks about both. The group's Lithology keeps its lookup list, its
// stratigraphic levels complete in the list control too, and its Host Names post without checks.
TEST_P(RockTabsTest, GroupEditorDiffersWhereItsTabsSay)
{
    const QString question = "The value you entered for %1 is not in the\nlookup table.  Do you wish to add it to "
                             "the list?";
    exec({"INSERT INTO dggeol (DGNO) VALUES (1)", "INSERT INTO dgctryrx (DGNO, RANK) VALUES (1, 1)",
          "INSERT INTO dgclith (DGNO, DGCRANK, RANK, LITHCOMP) VALUES (1, 1, 1, 'chert')",
          "INSERT INTO dpclith (DEPNO, DPCRANK, RANK, LITHCOMP) VALUES (1, 1, 1, 'chert')",
          "INSERT INTO lithcomp (LITHCOMP) VALUES ('basalt')", "INSERT INTO mseries (MSERIES) VALUES ('Alkaline')"});
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "group editor" : "deposit editor");
        TfmEditorFrame& fm = group ? static_cast<TfmEditorFrame&>(openGroups()) : openDeposits();
        const auto name = [&](const QString& deposit) { return group ? groupName(deposit) : deposit; };
        choosePage("Country Rocks");
        EXPECT_EQ(combo(name("cbDpclithLITHCOMP")).items(), group ? QStringList{"basalt"} : QStringList{"chert"});
        EXPECT_EQ(combo(name("cbDphstratSTRATLEVEL")).autoComplete(), group);
        choosePage("Related Igneous Rocks");
        auto& navigator = static_cast<vandra::ui::DBNavigator&>(fm.control(name("dnDpignrx")));
        navigator.click(NavigateButton::Insert);
        Table& igneous = dm->table(name("dpignrx"));
        EXPECT_EQ(igneous.FieldByName("RANK")->AsInteger(), 1);
        igneous.FieldByName("MSERIES")->SetAsString("Tholeiitic");
        igneous.FieldByName("COMPONENT")->SetAsString("Dyke");
        ComboBox& series = combo(name("cbDpignrxMSERIES"));
        series.setText("Tholeiitic");
        if (!group)
            script->expectMessage(MessageKind::Confirmation, question.arg("MSERIES"), ModalResult::No);
        else
            script->expectMessage(MessageKind::Confirmation, question.arg("COMPONENT"), ModalResult::No);
        navigator.click(NavigateButton::Post);
        EXPECT_EQ(script->remaining(), 0);
        EXPECT_EQ(series.items(), group ? QStringList({"Alkaline", "Tholeiitic"}) : QStringList{"Alkaline"});
        EXPECT_EQ(count("mseries"), 1);
        if (group) {
            choosePage("Host Names");
            auto& names = static_cast<vandra::ui::DBNavigator&>(fm.control("dnDghostnm"));
            names.click(NavigateButton::Insert);
            dm->table("dghostnm").FieldByName("HOSTNAME")->SetAsString("Bay assemblage");
            names.click(NavigateButton::Post);
            EXPECT_EQ(count("dghostnm", "RANK = 1 AND HOSTNAME = 'Bay assemblage'"), 1);
        }
        fm.close();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RockTabsTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
