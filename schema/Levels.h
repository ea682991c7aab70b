#pragma once
// The description of the schema at each level that this project builds. Levels 3.21 and 3.22 share the
// description (they differ only in how yes/no values are stored); level 3.19 keeps the host-rock unit
// name in the host-rock tables and lacks the later columns that its page builders do not read.
#include "schema/Ddl.h"
#include "schema/Schema.h"

namespace vandra::schema {

// Validated once per level on first use.
const Schema& schemaAt(SchemaLevel level);

} // namespace vandra::schema
