// The value dialogs: typed numbers read strictly, each dialog's answer text, and the value picker's
// letter tabs, search box and marked values over a real query.
#include <QLocale>
#include "SelectionFixture.h"
#include "platform/data/Errors.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/ordtable.h"
#include "query/core/selage.h"
#include "query/core/selbysql.h"
#include "query/core/selnull.h"
#include "query/core/selnum.h"
#include "query/core/selstring.h"
#include "query/core/typednumber.h"
#include "platform/ui/testing/CaptionFit.h"
#include "query/core/dbtree.h"
#include "query/core/dispgridcell.h"
#include "query/core/selrec.h"

namespace tessik::test {

using vandra::ui::MessageKind;
using vandra::ui::testing::ScriptedDialogs;

// The accepted text is returned with a decimal point, without a plus sign, outer blanks or
// trailing zeros, so it can go into SQL whatever the locale.
TEST(TypedNumberTest, ReadsOnlyPlainNumbersInTheLocaleForm)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        const QLocale* locale;
        const char* typed;
        const char* canonical;  // nullptr: refused
    };
    // Group separators are refused, not skipped: a German "1.5" would otherwise turn into 15, and
    // an English "1,5" likewise.
    const Case cases[] = {
        {&english, "12", "12"},     {&english, "-1.50", "-1.5"}, {&english, "+.5", "0.5"},  {&english, " 7 ", "7"},
        {&german, "1,5", "1.5"},    {&german, "1.5", nullptr},   {&english, "1,5", nullptr}, {&english, "1,000", nullptr},
        {&english, "1.2.3", nullptr}, {&english, "nan", nullptr}, {&english, "inf", nullptr}, {&english, "1e5", nullptr},
        {&english, "", nullptr},    {&english, "-", nullptr},    {&english, ".", nullptr},   {&english, "0x10", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> read = canonicalNumber(c.typed, *c.locale);
        // An accepted case compares through value_or, so a wrong refusal is reported as a
        // mismatch.
        if (c.canonical)
            EXPECT_EQ(read.value_or("(refused)"), c.canonical) << c.typed;
        else
            EXPECT_FALSE(read) << c.typed << " read as " << read->toStdString();
    }
    // The typed form has no group separator, as the reader would refuse "1.234,5".
    EXPECT_EQ(typedForm(1234.5, german), "1234,5");
    // The sum is not exactly 0.3, so this passes only if enough digits are written to restore the
    // same double.
    EXPECT_EQ(canonicalNumber(typedForm(0.1 + 0.2, german), german)->toDouble(), 0.1 + 0.2);
}

// Calls the button handlers directly on three simple dialogs. In each, the answer is set by Next
// and reset by Cancel or by a Next without input, so a caller can't pick up an old answer.
TEST(ValueDialogTest, TextNullAndRankAnswers)
{
    ScriptedDialogs dialogs;
    TfmSelectString text;
    text.show();
    text.edValue->setText("O'Br%");
    text.buNextClick();
    // The quote is doubled for the SQL literal, while the wildcard % is passed through.
    EXPECT_EQ(text.ConditionText(), "LIKE 'O''Br%'");
    text.hide();
    // Showing the dialog again empties the field, otherwise the old pattern would be answered
    // here.
    text.show();
    text.buNextClick();  // nothing typed
    EXPECT_EQ(text.ConditionText(), "");

    TfmSelectNull null;
    null.show();
    null.buNextClick();
    EXPECT_EQ(null.ConditionText(), "");
    null.rbIsNotNull->setChecked(true);
    null.buNextClick();
    EXPECT_EQ(null.ConditionText(), "IS NOT NULL");
    null.buCancelClick();
    EXPECT_EQ(null.ConditionText(), "");

    TfmOrdered ordered;
    ordered.show();
    EXPECT_EQ(ordered.rgRecords->itemIndex(), 3);
    // The item index is one below the rank it stands for, except for the last item, which lifts
    // the limit.
    const std::pair<int, int> answers[] = {{0, 1}, {1, 2}, {2, 3}, {3, TfmOrdered::AllRanks}};
    for (const auto& [item, rank] : answers) {
        ordered.rgRecords->setItemIndex(item);
        ordered.buNextClick();
        EXPECT_EQ(ordered.MaxRank(), rank);
    }
    ordered.rgRecords->setItemIndex(0);
    ordered.buCancelClick();
    // Cancel falls back to all ranks even though the first item was chosen.
    EXPECT_EQ(ordered.MaxRank(), TfmOrdered::AllRanks);
}

// Adds the loaded main window to the selection rows, because the dialogs below work on its data
// modules.
class ValueDialogsTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        // Without this check a skipped or failed base set-up would still try to build the summary
        // and open the window.
        if (!IsSkipped() && !HasFatalFailure())
            loadDeposits();
    }
    // Valid only once loadDeposits has created the window, and only as long as that window lives.
    TdmGlobalC& global() { return *master->dmGlobalC; }
};

