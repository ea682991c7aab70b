// The editors' frame as the user sees it: showing in edit and browse mode, the user's tab list, page
// changes, the status panels and closing, on both database kinds.
#include <gtest/gtest.h>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBNavigator.h"
#include "shell/core/EditorWindows.h"
#include "shell/core/HintsExport.h"
#include "shell/core/pickers/dpqueries.h"
#include "shell/deposit_editors/InstallEditors.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;

// An empty class, so that the suite has its own name and can be instantiated for the database
// kinds apart from other tests on EditorTest.
class EditorFrameTest : public EditorTest {};

// Sets whether a table counts as ordered, which the editors show in their status panels. To be
// called before an editor is opened: it opens and closes tabledoc, which an open editor keeps
// active.
void setOrdered(TdmGlobal& dm, const QString& table, bool ordered)
{
    vandra::data::Table& doc = *dm.tabledoc;
    doc.Open();
    // A table already listed is edited and another is added, so a repeated call leaves one row for
    // each table.
    if (doc.Locate("TABLENAME", table))
        doc.Edit();
    else {
        doc.Insert();
        doc.FieldByName("TABLENAME")->SetAsString(table);
    }
    doc.FieldByName("ORDERED")->SetAsBoolean(ordered);
    doc.Post();
    doc.Close();
}

TEST_P(EditorFrameTest, DepositEditorOpensInEditModeAndClosesEverything)
{
    addRow("dpgeol", "DEPNO", 3);
    addRow("dpgeol", "DEPNO", 8);
    exec({"INSERT INTO depclan (DEPCLAN) VALUES ('Vein')", "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (1, 'Slate', 'Meta')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (2, 'Schist', 'Meta')"});
    // One ordered and one unordered table for the single-table pages, and one of each for Sample
    // Data, whose two tables are shown in separate panels.
    for (const auto& [table, ordered] : {std::pair{"dpname", false}, {"dpcom", true}, {"dpsample", false},
                                         {"dpsmpgrade", true}})
        setOrdered(*dm, table, ordered);
    TfmDeposit& fm = openDeposits();
    EXPECT_EQ(fm.windowTitle(), "VNX Kolvik -- Deposits");
    EXPECT_EQ(visibleCaptions(), DepositTabCaptions);
    EXPECT_EQ(startInfo->Label1->text(), "Loading combo boxes...");
    // One step for each combo filled. With every page visible the bar reaches its maximum; fewer
    // visible pages give fewer steps, as the tab list test shows.
    EXPECT_EQ(startInfo->pbInfo->maximum(), 76);
    EXPECT_EQ(startInfo->pbInfo->value(), 76);
    for (vandra::data::Table* t : {dm->dpgeol, dm->dpname, dm->tabledoc, dm->dpdg, dm->dgname})
        EXPECT_TRUE(t->Active()) << t->TableName().toStdString();
    // The membership table follows the current deposit while this editor is open. The link is made
    // on opening and has to be gone after closing.
    EXPECT_EQ(dm->dpdg->MasterSource(), dm->dsDpgeol);
    EXPECT_EQ(activeCaption(), "Names");
    EXPECT_EQ(fm.stbDeposits->panelText(1), "dpname is not ordered");
    EXPECT_TRUE(fm.buDelete->isEnabled());
    EXPECT_TRUE(fm.buQuery->isEnabled());
    EXPECT_FALSE(fm.buReport->isEnabled());
    EXPECT_EQ(fm.cbFilter->text(), "All deposits");
    // control finds a widget by its object name and returns it as a general type. The cast is not
    // checked at run time, so the class named here must be the widget's real one.
    EXPECT_EQ(static_cast<vandra::ui::ComboBox&>(fm.control("cbDpgeolDEPCLAN")).items(), QStringList{"Vein"});
    EXPECT_EQ(static_cast<vandra::ui::ComboBox&>(fm.control("cbDphostrxHOSTCAT")).items(), QStringList{"Meta"});

    // A page change opens the table of the new page and writes its state into the second panel.
    // The third is filled only where the page has another table.
    choosePage("Commodities");
    EXPECT_TRUE(dm->table("dpcom").Active());
    EXPECT_EQ(fm.stbDeposits->panelText(1), "dpcom is ordered");
    EXPECT_EQ(fm.stbDeposits->panelText(2), "");
    EXPECT_TRUE(fm.control("buRenumberDpcom").isEnabled());
    choosePage("Sample Data");
    EXPECT_EQ(fm.stbDeposits->panelText(1), "dpsample is not ordered");
    EXPECT_EQ(fm.stbDeposits->panelText(2), "dpsmpgrade is ordered");
    EXPECT_FALSE(dm->table("dpcom").Active());

    // The stored-query browser moves the editor to its chosen deposit.
    TfmDPQueries browser;
    // The first click brings up the browser. Once a deposit number has been left in
    // SelectedQueryDepno, the next click moves dpgeol to that row, here from deposit 3 to 8.
    fm.buQueryClick();
    EXPECT_TRUE(browser.isVisible());
    SelectedQueryDepno = 8;  // as the browser's double-click leaves it
    fm.buQueryClick();
    EXPECT_EQ(dm->dpgeol->FieldByName("DEPNO")->AsInteger(), 8);
    // The choice is a program-wide value, so it is cleared before it can steer a later editor.
    SelectedQueryDepno = 0;
    browser.close();

    fm.close();
    EXPECT_FALSE(dm->Connected());
    // Closing puts the links between the tables back as well as disconnecting: each editor changes
    // them for its own use, and the next one starts from the data module's own arrangement.
    EXPECT_EQ(dm->dpdg->MasterSource(), nullptr);
    EXPECT_EQ(dm->dgname->MasterSource(), dm->dsDggeol);
    EXPECT_EQ(dm->dpgeol->MasterSource(), nullptr);
}

