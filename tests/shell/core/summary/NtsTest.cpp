#include <gtest/gtest.h>
#include "shell/core/summary/nts.h"

namespace {

TEST(NtsMapSheetId, SheetsOfKnownPositions)
{
    const struct { double latitude, longitude; const char* id; } cases[] = {
        {49.3, 123.1, "092G06"},
        {43.65, 79.38, "030M11"},
        {62.45, 114.37, "085J08"},
        {70.5, 110.2, "077F11"},
        {81.2, 75, "340D02"},
        {68, 100, "067B01"},    // exactly 68 takes the band above
        {80, 100, "560B03"},    // exactly 80 takes the band above
        {41.5, 52, "000F09"},   // the south-east corner of the first box is covered
        {83.25, 104, "560H08"}, // the north-west corner of the last box
        {41.4, 80, ""},         // south of the first box
        {50, 51, ""},           // east of the first box
        {84, 80, ""},           // north of the last box
        {70, 63, ""},           // east of the second box
        {0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kolvik::NtsMapSheetId(c.latitude, c.longitude), QString::fromLatin1(c.id))
            << c.latitude << " " << c.longitude;
}

TEST(NtsMapSheetId, EdgesBelongToTheSheetNorthAndWest)
{
    // 49.25 N is the southern edge of sheet 06's row; 123.0 W the eastern edge of its column.
    EXPECT_EQ(kolvik::NtsMapSheetId(49.25, 123.0), kolvik::NtsMapSheetId(49.26, 123.01));
    EXPECT_NE(kolvik::NtsMapSheetId(49.25, 123.0), kolvik::NtsMapSheetId(49.24, 123.01));
    EXPECT_NE(kolvik::NtsMapSheetId(49.25, 123.0), kolvik::NtsMapSheetId(49.26, 122.99));
}

TEST(InNtsCoverage, BoundsAreIncluded)
{
    EXPECT_TRUE(kolvik::InNtsCoverage(68, 64));
    EXPECT_TRUE(kolvik::InNtsCoverage(80, 60));
    EXPECT_TRUE(kolvik::InNtsCoverage(67.9, 63.9));
    EXPECT_FALSE(kolvik::InNtsCoverage(68.5, 63.9));
}

} // namespace
