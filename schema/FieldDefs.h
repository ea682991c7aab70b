#pragma once
// The persistent field lists that the shell's data module binds to its table components.
#include "platform/data/FieldDef.h"
#include "schema/Schema.h"

namespace vandra::schema {

data::FieldDefs fieldDefs(const Table& table);
// The fields of one table of the Vandra schema; throws DescriptionError for an unknown table.
data::FieldDefs fieldDefs(const QString& tableName);

} // namespace vandra::schema
