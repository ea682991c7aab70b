#pragma once
// "Import database": merges another database of the same schema, the source, into the connected one:
// lookup tables value by value, the data and junction tables appended, when no master key range of
// the two overlaps; then the summary tables are rebuilt.
#include <functional>
#include <optional>
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// The master keys whose ranges overlap in the two databases ("DGNO", "DEPNO", "MINENO", "PRODNO",
// "RESNO", "REFNO"), each compared with its own: an empty table on either side never overlaps.
QStringList overlappingKeys(const vandra::data::Connection& target, const vandra::data::Connection& source);

// Writes "Merging source database into current database ...", asks chooseSource for the data-link file
// (none: "Operation cancelled." and an empty line) and opens source on it, read-only, for the length of
// the import. Refuses with "Cannot proceed as there are overlapping primary key values!" when a key
// range overlaps; otherwise merges the lookups and appends the data and junction tables, one
// "Added %d records to %s." line each. Rebuilds the summary tables either way, then writes
// "Import operation completed." and an empty line. All of it is one transaction on the target: a
// failure leaves the target as it was, writes the failure line and an empty line and throws on.
void importDatabase(vandra::data::Connection& target, vandra::data::Connection& source,
                    const std::function<std::optional<QString>()>& chooseSource, vandra::ui::Progress& progress,
                    Report& report);

} // namespace vnxtools
