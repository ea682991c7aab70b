// The page kernel and the citations of level 3.19: the fixed heading, the version rows without the
// agency, the program's own words in place of the caption set, and the tidying that keeps doubled points.
#include "Level319Fixture.h"
#include "query/html/citations.h"
#include "query/html/pagetext.h"
#include "query/html/skeleton.h"

namespace tessik::test {

// These tests pin down what the page kernel and the citations write at level 3.19. Where a word
// should come from the program and not from the caption table, captionsChanged() first puts an x
// before every stored caption, so a word read from the table would show up in the result. Text is
// checked either as a returned string or as the lines gathered in the context's PageLines. Since
// captionsChanged() replaces the context, builders are made after it.
TEST(CleanSourceText319, LeavesDoubledPointsAlone)
{
    // Leading punctuation goes and doubled commas become one, but ".." stays. In the last case the
    // loose ", ." at the end goes as a whole, which leaves the single point of "p.".
    const std::pair<const char*, const char*> cases[] = {
        {", - Report 12,, p. 5..", "Report 12, p. 5.."},
        {"120 p..", "120 p.."},
        {"Acme, , 300 p., .", "Acme, 300 p."},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CleanSourceText(text, false), expected) << text;
    // Without the second argument the doubled point is reduced to one, so the false above is what
    // keeps it.
    EXPECT_EQ(CleanSourceText("120 p.."), "120 p.");
}

class Skeleton319Test : public Level319Test {};

TEST_P(Skeleton319Test, HeaderCarriesTheFixedHeading)
{
    // Both headings are set to other texts to show that the page ignores them at this level.
    ctx->PageHeading = "MY SET";
    ctx->PageSubHeading = "Mine";
    PageSkeleton(*ctx).WritePageHeader("Title");
    // The heading is split over two lines of PageLines, so the first is searched for as a whole
    // line and the second must follow it.
    const qsizetype h2 = ctx->PageLines.indexOf("<h2>ZELVORIA<br />");
    ASSERT_GE(h2, 0) << ctx->PageLines.join('\n').toStdString();
    EXPECT_EQ(ctx->PageLines.at(h2 + 1), "Brennick</h2>");
}

TEST_P(Skeleton319Test, VersionRowsLeaveTheAgencyOutAndCaptionTheReleaseDate)
{
    // DBAGENCY has a value, so its absence below comes from the level. COMPBY is NULL and gives no
    // row for that reason. RELDATE carries a time as well, of which only 2008-12-16 may appear.
    exec("update dbversion set DBNAME = 'Ores', DBAGENCY = 'Survey', COMPBY = NULL, RELDATE = '200812161530'");
    PageSkeleton(*ctx).AddDatabaseVersionRows();
    EXPECT_EQ(ctx->PageLines,
              QStringList({"<tr><td class=\"righttop\">" + ctx->captions.FormatCaption("dbversion", "DBNAME", true) + "</td>",
                           "<td class=\"lefttop\">Ores</td></tr>",
                           "<tr><td class=\"righttop\"><b>Release&nbsp;date:</b></td>",
                           "<td class=\"lefttop\">2008-12-16</td></tr>"})
                  + SpacerRowLines());
}

TEST_P(Skeleton319Test, PeriodsUseTheFixedWords)
{
    captionsChanged();
    // Made after captionsChanged(), because that call destroys the context a skeleton made earlier
    // would refer to.
    const PageSkeleton skeleton(*ctx);
    // A zero stands for a part that is not known: 1990, 0, 0 is written as "1990" and 2001, 5, 0
    // as "2001-05".
    EXPECT_EQ(skeleton.FormatPeriod(1990, 0, 0, 2001, 5, 0), "from 1990 until 2001-05");
    // With no start year the "from" goes too.
    EXPECT_EQ(skeleton.FormatPeriod(0, 0, 0, 2001, 5, 0), "until 2001-05");
}

TESSIK_319_VARIANTS(Skeleton319Test);

class Citations319Test : public Level319Test {
protected:
    // Built anew from the current context, so a call after captionsChanged() sees the changed
    // captions.
    Citations citations() { return Citations(*ctx); }
};

TEST_P(Citations319Test, SourceDetailsUseTheFixedWordsAndKeepDoubledPoints)
{
    captionsChanged();
    // One reference for each source type, with its details in the table of that type.
    exec("insert into refmain (REFNO, SRCTP) values (1, 'M'), (2, 'NP'), (3, 'P'), (4, 'R'), (5, 'SV'), (6, 'SA'), (7, 'V')");
    exec("insert into mapsrc (REFNO, ORG, SCALE) values (1, 'Survey office', 250000)");
    exec("insert into newsrc (REFNO, NEWSNAME, ISSUEDATE) values (2, 'Daily', 'May 5')");
    exec("insert into papsrc (REFNO, JOURNAL, VOLUME) values (3, 'Mining review', '7')");
    exec("insert into repsrc (REFNO, PUBLISHER, PUBCODE, NUMPAGES, NUMMAPS, NUMDISKS) values (4, 'Acme', '88-1', 120, 3, 1)");
    exec("insert into svolsrc (REFNO, PUBLISHER, NUMPAGES) values (5, 'Acme', 300)");
    // SYMPREFNO 5 ties the article to the symposium volume of reference 5, whose editor and
    // publisher it then quotes.
    exec("insert into symsrc (REFNO, SECTN, SYMPREFNO) values (6, '2', 5)");
    exec("insert into authors (REFNO, RANK, LASTNAME, FIRSTNAME) values (5, 1, 'Lee', 'M.')");
    exec("insert into volsrc (REFNO, PUBLISHER, NUMPAGES) values (7, 'Acme', 300)");
    Citations builder = citations();
    EXPECT_EQ(builder.FormatMapSource("1"), "Survey office, Scale 250000");
    EXPECT_EQ(builder.FormatNewspaperSource("2"), "Daily, May 5 issue");
    EXPECT_EQ(builder.FormatPaperSource("3"), "Mining review, Volume 7");
    EXPECT_EQ(builder.FormatReportSource("4"), "Acme, Publication code 88-1, 120 p., 3 maps, 1 disks.");
    // The extent's own point and the added one stay side by side.
    EXPECT_EQ(builder.FormatSymposiumVolumeSource("5"), "Acme, 300 p..");
    // Inside an article the same volume ends in one point, where its own entry above has two.
    EXPECT_EQ(builder.FormatSymposiumArticleSource("6"), "Section 2, Symposium Volume, Edited by Lee, M., Acme, 300 p.");
    EXPECT_EQ(builder.FormatVolumeSource("7"), "Acme, 300 p.");
}

TEST_P(Citations319Test, ReferenceTablesAlignTheirRowsAndNameTheEditors)
{
    captionsChanged();
    // Reference 5 has a title, a year and an editor, so it fills all three rows: people and year,
    // title, source.
    exec("insert into refmain (REFNO, TITLE, PUBYEAR, SRCTP) values (5, 'Ore deposits', 1999, 'SV')");
    exec("insert into authors (REFNO, RANK, LASTNAME, FIRSTNAME) values (5, 1, 'Lee', 'M.')");
    exec("insert into svolsrc (REFNO, PUBLISHER) values (5, 'Acme')");
    // Reference 8 has no title and no year. Its table therefore has only two rows, and "Ng" stands
    // without a year.
    exec("insert into refmain (REFNO, SRCTP) values (8, 'SA')");
    exec("insert into symsrc (REFNO, CHAPTER, SYMPREFNO) values (8, '4', 5)");
    exec("insert into authors (REFNO, RANK, LASTNAME) values (8, 1, 'Ng')");
    // The lines go into the context, so the temporary builder may end with this statement. Each
    // reference gets a table of its own followed by a break, in the order of the list.
    citations().WriteReferenceList({"5", "8"});
    EXPECT_EQ(ctx->PageLines,
              QStringList({"<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">",
                           "<tr><td class=\"lefttop\">Lee, M. (Editor(s)), 1999</td></tr>",
                           "<tr><td class=\"lefttop\">Ore deposits</td></tr>",
                           "<tr><td class=\"lefttop\">Acme</td></tr>", "</table>", "<br />",
                           "<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">",
                           "<tr><td class=\"lefttop\">Ng</td></tr>",
                           "<tr><td class=\"lefttop\">4, <i>In</i> Ore deposits, Edited by Lee, M., Acme</td></tr>",
                           "</table>", "<br />"}));
    // The short form returns the same three parts on one line, with a colon before the title and a
    // semicolon before the source.
    EXPECT_EQ(citations().FormatShortCitation("5"), "Lee, M. (Editor(s)), 1999: Ore deposits; Acme");
}

TESSIK_319_VARIANTS(Citations319Test);

} // namespace tessik::test