TEST_P(EditorFrameTest, GroupEditorPreparesTheMembershipTablesAndGivesThemBack)
{
    addRow("dggeol", "DGNO", 2);
    TfmDepGroup& fm = openGroups();
    EXPECT_EQ(fm.windowTitle(), "VNX Kolvik -- Deposit Groups");
    EXPECT_EQ(visibleCaptions(), GroupTabCaptions);
    EXPECT_EQ(startInfo->pbInfo->value(), 76);
    EXPECT_FALSE(fm.buQuery->isEnabled());
    EXPECT_TRUE(dm->dpdg->Active());
    // In this editor the roles are turned round: dpdg has no master source, and dpname hangs on
    // dpdg so that it gives the names for a membership row.
    EXPECT_EQ(dm->dpdg->MasterSource(), nullptr);
    EXPECT_EQ(dm->dpname->MasterSource(), &dm->dataSource("dsDpdg"));
    EXPECT_TRUE(fm.control("buLinkDeposit").isEnabled());
    choosePage("Host Names");
    EXPECT_TRUE(dm->table("dghostnm").Active());
    // Only the start is compared, because this test does not set the table's ordered flag.
    EXPECT_TRUE(fm.stbDepositGroups->panelText(1).startsWith("dghostnm is "));
    fm.close();
    EXPECT_FALSE(dm->Connected());
    // The deposit editor needs the names to follow dpgeol again.
    EXPECT_EQ(dm->dpname->MasterSource(), dm->dsDpgeol);
}

TEST_P(EditorFrameTest, MasterPanelTabOrderGoesDownTheLeftColumnFirst)
{
    TfmDeposit& fm = openDeposits();
    const QStringList order{"cbDpgeolDEPCLAN",   "dbeDpgeolGEOLPROV", "dbeDpgeolGSUBPROV", "dbeDpgeolGDISTRICT",
                            "cbDpgeolOBJLOC",    "cbDpgeolHOWLOC",    "dbeDpgeolLONGDEG",  "dbeDpgeolLONGMIN",
                            "dbeDpgeolLONGSEC",  "cbDpgeolEW",        "dbeDpgeolLATDEG",   "dbeDpgeolLATMIN",
                            "dbeDpgeolLATSEC",   "cbDpgeolNS",        "dbeDpgeolACCURACY", "dbcbDpgeolLLCOMPUTED",
                            "cbDpgeolDATUM"};
    for (int i = 0; i + 1 < order.size(); ++i) {
        // The next member of the list met along the focus chain is the next in order.
        QWidget* w = fm.control(order.at(i)).nextInFocusChain();
        // Controls outside the list are passed over. The focus chain is a ring, so the walk ends
        // at the latest at the control it started from, and a broken order fails the comparison
        // instead of looping for ever.
        while (!order.contains(w->objectName()))
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), order.at(i + 1));
    }
}

