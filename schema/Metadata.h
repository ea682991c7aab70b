#pragma once
// The rows of the metadata tables that describe the schema itself: tabledoc (one row per table),
// columndoc (one per stored column, with its type and size), entities, links (one per relation), lookup
// and dbversion.
#include "schema/Ddl.h"
#include "schema/Rows.h"
#include "schema/Schema.h"

namespace vandra::schema {

// What the database's one dbversion row says of it.
struct DatabaseIdentity {
    QString name = "Vandra Demo Database";
    QString compiledBy = "Vandra project compilers";
    QString agency = "Vandra demonstration survey";
    QString releaseStamp = "202403151200";  // RELDATE, "yyyymmddhhnn"
};

// Metadata vocabulary as the query program and the maintenance tools read it.
QString tableType(Role role);           // "Data", "Junction", "Lookup", "Service"
QString tableGroup(Area area);          // "Deposits", "Deposit Groups", ...
QString fieldType(ColumnType type);     // "Number (Long)", "Number (Integer)", "Number (Double)", "Text", "Yes/No"
int fieldSize(const Column& column);    // text width; the storage size of the other types

// The lookup table whose key a column's values must come from, with that key; empty when none.
std::pair<QString, QString> lookupSource(const Schema& schema, const Table& table, const Column& column);

// Rows for every metadata table, tabledoc before columndoc. extraTables (tk_captions) are documented too.
QList<TableRows> metadataRows(const Schema& schema, SchemaLevel level, const DatabaseIdentity& identity,
                              const QList<Table>& extraTables = {});

} // namespace vandra::schema
