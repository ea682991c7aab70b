// References on pages: source details of the eight types, author lines, one-line citations and the
// reference list with its order and its notice.
#include "PageFixture.h"
#include "platform/data/Errors.h"
#include "query/html/citations.h"

namespace tessik::test {

// Checks how references become page text, from the source details alone up to the full reference
// list. Each test inserts its own refmain, author and detail rows through two small helpers, then
// reads them back through a builder on the fixture's context. The first tests compare returned
// strings, while the list test looks at the lines appended to the context and at the notice
// collected there. Many expected texts come from rows with missing parts, since the punctuation
// depends on which parts are present.
class CitationsTest : public PageTest {
protected:
    void ref(int refno, const QVariant& year, const QVariant& title, const QVariant& type)
    {
        // Values are bound to placeholders, so a title such as "Brown's <work>" needs no quoting
        // and an empty QVariant is stored as NULL.
        writer.execute("insert into refmain (REFNO, PUBYEAR, TITLE, SRCTP) values (?, ?, ?, ?)", {refno, year, title, type});
    }
    void author(int refno, int rank, const QVariant& last, const QVariant& first)
    {
        writer.execute("insert into authors (REFNO, RANK, LASTNAME, FIRSTNAME) values (?, ?, ?, ?)", {refno, rank, last, first});
    }
    Citations citations() { return Citations(*ctx); }
};

TEST_P(CitationsTest, SourceDetailsOfEachType)
{
    struct Case {
        int refno;
        const char* type;
        const char* insert;  // the detail row, or nullptr for none
        QString expected;
    };
    // Small differences between types are deliberate expectations. A map scale gets its "1:" only
    // when a map number is present. A type V source with pages and maps has no final period, while
    // the same data under type R has one. Without a detail row V gives a lone ".", whereas R and
    // the unknown type XX give empty text.
    const Case cases[] = {
        {1, "M", "insert into mapsrc (REFNO, ORG, SCALE) values (1, 'Survey office', 250000)", "Survey office, Scale 250000"},
        {2, "M", "insert into mapsrc (REFNO, ORG, MAPREFNO, SCALE) values (2, 'Survey office', 'M-12', 250000)",
         "Survey office, M-12, Scale 1:250000"},
        {3, "M", "insert into mapsrc (REFNO, MAPREFNO) values (3, 'M-12')", "M-12"},
        {4, "P", "insert into papsrc (REFNO, JOURNAL, VOLUME, STARTPAGE, ENDPAGE) values (4, 'Mining review', '7', '10', '22')",
         "Mining review, Volume 7, p. 10 -  22"},
        {5, "V", "insert into volsrc (REFNO, PUBLISHER, NUMPAGES, NUMMAPS) values (5, 'Acme', 300, 2)", "Acme, 300 p., 2 maps"},
        {6, "V", "insert into volsrc (REFNO, PUBLISHER) values (6, 'Acme')", "Acme"},
        {7, "V", nullptr, "."},
        {8, "R", "insert into repsrc (REFNO, PUBLISHER, NUMPAGES, NUMMAPS) values (8, 'Acme', 300, 2)", "Acme, 300 p., 2 maps."},
        {9, "R",
         "insert into repsrc (REFNO, SUBTITLE, SOCIETY, PUBLISHER, PUBCODE, NUMPAGES, NUMMAPS) values "
         "(9, 'Annual review', 'Society of economists', 'Acme Press', '88-1', 120, 3)",
         "Annual review, Society of economists, Acme Press, Publication code 88-1, 120 p., 3 maps."},
        {10, "R", nullptr, ""},
        {11, "SV", "insert into svolsrc (REFNO, PUBLISHER, PUBCODE, NUMPAGES) values (11, 'Acme', '88-1', 120)",
         "Acme, 88-1, 120 p."},
        {12, "F", "insert into filsrc (REFNO, SERIESNO, MEDIUM) values (12, 'S-1', 'CD')", "S-1, CD"},
        {13, "NP", "insert into newsrc (REFNO, NEWSNAME, ISSUEDATE, STARTPAGE) values (13, 'Daily Ore', '1999-05-02', 'A3')",
         "Daily Ore, 1999-05-02 issue, p. A3"},
        {14, "P", "insert into papsrc (REFNO, JOURNAL, VOLUME) values (14, 'Ores & \"Rocks\" <b>', '2')",
         "Ores &amp; &quot;Rocks&quot; &lt;b&gt;, Volume 2"},
        {15, "XX", nullptr, ""},
    };
    // All the rows are inserted before the builder is made. One builder then serves every case in
    // turn, so anything left over from the previous type would show up in the next result.
    for (const Case& c : cases) {
        ref(c.refno, 2000, "Title", c.type);
        if (c.insert)
            exec(c.insert);
    }
    Citations builder = citations();
    for (const Case& c : cases)
        EXPECT_EQ(builder.SourceDetail(c.type, QString::number(c.refno)), c.expected) << c.refno;
}

TEST_P(CitationsTest, SymposiumArticleNamesItsVolumeWithEditorsAndDetails)
{
    // Reference 20 is the volume, and its author is shown as the editor. Articles 21 and 22 point
    // to it through SYMPREFNO and add only their own chapter or section and pages.
    ref(20, 1999, "Ore deposits", "SV");
    author(20, 1, "Lee", "M.");
    exec("insert into svolsrc (REFNO, PUBLISHER, NUMPAGES) values (20, 'Acme', 300)");
    ref(21, 2000, "An article", "SA");
    exec("insert into symsrc (REFNO, SYMPREFNO, CHAPTER, STARTPAGE, ENDPAGE) values (21, 20, '4', '5', '9')");
    ref(22, 2000, "Another", "SA");
    exec("insert into symsrc (REFNO, SYMPREFNO, SECTN) values (22, 20, 'B')");
    // No reference 99 is inserted. The result is then empty as a whole, and even the article's own
    // chapter is dropped.
    ref(23, 2000, "Orphan", "SA");
    exec("insert into symsrc (REFNO, SYMPREFNO, CHAPTER) values (23, 99, '1')");  // its volume has no details
    Citations builder = citations();
    // The parts come in the order chapter, volume title, editors, volume details, article pages.
    // The volume details end in "300 p" without a period here, because more text may follow. A
    // section is introduced by the word Section, a chapter by nothing.
    EXPECT_EQ(builder.FormatSymposiumArticleSource("21"), "4, <i>in</i> Ore deposits, Edited by Lee, M., Acme, 300 p, p. 5 - 9");
    EXPECT_EQ(builder.FormatSymposiumArticleSource("22"), "Section B, <i>in</i> Ore deposits, Edited by Lee, M., Acme, 300 p");
    EXPECT_EQ(builder.FormatSymposiumArticleSource("23"), "");
}

TEST_P(CitationsTest, AuthorLinesAndOneLineCitations)
{
    ref(1, 1987, "Gold deposits of the north", "P");
    author(1, 1, "Smith", "J.A.");
    exec("insert into papsrc (REFNO, JOURNAL, VOLUME, STARTPAGE, ENDPAGE) values (1, 'Bulletin of mines', '12', '3', '45')");
    // With no author the citation still starts with the comma that precedes the year: ", 1987: No
    // authors".
    ref(2, 1987, "No authors", QVariant());
    // Year, title and type are all null, so the short citation is nothing but the author line.
    ref(3, QVariant(), QVariant(), QVariant());
    author(3, 1, "Smith", "J.A.");
    // A missing last name keeps its comma, which makes the second author ", K." after the "; "
    // that joins authors.
    author(3, 2, QVariant(), "K.");
    // Type SV marks its people as editors. With neither title nor detail row, the citation ends
    // after the year.
    ref(4, 1999, QVariant(), "SV");
    author(4, 1, "Lee", "M.");
    Citations builder = citations();
    EXPECT_EQ(builder.FormatShortCitation("1"),
              "Smith, J.A., 1987: Gold deposits of the north; Bulletin of mines, Volume 12, p. 3 -  45");
    EXPECT_EQ(builder.FormatShortCitation("2"), ", 1987: No authors");
    EXPECT_EQ(builder.FormatAuthors("3"), "Smith, J.A.; , K.");
    EXPECT_EQ(builder.FormatShortCitation("3"), "Smith, J.A.; , K.");
    EXPECT_EQ(builder.FormatShortCitation("4"), "Lee, M. (Editor(s)), 1999");
    // An unknown number is not an error and gives empty text, for citations and author lines
    // alike. Text that is not a plain number raises DataError.
    EXPECT_EQ(builder.FormatShortCitation("77"), "");
    EXPECT_EQ(builder.FormatAuthors("77"), "");
    EXPECT_THROW(builder.FormatShortCitation("1 or 1=1"), vandra::data::DataError);
    // The three query slots are shared through the global object. They must be closed after every
    // call, including the one that has just thrown.
    for (auto* slot : {&global->FindRef, &global->FindAuthors, &global->FindStuff})
        EXPECT_FALSE(slot->Active());
}

TEST_P(CitationsTest, ReferenceListIsOrderedByFirstAuthorAndYearAndNotesMissingFirstAuthors)
{
    // The numbers are deliberately not in output order. Sorting by first author and then year
    // gives 3 (Adams 1995), 2 (Adams 2001), 1 (Brown), 4 (Lee).
    ref(1, 1990, "Brown's <work>", "XX");
    author(1, 1, "Brown", "A.");
    ref(2, 2001, "Adams late", QVariant());
    author(2, 1, "Adams", "B.");
    ref(3, 1995, QVariant(), "V");
    author(3, 1, "Adams", "B.");
    ref(4, 1999, "Proceedings", "SV");
    author(4, 1, "Lee", "M.");
    // References 5 and 6 have authors but none with rank 1. They are left off the page and named
    // in the notice instead.
    ref(5, 2000, "Unranked", QVariant());
    author(5, 2, "Zed", "Z.");
    ref(6, 2000, "Unranked too", QVariant());
    author(6, 3, "Zed", "Z.");
    // The value carries its own quotation marks, because it is placed directly after border= in
    // the tag.
    ctx->TableBorder = "\"0\"";
    citations().WriteReferenceList({"1", "2", "3", "4", "5", "6"});
    const QString open = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">";
    // Each reference becomes a table of its own, followed by a line break. Rows appear only for
    // parts that have text: 3 has no title but shows the lone "." of a type V source without
    // details, and the others show a title and no source row.
    const QStringList expected = {
        open, "<tr><td>Adams, B., 1995</td></tr>", "<tr><td class=\"lefttop\">.</td></tr>", "</table>", "<br />",
        open, "<tr><td>Adams, B., 2001</td></tr>", "<tr><td>Adams late</td></tr>", "</table>", "<br />",
        open, "<tr><td>Brown, A., 1990</td></tr>", "<tr><td>Brown's &lt;work&gt;</td></tr>", "</table>", "<br />",
        open, "<tr><td>Lee, M. (Editor(s)), 1999</td></tr>", "<tr><td>Proceedings</td></tr>", "</table>", "<br />",
    };
    EXPECT_EQ(ctx->PageLines, expected);
    // The notice is kept in the context and not in the builder, which was a temporary and is
    // already gone.
    EXPECT_EQ(ctx->AuthorRankNotice(),
              "Table \"authors\" with REFNO = 5, 6 has a minimum\nRANK value greater than 1. You should renumber\n"
              "the \"authors\" table with Kolvik. These records'\nreferences will be incomplete.");
    // Starting a new generation clears the notice. Otherwise 5 and 6 would still be listed, and
    // the singular wording for one reference could not be checked.
    ctx->BeginGeneration();
    EXPECT_EQ(ctx->AuthorRankNotice(), "");
    citations().WriteReferenceList({"5"});
    EXPECT_TRUE(ctx->AuthorRankNotice().contains("REFNO = 5 has a minimum"));
    EXPECT_TRUE(ctx->AuthorRankNotice().contains("This record's"));
}

TESSIK_PAGE_VARIANTS(CitationsTest);

} // namespace tessik::test
