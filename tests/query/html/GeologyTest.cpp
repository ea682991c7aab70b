// The geology sections: each builder's parts, wrapping and joining, over rows with NULLs and markup.
#include "PageFixture.h"
#include "query/html/geology.h"

namespace tessik::test {

// Rows are inserted with chosen columns left NULL, and the text a section builder returns is
// compared whole. The expected texts therefore fix the small things as well: which blanks,
// semicolons and separators remain when a part is missing, and that markup in the data is escaped.
// The builders read the database through the fixture's page context, and take the table, the key
// value, the separator and the key column as arguments.
class GeologyTest : public PageTest {
protected:
    // Returns a new builder on the current context at each call, so it must not be kept across a
    // reload(), which replaces the context.
    GeologySections geology() { return GeologySections(*ctx); }
};

TEST_P(GeologyTest, AgeRangesWriteEqualEndsOnceAndTrimOnlyTheLeadingBlanks)
{
    // Four cases in rank order: equal ends with a host, two different ends with qualifiers, an end
    // without a start, and a row with nothing in it.
    exec("insert into dpagets (DEPNO, RANK, STARTQU, STARTAGE, ENDQU, ENDAGE, CTRYHOST) values "
         "(1, 1, NULL, 'Archean', NULL, 'Archean', 'host rock'), (1, 2, 'Late', 'Jurassic', 'Early', 'Cretaceous', NULL), "
         "(1, 3, NULL, NULL, NULL, 'Eocene', NULL), (1, 4, NULL, NULL, NULL, NULL, NULL)");
    // Row 1 writes Archean once. Row 3 has no start and no qualifier, so its blanks stay around
    // the dash: " -  Eocene". Row 4 adds no text, yet the separator before it remains at the end.
    EXPECT_EQ(geology().FormatAgeRanges("dpagets", "1", "<br />", "DEPNO"),
              "Archean (host rock)<br />Late Jurassic - Early Cretaceous<br /> -  Eocene<br />");
    exec("delete from dpagets");
    exec("insert into dpagets (DEPNO, RANK, ENDAGE) values (1, 1, 'Eocene')");
    // The same row now comes first and loses its leading blank, while the two blanks after the
    // dash stay. Trimming thus applies to the start of the whole text, not to each row.
    EXPECT_EQ(geology().FormatAgeRanges("dpagets", "1", "<br />", "DEPNO"), "-  Eocene");
}

TEST_P(GeologyTest, OneLevelSectionsBuildTheirParts)
{
    exec("insert into dptecset (DEPNO, RANK, REALM, TECTOBJ, TECQUAL, SETTINGOF) values (1, 1, 'continental', 'arc', 'back', 'deposit')");
    // A qualifier alone keeps its hyphen: "-back".
    exec("insert into dptecset (DEPNO, RANK, TECQUAL) values (1, 2, 'back')");
    exec("insert into dptecset (DEPNO, RANK, DFREGIME, TECTNAME) values (1, 3, 'compressional', 'Kestrel belt')");
    // There is a qualifier but no feature type before it, so the text starts with a blank: "
    // (faulted)". The ampersand must come out as &amp;.
    exec("insert into dpcfeat (DEPNO, RANK, CFTQUL, CFTNAM) values (1, 1, 'faulted', 'Cadillac & Larder')");
    exec("insert into dptstruc (DEPNO, RANK, TSTRCNAM) values (1, 1, 'Main break')");
    exec("insert into dptstruc (DEPNO, RANK, TSTRUC, TSTRCQUL) values (1, 2, 'shear', 'ductile')");
    // An alteration row without values still gives an empty span.
    exec("insert into dpaltsig (DEPNO, RANK) values (1, 1)");
    exec("insert into dpaltsig (DEPNO, RANK, ALTCAT, ALTSIG, WHATALT, COMPONENT) values (1, 2, 'potassic', 'biotite', 'wallrock', 'Main')");
    exec("insert into dpaltsig (DEPNO, RANK, ALTSIG) values (1, 3, 'sericite')");
    exec("insert into dpgeosig (DEPNO, RANK, RESPONSE) values (1, 1, 'high')");
    // A geophysical row without values gives no span at all, unlike the empty alteration row. Only
    // the separators on both sides of it show, hence "<br /><br />" in the expected text.
    exec("insert into dpgeosig (DEPNO, RANK) values (1, 2)");
    exec("insert into dpgeosig (DEPNO, RANK, SIGTYPE) values (1, 3, 'magnetic')");
    exec("insert into dpminstl (DEPNO, RANK, COMPONENT) values (1, 1, 'Main')");
    // The angle brackets would be read as a tag if they were not escaped.
    exec("insert into dpminstl (DEPNO, RANK, MINSTYL) values (1, 2, 'vein <stockwork>')");

    // The builders share one signature, so a pointer to member lets a single loop run them all,
    // each with its own table and separator.
    struct Case {
        const char* table;
        QString (GeologySections::*builder)(const QString&, const QString&, const QString&, const QString&);
        const char* separator;
        QString expected;
    };
    const Case cases[] = {
        {"dptecset", &GeologySections::FormatTectonicSetting, "<br />",
         span("continental arc-back (deposit)") + "<br />" + span("-back") + "<br />"
             + span("compressional; " + caption("dptecset", "TECTNAME") + " Kestrel belt")},
        {"dpcfeat", &GeologySections::FormatCoincidentFeatures, "<br />",
         span(" (faulted); " + caption("dpcfeat", "CFTNAM") + " Cadillac &amp; Larder")},
        {"dptstruc", &GeologySections::FormatTectonicStructures, "<br />",
         span(" " + caption("dptstruc", "TSTRCNAM") + " Main break") + "<br />" + span("shear (ductile)")},
        {"dpaltsig", &GeologySections::FormatAlteration, "<br />",
         span("") + "<br />"
             + span("potassic: biotite; " + caption("dpaltsig", "WHATALT") + " wallrock; " + caption("dpaltsig", "COMPONENT")
                    + " Main")
             + "<br />" + span("sericite")},
        {"dpgeosig", &GeologySections::FormatGeophysicalSignatures, "<br />",
         span("; " + caption("dpgeosig", "RESPONSE") + " high") + "<br /><br />"
             + span(caption("dpgeosig", "SIGTYPE") + " magnetic")},
        {"dpminstl", &GeologySections::FormatMineralizationStyle, "; ",
         span(" (Main)") + "; " + span("vein &lt;stockwork&gt;")},
    };
    GeologySections builder = geology();
    // Compared as std::string so that a failure prints readable text, with the table's name to
    // tell the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ((builder.*c.builder)(c.table, "1", c.separator, "DEPNO").toStdString(), c.expected.toStdString()) << c.table;
    // No rows were inserted for key 2, and the result must be empty, without a span or a
    // separator.
    for (const Case& c : cases)
        EXPECT_EQ((builder.*c.builder)(c.table, "2", c.separator, "DEPNO"), "") << c.table;
}

TEST_P(GeologyTest, RadiometricAgesStandApartByTheSeparatorTwice)
{
    exec("insert into refmain (REFNO, PUBYEAR, TITLE) values (3, 2001, 'Ages')");
    // The first row has no values and leaves no trace: the expected text begins with row 2, with
    // no separator before it.
    exec("insert into dpradage (DEPNO, RANK) values (1, 1)");
    exec("insert into dpradage (DEPNO, RANK, OBJDATED, OBJRANK, AGEMA, PLUSERR, METHOD) values (1, 2, 'zircon', 2, 268.5, 1.5, 'U-Pb')");
    // OBJRANK 4 is not written, because there is no dated object for it to follow; in row 2 it
    // gives "zircon(2)". The minus error stands without a plus error or an age.
    exec("insert into dpradage (DEPNO, RANK, OBJRANK, MINUSERR, REFNO) values (1, 3, 4, 2, 3)");
    const QString table = "dpradage";
    // One "<br />" is passed and two stand between the ages. Reference 3 has no author, so its
    // citation starts with the blank and comma before the year: " , 2001: Ages".
    EXPECT_EQ(geology().FormatRadiometricAges(table, "1", "<br />", "DEPNO"),
              caption("dpradage", "OBJDATED") + " zircon(2); " + caption("dpradage", "AGEMA") + " 268.5; +1.5; "
                  + caption("dpradage", "METHOD") + " U-Pb<br /><br />-2; " + caption("dpradage", "REFNO")
                  + " , 2001: Ages");
}

TESSIK_PAGE_VARIANTS(GeologyTest);

} // namespace tessik::test