// Follows one dialog through a range, two refused inputs, a comparison and a column without
// values.
TEST_P(ValueDialogsTest, NumericAnswersCanonicalNumbersInOrder)
{
    TfmSelectNumeric numeric(global());
    // The dialog shows the limits from this shared query, so the statement must be set before show
    // and must name its columns LOVALUE, HIVALUE and HITS.
    global().FindBySQL.SetSQLText("select min(LATDD) as LOVALUE, max(LATDD) as HIVALUE, count(*) as HITS from dpgeol");
    numeric.show();
    EXPECT_TRUE(numeric.buNext->isEnabled());
    // Only the first four characters are compared, so further decimals do not matter.
    EXPECT_EQ(numeric.dbeHIVALUE->text().left(4), "66.1");
    numeric.cbOperator->setCurrentText("BETWEEN");
    EXPECT_FALSE(numeric.edHiValue->isHidden());
    numeric.edValue->setText("10");
    numeric.edHiValue->setText("2");
    numeric.buNextClick();
    // The limits were typed as 10 and 2; they are put in ascending order, since BETWEEN 10 AND 2
    // would match nothing.
    EXPECT_EQ(numeric.ConditionText(), "BETWEEN 2 AND 10");

    numeric.edHiValue->setText("nan");
    dialogs.expectMessage(MessageKind::Warning, "The second test value is\nnot a valid number.");
    numeric.buNextClick();
    // With a one-value operator the second field is ignored: it still holds "nan", yet the last
    // Next below succeeds.
    numeric.cbOperator->setCurrentText(">=");
    numeric.edValue->setText("1,5");
    dialogs.expectMessage(MessageKind::Warning, "The test value is\nnot a valid number.");
    numeric.buNextClick();
    numeric.edValue->setText("-0.50");
    numeric.buNextClick();
    EXPECT_EQ(numeric.ConditionText(), ">= -0.5");
    numeric.close();

    // A column without values cannot be searched.
    global().FindBySQL.SetSQLText("select min(LONGSEC) as LOVALUE, max(LONGSEC) as HIVALUE, count(*) as HITS from dpgeol");
    numeric.show();
    // The count(*) covers rows with NULL too, so it is the missing minimum and maximum that must
    // disable Next.
    EXPECT_FALSE(numeric.buNext->isEnabled());
}

// Ages count backwards from the present, so the start is the larger number; each refused input is
// followed by a corrected one in the same open window.
TEST_P(ValueDialogsTest, AgeAnswersAFilterOverTheAgeData)
{
    TfmSelectAge age(*master->dmQuery);
    master->dmQuery->cdsAgetsma.AppendRecord({"Jurassic", 201.3, 145.0});
    age.cbCTRYHOST->setItems({"Norway", "O'Land"});
    age.show();
    // Copies the start of the current age row, 201.3, into the field in the locale's typed form.
    age.buStartAgeClick();
    EXPECT_EQ(age.edStartAge->text(), typedForm(201.3));
    // Equal ages are refused too: the start has to be strictly larger.
    age.edEndAge->setText(age.edStartAge->text());
    dialogs.expectMessage(MessageKind::Warning, "The value of Start Age must be\nlarger than the value of End Age.");
    age.buNextClick();
    age.edEndAge->setText("x");
    dialogs.expectMessage(MessageKind::Warning, "The value of End Age\nis not a valid number.");
    age.buNextClick();
    age.edStartAge->setText("150");
    age.edEndAge->setText("100");
    age.buNextClick();
    EXPECT_EQ(age.ConditionText(),
              "((STARTMA >= 100) and (STARTMA <= 150) and (ENDMA >= 100) and (ENDMA <= 150))");
    // The default filter wants both ends within 100 to 150; this one accepts a partial overlap.
    // Jurassic, 201.3 to 145, fails the first and passes the second, while Paleogene, starting at
    // 66, fails both.
    age.rbOverHang->setChecked(true);
    age.rbSelectOne->setChecked(true);
    age.cbCTRYHOST->setItemIndex(age.cbCTRYHOST->indexOf("O'Land"));
    age.buNextClick();
    EXPECT_EQ(age.ConditionText(), "(CTRYHOST = 'O''Land') and not ((STARTMA <= 100) or (ENDMA >= 150))");
}

