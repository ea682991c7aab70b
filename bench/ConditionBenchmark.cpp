/*
 * Measures how long one condition takes to become a key set, and gives a digest to hold against
 * sqlite3 running the same statement. Loading the summary and building the statement come before
 * the clock starts; creating the key table, running the statement and copying its rows are timed.
 * The script and the digest are made afterwards from the same statement and key table.
 */
#include "ConditionBenchmark.h"
#include "ScriptFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include "platform/data/MemDataset.h"
#include "query/core/condsql.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/searchtree.h"
#include "query/core/sqlnames.h"

namespace vandra::bench {

void conditionEval(const QString& connection, const QString& tableName, const QString& condition, const QString& script)
{
    tessik::TdmGlobalC global;
    global.OpenDatabase(connection);
    tessik::EntityKeyField = "DEPNO";
    tessik::EntityTable = "dpgeol";
    tessik::EntityGroup = "Deposits";
    tessik::TdmQuery query;
    query.LoadSummaryAndMetadata("DP", global, nullptr);
    const tessik::SearchTree& tree = query.SearchTables();
    const int position = tree.TableIndex(tableName);
    // TableIndex() is negative for a name the tree does not hold, and such an index must not reach
    // SearchTableAt().
    if (position < 0)
        throw std::runtime_error("no table " + tableName.toStdString() + " in the database tree");
    const tessik::TSearchTable& table = tree.SearchTableAt(position);

    tessik::SqlNames names(global.Database());
    const tessik::ConditionSql sql(names, table);
    const QString statement = sql.evaluation(condition);
    data::MemDataset keys;
    QElapsedTimer timer;
    timer.start();
    tessik::createKeyTable(keys, table.KeyFields());
    data::Query& rows = global.FindBySQL;
    tessik::TdmGlobalC::Run(rows, statement);
    tessik::appendKeyRows(rows, keys);
    // Closed before the clock is read, so releasing the result counts as part of the evaluation.
    rows.Close();
    const qint64 ms = timer.elapsed();

    writeScript(script, {QString(statement).replace(QLatin1Char('\n'), QLatin1Char(' '))});

    std::vector<QByteArray> lines;
    const int fields = keys.FieldCount();
    // Fields(i) gives the value of the current row, so the cursor has to be moved along row by
    // row.
    for (keys.First(); !keys.Eof(); keys.Next()) {
        QByteArray line;
        for (int i = 0; i < fields; ++i)
            line += (i ? "|" : "") + keys.Fields(i)->AsString().toUtf8();
        lines.push_back(line + '\n');
    }
    // The statement's own row order does not matter after this: the same set of keys gives the
    // same md5.
    std::sort(lines.begin(), lines.end());
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QByteArray& line : lines)
        hash.addData(line);
    std::printf("%lld %zu %s\n", static_cast<long long>(ms), lines.size(), hash.result().toHex().constData());
}

} // namespace vandra::bench
