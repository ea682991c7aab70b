#pragma once
// The statements a benchmark's reference runs, written for the sqlite3 shell.
#include <QStringList>

namespace vandra::bench {

// Writes the statements to the file, one a line, each ended by ";" (a statement holds no line break).
void writeScript(const QString& path, const QStringList& statements);

} // namespace vandra::bench
