/*
 * Writes one HTML page for each selected deposit or deposit group, then, once the user agrees,
 * pages for the deposits and mines linked to them. Linked numbers are gathered first; each set of
 * pages is then cut into batches, run in turn or spread over worker threads. A batch announces its
 * record and reference keys before its pages query them. A page is built by appending lines to the
 * PageLines of its context, which writePage clears beforehand and saves to a file afterwards, so
 * one context can build just one page at a time.
 */
#include "query/html/entitypages.h"

#include <algorithm>
#include <vector>
#include <QSet>
#include "platform/data/MemDataset.h"
#include "platform/text/TextFile.h"
#include "platform/ui/Dialogs.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/html/descriptive.h"
#include "query/html/geology.h"
#include "query/html/indexpage.h"
#include "query/html/pagecontext.h"
#include "query/html/pageprogress.h"
#include "query/html/pagestatements.h"
#include "query/html/pageworkers.h"
#include "query/html/resources.h"
#include "query/html/rocks.h"
#include "query/html/samples.h"
#include "query/html/skeleton.h"

namespace tessik {

using vandra::ui::dialogs;

namespace {

const QString br = QStringLiteral("<br />");
const QString semicolon = QStringLiteral("; ");

// The section builders of one page.
struct Builders {
    explicit Builders(PageContext& context)
        : descriptive(context), rocks(context), geology(context), samples(context)
    {
    }
    DescriptiveSections descriptive;
    RockSections rocks;
    GeologySections geology;
    SampleSections samples;
};

// The pages a row is on.
enum class On { Both, Groups, Deposits, None };

using Build = QString (*)(Builders&, const QString& table, const QString& number, const QString& keyColumn);

// A row of the content table between the names and the references: a section of the table prefix +
// suffix, or (no suffix) a column of the geology table; the pages it is on at later levels and at level
// 3.19, and the builder of level 3.19 where it differs.
struct ContentRow {
    // Exactly one of suffix and geologyColumn is set in a row, and build is null where
    // geologyColumn is used. contentTable tests suffix first, so a row with a null suffix never
    // reaches the call through build.
    On pages;
    On pages319;
    const char* suffix;
    const char* geologyColumn;
    Build build;
    Build build319 = nullptr;

