/*
 * Resolves a table name once, in the constructor, and keeps the table's column list for all later
 * lookups. The column methods build on column(), so they share its case-blind search and its
 * error. The connection is held by reference and must outlive the object.
 */
#include "utilities/VNXTools/CatalogueNames.h"

#include <algorithm>
#include "platform/data/Errors.h"

namespace vnxtools {

using vandra::data::ColumnInfo;
using vandra::data::DataError;

CatalogueTable::CatalogueTable(const vandra::data::Connection& connection, const QString& table,
                               const QString& source)
    : m_connection(connection), m_name(table), m_source(source)
{
    // An empty name counts as missing without a question to the catalogue.
    const std::optional<QString> spelling = table.isEmpty() ? std::nullopt : connection.catalogName(table);
    if (!spelling)
        throw DataError(QStringLiteral("Table \"%1\" named in %2 is not in the database.").arg(table, source));
    m_quoted = connection.quoteName(*spelling);
    m_columns = connection.columns(*spelling);
}

const ColumnInfo& CatalogueTable::column(const QString& name) const
{
    const auto found = std::find_if(m_columns.begin(), m_columns.end(), [&](const ColumnInfo& column) {
        return column.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (name.isEmpty() || found == m_columns.end())
        throw DataError(QStringLiteral("Column \"%1\" of table \"%2\" named in %3 is not in the database.")
                            .arg(name, m_name, m_source));
    // The reference points into m_columns and is valid only as long as this object.
    return *found;
}

QString CatalogueTable::quotedColumn(const QString& name) const
{
    return m_connection.quoteName(column(name).name);
}

QStringList CatalogueTable::quotedColumns(const QStringList& names) const
{
    // Order and repeats are kept; an empty list gives an empty list.
    QStringList quoted;
    for (const QString& name : names)
        quoted.append(quotedColumn(name));
    return quoted;
}

} // namespace vnxtools
