/*
 * Checks number and text formatting against fixed results: printf-like patterns, significant
 * digits, display masks, half-even rounding and the minute stamp. Expected texts sit in tables, so
 * a new case is one more row, and the table tests print the failing input. The default QLocale is
 * state shared by the whole process and masks read it, so the tests that depend on it set it
 * before they format.
 */
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>
#include "platform/text/NumberFormat.h"
#include "platform/text/Stamp.h"

using namespace vandra::text;

namespace {

struct FormatCase {
    const char* pattern;
    QVariantList args;
    const char* expected;
};

class FormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, GivesTheDirectivesText)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(format(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected)) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Directives, FormatTest, testing::Values(
    FormatCase{"%d", {42}, "42"},
    FormatCase{"%d", {-7}, "-7"},
    FormatCase{"Errors found: %d", {0}, "Errors found: 0"},
    FormatCase{"%s", {"abc"}, "abc"},
    FormatCase{"%2.2d", {5}, "05"},
    FormatCase{"%2.2d", {123}, "123"},
    FormatCase{"%3.3d", {82}, "082"},
    FormatCase{"%3.3d%s%2.2d", {82, "E", 4}, "082E04"},
    FormatCase{"%4.4d", {-3}, "-0003"},
    FormatCase{"%5.1f", {3.14159}, "  3.1"},
    FormatCase{"%5.1f%s", {12.25, " km"}, " 12.3 km"},
    FormatCase{"%10.6f", {-71.5}, "-71.500000"},
    FormatCase{"%9.5f / %9.5f", {45.5, -73.25}, " 45.50000 / -73.25000"},
    FormatCase{"%5d", {42}, "   42"},
    FormatCase{"%-5d|", {42}, "42   |"},
    FormatCase{"%s-%s-%s", {"2026", "12", "21"}, "2026-12-21"},
    FormatCase{"100%%", {}, "100%"},
    FormatCase{"%d columns and %d rows of data were generated.", {3, 10}, "3 columns and 10 rows of data were generated."}));

TEST(Format, RefusesMissingArgumentsAndUnknownDirectives)
{
    // The second %d has no argument left. In the third pattern the text ends after the width,
    // before a conversion letter.
    EXPECT_THROW(format("%d and %d", {1}), std::invalid_argument);
    EXPECT_THROW(format("%q", {1}), std::invalid_argument);
    EXPECT_THROW(format("%5", {1}), std::invalid_argument);
}

TEST(Format, LocaleSeparatorOnlyWhenAsked)
{
    // A default-constructed QLocale copies the current default, which is put back at the end of
    // the test.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(format("%5.1f", {3.14}), "  3.1");
    EXPECT_EQ(format("%5.1f", {3.14}, Separator::Locale), "  3,1");
    // A mask follows the default locale unasked, whereas format() keeps the point unless given
    // Separator::Locale.
    EXPECT_EQ(formatMask(3.5, "#0.00"), "3,50");
    QLocale::setDefault(saved);
}

struct GeneralCase {
    double value;
    int digits;
    const char* expected;
};

TEST(FormatGeneral, SignificantDigits)
{
    // The digits count from the first significant one: 123.456 to 4 gives 123.5. 0.1 + 0.2 is
    // slightly above 0.3 as a double, and 15 digits hide that. 1234567 does not fit in 4 digits
    // and turns to an exponent, as does 0.000001, while 0.000123456 stays plain.
    const GeneralCase cases[] = {
        {0, 15, "0"},           {1.5, 15, "1.5"},          {2.0, 15, "2"},
        {123.456, 4, "123.5"},  {0.000123456, 3, "0.000123"}, {1234567, 4, "1.235E+6"},
        {-45.25, 15, "-45.25"}, {0.1 + 0.2, 15, "0.3"},     {0.000001, 15, "1E-6"},
    };
    for (const GeneralCase& c : cases)
        EXPECT_EQ(formatGeneral(c.value, c.digits), QString::fromUtf8(c.expected)) << c.value << " / " << c.digits;
}

struct MaskCase {
    double value;
    const char* mask;
    const char* expected;
};

TEST(FormatMask, DisplayMasks)
{
    QLocale::setDefault(QLocale::c());
    // A 0 in the mask always yields a digit, a # only a needed one, so 3 under #0.###### loses
    // even its point. 2.5 under 0 gives 3, where roundHalfEven gives 2.
    const MaskCase cases[] = {
        {5, "00", "05"},           {59, "00", "59"},          {7.6, "00", "08"},
        {0, "00", "00"},           {45.123456789, "#0.00000", "45.12346"},
        {-0.5, "#0.00000", "-0.50000"}, {3.25, "#0.######", "3.25"}, {3, "#0.######", "3"},
        {2.5, "0", "3"},           {1234567.891, "#,##0.00", "1,234,567.89"}, {0.0, "#0.######", "0"},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(formatMask(c.value, QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.value << " " << c.mask;
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // The digit before the half decides: 45.123455 ends in an odd 5 and goes up to 45.12346,
    // 45.123445 ends in an even 4 and stays at 45.12344.
    const struct { double value; int decimals; double expected; } cases[] = {
        {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {2.6, 0, 3}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {45.123455, 5, 45.12346}, {45.123445, 5, 45.12344}, {1.0, 3, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
}

TEST(Stamp, TwelveCharactersOfLocalTime)
{
    // Seconds are cut off, not rounded: 09:05:59 stays 0905.
    EXPECT_EQ(revisionStamp(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 59))), "202603070905");
    EXPECT_EQ(revisionStampNow().size(), 12);
}

} // namespace
