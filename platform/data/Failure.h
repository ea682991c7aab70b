#pragma once
// Driver errors as the user reads them. A locked, read-only or full database is named, with what it
// means for the change; other errors keep the driver's own text.
#include <QString>

class QSqlError;

namespace vandra::data {

enum class FailureKind { Other, Locked, ReadOnly, Full };

FailureKind sqliteFailureKind(int resultCode);
// By SQLSTATE: 55P03 (lock timeout), 40P01 (deadlock), 25006 (read-only transaction), 53100 (disk full).
FailureKind serverFailureKind(const QString& sqlState);

// The driver's text, or the database error's text when it has one.
QString driverText(const QSqlError& error);
// database: what the user knows the database as (its file, or "name on host").
QString failureText(FailureKind kind, const QString& database, const QString& driverText);

} // namespace vandra::data