// Reuses one picker for three lists, closing it before the shared query gets a new statement.
// Prepare and the locate fields are set before show.
TEST_P(ValueDialogsTest, PickerAnswersMarkedValuesAndMovesByLetterAndSearch)
{
    TfmSelectBySQL picker(global());
    // The letter tabs and the search move to a place in the alphabet, so the list has to be sorted
    // by the searched column.
    global().FindBySQL.SetSQLText("select DEPNAME, count(*) as HITS from dpname group by DEPNAME order by DEPNAME");
    picker.prepare(true, true, true);
    picker.LocateField = "DEPNAME";
    picker.show();
    vandra::data::Query& values = global().FindBySQL;
    ASSERT_EQ(values.RecordCount(), 5);  // A\B, Alpha, Beta, O'Brien, Zeta
    // The tab index counts from 0 for A. No name starts with C, so the cursor goes to the next
    // name after it, O'Brien.
    picker.RolodexChange('c' - 'a');
    EXPECT_EQ(values.Fields(0)->AsString(), "O'Brien");
    picker.RolodexChange('z' - 'a');
    EXPECT_EQ(values.Fields(0)->AsString(), "Zeta");
    // The search takes the beginning of a name and ignores case.
    picker.edValue->setText("be");
    picker.edValueChange();
    EXPECT_EQ(values.Fields(0)->AsString(), "Beta");

    // Rows 1 and 3, counted from 0, are Alpha and O'Brien. The cursor is still on Beta, which
    // shows that marked rows take precedence over the current one.
    for (int row : {1, 3})
        picker.DBGrid1->selectionModel()->select(picker.DBGrid1->model()->index(row, 0),
                                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
    picker.buSelectClick();
    // Text values are quoted and joined by commas, ready for an SQL list.
    EXPECT_EQ(picker.SelectedValues(), "'Alpha','O''Brien'");
    EXPECT_EQ(picker.PickCount(), 2);
    picker.close();

    // Whole numbers only in a key search; the list stays where it was.
    values.SetSQLText("select DEPNO, REVDATE from dpgeol order by DEPNO");
    picker.prepare(false, true, false);
    picker.LocateField = "DEPNO";
    picker.LocateKind = "K";
    picker.show();
    picker.edValue->setText("2");
    picker.edValueChange();
    EXPECT_EQ(values.RecNo(), 2);
    picker.edValue->setText("2x");
    // The bad key raises an error before the cursor moves, so record 2 stays current.
    EXPECT_THROW(picker.edValueChange(), vandra::data::DataError);
    EXPECT_EQ(values.RecNo(), 2);
    // Nothing is marked now, so the current row is the answer, unquoted because it is a number.
    picker.buSelectClick();
    EXPECT_EQ(picker.SelectedValues(), "2");
    picker.close();

    // An empty list answers nothing.
    values.SetSQLText("select DEPNAME from dpname where DEPNAME = 'none'");
    picker.show();
    EXPECT_FALSE(picker.buSelect->isEnabled());
    // The handler is called although the button is disabled; it must replace the earlier answer
    // "2" with an empty one.
    picker.buSelectClick();
    EXPECT_EQ(picker.SelectedValues(), "");
}

// The same statement returns T and F or 1 and 0 depending on the variant; PickedTrue has to tell
// them apart in either form.
TEST_P(ValueDialogsTest, PickerReadsYesNoValuesInTheDatabaseForm)
{
    TfmSelectBySQL picker(global());
    // The counts can tie, so the row order is open; the loop therefore only notes that both
    // answers occurred.
    global().FindBySQL.SetSQLText("select LLCOMPUTED, count(*) as HITS from dpgeol where LLCOMPUTED is not null "
                                  "group by LLCOMPUTED order by count(*)");
    picker.prepare(false, false, false);
    picker.show();
    ASSERT_EQ(global().FindBySQL.RecordCount(), 2);
    bool seen[2] = {false, false};
    for (int row = 1; row <= 2; ++row) {
        global().FindBySQL.SetRecNo(row);
        picker.buSelectClick();
        // The picked value serves as the index: false marks entry 0, true entry 1.
        seen[picker.PickedTrue()] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_P(ValueDialogsTest, WindowsHoldTheirCaptionsWhole)
{
    using vandra::ui::testing::clippedCaptions;
    // Stays in force to the end of the test, so every window below is built and measured with this
    // font.
    const vandra::ui::testing::WindowFontScope font;
    TfmSelectRecords selection(global(), *master->dmQuery);
    TfmDBTree tree(*master->dmQuery, SelectRecordsCaller);
    TfmDisplayGridCell cell;
    TfmSelectBySQL picker(global());
    TfmSelectNumeric numeric(global());
    TfmSelectString text;
    TfmSelectNull null;
    TfmSelectAge age(*master->dmQuery);
    TfmOrdered ordered;
    // The element type is written out because the addresses have different class types and no
    // common one could be deduced.
    for (const QWidget* window : std::initializer_list<const QWidget*>{&selection, &tree, &cell, &picker, &numeric,
                                                                        &text, &null, &age, &ordered})
        EXPECT_TRUE(clippedCaptions(*window).isEmpty())
            << window->objectName().toStdString() << ":\n" << clippedCaptions(*window).join('\n').toStdString();
}

// The parameterized tests above run only through an instantiation; the plain ones at the top run
// once, without a database.
TESSIK_ALL_VARIANTS(ValueDialogsTest);

} // namespace tessik::test
