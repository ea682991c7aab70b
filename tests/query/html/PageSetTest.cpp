// Whole page sets on the demo's records and on small fixtures: the index page, the text index, the
// entity pages and the linked pages with their questions. Every set written is checked whole: each
// page valid XHTML 1.0 Strict, each href naming a file of the set, the text index read by a strict
// tab reader.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include "NuChecker.h"
#include "platform/data/Errors.h"
#include "PageFixture.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "query/core/globals.h"
#include "query/html/entitypages.h"
#include "query/html/pageset.h"
#include "query/html/skeleton.h"
#include "shell/core/summary/SummaryBuilder.h"

namespace tessik::test {
namespace {

using vandra::data::ColumnType;
using vandra::data::MemDataset;
using vandra::data::memField;
using vandra::ui::MessageKind;
using vandra::ui::ModalResult;
using vandra::ui::testing::ScriptedDialogs;

// The columns after the key. With DGNO or DEPNO in front, a row holds the key at 0, the longitude
// at 1, the latitude at 2, the country at 3, all names at 5, the URL at 11 and the title at 12.
const QStringList TextIndexHeader = {"LONGITUDE", "LATITUDE", "COUNTRY", "LOCATION", "ALLNAMES", "COMMODITIES",
                                     "DEPCLAN",   "DBNAME",   "COMPBY",  "RELDATE",  "URL",      "TITLE"};

// Builds the confirmation asked before linked pages are written. The count is part of the text, so
// expecting the message also checks how many pages are offered.
QString question(int count, const char* what)
{
    return QString("You are about to generate %1 HTML pages for linked %2.  Do you wish to proceed?").arg(count).arg(what);
}

// The file is opened without text translation, so CR LF pairs reach the caller unchanged. A file
// that cannot be opened is recorded as a failure and read as empty text.
QString readFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The lines of a tab-delimited file: CR LF after every line, no other CR or LF, every line with as
// many fields as the header.
QList<QStringList> readStrictTabFile(const QString& path)
{
    const QString text = readFile(path);
    EXPECT_TRUE(text.endsWith("\r\n")) << path.toStdString();
    QStringList lines = text.split("\r\n");
    // The text ends in CR LF, so the split leaves an empty piece after the last line: "a", CR LF,
    // "b", CR LF gives "a", "b" and "".
    lines.removeLast();
    QList<QStringList> rows;
    for (const QString& line : lines) {
        // The pairs were used up by the split; a CR or LF found here stood alone inside a value.
        EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << line.toStdString();
        rows << line.split('\t');
        // The row is already in the list, so the header is compared with itself and each later row
        // with the header.
        EXPECT_EQ(rows.last().size(), rows.first().size()) << line.toStdString();
    }
    return rows;
}

// Runs the generator into a temporary root and reads back what it wrote. The tests choose an
// entity first, then adjust the context or selection, register the questions they expect and
// generate.
class PageSetTest : public PageTest {
protected:
    bool withDemoData() const override { return true; }
    void TearDown() override
    {
        // The entity code is a global, not a member, and would otherwise carry over into the next
        // test.
        EntityCode.clear();
        PageTest::TearDown();
    }

