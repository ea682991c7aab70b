// The generic pick dialog: single and multiple choice over the caller's SQL, and an empty result.
#include <QItemSelectionModel>
#include <gtest/gtest.h>
#include "PickerFixture.h"
#include "shell/core/pickers/selbysql.h"

using namespace kolvik;
using namespace kolvik::test;

namespace {

// Runs the generic pick dialog over whatever SQL a test puts in the data module's FindBySQL query,
// and checks what the choice leaves in SelectedNumber and SelectedText. A single choice returns
// the first column of the current row, a multiple choice the marked rows as a quoted list. Each
// test sets the SQL, loads a script that clicks in the dialog, and then shows it; the dialog opens
// the query for the showing and closes it again.
class SelectBySqlTest : public PickerKindTest {
protected:
    void SetUp() override
    {
        PickerKindTest::SetUp();
        if (IsSkipped())
            return;
        // The numbers run against the titles: by TITLE, 12 (Gold) comes before 7 (Zinc), so a
        // result of 7 needs a move in the list.
        exec({"insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (7,1990,'Zinc deposits','JA')",
              "insert into refmain (REFNO,PUBYEAR,TITLE,SRCTP) values (12,1985,'Gold in the north','JA')",
              "insert into newsname (NEWSNAME) values ('O''Brien')",
              "insert into newsname (NEWSNAME) values ('Ste-Foy')",
              "insert into newsname (NEWSNAME) values ('Zeta')"});
        dialog = std::make_unique<TfmSelectBySQL>();
    }
    void TearDown() override
    {
        // Released before the base TearDown clears dmGlobal and takes the data module down.
        dialog.reset();
        PickerKindTest::TearDown();
    }
    // Leaves the query closed with the new SQL in it; opening it is up to the dialog.
    static void setSql(const QString& sql)
    {
        dmGlobal->FindBySQL->Close();
        dmGlobal->FindBySQL->SetSQLText(sql);
    }

    std::unique_ptr<TfmSelectBySQL> dialog;
};

} // namespace

TEST_P(SelectBySqlTest, SingleChoiceGivesTheFirstColumnAsNumberAndText)
{
    setSql("select REFNO, PUBYEAR, TITLE from refmain order by TITLE");
    ScriptedDialogs script;
    script.expectModal("fmSelectBySQL", acting<TfmSelectBySQL>([](TfmSelectBySQL& f) {
        EXPECT_TRUE(f.buSelect->isEnabled());
        // The list opens on reference 12, so the 7 returned below shows that the rolodex moved the
        // row and that Select reads the current one.
        f.Rolodex->press('Z' - 'A');  // the third column
        f.buSelect->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(*dialog), ModalResult::Ok);
    EXPECT_EQ(SelectedNumber, 7);
    EXPECT_EQ(SelectedText, "7");
    EXPECT_FALSE(dmGlobal->FindBySQL->Active());

    // A text key gives the text and 0; Cancel on the next showing clears the earlier choice.
    setSql("select NEWSNAME, 1, NEWSNAME from newsname order by NEWSNAME");
    // O'Brien is first by name and is no whole number, hence the 0 beside the text.
    script.expectModal("fmSelectBySQL", acting<TfmSelectBySQL>([](TfmSelectBySQL& f) {
        f.buSelect->click();
        return ModalResult::None;
    }));
    script.showModal(*dialog);
    EXPECT_EQ(SelectedNumber, 0);
    EXPECT_EQ(SelectedText, "O'Brien");
    // The SQL is not set again: the dialog reopens the query that the last showing closed.
    script.expectModal("fmSelectBySQL", acting<TfmSelectBySQL>([](TfmSelectBySQL& f) {
        f.buCancel->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(*dialog), ModalResult::Cancel);
    EXPECT_EQ(SelectedNumber, 0);
    EXPECT_EQ(SelectedText, "");
}

TEST_P(SelectBySqlTest, MultipleChoiceGivesTheMarkedRowsAsAnInList)
{
    setSql("select NEWSNAME from newsname order by NEWSNAME");
    // The grid's selection mode decides which kind of result Select gives, so it is set before the
    // dialog is shown.
    dialog->DBGrid1->setMultiSelect(true);
    ScriptedDialogs script;
    script.expectModal("fmSelectBySQL", acting<TfmSelectBySQL>([](TfmSelectBySQL& f) {
        QItemSelectionModel* marks = f.DBGrid1->selectionModel();
        const auto flags = QItemSelectionModel::Select | QItemSelectionModel::Rows;
        // The second row is marked before the first, yet O'Brien leads the result: the list
        // follows the rows, not the order of marking.
        marks->select(f.DBGrid1->model()->index(1, 0), flags);
        marks->select(f.DBGrid1->model()->index(0, 0), flags);
        dmGlobal->FindBySQL->Last();  // the current row counts only when marked
        f.Rolodex->press('Q' - 'A');  // fewer than three columns: nothing to search
        f.buSelect->click();
        return ModalResult::None;
    }));
    script.showModal(*dialog);
    // The inner quote is doubled, so the text can go between the brackets of an SQL IN as it
    // stands. Zeta was current but not marked and is left out.
    EXPECT_EQ(SelectedText, "'O''Brien','Ste-Foy'");
    EXPECT_EQ(SelectedNumber, 0);

    // No row marked: nothing chosen.
    script.expectModal("fmSelectBySQL", acting<TfmSelectBySQL>([](TfmSelectBySQL& f) {
        f.buSelect->click();
        return ModalResult::None;
    }));
    // The marks of the first showing must not last into this one, or the old list would come back.
    script.showModal(*dialog);
    EXPECT_EQ(SelectedText, "");
}

TEST_P(SelectBySqlTest, EmptyResultDisablesSelectGridAndRolodex)
{
    setSql("select REFNO, PUBYEAR, TITLE from refmain where REFNO < 0");
    // Values of an earlier choice, which have to go even though this showing has no row to offer.
    SelectedNumber = 5;
    SelectedText = "old";
    ScriptedDialogs script;
    script.expectModal("fmSelectBySQL", acting<TfmSelectBySQL>([](TfmSelectBySQL& f) {
        EXPECT_FALSE(f.buSelect->isEnabled());
        EXPECT_FALSE(f.DBGrid1->isEnabled());
        EXPECT_FALSE(f.Rolodex->isEnabled());
        f.buCancel->click();
        return ModalResult::None;
    }));
    EXPECT_EQ(script.showModal(*dialog), ModalResult::Cancel);
    EXPECT_EQ(SelectedNumber, 0);
    EXPECT_EQ(SelectedText, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelectBySqlTest, bothKinds(), kindParamName);
