#pragma once
// The extra-tables program's rebuild of the three derived tables that the query program needs:
// tk_recordcount, dg_summary and dp_summary, by the shared summary builder with this program's policy
// (the shell's texts; each table dropped just before it is created; NULL clans and coordinates kept;
// the RANK 1 country alone; no map-sheet rows).
#include <functional>
#include <QString>

namespace vandra::data {
class Connection;
}

namespace tessikplus {

// "creating and populating tk_recordcount ..." and the like: the status text of a table's step.
QString stepStatus(const QString& table);

// Rebuilds the three tables in one transaction; status gets each step's text as the step begins, so
// that after a failure it names the step that failed. Throws the data layer's errors; the database is
// then as it was.
void addExtraTables(vandra::data::Connection& connection, const std::function<void(const QString&)>& status);

} // namespace tessikplus
