// Production and resource blocks: summaries, nested lists, citations, proportions and the estimates
// shown nested under the estimate that contains them or to which they are added.
#include "PageFixture.h"
#include "query/html/resources.h"

namespace tessik::test {

// Compares the HTML that ResourceBlocks builds with strings put together from the fixture's
// caption, span and nested helpers, so the tests pin order, separators and nesting. A test inserts
// records and their link rows, asks ProductionStatement or ResourceStatement for the query of one
// deposit, and hands that query to the matching Format method along with the link table's name.
// SetUp stores the reference that cite() spells out. Yes/no values go through flag(), because
// their storage depends on the database and the schema level.
class ResourcesTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this return the inserts
        // below would still run for a skipped test.
        if (IsSkipped())
            return;
        // Production record 1 and estimate 4 cite this reference. The text in cite() has to change
        // together with these two rows.
        exec("insert into refmain (REFNO, PUBYEAR, TITLE) values (7, 2001, 'Reserves')");
        exec("insert into authors (REFNO, RANK, LASTNAME) values (7, 1, 'Smith')");
    }
    // A yes/no literal in the database's storage.
    QString flag(bool value) const
    {
        // PostgreSQL takes text at each level, SQLite only at level 3.22. The quotes are part of
        // the result, so it can be joined straight into an insert.
        const bool text = GetParam().kind == Kind::PostgreSQL || GetParam().level == SchemaLevel::Level322;
        return text ? (value ? "'T'" : "'F'") : (value ? "1" : "0");
    }
    // The caption is looked up under the citing table, so the same reference is introduced by the
    // REFNO caption of prodmain or of resmain.
    QString cite(const char* table) { return span(caption(table, "REFNO") + " Smith, 2001: Reserves"); }
    ResourceBlocks blocks() { return ResourceBlocks(*ctx); }
};

TEST_P(ResourcesTest, ProductionRecordsShowSummaryListsCitationAndShare)
{
    // An end month without a day is printed as 2001-05. With REFNO NULL the block gets no citation
    // line.
    exec("insert into prodmain (PRODNO, STAYEAR, ENDYEAR, ENDMONTH, TONNAGE, TONUNITS, PRODUCT, NOTRECMD, YEARSUM, REFNO) "
         "values (2, 1990, 2001, 5, 1234.5, 'tonnes', 'ore', " + flag(true) + ", 'year & co', NULL)");
    exec("insert into prodmain (PRODNO, ENDYEAR, PRODUCT, REFNO) values (1, 1980, 'ore', 7)");
    // Record 1 is linked first, yet record 2, which ends in 2001, is expected ahead of record 1,
    // which ends in 1980.
    exec("insert into proddp (PRODNO, DEPNO, PROPORTION) values (1, 1, NULL), (2, 1, 50)");
    exec("insert into prodgrad (PRODNO, RANK, COMMODITY, GRADVALUE, GRDUNITS) values (2, 1, 'Au', 5.5, 'g/t')");
    exec("insert into prodwgt (PRODNO, RANK, COMMODITY, WGTVALUE, WGTUNITS) values (2, 1, 'Au', 100, 'kg')");
    ResourceBlocks builder = blocks();
    const QString fragment = builder.FormatProductionData(builder.ProductionStatement("proddp", "DEPNO", "1"), "proddp", "<br />");
    // A tonnage is set off from the period by a semicolon, but a product without a tonnage follows
    // after a blank alone: "2001-05; 1,234.5 tonnes ore" against "until 1980 ore". The share is
    // right-aligned, so 50 has two blanks before it where 100 has one. A NULL share still leaves
    // an empty span.
    const QString first = span("<span class=\"underlined\">Report&nbsp;period</span>: from 1990 until 2001-05; 1,234.5 tonnes ore; "
                               + caption("prodmain", "NOTRECMD") + " yes; " + caption("prodmain", "YEARSUM") + " year &amp; co")
                          + nested({{bold("prodgrad"), "Au: 5.5 g/t"}, {ctx->captions.FormatLowerCaption("prodwgt", ""), "Au: 100 kg"}})
                          + "<br />" + span(caption("proddp", "PROPORTION") + "  50.0%");
    // A yes/no column left out of an insert holds false.
    const QString second = span("<span class=\"underlined\">Report&nbsp;period</span>: until 1980 ore; "
                                + caption("prodmain", "NOTRECMD") + " no") + "<br />"
                           + cite("prodmain") + "<br />" + span("");
    // Three separators stand between two records, and none follows the last.
    EXPECT_EQ(fragment.toStdString(), (first + "<br /><br /><br />" + second).toStdString());
    EXPECT_EQ(builder.FormatProductionData(builder.ProductionStatement("proddp", "DEPNO", "5"), "proddp", "<br />"), "");
}

