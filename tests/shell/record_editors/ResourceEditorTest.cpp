// What the resource editor adds, on both database kinds: the contained-in and added-to links (link,
// unlink, the record itself never offered, a failure part-way), the refusal to delete a resource that
// others are contained in or added to (also in a cycle), and the completion of typed combo text.
#include "platform/data/Errors.h"
#include "tests/shell/record_editors/LinkedEditorFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;

class ResourceEditorTest : public LinkedEditorTest {
protected:
    void SetUp() override
    {
        LinkedEditorTest::SetUp();
        if (IsSkipped())
            return;
        // Resources 5 and 9 besides 1 and 2, each linked to mine 30 so that no warning interrupts.
        exec({"INSERT INTO resmain (RESNO) VALUES (5)", "INSERT INTO resmain (RESNO) VALUES (9)",
              "INSERT INTO resmine (RESNO, MINENO) VALUES (2, 30)", "INSERT INTO resmine (RESNO, MINENO) VALUES (5, 30)",
              "INSERT INTO resmine (RESNO, MINENO) VALUES (9, 30)"});
    }
    TfmResource& showAt(int resno)
    {
        auto& f = static_cast<TfmResource&>(show());
        f.master().Locate("RESNO", resno);
        f.dnResourceClick();
        return f;
    }
    // The two links to other resources: button, shown edit, table, column and flag.
    struct RecordLink {
        QPushButton* TfmResource::*button;
        vandra::ui::DBEdit* TfmResource::*shown;
        const char* table;
        const char* column;
        const char* flag;
    };
    static inline const RecordLink recordLinks[] = {
        {&TfmResource::buResinres, &TfmResource::dbeResinresLGRESNO, "resinres", "LGRESNO", "CONTAINED"},
        {&TfmResource::buResadded2, &TfmResource::dbeResadded2RESNOMAIN, "resadded2", "RESNOMAIN", "ADDEDTO"},
    };
    void click(TfmResource& f, const RecordLink& link) { (f.*link.button)->click(); }
};

TEST_P(ResourceEditorTest, ContainedInAndAddedToLinkAndUnlinkWithTheirFlag)
{
    TfmResource& f = showAt(5);
    for (const RecordLink& link : recordLinks) {
        SCOPED_TRACE(link.table);
        const QString flag = QString::fromLatin1(link.flag);
        {
            ScriptedDialogs dialogs;
            dialogs.expectModal("fmSelectBySQL", [](vandra::ui::Form& picker) {
                // Every other record, the key first; never the record itself; no letter tabs.
                vandra::data::Query& list = *dmGlobal->FindBySQL;
                EXPECT_FALSE(list.Locate("RESNO", 5));
                EXPECT_EQ(list.RecordCount(), 3);
                EXPECT_FALSE(static_cast<TfmSelectBySQL&>(picker).Rolodex->isVisible());
                return choose(9)(picker);
            });
            click(f, link);
        }
        EXPECT_TRUE(fmSelectBySQL->Rolodex->isVisibleTo(fmSelectBySQL));
        EXPECT_EQ(count(link.table, QString("RESNO = 5 AND %1 = 9").arg(link.column)), 1);
        EXPECT_EQ(count("resmain", "RESNO = 5 AND " + flag + " = " + yes()), 1);
        EXPECT_EQ((f.*link.shown)->text(), "9");
        EXPECT_EQ((f.*link.button)->text(), "Unlink");
        click(f, link);
        EXPECT_EQ(count(link.table, "RESNO = 5"), 0);
        EXPECT_EQ(count("resmain", "RESNO = 5 AND " + flag + " = " + no()), 1);
        EXPECT_EQ((f.*link.button)->text(), "Link");
        {
            // A cancelled pick changes nothing.
            ScriptedDialogs dialogs;
            dialogs.expectModal("fmSelectBySQL", choose(0));
            click(f, link);
        }
        EXPECT_EQ(count(link.table, "RESNO = 5"), 0);
    }
}

TEST_P(ResourceEditorTest, AFlagThatFailsToPostLeavesNoLinkRow)
{
    TfmResource& f = showAt(5);
    f.master().BeforePost = [](vandra::data::Dataset&) { throw vandra::data::DatabaseError("injected"); };
    {
        ScriptedDialogs dialogs;
        dialogs.expectModal("fmSelectBySQL", choose(9));
        EXPECT_THROW(f.buResinresClick(), vandra::data::DatabaseError);
    }
    f.master().BeforePost = {};
    EXPECT_EQ(count("resinres", "RESNO = 5"), 0);
    EXPECT_EQ(count("resmain", "RESNO = 5 AND CONTAINED = " + yes()), 0);
    EXPECT_EQ(f.buResinres->text(), "Link");
    EXPECT_EQ(f.master().FieldByName("RESNO")->AsInteger(), 5);
}

TEST_P(ResourceEditorTest, AResourceOthersAreContainedInOrAddedToIsNotDeleted)
{
    exec({"INSERT INTO resinres (RESNO, LGRESNO) VALUES (5, 9)", "INSERT INTO resadded2 (RESNO, RESNOMAIN) VALUES (5, 9)",
          "INSERT INTO resinres (RESNO, LGRESNO) VALUES (9, 5)"});
    const QString refusal = "You cannot remove this resource record from the database\nbecause these tables point to it "
                            "at least once:\n\n\tresdg   : 0 times\n\tresdp   : 0 times\n\tresmine : %1 times\n\t"
                            "resinres: %2 times\n\tresadded2: %3 times";
    TfmResource& f = showAt(9);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Error, refusal.arg(1).arg(1).arg(1));
        f.buDeleteClick();
    }
    // In a cycle neither record can go while the other is contained in it.
    exec({"DELETE FROM resmine WHERE RESNO = 5"});
    f.master().Locate("RESNO", 5);
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Error, refusal.arg(0).arg(1).arg(0))
            .expectMessage(MessageKind::Information, notLinked(5));
        f.buDeleteClick();
    }
    // Once nothing is contained in 5, it goes with its own rows in both tables.
    exec({"DELETE FROM resinres WHERE RESNO = 9"});
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Confirmation,
                              "You are about to permanently remove this resource record and \nits associated records "
                              "from the database.  Are you sure?");
        f.buDeleteClick();
    }
    EXPECT_EQ(count("resmain", "RESNO = 5"), 0);
    EXPECT_EQ(count("resinres", "RESNO = 5"), 0);
    EXPECT_EQ(count("resadded2", "RESNO = 5"), 0);
}

TEST_P(ResourceEditorTest, TypedTextIsCompletedUnlessTheLastKeyWasBackspace)
{
    exec({"INSERT INTO tonunits (TONUNITS) VALUES ('tonnes')", "INSERT INTO tonunits (TONUNITS) VALUES ('troy oz')"});
    TfmResource& f = showAt(5);
    vandra::ui::DBComboBox& units = *f.combo("cbResmainTONUNITS");
    const struct {
        QChar lastKey;
        const char* typed;
        const char* shown;
    } cases[] = {{'T', "TR", "troy oz"}, {QChar(8), "tr", "tr"}, {'x', "x", "x"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QChar key = c.lastKey;
        units.onKeyPress(key);
        units.setText(QString::fromLatin1(c.typed));
        units.onChange();
        EXPECT_EQ(units.text(), c.shown);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ResourceEditorTest,
                         ::testing::Combine(bothKinds(), ::testing::Values(Editor::Resource)), paramName);

} // namespace
} // namespace kolvik::test
