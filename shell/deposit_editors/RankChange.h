#pragma once
// The one path by which ranks change: a move, a renumbering or a first rank, on a ranked table, as one
// transaction; inside a transaction already open (a delete's) it is a level of that one, so that a
// rollback of the outer operation undoes it too. It knows each row it changes by the row's identity (its
// primary key values as read), not by its place in the buffer. commit() carries every changed rank over to
// the rows that point at it through a parent-rank column (sub-detail rows, mineralization-style link rows),
// commits its level, and re-reads the table and every open dataset of the data module on a dependant
// table, so that no buffer holds what the carry changed. When it goes without commit() (an error part-way),
// it rolls its level back and re-reads the same datasets, so every rank is as it was and the row that was
// current is current again.
#include <functional>
#include <QList>
#include <QStringList>
#include <QVariant>
#include "platform/data/Connection.h"
#include "platform/data/Table.h"

namespace kolvik {

class TdmGlobal;

class RankChange {
public:
    // Open datasets on the dependant tables are brought to browse mode first (an edit posted), while
    // their rows are still where their buffers say. Throws vandra::data::DataError for a table without a
    // primary key.
    RankChange(TdmGlobal& dm, vandra::data::Table& table);
    ~RankChange();
    RankChange(const RankChange&) = delete;
    RankChange& operator=(const RankChange&) = delete;

    // Gives the table's current row the rank and posts it.
    void setRank(int rank);
    void commit();

    // Gives the current row its first rank (the initialisers, AppendDetailRecord). A new row, and a row
    // that nothing can point at (its table has no dependants, or it has no rank yet), takes it unposted,
    // to be posted with the row; a stored row that dependants may point at is posted in a rank change of
    // its own, so that they follow it.
    static void giveRank(TdmGlobal& dm, vandra::data::Table& table, int rank);

    // Renumbers one list of `count` rows ranked `low` to `high` to 1..count and commits: ranks of 0 and
    // below are first shifted up as a block, from the highest rank down, so that no shifted rank meets one
    // not yet shifted; then the gaps close from the lowest rank up. locate(rank) makes the list's row of
    // that rank current; currentRank() reads the current row's rank.
    void renumber(int low, int high, int count, const std::function<void(int rank)>& locate,
                  const std::function<int()>& currentRank);

private:
    struct Changed {
        QVariant key;           // the row's master key value
        QVariant from;          // its rank as read
        QVariantList identity;  // its primary key values now
        int to = 0;
    };
    struct Moved {
        QVariant key;
        int from;
        int to;
    };
    QList<Moved> movedRanks() const;
    void carryDependants(const QList<Moved>& moved);
    void readAgain();

    TdmGlobal& m_dm;
    vandra::data::Table& m_table;
    QString m_identityFields;           // the primary key, "DEPNO;RANK"
    QVariantList m_currentIdentity;     // of the row current at the start
    QList<vandra::data::Table*> m_dependants;  // open datasets on the dependant tables
    vandra::data::Transaction m_transaction;
    QList<Changed> m_changed;
    bool m_committed = false;
};

} // namespace kolvik
