/*
 * Creates the tables of a schema level and fills them, inside one transaction that is committed as
 * the last step. buildDatabase settles its refusals first, then runs the DDL, then passes the
 * metadata, caption and demo rows in turn to insertRows. That function checks texts against the
 * column widths before it writes and turns yes/no values into the form that the database kind and
 * level store.
 */
#include "schema/Builder.h"

#include "platform/data/Errors.h"
#include "schema/CaptionTable.h"
#include "schema/DemoData.h"
#include "schema/Levels.h"

namespace vandra::schema {

namespace {

// Refuses a text longer than its column: SQLite would store it whole, a server would refuse it.
void checkWidths(const TableRows& rows, SchemaLevel level)
{
    // The caption table is looked up apart from the schema's own tables, since it is optional and
    // is handed to the build as an extra. A table found in neither place goes unchecked.
    const Table* table = rows.table == captionTable().name ? &captionTable() : schemaAt(level).table(rows.table);
    if (!table)
        return;
    for (qsizetype i = 0; i < rows.columns.size(); ++i) {
        const Column* column = table->field(rows.columns[i]);
        if (!column || !column->stored())
            throw data::DatabaseError(QString("table %1 has no column %2").arg(rows.table, rows.columns[i]));
        if (column->type != ColumnType::Text)
            continue;
        // Rows may still be shorter than the column list here, because insertRows compares the
        // counts later; the index test keeps the access in range. A text of exactly the column's
        // size passes.
        for (const QVariantList& row : rows.rows)
            if (i < row.size() && row[i].toString().size() > column->size)
                throw data::DatabaseError(QString("\"%1\" is longer than the %2 characters of %3.%4")
                                              .arg(row[i].toString()).arg(column->size).arg(rows.table, column->name));
    }
}

} // namespace

void insertRows(data::Connection& connection, const TableRows& rows, SchemaLevel level)
{
    checkWidths(rows, level);
    const bool text = yesNoStorage(connection.kind(), level) == YesNoStorage::TrueFalseText;
    QStringList marks;
    for (qsizetype i = 0; i < rows.columns.size(); ++i)
        marks << "?";
    // One statement serves all rows: three columns give "VALUES (?, ?, ?)". Table and column names
    // cannot be bound, so they are part of the text.
    const QString sql =
        QString("INSERT INTO %1 (%2) VALUES (%3)").arg(rows.table, rows.columns.join(", "), marks.join(", "));
    for (const QVariantList& row : rows.rows) {
        if (row.size() != rows.columns.size())
            throw data::DatabaseError(QString("a row for %1 has %2 values for %3 columns")
                                          .arg(rows.table).arg(row.size()).arg(rows.columns.size()));
        QVariantList values;
        for (const QVariant& v : row) {
            // The conversion goes by the value's type, not the column's: a yes/no value has to
            // arrive as a bool, since a number or text is bound unchanged.
            if (v.typeId() == QMetaType::Bool)
                values << (text ? QVariant(v.toBool() ? "T" : "F") : QVariant(v.toBool() ? 1 : 0));
            else
                values << v;
        }
        connection.execute(sql, values);
    }
}

void buildDatabase(data::Connection& connection, const BuildOptions& options)
{
    const Schema& schema = schemaAt(options.level);
    // The demo records use the columns of the later levels.
    if (options.withDemoData && options.level == SchemaLevel::Level319)
        throw data::DatabaseError("the demo data is built at levels 3.21 and 3.22 only");
    if (!connection.tableNames(true).isEmpty())
        throw data::DatabaseError("the database already holds tables; a Vandra database is built only into an "
                                  "empty one");
    // The same list goes to the DDL and to the metadata, so that the caption table is both created
    // and listed.
    const QList<Table> extra = options.withCaptions ? QList<Table>{captionTable()} : QList<Table>{};
    data::Transaction transaction(connection);
    for (const QString& statement : schemaStatements(schema, connection.kind(), options.level, extra))
        connection.execute(statement);
    for (const TableRows& rows : metadataRows(schema, options.level, options.identity, extra))
        insertRows(connection, rows, options.level);
    if (options.withCaptions)
        insertRows(connection, captionRows(), options.level);
    if (options.withDemoData) {
        for (const TableRows& rows : demoRows())
            insertRows(connection, rows, options.level);
        // The views come after the tables and rows of the demo are in place.
        for (const QString& statement : demoViewStatements())
            connection.execute(statement);
    }
    // An exception before this point skips the commit, which is what leaves the database as it
    // was.
    transaction.commit();
}

} // namespace vandra::schema
