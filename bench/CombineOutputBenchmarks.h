#pragma once
// The query program's combining of conditions and its "From Summary" output, each on the deposits'
// summary and metadata as the query program loads them.
#include <QString>

namespace vandra::bench {

// Writes the selected records (all deposits) "From Summary" to `file`; prints "<ms>" of the writing.
void tsvOutput(const QString& connection, const QString& file);

// Evaluates three conditions (two on the deposits' commodities, one on their latitude) to key sets,
// then times AND (commodities, latitude), OR (both commodity sets) and NOT (the first commodity set),
// each filling its result's key set as the combining window does. Writes to `setup` the statements
// that store the three key sets as tables bench_a, bench_b and bench_c, and to `script` the reference's
// INTERSECT, UNION and EXCEPT of them, each after a statement giving "-- and", "-- or", "-- not". Prints "<ms>
// <rows of each result> <md5>", the md5 over each marker line followed by its result's rows in byte
// order, in the sqlite3 shell's list format.
void combine(const QString& connection, const QString& setup, const QString& script);

} // namespace vandra::bench
