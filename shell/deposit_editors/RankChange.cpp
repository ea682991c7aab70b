/*
 * Changes ranks in a table inside one transaction and keeps the rows that refer to those ranks in
 * step. Each setRank posts a row and notes its first and latest rank; commit() reduces these notes
 * to net moves, applies them to the dependant tables with SQL, commits, and refreshes the open
 * datasets. Until commit() succeeds, the destructor undoes everything. The schema's rank links
 * decide which tables are dependants.
 */
#include "shell/deposit_editors/RankChange.h"

#include <algorithm>
#include <QHash>
#include "platform/data/Errors.h"
#include "platform/text/Stamp.h"
#include "schema/Relations.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Table;
using vandra::schema::Relation;

namespace {

// Parent table (lower case) -> the links of the rows that point at its ranks.
const QHash<QString, QList<Relation>>& dependantsByParent()
{
    // Built on the first call and kept. Names are lowered here and in linksTo, so the case of a
    // table name does not matter.
    static const QHash<QString, QList<Relation>> links = [] {
        QHash<QString, QList<Relation>> byParent;
        for (const Relation& link : vandra::schema::rankLinks(vandra::schema::vandraSchema()))
            byParent[link.parent.toLower()] << link;
        return byParent;
    }();
    return links;
}

QList<Relation> linksTo(const Table& table)
{
    return dependantsByParent().value(table.TableName().toLower());
}

bool editing(const vandra::data::Dataset& dataset)
{
    return dataset.State() == DatasetState::Edit || dataset.State() == DatasetState::Insert;
}

QVariantList currentValues(const vandra::data::Dataset& dataset, const QString& fields)
{
    QVariantList values;
    for (const QString& name : fields.split(';'))
        values << dataset.FieldByName(name)->Value();
    return values;
}

QString identityFields(vandra::data::Connection& connection, const Table& table)
{
    const QStringList key = connection.primaryKey(table.TableName());
    if (key.isEmpty())
        throw vandra::data::DataError(
            QStringLiteral("%1 has no primary key: the rows whose ranks change cannot be told apart").arg(table.TableName()));
    return key.join(';');
}

// The data module's open datasets on the tables that point at the table's ranks, each in browse mode.
QList<Table*> settledDependants(const TdmGlobal& dm, const Table& table)
{
    QList<Table*> open;
    for (const Relation& link : linksTo(table)) {
        Table* dependant = dm.findTable(link.child);
        // Two links may lead to the same child table; it is settled and listed once.
        if (!dependant || !dependant->Active() || open.contains(dependant))
            continue;
        dependant->CheckBrowseMode();
        open << dependant;
    }
    return open;
}

} // namespace

// The order of the members matters: open dependants are posted before m_transaction begins, so
// those edits are not part of it and survive a rollback. A table without a primary key throws
// before anything is posted.
RankChange::RankChange(TdmGlobal& dm, Table& table)
    : m_dm(dm), m_table(table), m_identityFields(identityFields(dm.Database1, table)),
      m_currentIdentity(currentValues(table, m_identityFields)), m_dependants(settledDependants(dm, table)),
      m_transaction(dm.Database1)
{
}

RankChange::~RankChange()
{
    if (m_committed)
        return;
    try {
        // The rollback is explicit because the re-read below must see the restored rows; the
        // member's own destructor would run only after this body.
        m_transaction.rollback();
        if (editing(m_table))
            m_table.Cancel();
        readAgain();
        m_table.Locate(m_identityFields, m_currentIdentity);
    } catch (const vandra::data::DataError&) {
        // Unwinding from the error that stopped the operation; that error is the one to report.
    }
}

void RankChange::giveRank(TdmGlobal& dm, Table& table, int rank)
{
    const bool stored = !table.IsEmpty() && table.State() != DatasetState::Insert;
    // Only a stored row with a rank in a table that has dependants can be pointed at; that case
    // needs the full rank change.
    if (stored && !linksTo(table).isEmpty() && !table.FieldByName("RANK")->IsNull()) {
        RankChange change(dm, table);
        change.setRank(rank);
        change.commit();
        return;
    }
    table.Edit();
    table.FieldByName("RANK")->SetAsInteger(rank);
}

// A row changed twice keeps one entry with its first rank. Moved from 2 to -3 and then to 3, it
// ends as from 2, to 3, and the step through -3 never reaches the dependants.
void RankChange::setRank(int rank)
{
    const QVariantList identity = currentValues(m_table, m_identityFields);
    auto row = std::find_if(m_changed.begin(), m_changed.end(),
                            [&identity](const Changed& changed) { return changed.identity == identity; });
    if (row == m_changed.end()) {
        const QString keyField = m_table.IndexFieldNames().section(';', 0, 0);
        m_changed.append({m_table.FieldByName(keyField)->Value(), m_table.FieldByName("RANK")->Value(), identity});
        row = std::prev(m_changed.end());
    }
    m_table.Edit();
    m_table.FieldByName("RANK")->SetAsInteger(rank);
    m_table.Post();
    // The rank may be part of the primary key, so the identity is read again after the post;
    // otherwise the next setRank on this row would not find its entry.
    row->identity = currentValues(m_table, m_identityFields);
    row->to = rank;
}

