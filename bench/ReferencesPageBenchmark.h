#pragma once
// The deposit editor's References page entered on a deposit with many citations, in a database with
// many references: the looked-up title and year and the calculated author list of each citation.
#include <QString>

namespace vandra::bench {

// Shows the deposit editor in edit mode, moves it to the deposit `depno` and then, timed, changes to its
// References page (tsDpref) through the editor's page change, which opens dpref and dprefx, and reads
// the values the page's grids show: every dpref row with its looked-up PUBYEAR and TITLE and calculated
// AUTHORS, and the dprefx rows of the current reference. Writes the statements the page runs to
// `script`. Prints "<ms> <md5>", the md5 of those values in the sqlite3 shell's list format, in the
// order of the script's output.
void referencesPage(const QString& connection, int depno, const QString& script);

} // namespace vandra::bench
