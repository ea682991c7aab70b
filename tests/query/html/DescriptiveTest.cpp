// The descriptive sections: joining, wrapping and labelling of each, the linked-record lists and the
// mine owners.
#include "PageFixture.h"
#include "query/core/globals.h"
#include "query/html/descriptive.h"

namespace tessik::test {

// Checks the text that each descriptive section builds from rows of one deposit, deposit group or
// mine. Each test inserts rows with different columns left null, then compares the whole returned
// string, so separators and empty spans count as much as the values. Sections treat an empty row
// differently: some keep an empty span for it, others only its separator. The linked-record lists
// work another way, appending to several caller-owned lists that must stay the same length.
class DescriptiveTest : public PageTest {
protected:
    DescriptiveSections sections() { return DescriptiveSections(*ctx); }
};

TEST_P(DescriptiveTest, NamesWrapOnlyRowsWithTextAndEscapeValues)
{
    // These rows follow the fixture's own name, Kestrel. A missing name leaves the blank before
    // "(alias)" in place. The row with neither name nor type gets no span but keeps its place,
    // hence the two separators in a row.
    exec("insert into dpname (DEPNO, RANK, DEPNAME, NAMETYPE) values (1, 2, NULL, 'alias'), (1, 3, NULL, NULL), "
         "(1, 4, 'K & <Co> \"é\"', 'former')");
    EXPECT_EQ(sections().FormatNames("dpname", "1", "; ", "DEPNO"),
              span("Kestrel") + "; " + span(" (alias)") + "; ; " + span("K &amp; &lt;Co&gt; &quot;é&quot; (former)"));
    exec("insert into dgname (DGNO, RANK, DGNAME) values (1, 1, 'Belt')");
    // The key column is taken from this shared setting when the argument is empty. It is put back
    // afterwards so that the later calls start from DEPNO again.
    EntityKeyField = "DGNO";  // an empty key column stands for the entity's key
    EXPECT_EQ(sections().FormatNames("dgname", "1", "; ", ""), span("Belt"));
    EntityKeyField = "DEPNO";
    EXPECT_EQ(sections().FormatNames("dpname", "2", "; ", "DEPNO"), "");
}

TEST_P(DescriptiveTest, WrappedEveryRowSectionsKeepEmptySpans)
{
    // Distance, unit and direction go in parentheses after the place: "Timmins (12.5 km NE)". In
    // the second row there is no city, so the bare distance follows the province as "(3)".
    exec("insert into dpctry (DEPNO, RANK, COUNTRY, NEARCITY, HOWFAR, FARUNITS, DIRFROM) values "
         "(1, 1, 'Canada', 'Timmins', 12.5, 'km', 'NE')");
    exec("insert into dpctry (DEPNO, RANK, PROVSTATE, HOWFAR) values (1, 2, 'Ontario', 3)");
    // A row with nothing but its keys still gives an empty span, unlike an empty row in the names
    // section.
    exec("insert into dpctry (DEPNO, RANK) values (1, 3)");
    EXPECT_EQ(sections().FormatCountryProvince("dpctry", "1", "<br />", "DEPNO"),
              span("Canada; " + caption("dpctry", "NEARCITY") + " Timmins (12.5 km NE)") + "<br />"
                  + span(caption("dpctry", "PROVSTATE") + " Ontario (3)") + "<br />" + span(""));

    exec("insert into dpstatus (DEPNO, RANK) values (1, 1)");
    exec("insert into dpstatus (DEPNO, RANK, DEPSTAT, COMMENTS) values (1, 2, 'Producer', 'since 1986')");
    EXPECT_EQ(sections().FormatDepositStatus("dpstatus", "1", "<br />", "DEPNO"),
              span("") + "<br />" + span("Producer; " + caption("dpstatus", "COMMENTS") + " since 1986"));
    // The same method serves deposit groups. Only the table name and key column differ in the
    // call, yet it shows ESTSIZE here where the deposit table shows its comments.
    exec("insert into dgstatus (DGNO, RANK, DGSTAT, ESTSIZE) values (1, 1, 'Active', 'large')");
    EXPECT_EQ(sections().FormatDepositStatus("dgstatus", "1", "<br />", "DGNO"),
              span("Active; " + caption("dgstatus", "ESTSIZE") + " large"));
}

TEST_P(DescriptiveTest, DepositTypeCitesItsReference)
{
    // The reference has no source type and its author no first name, so its citation is just
    // "Smith, 1987: Gold".
    exec("insert into refmain (REFNO, PUBYEAR, TITLE) values (7, 1987, 'Gold')");
    exec("insert into authors (REFNO, RANK, LASTNAME) values (7, 1, 'Smith')");
    exec("insert into dpdeptyp (DEPNO, RANK, DEPTYPE, COMMENTS, REFNO) values (1, 1, 'Orogenic gold', 'typical', 7)");
    // With only a reference number the citation stands alone, without a leading separator. The
    // third row has no reference either and becomes an empty span.
    exec("insert into dpdeptyp (DEPNO, RANK, REFNO) values (1, 2, 7)");
    exec("insert into dpdeptyp (DEPNO, RANK) values (1, 3)");
    const QString cite = caption("dpdeptyp", "REFNO") + " Smith, 1987: Gold";
    EXPECT_EQ(sections().FormatDepositType("dpdeptyp", "1", "<br />", "DEPNO"),
              span("Orogenic gold; typical; " + cite) + "<br />" + span(cite) + "<br />" + span(""));
}

TEST_P(DescriptiveTest, MineralogyGroupsConsecutiveRowsByCategoryAndComponent)
{
    struct Case {
        const char* rows;  // (RANK, CATEGORY, MINERAL, COMPONENT), ...
        QString expected;
    };
    // Only neighbouring rows with the same category and component share a line. Main, Main, East,
    // Main therefore gives three groups, with Main appearing twice, and rank order is never
    // broken. A component without a category keeps the slash, as in "( / East)", and a null
    // mineral keeps its place in the list, as in ", gold". When both labels are null there are no
    // parentheses.
    const Case cases[] = {
        {"(1, 'gangue', 'quartz', NULL), (2, 'ore', 'chalcopyrite', NULL), (3, 'ore', 'pyrite', NULL)",
         "(gangue): quartz<br />(ore): chalcopyrite, pyrite"},
        {"(1, NULL, 'quartz', NULL), (2, NULL, 'pyrite', NULL)", "quartz, pyrite"},
        {"(1, 'ore', 'gold', 'Main'), (2, 'ore', 'pyrite', 'Main'), (3, 'ore', 'galena', 'East'), (4, 'ore', 'silver', 'Main')",
         "(ore / Main): gold, pyrite<br />(ore / East): galena<br />(ore / Main): silver"},
        {"(1, NULL, 'calcite', 'East')", "( / East): calcite"},
        {"(1, 'ore', NULL, NULL), (2, 'ore', 'gold', NULL)", "(ore): , gold"},
        {"(1, 'ore', 'a & b', NULL)", "(ore): a &amp; b"},
    };
    for (const Case& c : cases) {
        // The cases reuse the same deposit and ranks, so the previous rows have to go first.
        exec("delete from dpmnrlgy");
        // The select puts deposit number 1 in front of each row, so the cases need to list only
        // the other four columns.
        exec(QString("insert into dpmnrlgy (DEPNO, RANK, CATEGORY, MINERAL, COMPONENT) select 1, * from (values %1) v")
                 .arg(c.rows));
        EXPECT_EQ(sections().FormatMineralogy("dpmnrlgy", "1", "<br />", "DEPNO"), c.expected) << c.rows;
    }
}

TEST_P(DescriptiveTest, ShapeShowsItsDimensionsInANestedTable)
{
    exec("insert into dpshape (DEPNO, RANK, DSHAPE, COMPONENT) values (1, 1, 'lens', 'Main'), (1, 2, 'pipe', NULL), (1, 3, NULL, NULL)");
    // DPSRANK ties a dimension to the RANK of its shape. Shape 1 has a null size between two
    // others, which leaves an empty entry and two breaks. Shape 2 starts with a null size, which
    // leaves no break before "1,234.5 m". Shape 3 has no dimensions and so no nested table.
    exec("insert into dpsdim (DEPNO, DPSRANK, RANK, DIMENSION, DIMUNITS, DIMCAT) values (1, 1, 1, 850, 'm', 'Length'), "
         "(1, 1, 2, NULL, 'm', 'Depth'), (1, 1, 3, 4.5, NULL, NULL), (1, 2, 1, NULL, 'm', NULL), (1, 2, 2, 1234.5, 'm', NULL)");
    // The comparison is character by character, so the blank after cellpadding= is part of the
    // expected text.
    const QString nested = "<table border=\"1\" cellspacing=\"2\" cellpadding= \"2\"><tr><td class=\"righttop\">"
                           + ctx->captions.FormatCaption("dpsdim", "", false) + "</td><td class=\"lefttop\">";
    EXPECT_EQ(sections().FormatGeneralShape("dpshape", "1", "<br />", "DEPNO"),
              span("lens; " + caption("dpshape", "COMPONENT") + " Main") + nested
                  + "Length: 850 m<br /><br />4.5</td></tr></table>" + "<br />" + span("pipe") + nested
                  + "1,234.5 m</td></tr></table>" + "<br />" + span(""));
}

TEST_P(DescriptiveTest, CommentsMapSheetsAndCrossLinks)
{
    // The second comment is entirely null. It adds no span, but the separators on both sides of it
    // remain, which gives four breaks in a row.
    exec("insert into dpcomment (DEPNO, RANK, APPLIESTO, COMMENTS) values (1, 1, 'History', 'Found in 1931 <b>'), "
         "(1, 2, NULL, NULL), (1, 3, NULL, 'Mined')");
    EXPECT_EQ(sections().FormatComments("dpcomment", "1", "<br /><br />", "DEPNO"),
              span("(" + caption("dpcomment", "APPLIESTO") + " History) Found in 1931 &lt;b&gt;") + "<br /><br /><br /><br />"
                  + span("Mined"));
    // A sheet without a number keeps the blank before its name, " (Cobalt)", and a sheet without a
    // name gets no parentheses.
    exec("insert into dpnts (DEPNO, RANK, MAPID, NTSNAME) values (1, 1, '042A11', 'Timmins'), (1, 2, NULL, 'Cobalt'), "
         "(1, 3, '042A12', NULL)");
    EXPECT_EQ(sections().FormatMapSheets("dpnts", "1", "<br />", "DEPNO"),
              span("042A11 (Timmins)") + "<br />" + span(" (Cobalt)") + "<br />" + span("042A12"));
    exec("insert into dpxlink (DEPNO, RANK, DBCODE, DBKEYVALUE) values (1, 1, 'MINFILE', '042A 001'), (1, 2, NULL, 'X')");
    EXPECT_EQ(sections().FormatCrossLinks("dpxlink", "1", "<br />", "DEPNO"),
              span("MINFILE; " + caption("dpxlink", "DBKEYVALUE") + " 042A 001") + "<br />"
                  + span(caption("dpxlink", "DBKEYVALUE") + " X"));
}

TEST_P(DescriptiveTest, LinkedRecordListsStayParallelAndSkipRecordsWithoutAFirstName)
{
    // Neither new deposit has coordinates. Deposit 2 has a first name row with a null name and is
    // listed as "No name". Deposit 3 has only a rank 2 row and is skipped altogether.
    exec("insert into dpgeol (DEPNO) values (2), (3)");
    exec("insert into dpname (DEPNO, RANK, DEPNAME) values (2, 1, NULL), (3, 2, 'Second only')");
    // The links are inserted in descending order to show that the result is sorted by number.
    exec("insert into dpdg (DEPNO, DGNO) values (3, 1), (2, 1), (1, 1)");
    // The lists start with one entry each because the builder appends and does not clear them.
    QStringList numbers{"9"}, locations{"kept"}, names{"kept"};
    DescriptiveSections builder = sections();
    builder.ListLinkedDeposits("dpdg", "1", numbers, locations, names, "DGNO");
    EXPECT_EQ(numbers, QStringList({"9", "1", "2"}));
    // Longitude comes before latitude, each with five decimals and padded to nine characters,
    // which is why 48.5 has an extra blank in front.
    EXPECT_EQ(locations, QStringList({"kept", "-81.25000 /  48.50000", "No location"}));
    EXPECT_EQ(names, QStringList({"kept", "Kestrel", "No name"}));

    exec("insert into dgname (DGNO, RANK, DGNAME) values (1, 1, 'Belt & Co')");
    exec("update dggeol set LONGDD = 10.5, LATDD = -2.25 where DGNO = 1");
    QStringList groupNumbers, groupLocations, groupNames;
    // The last argument names the key of the record being looked up, not of the records listed:
    // DEPNO to find a deposit's groups, DGNO to find a group's deposits.
    builder.ListLinkedGroups("dpdg", "1", groupNumbers, groupLocations, groupNames, "DEPNO");
    EXPECT_EQ(groupNumbers, QStringList({"1"}));
    EXPECT_EQ(groupLocations, QStringList({" 10.50000 /  -2.25000"}));
    EXPECT_EQ(groupNames, QStringList({"Belt &amp; Co"}));

    QStringList none, noneLocations, noneNames;
    // Group 5 has no links, so nothing is added to any of the three lists, not even a placeholder.
    builder.ListLinkedDeposits("dpdg", "5", none, noneLocations, noneNames, "DGNO");
    EXPECT_TRUE(none.isEmpty() && noneLocations.isEmpty() && noneNames.isEmpty());

    // As with deposits, a linked mine with a null name is kept and shown as "No name". The links
    // are again inserted out of order.
    exec("insert into mine (MINENO, MINENAME) values (2, NULL)");
    exec("insert into dpmine (DEPNO, MINENO) values (1, 2), (1, 1)");
    QStringList mines, mineNames;
    builder.ListLinkedMines("1", mines, mineNames);
    EXPECT_EQ(mines, QStringList({"1", "2"}));
    EXPECT_EQ(mineNames, QStringList({"North shaft", "No name"}));
}

TEST_P(DescriptiveTest, MineOwnersShowTheirShareOnlyAfterAName)
{
    // The second owner has a share but no name, so the share is dropped and only an empty place
    // between two breaks remains. The third has a name but no share and gets no parentheses.
    exec("insert into mineowner (MINENO, RANK, OWNER, SHAREPCT) values (1, 1, 'Acme', 50), (1, 2, NULL, 50), "
         "(1, 3, 'Beta <Ltd>', NULL)");
    EXPECT_EQ(sections().FormatMineOwners("1", "<br />"), "Acme (50%)<br /><br />Beta &lt;Ltd&gt;");
    EXPECT_EQ(sections().FormatMineOwners("2", "<br />"), "");
}

TESSIK_PAGE_VARIANTS(DescriptiveTest);

} // namespace tessik::test
