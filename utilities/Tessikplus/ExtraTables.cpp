/*
 * Rebuilds the derived tables by running the shared builder inside one transaction; the commit
 * comes last, so an exception in a build skips it.
 */
#include "utilities/Tessikplus/ExtraTables.h"

#include "platform/data/Connection.h"
#include "shell/core/summary/SummaryBuilder.h"

namespace tessikplus {

QString stepStatus(const QString& table)
{
    return QStringLiteral("creating and populating %1 ...").arg(table);
}

void addExtraTables(vandra::data::Connection& connection, const std::function<void(const QString&)>& status)
{
    vandra::data::Transaction transaction(connection);
    kolvik::SummaryBuilder builder(connection, kolvik::SummaryPolicy::extraTables());
    // Installed before the builds, so the first table's step is reported too.
    builder.setStepStart([&](const QString& table) { status(stepStatus(table)); });
    builder.BuildRecordCount();
    builder.BuildSummaryTables();
    transaction.commit();
}

} // namespace tessikplus