    // Switches to deposits ("DP") or deposit groups ("DG") by rebuilding the query module and the
    // context. Records changed before the call are seen by the loading; context settings made
    // before it are lost, so batch size, threads and the like are set afterwards.
    void useEntity(const char* code)
    {
        EntityCode = code;
        EntityKeyField = EntityCode == "DP" ? "DEPNO" : "DGNO";
        // The old context was built on the query module that the next line destroys, so it goes
        // first.
        ctx.reset();
        query = std::make_unique<TdmQuery>();
        query->LoadSummaryAndMetadata(EntityCode, *global, nullptr);
        ctx = std::make_unique<PageContext>(*global, *query);
        ctx->VersionCaption = "Version 1";
        // A new context has to be told the level again; it comes from the test's variant.
        ctx->Level319 = GetParam().level == SchemaLevel::Level319;
    }
    // Replaces the selection by the given keys, passed as a data set with a single key field. That
    // field's name comes from the current entity, so useEntity must have run. An empty list gives
    // an empty selection.
    void select(const QList<int>& keys)
    {
        MemDataset set;
        set.SetFieldDefs({memField(EntityKeyField, ColumnType::Integer)});
        set.CreateDataSet();
        for (const int key : keys)
            set.AppendRecord({key});
        query->FillSelected(set);
    }
    // The ampersand in the title and the tags in the description are there on purpose: pages must
    // escape the title but pass the description through as markup.
    PageSetRequest completeSet() const
    {
        PageSetRequest request;
        request.title = "Set & title";
        request.location = root.path();
        request.description = {"Line <b>one</b>", "two", "three"};
        request.heading = "Zelvoria";
        request.subHeading = "Brennick";
        request.target = "pages";
        return request;
    }
    QString folder() const { return root.filePath("pages"); }
    // Sorted by name, so that tests can compare the whole list. The index page is among them.
    QStringList pages() const { return QDir(folder()).entryList({"*.html"}, QDir::Files, QDir::Name); }
    QString page(const QString& name) const { return readFile(QDir(folder()).filePath(name)); }
    void generate(bool linkedPages, const PageSetRequest& request)
    {
        // A failed assertion here leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(GeneratePageSet(*ctx, request, linkedPages, nullptr));
    }
    void generate(bool linkedPages = true) { generate(linkedPages, completeSet()); }

    // Every page valid, every href a file of the set.
    void checkSet(const QString& setFolder) const
    {
        const QDir dir(setFolder);
        const QStringList files = dir.entryList(QDir::Files);
        QStringList paths;
        for (const QString& name : dir.entryList({"*.html"}, QDir::Files))
            paths << dir.filePath(name);
        // With no page at all the loop over the links would pass without having checked anything.
        ASSERT_FALSE(paths.isEmpty());
        QProcess xmllint;
        // The pages are validated against their document type, and --nonet forbids fetching it, so
        // the definition has to be installed on the machine.
        xmllint.start("xmllint", QStringList{"--noout", "--valid", "--nonet"} + paths);
        ASSERT_TRUE(xmllint.waitForFinished(60000));
        EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
        // Every href attribute is taken, the style sheet's included, and its whole value must be a
        // file name. The address in a base element would be caught too, so this check suits
        // complete sets only.
        static const QRegularExpression href("href=\"([^\"]*)\"");
        for (const QString& path : paths) {
            for (const QRegularExpressionMatch& match : href.globalMatch(readFile(path))) {
                QString target = match.captured(1);
                // "./dp1.html" and "dp1.html" name the same file, while the folder listing has
                // only the short form.
                if (target.startsWith("./"))
                    target = target.mid(2);
                EXPECT_TRUE(files.contains(target)) << path.toStdString() << " links to " << target.toStdString();
            }
        }
    }

    // No error from the Nu Html Checker on any page of the set.
    void checkWithNuChecker(const QString& jar) const
    {
        QStringList paths;
        for (const QString& name : pages())
            paths << QDir(folder()).filePath(name);
        // Comparing with an empty list, not just its size, makes a failure print the errors.
        EXPECT_EQ(nuCheckerErrors(jar, paths), QStringList{});
    }

    QTemporaryDir root;
};

TEST_P(PageSetTest, GroupSetWithLinkedDepositsAndMines)
{
    useEntity("DG");
    const int groups = query->cdsSelected()->RecordCount();
    ASSERT_GT(groups, 1);
    ScriptedDialogs dialogs;
    // The deposits of the demo's groups and then their mines are offered before any page is written.
    dialogs.expectMessage(MessageKind::Confirmation, question(8, "deposits"), ModalResult::Yes);
    // The second question follows from the first answer: the mines offered are those of the
    // accepted deposits.
    dialogs.expectMessage(MessageKind::Confirmation, question(4, "mines"), ModalResult::Yes);
    generate();

    const QStringList written = pages();
    // The patterns are anchored, so each kind is counted apart, and the counts of linked pages
    // must equal those named in the questions.
    EXPECT_EQ(written.filter(QRegularExpression("^dg\\d+\\.html$")).size(), groups);
    EXPECT_EQ(written.filter(QRegularExpression("^dp\\d+\\.html$")).size(), 8);
    EXPECT_EQ(written.filter(QRegularExpression("^mn\\d+\\.html$")).size(), 4);
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("tessik.css")));
    checkSet(folder());

