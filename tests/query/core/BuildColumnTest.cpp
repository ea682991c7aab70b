// The output column editor: the table and fields chosen in the database tree, adding fields, the
// styles a table allows, the preview, and the checks and defaults of Next.
#include "SelectionFixture.h"
#include "query/core/bldcolumn.h"
#include "query/core/dbtree.h"
#include "query/core/dmquery1.h"
#include "query/core/tkclasses.h"

namespace tessik::test {

using vandra::ui::Form;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;

// Opens a column editor on the deposits for each test. The tests call its click handlers directly
// and queue the answer of a tree or message before the click that opens it.
class BuildColumnTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before master is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        loadDeposits();
        editor = std::make_unique<TfmBuildOutputColumn>(*master->dmQuery);
        // Set before show, because the tests compare plain table and field names such as "dpname".
        editor->UseCaptions = false;
        editor->PendingColumn = &column;
        editor->show();
    }
    void TearDown() override
    {
        // The editor was built on master's dmQuery, so it goes before the base class tears down.
        editor.reset();
        SelectionTest::TearDown();
    }
    QStringList items(const QListWidget* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    // Receives the result when Next is accepted. The editor holds its address, so it is declared
    // first and thereby destroyed last.
    TOutputColumn column;
    std::unique_ptr<TfmBuildOutputColumn> editor;
};

TEST_P(BuildColumnTest, TableFieldsAndStyles)
{
    // One row per deposit leaves nothing to repeat or concatenate, so Single is the only style
    // open for dpgeol.
    expectTree("dpgeol", {"LATDD"});
    editor->buSelectTableAndFieldsClick();
    EXPECT_TRUE(editor->rbSingle->isChecked());
    EXPECT_FALSE(editor->rbRepeated->isEnabled());
    EXPECT_FALSE(editor->rbConcatenated->isEnabled());

    // Choosing again replaces table, fields and keys.
    expectTree("dpname", {"DEPNAME", "RANK"});
    editor->buSelectTableAndFieldsClick();
    EXPECT_EQ(editor->ColumnTable(), "dpname");
    // The two keys, DEPNO and RANK, allow several rows per deposit, which rules out Single below.
    // The fields come back as RANK, DEPNAME although the tree was given them the other way round.
    EXPECT_EQ(editor->ColumnKeyFields(), QStringList({"DEPNO", "RANK"}));
    EXPECT_EQ(editor->ColumnFieldNames(), QStringList({"RANK", "DEPNAME"}));
    EXPECT_EQ(editor->edTable->text(), "dpname");
    EXPECT_FALSE(editor->rbSingle->isEnabled());
    EXPECT_TRUE(editor->rbRepeated->isChecked());
    EXPECT_TRUE(editor->laConcatenationSeparator->isHidden());
    editor->rbConcatenated->click();
    EXPECT_FALSE(editor->laConcatenationSeparator->isHidden());

    // Add: another table is refused; a listed field is not added twice.
    expectTree("dpcom", {"COMMODITY"});
    dialogs.expectMessage(MessageKind::Plain, "You must select the current table in the\ntree in order to add fields to the list!");
    editor->buAddFieldClick();
    expectTree("dpname", {"DEPNAME", "DEPNO"});
    editor->buAddFieldClick();
    // DEPNAME is already listed and skipped; DEPNO is new and goes to the end, whatever its place
    // in the table.
    EXPECT_EQ(editor->ColumnFieldNames(), QStringList({"RANK", "DEPNAME", "DEPNO"}));
    // The encloser list runs parallel to the field list, with an empty entry for a field that has
    // none.
    EXPECT_EQ(items(editor->lbEnclosers), QStringList({"", "", ""}));

    // Moving the single selected field, and removing it.
    editor->lbFields->setCurrentRow(2);
    editor->sbUpClick();
    EXPECT_EQ(editor->ColumnFieldNames(), QStringList({"RANK", "DEPNO", "DEPNAME"}));
    EXPECT_EQ(editor->lbEnclosers->currentRow(), 1);
    // The first row cannot move up, so RANK is still in row 0 and is the field that gets removed.
    editor->lbFields->setCurrentRow(0);
    editor->sbUpClick();
    editor->buRemoveFieldClick();
    EXPECT_EQ(editor->ColumnFieldNames(), QStringList({"DEPNO", "DEPNAME"}));
}

