#pragma once
// The maintenance tools that move a whole database's rows, each run as the tools window runs it (the
// file or source chosen, both warnings accepted) on an SQLite database. Each prints "<ms>" first.
#include <QString>

namespace vandra::bench {

// "Generate SQL insert script" into `script`; prints "<ms> <records exported>".
void sqlScript(const QString& database, const QString& script);
// "Import database" of the data-link file `sourceLink` into `target`. Writes the statements of its
// set-based reference, one a line, to `referenceScript` first: the key-range queries, the lookup
// merges and the appends, on the source attached as "src" (the summary rebuild is bench/run's).
// Prints "<ms>".
void importDatabase(const QString& target, const QString& sourceLink, const QString& referenceScript);
// "Export subset database" with the key values file `keyFile`; prints "<ms>".
void subsetExport(const QString& database, const QString& keyFile);

} // namespace vandra::bench