    // On::None matches none of the three tests and so gives false. The "nts" row, for example, is
    // Both at later levels and None at level 3.19, so map sheets are left out there for groups and
    // deposits alike.
    bool on(bool group, bool level319) const
    {
        const On where = level319 ? pages319 : pages;
        return where == On::Both || (where == On::Groups && group) || (where == On::Deposits && !group);
    }
};

// The order of these rows is the order of the sections on the page. The lambdas capture nothing,
// which lets them convert to the plain function pointer Build; they reach the page's builders
// through their first argument. Moving a row moves its section for groups and deposits at both
// levels.
const ContentRow ContentRows[] = {
    {On::Both, On::Both, "ctry", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatCountryProvince(t, n, br, k); }},
    {On::Both, On::None, "nts", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatMapSheets(t, n, br, k); }},
    {On::Both, On::Both, nullptr, "DEPCLAN", nullptr},
    {On::Both, On::Both, "deptyp", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatDepositType(t, n, br, k); }},
    {On::Both, On::Both, "status", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatDepositStatus(t, n, br, k); }},
    {On::Both, On::Both, nullptr, "GEOLPROV", nullptr},
    {On::Both, On::Both, nullptr, "GSUBPROV", nullptr},
    {On::Both, On::Both, nullptr, "GDISTRICT", nullptr},
    {On::Both, On::Both, nullptr, "OBJLOC", nullptr},
    {On::Both, On::Both, "com", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatRankedList(t, QStringLiteral("COMMODITY"), n, semicolon, k); }},
    {On::Both, On::Deposits, "minstl", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatMineralizationStyle(t, n, semicolon, k); },
     [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatRankedList(t, QStringLiteral("MINSTYL"), n, semicolon, k); }},
    {On::Both, On::Both, "agets", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatAgeRanges(t, n, br, k); }},
    {On::Both, On::Both, "tecset", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatTectonicSetting(t, n, br, k); }},
    {On::Both, On::Both, "cfeat", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatCoincidentFeatures(t, n, br, k); }},
    {On::Both, On::Both, "tstruc", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatTectonicStructures(t, n, br, k); }},
    {On::Both, On::Both, "hostrx", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.rocks.FormatHostRocks(t, n, br, k); }},
    {On::Groups, On::Groups, "hostnm", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.rocks.FormatRankedList(t, QStringLiteral("HOSTNAME"), n, semicolon, k); }},
    {On::Both, On::Both, "ignrx", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.rocks.FormatIgneousRocks(t, n, br, k); }},
    {On::Both, On::Both, "ctryrx", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.rocks.FormatCountryRocks(t, n, br, k); }},
    {On::Both, On::Both, "metsig", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatRankedList(t, QStringLiteral("METSIG"), n, br, k); }},
    {On::Both, On::Both, "altsig", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatAlteration(t, n, br, k); }},
    {On::Both, On::Both, "mnrlgy", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatMineralogy(t, n, br, k); }},
    {On::Both, On::Both, "radage", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatRadiometricAges(t, n, br, k); }},
    {On::Both, On::Deposits, "shape", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatGeneralShape(t, n, br, k); }},
    {On::Both, On::None, "comment", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatComments(t, n, br + br, k); }},
    {On::Both, On::None, "xlink", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.descriptive.FormatCrossLinks(t, n, br, k); }},
    {On::Both, On::None, "geosig", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.geology.FormatGeophysicalSignatures(t, n, br, k); }},
    {On::Both, On::None, "sample", nullptr, [](Builders& b, const QString& t, const QString& n, const QString& k) { return b.samples.FormatSamples(t, n, k, br); }},
};

// Appends the entries of numbers not seen yet; the parallel lists follow.
void appendNew(const QStringList& numbers, const QStringList& locations, const QStringList& names, QSet<QString>& seen,
               QStringList& targetNumbers, QStringList* targetLocations, QStringList* targetNames)
{
    // The set outlives the call, so a number met again under a later record is skipped and the
    // first one keeps its place, location and name. QStringList::value gives an empty string past
    // the end, which lets callers pass shorter or empty location and name lists.
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (seen.contains(numbers[i]))
            continue;
        seen.insert(numbers[i]);
        targetNumbers.append(numbers[i]);
        if (targetLocations)
            targetLocations->append(locations.value(i));
        if (targetNames)
            targetNames->append(names.value(i));
    }
}

// Entries "name (number)" joined by ", "; the number links to the record's page when it is written.
QString linkedList(const QStringList& numbers, const QStringList& names, const char* pagePrefix, bool link)
{
    // Number 12 named Alpha with prefix dp reads "Alpha (12)", where 12 leads to dp12.html if link
    // is set. The target has to match the file name given to writePage. An empty list gives an
    // empty string, so sectionRow drops the whole row.
    QStringList entries;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const QString& n = numbers[i];
        entries << names.value(i) + QStringLiteral(" (")
                       + (link ? QStringLiteral("<a href=\"") + QLatin1String(pagePrefix) + n + QStringLiteral(".html\">") + n
                                     + QStringLiteral("</a>")
                               : n)
                       + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(", "));
}

// Any answer other than Yes counts as a refusal, and the linked pages are then not written.
bool proceed(const char* what, qsizetype count)
{
    return dialogs().confirm(QStringLiteral("You are about to generate %1 HTML pages for linked %2.  Do you wish to proceed?")
                                 .arg(count)
                                 .arg(QLatin1String(what)),
                             vandra::ui::Buttons::YesNo)
           == vandra::ui::ModalResult::Yes;
}

