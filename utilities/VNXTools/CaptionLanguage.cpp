/*
 * Overwrites ECAPTION with FCAPTION in two metadata tables, both or neither, and reports the
 * outcome.
 */
#include "utilities/VNXTools/CaptionLanguage.h"

#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

void setCaptionLanguage(vandra::data::Connection& connection, Report& report)
{
    report.write(QStringLiteral("Setting ECAPTION to English ..."));
    try {
        vandra::data::Transaction transaction(connection);
        connection.execute(QStringLiteral("update tabledoc set ecaption = FCAPTION;"));
        connection.execute(QStringLiteral("update columndoc set ecaption = FCAPTION;"));
        transaction.commit();
    } catch (...) {
        // The transaction object has already gone out of scope here, so its rollback comes before
        // the failure line.
        report.write({str(sOperationFailed), QString()});
        throw;
    }
    report.write({QStringLiteral("Operation completed."), QStringLiteral(" ")});
}

} // namespace vnxtools
