// The mineralization-style links under the signature tabs: Link offers the styles not yet tied to the
// current row, Unlink removes the tie under the cursor, and deleting a signature or a style removes the
// links pointing at it in the same transaction; on both editors and both database kinds.
#include <gtest/gtest.h>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/shell/deposit_editors/LinkFixture.h"

namespace kolvik::test {
namespace {

using vandra::ui::NavigateButton;

class StyleLinksTest : public LinkTest {
protected:
    // Deposit 1 with the styles Vein, Skarn and Porphyry (ranks 1-3), alteration signatures of ranks 1
    // and 2, signature 2 tied to style 2.
    void SetUp() override
    {
        LinkTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRow("dpgeol", "DEPNO", 1);
        exec({"INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 1, 'Vein')",
              "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 2, 'Skarn')",
              "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 3, 'Porphyry')",
              "INSERT INTO dpaltsig (DEPNO, RANK, ALTSIG) VALUES (1, 1, 'Silica')",
              "INSERT INTO dpaltsig (DEPNO, RANK, ALTSIG) VALUES (1, 2, 'Sericite')",
              "INSERT INTO dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) VALUES (1, 2, 2)"});
    }
    vandra::ui::DBGrid& grid(const QString& name) { return static_cast<vandra::ui::DBGrid&>(editor->control(name)); }
    QStringList titles(const QString& gridName)
    {
        QStringList result;
        QAbstractItemModel* model = grid(gridName).model();
        for (int c = 0; c < model->columnCount(); ++c)
            result << model->headerData(c, Qt::Horizontal).toString();
        return result;
    }
    vandra::ui::DBNavigator& navigator(const QString& name)
    {
        return static_cast<vandra::ui::DBNavigator&>(editor->control(name));
    }
    // The navigator's Delete as the user presses it, confirmed; refused: the error the database gives.
    void deleteThrough(const QString& navigatorName, bool refused = false)
    {
        script->expectMessage(MessageKind::Confirmation, "Delete record?", ModalResult::Ok);
        if (refused)
            script->expectApplicationError("refused by the test");
        navigator(navigatorName).button(NavigateButton::Delete)->click();
    }
    // The MINSTYL the grid shows beside a style rank.
    QString styleShown(const QString& gridName, int styleRank)
    {
        QAbstractItemModel* model = grid(gridName).model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 2).data().toInt() == styleRank)
                return model->index(row, 3).data().toString();
        return {};
    }
};

