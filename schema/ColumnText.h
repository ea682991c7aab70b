#pragma once
// The compact text in which the description lists a table's columns:
//   "DEPNO int, LONGMIN smallint format=00 range=0..59, DEPNAME text(50), COMMENTS memo,
//    COUNTRY text(255) width=35, PUBYEAR int lookup=refmain.PUBYEAR@REFNO=REFNO, AUTHORS text(200) calc=REFNO"
// Types: int, smallint, float, bool, memo, text(n). lookup=DATASET.RESULT@LOOKUPKEY=OWNKEY; calc=SOURCE.
#include <QList>
#include <QString>
#include "schema/Schema.h"

namespace vandra::schema {

// Parses a column list; throws DescriptionError naming the table and the faulty item.
QList<Column> parseColumns(const QString& text, const QString& table);

} // namespace vandra::schema
