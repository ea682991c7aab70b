// Benchmark driver for bench/run.
//   vandra_bench generate PATH ROWS   makes an SQLite database with ROWS rows in table `sample`
//   vandra_bench generate-vandra PATH DEPOSITS [full] [OFFSET]   makes a synthetic Vandra database of DEPOSITS
//                                     deposits; "full" gives rows in every deposit detail table, OFFSET moves
//                                     every key up by it (SyntheticVandra.h)
//   vandra_bench generate-references PATH DEPOSITS CITATIONS   the same deposits with one reference per
//                                     deposit, the last deposit citing CITATIONS of them (SyntheticVandra.h)
//   vandra_bench summary PATH         rebuilds the derived tables as the shell's refresh does; prints "<ms>"
//   vandra_bench query-load PATH      the query program's load of the deposits' summary and metadata, ending
//                                     with an index on two fields; prints "<ms> <rows> <key sum>"
//   vandra_bench lookup-fill PATH TABLE.COLUMN...   fills a deposit-editor free-text combo for each column
//                                     as its tab's show does; prints "<ms> <md5 of the lists>" (see lookupFill)
//   vandra_bench read PATH            steps through `sample` as a Table; prints "<ms> <md5 of the rows>"
//   vandra_bench post PATH N          edits the first N rows one Post at a time in one transaction; prints
//                                     "<ms>" of the edits (opening the table is not timed)
//   vandra_bench editor-open PATH SCRIPT, deposit-delete PATH DEPNO SCRIPT, deposit-step PATH MOVES SCRIPT
//                                     the deposit editor's benchmarks (EditorBenchmarks.h); each writes its
//                                     reference's statements to SCRIPT
//   vandra_bench references-page PATH DEPNO SCRIPT   the deposit editor's References page entered on a
//                                     deposit (ReferencesPageBenchmark.h)
//   vandra_bench condition-eval PATH TABLE CONDITION SCRIPT   the query program's evaluation of a condition
//                                     on a table of the database tree (ConditionBenchmark.h)
//   vandra_bench tsv-output PATH FILE, combine PATH SETUP SCRIPT   the query program's "From Summary"
//                                     output and its combining of conditions (CombineOutputBenchmarks.h)
//   vandra_bench page-set PATH ROOT FOLDER   the query program's complete page set of every deposit, with its
//                                     linked pages, into ROOT/FOLDER (PageSetBenchmark.h)
//   vandra_bench verify-values PATH   the maintenance tool's "Verify data values"; prints "<ms>" and the
//                                     finding count of each of its eight sections
//   vandra_bench sql-script PATH SCRIPT, import TARGET SOURCE REFERENCE, subset PATH KEYFILE
//                                     the maintenance tools that move whole databases (VnxToolBenchmarks.h)
//   vandra_bench automation-serve PATH, automation-calls N FIRSTKEY RUN
//                                     the automation server and its timed client (AutomationBenchmarks.h)
// Rows are hashed in the sqlite3 shell's list format, so bench/run can compare them with the reference.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>
#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QWidget>
#include "platform/data/Connection.h"
#include "platform/data/Table.h"
#include "AutomationBenchmarks.h"
#include "CombineOutputBenchmarks.h"
#include "ConditionBenchmark.h"
#include "PageSetBenchmark.h"
#include "ReferencesPageBenchmark.h"
#include "EditorBenchmarks.h"
#include "VnxToolBenchmarks.h"
#include "SyntheticVandra.h"
#include "platform/datalink/DataLink.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Progress.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/summary/SummaryBuilder.h"
#include "shell/deposit_editors/EditorCombos.h"
#include "utilities/VNXTools/DataValueCheck.h"

using namespace vandra::data;

