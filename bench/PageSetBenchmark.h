#pragma once
// The query program's complete page set for every deposit of a database, with the pages of the deposits'
// linked mines, written without a window.
#include <QString>

namespace vandra::bench {

// Adds the caption table with our captions to the database when it has none (the synthetic databases
// are made without it; the pages need it).
void addCaptionTable(const QString& path);

// Loads the deposits' summary and metadata, selects every deposit and generates the complete set, both
// linked-pages questions answered Yes, into the folder `target` under `root`. Prints "<ms> <pages>", the
// time of the generation alone (the load is not timed).
void pageSet(const QString& connection, const QString& root, const QString& target);

} // namespace vandra::bench