    const QString group = page("dg1.html");
    EXPECT_TRUE(group.contains("(<a href=\"dp1.html\">1</a>)")) << group.toStdString();
    EXPECT_TRUE(group.contains("<title>Set &amp; title</title>"));
    // The request has "Zelvoria"; the generator turns the heading into capitals.
    EXPECT_TRUE(group.contains("<h2>ZELVORIA<br />"));
    const QString linkedDeposit = page("dp1.html");
    EXPECT_FALSE(linkedDeposit.contains("class=\"tcentered\"")) << "a linked deposit has no summary table";
    EXPECT_TRUE(linkedDeposit.contains(ctx->Caption("LONGLAT")));
    // A deposit reached from a group does not list its groups, whereas a selected one does.
    EXPECT_FALSE(linkedDeposit.contains(ctx->Caption("ASSOCIATEDDG")));

    const QString index = page("index.html");
    // The tags of the description arrive unescaped and its three lines stay apart. The file is
    // read untranslated, so either line ending is accepted.
    EXPECT_TRUE(index.contains("<td class=\"lefttop\">Line <b>one</b>\ntwo\nthree</td></tr>")
                || index.contains("<td class=\"lefttop\">Line <b>one</b>\r\ntwo\r\nthree</td></tr>"));
    EXPECT_TRUE(index.contains("<a name=\"dg1\" href=\"dg1.html\">1</a>"));

    const QList<QStringList> rows = readStrictTabFile(QDir(folder()).filePath("index.txt"));
    ASSERT_EQ(rows.size(), groups + 1);
    EXPECT_EQ(rows[0], QStringList{"DGNO"} + TextIndexHeader);
    for (const QStringList& row : rows.mid(1)) {
        // The URL joins folder, entity prefix and key: key 1 gives the path of dg1.html. Both URL
        // and title are plain text here, so the ampersand is not escaped.
        EXPECT_EQ(row[11], folder() + "/dg" + row[0] + ".html");
        EXPECT_EQ(row[12], "Set & title");
    }
}

// Pages written by several threads, a batch of one record each, are those that one thread writes: the
// three kinds of pages, their links and the summary rows (on PostgreSQL one thread writes both).
TEST_P(PageSetTest, PageThreadsWriteThePagesThatOneThreadWrites)
{
    useEntity("DG");
    // One record to a batch gives the threads the largest number of batches to share.
    ctx->PageBatchSize = 1;
    ScriptedDialogs dialogs;
    // Generates one set in a folder of its own and returns its files by name, with the parts that
    // rightly differ between two runs levelled out. Each run asks its questions anew, so they are
    // registered inside.
    const auto setBy = [&](int threads) {
        ctx->PageThreads = threads;
        PageSetRequest request = completeSet();
        request.target = QString("threads%1").arg(threads);
        dialogs.expectMessage(MessageKind::Confirmation, question(8, "deposits"), ModalResult::Yes);
        dialogs.expectMessage(MessageKind::Confirmation, question(4, "mines"), ModalResult::Yes);
        generate(true, request);
        QMap<QString, QString> set;
        const QDir dir(root.filePath(request.target));
        // The footer carries the time of the generation, which differs from run to run.
        static const QRegularExpression footerTime("Generated [^<]* with");
        for (const QString& name : dir.entryList(QDir::Files))
            set[name] = readFile(dir.filePath(name)).replace(footerTime, "Generated with").replace(dir.path(), "SET");
        return set;
    };
    const QMap<QString, QString> one = setBy(1);
    const QMap<QString, QString> three = setBy(3);
    // The names are compared first, because the loop below walks only the first set and would miss
    // a file that exists only in the second.
    EXPECT_EQ(one.keys(), three.keys());
    // Eight deposits and four mines make twelve pages before the groups and the index are counted,
    // so a smaller set means that the comparison would prove little.
    EXPECT_GT(one.size(), 12);
    for (auto page = one.cbegin(); page != one.cend(); ++page)
        EXPECT_EQ(page.value(), three.value(page.key())) << page.key().toStdString();
}

