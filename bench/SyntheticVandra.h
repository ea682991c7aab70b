#pragma once
// Large synthetic Vandra databases for benchmarks: the demo's lookup tables and records, then deposits up to
// the count asked for, with a realistic fan-out (about two names, one to three countries, three commodities,
// a host rock, an age and two references each; groups of members; a share of them in Canada inside the
// map-sheet area), and the rock, feature, structure and alteration rows whose free-text qualifiers and
// names repeat as typed values do. With everyDetailTable, every other deposit detail table gets a row for
// every fourth deposit. References, mines, production and resource records come from SyntheticRecords.h.
// A key offset above zero moves every key of the synthetic records up by it and leaves the demo's
// records out, so that two databases made with different offsets have disjoint keys. The same count
// and offset always give the same rows.
#include <QString>

namespace vandra::bench {

void generateVandraDatabase(const QString& path, int deposits, bool everyDetailTable = false, int keyOffset = 0);

// The same deposits with about one reference per deposit: the references and the other records are made
// for the first two thirds of the synthetic deposits (150 references per 100 of them), and the last
// deposit, which they leave uncited, cites `citations` references spread over the whole range, each with
// one to three citation rows (dprefx). Throws std::invalid_argument when there are fewer references.
void generateReferencesDatabase(const QString& path, int deposits, int citations);

} // namespace vandra::bench
