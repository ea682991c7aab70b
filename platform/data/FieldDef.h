#pragma once
// Description of a persistent field: what a table component declares of each column it uses.
// The schema description produces these lists; the data layer binds them when a table opens.
#include <optional>
#include <QList>
#include <QString>
#include "platform/data/Connection.h"

namespace vandra::data {

enum class FieldKind {
    Data,        // stored in the table
    Lookup,      // shown from another dataset, found by one of the row's own columns; not stored
    Calculated,  // filled by the dataset's calculate-fields event; not stored
};

struct FieldDef {
    QString name;                         // column name (the field object is table name + column name)
    ColumnType type = ColumnType::Text;   // Integer, SmallInt, Float, Boolean, Text, Memo
    int size = 0;                         // text(n): n; 0 for the other types
    QString displayFormat;                // number display mask ("00", "#0.00000"), empty for none
    int displayWidth = 0;                 // characters a grid column shows; 0: the grid's default width
    std::optional<double> minValue;       // range a value assigned through the field must lie in
    std::optional<double> maxValue;
    FieldKind kind = FieldKind::Data;
    // Lookup fields: the dataset (by table or query name) searched, its key columns, the row's own
    // key columns (as many, "A;B") and the column shown.
    QString lookupDataset;
    QString lookupKeyField;
    QString keyField;
    QString lookupResultField;
    // The field reads the looked-up row itself, by key, from the table lookupDataset names, instead of
    // searching a dataset held open: for large tables.
    bool lookupByKey = false;
};

using FieldDefs = QList<FieldDef>;

} // namespace vandra::data