// A statement that fails on a page thread fails the generation with its error, and every thread's
// reading ends with it: the database can be written at once.
TEST_P(PageSetTest, AFailingPageFailsTheGenerationOnAnyThread)
{
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        // Both passes use one database, and the second finds the table already dropped.
        exec("drop table if exists dpaltsig");
        useEntity("DP");
        ctx->PageBatchSize = 1;
        ctx->PageThreads = threads;
        ScriptedDialogs dialogs;
        PageSetRequest request = completeSet();
        // A folder name for each pass, since an existing directory is refused before any page is
        // tried.
        request.target = QString("failing%1").arg(threads);
        try {
            GeneratePageSet(*ctx, request, false, nullptr);
            ADD_FAILURE() << "the generation did not fail";
        } catch (const vandra::data::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains("dpaltsig")) << e.message().toStdString();
        }
        // The writing connection can change the schema only when no reader still holds the
        // database. The names scratch1 and scratch3 keep the second pass from meeting the table of
        // the first.
        exec(QString("create table scratch%1 (X integer)").arg(threads));
    }
}

// A sample set with every kind of page passes the Nu Html Checker too.
TEST_P(PageSetTest, NuCheckerFindsNoErrorInASampleSet)
{
    const QString jar = nuCheckerJar();
    TESSIK_REQUIRE_NU_CHECKER(jar);
    useEntity("DG");
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, question(8, "deposits"), ModalResult::Yes);
    dialogs.expectMessage(MessageKind::Confirmation, question(4, "mines"), ModalResult::Yes);
    generate();
    checkWithNuChecker(jar);
}

TEST_P(PageSetTest, DecliningLinkedDepositsLeavesNoMinesAndNoDanglingLink)
{
    useEntity("DG");
    ScriptedDialogs dialogs;
    // No second question is registered: without deposits there is nothing from which mines could
    // be reached.
    dialogs.expectMessage(MessageKind::Confirmation, question(8, "deposits"), ModalResult::No);
    generate();
    EXPECT_TRUE(pages().filter(QRegularExpression("^(dp|mn)")).isEmpty());
    const QString group = page("dg1.html");
    // The deposit's number stays in the group's list as plain text; only the link around it is
    // gone.
    EXPECT_TRUE(group.contains(" (1)")) << group.toStdString();
    EXPECT_FALSE(group.contains("href=\"dp"));
    checkSet(folder());
}

TEST_P(PageSetTest, DepositSetOffersOnlyMines)
{
    useEntity("DP");
    const int deposits = query->cdsSelected()->RecordCount();
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, question(5, "mines"), ModalResult::No);
    generate();
    // One page for each selected deposit and the index page.
    EXPECT_EQ(pages().size(), deposits + 1);
    EXPECT_TRUE(pages().filter(QRegularExpression("^mn")).isEmpty());
    checkSet(folder());
    // A selected deposit has its summary table and its groups, never linked.
    const QString deposit = page("dp1.html");
    EXPECT_TRUE(deposit.contains("class=\"tcentered\""));
    EXPECT_TRUE(deposit.contains(ctx->Caption("ASSOCIATEDDG")));
    EXPECT_FALSE(deposit.contains("href=\"dg"));
    EXPECT_FALSE(deposit.contains("href=\"mn"));
}

