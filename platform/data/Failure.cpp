/*
 * Sorts database failures into four kinds and words the message for them. An SQLite result code or
 * a server SQLSTATE gives the kind; failureText joins it with the database's name and the text
 * from driverText.
 */
#include "platform/data/Failure.h"

#include <sqlite3.h>
#include <QSqlError>

namespace vandra::data {

FailureKind sqliteFailureKind(int resultCode)
{
    // Extended result codes keep the primary code in their low byte: 517 (SQLITE_BUSY_SNAPSHOT) &
    // 0xff is 5, SQLITE_BUSY. Without the mask it would fall to Other.
    switch (resultCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FailureKind::Locked;
    case SQLITE_READONLY:
        return FailureKind::ReadOnly;
    case SQLITE_FULL:
        return FailureKind::Full;
    default:
        return FailureKind::Other;
    }
}

FailureKind serverFailureKind(const QString& sqlState)
{
    if (sqlState == QLatin1String("55P03") || sqlState == QLatin1String("40P01"))
        return FailureKind::Locked;
    if (sqlState == QLatin1String("25006"))
        return FailureKind::ReadOnly;
    if (sqlState == QLatin1String("53100"))
        return FailureKind::Full;
    return FailureKind::Other;
}

QString driverText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

QString failureText(FailureKind kind, const QString& database, const QString& driverText)
{
    switch (kind) {
    case FailureKind::Locked:
        // The two-argument arg fills both places in a single pass, so a % in the database's name
        // is not taken for a placeholder.
        return QStringLiteral("The database %1 is locked by another user or program; the change was not stored. "
                              "Try again in a moment. (%2)").arg(database, driverText);
    case FailureKind::ReadOnly:
        return QStringLiteral("The database %1 is read-only; the change was not stored. (%2)").arg(database, driverText);
    case FailureKind::Full:
        return QStringLiteral("The database %1 has no room left on its disk; the change was not stored. (%2)")
            .arg(database, driverText);
    case FailureKind::Other:
        break;
    }
    return driverText;
}

} // namespace vandra::data
