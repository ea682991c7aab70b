#pragma once
// The value a lookup field reads by key from its looked-up table (FieldDef::lookupByKey): a prepared
// SELECT of the result column WHERE the key columns equal the row's key values, so that a large table is
// never held open. The value read is kept for its key until forget().
#include <QVariant>
#include "platform/data/FieldDef.h"
#include "platform/data/Statement.h"

namespace vandra::data {

class KeyLookup {
public:
    // Prepares the statement; throws DatabaseError.
    KeyLookup(const Connection& connection, const FieldDef& def);

    // The result column of the row with these key values (one per key column), in the field's type;
    // NULL when no row has them.
    QVariant value(const QVariantList& key);
    void forget() { m_known = false; }

private:
    ColumnType m_type;
    Statement m_select;
    bool m_known = false;
    QVariantList m_key;
    QVariant m_value;
};

} // namespace vandra::data