TEST_P(PageSetTest, WithoutLinkedPagesNothingIsAskedOrLinked)
{
    useEntity("DG");
    // Nothing is registered with the dialogs, as this run should put no question.
    ScriptedDialogs dialogs;
    generate(false);
    EXPECT_TRUE(pages().filter(QRegularExpression("^(dp|mn)")).isEmpty());
    EXPECT_TRUE(page("dg1.html").contains(" (1)"));
    checkSet(folder());
}

TEST_P(PageSetTest, IndexOnlyWritesTheNamedFilesWithTheWebAddress)
{
    useEntity("DP");
    // Two keys of different length, given out of order, to show that the URLs follow the records.
    select({12, 1});
    ScriptedDialogs dialogs;
    PageSetRequest request = completeSet();
    request.fullPageSet = false;
    request.location = "http://example.org/set";
    request.target = root.path();
    request.indexFileName = "toc";
    dialogs.expectMessage(MessageKind::Warning,
                          "You did not enter a description for the output.\nDo you wish to continue without a description?",
                          ModalResult::Yes);
    request.description.clear();
    // Linked pages are requested, yet no question about them is expected, because an index-only
    // run writes no entity pages.
    generate(true, request);
    // The exact list shows that neither a deposit page nor a page folder's index.html was written
    // beside the named files.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files, QDir::Name), QStringList({"tessik.css", "toc.html", "toc.txt"}));
    const QString index = readFile(root.filePath("toc.html"));
    EXPECT_TRUE(index.contains("<base href=\"http://example.org/set/\" />"));
    EXPECT_FALSE(index.contains(ctx->Caption("DESCRIPTION") + "</b>")) << "no description row";
    const QList<QStringList> rows = readStrictTabFile(root.filePath("toc.txt"));
    ASSERT_EQ(rows.size(), 3);
    QStringList urls{rows[1][11], rows[2][11]};
    // The order of the rows is not part of this test. Sorted, dp1.html precedes dp12.html because
    // the dot ranks before the digit 2.
    urls.sort();
    EXPECT_EQ(urls, QStringList({"http://example.org/set/dp1.html", "http://example.org/set/dp12.html"}));
}