// The references of a group's or deposit's record, read by the content table and for the batch of
// references that its pages cite.
KeyedSelect referencesOf(const QString& prefix, const QString& keyColumn)
{
    return {QStringLiteral("select REFNO from ") + prefix + QStringLiteral("ref"), keyColumn, {}, QStringLiteral("REFNO")};
}

// The mine's row; its REFNO is the reference of its page.
KeyedSelect mineRow()
{
    return {QStringLiteral("select MINENAME,STAYEAR,STAMONTH,STADAY,ENDYEAR,ENDMONTH,ENDDAY,REFNO from mine"), QStringLiteral("MINENO"), {}, {}};
}

// Keeps the length and order of the texts. writePages hands out an index into these keys, and the
// callers use that same index in the parallel lists of linked numbers and locations, so dropping
// or reordering an entry here would mix up the pages.
QList<qlonglong> numbers(const QStringList& texts)
{
    QList<qlonglong> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.append(SqlKey(text).toLongLong());
    return keys;
}

// The two forms differ by one space after cellpadding=, so merging them would change the text of
// the written pages.
QString tableOpening(const PageContext& context)
{
    return QStringLiteral("<table border=") + context.TableBorder
           + (context.Level319 ? QStringLiteral(" cellspacing=\"2\" cellpadding=\"2\">")
                               : QStringLiteral(" cellspacing=\"2\" cellpadding= \"2\">"));
}

} // namespace

void EntityPages::GenerateEntityPages(bool linkedPages)
{
    // Column 0 holds the record number. Besides the list of numbers, the loop keeps the row of
    // each one, so that summaryTable can find a record by its number without scanning the data set
    // for each page.
    vandra::data::MemDataset& records = *m_ctx.query.cdsSelected();
    m_selectedRows.clear();
    QList<qlonglong> selected;
    bool stored = true;
    for (int row = 0; row < records.RecordCount(); ++row) {
        selected.append(records.valueAt(row, 0).toLongLong());
        m_selectedRows.insert(selected.last(), row);
    }
    // A single field that is not stored is enough to bring the work down to one thread.
    for (int field = 0; field < records.FieldCount(); ++field)
        stored = stored && records.Fields(field)->IsStored();
    // This has to come before any page is built: the pages look at m_linkDeposits and m_linkMines
    // to choose between a link and a bare number, and the threads work from copies of the lists
    // filled here.
    collectLinkedRecords(linkedPages, selected);

    // The page threads read the selected records as they are; a calculated field would be calculated
    // on first reading. A page reads the lists of its own context (a thread's copy), and only reads them.
    PageWorkers workers(m_ctx, stored ? m_ctx.PageThreads : 1);
    // Any code other than DP is handled as a deposit group. The lower-case code serves both as the
    // start of the file name and as the prefix of the reference table, so deposit 12 goes to
    // dp12.html and its references come from dpref.
    const bool deposits = EntityCode == QLatin1String("DP");
    const QString prefix = EntityCode.toLower();
    writePages(workers, deposits ? QStringLiteral("Generating deposit pages...") : QStringLiteral("Generating deposit group pages..."),
               selected, referencesOf(prefix, deposits ? QStringLiteral("DEPNO") : QStringLiteral("DGNO")),
               [&](EntityPages& pages, qsizetype i) {
                   // On a worker thread, pages is a different object from this one, with its own
                   // context. The page must be built through it; calling the members of this
                   // object here would let several threads append to the same PageLines.
                   const QString n = QString::number(selected.at(i));
                   pages.writePage(prefix + n, [&] {
                       if (deposits)
                           pages.BuildDepositPage(n, {}, false);
                       else
                           pages.BuildDepositGroupPage(n);
                   });
               });
    // Linked deposits are collected only when groups are selected, so the dp files written here
    // cannot overwrite deposit pages from the step above.
    if (m_linkDeposits) {
        writePages(workers, QStringLiteral("Generating linked deposits pages..."), numbers(m_ctx.LinkedDepositNumbers),
                   referencesOf(QStringLiteral("dp"), QStringLiteral("DEPNO")), [&](EntityPages& pages, qsizetype i) {
                       // The number and location come from the context of the object that builds
                       // the page, not from the m_ctx used for the keys. Both lists are indexed by
                       // i, as filled by collectLinkedRecords.
                       const PageContext& own = pages.m_ctx;
                       const QString& n = own.LinkedDepositNumbers.at(i);
                       pages.writePage(QStringLiteral("dp") + n,
                                       [&] { pages.BuildDepositPage(n, own.LinkedDepositLocations.value(i), true); });
                   });
    }
    if (m_linkMines) {
        writePages(workers, QStringLiteral("Generating linked mines pages..."), numbers(m_ctx.LinkedMineNumbers), mineRow(),
                   [&](EntityPages& pages, qsizetype i) {
                       const QString& n = pages.m_ctx.LinkedMineNumbers.at(i);
                       pages.writePage(QStringLiteral("mn") + n, [&] { pages.BuildMinePage(n); });
                   });
    }
    // The same workers serve all the sets of pages, so they are finished only after the last one.
    workers.finish();
}

