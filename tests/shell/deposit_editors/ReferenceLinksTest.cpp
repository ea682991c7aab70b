// The References page and the reference-link family on both database kinds: linking (twice, and a post
// refused for another reason), unlinking (none linked; the citations stay), and the Link/Unlink captions
// of the deposit types by their row.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "shell/core/pickers/selref.h"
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

INSTANTIATE_TEST_SUITE_P(Kinds, ReferenceLinksTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