// Takes one column from the empty editor through the sample to an accepted result, so later steps
// depend on the fields and texts entered earlier.
TEST_P(BuildColumnTest, PreviewAndNext)
{
    dialogs.expectMessage(MessageKind::Error, "No field(s) have been selected!");
    editor->buNextClick();
    dialogs.expectMessage(MessageKind::Plain, "There are no fields in the field list!");
    editor->sbRefreshSampleOutputClick();

    expectTree("dpname", {"DEPNO", "RANK", "DEPNAME"});
    editor->buSelectTableAndFieldsClick();
    editor->lbFields->setCurrentRow(2);
    // Item 3 is the pair of parentheses, "( )". It applies to the field selected just before,
    // DEPNAME in row 2.
    editor->cbEnclosers->setCurrentIndex(3);
    editor->cbEnclosersChange();
    // An underscore typed in these edits stands for a blank: "<_" becomes "< ", ":_" becomes ": "
    // and ";_" becomes "; ".
    editor->edPrefix->setText("<_");
    editor->edSuffix->setText(">");
    // One separator per line. Three fields have two gaps, so this leaves the second gap open.
    editor->meSeparators->setPlainText(":_");
    editor->rbConcatenated->click();
    editor->edConcatenationSeparator->setText(";_");
    editor->sbRefreshSampleOutputClick();
    // The missing separator is added as "|".
    EXPECT_EQ(editor->meSeparators->toPlainText(), ":_\n|");
    // Each field shows as its name in brackets: prefix "< ", [DEPNO], ": ", [RANK], the added "|",
    // the enclosed ([DEPNAME]) and the suffix ">".
    const QString once = "< [DEPNO]: [RANK]|([DEPNAME])>";
    // A concatenated column shows two values joined by its separator, then " ..." for the rest.
    EXPECT_EQ(editor->edSampleOutput->text(), once + "; " + once + " ...");

    // Both warnings, then Retry keeps the editor open; OK accepts the empty heading.
    editor->edConcatenationSeparator->clear();
    // All complaints are gathered in one message. The heading was never filled in, and the
    // separator has just been cleared.
    const QString warnings = "No column heading has been entered.\n\nNo concatenation separator has been entered.  "
                             "Consecutive\nvalues will be adjacent to one another.\n\nClick OK to proceed anyway or "
                             "Retry to fix problem(s).";
    dialogs.expectMessage(MessageKind::Warning, warnings, ModalResult::Retry);
    editor->buNextClick();
    // Retry must leave the pending column untouched; it is filled only once Next goes through.
    EXPECT_EQ(column.FieldCount(), 0);
    dialogs.expectMessage(MessageKind::Warning, warnings, ModalResult::Ok);
    editor->buNextClick();
    EXPECT_EQ(editor->modalResult(), ModalResult::Ok);
    EXPECT_EQ(column.Heading(), "");
    EXPECT_EQ(column.SourceTable(), "dpname");
    EXPECT_EQ(column.Style(), "Concatenated");
    // The keys DEPNO and RANK are split: DEPNO groups the rows that form one value, RANK orders
    // them within it.
    EXPECT_EQ(column.GroupKeys(), QStringList({"DEPNO"}));
    EXPECT_EQ(column.OrderKey(), "RANK");
    EXPECT_EQ(column.FieldNames(), QStringList({"DEPNO", "RANK", "DEPNAME"}));
    EXPECT_EQ(column.Enclosers(), QStringList({"", "", "( )"}));
    EXPECT_EQ(column.Separators(), QStringList({": ", "|"}));
    EXPECT_EQ(column.Prefix(), "< ");
    // One %s per field, with prefix, separators, enclosers and suffix already worked in and the
    // underscores turned into blanks.
    EXPECT_EQ(column.FormatPattern(), "< %s: %s|(%s)>");
}

// The heading is filled in and the style is Single, so the missing separators are the only
// complaint. Three fields need two of them, and both become "|".
TEST_P(BuildColumnTest, ThreeFieldsWithoutSeparatorsGetDefaults)
{
    expectTree("dpgeol", {"DEPNO", "LATDD", "LONGDD"});
    editor->buSelectTableAndFieldsClick();
    editor->edHeading->setText("Where");
    dialogs.expectMessage(MessageKind::Warning,
                          "There are too few separators to place between output\nfields.  The program will add "
                          "'|'(s) as default value(s).\n\nClick OK to proceed anyway or Retry to fix problem(s).",
                          ModalResult::Ok);
    editor->buNextClick();
    EXPECT_EQ(column.Style(), "Single");
    EXPECT_EQ(column.Separators(), QStringList({"|", "|"}));
    // A Single column has one row per record and needs no grouping.
    EXPECT_EQ(column.GroupKeys(), QStringList());
}

TESSIK_ALL_VARIANTS(BuildColumnTest);

} // namespace tessik::test
