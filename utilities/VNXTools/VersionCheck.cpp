/*
 * Reads dbversion.DBREL and reports which known schema release its text contains.
 */
#include "utilities/VNXTools/VersionCheck.h"

#include "platform/text/NumberFormat.h"

namespace vnxtools {

std::optional<QString> releaseIn(const QString& text)
{
    static const QStringList releases{"3.19", "3.20", "3.21"};
    // The order of the list decides, not the place in the text: "3.21, was 3.19" gives 3.19.
    for (const QString& release : releases) {
        if (text.contains(release))
            return release;
    }
    return std::nullopt;
}

void verifyVersion(vandra::data::Connection& connection, Report& report)
{
    report.write(QStringLiteral("Looking for database version ..."));
    const QStringList values = queryColumn(connection, {QStringLiteral("select DBREL from dbversion")});
    // Only the first row counts. Without rows value(0) is an empty string, which contains no
    // release and is reported as missing.
    const std::optional<QString> release = releaseIn(values.value(0));
    report.write(QStringList{release ? vandra::text::format(QStringLiteral("Database version: %s"), {*release})
                                     : QStringLiteral("Database version string is missing from dbversion.DBREL"),
                             QString()});
}

} // namespace vnxtools
