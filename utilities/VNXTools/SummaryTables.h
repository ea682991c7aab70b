#pragma once
// "Build summary tables": the derived tables rebuilt by the shared builder with the tools' policy.
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// Drops tk_recordcount, dg_summary and dp_summary and builds them again, in one transaction (a level of
// the caller's when one is open: the SQL script, the import and the subset export call it inside theirs).
// Writes "Building and populating summary tables ...", then "The summary tables have been (re)built."
// and an empty line. On a failure everything is rolled back, the failure line and the empty line are
// written (unless reportFailure is false: a tool that runs the build as one of its steps reports its
// own failure) and the data layer's error is thrown on.
void buildSummaryTables(vandra::data::Connection& connection, vandra::ui::Progress& progress, Report& report,
                        bool reportFailure = true);

} // namespace vnxtools