// Makes the object that builds a batch on a worker's context. It has no owner window, as progress
// is shown by the original object, and it takes over the link decisions and the row map already
// filled, so the thread need not build the map again.
EntityPages::EntityPages(const EntityPages& pages, PageContext& context)
    : m_ctx(context), m_owner(nullptr), m_linkDeposits(pages.m_linkDeposits), m_linkMines(pages.m_linkMines),
      m_selectedRows(pages.m_selectedRows)
{
}

void EntityPages::writePages(PageWorkers& workers, const QString& caption, const QList<qlonglong>& keys,
                             const KeyedSelect& cited, const Page& page)
{
    PageProgress progress(m_owner);
    progress.show(caption, int(keys.size()));
    // A batch size of zero or less becomes 1, which keeps the division below valid. The count
    // rounds up: 25 keys with size 10 give (25 + 9) / 10 = 3 batches of 10, 10 and 5 keys, since
    // mid stops at the end of the list. No keys give no batches.
    const qsizetype size = std::max<qsizetype>(1, m_ctx.PageBatchSize);
    const qsizetype batches = (keys.size() + size - 1) / size;
    const auto batchKeys = [&](qsizetype batch) { return keys.mid(batch * size, size); };
    const auto writeBatch = [&](EntityPages& pages, qsizetype batch, const std::function<void()>& written) {
        // The keys have to be set before the first page of the batch, because the pages read their
        // rows through KeyedRows from the batch that is current. The index i counts over all keys,
        // not within the batch, since the callers use it in their full lists.
        pages.startBatch(batchKeys(batch), cited);
        for (qsizetype i = batch * size; i < std::min(keys.size(), (batch + 1) * size); ++i) {
            page(pages, i);
            written();
        }
    };
    // With no workers, or nothing to share out, the pages are built on this object's own context.
    // Their references are then noted there in page order, and the merging at the end is not
    // needed.
    if (workers.empty() || batches < 2) {
        for (qsizetype batch = 0; batch < batches; ++batch)
            writeBatch(*this, batch, [&] { progress.step(); });
        return;
    }
    // The references noted by each batch, noted here in the order of the batches.
    std::vector<QList<int>> notes(static_cast<std::size_t>(batches));
    workers.run(
        batches,
        [&](PageContext& context, qsizetype batch) {
            EntityPages pages(*this, context);
            // The result is dropped on purpose: whatever the context still holds from earlier work
            // is taken out first, so that the list taken after the batch belongs to this batch
            // alone.
            context.TakeAuthorRanks();
            writeBatch(pages, batch, [] {});
            notes[std::size_t(batch)] = context.TakeAuthorRanks();
        },
        [&](qsizetype batch) {
            // Progress moves on by a whole batch at a time. With 25 keys and size 10 the steps are
            // 10, 10 and 5, which add up to the total given to show.
            const qsizetype written = batchKeys(batch).size();
            for (qsizetype i = 0; i < written; ++i)
                progress.step();
        });
    // Threads may finish their batches in any order. Noting the references by batch number gives
    // the same order as building the pages one after another, so the result does not depend on
    // timing.
    for (const QList<int>& batch : notes) {
        for (const int refno : batch)
            m_ctx.NoteAuthorRank(refno);
    }
}

