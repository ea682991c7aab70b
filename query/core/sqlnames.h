#pragma once
// Table and column names taken from the metadata copies, made safe for SQL text: each table is looked
// up in the open database's catalogue ignoring case and quoted in the catalogue's spelling, and each
// column is written qualified with its table ("T"."F"), so that a junction and its table, which share
// columns, never make a name ambiguous. A name the catalogue lacks is refused with a DataError.
// A catalogue name that is a plain identifier (letters, digits, '_') is written as it stands, which
// both kinds read as the catalogue's table or column; only other names are written in quotes, since
// the statement translation would read a double-quoted token after a comparison as a text value.
#include <QHash>
#include <QList>
#include <QString>
#include "platform/data/Connection.h"

namespace tessik {

class SqlNames {
public:
    explicit SqlNames(const vandra::data::Connection& connection) : m_connection(connection) {}

    QString table(const QString& name);
    // "T"."F".
    QString column(const QString& table, const QString& column);
    // The column as the catalogue reports it (type, yes/no form).
    const vandra::data::ColumnInfo& columnInfo(const QString& table, const QString& column);
    vandra::data::DatabaseKind kind() const { return m_connection.kind(); }

private:
    struct Entry {
        QString quoted;
        QList<vandra::data::ColumnInfo> columns;
    };
    const Entry& entry(const QString& table);
    QString written(const QString& catalogName) const;

    const vandra::data::Connection& m_connection;
    QHash<QString, Entry> m_tables;  // by lower-case name
};

} // namespace tessik
