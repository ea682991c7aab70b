#pragma once
// A Vandra database as the programs expect to find one: the schema (with the rows the options ask for)
// and its derived tables, built as the shell's summary refresh builds them.
#include "schema/Builder.h"

namespace kolvik {

// Builds into an open, empty database. The schema and the derived tables are each one transaction;
// throws the data layer's errors.
void buildWorkingDatabase(vandra::data::Connection& connection, const vandra::schema::BuildOptions& options);

} // namespace kolvik