namespace {

void generate(const QString& path, int rows)
{
    QFile::remove(path);
    Connection connection;
    connection.openSqliteFile(path, true);
    connection.execute("CREATE TABLE sample (ID INTEGER PRIMARY KEY, NAME VARCHAR(50) COLLATE NOCASE, "
                       "AMOUNT FLOAT, FLAG BOOLEAN, NOTE VARCHAR(100) COLLATE NOCASE)");
    Transaction transaction(connection);
    for (int i = 1; i <= rows; ++i)
        connection.execute("INSERT INTO sample VALUES (?, ?, ?, ?, ?)",
                           {i, QString("deposit %1").arg(i), i + 0.25, i % 2, i % 7 ? QVariant(QString("note %1").arg(i % 97)) : QVariant()});
    transaction.commit();
}

void openSample(Connection& connection, Table& table)
{
    table.SetConnection(&connection);
    table.SetTableName("sample");
    table.SetIndexFieldNames("ID");
    table.Open();
}

// Appends a field's value as the sqlite3 shell's list mode shows it (floats as "%.15g").
void appendListText(QByteArray& line, const Field& field)
{
    if (field.IsNull())
        return;
    switch (field.DataType()) {
    case ColumnType::Boolean:
        line += field.AsBoolean() ? '1' : '0';
        break;
    case ColumnType::Float: {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, field.AsFloat(), std::chars_format::general, 15).ptr;
        line.append(buffer, end - buffer);
        break;
    }
    default:
        line += field.AsString().toUtf8();
    }
}

void read(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    Connection connection;
    connection.openSqliteFile(path);
    Table table;
    openSample(connection, table);
    QCryptographicHash hash(QCryptographicHash::Md5);
    const int fields = table.FieldCount();
    QByteArray line;
    for (table.First(); !table.Eof(); table.Next()) {
        line.clear();
        for (int i = 0; i < fields; ++i) {
            if (i)
                line += '|';
            appendListText(line, *table.Fields(i));
        }
        line += '\n';
        hash.addData(line);
    }
    const qint64 ms = timer.elapsed();
    std::printf("%lld %s\n", static_cast<long long>(ms), hash.result().toHex().constData());
}

void post(const QString& path, int edits)
{
    Connection connection;
    connection.openSqliteFile(path);
    Table table;
    openSample(connection, table);
    // Only the edits are timed: the reference runs UPDATE statements and reads no rows.
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(connection);
    Field* name = table.FieldByName("NAME");
    Field* amount = table.FieldByName("AMOUNT");
    table.First();
    for (int i = 1; i <= edits && !table.Eof(); ++i) {
        table.Edit();
        name->SetAsString(QString("edited %1").arg(i));
        amount->SetAsFloat(i + 0.5);
        table.Post();
        table.Next();
    }
    transaction.commit();
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
}

// The shell's summary refresh on the database; prints "<ms>".
void summary(const QString& path)
{
    Connection connection;
    connection.openSqliteFile(path);
    QElapsedTimer timer;
    timer.start();
    kolvik::SummaryBuilder(connection, kolvik::SummaryPolicy::shell()).Build();
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
}

// A data-link file, written beside the database, that points at it; returns its path.
QString dataLinkFile(const QString& path)
{
    const QString link = path + ".udl";
    vandra::datalink::DataLink dataLink;
    dataLink.dataSource = path;
    vandra::datalink::writeDataLinkFile(link, dataLink);
    return link;
}

// A connection string naming such a data-link file.
QString dataLinkConnection(const QString& path)
{
    return "File Name=" + dataLinkFile(path);
}

