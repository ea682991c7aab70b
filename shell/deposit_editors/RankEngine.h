#pragma once
// The detail-rank engine of the deposit and deposit-group editors: the next rank for a new row, moving a
// row one place up or down by exchanging ranks with its neighbour (through a temporary negative rank),
// renumbering a record's rows to 1..N, and appending a ranked row for the automation server. It works on
// the ranked tables of the data module, which hold the rows of their master's current row in rank order,
// and on the data module's scratch query FindStuff, which it closes again after every use.
//
// Three kinds of ranked table: detail (ranks within the key), sub-detail (within the key and a parent-rank
// column) and citation (within the key and REFNO). Every rank change (a first rank, a move, a renumbering)
// goes through RankChange: one transaction whose dependants (rows pointing at a rank through a parent-rank
// column) follow the changed ranks.
#include <functional>
#include <QString>
#include "shell/deposit_editors/EditorSide.h"

namespace vandra::data {
class Table;
}

namespace kolvik {

class TdmGlobal;

class RankEngine {
public:
    // focusMasterNavigator moves the input focus to the editor's master navigator (dnDpgeol, dnDggeol).
    RankEngine(TdmGlobal& dm, const EditorSide& side, std::function<void()> focusMasterNavigator = {});

    // Aggregates over the rows of one key (and parent rank); 0 when no such row has a rank.
    int GetMaxRank(vandra::data::Table& table, int key);
    int GetMinRank(vandra::data::Table& table, int key);
    int GetMaxSubRank(vandra::data::Table& table, const QString& parentRankColumn, int parentRank, int key);

    // Rank initialisers: give the current row the next rank when it has none (unposted).
    void InitDetailRank(vandra::data::Table& table, vandra::data::Table& master, const QString& keyColumn);
    void InitSubDetailRank(vandra::data::Table& table, vandra::data::Table& parent, const QString& parentRankColumn);
    void InitRefxRank();
    // Appends an unposted row with the master's key and the next rank; the caller fills and posts it.
    // Throws vandra::data::DataError when the master has no current row.
    void AppendDetailRecord(vandra::data::Table& table, vandra::data::Table& master, const QString& keyColumn);

    // False when refused with a message; true otherwise, also when the table was empty.
    bool MoveRecordUp(vandra::data::Table& table);
    bool MoveRecordDown(vandra::data::Table& table);
    bool RenumberRecords(vandra::data::Table& table);

    void MoveSubRecordUp(vandra::data::Table& table, const QString& parentRankColumn);
    void MoveSubRecordDown(vandra::data::Table& table, const QString& parentRankColumn);
    void RenumberSubRecords(vandra::data::Table& table, const QString& parentRankColumn);

    void MoveRefxUp();
    void MoveRefxDown();
    void RenumberRefx();

private:
    enum class Direction { Up, Down };
    // The rows sharing one rank sequence: the key column, then the parent-rank column or REFNO.
    struct Scope {
        QStringList fields;
        QList<int> values;
        QString locateFields() const;
        QVariant locateValues(int rank) const;
        QStringList condition() const;  // "where DEPNO = k" / " and DPCRANK = p"
    };

    Scope detailScope(const vandra::data::Table& table) const;
    Scope subScope(const vandra::data::Table& table, const QString& parentRankColumn) const;
    Scope citationScope(const vandra::data::Table& table) const;

    int extremeRank(vandra::data::Table& table, const QString& function, const Scope& scope);  // min, max
    int maxOf(vandra::data::Table& table, const Scope& scope);
    void initRank(vandra::data::Table& table, int maxRank);
    void exchange(vandra::data::Table& table, const Scope& scope, Direction direction, bool locateMoved);
    bool renumber(vandra::data::Table& table, const Scope& scope);
    bool noMasterRecord();  // warns and focuses the master navigator; true when it did

    vandra::data::Table& citations() const;
    vandra::data::Table& referenceLinks() const;

    TdmGlobal& m_dm;
    const EditorSide& m_side;
    std::function<void()> m_focusMasterNavigator;
};

} // namespace kolvik
