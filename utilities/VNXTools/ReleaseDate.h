#pragma once
// "Set database release date": one release time stamped into RELDATE of every table that columndoc
// lists with that column, apart from the derived tables.
#include <functional>
#include <QDateTime>
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// The release time as twelve digits "yyyymmddhhnn" (24-hour clock).
QString releaseDateValue(const QDateTime& when);

// Writes "Setting RELDATE ...", then asks confirm with the question; when it is refused writes
// "Operation cancelled.". Otherwise sets RELDATE to value (a bound parameter) in every listed table,
// all in one transaction, one progress step per table. Always ends with the count line
// "Records affected: %d in %d tables." and an empty line. A failure (a listed table the database does
// not have, or one without the column) rolls everything back: the count line reads 0 in 0 tables, the
// failure line follows, and the data layer's error is thrown on.
void setReleaseDate(vandra::data::Connection& connection, const QString& value,
                    const std::function<bool(const QString& question)>& confirm, vandra::ui::Progress& progress,
                    Report& report);

} // namespace vnxtools
