#include "VnxToolBenchmarks.h"
#include "ScriptFile.h"

#include <cstdio>
#include <stdexcept>
#include <QElapsedTimer>
#include "platform/data/Connection.h"
#include "platform/ui/Progress.h"
#include "utilities/VNXTools/DatabaseImport.h"
#include "utilities/VNXTools/SqlScript.h"
#include "utilities/VNXTools/SubsetExport.h"
#include "utilities/VNXTools/TableOrder.h"

namespace vandra::bench {
namespace {

using data::Connection;

// The tool's report lines, kept for the figures and for telling a refusal from a success.
class Lines : public vnxtools::Report {
public:
    void write(const QStringList& lines) override { all += lines; }
    // The line that starts with `prefix`; throws when the tool wrote none, so that a run that did not
    // do the work gives no figure.
    QString line(const QString& prefix) const
    {
        for (const QString& line : all)
            if (line.startsWith(prefix))
                return line;
        throw std::runtime_error("the tool did not report \"" + prefix.toStdString() + "\": " +
                                 all.join(" / ").toStdString());
    }
    QStringList all;
};

void printMs(qint64 ms, const QString& rest = {})
{
    std::printf("%lld%s\n", static_cast<long long>(ms), rest.toUtf8().constData());
}

QStringList column(Connection& connection, const QString& sql, const QVariantList& params = {})
{
    return vnxtools::queryColumn(connection, {sql}, params);
}

// The target's columns of a table, in the order the import copies them.
QStringList columnsOf(Connection& target, const QString& table)
{
    return column(target, QStringLiteral("select FIELDNAME from columndoc where TABLENAME = :tablename order by FIELDORDER"),
                  {table});
}

// A lookup's merge: the source's rows whose key (or, for hostrock and rigneous, value; for a lookup
// without key fields, every column) no target row has, compared ignoring case; hostrock's and
// rigneous's new rows numbered on from the target's highest.
QString lookupMerge(Connection& target, const QString& table, const QString& keyFields)
{
    const QStringList columns = columnsOf(target, table);
    QStringList matched = keyFields.split(',', Qt::SkipEmptyParts);
    for (QString& name : matched)
        name = name.trimmed();
    QString surrogate;
    if (table.compare("hostrock", Qt::CaseInsensitive) == 0 || table.compare("rigneous", Qt::CaseInsensitive) == 0) {
        surrogate = matched.value(0);
        matched = QStringList{table.toUpper()};
    }
    if (matched.isEmpty())
        matched = columns;
    QStringList conditions;
    for (const QString& name : matched)
        conditions << QStringLiteral("lower(m.%1) IS lower(s.%1)").arg(name);
    QStringList selected;
    for (const QString& name : columns)
        selected << (name.compare(surrogate, Qt::CaseInsensitive) == 0
                         ? QStringLiteral("(SELECT ifnull(max(%1), 0) FROM main.%2) + row_number() OVER ()").arg(name, table)
                         : "s." + name);
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM src.%1 s WHERE NOT EXISTS (SELECT 1 FROM main.%1 m "
                          "WHERE %4)")
        .arg(table, columns.join(','), selected.join(','), conditions.join(" AND "));
}

QStringList importStatements(Connection& target)
{
    QStringList statements;
    for (const auto& [key, table] : {std::pair{"DGNO", "dggeol"}, {"DEPNO", "dpgeol"}, {"MINENO", "mine"},
                                     {"PRODNO", "prodmain"}, {"RESNO", "resmain"}, {"REFNO", "refmain"}})
        for (const char* side : {"main", "src"})
            statements << QStringLiteral("SELECT count(*), min(%1), max(%1) FROM %2.%3").arg(key, side, table);
    for (const QStringList& lookup : vnxtools::queryRows(
             target, {QStringLiteral("select tablename,keyfields from tabledoc where tabletype = 'Lookup'")}))
        statements << lookupMerge(target, lookup.at(0), lookup.at(1));
    const QStringList documented = column(
        target, QStringLiteral("select tablename from tabledoc where tabletype in ('Data','Junction')"));
    for (const QString& table : vnxtools::dataTableOrder()) {
        if (!documented.contains(table, Qt::CaseInsensitive))
            continue;
        const QString columns = columnsOf(target, table).join(',');
        statements << QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM src.%1").arg(table, columns);
    }
    return statements;
}

// A tool's run on a database: its connection, a progress that shows nothing, and the report lines.
struct ToolRun {
    explicit ToolRun(const QString& database) { connection.openSqliteFile(database); }
    // Runs the tool; gives the milliseconds it took.
    template <typename Tool>
    qint64 timed(const Tool& tool)
    {
        QElapsedTimer timer;
        timer.start();
        tool();
        return timer.elapsed();
    }
    Connection connection;
    ui::SilentProgress progress;
    Lines report;
};

} // namespace

void sqlScript(const QString& database, const QString& script)
{
    ToolRun run(database);
    const qint64 ms = run.timed([&] {
        vnxtools::generateSqlScript(run.connection, [&] { return std::optional<QString>(script); }, run.progress,
                                    run.report);
    });
    const QString exported = run.report.line("Records exported: ");
    printMs(ms, ' ' + exported.mid(18).chopped(1));
}

void importDatabase(const QString& target, const QString& sourceLink, const QString& referenceScript)
{
    ToolRun run(target);
    writeScript(referenceScript, importStatements(run.connection));
    Connection source;
    const qint64 ms = run.timed([&] {
        vnxtools::importDatabase(run.connection, source, [&] { return std::optional<QString>(sourceLink); },
                                 run.progress, run.report);
    });
    if (run.report.all.contains("Cannot proceed as there are overlapping primary key values!"))
        throw std::runtime_error("the import was refused: the key ranges overlap");
    run.report.line("Import operation completed.");
    printMs(ms);
}

void subsetExport(const QString& database, const QString& keyFile)
{
    ToolRun run(database);
    const qint64 ms = run.timed([&] {
        vnxtools::exportSubset(run.connection, [&] { return std::optional<QString>(keyFile); },
                               [](const QString&) { return true; }, run.progress, run.report);
    });
    run.report.line("After this operation, you should compact the database.");
    printMs(ms);
}

} // namespace vandra::bench
