#pragma once
// The query program's evaluation of one condition on a large detail table to its key set.
#include <QString>

namespace vandra::bench {

// Loads the deposits' summary and metadata, then evaluates `condition` (SQL on the table's columns) on
// `table` of the database tree as the record selection does, filling the condition's key set. Writes
// the evaluation statement to `script`; prints "<ms> <keys> <md5 of the sorted key rows>", the rows in
// the sqlite3 shell's list format.
void conditionEval(const QString& connection, const QString& table, const QString& condition, const QString& script);

} // namespace vandra::bench
