#pragma once
// Builds a Vandra database on an open, empty connection: the DDL of its kind, the metadata rows, and
// optionally the caption table and the demo data. Everything happens in one transaction.
#include "platform/data/Connection.h"
#include "schema/Ddl.h"
#include "schema/Metadata.h"
#include "schema/Rows.h"

namespace vandra::schema {

struct BuildOptions {
    SchemaLevel level = SchemaLevel::Level321;
    bool withCaptions = false;   // tk_captions, listed in tabledoc
    bool withDemoData = false;   // the demo's lookup values and records
    DatabaseIdentity identity;
};

// Throws data::DatabaseError when the database is not empty, demo data is asked for at level 3.19 or a
// statement fails; the database is then left as it was.
void buildDatabase(data::Connection& connection, const BuildOptions& options);

// Writes rows with bound parameters; yes/no values in the form of the connection's kind and the level.
// A text longer than its column, or a column the table lacks, is refused before anything is written.
void insertRows(data::Connection& connection, const TableRows& rows, SchemaLevel level);

} // namespace vandra::schema