TEST_P(EditorFrameTest, UserTabListOrdersAndHidesThePages)
{
    // The steps are the four master combos plus those of the pages: Comments and Names add 2 and
    // give 6, Host Rocks adds 11 and gives 15, and an empty tab list leaves 4.
    const struct {
        QStringList user;
        QStringList visible;
        int comboSteps;  // the four master combos and those of the visible pages
    } cases[] = {
        {{"Comments", "Names"}, {"Comments", "Names"}, 6},
        // An entry that matches no page moves nothing: the page at its position stays visible.
        {{"names", "Commodities"}, {"Names", "Commodities"}, 6},
        {{"Host Rocks"}, {"Host Rocks"}, 15},
        {{}, {}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.join(',').toStdString());
        // The list is read when the editor opens, so it has to be set first.
        UserDepositTabs = c.user;
        openDeposits();
        EXPECT_EQ(visibleCaptions(), c.visible);
        EXPECT_EQ(startInfo->pbInfo->value(), c.comboSteps);
        // The fixture builds the next window before it lets go of the old one. Closing here makes
        // the old editor give back the tables and the connection first.
        editor->close();
    }
}

TEST_P(EditorFrameTest, EmptyMasterTableLeavesOnlyInsertNavigationFilterAndClose)
{
    TfmDeposit& fm = openDeposits();
    // Inserting has to stay possible, or a user could never create the first record. What works on
    // a current deposit is disabled, and the detail tables are not opened.
    EXPECT_TRUE(fm.buInsert->isEnabled());
    EXPECT_TRUE(fm.dnDpgeol->isEnabled());
    EXPECT_TRUE(fm.cbFilter->isEnabled());
    EXPECT_TRUE(fm.buClose->isEnabled());
    EXPECT_FALSE(fm.buDelete->isEnabled());
    EXPECT_FALSE(fm.paDpgeol->isEnabled());
    EXPECT_FALSE(fm.control("paDGNAMES").isEnabled());
    EXPECT_FALSE(fm.pcDepositDetail->isEnabled());
    EXPECT_FALSE(dm->table("dpcom").Active());
}

TEST_P(EditorFrameTest, BrowseModeHidesEmptyPagesOnRequest)
{
    EditingAllowed = false;
    addRow("dpgeol", "DEPNO", 1);
    addRow("dpgeol", "DEPNO", 2);
    addRow("dpcom", "DEPNO", 2);  // rows for another deposit keep the page
    UserDepositTabs = {"Names", "Commodities", "Tectonic Setting", "Deposit Status"};
    // The dialogs come up while the window is being shown, so they are scripted before it is
    // opened. The hidden pages are listed in the editor's own order, with Deposit Status before
    // Tectonic Setting, not in the order of the user's list.
    script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::Yes);
    script->expectMessage(MessageKind::Plain,
                          "The following tab pages have been hidden:\n\nNames\nDeposit Status\nTectonic Setting");
    TfmDeposit& fm = openDeposits();
    EXPECT_EQ(visibleCaptions(), QStringList{"Commodities"});
    EXPECT_EQ(startInfo->pbInfo->value(), 0);  // no combo filled
    EXPECT_FALSE(fm.buInsert->isEnabled());
    EXPECT_FALSE(fm.buDelete->isEnabled());
    EXPECT_FALSE(fm.control("buLinkGroup").isEnabled());
    EXPECT_FALSE(fm.control("buRenumberDpcom").isEnabled());  // the OnShow rule in browse mode
    fm.close();

    // No keeps every page, and the question comes at every opening; the browse-only program does not ask.
    script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::No);
    openDeposits();
    // All four pages of the user's list are still there, and no message about hidden pages was
    // expected.
    EXPECT_EQ(visibleCaptions().size(), 4);
    editor->close();
    // Under this program name the empty pages are hidden without the question, so only the closing
    // message is scripted. The fixture clears the name afterwards.
    ProgramName = QStringLiteral("KolvikBrowser");
    script->expectMessage(MessageKind::Plain,
                          "The following tab pages have been hidden:\n\nNames\nDeposit Status\nTectonic Setting");
    openDeposits();
    EXPECT_EQ(visibleCaptions(), QStringList{"Commodities"});
}