void EntityPages::recordBatchAt(const QList<qlonglong>& keys, qsizetype i)
{
    // Meant for a loop that runs i upwards from 0. With size 10 the batch is replaced at i = 0, 10
    // and 20, and the calls between leave it alone, so the record being queried is always in the
    // current batch.
    const qsizetype size = std::max<qsizetype>(1, m_ctx.PageBatchSize);
    if (m_ctx.Statements && i % size == 0)
        m_ctx.Statements->setBatch(PageBatch::Records, keys.mid(i, size));
}

void EntityPages::startBatch(const QList<qlonglong>& keys, const KeyedSelect& cited)
{
    if (!m_ctx.Statements)
        return;
    // The record keys come first because the loop below already reads its rows from this batch.
    // Only then are the references known that can be set as the second batch.
    m_ctx.Statements->setBatch(PageBatch::Records, keys);
    QList<qlonglong> references;
    QSet<qlonglong> seen;
    for (const qlonglong key : keys) {
        // For deposits and groups this reads the reference table, for mines the REFNO of the
        // mine's own row. Null references are skipped, and one shared by several records is kept
        // once, at its first place.
        for (const SectionRow& row : KeyedRows(m_ctx, cited, PageBatch::Records, {key})) {
            if (!row.isNull("REFNO") && !seen.contains(row.value("REFNO").toLongLong())) {
                seen.insert(row.value("REFNO").toLongLong());
                references.append(row.value("REFNO").toLongLong());
            }
        }
    }
    m_ctx.Statements->setBatch(PageBatch::References, references);
}

void EntityPages::collectLinkedRecords(bool linkedPages, const QList<qlonglong>& selected)
{
    // The lists may hold the result of an earlier run, and the code below appends to them. The
    // flags are reset with them, so a run without linked pages prints bare numbers instead of
    // links.
    m_ctx.LinkedDepositNumbers.clear();
    m_ctx.LinkedDepositLocations.clear();
    m_ctx.LinkedDepositNames.clear();
    m_ctx.LinkedMineNumbers.clear();
    m_linkDeposits = m_linkMines = false;
    if (!linkedPages)
        return;
    DescriptiveSections descriptive(m_ctx);
    QSet<QString> seenDeposits, seenMines;
    const auto addMines = [&](const QString& deposit) {
        // The names are needed just for the call and then dropped, since BuildMinePage reads the
        // mine's name from its own row.
        QStringList numbers, names;
        descriptive.ListLinkedMines(deposit, numbers, names);
        appendNew(numbers, {}, {}, seenMines, m_ctx.LinkedMineNumbers, nullptr, nullptr);
    };
    const bool deposits = EntityCode == QLatin1String("DP");
    for (qsizetype i = 0; i < selected.size(); ++i) {
        recordBatchAt(selected, i);
        const QString n = QString::number(selected[i]);
        // Selected deposits lead straight to their mines. Selected groups lead to deposits first,
        // and the mines follow further down through those deposits. The shared seen sets keep a
        // deposit that belongs to two groups from being listed twice.
        if (deposits) {
            addMines(n);
        } else {
            QStringList numbers, locations, names;
            descriptive.ListLinkedDeposits(QStringLiteral("dpdg"), n, numbers, locations, names, QStringLiteral("DGNO"));
            appendNew(numbers, locations, names, seenDeposits, m_ctx.LinkedDepositNumbers, &m_ctx.LinkedDepositLocations,
                      &m_ctx.LinkedDepositNames);
        }
    }
    if (!m_ctx.LinkedDepositNumbers.isEmpty()) {
        m_linkDeposits = proceed("deposits", m_ctx.LinkedDepositNumbers.size());
        // The mines of linked deposits are offered only when those deposits get their pages.
        if (m_linkDeposits) {
            const QList<qlonglong> linked = numbers(m_ctx.LinkedDepositNumbers);
            for (qsizetype i = 0; i < linked.size(); ++i) {
                // The current batch still holds the group numbers from the loop above, so it has
                // to move on to the deposits before their mines are queried.
                recordBatchAt(linked, i);
                addMines(m_ctx.LinkedDepositNumbers[i]);
            }
        }
    }
    // After a refusal for the linked deposits of a group selection the mine list is still empty,
    // so this second question is not asked.
    if (!m_ctx.LinkedMineNumbers.isEmpty())
        m_linkMines = proceed("mines", m_ctx.LinkedMineNumbers.size());
}