// The deposit editor's free-text combos, one per "table.COLUMN", each a data-aware combo bound to its
// column; their lists are filled as the show of each combo's tab fills them (the data module connected,
// edit mode). Prints "<ms> <md5>" where the md5 covers, per column in the order given, a line
// "-- table.COLUMN" and the list's items in byte order, one a line.
void lookupFill(const QString& path, const QStringList& columns)
{
    kolvik::TdmGlobal dm;
    dm.Connect(dataLinkConnection(path));
    kolvik::EditingAllowed = true;
    QWidget editor;
    kolvik::EditorCombos combos(dm, kolvik::depositSide(), editor);
    std::vector<vandra::ui::DBComboBox*> lists;  // owned by the editor
    QStringList tabs;
    for (const QString& column : columns) {
        const QString table = column.section('.', 0, 0);
        auto* combo = new vandra::ui::DBComboBox(&editor);
        combo->setDataSource(&dm.dataSource("ds" + table));
        combo->setDataField(column.section('.', 1));
        kolvik::ComboDescription description;
        description.combo = combo;
        description.kind = kolvik::ComboKind::FreeText;
        combos.Bind(description);
        lists.push_back(combo);
        if (!tabs.contains(table))
            tabs << table;
    }
    QElapsedTimer timer;
    timer.start();
    for (const QString& tab : tabs)
        combos.FillTabLists(tab);
    const qint64 ms = timer.elapsed();

    QCryptographicHash hash(QCryptographicHash::Md5);
    for (std::size_t i = 0; i < lists.size(); ++i) {
        hash.addData("-- " + columns[qsizetype(i)].toUtf8() + '\n');
        std::vector<QByteArray> items;
        for (const QString& item : lists[i]->items())
            items.push_back(item.toUtf8());
        std::sort(items.begin(), items.end());
        for (const QByteArray& item : items)
            hash.addData(item + '\n');
    }
    std::printf("%lld %s\n", static_cast<long long>(ms), hash.result().toHex().constData());
}

// The query program's load of the deposits' summary rows and metadata copies, which ends with the
// selected records indexed on two fields; prints "<ms> <selected rows> <sum of their keys>".
void queryLoad(const QString& path)
{
    tessik::TdmGlobalC global;
    global.OpenDatabase(dataLinkConnection(path));
    tessik::EntityKeyField = "DEPNO";
    tessik::TdmQuery query;
    QElapsedTimer timer;
    timer.start();
    // The load ends by filling the selected records, indexed on COUNTRY;ALLNAMES.
    query.LoadSummaryAndMetadata("DP", global, nullptr);
    const qint64 ms = timer.elapsed();
    vandra::data::MemDataset& summary = *query.cdsSelected();
    qlonglong keys = 0;
    vandra::data::Field* key = summary.FieldByName("DEPNO");
    for (summary.First(); !summary.Eof(); summary.Next())
        keys += key->AsInteger();
    std::printf("%lld %d %lld\n", static_cast<long long>(ms), summary.RecordCount(), keys);
}

// A report that keeps each section's count from its "Errors found" line.
class SectionCounts : public vnxtools::Report {
public:
    void write(const QStringList& lines) override
    {
        static const QString prefix = QStringLiteral("Errors found: ");
        for (const QString& line : lines) {
            if (line.startsWith(prefix))
                counts += ' ' + line.mid(prefix.size()).toUtf8();
        }
    }
    QByteArray counts;
};

void verifyValues(const QString& path)
{
    Connection connection;
    connection.openSqliteFile(path);
    vandra::ui::SilentProgress progress;
    SectionCounts report;
    QElapsedTimer timer;
    timer.start();
    vnxtools::verifyDataValues(connection, progress, report, [](const QString&) {});
    const qint64 ms = timer.elapsed();
    std::printf("%lld%s\n", static_cast<long long>(ms), report.counts.constData());
}

