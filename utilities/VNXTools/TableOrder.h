#pragma once
// The fixed orders in which the tools visit the tables of a Vandra database.
#include <QStringList>

namespace vnxtools {

// The data and junction tables: the reference tables first, then each area's master table before its
// details, the link tables last; so a table comes after every table it points at.
const QStringList& dataTableOrder();

// The SQL script's built-in order: the metadata and lookup tables, the data tables in the order above,
// then the derived and extra tables.
const QStringList& builtInExportOrder();

} // namespace vnxtools