void EntityPages::writePage(const QString& fileName, const std::function<void()>& body)
{
    PageSkeleton skeleton(m_ctx);
    // The lines of the previous page on this context are still here and would otherwise be written
    // again at the top of this one.
    m_ctx.PageLines.clear();
    skeleton.WritePageHeader(m_ctx.PageSetTitle);
    body();
    m_ctx.PageLines << QStringLiteral("<hr />");
    skeleton.WritePageFooter();
    // The directory and file name are joined as they are, so PageSetDirectory has to end with a
    // separator.
    vandra::text::writeTextLinesInPlace(m_ctx.PageSetDirectory + fileName + QStringLiteral(".html"), m_ctx.PageLines);
}

void EntityPages::summaryTable(const QString& number)
{
    vandra::data::MemDataset& records = *m_ctx.query.cdsSelected();
    // Fills the map when a page is built without GenerateEntityPages having done so. A number that
    // is not among the selected records gets no summary table, while the rest of its page is still
    // written.
    if (m_selectedRows.isEmpty()) {
        for (int row = 0; row < records.RecordCount(); ++row)
            m_selectedRows.insert(records.valueAt(row, 0).toLongLong(), row);
    }
    const auto found = m_selectedRows.constFind(number.toLongLong());
    if (found == m_selectedRows.cend())
        return;
    m_ctx.PageLines << QStringLiteral("<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" class=\"tcentered\">")
                    << SelectedRecordsHeaderRow(m_ctx)
                    << QStringLiteral("<tr><td class=\"centered\">") + number + QStringLiteral("</td>")
                           + SelectedRecordCells(records, found.value()) + QStringLiteral("</tr></table>");
}

void EntityPages::BuildDepositGroupPage(const QString& number)
{
    summaryTable(number);
    contentTable(true, number, {}, false);
}

void EntityPages::BuildDepositPage(const QString& number, const QString& location, bool linked)
{
    // When a linked deposit is written, the selected records are groups and column 0 holds group
    // numbers. A lookup by deposit number could then find the row of an unrelated group.
    if (!linked)
        summaryTable(number);
    contentTable(false, number, location, linked);
}

void EntityPages::sectionRow(const QString& captionLine, const QString& value)
{
    // An empty value leaves out the caption too, so sections without data do not show. Callers can
    // therefore pass a builder's result without testing it.
    if (!value.isEmpty())
        m_ctx.PageLines << captionLine << ValueCellLine(value);
}