// generate-vandra's arguments: PATH DEPOSITS [full] [OFFSET].
void generateVandra(const QStringList& args)
{
    bool ok = false;
    const int deposits = args[1].toInt(&ok);
    QStringList rest = args.mid(2);
    const bool full = !rest.isEmpty() && rest.first() == "full";
    if (full)
        rest.removeFirst();
    int offset = 0;
    if (ok && !rest.isEmpty())
        offset = rest.takeFirst().toInt(&ok);
    if (!ok || !rest.isEmpty() || deposits < 0 || offset < 0)
        throw std::runtime_error("generate-vandra PATH DEPOSITS [full] [OFFSET]: bad arguments");
    vandra::bench::generateVandraDatabase(args[0], deposits, full, offset);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() >= 4 && args.size() <= 6 && args[1] == "generate-vandra")
            generateVandra(args.mid(2));
        else if (args.size() == 5 && args[1] == "generate-references")
            vandra::bench::generateReferencesDatabase(args[2], args[3].toInt(), args[4].toInt());
        else if (args.size() == 4 && args[1] == "generate")
            generate(args[2], args[3].toInt());
        else if (args.size() == 3 && args[1] == "summary")
            summary(args[2]);
        else if (args.size() == 3 && args[1] == "query-load")
            queryLoad(args[2]);
        else if (args.size() >= 4 && args[1] == "lookup-fill")
            lookupFill(args[2], args.mid(3));
        else if (args.size() == 3 && args[1] == "read")
            read(args[2]);
        else if (args.size() == 4 && args[1] == "post")
            post(args[2], args[3].toInt());
        else if (args.size() == 3 && args[1] == "verify-values")
            verifyValues(args[2]);
        else if (args.size() == 4 && args[1] == "sql-script")
            vandra::bench::sqlScript(args[2], args[3]);
        else if (args.size() == 5 && args[1] == "import")
            vandra::bench::importDatabase(args[2], dataLinkFile(args[3]), args[4]);
        else if (args.size() == 4 && args[1] == "subset")
            vandra::bench::subsetExport(args[2], args[3]);
        else if (args.size() == 3 && args[1] == "automation-serve")
            vandra::bench::automationServe(dataLinkConnection(args[2]));
        else if (args.size() == 5 && args[1] == "automation-calls")
            vandra::bench::automationCalls(args[2].toInt(), args[3].toInt(), args[4].toInt());
        else if (args.size() == 4 && args[1] == "tsv-output")
            vandra::bench::tsvOutput(dataLinkConnection(args[2]), args[3]);
        else if (args.size() == 5 && args[1] == "combine")
            vandra::bench::combine(dataLinkConnection(args[2]), args[3], args[4]);
        else if (args.size() == 6 && args[1] == "condition-eval")
            vandra::bench::conditionEval(dataLinkConnection(args[2]), args[3], args[4], args[5]);
        else if (args.size() == 5 && args[1] == "page-set") {
            vandra::bench::addCaptionTable(args[2]);
            vandra::bench::pageSet(dataLinkConnection(args[2]), args[3], args[4]);
        } else if (args.size() == 4 && args[1] == "editor-open")
            vandra::bench::editorOpen(dataLinkConnection(args[2]), args[3]);
        else if (args.size() == 5 && args[1] == "deposit-delete")
            vandra::bench::depositDelete(dataLinkConnection(args[2]), args[3].toInt(), args[4]);
        else if (args.size() == 5 && args[1] == "deposit-step")
            vandra::bench::depositStep(dataLinkConnection(args[2]), args[3].toInt(), args[4]);
        else if (args.size() == 5 && args[1] == "references-page")
            vandra::bench::referencesPage(dataLinkConnection(args[2]), args[3].toInt(), args[4]);
        else {
            std::fprintf(stderr, "usage: vandra_bench generate PATH ROWS | generate-vandra PATH DEPOSITS [full] [OFFSET] | generate-references PATH DEPOSITS CITATIONS | summary PATH | query-load PATH | lookup-fill PATH TABLE.COLUMN... | read PATH | post PATH N | verify-values PATH | sql-script PATH SCRIPT | import TARGET SOURCE REFERENCE | subset PATH KEYFILE | automation-serve PATH | automation-calls N FIRSTKEY RUN | editor-open PATH SCRIPT | deposit-delete PATH DEPNO SCRIPT | deposit-step PATH MOVES SCRIPT | references-page PATH DEPNO SCRIPT | condition-eval PATH TABLE CONDITION SCRIPT | tsv-output PATH FILE | combine PATH SETUP SCRIPT | page-set PATH ROOT FOLDER\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vandra_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
