/*
 * Times the writing of the deposits' summary to a file and the combining of evaluated conditions
 * with AND, OR and NOT. Both start from a DepositQuery, which sets the query program's globals and
 * loads the summary outside the timing. For the combining, evaluate() fills each condition's key
 * table and hands back the SQL behind it: the key tables feed the timed operations, the SQL feeds
 * the scripts with which sqlite3 repeats the work. Row counts and a digest of the sorted rows make
 * both results comparable.
 */
#include "CombineOutputBenchmarks.h"
#include "ScriptFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include "platform/data/MemDataset.h"
#include "query/core/combine.h"
#include "query/core/condsql.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/outputwriter.h"
#include "query/core/searchtree.h"
#include "query/core/sqlnames.h"
#include "query/core/tkclasses.h"

namespace vandra::bench {
namespace {

// The deposits' summary and metadata loaded as the query program loads them, with the database's
// name from dbversion as its main window takes it.
struct DepositQuery {
    explicit DepositQuery(const QString& connection)
    {
        global.OpenDatabase(connection);
        data::Query& version = global.FindBySQL;
        tessik::TdmGlobalC::Run(version, "select dbname from dbversion");
        // An empty dbversion gives an empty name instead of a read from a row that is not there.
        tessik::DatabaseName = version.IsEmpty() ? QString() : version.valueAt(0, 0).toString();
        // FindBySQL is one shared query object that evaluate() and the NOT use again, so it is
        // closed as soon as the name is taken out.
        version.Close();
        tessik::EntityKeyField = "DEPNO";
        tessik::EntityTable = "dpgeol";
        tessik::EntityGroup = "Deposits";
        query.LoadSummaryAndMetadata("DP", global, nullptr);
    }
    // Declared before the query that is loaded from it, so it is built first and destroyed last.
    tessik::TdmGlobalC global;
    tessik::TdmQuery query;
};

// A condition on a table of the tree: its keys, its path of tables from the entity's master (the tables
// used here are reached without a junction, which the selection would leave out) and its key set
// evaluated. Returns the evaluation statement.
QString evaluate(DepositQuery& session, tessik::TCondition& condition, const QString& tableName, const QString& where)
{
    const tessik::SearchTree& tree = session.query.SearchTables();
    int position = tree.TableIndex(tableName);
    if (position < 0)
        throw std::runtime_error("no table " + tableName.toStdString() + " in the database tree");
    const tessik::TSearchTable& table = tree.SearchTableAt(position);
    condition.SetKeysText(table.KeyFieldsText());
    // Climbs from the condition's table to the master and puts each table in front of the ones
    // before it, so the path ends up master first: a table whose parent is dpgeol gives dpgeol,
    // then the table.
    for (const tessik::TSearchTable* current = &table;;) {
        condition.InsertTable(0, current->TableName());
        // The walk ends at a table without a parent or with one the tree does not hold. The
        // assignment inside the test leaves the parent's index in position, which the next step
        // reads.
        if (current->ParentTable() == QLatin1String("[none]") || (position = tree.TableIndex(current->ParentTable())) < 0)
            break;
        current = &tree.SearchTableAt(position);
    }
    tessik::SqlNames names(session.global.Database());
    const QString statement = tessik::ConditionSql(names, table).evaluation(where);
    // The key table needs its columns before rows can be appended, and the result has to stay open
    // until they are copied.
    tessik::createKeyTable(condition.KeyTable(), table.KeyFields());
    data::Query& rows = session.global.FindBySQL;
    tessik::TdmGlobalC::Run(rows, statement);
    tessik::appendKeyRows(rows, condition.KeyTable());
    rows.Close();
    // Scripts hold one statement a line, so line breaks become blanks. replace() changes the
    // string it is called on, hence the copy.
    return QString(statement).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The key set's rows in the sqlite3 shell's list format, in byte order.
std::vector<QByteArray> sortedLines(data::MemDataset& keys)
{
    std::vector<QByteArray> lines;
    const int fields = keys.FieldCount();
    for (int row = 0; row < keys.RecordCount(); ++row) {
        QByteArray line;
        // Key values are written as integers, 12 and 3 as "12|3"; a key that is not a number would
        // come out as 0, so this fits integer keys only.
        for (int i = 0; i < fields; ++i)
            line += (i ? "|" : "") + QByteArray::number(keys.valueAt(row, i).toLongLong());
        lines.push_back(line + '\n');
    }
    // Byte order is not number order: "10" comes before "9", and "120|1" before "12|3" because
    // digits sort below the bar.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The leading key fields on which two conditions are combined; a depth beyond their number gives
// all of them.
QStringList firstKeys(const tessik::TCondition& condition, int depth)
{
    return condition.Keys().mid(0, depth);
}

} // namespace

void tsvOutput(const QString& connection, const QString& file)
{
    DepositQuery session(connection);
    // Started after the session is made, so loading the summary is not in the figure.
    QElapsedTimer timer;
    timer.start();
    tessik::WriteSummaryOutput(file, session.query);
    std::printf("%lld\n", static_cast<long long>(timer.elapsed()));
}

void combine(const QString& connection, const QString& setup, const QString& script)
{
    DepositQuery session(connection);
    tessik::TCondition metals(1, u'S'), north(2, u'S'), others(3, u'S');
    const QStringList statements{
        evaluate(session, metals, "dpcom", "dpcom.COMMODITY IN ('W', 'Co', 'Ni', 'U')"),
        evaluate(session, north, "dpgeol", "dpgeol.LATDD > 45"),
        evaluate(session, others, "dpcom", "dpcom.COMMODITY IN ('Fe', 'Sn', 'Zn', 'Pb')")};
    // The depth of each pair is worked out once and used for the timed operation as well as for
    // the script's selects; with different depths the two sides would give rows of different
    // width.
    const int andDepth = tessik::SharedJoinDepth({&metals, &north});
    const int orDepth = tessik::SharedJoinDepth({&metals, &others});

    tessik::SqlNames names(session.global.Database());
    std::array<data::MemDataset, 3> results;
    QElapsedTimer timer;
    timer.start();
    tessik::FillKeySet(results[0], firstKeys(metals, andDepth),
                       tessik::CombineKeySets(tessik::CombineOperation::And, {&metals.KeyTable(), &north.KeyTable()}, andDepth));
    // The clock is not restarted between operations, so these are running totals: readings of 5,
    // 12 and 20 ms mean 5 for AND, 7 for OR and 8 for NOT.
    const qint64 andMs = timer.elapsed();
    tessik::FillKeySet(results[1], firstKeys(metals, orDepth),
                       tessik::CombineKeySets(tessik::CombineOperation::Or, {&metals.KeyTable(), &others.KeyTable()}, orDepth));
    const qint64 orMs = timer.elapsed();
    // NOT has a single operand, so it works on the full key of that condition's table and needs no
    // shared depth.
    tessik::FillKeySet(results[2], metals.Keys(),
                       tessik::ComplementKeys(metals, session.query.SearchTables(), names, session.global.FindBySQL));
    const qint64 ms = timer.elapsed();
    // Each operation's share, for whoever tunes them.
    std::fprintf(stderr, "and %lld ms, or %lld ms, not %lld ms\n", static_cast<long long>(andMs),
                 static_cast<long long>(orMs - andMs), static_cast<long long>(ms - orMs));

    QStringList tables;
    const char* const tableNames[] = {"bench_a", "bench_b", "bench_c"};
    // Statement i goes with name i, so the order above makes bench_a the metals, bench_b the north
    // and bench_c the others, as the script expects. The DROP lets the setup run again on the same
    // database. Filling both places in one arg() call keeps a percent sign in the statement from
    // being taken for a placeholder.
    for (qsizetype i = 0; i < statements.size(); ++i) {
        tables << QStringLiteral("DROP TABLE IF EXISTS %1").arg(tableNames[i])
               << QStringLiteral("CREATE TABLE %1 AS %2").arg(tableNames[i], statements.at(i));
    }
    writeScript(setup, tables);
    const auto keyList = [](const QStringList& keys) { return keys.join(", "); };
    // INTERSECT, UNION and EXCEPT give each row once, so the counts agree only if the combined key
    // sets hold no key twice.
    writeScript(script, {
        "SELECT '-- and'", "SELECT " + keyList(firstKeys(metals, andDepth)) + " FROM bench_a INTERSECT SELECT "
            + keyList(firstKeys(north, andDepth)) + " FROM bench_b",
        "SELECT '-- or'", "SELECT " + keyList(firstKeys(metals, orDepth)) + " FROM bench_a UNION SELECT "
            + keyList(firstKeys(others, orDepth)) + " FROM bench_c",
        "SELECT '-- not'", "SELECT " + keyList(metals.Keys()) + " FROM dpcom EXCEPT SELECT " + keyList(metals.Keys())
            + " FROM bench_a"});

    QCryptographicHash hash(QCryptographicHash::Md5);
    // In the order of the results and of the script's selects. As the markers are hashed too, a
    // row that moved from one result to the next would change the md5.
    const char* const markers[] = {"-- and\n", "-- or\n", "-- not\n"};
    QByteArray counts;
    for (std::size_t i = 0; i < results.size(); ++i) {
        hash.addData(QByteArray(markers[i]));
        const std::vector<QByteArray> lines = sortedLines(results[i]);
        for (const QByteArray& line : lines)
            hash.addData(line);
        // Each count brings its own blank, so counts of 5, 9 and 4 give "5 9 4 " and the format
        // below puts the md5 straight after it.
        counts += QByteArray::number(qulonglong(lines.size())) + ' ';
    }
    std::printf("%lld %s%s\n", static_cast<long long>(ms), counts.constData(), hash.result().toHex().constData());
}

} // namespace vandra::bench
