// The shared list builders and the refusal of a key that is not a record number.
#include "PageFixture.h"
#include "platform/data/Errors.h"
#include "query/html/sectionkit.h"

namespace tessik::test {

class SectionKitTest : public PageTest {};

TEST_P(SectionKitTest, RankedListsSkipNullsWithoutASeparator)
{
    exec("insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 1, NULL), (1, 2, 'gold'), (1, 3, NULL), (1, 4, 'silver & co')");
    SectionBuilder kit(*ctx);
    EXPECT_EQ(kit.FormatRankedList("dpcom", "COMMODITY", "1", "; ", "DEPNO"), "gold; silver &amp; co");
    EXPECT_EQ(kit.FormatRankedList("dpcom", "COMMODITY", "2", "; ", "DEPNO"), "");
    EXPECT_FALSE(global->FindBySQL.Active());
    EXPECT_THROW(kit.FormatRankedList("dpcom", "COMMODITY", "1 or 1=1", "; ", "DEPNO"), vandra::data::DataError);
}

TEST_P(SectionKitTest, SubListsKeepTheSeparatorOfAnEmptyRow)
{
    exec("insert into dphostrx (DEPNO, RANK) values (1, 1)");
    exec("insert into dphstruc (DEPNO, DPHRANK, RANK, HSTRUC) values (1, 1, 1, NULL), (1, 1, 2, 'A'), (1, 1, 3, NULL), "
         "(1, 1, 4, 'B')");
    SectionBuilder kit(*ctx);
    EXPECT_EQ(kit.FormatInternalStructures("dphstruc", "1", "DPHRANK", "1", "<br />", "DEPNO"), "A<br /><br />B");
    EXPECT_EQ(kit.FormatSubListColumn("dphstruc", "HSTRUC", "1", "DPHRANK", "2", "<br />", "DEPNO"), "");
    EXPECT_FALSE(global->FindSub.Active());
}

TEST(SectionKitTextTest, ParenthesizedExtrasAreTidied)
{
    EXPECT_EQ(SectionBuilder::FormatParenthesized("", "", ""), "");
    EXPECT_EQ(SectionBuilder::FormatParenthesized("", "km", "NE"), " (km NE)");
    EXPECT_EQ(SectionBuilder::FormatParenthesized("12.5", "km", ""), " (12.5 km)");
    EXPECT_EQ(SectionBuilder::FormatParenthesized(",", "", ""), "");
}

TESSIK_PAGE_VARIANTS(SectionKitTest);

} // namespace tessik::test
