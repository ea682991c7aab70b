#pragma once
// "Verify database version": the schema release named in dbversion.DBREL.
#include <optional>
#include <QString>
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// The first of the known releases, tried in the order 3.19, 3.20, 3.21, that occurs anywhere in text.
std::optional<QString> releaseIn(const QString& text);

// Writes "Looking for database version ...", the release found (or that none was) and an empty line.
// Throws data::DataError when the database has no dbversion table.
void verifyVersion(vandra::data::Connection& connection, Report& report);

} // namespace vnxtools
