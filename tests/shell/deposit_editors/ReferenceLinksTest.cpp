// The References, Deposit Type and Sample Data pages on both database kinds: linking a reference (twice,
// and a post refused for another reason), unlinking (none linked; the citations stay), the citations'
// rank and source flags, the Link/Unlink captions of the deposit types by their row, the types' header,
// the Link buttons' rank initialisers, and the samples with their grades and weights.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QToolButton>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "shell/core/pickers/selref.h"
#include "shell/deposit_editors/ReferenceTabs.h"
#include "tests/shell/deposit_editors/EditorFixture.h"

namespace kolvik::test {
namespace {

class ReferenceLinksTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO refmain (REFNO, TITLE) VALUES (5, 'Five')",
              "INSERT INTO refmain (REFNO, TITLE) VALUES (6, 'Six')"});
        references = std::make_unique<TfmSelectRef>();
    }
    void TearDown() override
    {
        references.reset();
        EditorTest::TearDown();
    }
    void pickReference(int refno)
    {
        script->expectModal("fmSelectRef", [refno](vandra::ui::Form&) {
            SelectedRefNo = refno;
            return ModalResult::Ok;
        });
    }
    void click(const QString& name) { static_cast<QAbstractButton&>(editor->control(name)).click(); }
    QString caption(const QString& name) { return static_cast<QAbstractButton&>(editor->control(name)).text(); }
    void press(const QString& navigator, vandra::ui::NavigateButton button)
    {
        static_cast<vandra::ui::DBNavigator&>(editor->control(navigator)).click(button);
    }
    template <typename W>
    W& widget(const QString& name)
    {
        return static_cast<W&>(editor->control(name));
    }
    // The focus comes to a control from another one of the window.
    void enter(const QString& name)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&editor->control(name), &in);
    }
    QString notInLookup(const QString& column)
    {
        return "The value you entered for " + column
            + " is not in the\nlookup table.  Do you wish to add it to the list?";
    }

    std::unique_ptr<TfmSelectRef> references;
};

TEST_P(ReferenceLinksTest, LinkingAndUnlinkingReferences)
{
    openDeposits();
    choosePage("References");
    script->expectMessage(MessageKind::Plain, "That reference is not linked to this deposit!");
    click("buUnlinkReference");
    pickReference(5);
    click("buLinkReference");
    EXPECT_EQ(count("dpref", "DEPNO = 1 AND REFNO = 5"), 1);
    pickReference(5);
    script->expectMessage(MessageKind::Plain, "This record is already linked!");
    click("buLinkReference");
    EXPECT_EQ(count("dpref"), 1);
    pickReference(0);  // cancelled
    click("buLinkReference");
    // Another failure of the post is its own error, not "already linked".
    refuse("dpref", "INSERT");
    pickReference(6);
    script->expectApplicationError("refused by the test");
    click("buLinkReference");
    EXPECT_EQ(count("dpref"), 1);
    EXPECT_EQ(dm->table("dpref").State(), vandra::data::DatasetState::Browse);

    exec({"INSERT INTO dprefx (DEPNO, REFNO, RANK) VALUES (1, 5, 1)"});
    click("buUnlinkReference");
    EXPECT_EQ(count("dpref"), 0);
    EXPECT_EQ(count("dprefx"), 1);  // the editor deletes only the link
    EXPECT_EQ(script->remaining(), 0);
}