TEST_P(EditorFrameTest, GroupBrowseModeVisitsHostNamesBetweenItsNeighbours)
{
    EditingAllowed = false;
    addRow("dggeol", "DGNO", 1);
    UserGroupTabs = {"Host Rocks", "Host Names", "Geophysical-Chemical Signature"};
    script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::Yes);
    script->expectMessage(MessageKind::Plain, "The following tab pages have been hidden:\n\n"
                                              "Geophysical-Chemical Signature\nHost Names\nHost Rocks");
    TfmDepGroup& fm = openGroups();
    // All three pages are empty, so none is left. The buttons outside the pages keep their own
    // rule: showing linked deposits only reads and stays enabled, while linking would write and
    // does not.
    EXPECT_TRUE(visibleCaptions().isEmpty());
    EXPECT_TRUE(fm.control("buDisplayDeposits").isEnabled());
    EXPECT_FALSE(fm.control("buLinkDeposit").isEnabled());
}

TEST_P(EditorFrameTest, LeavingAPagePostsItsTablesAndClosesThemAsItsRuleSays)
{
    addRow("dpgeol", "DEPNO", 4);
    TfmDeposit& fm = openDeposits();
    choosePage("Commodities");
    vandra::data::Table& dpcom = dm->table("dpcom");
    // The row is left in insert without a Post, so that only the page change can store it. DEPNO
    // is not set here; the count shows that the new row took 4 from the master.
    dpcom.Insert();
    dpcom.FieldByName("RANK")->SetAsInteger(1);
    dpcom.FieldByName("COMMODITY")->SetAsString("Gold");
    choosePage("Names");
    EXPECT_EQ(count("dpcom", "DEPNO = 4"), 1);
    EXPECT_FALSE(dpcom.Active());

    choosePage("Metallic Signature");
    vandra::data::Table& signature = dm->table("dpmetsig");
    signature.Insert();
    signature.FieldByName("RANK")->SetAsInteger(1);
    signature.Post();
    vandra::data::Table& styleLink = dm->table("dpmetmin");
    // This row is also left unposted, but its table is one that the page closes without posting,
    // so the count stays at 0. The signature row above was posted by hand and is not in question.
    styleLink.Insert();
    styleLink.FieldByName("METSIGRK")->SetAsInteger(1);
    styleLink.FieldByName("MINSTLRK")->SetAsInteger(1);
    choosePage("NTS Map Data");
    EXPECT_EQ(count("dpmetmin"), 0);  // closed unposted
    EXPECT_FALSE(signature.Active());
    choosePage("Names");
    // Pages differ in what they close: dpnts and dpname stay active after their page is left,
    // unlike dpcom and dpmetsig.
    EXPECT_TRUE(dm->table("dpnts").Active());  // stays open once opened
    EXPECT_TRUE(dm->dpname->Active());
    EXPECT_TRUE(fm.stbDeposits->panelText(1).startsWith("dpname is "));
}

TEST_P(EditorFrameTest, RefusedPostKeepsThePageAndTheWindowOpen)
{
    addRow("dpgeol", "DEPNO", 4);
    // The trigger refuses any insert into dpcom, so the error comes from the database at the
    // moment the page posts its row.
    refuse("dpcom", "INSERT");
    TfmDeposit& fm = openDeposits();
    choosePage("Commodities");
    vandra::data::Table& dpcom = dm->table("dpcom");
    dpcom.Insert();
    dpcom.FieldByName("RANK")->SetAsInteger(1);
    script->expectApplicationError("refused by the test");
    choosePage("Names");
    // The page change is taken back, so the unposted row is still in view and can be corrected or
    // cancelled.
    EXPECT_EQ(activeCaption(), "Commodities");
    EXPECT_TRUE(dpcom.Active());

    // The same row is still pending, and closing tries to post it again, so the error is expected
    // a second time.
    script->expectApplicationError("refused by the test");
    fm.close();
    EXPECT_TRUE(fm.isVisible());
    EXPECT_TRUE(dm->Connected());
    EXPECT_TRUE(fm.buClose->isEnabled());
    // With the row given up there is nothing left to post, and the next close goes through.
    dpcom.Cancel();
    fm.close();
    EXPECT_FALSE(fm.isVisible());
    EXPECT_FALSE(dm->Connected());
}

