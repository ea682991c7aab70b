/*
 * Creates databases from table descriptions and compares their contents before and after a tool
 * has run. The sample table and its documentation rows come from one description, so the two agree
 * until a test changes one of them. Comparisons rest on a text dump of every table: a caller takes
 * it first, runs the tool, and then has the database checked against it. The check for killed
 * tools combines these steps around a child process.
 */
#include "VnxFixture.h"

#include <algorithm>
#include <QPushButton>
#include "platform/data/Statement.h"
#include "schema/Builder.h"
#include "schema/ColumnText.h"
#include "schema/Ddl.h"
#include "schema/Metadata.h"
#include "schema/TableEntry.h"

namespace vnxtools::test {

using namespace vandra::schema;

// db is declared before connection, so the database exists when the connection opens and the
// connection is destroyed first.
FreshDatabase::FreshDatabase(Kind kind) : db(std::make_unique<vandra::test::TestDatabase>(kind))
{
    connection.open(db->connectionString());
}

void createTables(vandra::data::Connection& connection, const QList<Table>& tables)
{
    for (const QString& statement : createStatements(tables, {}, connection.kind(), SchemaLevel::Level321))
        connection.execute(statement);
}

void createMetadataTables(vandra::data::Connection& connection)
{
    createTables(connection, metadataTables());
}

Table sampleTable()
{
    Table table;
    table.name = "sample";
    table.role = Role::Data;
    table.fields = parseColumns("DEPNO int, RANK int, NAME text(20), NOTE memo, AMOUNT float, FLAG bool, "
                                "CODE smallint", "sample")
                   + stampColumns();
    table.indexFieldNames = {"DEPNO", "RANK"};
    table.primaryKey = {"DEPNO", "RANK"};
    return table;
}

void createDocumentedSample(vandra::data::Connection& connection)
{
    const Table sample = sampleTable();
    createTables(connection, metadataTables() + QList<Table>{sample});
    // The key is documented as a comma-separated list, here DEPNO,RANK.
    insertRows(connection, {"tabledoc", {"TABLENAME", "KEYFIELDS"}, {{sample.name, sample.primaryKey.join(',')}}},
               SchemaLevel::Level321);
    TableRows columns{"columndoc", {"TABLENAME", "FIELDNAME", "FIELDTYPE", "FIELDSIZE", "FIELDORDER"}, {}};
    int position = 0;
    // The documented type, size and order are derived from the columns themselves; positions start
    // at 1.
    for (const Column& column : sample.storedColumns())
        columns.rows.append({sample.name, column.name, fieldType(column.type), QString::number(fieldSize(column)),
                             ++position});
    insertRows(connection, columns, SchemaLevel::Level321);
}

void expectAsBefore(vandra::data::Connection& connection, const QMap<QString, QStringList>& before)
{
    EXPECT_EQ(dumpDatabase(connection), before);
    if (connection.kind() == vandra::data::DatabaseKind::File) {
        EXPECT_EQ(connection.scalar("pragma integrity_check").toString(), "ok");
        EXPECT_FALSE(connection.scalar("pragma foreign_key_check").isValid());
    }
}

void expectKilledToolChangesNothing(FreshDatabase& database, int step,
                                    const std::function<void(vandra::data::Connection& own,
                                                             vandra::ui::Progress& progress, Report& report)>& tool)
{
    const QMap<QString, QStringList> before = dumpDatabase(database.connection);
    // The statement runs in a child process, so the kill spares the test itself. The child opens
    // its own connection because an SQLite connection must not be used across a fork. A tool that
    // finishes before the given step reaches the normal exit, and the expectation fails.
    EXPECT_EXIT(
        {
            vandra::data::Connection own;
            own.open(database.db->connectionString());
            KillingProgress progress(step);
            LinesReport report;
            tool(own, progress, report);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    expectAsBefore(database.connection, before);
}

ConnectedTools::ConnectedTools(const QString& linkFile)
{
    fm.show();
    // The answer has to be queued before the click, which opens the dialog at once.
    dialogs.expectOpenFile(linkFile);
    fm.buConnection->click();
}

void buildDemoDatabase(vandra::data::Connection& connection, SchemaLevel level)
{
    BuildOptions options;
    options.level = level;
    options.withDemoData = true;
    buildDatabase(connection, options);
}

QMap<QString, QStringList> dumpDatabase(const vandra::data::Connection& connection)
{
    QMap<QString, QStringList> dump;
    for (const QString& table : connection.tableNames()) {
        QStringList columns;
        for (const vandra::data::ColumnInfo& column : connection.columns(table))
            columns.append(connection.quoteName(column.name));
        vandra::data::Statement statement(connection,
                                          QString("select %1 from %2").arg(columns.join(','), connection.quoteName(table)));
        statement.exec();
        // Indexing creates the entry even when the table has no rows, so an empty table differs
        // from a missing one.
        QStringList& rows = dump[table.toLower()];
        while (statement.next()) {
            QStringList values;
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant value = statement.value(i);
                // Keeps NULL apart from empty text, which a plain conversion would make equal.
                values.append(value.isNull() ? QString("\\N") : value.toString());
            }
            // A control character between the values keeps a row of a and bc apart from a row of
            // ab and c.
            rows.append(values.join(QChar(0x1f)));
        }
        // The query sets no order, so sorting stops a different storage order from counting as a
        // change.
        std::sort(rows.begin(), rows.end());
    }
    return dump;
}

} // namespace vnxtools::test
