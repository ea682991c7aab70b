/*
 * Writes one value into RELDATE of the tables that columndoc names, after a confirmation and
 * inside a single transaction. The row and table counters are shared with the lambda that words
 * the count line, so the cancelled, failed and completed paths report through the same text.
 */
#include "utilities/VNXTools/ReleaseDate.h"

#include "platform/data/Errors.h"
#include "platform/text/NumberFormat.h"
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

using vandra::text::format;

// 5 March 2024, 14:07:59 gives "202403051407": the seconds are dropped, not rounded. An invalid
// time gives an empty string.
QString releaseDateValue(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmm"));
}

void setReleaseDate(vandra::data::Connection& connection, const QString& value,
                    const std::function<bool(const QString& question)>& confirm, vandra::ui::Progress& progress,
                    Report& report)
{
    report.write(QStringLiteral("Setting RELDATE ..."));
    int rows = 0;
    int tables = 0;
    // Captures the counters by reference, so it shows their values at the moment of the call.
    const auto countLine = [&] {
        return format(QStringLiteral("Records affected: %d in %d tables."), {rows, tables});
    };
    if (!confirm(format(str(sReleaseDateQuestion), {value}))) {
        progress.setPosition(0);
        report.write({str(sOperationCancelled), countLine(), QString()});
        return;
    }
    report.write(format(QStringLiteral("Setting RELDATE to \"%s\" ..."), {value}));
    try {
        vandra::data::Transaction transaction(connection);
        const QStringList listed = queryColumn(
            connection, {QStringLiteral("select tablename from columndoc where (fieldname = 'RELDATE') and "
                                        "(tablename not in ('tk_recordcount','dg_summary','dp_summary'))")});
        ProgressSteps steps(progress, int(listed.size()));
        for (const QString& table : listed) {
            // A table name cannot be a bound parameter, so it goes into the SQL only as the
            // catalogue's own name, quoted; the value itself is bound.
            const std::optional<QString> name = connection.catalogName(table);
            if (!name)
                throw vandra::data::DatabaseError(
                    format(QStringLiteral("columndoc lists the table \"%s\", which the database does not have."),
                           {table}));
            rows += connection.execute(QStringLiteral("update %1 set RELDATE = ?").arg(connection.quoteName(*name)),
                                       {value});
            ++tables;
            steps.advance();
        }
        transaction.commit();
    } catch (...) {
        // The transaction object has already been destroyed by unwinding when this runs, so the
        // updates counted so far no longer stand and the counters must say so.
        rows = 0;
        tables = 0;
        report.write({countLine(), str(sOperationFailed), QString()});
        throw;
    }
    report.write({countLine(), QString()});
}

} // namespace vnxtools