TEST_P(ReferenceLinksTest, TypeLinkButtonFollowsItsRow)
{
    exec({"INSERT INTO dpdeptyp (DEPNO, RANK) VALUES (1, 1)", "INSERT INTO dpdeptyp (DEPNO, RANK, REFNO) VALUES (1, 2, 6)"});
    openDeposits();
    choosePage("Deposit Type");
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Link");
    vandra::data::Table& types = dm->table("dpdeptyp");
    types.First();
    types.Next();
    editor->UpdateLinkButtons();
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Unlink");
    click("buLinkDpdeptypREFNO");  // unlink: REFNO and its looked-up title go, the row stays in edit
    EXPECT_TRUE(types.FieldByName("REFNO")->IsNull());
    EXPECT_TRUE(types.FieldByName("TITLE")->IsNull());
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Link");
    types.Cancel();
    types.Next();  // past the end
    editor->UpdateLinkButtons();
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Link");
    pickReference(5);
    types.First();
    click("buLinkDpdeptypREFNO");
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Unlink");  // before the row is posted
    EXPECT_EQ(types.FieldByName("TITLE")->AsString(), "Five");
    EXPECT_EQ(script->remaining(), 0);
}

TEST_P(ReferenceLinksTest, GroupEditorSaysGroup)
{
    exec({"INSERT INTO dggeol (DGNO) VALUES (1)"});
    openGroups();
    choosePage("References");
    script->expectMessage(MessageKind::Plain, "That reference is not linked to this deposit group!");
    click("buUnlinkReference");
    pickReference(6);
    click("buLinkReference");
    EXPECT_EQ(count("dgref", "DGNO = 1 AND REFNO = 6"), 1);
    EXPECT_EQ(script->remaining(), 0);
}

// A citation needs a reference row; entering a source flag starts one with the next rank under the
// reference and every flag False; a click stores True. The group's flags and boxes bear their own names.
TEST_P(ReferenceLinksTest, CitationsRankUnderTheirReferenceWithTheirFlags)
{
    using vandra::ui::NavigateButton;
    exec({"INSERT INTO dggeol (DGNO) VALUES (1)"});
    struct Side {
        bool group;
        QString links, citations, flag, key;
    };
    for (const Side& s : {Side{false, "dpref", "dprefx", "HOSTRSC", "DEPNO"},
                          Side{true, "dgref", "dgrefx", "HOSTNAMSC", "DGNO"}}) {
        SCOPED_TRACE(s.citations.toStdString());
        s.group ? static_cast<TfmEditorFrame&>(openGroups()) : openDeposits();
        const QString name = componentName(s.citations);
        choosePage("References");
        vandra::data::Table& citations = dm->table(s.citations);
        script->expectMessage(MessageKind::Warning, "There is no master record for this detail record");
        press("dn" + name, NavigateButton::Insert);
        citations.Cancel();
        EXPECT_EQ(count(s.citations), 0);

        exec({QString("INSERT INTO %1 (%2, REFNO) VALUES (1, 5)").arg(s.links, s.key),
              QString("INSERT INTO %1 (%2, REFNO, RANK) VALUES (1, 5, 1)").arg(s.citations, s.key)});
        dm->table(s.links).Refresh();
        citations.Refresh();
        citations.Append();
        auto& box = widget<vandra::ui::DBCheckBox>("dbcb" + name + s.flag);
        ASSERT_TRUE(box.onEnter);
        box.onEnter();  // the row's rank initialiser
        EXPECT_EQ(citations.FieldByName("RANK")->AsInteger(), 2);
        for (const QString& flag : editor->frame().side->citationFlags)
            EXPECT_FALSE(citations.FieldByName(flag)->AsBoolean()) << flag.toStdString();
        box.click();
        press("dn" + name, NavigateButton::Post);
        citations.Refresh();
        ASSERT_TRUE(citations.Locate(s.key + ";REFNO;RANK", QVariantList{1, 5, 2}));
        EXPECT_TRUE(citations.FieldByName(s.flag)->AsBoolean());
        EXPECT_EQ(widget<QLineEdit>("dbe" + name + "REFNO").isReadOnly(), true);
        editor->close();
    }
    EXPECT_EQ(widget<QAbstractButton>("dbcbDgrefxHOSTNAMSC").text(), "HOSTNAME:");
    EXPECT_EQ(widget<QAbstractButton>("dbcbDgrefxDGSTATSC").text(), "DGSTAT:");
    EXPECT_EQ(widget<vandra::ui::DBCheckBox>("dbcbDgrefxASSAYS").link().fieldName(), "ASSAYSRC");
    EXPECT_EQ(script->remaining(), 0);
}

