/*
 * Checks the functions that turn source rows into summary text, without a database. Each table of
 * cases gives one input and the text expected under the shell policy and under the tools policy.
 * They differ mainly where a leading or middle value is null and in how the longitude minutes are
 * padded.
 */
#include <gtest/gtest.h>
#include "shell/core/summary/SummaryTexts.h"

using namespace kolvik;

namespace {

const QVariant null;
const SummaryPolicy shell = SummaryPolicy::shell();
const SummaryPolicy tools = SummaryPolicy::maintenanceTools();

// The same rows give each policy's text.
TEST(SummaryTexts, JoinedNamesAndCommodities)
{
    // The shell text takes the first value as it is, even null, and puts "; " before each later
    // non-null one: null, "Ag" gives "; Ag". The tools text drops the null first.
    const struct { QVariantList values; const char* shellText; const char* toolsText; } cases[] = {
        {{}, "", ""},
        {{"Au"}, "Au", "Au"},
        {{"Au", "Ag", "Cu"}, "Au; Ag; Cu", "Au; Ag; Cu"},
        {{"Au", null, "Cu"}, "Au; Cu", "Au; Cu"},
        {{null, "Ag"}, "; Ag", "Ag"},
        {{null}, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinedText(c.values, shell), c.shellText);
        EXPECT_EQ(JoinedText(c.values, tools), c.toolsText);
    }
}

TEST(SummaryTexts, Countries)
{
    // A province gets brackets only when text already precedes it: alone it reads "Ontario", after
    // Peru it reads "(Lima)".
    const struct { QList<CountryRow> rows; const char* shellText; const char* toolsText; } cases[] = {
        {{}, "", ""},
        {{{"Canada", "Quebec"}, {"United States", null}}, "Canada (Quebec) / United States", "Canada (Quebec) / United States"},
        {{{"Canada", "Quebec"}, {"Canada", "Manitoba"}}, "Canada (Quebec) / Canada (Manitoba)", "Canada (Quebec) / Canada (Manitoba)"},
        {{{null, "Ontario"}}, "Ontario", "Ontario"},
        {{{null, null}, {"Chile", null}}, " / Chile", "Chile"},
        {{{"Peru", null}, {null, "Lima"}}, "Peru /  (Lima)", "Peru (Lima)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountryText(c.rows, shell), c.shellText);
        EXPECT_EQ(CountryText(c.rows, tools), c.toolsText);
    }
}

TEST(SummaryTexts, Location)
{
    const Position full{49, 18, 0.0, "N", 123, 6, 30.0, "W"};
    EXPECT_EQ(LocationText(full, shell), "49.18.00 N -- 123.06.30 W");
    EXPECT_EQ(LocationText(full, tools), "49.18.00 N -- 123.6.30 W");
    // 30.5 becomes 30 and 31.5 becomes 32.
    const Position halves{5, 3, 30.5, "S", 7, 0, 31.5, "E"};  // seconds round halves to even
    EXPECT_EQ(LocationText(halves, shell), "05.03.30 S -- 007.00.32 E");
    // A value a hair below a half rounds as its 15-digit text reads ("3.5"); a negative part keeps its
    // sign before the padding.
    const Position nearHalves{5, -3, 3.4999999999999996, "S", -5, 0, 2.4999999999999996, "E"};
    // Read as 3.5 and 2.5, the seconds round to the even 4 and 2.
    EXPECT_EQ(LocationText(nearHalves, shell), "05.-03.04 S -- -005.00.02 E");
    const Position partial{49, null, null, "N", null, null, null, null};
    EXPECT_EQ(LocationText(partial, shell), "49 N");
    EXPECT_EQ(LocationText(Position{}, shell), "");
}

TEST(SummaryTexts, ReleaseDate)
{
    // Only the first eight digits count; a time after them is ignored.
    EXPECT_EQ(ReleaseDateText("200608021530"), "2006-08-02");
    EXPECT_EQ(ReleaseDateText("20060802"), "2006-08-02");
    EXPECT_EQ(ReleaseDateText(null), "");
}

} // namespace