void RankChange::commit()
{
    const QList<Moved> moved = movedRanks();
    // Dependants are updated before the commit, so both sides are stored or undone together; the
    // re-read comes after it and shows the final rows.
    carryDependants(moved);
    m_transaction.commit();
    m_committed = true;
    readAgain();
}

void RankChange::readAgain()
{
    m_table.Refresh();
    for (Table* dependant : std::as_const(m_dependants)) {
        if (dependant->Active())
            dependant->Refresh();
    }
}

QList<RankChange::Moved> RankChange::movedRanks() const
{
    QList<Moved> moved;
    for (const Changed& row : m_changed) {
        // A row that had no rank had nothing to carry, and one back at its first rank has not
        // moved.
        if (!row.from.isNull() && row.from.toInt() != row.to)
            moved << Moved{row.key, row.from.toInt(), row.to};
    }
    return moved;
}

// Each dependant column follows in two passes: first to values below every value it holds and every old
// rank (so that an exchange of two ranks never meets itself in the dependant's key), then to the new ranks, stamped.
// Each moved rank parks at a value of its own, also when no row points at the ranks parked before it.
void RankChange::carryDependants(const QList<Moved>& moved)
{
    if (moved.isEmpty())
        return;
    vandra::data::Connection& connection = m_dm.Database1;
    const vandra::schema::Schema& schema = vandra::schema::vandraSchema();
    const QString stampDate = vandra::text::revisionStampNow();
    for (const Relation& link : linksTo(m_table)) {
        const QString& child = link.child;
        const QString& key = link.childColumns.at(0);
        const QString& parentRank = link.childColumns.at(1);
        const vandra::schema::Column* revwho = schema.at(child).field("REVWHO");
        // The initials are cut to the column's size when it has one.
        const QString who = revwho && revwho->size > 0 ? UserInitials.left(revwho->size) : UserInitials;
        QList<int> parked;  // per moved rank, where its rows wait for the second pass
        int lowestRank = 0;
        for (const Moved& m : moved)
            lowestRank = std::min(lowestRank, m.from);
        for (const Moved& m : moved) {
            const QVariant lowest = connection.scalar(
                QString("SELECT min(%1) FROM %2 WHERE %3 = ?").arg(parentRank, child, key), {m.key});
            // Exchanging 2 and 3 where the lowest dependant rank is 2: the first parks at min(0,
            // 2) - 1 - 0 = -1, the second at min(0, -1) - 1 - 1 = -3. The second pass then turns
            // -1 into 3 and -3 into 2.
            parked << std::min(lowestRank, lowest.isNull() ? 0 : lowest.toInt()) - 1 - int(parked.size());
            connection.execute(QString("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?").arg(child, parentRank, key),
                               {parked.last(), m.key, m.from});
        }
        const QString sql = revwho ? QString("UPDATE %1 SET %2 = ?, REVWHO = ?, REVDATE = ? WHERE %3 = ? AND %2 = ?")
                                   : QString("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?");
        for (int i = 0; i < moved.size(); ++i) {
            const Moved& m = moved[i];
            connection.execute(sql.arg(child, parentRank, key),
                               revwho ? QVariantList{m.to, who, stampDate, m.key, parked[i]}
                                      : QVariantList{m.to, m.key, parked[i]});
        }
    }
}

// Ranks -1, 0, 2 have low -1, high 2 and count 3. The shift of 2 makes them 1, 2, 4, high becomes
// 4, and the second walk turns 4 into 3. Ranks 0, 1, 2 become 1, 2, 3 by the shift alone and are
// committed there.
void RankChange::renumber(int low, int high, int count, const std::function<void(int)>& locate,
                          const std::function<int()>& currentRank)
{
    if (low < 1) {
        locate(high);
        for (int i = 0; i < count; ++i) {
            setRank(currentRank() + 1 - low);
            m_table.Prior();
        }
        high = high - low + 1;
        low = 1;
        if (high == count) {
            commit();
            return;
        }
    }
    locate(low);
    for (int i = 1; i <= count; ++i) {
        // Going up, a row's rank is lowered only to i, a place the rows before it have already
        // left free.
        if (currentRank() > i)
            setRank(i);
        m_table.Next();
    }
    commit();
}

} // namespace kolvik
