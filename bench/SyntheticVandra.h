#pragma once
// Large synthetic Vandra databases for benchmarks: the demo's lookup tables and records, then deposits up to
// the count asked for, with a realistic fan-out (about two names, one to three countries, three commodities,
// a host rock, an age and a reference each; groups of members; a share of them in Canada inside the
// map-sheet area), and the rock, feature, structure and alteration rows whose free-text qualifiers and
// names repeat as typed values do. With everyDetailTable, every other deposit detail table gets a row for
// every fourth deposit. The same count always gives the same rows.
#include <QString>

namespace vandra::bench {

void generateVandraDatabase(const QString& path, int deposits, bool everyDetailTable = false);

} // namespace vandra::bench
