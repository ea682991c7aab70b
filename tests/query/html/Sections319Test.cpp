// The section builders of level 3.19: the columns that level has (the host-rock unit name, no components,
// no distances), its plain lists of names and styles, its fixed words, and the nested tables opened
// without the blank after "cellpadding=" (except in the production block).
#include "Level319Fixture.h"
#include "query/html/descriptive.h"
#include "query/html/geology.h"
#include "query/html/resources.h"
#include "query/html/rocks.h"

namespace tessik::test {

// Checks the rock, descriptive, geology and resource sections against a database of level 3.19.
// Each test fills the tables, calls the same Format methods as the tests of the later levels, and
// expects this level's columns and wording. Some rows are inserted only to prove that they stay
// off the page. Nested tables are compared through nested319, except in the production block,
// which uses nested.
class Sections319Test : public Level319Test {
protected:
    QString flag(bool value) const
    {
        // At this level the database kind alone decides: text for PostgreSQL, 1 and 0 for SQLite.
        const bool text = GetParam().kind == Kind::PostgreSQL;
        return text ? (value ? "'T'" : "'F'") : (value ? "1" : "0");
    }
};

TEST_P(Sections319Test, RocksFollowTheLevelsEntriesAndLists)
{
    // The unit name belongs to the entry itself here and is printed between the rock and the
    // series.
    exec("insert into dphostrx (DEPNO, RANK, HOSTCAT, HOSTROCK, HOSTRQUL, HOSTRNAM, HSERIES) values "
         "(1, 2, 'volcanic', 'basalt', 'pillowed', 'Kestrel & Co', 'Abitibi')");
    exec("insert into dphform (DEPNO, DPHRANK, RANK, HFORM) values (1, 2, 1, 'sill')");
    exec("insert into dphlith (DEPNO, DPHRANK, RANK, LITHCOMP) values (1, 2, 1, 'massive')");
    // Level 3.19 pages show no stratigraphy and no forms of igneous rocks.
    exec("insert into dphstrat (DEPNO, DPHRANK, RANK, HOSTRNAM) values (1, 2, 1, 'A')");
    exec("insert into dpignrx (DEPNO, RANK, RIGNEOUS, MDEPSET) values (1, 1, 'granite', 'late')");
    exec("insert into dprform (DEPNO, DPRRANK, RANK, RFORM) values (1, 1, 1, 'stock')");
    // The qualifier follows the country rock after a blank alone, "schist (foliated)", with no
    // semicolon between them.
    exec("insert into dpctryrx (DEPNO, RANK, CTRYROCK, CTRYRQUL) values (1, 1, 'schist', 'foliated')");
    exec("insert into dpctryrx (DEPNO, RANK, CTRYRQUL) values (1, 2, 'banded')");
    exec("insert into dpclith (DEPNO, DPCRANK, RANK, LITHCOMP) values (1, 1, 1, 'pelite')");
    RockSections rocks(*ctx);
    EXPECT_EQ(rocks.FormatHostRocks("dphostrx", "1", "<br />", "DEPNO"),
              span("(2) volcanic; basalt (pillowed); " + caption("dphostrx", "HOSTRNAM") + " Kestrel &amp; Co; "
                   + caption("dphostrx", "HSERIES") + " Abitibi")
                  + nested319({{bold("dphform"), "sill"}, {bold("dphlith"), "massive"}}));
    // The form inserted for this rock must not show, so the entry ends without a nested table.
    EXPECT_EQ(rocks.FormatIgneousRocks("dpignrx", "1", "<br />", "DEPNO"),
              span("(1) granite; " + caption("dpignrx", "MDEPSET") + " late"));
    EXPECT_EQ(rocks.FormatCountryRocks("dpctryrx", "1", "<br />", "DEPNO"),
              span("(1) schist (foliated)") + nested319({{bold("dpclith"), "pelite"}}) + "<br />" + span("(2) (banded)"));
}

TEST_P(Sections319Test, DescriptiveSectionsReadOnlyTheLevelsColumns)
{
    // Kestrel, expected first below, is not inserted here but is already in the database. The NULL
    // name is skipped with its separator, and the name types are not printed.
    exec("insert into dpname (DEPNO, RANK, DEPNAME, NAMETYPE) values (1, 2, NULL, 'alias'), (1, 3, 'Kes & Co', 'former')");
    // A row without values keeps its place in this section, as an empty span after the separator.
    exec("insert into dpctry (DEPNO, RANK, COUNTRY, NEARCITY) values (1, 1, 'Canada', 'Timmins'), (1, 2, NULL, NULL)");
    // Minerals of one category share a line: ranks 2 and 3 are both ore and become "(ore):
    // chalcopyrite, pyrite".
    exec("insert into dpmnrlgy (DEPNO, RANK, CATEGORY, MINERAL) values (1, 1, 'gangue', 'quartz'), (1, 2, 'ore', 'chalcopyrite'), "
         "(1, 3, 'ore', 'pyrite')");
    exec("insert into dpshape (DEPNO, RANK, DSHAPE) values (1, 1, 'Tabular'), (1, 2, NULL)");
    // DPSRANK ties the dimension to shape 1. Shape 2 has neither text nor dimensions and comes out
    // as an empty span.
    exec("insert into dpsdim (DEPNO, DPSRANK, RANK, DIMCAT, DIMENSION, DIMUNITS) values (1, 1, 1, 'length', 1200, 'm')");
    DescriptiveSections sections(*ctx);
    EXPECT_EQ(sections.FormatNames("dpname", "1", "; ", "DEPNO"), "Kestrel; Kes &amp; Co");
    EXPECT_EQ(sections.FormatCountryProvince("dpctry", "1", "<br />", "DEPNO"),
              span("Canada; " + caption("dpctry", "NEARCITY") + " Timmins") + "<br />" + span(""));
    EXPECT_EQ(sections.FormatMineralogy("dpmnrlgy", "1", "<br />", "DEPNO"), "(gangue): quartz<br />(ore): chalcopyrite, pyrite");
    EXPECT_EQ(sections.FormatGeneralShape("dpshape", "1", "<br />", "DEPNO"),
              span("Tabular") + nested319({{bold("dpsdim"), "length: 1,200 m"}}) + "<br />" + span(""));
}

TEST_P(Sections319Test, LinkedRecordsWithoutANameAreNoName)
{
    captionsChanged();
    exec("insert into dpgeol (DEPNO) values (2)");
    // Deposit 2 has a name row holding NULL, whereas mine 2 below has no name inserted at all.
    // Both cases must give the same words.
    exec("insert into dpname (DEPNO, RANK, DEPNAME) values (2, 1, NULL)");
    exec("insert into dpdg (DEPNO, DGNO) values (2, 1)");
    exec("insert into mine (MINENO) values (2)");
    exec("insert into dpmine (DEPNO, MINENO) values (1, 2)");
    DescriptiveSections sections(*ctx);
    QStringList numbers, locations, names;
    // The results come back in the lists passed in. The key is a group number here, and the one
    // deposit linked to group 1 supplies an entry to names and to locations.
    sections.ListLinkedDeposits("dpdg", "1", numbers, locations, names, "DGNO");
    EXPECT_EQ(names, QStringList({"No name"}));
    EXPECT_EQ(locations, QStringList({"No location"}));
    QStringList mines, mineNames;
    sections.ListLinkedMines("1", mines, mineNames);
    EXPECT_EQ(mineNames, QStringList({"No name"}));
}

TEST_P(Sections319Test, GeologySectionsHaveNoComponents)
{
    // An alteration row without values still leaves an empty span. The style list below instead
    // skips its empty row together with the separator.
    exec("insert into dpaltsig (DEPNO, RANK, ALTCAT, ALTSIG) values (1, 1, 'Carbonate', 'ankerite'), (1, 2, NULL, NULL)");
    // A component is stored for the first style but must not be printed with it.
    exec("insert into dpminstl (DEPNO, RANK, MINSTYL, COMPONENT) values (1, 1, 'Vein', 'Main'), (1, 2, NULL, NULL), "
         "(1, 3, 'Disseminated', NULL)");
    GeologySections geology(*ctx);
    EXPECT_EQ(geology.FormatAlteration("dpaltsig", "1", "<br />", "DEPNO"), span("Carbonate: ankerite") + "<br />" + span(""));
    EXPECT_EQ(geology.FormatMineralizationStyle("dpminstl", "1", "; ", "DEPNO"), "Vein; Disseminated");
}

TEST_P(Sections319Test, ResourceBlocksUseTheFixedWordsAndTheLevelsOpenings)
{
    captionsChanged();
    const QString t = flag(true), f = flag(false);
    // Estimate 1 is the main one, 2 is contained in it and 3 is added to it. The links below must
    // agree with these flags for the nesting to appear.
    exec("insert into resmain (RESNO, ESTYEAR, TONNAGE, TONUNITS, RESPROD, NOTRECMD, CONTAINED, ADDEDTO) values "
         "(1, 2005, 2000000, 't', " + t + ", " + f + ", " + f + ", " + f + ")");
    exec("insert into resmain (RESNO, PRODUCT, CONTAINED, ADDEDTO) values (2, 'ore', " + t + ", " + f + ")");
    exec("insert into resmain (RESNO, PRODUCT, CONTAINED, ADDEDTO) values (3, 'sand', " + f + ", " + t + ")");
    // No proportion is given, so each estimate, nested or not, closes with an empty span in place
    // of a share.
    exec("insert into resdp (RESNO, DEPNO) values (1, 1), (2, 1), (3, 1)");
    exec("insert into resinres (RESNO, LGRESNO) values (2, 1)");
    exec("insert into resadded2 (RESNO, RESNOMAIN) values (3, 1)");
    exec("insert into resgrade (RESNO, RANK, COMMODITY, GRADVALUE, GRDUNITS) values (1, 1, 'Au', 5.5, 'g/t')");
    ResourceBlocks blocks(*ctx);
    const QStringList statement = blocks.ResourceStatement("resdp", "DEPNO", "1");
    // The statement comes as a list of parts. This one ends in a comma, so the part after it has
    // to go on with the column list.
    EXPECT_EQ(statement.at(1), "r.TONNAGE,r.TONUNITS,r.PRODUCT,r.RESPROD,");
    const QString yes = "; " + caption("resmain", "RESPROD") + " yes";
    // Kept without a leading semicolon, because the production block below puts it after a
    // different text than the estimates do.
    const QString no = caption("resmain", "NOTRECMD") + " no";
    const QString nestedNo = "; " + caption("resmain", "RESPROD") + " no; " + no;
    // Both nested labels end in a colon here, where ResourcesTest expects them without one. The
    // contained estimate comes before the added one, each in its own table.
    EXPECT_EQ(blocks.FormatResourceData(statement, "resdp", "1", "<br />", "DEPNO"),
              span("<span class=\"underlined\">Estimate&nbsp;date</span>: 2005; 2,000,000 t" + yes + "; " + no)
                  + nested319({{bold("resgrade"), "Au: 5.5 g/t"}})
                  + nested319({{"Also&nbsp;containing:", span("ore" + nestedNo) + "<br />" + span("")}})
                  + nested319({{"Additional&nbsp;resources:", span("sand" + nestedNo) + "<br />" + span("")}})
                  + "<br />" + span(""));

    // With a start year only, the period reads "from 1990" and the product follows after a blank.
    // NOTRECMD is left out of the insert and is still printed as "no".
    exec("insert into prodmain (PRODNO, STAYEAR, PRODUCT) values (1, 1990, 'ore')");
    exec("insert into proddp (PRODNO, DEPNO) values (1, 1)");
    exec("insert into prodgrad (PRODNO, RANK, COMMODITY, GRADVALUE, GRDUNITS) values (1, 1, 'Au', 5.5, 'g/t')");
    EXPECT_EQ(blocks.FormatProductionData(blocks.ProductionStatement("proddp", "DEPNO", "1"), "proddp", "<br />"),
              span("<span class=\"underlined\">Report&nbsp;period</span>: from 1990 ore; " + no)
                  + nested({{bold("prodgrad"), "Au: 5.5 g/t"}}) + "<br />" + span(""));
}

TESSIK_319_VARIANTS(Sections319Test);

} // namespace tessik::test
