// The shared list builders and the refusal of a key that is not a record number.
#include "PageFixture.h"
#include "platform/data/Errors.h"
#include "query/html/pagestatements.h"
#include "query/html/sectionkit.h"

namespace tessik::test {

// Checks the list builders that the sections share and the reading of rows for a batch of keys.
// The two kinds of list treat NULL differently: a ranked list drops it, while a sub-list keeps its
// separator. PageStatements may change how rows are fetched but not which rows come back or in
// what order, so the same reads are compared without and with it. Both builders must close the
// shared query they use.
class SectionKitTest : public PageTest {};

TEST_P(SectionKitTest, RankedListsSkipNullsWithoutASeparator)
{
    // NULL stands first and between two values, the places where a stray separator would show.
    exec("insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 1, NULL), (1, 2, 'gold'), (1, 3, NULL), (1, 4, 'silver & co')");
    SectionBuilder kit(*ctx);
    EXPECT_EQ(kit.FormatRankedList("dpcom", "COMMODITY", "1", "; ", "DEPNO"), "gold; silver &amp; co");
    EXPECT_EQ(kit.FormatRankedList("dpcom", "COMMODITY", "2", "; ", "DEPNO"), "");
    EXPECT_FALSE(global->FindBySQL.Active());
    // The key is passed as text, so anything other than a record number has to end in an error
    // instead of widening the query to other records.
    EXPECT_THROW(kit.FormatRankedList("dpcom", "COMMODITY", "1 or 1=1", "; ", "DEPNO"), vandra::data::DataError);
}

TEST_P(SectionKitTest, SubListsKeepTheSeparatorOfAnEmptyRow)
{
    exec("insert into dphostrx (DEPNO, RANK) values (1, 1)");
    // The NULL in front of A leaves nothing behind, while the one between A and B leaves its
    // separator, giving two breaks in a row.
    exec("insert into dphstruc (DEPNO, DPHRANK, RANK, HSTRUC) values (1, 1, 1, NULL), (1, 1, 2, 'A'), (1, 1, 3, NULL), "
         "(1, 1, 4, 'B')");
    SectionBuilder kit(*ctx);
    EXPECT_EQ(kit.FormatInternalStructures("dphstruc", "1", "DPHRANK", "1", "<br />", "DEPNO"), "A<br /><br />B");
    EXPECT_EQ(kit.FormatSubListColumn("dphstruc", "HSTRUC", "1", "DPHRANK", "2", "<br />", "DEPNO"), "");
    EXPECT_FALSE(global->FindSub.Active());
}

// Rows read for a whole batch of keys are those read for each key alone: a list of several keys in the
// statement's order across them, a key named twice once, a key outside the batch read alone, the rows
// under each parent row of a record.
TEST_P(SectionKitTest, RowsReadForABatchAreThoseReadAlone)
{
    exec("insert into refmain (REFNO, TITLE) values (1, 'One'), (2, 'Two'), (3, 'Three'), (4, 'Four')");
    // Reference 3 has two authors. The list below takes only rank 1 and shows Zorn; the author
    // query shows Zorn and Berg.
    exec("insert into authors (REFNO, RANK, LASTNAME) values (1, 1, 'Moss'), (2, 1, 'Abel'), (3, 1, 'Zorn'), (3, 2, 'Berg'), "
         "(4, 1, 'Cole')");
    exec("insert into dphostrx (DEPNO, RANK) values (1, 1), (1, 2)");
    // The rows of both parents are inserted mixed, so grouping by DPHRANK and ordering by RANK
    // must come from the read.
    exec("insert into dphstruc (DEPNO, DPHRANK, RANK, HSTRUC) values (1, 2, 1, 'C'), (1, 1, 1, 'A'), (1, 1, 2, 'B'), (1, 2, 2, 'D')");
    // The order is by author name, not by key: keys 3, 1, 2 give Abel, Moss, Zorn.
    const KeyedSelect list{"select r.REFNO,a.LASTNAME from authors a inner join refmain r on a.REFNO = r.REFNO", "r.REFNO",
                           "a.RANK = 1", "a.LASTNAME", true};
    const KeyedSelect authors{"select RANK,LASTNAME from authors", "REFNO", {}, "RANK"};
    const auto names = [](const SectionRows& rows) {
        QStringList texts;
        for (const SectionRow& row : rows)
            texts << row.text("LASTNAME");
        return texts;
    };
    SectionBuilder kit(*ctx);
    // Kept as one function so that exactly the same reads run both times. The list {1, 3, 1} names
    // a key twice and must still give two rows.
    const auto read = [&] {
        return QList<QStringList>{names(KeyedRows(*ctx, list, PageBatch::References, {3, 1, 2})),
                                  names(KeyedRows(*ctx, list, PageBatch::References, {1, 3, 1})),
                                  names(KeyedRows(*ctx, authors, PageBatch::References, {3})),
                                  names(KeyedRows(*ctx, authors, PageBatch::References, {4})),
                                  {kit.FormatSubListColumn("dphstruc", "HSTRUC", "1", "DPHRANK", "1", ",", "DEPNO"),
                                   kit.FormatSubListColumn("dphstruc", "HSTRUC", "1", "DPHRANK", "2", ",", "DEPNO")}};
    };
    // This has to run before the PageStatements object exists, or there would be no unbatched
    // result to compare with.
    const QList<QStringList> alone = read();
    EXPECT_EQ(alone, (QList<QStringList>{{"Abel", "Moss", "Zorn"}, {"Moss", "Zorn"}, {"Zorn", "Berg"}, {"Cole"}, {"A,B", "C,D"}}));
    PageStatements statements(*ctx);
    // Reference 4 is left out on purpose: its authors must still be found, although the batch does
    // not cover it.
    statements.setBatch(PageBatch::References, {1, 2, 3});
    statements.setBatch(PageBatch::Records, {1});
    EXPECT_EQ(read(), alone);
}

TEST(SectionKitTextTest, ParenthesizedExtrasAreTidied)
{
    // Empty parts leave no doubled blanks, and the result brings its own leading blank for joining
    // to a text. A part that is only a comma is tidied away, and then the parentheses go too.
    EXPECT_EQ(SectionBuilder::FormatParenthesized("", "", ""), "");
    EXPECT_EQ(SectionBuilder::FormatParenthesized("", "km", "NE"), " (km NE)");
    EXPECT_EQ(SectionBuilder::FormatParenthesized("12.5", "km", ""), " (12.5 km)");
    EXPECT_EQ(SectionBuilder::FormatParenthesized(",", "", ""), "");
}

TESSIK_PAGE_VARIANTS(SectionKitTest);

} // namespace tessik::test
