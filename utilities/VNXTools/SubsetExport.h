#pragma once
// "Export subset database": cuts the connected database down, in place, to the deposit groups or
// deposits named in a key values file and the records that belong to them.
#include <functional>
#include <optional>
#include <QList>
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// A key values file: its first line names the key column, each further line starts with one key.
struct KeyValues {
    QString keyColumn;       // as the file gives it
    QList<qlonglong> keys;   // in file order, without repeats
};

// The first item of a line: up to a comma, a tab or a blank, or a double-quoted group.
QString firstItem(const QString& line);

// The key values of the file's lines; none when the file is not usable: fewer than two lines, a first
// item that is not one of keyColumns (ignoring case), or a later line whose first item is not an
// unsigned whole number (an empty line has none).
std::optional<KeyValues> parseKeyValues(const QStringList& lines, const QStringList& keyColumns);

// Writes "Getting key values for export database...", asks chooseFile for the key values file (none:
// "Operation cancelled."), reads it strictly and refuses an unusable one with "Key values file is
// missing or not usable!". Lists the keys that match no record, and refuses when none does. Then asks
// confirm twice (each text a warning with OK and Cancel) and deletes, in one transaction, the masters
// not listed and the records no longer linked to a kept one, and rebuilds the summary tables. Ends with
// "Export operation completed." and an empty line, except after a failure: the database is then as it
// was, the failure line and an empty line are written and the error is thrown on.
void exportSubset(vandra::data::Connection& connection, const std::function<std::optional<QString>()>& chooseFile,
                  const std::function<bool(const QString& warning)>& confirm, vandra::ui::Progress& progress,
                  Report& report);

} // namespace vnxtools
