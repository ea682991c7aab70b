// A page assembled from every section builder over the demo's records, with values and a caption
// that hold markup characters and accented letters, is valid XHTML 1.0 Strict.
#include <functional>
#include <QProcess>
#include <QTemporaryDir>
#include "PageFixture.h"
#include "platform/text/TextFile.h"
#include "query/html/descriptive.h"
#include "query/html/geology.h"
#include "query/html/resources.h"
#include "query/html/rocks.h"
#include "query/html/samples.h"
#include "query/html/skeleton.h"

namespace tessik::test {

// Builds one complete page in memory from the section builders, writes it to a temporary file and
// has xmllint validate it. Rows and captions with markup characters are added to the demo data
// first, so that escaping is tested in place and not builder by builder. The builders share one
// context: sections return their text, while the skeleton and the reference list append to its
// PageLines. The header, table, references and footer must therefore be written in page order.
// Final text checks confirm that the awkward values reached the page in escaped form.
class AssembledPageTest : public PageTest {
protected:
    bool withDemoData() const override { return true; }
};

TEST_P(AssembledPageTest, PageOfAllSectionsIsValidXhtml)
{
    // The text mixes an ampersand, a tag lookalike, bare comparison signs and an accented letter.
    // "5 < 6 > 4" has to arrive as "5 &lt; 6 &gt; 4", while the accented letter stays as it is.
    exec("insert into dpcomment (DEPNO, RANK, APPLIESTO, COMMENTS) values (1, 99, 'Grade & \"tonnes\"', "
         "'Ore & <waste> at Québec; 5 < 6 > 4')");
    // Reference 900 puts special characters in its title, author and journal, so each part of a
    // citation has something to escape. Its type P is what makes the papsrc row supply the source
    // details.
    exec("insert into refmain (REFNO, PUBYEAR, TITLE, SRCTP) values (900, 2020, 'Gold & <silver> in \"Kestrel\"', 'P')");
    exec("insert into authors (REFNO, RANK, LASTNAME, FIRSTNAME) values (900, 1, 'Müller & Sons', '<J.>')");
    exec("insert into papsrc (REFNO, JOURNAL, VOLUME) values (900, 'Ores & Rocks', '1')");
    exec("insert into dpref (DEPNO, REFNO) values (1, 900)");
    // One field caption and one table caption are changed, because both kinds reach the page. The
    // field caption should come out with a capital N, escaped characters and non-breaking blanks:
    // Notes&nbsp;&amp;&nbsp;&lt;remarks&gt;.
    exec("update columndoc set ECAPTION = 'notes & <remarks>' where TABLENAME = 'dpcomment' and FIELDNAME = 'APPLIESTO'");
    exec("update tabledoc set ECAPTION = 'Remarques \"générales\"' where TABLENAME = 'dpcomment'");
    reload();
    // These texts are set before WritePageHeader and AddDatabaseVersionRows run, and they too
    // carry characters that would break the markup if written raw.
    ctx->PageHeading = "ZELVORIA & CO";
    ctx->PageSubHeading = "Brennick <test>";
    ctx->VersionCaption = "Version 1 \"beta\"";

    DescriptiveSections descriptive(*ctx);
    RockSections rocks(*ctx);
    GeologySections geology(*ctx);
    SampleSections samples(*ctx);
    ResourceBlocks blocks(*ctx);
    const QString br = "<br />";
    using Section = std::pair<const char*, std::function<QString()>>;
    // Each entry pairs a table name, used later to look up the row's caption, with a function that
    // builds the value. The functions hold references to the builders above, so those must stay
    // alive until the loop has run.
    const Section sections[] = {
        {"dpname", [&] { return descriptive.FormatNames("dpname", "1", "; ", "DEPNO"); }},
        {"dpctry", [&] { return descriptive.FormatCountryProvince("dpctry", "1", br, "DEPNO"); }},
        {"dpnts", [&] { return descriptive.FormatMapSheets("dpnts", "1", br, "DEPNO"); }},
        {"dpcom", [&] { return descriptive.FormatRankedList("dpcom", "COMMODITY", "1", "; ", "DEPNO"); }},
        {"dpdeptyp", [&] { return descriptive.FormatDepositType("dpdeptyp", "1", br, "DEPNO"); }},
        {"dpstatus", [&] { return descriptive.FormatDepositStatus("dpstatus", "1", br, "DEPNO"); }},
        {"dpmnrlgy", [&] { return descriptive.FormatMineralogy("dpmnrlgy", "1", br, "DEPNO"); }},
        {"dpshape", [&] { return descriptive.FormatGeneralShape("dpshape", "1", br, "DEPNO"); }},
        {"dpcomment", [&] { return descriptive.FormatComments("dpcomment", "1", br + br, "DEPNO"); }},
        {"dpxlink", [&] { return descriptive.FormatCrossLinks("dpxlink", "1", br, "DEPNO"); }},
        {"dpctryrx", [&] { return rocks.FormatCountryRocks("dpctryrx", "1", br, "DEPNO"); }},
        {"dphostrx", [&] { return rocks.FormatHostRocks("dphostrx", "1", br, "DEPNO"); }},
        {"dpignrx", [&] { return rocks.FormatIgneousRocks("dpignrx", "1", br, "DEPNO"); }},
        {"dpminstl", [&] { return geology.FormatMineralizationStyle("dpminstl", "1", "; ", "DEPNO"); }},
        {"dpagets", [&] { return geology.FormatAgeRanges("dpagets", "1", br, "DEPNO"); }},
        {"dptecset", [&] { return geology.FormatTectonicSetting("dptecset", "1", br, "DEPNO"); }},
        {"dpcfeat", [&] { return geology.FormatCoincidentFeatures("dpcfeat", "1", br, "DEPNO"); }},
        {"dptstruc", [&] { return geology.FormatTectonicStructures("dptstruc", "1", br, "DEPNO"); }},
        {"dpmetsig", [&] { return geology.FormatRankedList("dpmetsig", "METSIG", "1", br, "DEPNO"); }},
        {"dpaltsig", [&] { return geology.FormatAlteration("dpaltsig", "1", br, "DEPNO"); }},
        {"dpradage", [&] { return geology.FormatRadiometricAges("dpradage", "1", br, "DEPNO"); }},
        {"dpgeosig", [&] { return geology.FormatGeophysicalSignatures("dpgeosig", "1", br, "DEPNO"); }},
        {"dpsample", [&] { return samples.FormatSamples("dpsample", "1", "DEPNO", br); }},
        {"prodmain", [&] { return blocks.FormatProductionData(blocks.ProductionStatement("proddp", "DEPNO", "1"), "proddp", br); }},
        {"resmain", [&] {
             // The disclaimer box goes into the same cell as the resource data, so its markup is
             // validated inside a table cell.
             return ResourceBlocks::DisclaimerBox() + br
                    + blocks.FormatResourceData(blocks.ResourceStatement("resdp", "DEPNO", "1"), "resdp", "1", br, "DEPNO");
         }},
        {"dgname", [&] { return descriptive.FormatNames("dgname", "1", "; ", "DGNO"); }},
        {"dgctry", [&] { return descriptive.FormatCountryProvince("dgctry", "1", br, "DGNO"); }},
        {"dgshape", [&] { return descriptive.FormatGeneralShape("dgshape", "1", br, "DGNO"); }},
        {"dghostrx", [&] { return rocks.FormatHostRocks("dghostrx", "1", br, "DGNO"); }},
        {"dghostnm", [&] { return rocks.FormatRankedList("dghostnm", "HOSTNAME", "1", "; ", "DGNO"); }},
        {"proddg", [&] { return blocks.FormatProductionData(blocks.ProductionStatement("proddg", "DGNO", "1"), "proddg", br); }},
        {"mineowner", [&] { return descriptive.FormatMineOwners("1", br); }},
        {"mineoper", [&] { return descriptive.FormatRankedList("mineoper", "OPERATOR", "1", br, "MINENO"); }},
        {"resmine", [&] {
             return blocks.FormatResourceData(blocks.ResourceStatement("resmine", "MINENO", "1"), "resmine", "1", br, "");
         }},
    };

    PageSkeleton skeleton(*ctx);
    // The title contains a bare ampersand, so the header must escape it for the page to validate.
    skeleton.WritePageHeader("Deposit 1 & friends");
    // The outer table is opened and closed by hand here. The version rows, section rows and
    // references all have to be appended between the two tags.
    ctx->PageLines << "<table class=\"tcentered\">";
    skeleton.AddDatabaseVersionRows();
    int written = 0;
    for (const auto& [table, build] : sections) {
        const QString value = build();
        // A section without data leaves out its whole row, caption included. The value is built
        // once and kept, so the test and the output use the same text.
        if (value.isEmpty())
            continue;
        ++written;
        ctx->PageLines << CaptionCellLine(ctx->captions.FormatCaption(table, "", false)) << ValueCellLine(value);
    }
    // WriteReferenceList appends its own tables straight to PageLines instead of returning text.
    // The cell is therefore opened before the call and closed after it, together with the row.
    ctx->PageLines << FixedCaptionCellLine("References") << "<td class=\"lefttop\">";
    Citations(*ctx).WriteReferenceList({"1", "2", "3", "900"});
    ctx->PageLines << "</td></tr>" << "</table>";
    skeleton.WritePageFooter();
    // Without this check a nearly empty page could pass validation. At least 26 of the 34 sections
    // must produce text.
    EXPECT_GT(written, 25);  // the demo fills nearly every section

    // The folder is deleted when this object goes out of scope, so it has to outlive the xmllint
    // run.
    QTemporaryDir folder;
    const QString path = folder.filePath("dp1.html");
    vandra::text::writeTextLines(path, ctx->PageLines);
    QProcess xmllint;
    // The --valid option checks against the DTD and not just for well-formed XML. With --nonet the
    // DTD cannot be fetched, so the machine must have it locally. The --noout option keeps the
    // document itself from being printed.
    xmllint.start("xmllint", {"--noout", "--valid", "--nonet", path});
    // This also fails when xmllint cannot be started. The test stops here because an exit code
    // would mean nothing without a finished run.
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    // The message after the check is evaluated only on failure. With exit code 0 standard error is
    // still unread, and the next check can catch warnings that did not change the code.
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    EXPECT_EQ(xmllint.readAllStandardError().toStdString(), "");

    // The lines are joined so that a search does not depend on where the page breaks them.
    const QString page = ctx->PageLines.join('\n');
    EXPECT_TRUE(page.contains("Ore &amp; &lt;waste&gt; at Québec; 5 &lt; 6 &gt; 4"));
    EXPECT_TRUE(page.contains("Müller &amp; Sons, &lt;J.&gt;, 2020"));
    EXPECT_TRUE(page.contains("Notes&nbsp;&amp;&nbsp;&lt;remarks&gt;"));
    EXPECT_TRUE(page.contains("<b>Remarques&nbsp;&quot;générales&quot;:</b>"));
}

// GoogleTest runs a TEST_P body only for an instantiated suite, so each fixture derived from
// PageTest is passed to this macro.
TESSIK_PAGE_VARIANTS(AssembledPageTest);

} // namespace tessik::test