// The text of markup as a reader sees it: tags dropped, the entities of the pages decoded, blanks collapsed.
QString visibleText(QString markup)
{
    static const QRegularExpression tag("<[^>]*>");
    // A tag becomes a blank and does not simply vanish, or the texts of neighbouring cells would
    // run together into one word.
    markup.replace(tag, " ");
    // The ampersand is decoded last. Decoded first, an escaped ampersand followed by "lt;" would
    // turn into a bracket instead of the text that the reader sees.
    for (const auto& [entity, text] : {std::pair{"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
        markup.replace(entity, text);
    return markup.simplified();
}

TEST_P(PageSetTest, BrowserShowsThePageText)
{
    useEntity("DP");
    ScriptedDialogs dialogs;
    generate(false);
    const QString path = QDir(folder()).filePath("dp1.html");
    // A profile of its own keeps the browser away from the user's settings and from a running
    // instance.
    QTemporaryDir profile;
    QProcess chromium;
    chromium.start("chromium", {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile.path(),
                                "--dump-dom", QUrl::fromLocalFile(path).toString()});
    ASSERT_TRUE(chromium.waitForFinished(60000)) << "chromium (Debian's chromium package) did not finish";
    ASSERT_EQ(chromium.exitCode(), 0) << chromium.readAllStandardError().toStdString();
    const QString dom = QString::fromUtf8(chromium.readAllStandardOutput());
    // The browser writes its tree back with its own tags and escapes, so only the visible texts
    // can be compared. The name checked next rules out that both are empty.
    EXPECT_EQ(visibleText(dom), visibleText(page("dp1.html")));
    EXPECT_TRUE(visibleText(dom).contains("Kestrel Lake"));
}

// Goes back to the fixture's bare records, so each test adds just the rows it needs and can name
// every expected file.
class SmallPageSetTest : public PageSetTest {
protected:
    bool withDemoData() const override { return false; }
};

TEST_P(SmallPageSetTest, TextIndexFormatsAndCleansValues)
{
    // Runs before useEntity, which loads the summary. The values cover a negative and a one-digit
    // coordinate, a tab inside a name and a missing country.
    exec("update dp_summary set LONGDD = -75.5, LATDD = 5.25, ALLNAMES = 'Tab\there', COUNTRY = NULL where DEPNO = 1");
    useEntity("DP");
    ScriptedDialogs dialogs;
    generate();
    const QList<QStringList> rows = readStrictTabFile(QDir(folder()).filePath("index.txt"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][0], "1");
    EXPECT_EQ(rows[1][1], "-75.500000");
    // Both coordinates have six decimals. The latitude is filled with a blank to nine characters,
    // while the longitude above takes ten with its sign.
    EXPECT_EQ(rows[1][2], " 5.250000");
    EXPECT_EQ(rows[1][3], "");
    // A tab left in the name would split it into two fields and shift every column behind it.
    EXPECT_EQ(rows[1][5], "Tab here");
    // The missing country is an empty field in the text index but a non-breaking space in the
    // page's table cell.
    EXPECT_TRUE(page("index.html").contains("<td>&nbsp;</td>"));
    checkSet(folder());
}

TEST_P(SmallPageSetTest, BareGroupPageAndEmptySelection)
{
    useEntity("DG");
    select({});
    {
        ScriptedDialogs dialogs;
        generate();
        EXPECT_EQ(pages(), QStringList{"index.html"});
        // Only the header line remains when nothing is selected.
        EXPECT_EQ(readStrictTabFile(QDir(folder()).filePath("index.txt")).size(), 1);
        EXPECT_FALSE(page("index.html").contains("<a name="));
    }
    // A group without detail rows: summary table, version rows, spacer and the empty names row.
    select({1});
    // The page builder is called directly here, and its lines are read from this shared list,
    // which must hold nothing from the run above.
    ctx->PageLines.clear();
    EntityPages(*ctx, nullptr).BuildDepositGroupPage("1");
    const QString body = ctx->PageLines.join('\n');
    EXPECT_TRUE(body.startsWith("<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" class=\"tcentered\">"));
    EXPECT_TRUE(body.endsWith(SpacerRowLines().join('\n') + "\n<tr><td class=\"righttop\"><b>" + query->PageCaption("DGNAMES", "DG")
                              + ":</b></td>\n<td class=\"lefttop\"></td></tr>\n</table>"))
        << body.toStdString();
}

TEST_P(SmallPageSetTest, DepositOfTwoGroupsGetsOnePageAndNoLocationShows)
{
    exec("insert into dggeol (DGNO) values (2)");
    exec("insert into dpgeol (DEPNO) values (2)");
    exec("insert into dpname (DEPNO, RANK, DEPNAME) values (2, 1, 'Nowhere')");
    // Deposit 1 belongs to both groups and deposit 2 to the second only. That makes three links
    // but two different deposits, so the question below must say 2 and dp1.html appears once.
    exec("insert into dpdg (DEPNO, DGNO) values (1, 1), (1, 2), (2, 2)");
    // The summary is derived from the detail tables, so it is built again after the inserts and
    // before useEntity loads it.
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    useEntity("DG");
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, question(2, "deposits"), ModalResult::Yes);
    generate();
    EXPECT_EQ(pages(), QStringList({"dg1.html", "dg2.html", "dp1.html", "dp2.html", "index.html"}));
    for (const char* group : {"dg1.html", "dg2.html"})
        EXPECT_TRUE(page(group).contains("Kestrel (<a href=\"dp1.html\">1</a>)")) << group;
    EXPECT_TRUE(page("dp2.html").contains("<td class=\"lefttop\">No location</td></tr>"));
    checkSet(folder());
}

TEST_P(SmallPageSetTest, DatabaseWithoutCaptionTableUsesTheDefaultCaptions)
{
    // The altered caption is a marker: if it still came from the table, the page would not show
    // the default text checked below.
    exec("update tk_captions set CAPTION = 'Changed' where FIELDNAME = 'DPNAMES'");
    exec("delete from columndoc where TABLENAME = 'tk_captions'");
    exec("delete from tabledoc where TABLENAME = 'tk_captions'");
    exec("drop table tk_captions");
    // The metadata copies were loaded while the table was still described and have to be read
    // again.
    reload();
    useEntity("DP");
    ScriptedDialogs dialogs;
    generate();
    EXPECT_TRUE(page("dp1.html").contains("<b>Deposit name(s):</b>"));
    EXPECT_TRUE(page("index.html").contains("<h2>Selected Deposits Records</h2>"));
    checkSet(folder());
}

TEST_P(SmallPageSetTest, PageThatCannotBeWrittenStopsTheGeneration)
{
    useEntity("DP");
    ASSERT_TRUE(QDir(root.path()).mkpath("pages/dp1.html"));  // a folder where the page should go
    // Directory and start of generation are set by hand, because the input checks would refuse the
    // folder just made and the page writer would never be reached.
    ctx->PageSetDirectory = folder() + "/";
    ctx->BeginGeneration();
    EXPECT_THROW(EntityPages(*ctx, nullptr).GenerateEntityPages(false), std::runtime_error);
}

// Level 3.19: its index page, its fixed words, the rows its pages leave out, and still a valid, linked set.
class PageSet319Test : public SmallPageSetTest {
protected:
    // Deposit 1 mined by mine 1, with a resource row on both.
    void mineWithResource()
    {
        // Resource 7 is tied to the deposit and to the mine through separate link tables, so each
        // page has resource data to show. The caller still has to rebuild the summary and call
        // useEntity.
        exec("insert into dpmine (DEPNO, MINENO) values (1, 1)");
        exec("insert into resmain (RESNO, TONNAGE) values (7, 1000)");
        exec("insert into resdp (RESNO, DEPNO) values (7, 1)");
        exec("insert into resmine (RESNO, MINENO) values (7, 1)");
    }
};

TEST_P(PageSet319Test, GroupSetWithALinkedDeposit)
{
    // The group gets a name and a map sheet so that their absence from its page, checked below,
    // cannot be due to missing data.
    exec("insert into dgname (DGNO, RANK, DGNAME) values (1, 1, 'Camp')");
    exec("insert into dgnts (DGNO, RANK, MAPID) values (1, 1, '042A07')");
    exec("insert into dpdg (DEPNO, DGNO) values (1, 1)");
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    useEntity("DG");
    // This global supplies the words in the middle of the index heading, "Selected Deposit Groups
    // Records".
    EntityGroup = "Deposit Groups";
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, question(1, "deposits"), ModalResult::Yes);
    generate();
    EXPECT_EQ(pages(), QStringList({"dg1.html", "dp1.html", "index.html"}));
    checkSet(folder());

    const QString index = page("index.html");
    EXPECT_TRUE(index.contains("<tr><td class=\"righttop\"><b>Description:</b></td>"));
    EXPECT_TRUE(index.contains("<div class=\"centered\"><h2>Selected Deposit Groups Records</h2></div>"));
    // At this level the column heads of the index are the bare field names, not captions.
    EXPECT_TRUE(index.contains("<tr><td class=\"centered\"><b>DGNO</b></td><td class=\"centered\"><b>COUNTRY</b></td>"));

    const QString group = page("dg1.html");
    EXPECT_TRUE(group.contains("<table border=\"0\" cellspacing=\"2\" cellpadding=\"2\">"));
    EXPECT_FALSE(group.contains("cellpadding= "));
    EXPECT_FALSE(group.contains("name(s)")) << "no names row on group pages";
    EXPECT_FALSE(group.contains("042A07")) << "no map sheets at 3.19";
    EXPECT_TRUE(group.contains("<b>Associated&nbsp;deposit(s):</b>"));
    EXPECT_TRUE(group.contains("Kestrel (<a href=\"dp1.html\">1</a>)"));

    const QString deposit = page("dp1.html");
    // The linked deposit does have a names row, unlike the group page, and the blank in its
    // caption is non-breaking.
    EXPECT_TRUE(deposit.contains("<b>Deposit&nbsp;name(s):</b></td>\r\n<td class=\"lefttop\">Kestrel</td></tr>")
                || deposit.contains("<b>Deposit&nbsp;name(s):</b></td>\n<td class=\"lefttop\">Kestrel</td></tr>"))
        << deposit.toStdString();
    EXPECT_TRUE(deposit.contains("<b>Longitude&nbsp;/&nbsp;Latitude:</b>"));
}

TEST_P(PageSet319Test, SelectedDepositHasNoNamesOrGroupsRowAndItsMineNoDisclaimer)
{
    exec("insert into dggeol (DGNO) values (2)");
    exec("insert into dgname (DGNO, RANK, DGNAME) values (2, 1, 'Camp')");
    // The deposit truly belongs to the named group "Camp", so the missing name below shows that
    // the row is left out.
    exec("insert into dpdg (DEPNO, DGNO) values (1, 2)");
    mineWithResource();
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    useEntity("DP");
    EntityGroup = "Deposits";
    // The deposit page is still expected to carry the disclaimer, which shows that the switch has
    // no effect at this level.
    ctx->DisclaimerWanted = false;  // level 3.19 has no such choice
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, question(1, "mines"), ModalResult::Yes);
    generate();
    checkSet(folder());
    const QString deposit = page("dp1.html");
    EXPECT_FALSE(deposit.contains("name(s)")) << deposit.toStdString();
    EXPECT_FALSE(deposit.contains("Camp"));
    EXPECT_TRUE(deposit.contains("Disclaimer - Reserves/Resource Data"));
    EXPECT_TRUE(deposit.contains("<b>DEPNO</b>"));
    const QString mine = page("mn1.html");
    EXPECT_FALSE(mine.contains("Disclaimer"));
    // The mine does show its resource data, so the disclaimer is missing by rule and not for want
    // of a resource.
    EXPECT_TRUE(mine.contains("<b>Resource&nbsp;data:</b>"));
    EXPECT_FALSE(mine.contains("<b>" + ctx->captions.LookupCaption("mine", "MINENAME")));
}

