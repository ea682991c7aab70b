#pragma once
// "Verify data values": the rows of the database held against the rules its metadata declares
// (tabledoc, columndoc, links) and a few fixed rules of the schema, in eight sections, each ending with
// its "Errors found" line and an empty line. Only reads the database; data rows are read as a stream.
// Names from the metadata reach SQL only through the catalogue (CatalogueTable): a table or column it
// lacks, a key list with an empty or unknown name, or an empty metadata table ends the action with a
// DataError naming it; the sections already written stay in the report.
#include <functional>
#include <QString>
#include "platform/data/Connection.h"
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// Shows a message box with the bare text ("3 keys", "4 keys").
using ShowMessage = std::function<void(const QString&)>;

void verifyDataValues(vandra::data::Connection& connection, vandra::ui::Progress& progress, Report& report,
                      const ShowMessage& showMessage);

} // namespace vnxtools
