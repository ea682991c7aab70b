// The sample section: parts of a sample, its nested grades and weights, and its citation.
#include "PageFixture.h"
#include "query/core/globals.h"
#include "query/html/samples.h"

namespace tessik::test {

// Checks the sample section for deposits and groups. FormatSamples prints a sample's rank and
// filled parts, then a nested table of the grades and weights stored under that rank, then the
// citation of its reference. The key field comes from the argument or, when that is empty, from
// the global EntityKeyField.
class SamplesTest : public PageTest {
protected:
    QString sample(const char* column) { return caption("dpsample", column); }
    SampleSections samples() { return SampleSections(*ctx); }
};

TEST_P(SamplesTest, SamplesListTheirPartsListsAndSources)
{
    // No author is stored for this reference, so its citation starts with an empty name and reads
    // " , 2001: Assays".
    exec("insert into refmain (REFNO, PUBYEAR, TITLE) values (7, 2001, 'Assays')");
    // A weight of 0 counts as unknown and loses its caption, but the unit is still printed: "grab
    // kg". Reference 0 gives no citation.
    exec("insert into dpsample (DEPNO, RANK, SAMPTYPE, SAMPWGT, WGTUNITS, REFNO) values (1, 1, 'grab', 0, 'kg', 0)");
    exec("insert into dpsample (DEPNO, RANK, SAMPTYPE, SAMPWGT, WGTUNITS, SAMPDESC, REFNO) "
         "values (1, 2, 'grab', 12.5, 'kg', 'quartz & <pyrite>', 7)");
    exec("insert into dpsample (DEPNO, RANK, SAMPSIZE, REFNO) values (1, 3, 'fist', 7)");
    // The method follows a grade in parentheses. Row 2 has only a method, which then stands
    // without a leading blank.
    exec("insert into dpsmpgrade (DEPNO, DPSRANK, RANK, COMMODITY, GRADVALUE, GRDUNITS, ANMETHOD) values "
         "(1, 2, 1, 'Au', 5.5, 'g/t', 'fire assay'), (1, 2, 2, NULL, NULL, NULL, 'fire assay')");
    exec("insert into dpsmpwgt (DEPNO, DPSRANK, RANK, COMMODITY, WGTVALUE, WGTUNITS) values (1, 2, 1, 'Au', 0.25, 'g')");
    // The table is written out literally, including the blank after "cellpadding=", because the
    // comparison is exact to the character.
    const QString nested = "<table border=\"1\" cellspacing=\"2\" cellpadding= \"2\"><tr><td class=\"righttop\">"
                           + ctx->captions.FormatCaption("dpsmpgrade", "", false)
                           + "</td><td class=\"lefttop\">Au: 5.5 g/t (fire assay)<br />(fire assay)</td></tr>"
                             "<tr><td class=\"righttop\">" + ctx->captions.FormatCaption("dpsmpwgt", "", false)
                           + "</td><td class=\"lefttop\">Au: 0.25 g</td></tr></table>";
    const QString cite = span(sample("REFNO") + " , 2001: Assays");
    // The citation follows a nested table with no separator between them, as for sample 2. Sample
    // 3 has no lists, so a break comes before its citation.
    const QString expected = span("(1) " + sample("SAMPTYPE") + " grab kg") + "<br />"
                             + span("(2) " + sample("SAMPTYPE") + " grab; " + sample("SAMPWGT") + " 12.5 kg; "
                                    + sample("SAMPDESC") + " quartz &amp; &lt;pyrite&gt;")
                             + nested + cite + "<br />" + span("(3) " + sample("SAMPSIZE") + " fist") + "<br />" + cite;
    EXPECT_EQ(samples().FormatSamples("dpsample", "1", "DEPNO", "<br />").toStdString(), expected.toStdString());
    EXPECT_EQ(samples().FormatSamples("dpsample", "2", "DEPNO", "<br />"), "");
}

TEST_P(SamplesTest, GroupSamplesUseTheGroupsListsAndTheEntityKey)
{
    exec("insert into dgsample (DGNO, RANK, SAMPTYPE) values (1, 2, 'chip')");
    exec("insert into dgsmpwgt (DGNO, DGSRANK, RANK, COMMODITY, WGTVALUE, WGTUNITS) values (1, 2, 1, 'Cu', 3, 'kg')");
    // The call below passes an empty key field, so the group key has to come from this global.
    EntityKeyField = "DGNO";
    const QString fragment = samples().FormatSamples("dgsample", "1", "", "<br />");
    // Put back at once, since the value outlives this test and later ones would otherwise read by
    // the group key.
    EntityKeyField = "DEPNO";
    EXPECT_EQ(fragment, span("(2) " + caption("dgsample", "SAMPTYPE") + " chip")
                            + "<table border=\"1\" cellspacing=\"2\" cellpadding= \"2\"><tr><td class=\"righttop\">"
                            + ctx->captions.FormatCaption("dgsmpwgt", "", false)
                            + "</td><td class=\"lefttop\">Cu: 3 kg</td></tr></table>");
}

TESSIK_PAGE_VARIANTS(SamplesTest);

} // namespace tessik::test
