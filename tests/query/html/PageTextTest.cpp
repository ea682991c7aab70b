// The value formats of the pages and the escape helper, under fixed locales.
#include <gtest/gtest.h>
#include <QLocale>
#include "query/html/pagetext.h"

namespace tessik::test {
namespace {

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

const QLocale canada(QLocale::English, QLocale::Canada);  // '.' decimal, ',' thousands, '-' in dates

TEST(PageTextTest, TonnageGroupsThousandsAndKeepsUpToSevenSignificantDigits)
{
    LocaleScope scope(canada);
    const std::pair<double, const char*> cases[] = {
        {1234.5, "1,234.5"},
        {0.25, "0.25"},
        {12345678.25, "12,345,678"},  // eight significant digits leave no fraction
        {1000000, "1,000,000"},
        {999999.99, "999,999"},       // the general form rounds to 1000000, the whole part truncates
        {0, "0"},
        {12.5, "12.5"},
        {-1234.5, "-1,234.5"},
        {-0.25, "-0.25"},
        {1e20, "100,000,000,000,000,000,000"},  // far beyond any integer type
        {0.000001, "0"},               // the general form is an exponent form: no fraction from it
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FormatTonnage(value), expected) << value;
}

TEST(PageTextTest, TonnageUsesTheLocalesDecimalPoint)
{
    LocaleScope scope(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatTonnage(1234.5), "1.234,5");
    EXPECT_EQ(FormatTonnage(0.25), "0,25");
}

TEST(PageTextTest, PartialDatesShowOnlyTheLeadingKnownParts)
{
    LocaleScope scope(canada);
    const std::tuple<int, int, int, const char*> cases[] = {
        {812, 3, 0, "0812-03"}, {0, 5, 5, ""}, {2001, 0, 9, "2001"}, {2008, 12, 16, "2008-12-16"}, {5, 0, 0, "0005"},
    };
    for (const auto& [year, month, day, expected] : cases)
        EXPECT_EQ(FormatPartialDate(year, month, day), expected) << year << ' ' << month << ' ' << day;
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatPartialDate(2001, 5, 0), "2001.05");
}

TEST(PageTextTest, CleanSourceTextTidiesStraySeparators)
{
    const std::pair<const char*, const char*> cases[] = {
        {", - Report 12,, p. 5..", "Report 12, p. 5."},
        {"Report 12 , ", "Report 12 "},  // the blank before the removed comma stays
        {",,,, a", "a"},
        {"a,,,b....c", "a,b.c"},
        {"a, , b, . c", "a, b, c"},
        {" , -", ""},
        {"", ""},
        {"Acme, 120 p..", "Acme, 120 p."},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CleanSourceText(text), expected) << text;
}

TEST(PageTextTest, EscapeTurnsMarkupCharactersIntoReferences)
{
    EXPECT_EQ(EscapeHtml("Smith & \"Sons\" <Ltd> é"), "Smith &amp; &quot;Sons&quot; &lt;Ltd&gt; é");
    EXPECT_EQ(EscapeHtml("plain, text."), "plain, text.");
}

} // namespace
} // namespace tessik::test
