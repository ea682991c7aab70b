#pragma once
// The optional caption table tk_captions: page captions by entity key and name (EKEY, FIELDNAME), a
// language column that readers skip, and the caption text in the fourth column.
#include "schema/Rows.h"
#include "schema/Schema.h"

namespace vandra::schema {

const Table& captionTable();
// Our captions for every page-caption key.
TableRows captionRows();

} // namespace vandra::schema
