#pragma once
// The SQL pieces of a condition on one searched table: its columns qualified and quoted, the select
// list of its keys (the first from its junction table, when it is reached through one), the from
// part, the join on the second key, and the evaluation statement that reads the keys of the rows
// meeting a condition.
#include <QString>
#include "query/core/sqlnames.h"
#include "query/core/tkclasses.h"

namespace vandra::data {
class MemDataset;
class Query;
}

namespace tessik {

class ConditionSql {
public:
    // DataError when the table has no key fields or names what the catalogue lacks.
    ConditionSql(SqlNames& names, const TSearchTable& table);

    QString table() const { return m_names.table(m_table.TableName()); }
    QString column(const QString& field) const { return m_names.column(m_table.TableName(), field); }
    QString keyList() const;
    QString from() const;
    // "(T.K2 = J.K2)", or empty without a junction.
    QString join() const;
    // "where T.K2 in (select J.K2 from J) " (with "AND" in place of "where" when it follows another
    // condition), or empty without a junction.
    QString restriction(bool first = true) const;
    // "select KEYS from J,T where CONDITION AND JOIN".
    QString evaluation(const QString& condition) const;

private:
    bool junction() const { return !m_table.JunctionTable().isEmpty(); }

    SqlNames& m_names;
    const TSearchTable& m_table;
};

// Gives the key set one integer field per key and an index on all of them, empty.
void createKeyTable(vandra::data::MemDataset& keyTable, const QStringList& keys);
// Appends the rows of an open query (its first columns the keys, in order) to the key set.
void appendKeyRows(vandra::data::Query& rows, vandra::data::MemDataset& keyTable);

} // namespace tessik