TEST_P(EditorFrameTest, PageRankButtonsNavigatorAndSheetHooksAreWired)
{
    addRow("dpgeol", "DEPNO", 4);
    // The ranks 2 and 5 leave gaps on purpose: renumbering turns them into 1 and 2, so Zinc ends
    // at 2.
    exec({"INSERT INTO dpcom (DEPNO, RANK, COMMODITY) VALUES (4, 2, 'Gold')",
          "INSERT INTO dpcom (DEPNO, RANK, COMMODITY) VALUES (4, 5, 'Zinc')"});
    TfmDeposit& fm = openDeposits();
    int shown = 0;
    fm.setSheetHook("tsDpnts", [&] { ++shown; });
    // A hook is accepted only for sheets that provide for one. Others throw instead of quietly
    // never calling it.
    EXPECT_THROW(fm.setSheetHook("tsDpcom", [] {}), std::logic_error);  // a plain ranked page
    choosePage("Commodities");
    static_cast<QPushButton&>(fm.control("buRenumberDpcom")).click();
    EXPECT_EQ(scalar("SELECT RANK FROM dpcom WHERE COMMODITY = 'Zinc'").toInt(), 2);
    auto& navigator = static_cast<vandra::ui::DBNavigator&>(fm.control("dnDpcom"));
    // The new row is numbered after the highest rank: 2 after the renumbering, so 3.
    navigator.click(vandra::ui::NavigateButton::Insert);
    vandra::data::Table& dpcom = dm->table("dpcom");
    EXPECT_EQ(dpcom.FieldByName("RANK")->AsInteger(), 3);
    // Without this the page change below would post the new row.
    dpcom.Cancel();
    choosePage("NTS Map Data");
    EXPECT_EQ(shown, 1);

    // The header lists the names in rank order, so a move on Names refreshes it.
    exec({"INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (4, 1, 'Alpha')",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (4, 2, 'Beta')"});
    choosePage("Names");
    // The names were inserted by SQL past the table, which has to read them again. Last then
    // stands on Beta, rank 2, and the button moves it above Alpha.
    dm->dpname->Refresh();
    dm->dpname->Last();
    static_cast<QToolButton&>(fm.control("sbUpDpname")).click();
    EXPECT_EQ(static_cast<QLineEdit&>(fm.control("edDPNAMES")).text(), "Beta / Alpha");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorFrameTest, bothKinds(), kindParamName);

// The hints export creates the editors without a database and lists their real controls.
TEST(EditorHintsExport, ListsTheEditorsControlsWithTheirHints)
{
    // The editors reach the data module through dmGlobal and take their pages from the standard
    // tab lists, so both are set before a window is created.
    TdmGlobal dm;  // never connected
    dmGlobal = &dm;
    BuildStandardTabLists();
    {
        // The inner block destroys both windows while dmGlobal still points to the data module.
        TfmDeposit deposits;
        const QStringList lines = formHintLines(deposits, "dp");
        // A line holds the prefix, the control's name and its hint, divided by tabs; the hint has
        // its short and its long text divided by a bar. A control without a hint is still listed,
        // with nothing after the second tab.
        EXPECT_TRUE(lines.contains("dp\tbuInsert\tInsert new deposit|Insert a new deposit record"));
        EXPECT_TRUE(lines.contains("dp\tbuRenumberDphlith\tRenumber records|Press to renumber records from 1 to N"));
        EXPECT_TRUE(lines.contains("dp\tbuLinkdpmetmin\tLink MinStyle|Link to Mineralization Style Record"));
        // The navigator counts and the page positions are fixed numbers, so adding or moving a
        // page means adjusting them here and for the groups below.
        EXPECT_EQ(deposits.findChildren<vandra::ui::DBNavigator*>().size(), 43);
        EXPECT_EQ(deposits.dnDpgeol->button(vandra::ui::NavigateButton::Refresh)->toolTip(), "Refresh");
        EXPECT_EQ(deposits.pcDepositDetail->pages().at(16)->caption(), "Deposit Status");
        TfmDepGroup groups;
        const QStringList groupLines = formHintLines(groups, "dg");
        EXPECT_TRUE(groupLines.contains("dg\tbuDisplayDeposits\tDisplay|Display the deposits linked to this deposit group"));
        EXPECT_TRUE(groupLines.contains("dg\tdnDghostnm\t"));
        EXPECT_EQ(groups.findChildren<vandra::ui::DBNavigator*>().size(), 44);
        EXPECT_EQ(groups.pcDepositGroupDetail->pages().at(17)->caption(), "Deposit Group Status");
    }
    // The editors are installed before createEditor is asked for them. The casts make sure that
    // each command yields its own class and not just some window.
    installDepositEditors();
    EXPECT_NE(dynamic_cast<TfmDeposit*>(createEditor(EditorCommand::Deposit).get()), nullptr);
    EXPECT_NE(dynamic_cast<TfmDepGroup*>(createEditor(EditorCommand::DepositGroup).get()), nullptr);
    ClearTabLists();
    dmGlobal = nullptr;
}

} // namespace
} // namespace kolvik::test