TEST_P(PageSet319Test, NuCheckerFindsNoErrorInASampleSet)
{
    const QString jar = nuCheckerJar();
    TESSIK_REQUIRE_NU_CHECKER(jar);
    exec("insert into dgname (DGNO, RANK, DGNAME) values (1, 1, 'Camp')");
    exec("insert into dpdg (DEPNO, DGNO) values (1, 1)");
    mineWithResource();
    kolvik::SummaryBuilder(writer, kolvik::SummaryPolicy::shell()).Build();
    useEntity("DG");
    EntityGroup = "Deposit Groups";
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Confirmation, question(1, "deposits"), ModalResult::Yes);
    dialogs.expectMessage(MessageKind::Confirmation, question(1, "mines"), ModalResult::Yes);
    generate();
    // The chain from group to deposit to mine puts all three kinds of page and the index before
    // the checker.
    EXPECT_EQ(pages(), QStringList({"dg1.html", "dp1.html", "index.html", "mn1.html"}));
    checkWithNuChecker(jar);
}

// The shared variants stop at levels 3.21 and 3.22, so this suite names its own pair, one for each
// kind of database.
INSTANTIATE_TEST_SUITE_P(PageSets319, PageSet319Test,
                         ::testing::Values(PageVariant{Kind::SQLite, SchemaLevel::Level319},
                                           PageVariant{Kind::PostgreSQL, SchemaLevel::Level319}),
                         pageVariantName);

// Each suite needs its own line: parameterised tests are registered for the class they name and
// are not inherited by the suites derived from it.
TESSIK_PAGE_VARIANTS(PageSetTest);
TESSIK_PAGE_VARIANTS(SmallPageSetTest);

} // namespace
} // namespace tessik::test
