// The page skeleton, the caption markup and the database-version rows.
#include <QFile>
#include <QTemporaryDir>
#include "PageFixture.h"
#include "query/html/skeleton.h"

namespace tessik::test {

// Checks the parts that frame a page: header, footer, style sheet, version rows, caption markup
// and the wording of periods. PageSkeleton takes its texts from the page context and adds finished
// lines to ctx->PageLines, so the tests look at line counts and positions. Only the style sheet
// goes to disk. Captions and period words come from database tables, and tests that change those
// call reload() before they look at the result.
class SkeletonTest : public PageTest {};

TEST_P(SkeletonTest, HeaderEscapesWindowTextsAndWritesTheBaseOnlyWhenSet)
{
    PageSkeleton skeleton(*ctx);
    // The headings are set after the skeleton is built, so it has to read them from the context
    // when it writes, not when it is constructed.
    ctx->PageHeading = "ZELVORIA & CO";
    ctx->PageSubHeading = "<Brennick>";
    skeleton.WritePageHeader("Gold \"2024\"");
    EXPECT_EQ(ctx->PageLines.size(), 14);
    // The expected positions count from 0. Without a base address the head closes right after the
    // title.
    EXPECT_EQ(ctx->PageLines.at(7), "<title>Gold &quot;2024&quot;</title>");
    EXPECT_EQ(ctx->PageLines.at(8), "</head><body>");
    EXPECT_EQ(ctx->PageLines.at(10), "<h2>ZELVORIA &amp; CO<br />");
    EXPECT_EQ(ctx->PageLines.at(11), "&lt;Brennick&gt;</h2>");

    // Lines are added to what is already there, so the list is emptied to make positions and count
    // start afresh.
    ctx->PageLines.clear();
    ctx->BaseHref = "http://example.org/set/?a=1&b=2";
    skeleton.WritePageHeader("t");
    EXPECT_EQ(ctx->PageLines.size(), 15);
    // The base line takes position 8, where the head was closed before, and raises the count from
    // 14 to 15. The ampersand in the address is escaped like any other text.
    EXPECT_EQ(ctx->PageLines.at(8), "<base href=\"http://example.org/set/?a=1&amp;b=2\" />");
}

TEST_P(SkeletonTest, FooterTellsTheClocksTimeAndTheVersion)
{
    // A fixed clock makes the line predictable. The afternoon hour shows the 12-hour form,
    // 15:30:05 becoming 3:30:05, and the comparison stops after the seconds.
    ctx->Clock = [] { return QDateTime(QDate(2008, 12, 16), QTime(15, 30, 5)); };
    ctx->VersionCaption = "Version 3.22 <beta>";
    PageSkeleton(*ctx).WritePageFooter();
    // Stops the test on a wrong count, because the at() calls below need both lines to exist.
    ASSERT_EQ(ctx->PageLines.size(), 2);
    EXPECT_TRUE(ctx->PageLines.at(0).startsWith("<div class=\"centered\"><h4>Generated 2008-12-16 3:30:05"))
        << ctx->PageLines.at(0).toStdString();
    EXPECT_TRUE(ctx->PageLines.at(0).endsWith(
        " with Version 3.22 &lt;beta&gt;<br />Vandra System, Brennick, Ostmark</h4></div>"));
    EXPECT_EQ(ctx->PageLines.at(1), "</body></html>");
}

TEST_P(SkeletonTest, StyleSheetIsWrittenIntoTheIndexFolder)
{
    QTemporaryDir folder;
    ctx->IndexDirectory = folder.path() + '/';
    PageSkeleton(*ctx).WriteStyleSheet();
    QFile file(folder.filePath("tessik.css"));
    // Opened without text translation, so the carriage returns checked below reach the test as
    // they were written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.count("\r\n"), 24);
    EXPECT_TRUE(text.startsWith("body,p,td,h2,h3,h4,.all\r\n     {background-color: white;\r\n"));
    EXPECT_TRUE(text.contains("\r\nh2   {font-size: medium;\r\n      font-weight: bold;}\r\nh4   {font-size: x-small;}\r\n"
                              "b    {font-weight: bold;}\r\n"));
    EXPECT_TRUE(text.endsWith(".underlined\r\n     {text-decoration: underline;}\r\n"));

    // This folder does not exist, and the method must report that by throwing instead of going on
    // without a style sheet.
    ctx->IndexDirectory = folder.filePath("missing/folder");
    EXPECT_THROW(PageSkeleton(*ctx).WriteStyleSheet(), std::runtime_error);
}

TEST_P(SkeletonTest, VersionRowsShowTheSetValuesAndTheReleaseDate)
{
    // The NULL agency gives no row at all. The release date keeps only its date part: 200812161530
    // is shown as 2008-12-16.
    exec("update dbversion set DBNAME = 'Ores & <Rocks>', DBAGENCY = NULL, RELDATE = '200812161530'");
    PageSkeleton(*ctx).AddDatabaseVersionRows();
    const QString bold = ctx->captions.FormatCaption("dbversion", "DBNAME", true);
    EXPECT_TRUE(bold.startsWith("<b>")) << bold.toStdString();
    // A table row takes two page lines, one for the caption cell and one for the value cell. The
    // compilers' text is not set by this test and comes from the stored row. A row of blanks
    // closes the list.
    const QStringList expected = {
        "<tr><td class=\"righttop\">" + bold + "</td>",
        "<td class=\"lefttop\">Ores &amp; &lt;Rocks&gt;</td></tr>",
        "<tr><td class=\"righttop\">" + ctx->captions.FormatCaption("dbversion", "COMPBY", true) + "</td>",
        "<td class=\"lefttop\">Vandra project compilers</td></tr>",
        "<tr><td class=\"righttop\">" + ctx->captions.FormatCaption("dbversion", "RELDATE", true) + "</td>",
        "<td class=\"lefttop\">2008-12-16</td></tr>",
        "<tr><td class=\"righttop\">&nbsp;</td>",
        "<td class=\"lefttop\">&nbsp;</td></tr>",
    };
    EXPECT_EQ(ctx->PageLines, expected);
    EXPECT_FALSE(global->FindBySQL.Active());

    ctx->PageLines.clear();
    // Even with no version row to read, the closing row of blanks is written.
    exec("delete from dbversion");
    PageSkeleton(*ctx).AddDatabaseVersionRows();
    EXPECT_EQ(ctx->PageLines.size(), 2);  // the spacer row alone
}

TEST_P(SkeletonTest, CaptionMarkupFollowsTheMetadata)
{
    exec("update columndoc set ECAPTION = 'estimated size' where TABLENAME = 'dpstatus' and FIELDNAME = 'ESTSIZE'");
    exec("update columndoc set ECAPTION = 'deposit type' where TABLENAME = 'dpdeptyp' and FIELDNAME = 'DEPTYPE'");
    exec("update columndoc set ECAPTION = 'size < 5 & \"big\"' where TABLENAME = 'dpstatus' and FIELDNAME = 'COMMENTS'");
    // A NULL caption and a missing metadata row, made by the next statement, must both fall back
    // to the column name.
    exec("update columndoc set ECAPTION = NULL where TABLENAME = 'dpcfeat' and FIELDNAME = 'CFTQUL'");
    exec("delete from columndoc where TABLENAME = 'dpcfeat' and FIELDNAME = 'CFTNAM'");
    // The first letter lies outside ASCII, so capitalizing has to work on characters and turn it
    // into É.
    exec("update tabledoc set ECAPTION = 'ézone list' where TABLENAME = 'dpcom'");
    // The caption index has to be loaded again before the changes above can show in it.
    reload();
    const CaptionIndex& c = ctx->captions;
    struct Case {
        const char* table;
        const char* column;
        bool bold;
        QString expected;
    };
    // The colon stands inside the bold tag but outside the underlined span. GDISTRICT comes out
    // bold although bold is not asked for, and so do table captions, which are requested with an
    // empty column. A missing table falls back to its name with a capital first letter.
    const Case cases[] = {
        {"dpstatus", "ESTSIZE", false, "<span class=\"underlined\">Estimated&nbsp;size</span>:"},
        {"dpstatus", "ESTSIZE", true, "<b>Estimated&nbsp;size:</b>"},
        {"dpdeptyp", "DEPTYPE", false, "<span class=\"underlined\">Deposit&nbsp;type</span>:"},
        {"dpstatus", "COMMENTS", false, "<span class=\"underlined\">Size&nbsp;&lt;&nbsp;5&nbsp;&amp;&nbsp;&quot;big&quot;</span>:"},
        {"dpcfeat", "CFTNAM", false, "<span class=\"underlined\">CFTNAM</span>:"},  // no metadata row
        {"dpcfeat", "CFTQUL", false, "<span class=\"underlined\">CFTQUL</span>:"},  // NULL caption
        {"dpgeol", "GDISTRICT", false, "<b>Geological&nbsp;district:</b>"},
        {"dpgeol", "LONGDD", false, "<span class=\"underlined\">Longitude&nbsp;(decimal&nbsp;degrees)</span>:"},
        {"dpcom", "", false, "<b>Ézone&nbsp;list:</b>"},
        {"nosuchtable", "", false, "<b>Nosuchtable:</b>"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.FormatCaption(k.table, k.column, k.bold), k.expected) << k.table << '.' << k.column;
    // The lower form differs only in its first letter; the markup, the colon and the fixed blanks
    // stay the same.
    EXPECT_EQ(c.FormatLowerCaption("dpstatus", "ESTSIZE"), "<span class=\"underlined\">estimated&nbsp;size</span>:");
    EXPECT_EQ(c.FormatLowerCaption("dpgeol", "GDISTRICT"), "<b>geological&nbsp;district:</b>");
    EXPECT_EQ(c.FormatLowerCaption("dpcom", ""), "<b>ézone&nbsp;list:</b>");
    // The plain lookup escapes the text but adds no markup, keeps ordinary blanks and leaves the
    // first letter as stored.
    EXPECT_EQ(c.LookupCaption("dpstatus", "COMMENTS"), "size &lt; 5 &amp; &quot;big&quot;");
    // Names compare exactly.
    EXPECT_EQ(c.LookupCaption("DPSTATUS", "ESTSIZE"), "ESTSIZE");
}

TEST_P(SkeletonTest, PeriodsUseTheCaptionSetsWords)
{
    const PageSkeleton skeleton(*ctx);
    // The arguments are year, month and day of the start, then of the end, with 0 for an unknown
    // part. A side whose year is 0 is left out.
    EXPECT_EQ(skeleton.FormatPeriod(0, 0, 0, 2001, 5, 0), "until 2001-05");
    EXPECT_EQ(skeleton.FormatPeriod(1990, 0, 0, 2001, 5, 0), "from 1990 until 2001-05");
    EXPECT_EQ(skeleton.FormatPeriod(1990, 2, 3, 0, 0, 0), "from 1990-02-03");
    // Months and days without a year say nothing, so both sides vanish and the text is empty.
    EXPECT_EQ(skeleton.FormatPeriod(0, 4, 4, 0, 0, 7), "");
    // The word comes from the caption set and not from the code, so a changed row must change the
    // text once it is reloaded.
    exec("update tk_captions set CAPTION = 'bis' where FIELDNAME = 'TKUNTIL'");
    reload();
    EXPECT_EQ(PageSkeleton(*ctx).FormatPeriod(0, 0, 0, 2001, 0, 0), "bis 2001");
}

TESSIK_PAGE_VARIANTS(SkeletonTest);

} // namespace tessik::test
