// The pick lists' searches on a dataset in memory, and the texts their results give.
#include <gtest/gtest.h>
#include "platform/data/MemDataset.h"
#include "shell/core/pickers/PickSearch.h"

using namespace kolvik;
using vandra::data::ColumnType;
using vandra::data::FieldDef;
using vandra::data::MemDataset;

namespace {

// One text column NAME, rows in the order given (NULL for an invalid value).
class NameList {
public:
    // The field definitions must be in place before CreateDataSet() builds the columns. First()
    // then gives each test the same starting row, whatever the appends left current.
    explicit NameList(const QVariantList& names)
    {
        FieldDef def;
        def.name = "NAME";
        def.type = ColumnType::Text;
        def.size = 50;
        data.SetFieldDefs({def});
        data.CreateDataSet();
        for (const QVariant& name : names)
            data.AppendRecord({name});
        data.First();
    }
    QString current() const { return data.FieldByName("NAME")->AsString(); }

    MemDataset data;
};

// Gives the zero-based index that the searches take, 'A' being 0 and 'M' 12. It holds for
// upper-case letters; 'a' would give 32.
int letter(char c)
{
    return c - 'A';
}

struct RolodexCase {
    QVariantList names;
    char letter;
    QString expected;
};

} // namespace

// The rows stand in ascending order in every case. The row expected is the first whose upper-cased
// text is not below the letter, or the last row when there is none.
TEST(RolodexSearch, LandsOnTheFirstRowOfTheLetterOrOfALaterOne)
{
    const QVariantList mineral{"ALPHA", "MAPLE", "MONT", "ZINC"};
    const RolodexCase cases[] = {
        {mineral, 'M', "MAPLE"},
        {mineral, 'Q', "ZINC"},   // no row of the letter: the next letter's first
        {mineral, 'A', "ALPHA"},
        {{"ALPHA", "BETA"}, 'Z', "BETA"},  // every value smaller: the last row
        {{"alpha", "bravo", "charlie", "delta", "echo"}, 'C', "charlie"},  // compared upper-cased
        {{QVariant(), "Beta", "Gamma"}, 'B', "Beta"},  // NULL is the empty text
        {{"Solo"}, 'A', "Solo"},  // one row: no probe, the cursor stays
    };
    for (const RolodexCase& c : cases) {
        // A new list for each case puts the cursor back on the first row, so no result depends on
        // where the previous case ended.
        NameList list(c.names);
        rolodexSearch(list.data, "NAME", letter(c.letter));
        EXPECT_EQ(list.current(), c.expected) << c.letter;
    }
}

TEST(RolodexSearch, LeavesAnEmptyOrClosedListAndAnUnknownFieldAlone)
{
    NameList empty({});
    rolodexSearch(empty.data, "NAME", letter('M'));
    EXPECT_TRUE(empty.data.IsEmpty());

    NameList list({"ALPHA", "MAPLE", "ZINC"});
    // Starting on the last row makes an unwanted move visible: a search for M would land on MAPLE.
    list.data.Last();
    rolodexSearch(list.data, "NOSUCH", letter('M'));
    EXPECT_EQ(list.current(), "ZINC");
    list.data.Close();
    rolodexSearch(list.data, "NAME", letter('M'));  // no error
}

TEST(LetterLocate, FindsTheFirstRowBeginningWithTheUpperCaseLetterElseStays)
{
    NameList list({"Acta", "bulletin", "Bulletin of Ores", "Zeitschrift"});
    // The match lies above the cursor, so the search has to start from the top of the list and not
    // from the current row.
    list.data.Last();
    EXPECT_TRUE(letterLocate(list.data, "NAME", letter('B')));
    EXPECT_EQ(list.current(), "Bulletin of Ores");  // the letter's case counts
    // rolodexSearch would go on to Zeitschrift here; letterLocate reports failure and leaves the
    // cursor where it was.
    EXPECT_FALSE(letterLocate(list.data, "NAME", letter('Q')));
    EXPECT_EQ(list.current(), "Bulletin of Ores");
    NameList empty({});
    EXPECT_FALSE(letterLocate(empty.data, "NAME", letter('A')));
}

TEST(FindString, FindsTheTextAnywhereIgnoringCaseAndFindNextStopsOnTheLastMatch)
{
    NameList list({"Blue Lake", QVariant(), "Red Lake Mine", "Zinc Hill"});
    // From the last row, true has to restart at the top to reach Blue Lake. With false the search
    // goes on below the current row, past the NULL, to Red Lake Mine.
    list.data.Last();
    EXPECT_TRUE(findString(list.data, "NAME", "lake", true));
    EXPECT_EQ(list.current(), "Blue Lake");
    EXPECT_TRUE(findString(list.data, "NAME", "lake", false));
    EXPECT_EQ(list.current(), "Red Lake Mine");
    EXPECT_FALSE(findString(list.data, "NAME", "lake", false));
    EXPECT_EQ(list.current(), "Red Lake Mine");
    // Every text contains the empty one, yet an empty search counts as not found and does not move
    // the cursor.
    EXPECT_FALSE(findString(list.data, "NAME", "", true));
    EXPECT_EQ(list.current(), "Red Lake Mine");
}

TEST(FindString, QuotesAndWildcardsArePlainText)
{
    NameList list({"Lac 100%", "O'Brien Creek", "St_Paul"});
    const std::pair<QString, QString> cases[] = {{"'", "O'Brien Creek"}, {"%", "Lac 100%"}, {"_", "St_Paul"}};
    for (const auto& [text, expected] : cases) {
        EXPECT_TRUE(findString(list.data, "NAME", text, true)) << text.toStdString();
        EXPECT_EQ(list.current(), expected);
    }
    EXPECT_FALSE(findString(list.data, "NAME", "*", true));
    // Pasted into a quoted filter, this text would end the literal early and add a condition of
    // its own; as plain text it occurs in no row.
    EXPECT_FALSE(findString(list.data, "NAME", "O'Brien' or ''='", true));
}

TEST(QuotedSqlList, QuotesEachValueAndDoublesInnerQuotes)
{
    EXPECT_EQ(quotedSqlList({"O'Brien", "Ste-Foy"}), "'O''Brien','Ste-Foy'");
    // The two quotes are doubled to four, and the enclosing pair makes six.
    EXPECT_EQ(quotedSqlList({"''"}), "''''''");
    EXPECT_EQ(quotedSqlList({}), "");
}

TEST(WholeNumber, ConvertsWholeNumbersOnly)
{
    // Nothing is rounded or cut short: 2.5 does not become 2 or 3, nor "092G06" 92. 99999999999
    // exceeds a 32-bit int and gives 0 instead of wrapping round.
    const std::pair<QVariant, int> cases[] = {
        {42, 42}, {"17", 17}, {3.0, 3}, {2.5, 0}, {"092G06", 0}, {QVariant(), 0}, {"", 0}, {"99999999999", 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(wholeNumber(value), expected) << value.toString().toStdString();
}