// The types' header follows the navigator and the type combo; the Link button follows the row the
// navigator or a click in the grid makes current.
TEST_P(ReferenceLinksTest, DepositTypesRefreshTheHeaderAndTheirLinkButton)
{
    using vandra::ui::NavigateButton;
    exec({"INSERT INTO deptype (DEPTYPE) VALUES ('Porphyry')", "INSERT INTO deptype (DEPTYPE) VALUES ('Skarn')",
          "INSERT INTO dpdeptyp (DEPNO, RANK, DEPTYPE, REFNO) VALUES (1, 1, 'Porphyry', 5)"});
    openDeposits();
    auto& header = widget<QLineEdit>("edDEPTYPE");
    EXPECT_EQ(header.text(), "Porphyry");
    choosePage("Deposit Type");
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Unlink");
    vandra::data::Table& types = dm->table("dpdeptyp");
    press("dnDpdeptyp", NavigateButton::Insert);
    EXPECT_EQ(types.FieldByName("RANK")->AsInteger(), 2);
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Link");
    types.FieldByName("DEPTYPE")->SetAsString("Skarn");
    press("dnDpdeptyp", NavigateButton::Post);
    EXPECT_EQ(header.text(), "Porphyry / Skarn");
    auto& grid = widget<vandra::ui::DBCtrlGrid>("dbcgDpdeptyp");
    grid.clickPlace(1 - grid.panelIndex());  // the other type's place
    EXPECT_EQ(types.FieldByName("RANK")->AsInteger(), 1);
    EXPECT_EQ(caption("buLinkDpdeptypREFNO"), "Unlink");

    // Leaving the type combo checks the value, then writes the header.
    types.Edit();
    types.FieldByName("DEPTYPE")->SetAsString("Vein");
    script->expectMessage(MessageKind::Confirmation, notInLookup("DEPTYPE"), ModalResult::Yes);
    widget<vandra::ui::ComboBox>("cbDpdeptypDEPTYPE").onExit();
    EXPECT_EQ(count("deptype", "DEPTYPE = 'Vein'"), 1);
    EXPECT_EQ(header.text(), "Porphyry / Skarn");  // the header lists the stored types
    types.Post();
    widget<vandra::ui::ComboBox>("cbDpdeptypDEPTYPE").onExit();  // a known value: no question
    EXPECT_EQ(header.text(), "Vein / Skarn");
    EXPECT_EQ(script->remaining(), 0);
}

// Entering a Link button on a page without rows starts its first row, ranked.
TEST_P(ReferenceLinksTest, EnteringALinkButtonRanksANewRow)
{
    exec({"INSERT INTO dggeol (DGNO) VALUES (1)"});
    openDeposits();
    for (const auto& [page, table] : {std::pair{"Deposit Type", "dpdeptyp"}, {"Sample Data", "dpsample"}}) {
        SCOPED_TRACE(table);
        choosePage(page);
        enter("buLink" + componentName(table) + "REFNO");
        vandra::data::Table& rows = dm->table(table);
        EXPECT_EQ(rows.State(), vandra::data::DatasetState::Insert);
        EXPECT_EQ(rows.FieldByName("RANK")->AsInteger(), 1);
        rows.Cancel();
    }
    // The group editor runs the same handlers on its own tables; a grade needs a sample.
    editor->close();
    openGroups();
    choosePage("Deposit Type");
    referenceTabsOf(*editor).buLinkDpdeptypREFNOEnter();
    EXPECT_EQ(dm->table("dgdeptyp").FieldByName("RANK")->AsInteger(), 1);
    dm->table("dgdeptyp").Cancel();
    choosePage("Sample Data");
    script->expectMessage(MessageKind::Warning, "There is no master record for this detail record");
    referenceTabsOf(*editor).cbDpsmpgradeCOMMODITYEnter();
    EXPECT_TRUE(dm->table("dgsmpgrade").FieldByName("RANK")->IsNull());
    EXPECT_EQ(script->remaining(), 0);
}

