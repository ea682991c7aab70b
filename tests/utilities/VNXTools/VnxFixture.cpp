#include "VnxFixture.h"

#include "schema/Builder.h"
#include "schema/ColumnText.h"
#include "schema/Ddl.h"
#include "schema/Metadata.h"
#include "schema/TableEntry.h"

namespace vnxtools::test {

using namespace vandra::schema;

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
    insertRows(connection, {"tabledoc", {"TABLENAME", "KEYFIELDS"}, {{sample.name, sample.primaryKey.join(',')}}},
               SchemaLevel::Level321);
    TableRows columns{"columndoc", {"TABLENAME", "FIELDNAME", "FIELDTYPE", "FIELDSIZE", "FIELDORDER"}, {}};
    int position = 0;
    for (const Column& column : sample.storedColumns())
        columns.rows.append({sample.name, column.name, fieldType(column.type), QString::number(fieldSize(column)),
                             ++position});
    insertRows(connection, columns, SchemaLevel::Level321);
}

} // namespace vnxtools::test