TEST_P(StyleLinksTest, LinkOffersTheUntiedStylesAndStoresTheChoiceShownWithItsName)
{
    TfmDeposit& fm = openDeposits();
    choosePage("Alteration Signature");
    vandra::data::Table& signatures = dm->table("dpaltsig");
    ASSERT_TRUE(signatures.Locate("RANK", 2));
    PickSeen seen;
    pick("3", &seen);
    click("buLinkdpaltmin");
    EXPECT_EQ(seen.caption, "VNX -- Select Mineralization style by value");
    EXPECT_EQ(seen.rows, (QStringList{"1", "3"}));
    EXPECT_FALSE(seen.rolodex);
    EXPECT_TRUE(picker->Rolodex->isVisibleTo(picker.get()));  // shown again after closing
    EXPECT_EQ(count("dpaltmin", "DEPNO = 1 AND ALTSIGRK = 2 AND MINSTLRK = 3"), 1);

    EXPECT_EQ(titles("dbcgDpaltmin"), (QStringList{"DEPNO", "ALTSIG RANK", "MINSTYL RANK", "MINSTYL"}));
    EXPECT_EQ(grid("dbcgDpaltmin").model()->rowCount(), 2);
    EXPECT_EQ(styleShown("dbcgDpaltmin", 3), "Porphyry");
    EXPECT_TRUE(grid("dbcgDpaltmin").readOnly());

    // Cancel stores nothing; the same style ties to another row and to another signature table.
    pick({});
    click("buLinkdpaltmin");
    EXPECT_EQ(count("dpaltmin"), 2);
    signatures.First();
    pick("3");
    fm.buLinkdpaltminClick();
    EXPECT_EQ(count("dpaltmin", "MINSTLRK = 3"), 2);
    choosePage("Metallic Signature");
    exec({"INSERT INTO dpmetsig (DEPNO, RANK) VALUES (1, 1)"});
    dm->table("dpmetsig").Refresh();
    pick("3", &seen);
    click("buLinkdpmetmin");
    EXPECT_EQ(seen.rows, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(count("dpmetmin", "METSIGRK = 1 AND MINSTLRK = 3"), 1);
}

TEST_P(StyleLinksTest, LinkWithoutARowOpensNoDialogAndUnlinkRemovesTheTieUnderTheCursor)
{
    openDeposits();
    choosePage("Coincident Feature");
    EXPECT_EQ(titles("dbcgDpcftmin"), (QStringList{"DEPNO", "CFEATRK", "MINSTLRK", "MINSTYL"}));
    click("buLinkdpcftmin");  // no feature: no dialog (the script fails on any)
    click("buUnlinkdpcftmin");
    EXPECT_EQ(count("dpcftmin"), 0);

    exec({"INSERT INTO dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) VALUES (1, 2, 3)"});
    choosePage("Alteration Signature");
    ASSERT_TRUE(dm->table("dpaltsig").Locate("RANK", 2));
    vandra::data::Table& links = dm->table("dpaltmin");
    ASSERT_EQ(links.RecordCount(), 2);
    links.Last();
    click("buUnlinkdpaltmin");  // at once, without a question
    EXPECT_EQ(count("dpaltmin"), 1);
    EXPECT_EQ(count("dpaltmin", "MINSTLRK = 2"), 1);
    EXPECT_EQ(links.RecordCount(), 1);
}

TEST_P(StyleLinksTest, DeletingASignatureOrAStyleDeletesTheLinksPointingAtIt)
{
    exec({"INSERT INTO dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) VALUES (1, 1, 1)",
          "INSERT INTO dpmetsig (DEPNO, RANK) VALUES (1, 1)",
          "INSERT INTO dpmetmin (DEPNO, METSIGRK, MINSTLRK) VALUES (1, 1, 1)",
          "INSERT INTO dpmetmin (DEPNO, METSIGRK, MINSTLRK) VALUES (1, 1, 3)",
          "INSERT INTO dpcfeat (DEPNO, RANK) VALUES (1, 1)",
          "INSERT INTO dpcftmin (DEPNO, CFEATRK, MINSTLRK) VALUES (1, 1, 1)"});
    openDeposits();
    choosePage("Alteration Signature");
    ASSERT_TRUE(dm->table("dpaltsig").Locate("RANK", 2));
    deleteThrough("dnDpaltsig");
    EXPECT_EQ(count("dpaltsig"), 1);
    EXPECT_EQ(count("dpaltmin", "ALTSIGRK = 2"), 0);  // a new signature of rank 2 inherits nothing
    EXPECT_EQ(count("dpaltmin", "ALTSIGRK = 1"), 1);

    // A refused delete leaves the row and its links.
    refuse("dpminstl", "DELETE");
    choosePage("Mineralization Style");
    ASSERT_TRUE(dm->table("dpminstl").Locate("RANK", 1));
    deleteThrough("dnDpminstl", true);
    EXPECT_EQ(count("dpminstl"), 3);
    EXPECT_EQ(count("dpaltmin") + count("dpmetmin") + count("dpcftmin"), 4);
    EXPECT_EQ(dm->table("dpminstl").RecordCount(), 3);

    exec({GetParam() == Kind::SQLite ? "DROP TRIGGER refuse_dpminstl" : "DROP TRIGGER refuse_dpminstl ON dpminstl"});
    deleteThrough("dnDpminstl");
    EXPECT_EQ(count("dpminstl"), 2);
    EXPECT_EQ(count("dpaltmin") + count("dpcftmin"), 0);  // every table's links to style 1
    EXPECT_EQ(count("dpmetmin", "MINSTLRK = 3"), 1);
    EXPECT_EQ(count("dpmetmin"), 1);
}

TEST_P(StyleLinksTest, GroupEditorLinksInBrowseModeToo)
{
    EditingAllowed = false;
    addRow("dggeol", "DGNO", 1);
    exec({"INSERT INTO dgminstl (DGNO, RANK, MINSTYL) VALUES (1, 1, 'Vein')",
          "INSERT INTO dgminstl (DGNO, RANK, MINSTYL) VALUES (1, 2, 'Skarn')",
          "INSERT INTO dgmetsig (DGNO, RANK) VALUES (1, 1)"});
    script->expectMessage(MessageKind::Confirmation, "Hide empty tab pages?", ModalResult::No);
    TfmDepGroup& fm = openGroups();
    choosePage("Metallic Signature");
    EXPECT_TRUE(fm.control("buLinkDgmetmin").isEnabled());
    EXPECT_TRUE(fm.control("buUnlinkDgmetmin").isEnabled());
    PickSeen seen;
    pick("2", &seen);
    click("buLinkDgmetmin");
    EXPECT_EQ(seen.rows, (QStringList{"1", "2"}));
    EXPECT_EQ(count("dgmetmin", "DGNO = 1 AND METSIGRK = 1 AND MINSTLRK = 2"), 1);
    EXPECT_EQ(titles("dbcgDgmetmin"), (QStringList{"DGNO", "METSIG RANK", "MINSTL RANK", "MINSTYL"}));
    EXPECT_EQ(styleShown("dbcgDgmetmin", 2), "Skarn");
    fm.buUnlinkDgmetminClick();
    EXPECT_EQ(count("dgmetmin"), 0);
    choosePage("Coincident Feature");
    EXPECT_EQ(titles("dbcgDgcftmin"), (QStringList{"DGNO", "CFEAT RANK", "MINSTL RANK", "MINSTYL"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, StyleLinksTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