// Post checks the sample's type and units, then a grade's commodity, units and method, in that order;
// a grade or weight takes its rank under the current sample.
TEST_P(ReferenceLinksTest, SamplesAndTheirGradesCheckTheirCombosInOrder)
{
    using vandra::ui::NavigateButton;
    openDeposits();
    choosePage("Sample Data");
    vandra::data::Table& samples = dm->table("dpsample");
    press("dnDpsample", NavigateButton::Insert);
    EXPECT_EQ(samples.FieldByName("RANK")->AsInteger(), 1);
    samples.FieldByName("SAMPTYPE")->SetAsString("Grab");
    samples.FieldByName("WGTUNITS")->SetAsString("kg");
    script->expectMessage(MessageKind::Confirmation, notInLookup("SAMPTYPE"), ModalResult::No);
    script->expectMessage(MessageKind::Confirmation, notInLookup("WGTUNITS"), ModalResult::No);
    press("dnDpsample", NavigateButton::Post);
    EXPECT_EQ(count("dpsample", "DEPNO = 1 AND RANK = 1 AND SAMPTYPE = 'Grab'"), 1);

    vandra::data::Table& grades = dm->table("dpsmpgrade");
    press("dnDpsmpgrade", NavigateButton::Insert);
    EXPECT_EQ(grades.FieldByName("RANK")->AsInteger(), 1);
    for (const char* column : {"ANMETHOD", "GRDUNITS", "COMMODITY"})
        grades.FieldByName(column)->SetAsString("New");
    for (const char* column : {"COMMODITY", "GRDUNITS", "ANMETHOD"})
        script->expectMessage(MessageKind::Confirmation, notInLookup(column), ModalResult::No);
    press("dnDpsmpgrade", NavigateButton::Post);
    EXPECT_EQ(count("dpsmpgrade", "DEPNO = 1 AND DPSRANK = 1 AND RANK = 1"), 1);

    // The weight's value edit is named like a combo.
    EXPECT_EQ(widget<vandra::ui::DBEdit>("cbDpsmpwgtWGTVALUE").link().fieldName(), "WGTVALUE");
    press("dnDpsmpwgt", NavigateButton::Insert);
    EXPECT_EQ(dm->table("dpsmpwgt").FieldByName("DPSRANK")->AsInteger(), 1);
    EXPECT_EQ(dm->table("dpsmpwgt").FieldByName("RANK")->AsInteger(), 1);
    EXPECT_NE(editor->findChild<QToolButton*>("SbUpDpsmpgrade"), nullptr);
    EXPECT_EQ(script->remaining(), 0);
}

// Browse mode: the pages' rank and link buttons are off, but the sample's Link button stays on;
// showing Sample Data brings Sample Grades forward.
TEST_P(ReferenceLinksTest, BrowseModeLeavesTheSampleLinkOn)
{
    EditingAllowed = false;
    script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::No);
    TfmDeposit& fm = openDeposits();
    auto& details = widget<vandra::ui::PageControl>("pcDpsampleDetail");
    details.setActivePageIndex(1);
    choosePage("Sample Data");
    EXPECT_EQ(details.activePage()->objectName(), "tsDpsmpgrade");
    EXPECT_FALSE(fm.control("buRenumberDpsample").isEnabled());
    EXPECT_TRUE(fm.control("buLinkDpsampleREFNO").isEnabled());
    choosePage("Deposit Type");
    EXPECT_FALSE(fm.control("buLinkDpdeptypREFNO").isEnabled());
    choosePage("References");
    EXPECT_FALSE(fm.control("buLinkReference").isEnabled());
    EXPECT_FALSE(fm.control("sbUpDprefx").isEnabled());
    EXPECT_EQ(script->remaining(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReferenceLinksTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
