#pragma once
// One rank operation on a ranked table as one transaction. It remembers the ranks of the table's rows
// when it starts; commit() carries every changed rank over to the rows that point at it through a
// parent-rank column (sub-detail rows, mineralization-style link rows), commits and re-reads the table in
// rank order. When it goes without commit() (an error part-way), it rolls everything back and re-reads
// the table, so every rank is as it was and the row that was current is current again.
#include <QList>
#include <QVariant>
#include "platform/data/Connection.h"
#include "platform/data/Table.h"

namespace kolvik {

class RankChange {
public:
    // locateFields: the fields that find the current row again ("DEPNO;DPCRANK;RANK").
    RankChange(vandra::data::Connection& connection, vandra::data::Table& table, const QString& locateFields);
    ~RankChange();
    RankChange(const RankChange&) = delete;
    RankChange& operator=(const RankChange&) = delete;

    void commit();

private:
    struct Moved {
        QVariant key;
        int from;
        int to;
    };
    QList<Moved> movedRanks() const;
    void carryDependants(const QList<Moved>& moved);

    vandra::data::Connection& m_connection;
    vandra::data::Table& m_table;
    QString m_locateFields;
    QVariantList m_currentKey;  // the locate values of the row current at the start
    QVariantList m_keys;        // per row of the table, its master key value
    QVariantList m_ranks;       // per row, its rank at the start
    vandra::data::Transaction m_transaction;
    bool m_committed = false;
};

} // namespace kolvik
