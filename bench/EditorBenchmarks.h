#pragma once
// The deposit editor's benchmarks. Each writes the statements its reference runs, one a line (no line
// breaks inside), to a script file, so that bench/run can time the sqlite3 shell on the same work and
// count the rows those statements give.
#include <QString>

namespace vandra::bench {

// FormShow of the deposit editor in edit mode: the master, the combo fills, the first page's tables.
// Prints "<ms> <rows read>".
void editorOpen(const QString& connection, const QString& script);
// Deletes the deposit with its detail rows, as the editor's Delete does. Prints "<ms>".
void depositDelete(const QString& connection, int depno, const QString& script);
// Moves `moves` times to the next deposit with the tables of the first five pages open, each following
// the master. Prints "<ms> <detail rows read>".
void depositStep(const QString& connection, int moves, const QString& script);

} // namespace vandra::bench
