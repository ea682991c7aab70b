#pragma once
// One row of the schema description, as written in the description files, and its reading into a Table.
#include <QList>
#include "schema/Schema.h"

namespace vandra::schema {

struct TableEntry {
    const char* name;
    Area area;
    Role role;
    const char* caption;
    const char* key;           // IndexFieldNames, separated by ";"
    const char* master;        // master table or query; "" for none
    const char* masterFields;  // the master's link columns, separated by ";"
    Cursor cursor;
    const char* events;        // letters B (BeforePost), A (AfterPost), C (calculated fields), I (AfterInsert)
    const char* columns;       // stored columns before the stamp, with the lookup and calculated fields (ColumnText.h)
    const char* trailing = "";           // stored columns after the lookup and calculated fields
};

// Reads a row: parses its columns and puts the revision stamp after the stored columns, the lookup and
// calculated fields after the stamp, and the trailing stored columns last.
Table makeTable(const TableEntry& entry);

QStringList splitNames(const char* list);  // "A;B" -> {"A","B"}; "" -> {}

// The stored revision stamp that ends every column list.
QList<Column> stampColumns();

// The parts of the description, in the data module's order.
QList<Table> depositTables();        // the deposit side of the twins
QList<Table> groupTables(const QList<Table>& deposits);  // the twins by the naming rule and its differences
QList<Table> untwinnedDepositAreaTables();  // dghostnm, dpdg
QList<Table> recordTables();         // references, mines, production, resources
QList<Table> lookupTables();
QList<Table> metadataTables();
QList<QueryMaster> linkQueryMasters();

} // namespace vandra::schema
