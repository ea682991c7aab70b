/*
 * Offers two ways to read a query. queryRows collects all rows as texts before it returns, so a
 * caller can run other statements while it walks them; forEachRow hands over each row while the
 * statement is still open. queryColumn builds on the first, countOf on the second.
 */
#include "utilities/VNXTools/CheckSupport.h"

#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Statement.h"
#include "platform/text/NumberFormat.h"

namespace vnxtools {

QList<QStringList> queryRows(vandra::data::Connection& connection, const QStringList& sql,
                             const QVariantList& params)
{
    vandra::data::Query query;
    query.SetConnection(&connection);
    query.SetSQL(sql);
    QList<vandra::data::Parameter>& parameters = query.Parameters();
    // Stops at the shorter of the two lists, so surplus values are ignored.
    for (int i = 0; i < parameters.size() && i < params.size(); ++i)
        parameters[i].value = params.at(i);
    query.Open();
    QList<QStringList> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        QStringList row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row.append(query.Fields(i)->AsString());
        rows.append(row);
    }
    return rows;
}

QStringList queryColumn(vandra::data::Connection& connection, const QStringList& sql, const QVariantList& params)
{
    QStringList values;
    // value(0) gives empty text for a row without columns, where at(0) would be out of range.
    for (const QStringList& row : queryRows(connection, sql, params))
        values.append(row.value(0));
    return values;
}

void forEachRow(const vandra::data::Connection& connection, const QString& sql,
                const std::function<void(const vandra::data::Statement&)>& onRow, const QVariantList& params)
{
    vandra::data::Statement statement(connection, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.bind(i, params.at(i));
    statement.exec();
    while (statement.next())
        onRow(statement);
    statement.finish();
}

// Reads one row at most, so it suits queries that could give very many.
bool hasRow(const vandra::data::Connection& connection, const QString& sql, const QVariantList& params)
{
    vandra::data::Statement statement(connection, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.bind(i, params.at(i));
    statement.exec();
    const bool found = statement.next();
    statement.finish();
    return found;
}

qlonglong countOf(const vandra::data::Connection& connection, const QString& sql, const QVariantList& params)
{
    // Each row overwrites the count, which is why the last one wins; the start value stands when
    // no row comes.
    qlonglong count = 0;
    forEachRow(connection, sql, [&](const vandra::data::Statement& row) { count = row.value(0).toLongLong(); },
               params);
    return count;
}

QString errorsFoundLine(int count)
{
    return vandra::text::format(QStringLiteral("Errors found: %d"), {count});
}

} // namespace vnxtools
