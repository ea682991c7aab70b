#pragma once
// The synthetic database's references, mines, production and resource records with their links, and
// the deposits' citations: per 100 deposits 150 references (two citations per deposit), 20 mines, 10
// production and 10 resource records. Every key is the natural one plus the key offset.
#include <random>
#include "schema/Rows.h"

namespace vandra::bench {

// Rows of one table gathered before they are written.
struct Batch {
    schema::TableRows rows;
    Batch(const char* table, QStringList columns) { rows.table = table, rows.columns = std::move(columns); }
    void add(QVariantList values) { rows.rows.append(std::move(values)); }
};

// The key ranges the records are made in and point at; all keys before the offset is added.
struct RecordKeys {
    int offset = 0;
    int firstDeposit = 1;
    int lastDeposit = 0;
    int firstGroup = 1;
    int groups = 0;
    int firstReference = 1;
    int firstMine = 1;
    int firstProduction = 1;
    int firstResource = 1;
};

// The rows in an order that writes every master before its details.
QList<schema::TableRows> syntheticRecords(const RecordKeys& keys);

} // namespace vandra::bench
