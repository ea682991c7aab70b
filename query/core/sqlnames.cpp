/*
 * Turns table and column names into SQL text by looking them up through the connection and
 * remembering what was found for each table. The public lookups all pass through entry, which asks
 * the connection on the first request for a table and answers later ones from m_tables. A table
 * that is not found raises a DataError and leaves nothing stored, so the next request asks again.
 */
#include "query/core/sqlnames.h"

#include <algorithm>
#include <QRegularExpression>
#include "platform/data/Errors.h"

namespace tessik {

using vandra::data::ColumnInfo;
using vandra::data::DataError;

QString SqlNames::written(const QString& catalogName) const
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Item_2 is returned as it stands, while 2Item or Item-2 goes through quoteName.
    return plain.match(catalogName).hasMatch() ? catalogName : m_connection.quoteName(catalogName);
}

const SqlNames::Entry& SqlNames::entry(const QString& table)
{
    const QString key = table.toLower();
    if (const auto found = m_tables.constFind(key); found != m_tables.constEnd())
        return *found;
    const std::optional<QString> spelling = table.isEmpty() ? std::nullopt : m_connection.catalogName(table);
    if (!spelling)
        throw DataError(QStringLiteral("The table \"%1\" named in the metadata is not in the database.").arg(table));
    // The returned reference points into m_tables, where a later insertion may move the entries,
    // so use it before looking up another table. The same holds for the result of columnInfo.
    return *m_tables.insert(key, Entry{written(*spelling), m_connection.columns(*spelling)});
}

QString SqlNames::table(const QString& name)
{
    return entry(name).quoted;
}

const ColumnInfo& SqlNames::columnInfo(const QString& table, const QString& column)
{
    const Entry& found = entry(table);
    const auto at = std::find_if(found.columns.begin(), found.columns.end(), [&](const ColumnInfo& info) {
        return info.name.compare(column, Qt::CaseInsensitive) == 0;
    });
    if (column.isEmpty() || at == found.columns.end())
        throw DataError(QStringLiteral("The column \"%1\" of the table \"%2\" named in the metadata is not in the "
                                       "database.").arg(column, table));
    return *at;
}

QString SqlNames::column(const QString& table, const QString& column)
{
    return this->table(table) + '.' + written(columnInfo(table, column).name);
}

} // namespace tessik
