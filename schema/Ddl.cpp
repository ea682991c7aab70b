/*
 * Builds the SQL text that creates a database, without running it. schemaStatements joins the
 * schema's tables with the extra ones, passes them to createStatements and appends the derived
 * tables. createStatements emits the server's domains first, then the tables sorted by
 * creationOrder, then their indexes, so a statement names only what earlier ones made. Yes/no
 * types and defaults both depend on yesNoStorage, which keeps them in step.
 */
#include "schema/Ddl.h"

#include <functional>
#include <set>

namespace vandra::schema {

using data::DatabaseKind;

QString levelText(SchemaLevel level)
{
    switch (level) {
    case SchemaLevel::Level319: return QStringLiteral("3.19");
    case SchemaLevel::Level321: return QStringLiteral("3.21");
    case SchemaLevel::Level322: break;
    }
    return QStringLiteral("3.22");
}

YesNoStorage yesNoStorage(DatabaseKind kind, SchemaLevel level)
{
    return kind == DatabaseKind::File && level != SchemaLevel::Level322 ? YesNoStorage::ZeroOne
                                                                        : YesNoStorage::TrueFalseText;
}

QString declaredType(const Column& column, DatabaseKind kind, SchemaLevel level)
{
    const bool file = kind == DatabaseKind::File;
    switch (column.type) {
    case ColumnType::Integer: return file ? "INTEGER" : "integer";
    case ColumnType::SmallInt: return file ? "SMALLINT" : "smallint";
    case ColumnType::Float: return file ? "FLOAT" : "double precision";
    case ColumnType::Text:
        // Both forms compare without regard to case, through NOCASE or citext. text(50) becomes
        // VARCHAR(50) in a file and vtext_50 on a server, a domain that createStatements must have
        // created under the same name.
        return file ? QString("VARCHAR(%1) COLLATE NOCASE").arg(column.size) : QString("vtext_%1").arg(column.size);
    case ColumnType::Memo: return file ? "LONGTEXT COLLATE NOCASE" : "vmemo";
    case ColumnType::Boolean:
        if (!file)
            return "vyesno";
        return yesNoStorage(kind, level) == YesNoStorage::ZeroOne ? "BOOLEAN" : "YESNO_TEXT";
    default: break;
    }
    throw DescriptionError("column " + column.name + " has a type no database declares");
}

namespace {

QString falseValue(DatabaseKind kind, SchemaLevel level)
{
    return yesNoStorage(kind, level) == YesNoStorage::ZeroOne ? "0" : "'F'";
}

QString columnDefinition(const Column& c, const Table& t, DatabaseKind kind, SchemaLevel level)
{
    QString text = c.name + " " + declaredType(c, kind, level);
    // SQLite accepts NULL in most primary key columns unless NOT NULL is spelled out.
    if (t.primaryKey.contains(c.name))
        text += " NOT NULL";
    // Yes/no columns are never NULL when a row is added without them, as in the original database.
    if (c.type == ColumnType::Boolean)
        text += " DEFAULT " + falseValue(kind, level);
    return text;
}

bool isPrefix(const QStringList& prefix, const QStringList& list)
{
    // An empty list counts as no prefix. (DEPNO) is a prefix of (DEPNO, RANK), but (RANK) is not,
    // since an index serves a search only from its leading columns.
    return !prefix.isEmpty() && prefix.size() <= list.size() && list.mid(0, prefix.size()) == prefix;
}

QString createTable(const Table& t, const QList<Relation>& keys, DatabaseKind kind, SchemaLevel level)
{
    QStringList parts;
    for (const Column& c : t.storedColumns())
        parts << columnDefinition(c, t, kind, level);
    if (!t.primaryKey.isEmpty())
        parts << "PRIMARY KEY (" + t.primaryKey.join(", ") + ")";
    for (const Relation& r : keys) {
        if (r.child != t.name)
            continue;
        QString fk = QString("FOREIGN KEY (%1) REFERENCES %2 (%3) ON DELETE CASCADE")
                         .arg(r.childColumns.join(", "), r.parent, r.parentColumns.join(", "));
        // Deferred keys are checked at commit, so within one transaction a child row may be
        // written before its parent.
        if (kind == DatabaseKind::Server)
            fk += " DEFERRABLE INITIALLY DEFERRED";
        parts << fk;
    }
    return "CREATE TABLE " + t.name + " (\n  " + parts.join(",\n  ") + "\n)";
}

QStringList createIndexes(const Table& t, const QList<Relation>& keys)
{
    QList<QStringList> indexes;
    // Skips an empty list, the primary key, which has its own index, and a list already taken,
    // which would otherwise produce the same index name twice.
    auto want = [&](const QStringList& columns) {
        if (columns.isEmpty() || columns == t.primaryKey || indexes.contains(columns))
            return;
        indexes << columns;
    };
    // Foreign key columns get an index only if neither the primary key nor this index starts with
    // them. Cascading deletes search the child table by those columns.
    want(t.indexFieldNames);
    for (const Relation& r : keys)
        if (r.child == t.name && !isPrefix(r.childColumns, t.primaryKey) && !isPrefix(r.childColumns, t.indexFieldNames))
            want(r.childColumns);
    QStringList statements;
    // Index names are shared by the whole database, so the table name is part of them: columns A
    // and B of table T give ix_T_A_B.
    for (const QStringList& columns : indexes)
        statements << QString("CREATE INDEX ix_%1_%2 ON %1 (%3)")
                          .arg(t.name, columns.join('_'), columns.join(", "));
    return statements;
}

// Tables in description order, each after the tables its foreign keys name.
QList<const Table*> creationOrder(const QList<Table>& tables, const QList<Relation>& keys)
{
    QList<const Table*> order;
    std::set<QString> done;
    // Depth first: parents are appended before the table itself. Marking the table as done before
    // the recursion also ends the walk when keys form a circle. The pointers refer to the caller's
    // list, which must outlive the result.
    std::function<void(const Table&)> visit = [&](const Table& t) {
        if (!done.insert(t.name).second)
            return;
        for (const Relation& r : keys)
            if (r.child == t.name && r.parent != t.name)
                for (const Table& p : tables)
                    if (p.name == r.parent)
                        visit(p);
        order << &t;
    };
    for (const Table& t : tables)
        visit(t);
    return order;
}

} // namespace

QStringList createStatements(const QList<Table>& tables, const QList<Relation>& foreignKeys, DatabaseKind kind,
                             SchemaLevel level)
{
    QStringList statements;
    if (kind == DatabaseKind::Server) {
        statements << "CREATE EXTENSION IF NOT EXISTS citext";
        // The set yields one domain per distinct size; creating the same domain twice would fail.
        // Columns of sizes 50, 200 and 50 give vtext_50 and vtext_200.
        std::set<int> widths;
        for (const Table& t : tables)
            for (const Column& c : t.storedColumns())
                if (c.type == ColumnType::Text)
                    widths.insert(c.size);
        for (int n : widths)
            statements << QString("CREATE DOMAIN vtext_%1 AS citext CHECK (char_length(VALUE) <= %1)").arg(n);
        statements << "CREATE DOMAIN vmemo AS citext"
                   << "CREATE DOMAIN vyesno AS char(1) CHECK (VALUE IN ('T','F'))";
    }
    const QList<const Table*> order = creationOrder(tables, foreignKeys);
    for (const Table* t : order)
        statements << createTable(*t, foreignKeys, kind, level);
    for (const Table* t : order)
        statements << createIndexes(*t, foreignKeys);
    return statements;
}

QStringList schemaStatements(const Schema& schema, DatabaseKind kind, SchemaLevel level,
                             const QList<Table>& extraTables)
{
    // Extra tables go through the same call as the schema's, so their text sizes share one set of
    // domains.
    QStringList statements =
        createStatements(schema.tables() + extraTables, foreignKeys(schema), kind, level);
    for (const DerivedTable& d : derivedTables())
        statements << d.createStatement;
    return statements;
}

} // namespace vandra::schema