TEST_P(ResourcesTest, ListsKeepTheSeparatorOfAnEmptyRow)
{
    exec("insert into prodmain (PRODNO) values (1)");
    // Row 2 holds nothing but keeps its place, which gives the doubled break between Au and Cu.
    // Rows 4 and 5 show that a value or a unit alone is printed without stray blanks.
    exec("insert into prodgrad (PRODNO, RANK, COMMODITY, GRADVALUE, GRDUNITS) values (1, 1, 'Au', 5.5, 'g/t'), "
         "(1, 2, NULL, NULL, NULL), (1, 3, 'Cu', 1.2, '%'), (1, 4, NULL, 3, NULL), (1, 5, NULL, NULL, 'ppm')");
    EXPECT_EQ(blocks().FormatProductionGrades("1", "<br />"), "Au: 5.5 g/t<br /><br />Cu: 1.2 %<br />3<br />ppm");
    EXPECT_EQ(blocks().FormatProductionWeights("1", "<br />"), "");
}

TEST_P(ResourcesTest, NestedEstimatesAppearOnlyUnderTheirMainEstimate)
{
    const QString t = flag(true), f = flag(false);
    // Estimate 1 is the main one: 2 is contained in it and 4 is added to it. Estimates 3 and 6
    // stand on their own, with NULL flags and false flags treated alike.
    exec("insert into resmain (RESNO, ESTYEAR, COMPONENT, TONNAGE, TONUNITS, RESPROD, NOTRECMD, RESCAT, CONTAINED, ADDEDTO) values "
         "(1, 2005, 'Main', 2000000, 't', " + t + ", " + f + ", 'indicated', " + f + ", " + f + ")");
    exec("insert into resmain (RESNO, TONNAGE, TONUNITS, CONTAINED, ADDEDTO) values (2, 500000, 't', " + t + ", " + f + ")");
    exec("insert into resmain (RESNO, PRODUCT, CONTAINED, ADDEDTO) values (3, 'sand', NULL, NULL)");  // a top-level estimate
    exec("insert into resmain (RESNO, PRODUCT, REFNO, CONTAINED, ADDEDTO) values (4, 'ore', 7, " + f + ", " + t + ")");
    // Marked as contained, but its larger estimate is 9, which is not linked to deposit 1. It
    // therefore has no place to be nested and must not appear at all.
    exec("insert into resmain (RESNO, PRODUCT, CONTAINED) values (5, 'lost', " + t + ")");
    exec("insert into resmain (RESNO, PRODUCT, CONTAINED, ADDEDTO) values (6, 'gravel', " + f + ", " + f + ")");
    exec("insert into resmain (RESNO, PRODUCT) values (9, 'elsewhere')");
    exec("insert into resdp (RESNO, DEPNO, PROPORTION) values (1, 1, 100), (2, 1, 100), (3, 1, NULL), (4, 1, 25), (5, 1, 10), (6, 1, NULL)");
    // RESNO is the smaller estimate and LGRESNO the one that contains it. In resadded2 below,
    // RESNOMAIN is the estimate that receives the addition.
    exec("insert into resinres (RESNO, LGRESNO) values (2, 1), (5, 9)");
    exec("insert into resadded2 (RESNO, RESNOMAIN) values (4, 1)");
    exec("insert into resgrade (RESNO, RANK, COMMODITY, GRADVALUE, GRDUNITS) values (1, 1, 'Au', 5.5, 'g/t'), (2, 1, 'Cu', 1.2, '%')");
    exec("insert into rescut (RESNO, RANK, COMMODITY, GRADVALUE, GRDUNITS) values (1, 1, 'Au', 1, 'g/t')");
    // Estimate 2 has a weight as well, but its nested block is expected to show only the grade.
    exec("insert into reswgt (RESNO, RANK, COMMODITY, WGTVALUE, WGTUNITS) values (1, 1, 'Au', 11, 't'), (2, 1, 'Cu', 6000, 't')");

    const QString share = caption("resdp", "PROPORTION");
    // Yes/no columns left out of an insert hold false.
    const QString no = "; " + caption("resmain", "RESPROD") + " no; " + caption("resmain", "NOTRECMD") + " no";
    const QString contained = span("500,000 t" + no) + nested({{bold("resgrade"), "Cu: 1.2 %"}}) + "<br />" + span(share + " 100.0%");
    const QString added = span("ore" + no) + "<br />" + cite("resmain") + "<br />" + span(share + "  25.0%");
    // The order is fixed: summary, own lists, contained estimates, added estimates, and the main
    // estimate's share last. Each nested estimate closes with its own share inside its cell.
    const QString first =
        span("<span class=\"underlined\">Estimate&nbsp;date</span>: 2005; " + caption("resmain", "COMPONENT") + " Main; 2,000,000 t; "
             + caption("resmain", "RESPROD") + " yes; " + caption("resmain", "NOTRECMD") + " no; " + caption("resmain", "RESCAT")
             + " indicated")
        + nested({{bold("resgrade"), "Au: 5.5 g/t"}, {bold("rescut"), "Au: 1 g/t"},
                  {ctx->captions.FormatLowerCaption("reswgt", ""), "Au: 11 t"}})
        + nested({{"Also&nbsp;containing", contained}}) + nested({{"Additional&nbsp;resources", added}}) + "<br />"
        + span(share + " 100.0%");
    const QString expected = first + "<br /><br /><br />" + span("sand" + no) + "<br />" + span("") + "<br /><br /><br />"
                             + span("gravel" + no) + "<br />" + span("");
    ResourceBlocks builder = blocks();
    EXPECT_EQ(builder.FormatResourceData(builder.ResourceStatement("resdp", "DEPNO", "1"), "resdp", "1", "<br />", "DEPNO")
                  .toStdString(),
              expected.toStdString());
    // These query slots are shared through global, so the nested reads must leave all three closed
    // when the block is done.
    for (auto* slot : {&global->FindBySQL, &global->FindSub, &global->FindSubRes})
        EXPECT_FALSE(slot->Active());
}

TEST_P(ResourcesTest, DisclaimerIsOneFramedCell)
{
    // The box is static and needs no page context. Only its beginning and end are compared, so the
    // wording between them may change without failing here.
    const QString box = ResourceBlocks::DisclaimerBox();
    EXPECT_TRUE(box.startsWith("<table border=\"1\" cellpadding=\"5\"><tr><td><b>Disclaimer - Reserves/Resource Data</b><br /><br />"));
    EXPECT_TRUE(box.endsWith("<br /><br />Resource and reserve figures are historical in nature. The Data source provided with "
                             "each set of figures should be cited if the Data are re-reported.</td></tr></table>"));
}

// The SQLite variant at level 3.21 is the one for which flag() writes 1 and 0; the other two store
// text.
INSTANTIATE_TEST_SUITE_P(Pages, ResourcesTest,
                         ::testing::Values(PageVariant{Kind::SQLite, SchemaLevel::Level321},
                                           PageVariant{Kind::SQLite, SchemaLevel::Level322},
                                           PageVariant{Kind::PostgreSQL, SchemaLevel::Level322}),
                         pageVariantName);

} // namespace tessik::test
