/*
 * Wraps the shared summary builder with the report lines and the progress bar handling that the
 * tools have in common.
 */
#include "utilities/VNXTools/SummaryTables.h"

#include "shell/core/summary/SummaryBuilder.h"
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

void buildSummaryTables(vandra::data::Connection& connection, vandra::ui::Progress& progress, Report& report,
                        bool reportFailure)
{
    report.write(QStringLiteral("Building and populating summary tables ..."));
    // The bar returns to 0 when the build ends, also when it fails.
    const ProgressSteps steps(progress, 0);
    try {
        kolvik::SummaryBuilder(connection, kolvik::SummaryPolicy::maintenanceTools(), &progress).Build();
    } catch (...) {
        if (reportFailure)
            report.write({str(sOperationFailed), QString()});
        // Rethrown whatever reportFailure says, so a caller with its own transaction learns of the
        // failure; the closing report line is then not written.
        throw;
    }
    report.write({QStringLiteral("The summary tables have been (re)built."), QString()});
}

} // namespace vnxtools
