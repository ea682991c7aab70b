// The catalogue of a connection: tables, views, columns with their declared kinds, keys and indexes,
// read from SQLite's schema pragmas or PostgreSQL's system catalogue.
#include <algorithm>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include "platform/data/ConnectionImpl.h"
#include "platform/data/Errors.h"

namespace vandra::data {

namespace {

// The map is looked up by the lower-case name, so its keys must be lower case. If "orderid" maps
// to "OrderID", then "orderid" is reported as "OrderID"; a name without an entry comes back
// unchanged.
QString reportedSpelling(const QHash<QString, QString>& preferred, const QString& name)
{
    return preferred.value(name.toLower(), name);
}

// One name for the primary key's index on both databases, whatever the database calls it;
// indexNames reports it and indexColumns accepts it.
const QString kPrimaryKeyIndex = QStringLiteral("PrimaryKey");

// Runs a catalogue query and returns its rows.
QList<QVariantList> rows(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {})
{
    // Forward-only must be set before the query is prepared and run; it spares the driver from
    // caching rows that are read just once.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed step skips the ones after it, so lastError still describes the step that failed.
    bool ok = query.prepare(sql);
    for (int i = 0; ok && i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (ok)
        ok = query.exec();
    if (!ok)
        throw DatabaseError(QStringLiteral("Cannot read the catalogue: %1").arg(query.lastError().text()));
    QList<QVariantList> result;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        result.append(row);
    }
    return result;
}

// Needs at least one column in each row, which the single-column queries passed to it give.
QStringList firstColumn(const QList<QVariantList>& table)
{
    QStringList names;
    for (const QVariantList& row : table)
        names.append(row.at(0).toString());
    return names;
}

// Names that differ only in case compare as equal, and their order among themselves is not fixed.
void sortIgnoringCase(QStringList& names)
{
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Names of SQLite identifiers go into pragma arguments as quoted strings.
QString sqliteString(const QString& text)
{
    QString quoted = text;
    quoted.replace('\'', QStringLiteral("''"));
    return '\'' + quoted + '\'';
}

// The declared types of Connection.h, SQLite side.
ColumnInfo sqliteColumn(const QString& name, const QString& declared)
{
    // A declaration that fits no branch below keeps the default type of ColumnInfo, while
    // declaredType still holds the original text.
    ColumnInfo info;
    info.name = name;
    info.declaredType = declared;
    // SQLite stores the type as it was written in CREATE TABLE, so case and outer spaces are
    // evened out before the comparisons.
    const QString type = declared.trimmed().toUpper();
    // "varchar(50)" becomes Text with size 50. A VARCHAR without a width does not match here, nor
    // in the branches below.
    static const QRegularExpression sized(QStringLiteral("^(?:VAR)?CHAR\\s*\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpressionMatch match = sized.match(type);
    if (match.hasMatch()) {
        info.type = ColumnType::Text;
        info.size = match.captured(1).toInt();
    } else if (type.startsWith(QLatin1String("YESNO_TEXT"))) {
        // Both this and BOOLEAN are Boolean columns; booleanAsText tells users of the column that
        // the values are kept as text.
        info.type = ColumnType::Boolean;
        info.booleanAsText = true;
    } else if (type.startsWith(QLatin1String("BOOLEAN"))) {
        info.type = ColumnType::Boolean;
    } else if (type.startsWith(QLatin1String("SMALLINT"))) {
        info.type = ColumnType::SmallInt;
    } else if (type.startsWith(QLatin1String("INT")) || type.startsWith(QLatin1String("BIGINT"))) {
        // The prefix covers INT and INTEGER; BIGINT does not begin with INT and needs its own
        // test.
        info.type = ColumnType::Integer;
    } else if (type.startsWith(QLatin1String("FLOAT")) || type.startsWith(QLatin1String("DOUBLE"))
               || type.startsWith(QLatin1String("REAL"))) {
        info.type = ColumnType::Float;
    } else if (type.startsWith(QLatin1String("LONGTEXT")) || type.startsWith(QLatin1String("TEXT"))) {
        info.type = ColumnType::Memo;
    } else if (type.startsWith(QLatin1String("DATE")) || type.startsWith(QLatin1String("TIMESTAMP"))) {
        info.type = ColumnType::DateTime;
    }
    return info;
}

// The declared types of Connection.h, PostgreSQL side: the domain where there is one, else the type.
ColumnInfo postgresColumn(const QString& name, const QString& domain, const QString& dataType, int length)
{
    // Domains are tested before data types because information_schema reports a domain's
    // underlying type in data_type; a vyesno column would otherwise be classed by that type. A
    // domain with another name falls through to its underlying type.
    ColumnInfo info;
    info.name = name;
    info.declaredType = domain.isEmpty() ? dataType : domain;
    static const QRegularExpression textDomain(QStringLiteral("^vtext_(\\d+)$"));
    const QRegularExpressionMatch match = textDomain.match(domain);
    if (match.hasMatch()) {
        // The width is part of the domain's name: vtext_40 gives Text with size 40.
        info.type = ColumnType::Text;
        info.size = match.captured(1).toInt();
    } else if (domain == QLatin1String("vmemo")) {
        info.type = ColumnType::Memo;
    } else if (domain == QLatin1String("vyesno")) {
        info.type = ColumnType::Boolean;
        info.booleanAsText = true;
    } else if (dataType == QLatin1String("integer") || dataType == QLatin1String("bigint")) {
        info.type = ColumnType::Integer;
    } else if (dataType == QLatin1String("smallint")) {
        info.type = ColumnType::SmallInt;
    } else if (dataType == QLatin1String("double precision") || dataType == QLatin1String("real")
               || dataType == QLatin1String("numeric")) {
        info.type = ColumnType::Float;
    } else if (dataType == QLatin1String("boolean")) {
        info.type = ColumnType::Boolean;
    } else if (dataType == QLatin1String("character varying") || dataType == QLatin1String("character")) {
        // The query reports a missing length as 0, so character varying(30) is Text with size 30,
        // and character varying without a length is Memo with size 0.
        info.type = length > 0 ? ColumnType::Text : ColumnType::Memo;
        info.size = length;
    } else if (dataType == QLatin1String("text") || dataType == QLatin1String("USER-DEFINED")) {
        info.type = ColumnType::Memo;  // citext without a width
    } else if (dataType.startsWith(QLatin1String("timestamp")) || dataType == QLatin1String("date")) {
        info.type = ColumnType::DateTime;
    }
    return info;
}

} // namespace

// Reads the catalogue anew on each call, so a table created or dropped since the last call is
// seen.
QStringList Connection::tableNames(bool includeViews) const
{
    const QSqlDatabase db = d->database();
    QStringList names;
    if (kind() == DatabaseKind::File) {
        // In LIKE an underscore matches any character, so it is escaped: sqlite_sequence is left
        // out, but a user's table named sqliteData stays.
        names = firstColumn(rows(db, includeViews
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
            : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")));
    } else {
        names = firstColumn(rows(db, includeViews
            ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type IN ('BASE TABLE','VIEW')")
            : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type = 'BASE TABLE'")));
        // Respelled before sorting. PostgreSQL folds unquoted names to lower case, so the
        // preferred spelling has to be put back here.
        for (QString& name : names)
            name = reportedSpelling(d->preferredSpellings, name);
    }
    sortIgnoringCase(names);
    return names;
}

// The same two sources as tableNames, limited to views and with the same respelling, so a view has
// one spelling in both lists.
QStringList Connection::viewNames() const
{
    const QSqlDatabase db = d->database();
    QStringList names;
    if (kind() == DatabaseKind::File) {
        names = firstColumn(rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")));
    } else {
        names = firstColumn(rows(db, QStringLiteral(
            "SELECT table_name FROM information_schema.views WHERE table_schema = current_schema()")));
        for (QString& name : names)
            name = reportedSpelling(d->preferredSpellings, name);
    }
    sortIgnoringCase(names);
    return names;
}

// An unknown name gives false, just as a table does.
bool Connection::isView(const QString& table) const
{
    return viewNames().contains(table, Qt::CaseInsensitive);
}

// Finds the catalogue's spelling of a table or view whatever case the caller used: "orders" may
// return "Orders". Nothing is returned when no name matches. On PostgreSQL the result is the
// preferred spelling, which may differ in case from the stored one.
std::optional<QString> Connection::catalogName(const QString& table) const
{
    for (const QString& name : tableNames(true)) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

// Columns come in table order. A table that does not exist gives an empty list, not an error, on
// both databases.
QList<ColumnInfo> Connection::columns(const QString& table) const
{
    const QSqlDatabase db = d->database();
    QList<ColumnInfo> result;
    if (kind() == DatabaseKind::File) {
        // table_info rows hold cid, name, type, notnull, dflt_value and pk, so 1 is the name and 2
        // the declared type.
        for (const QVariantList& row : rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(sqliteString(table))))
            result.append(sqliteColumn(row.at(1).toString(), row.at(2).toString()));
    } else {
        // Both sides are lowered because callers may pass the preferred spelling, which need not
        // be the stored one. coalesce turns a missing domain into '' and a missing length into 0,
        // the values postgresColumn tests for.
        const auto table_rows = rows(db, QStringLiteral(
            "SELECT column_name, coalesce(domain_name, ''), data_type, coalesce(character_maximum_length, 0) "
            "FROM information_schema.columns WHERE table_schema = current_schema() AND lower(table_name) = lower(?) "
            "ORDER BY ordinal_position"), {table});
        for (const QVariantList& row : table_rows) {
            result.append(postgresColumn(reportedSpelling(d->preferredSpellings, row.at(0).toString()),
                                         row.at(1).toString(), row.at(2).toString(), row.at(3).toInt()));
        }
    }
    return result;
}

// Has the order and spelling of columns, since it is built from that list.
QStringList Connection::fieldNames(const QString& table) const
{
    QStringList names;
    for (const ColumnInfo& column : columns(table))
        names.append(column.name);
    return names;
}

// Returns the key's columns in key order, which may differ from table order; an empty list means
// no primary key.
QStringList Connection::primaryKey(const QString& table) const
{
    const QSqlDatabase db = d->database();
    QStringList names;
    if (kind() == DatabaseKind::File) {
        // The pk field is 0 outside the key and otherwise the column's place in it, counted from
        // 1. For a table (A, B) with PRIMARY KEY (B, A) the rows give (2, A) and (1, B), and
        // sorting the pairs yields B, A.
        QList<std::pair<int, QString>> keyed;
        for (const QVariantList& row : rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(sqliteString(table)))) {
            if (row.at(5).toInt() > 0)
                keyed.append({row.at(5).toInt(), row.at(1).toString()});
        }
        std::sort(keyed.begin(), keyed.end());
        for (const auto& [position, name] : keyed)
            names.append(name);
    } else {
        // indkey holds the key's column numbers in key order. WITH ORDINALITY numbers them so that
        // the final ORDER BY can restore that order, which a join does not keep.
        names = firstColumn(rows(db, QStringLiteral(
            "SELECT a.attname FROM pg_index i "
            "JOIN pg_class c ON c.oid = i.indrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
            "JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, position) ON true "
            "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum "
            "WHERE i.indisprimary AND lower(c.relname) = lower(?) ORDER BY k.position"), {table}));
        for (QString& name : names)
            name = reportedSpelling(d->preferredSpellings, name);
    }
    return names;
}

// The primary key comes first under its common name, followed by the other indexes under their own
// names.
QStringList Connection::indexNames(const QString& table) const
{
    const QSqlDatabase db = d->database();
    QStringList names;
    // Asks for the key and not for its index, because an INTEGER PRIMARY KEY column in SQLite has
    // no separate index to list.
    if (!primaryKey(table).isEmpty())
        names.append(kPrimaryKeyIndex);
    if (kind() == DatabaseKind::File) {
        // index_list: seq, name, unique, origin ('pk' for the primary key's own index).
        for (const QVariantList& row : rows(db, QStringLiteral("PRAGMA index_list(%1)").arg(sqliteString(table)))) {
            // Without this test a key with its own index would appear twice, as PrimaryKey and
            // under SQLite's automatic name. Indexes made by UNIQUE constraints have another
            // origin and stay in the list.
            if (row.at(3).toString() != QLatin1String("pk"))
                names.append(row.at(1).toString());
        }
    } else {
        names += firstColumn(rows(db, QStringLiteral(
            "SELECT ic.relname FROM pg_index i "
            "JOIN pg_class c ON c.oid = i.indrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
            "JOIN pg_class ic ON ic.oid = i.indexrelid "
            "WHERE NOT i.indisprimary AND lower(c.relname) = lower(?) ORDER BY ic.relname"), {table}));
    }
    return names;
}

QStringList Connection::indexColumns(const QString& table, const QString& index) const
{
    // Handled before any index lookup, since the name is this code's own. A table without a
    // primary key gives an empty list here, not an error.
    if (index.compare(kPrimaryKeyIndex, Qt::CaseInsensitive) == 0)
        return primaryKey(table);
    const QSqlDatabase db = d->database();
    QStringList names;
    if (kind() == DatabaseKind::File) {
        // Tells a missing index apart from one that was found. index_list gives no rows for an
        // unknown table, so that case ends in the same error.
        bool found = false;
        for (const QVariantList& row : rows(db, QStringLiteral("PRAGMA index_list(%1)").arg(sqliteString(table)))) {
            if (row.at(1).toString().compare(index, Qt::CaseInsensitive) == 0) {
                found = true;
                // index_info lists seqno, cid and name in index order, so position 2 is the column
                // name. The stored spelling from index_list is passed on, not the caller's.
                for (const QVariantList& column :
                     rows(db, QStringLiteral("PRAGMA index_info(%1)").arg(sqliteString(row.at(1).toString()))))
                    names.append(column.at(2).toString());
            }
        }
        if (!found)
            throw DatabaseError(QStringLiteral("Table %1 has no index %2").arg(table, index));
    } else {
        // The same ordering by position as in primaryKey, but the index is chosen by name, without
        // regard to case.
        names = firstColumn(rows(db, QStringLiteral(
            "SELECT a.attname FROM pg_index i "
            "JOIN pg_class c ON c.oid = i.indrelid "
            "JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = current_schema() "
            "JOIN pg_class ic ON ic.oid = i.indexrelid "
            "JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, position) ON true "
            "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = k.attnum "
            "WHERE lower(c.relname) = lower(?) AND lower(ic.relname) = lower(?) ORDER BY k.position"),
            {table, index}));
        // No separate query checks that the index exists; an empty result is taken to mean that
        // the table or the index was not found.
        if (names.isEmpty())
            throw DatabaseError(QStringLiteral("Table %1 has no index %2").arg(table, index));
        for (QString& name : names)
            name = reportedSpelling(d->preferredSpellings, name);
    }
    return names;
}

} // namespace vandra::data