void EntityPages::contentTable(bool group, const QString& number, const QString& location, bool linked)
{
    const QString prefix = group ? QStringLiteral("dg") : QStringLiteral("dp");
    const QString keyColumn = group ? QStringLiteral("DGNO") : QStringLiteral("DEPNO");
    const QString geologyTable = prefix + QStringLiteral("geol");
    QStringList& lines = m_ctx.PageLines;
    lines << QStringLiteral("<div class=\"lefttop\">&nbsp;</div>") << tableOpening(m_ctx);
    PageSkeleton(m_ctx).AddDatabaseVersionRows();

    Builders builders(m_ctx);
    const bool level319 = m_ctx.Level319;
    // At later levels the names row is added directly, so it appears even when the record has no
    // names. At level 3.19 only linked deposits get one, and it goes through sectionRow, which
    // drops it when empty.
    if (!level319) {
        lines << FixedCaptionCellLine(m_ctx.query.PageCaption(group ? QStringLiteral("DGNAMES") : QStringLiteral("DPNAMES"),
                                                              group ? QStringLiteral("DG") : QStringLiteral("DP")))
              << ValueCellLine(builders.descriptive.FormatNames(prefix + QStringLiteral("name"), number, semicolon, keyColumn));
    } else if (linked) {
        sectionRow(FixedCaptionCellLine(QStringLiteral("Deposit&nbsp;name(s)")),
                   builders.descriptive.FormatRankedList(QStringLiteral("dpname"), QStringLiteral("DEPNAME"), number, semicolon, keyColumn));
    }
    if (linked && !location.isEmpty())
        lines << FixedCaptionCellLine(m_ctx.Word("LONGLAT", "Longitude&nbsp;/&nbsp;Latitude")) << ValueCellLine(location);

    const qlonglong key = SqlKey(number).toLongLong();
    // One read serves all the rows of ContentRows that show a geology column. Only the first row
    // found is used, and a record without one just loses those sections.
    const SectionRows geology =
        KeyedRows(m_ctx, {QStringLiteral("select DEPCLAN,GEOLPROV,GSUBPROV,GDISTRICT,OBJLOC from ") + geologyTable, keyColumn, {}, {}},
                  PageBatch::Records, {key});
    for (const ContentRow& row : ContentRows) {
        if (!row.on(group, level319))
            continue;
        if (!row.suffix) {
            if (!geology.isEmpty() && !geology.first().isNull(row.geologyColumn))
                sectionRow(CaptionCellLine(m_ctx.captions.FormatCaption(geologyTable, QLatin1String(row.geologyColumn), false)),
                           geology.first().text(row.geologyColumn));
            continue;
        }
        const QString table = prefix + QLatin1String(row.suffix);
        // The other builder is used at level 3.19 and only where a row has one. For a deposit,
        // "minstl" is then read from dpminstl as a plain ranked list of MINSTYL instead of through
        // FormatMineralizationStyle; rows without build319 keep the same builder at both levels.
        const Build build = level319 && row.build319 ? row.build319 : row.build;
        sectionRow(CaptionCellLine(m_ctx.captions.FormatCaption(table, {}, false)), build(builders, table, number, keyColumn));
    }

    QStringList refnos;
    for (const SectionRow& row : KeyedRows(m_ctx, referencesOf(prefix, keyColumn), PageBatch::Records, {key}))
        if (!row.isNull("REFNO"))
            refnos << row.decimal("REFNO");
    referenceRow(m_ctx.Word("REFERENCES", "References"), refnos);
    productionAndResourceRows(QStringLiteral("prod") + prefix, QStringLiteral("res") + prefix, keyColumn, number, false);

    if (group) {
        QStringList numbers, locations, depositNames;
        builders.descriptive.ListLinkedDeposits(QStringLiteral("dpdg"), number, numbers, locations, depositNames, keyColumn);
        sectionRow(FixedCaptionCellLine(m_ctx.Word("ASSOCIATEDDP", "Associated&nbsp;deposit(s)")), linkedList(numbers, depositNames, "dp", m_linkDeposits));
    } else {
        QStringList numbers, mineNames;
        builders.descriptive.ListLinkedMines(number, numbers, mineNames);
        sectionRow(FixedCaptionCellLine(m_ctx.Word("ASSOCIATEDMN", "Associated&nbsp;mine(s)")), linkedList(numbers, mineNames, "mn", m_linkMines));
        // Groups are listed for selected deposits at later levels only. Their numbers are never
        // links, because a run over deposits writes no group pages.
        if (!linked && !level319) {
            QStringList groups, locations, groupNames;
            builders.descriptive.ListLinkedGroups(QStringLiteral("dpdg"), number, groups, locations, groupNames, keyColumn);
            sectionRow(FixedCaptionCellLine(m_ctx.Caption("ASSOCIATEDDG")), linkedList(groups, groupNames, "dg", false));
        }
    }
    lines << QStringLiteral("</table>");
}

