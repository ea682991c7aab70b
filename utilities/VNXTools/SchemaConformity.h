#pragma once
// "Verify schema conformity": the database's tables and columns held against its own tabledoc and
// columndoc, in four steps, each run only when the one before found no error. Only reads the database.
// Names taken from the metadata reach the catalogue only after they were found in its table list.
#include <QString>
#include "platform/data/Connection.h"
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// How a column's catalogue type is named in the report ("Long integer", "Text", "Unknown").
QString fieldTypeName(const vandra::data::ColumnInfo& column);
// Whether a column's catalogue type is what a columndoc FIELDTYPE declares.
bool fieldTypeMatches(const vandra::data::ColumnInfo& column, const QString& fieldType);

// Makes the catalogue report names in the spelling tabledoc and columndoc give them, so that exact-case
// comparisons with the metadata compare like with like on a server database, which folds unquoted names.
// Does nothing when the database lacks those tables.
void useMetadataSpellings(vandra::data::Connection& connection);

// The two checks that compare catalogue names exactly first call useMetadataSpellings.
// Each existing table that tabledoc lists has an index "PrimaryKey" on exactly its KEYFIELDS.
CheckResult checkPrimaryKeyIndex(vandra::data::Connection& connection, vandra::ui::Progress& progress);
// No columndoc row lacks its FIELDSIZE.
CheckResult checkFieldSize(vandra::data::Connection& connection);
// Each table's FIELDORDER values run 1 to its number of columndoc rows.
CheckResult checkFieldOrder(vandra::data::Connection& connection);
// Every table and column the metadata names exists, at its position, with its type and width.
// Throws data::FieldValueError for a FIELDSIZE that is not an integer.
CheckResult checkSchemaConformity(vandra::data::Connection& connection, vandra::ui::Progress& progress);

// The four steps with their headings, gates and closing empty line.
void verifySchemaConformity(vandra::data::Connection& connection, vandra::ui::Progress& progress, Report& report);

} // namespace vnxtools
