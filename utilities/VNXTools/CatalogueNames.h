#pragma once
// Names taken from metadata rows, made safe for SQL text: each is looked up in the database's
// catalogue ignoring case and quoted in the catalogue's spelling. A name the catalogue lacks is refused
// with a DataError that names it.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include "platform/data/Connection.h"

namespace vnxtools {

// One table of the catalogue and the columns of it that a check names.
class CatalogueTable {
public:
    // Throws data::DataError when the table is not in the database; source names the metadata that
    // named it ("tabledoc").
    CatalogueTable(const vandra::data::Connection& connection, const QString& table, const QString& source);

    const QString& name() const { return m_name; }        // as the metadata gave it
    const QString& quoted() const { return m_quoted; }
    // The column's catalogue entry; throws data::DataError naming the table and column when absent.
    const vandra::data::ColumnInfo& column(const QString& name) const;
    QString quotedColumn(const QString& name) const;
    // Each name of a key list, quoted; a list with an empty or unknown name is refused.
    QStringList quotedColumns(const QStringList& names) const;
    const QList<vandra::data::ColumnInfo>& columns() const { return m_columns; }

private:
    const vandra::data::Connection& m_connection;
    QString m_name;
    QString m_source;
    QString m_quoted;
    QList<vandra::data::ColumnInfo> m_columns;
};

} // namespace vnxtools