void EntityPages::referenceRow(const QString& caption, const QStringList& refnos)
{
    // The numbers are sorted as text, so "100" comes before "20", and a reference cited twice is
    // listed once. Sorting a copy leaves the caller's list as it was.
    QStringList sorted = refnos;
    sorted.sort();
    sorted.removeDuplicates();
    if (sorted.isEmpty())
        return;
    // The caption line opens the table row. The cell is opened by hand because WriteReferenceList
    // adds its own lines to the page, and the cell and row are closed after it, so nothing may
    // return in between.
    m_ctx.PageLines << FixedCaptionCellLine(caption) << QStringLiteral("<td>");
    Citations(m_ctx).WriteReferenceList(sorted);
    m_ctx.PageLines << QStringLiteral("</td></tr>");
}

void EntityPages::productionAndResourceRows(const QString& productionTable, const QString& resourceTable,
                                            const QString& keyColumn, const QString& number, bool minePage)
{
    ResourceBlocks blocks(m_ctx);
    const QString production = blocks.FormatLinkedProduction(productionTable, keyColumn, number, br);
    sectionRow(FixedCaptionCellLine(m_ctx.Word("PRODUCTIONDATA", "Production&nbsp;data")), production);
    const QString resources = blocks.FormatLinkedResources(resourceTable, keyColumn, number, br);
    // Level 3.19 shows the disclaimer on every group and deposit page and never on mine pages.
    const bool disclaimer = m_ctx.Level319 ? !minePage : m_ctx.DisclaimerWanted;
    // This test is needed besides the one in sectionRow: with the disclaimer in front the value is
    // never empty, and a record without resources would get a row holding nothing but the
    // disclaimer.
    if (!resources.isEmpty())
        sectionRow(FixedCaptionCellLine(m_ctx.Word("RESOURCEDATA", "Resource&nbsp;data")),
                   disclaimer ? ResourceBlocks::DisclaimerBox() + br + resources : resources);
}

void EntityPages::BuildMinePage(const QString& number)
{
    QStringList& lines = m_ctx.PageLines;
    // The list may be empty when the number has no row in mine. Both uses below test for that
    // before first(), which must not be called on an empty list, and the other sections query by
    // number and do not depend on it.
    const SectionRows mine = KeyedRows(m_ctx, mineRow(), PageBatch::Records, {SqlKey(number).toLongLong()});
    lines << tableOpening(m_ctx);
    PageSkeleton(m_ctx).AddDatabaseVersionRows();
    if (!mine.isEmpty() && !mine.first().isNull("MINENAME"))
        sectionRow(CaptionCellLine(m_ctx.captions.FormatCaption(QStringLiteral("mine"), QStringLiteral("MINENAME"), !m_ctx.Level319)),
                   mine.first().text("MINENAME"));
    DescriptiveSections descriptive(m_ctx);
    sectionRow(CaptionCellLine(m_ctx.captions.FormatCaption(QStringLiteral("mineoper"), {}, false)),
               descriptive.FormatRankedList(QStringLiteral("mineoper"), QStringLiteral("OPERATOR"), number, br, QStringLiteral("MINENO")));
    sectionRow(CaptionCellLine(m_ctx.captions.FormatCaption(QStringLiteral("mineowner"), {}, false)), descriptive.FormatMineOwners(number, br));
    // The row holds a single REFNO, so the list has one entry and the default caption is in the
    // singular.
    if (!mine.isEmpty() && !mine.first().isNull("REFNO"))
        referenceRow(m_ctx.Word("REFERENCES", "Reference"), {mine.first().decimal("REFNO")});
    productionAndResourceRows(QStringLiteral("prodmine"), QStringLiteral("resmine"), QStringLiteral("MINENO"), number, true);
    lines << QStringLiteral("</table>");
}

} // namespace tessik
