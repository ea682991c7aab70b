#include "shell/deposit_editors/RankChange.h"

#include <algorithm>
#include <QHash>
#include "platform/data/Errors.h"
#include "platform/text/Stamp.h"
#include "schema/Relations.h"
#include "shell/core/globals.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::schema::Relation;

namespace {

// Parent table (lower case) -> the links of the rows that point at its ranks.
const QHash<QString, QList<Relation>>& dependantsByParent()
{
    static const QHash<QString, QList<Relation>> links = [] {
        QHash<QString, QList<Relation>> byParent;
        for (const Relation& link : vandra::schema::rankLinks(vandra::schema::vandraSchema()))
            byParent[link.parent.toLower()] << link;
        return byParent;
    }();
    return links;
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

} // namespace

RankChange::RankChange(vandra::data::Connection& connection, vandra::data::Table& table, const QString& locateFields)
    : m_connection(connection), m_table(table), m_locateFields(locateFields),
      m_currentKey(currentValues(table, locateFields)), m_transaction(connection)
{
    const int keyField = table.FieldByName(table.IndexFieldNames().section(';', 0, 0))->Index();
    const int rankField = table.FieldByName("RANK")->Index();
    for (int row = 0; row < table.RecordCount(); ++row) {
        m_keys << table.valueAt(row, keyField);
        m_ranks << table.valueAt(row, rankField);
    }
}

RankChange::~RankChange()
{
    if (m_committed)
        return;
    try {
        m_connection.rollback();
        if (editing(m_table))
            m_table.Cancel();
        m_table.Refresh();
        m_table.Locate(m_locateFields, m_currentKey);
    } catch (const vandra::data::DataError&) {
        // Unwinding from the error that stopped the operation; that error is the one to report.
    }
}

void RankChange::commit()
{
    if (editing(m_table))
        m_table.Post();
    carryDependants(movedRanks());
    m_transaction.commit();
    m_committed = true;
    m_table.Refresh();
}

QList<RankChange::Moved> RankChange::movedRanks() const
{
    const int rankField = m_table.FieldByName("RANK")->Index();
    QList<Moved> moved;
    for (int row = 0; row < m_ranks.size() && row < m_table.RecordCount(); ++row) {
        const QVariant after = m_table.valueAt(row, rankField);
        if (m_ranks[row].isNull() || after.isNull() || m_ranks[row].toInt() == after.toInt())
            continue;
        moved << Moved{m_keys[row], m_ranks[row].toInt(), after.toInt()};
    }
    return moved;
}

// Each dependant column follows in two passes: first to values below every value it holds and every old
// rank (so that an exchange of two ranks never meets itself in the dependant's key), then to the new ranks, stamped.
void RankChange::carryDependants(const QList<Moved>& moved)
{
    if (moved.isEmpty())
        return;
    const auto links = dependantsByParent().value(m_table.TableName().toLower());
    const vandra::schema::Schema& schema = vandra::schema::vandraSchema();
    const QString stampDate = vandra::text::revisionStampNow();
    for (const Relation& link : links) {
        const QString& child = link.child;
        const QString& key = link.childColumns.at(0);
        const QString& parentRank = link.childColumns.at(1);
        const vandra::schema::Column* revwho = schema.at(child).field("REVWHO");
        const QString who = revwho && revwho->size > 0 ? UserInitials.left(revwho->size) : UserInitials;
        QList<int> parked;  // per moved rank, where its rows wait for the second pass
        int lowestRank = 0;
        for (const Moved& m : moved)
            lowestRank = std::min(lowestRank, m.from);
        for (const Moved& m : moved) {
            const QVariant lowest = m_connection.scalar(
                QString("SELECT min(%1) FROM %2 WHERE %3 = ?").arg(parentRank, child, key), {m.key});
            parked << std::min(lowestRank, lowest.isNull() ? 0 : lowest.toInt()) - 1;
            m_connection.execute(QString("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?").arg(child, parentRank, key),
                                 {parked.last(), m.key, m.from});
        }
        const QString sql = revwho ? QString("UPDATE %1 SET %2 = ?, REVWHO = ?, REVDATE = ? WHERE %3 = ? AND %2 = ?")
                                   : QString("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?");
        for (int i = 0; i < moved.size(); ++i) {
            const Moved& m = moved[i];
            m_connection.execute(sql.arg(child, parentRank, key),
                                 revwho ? QVariantList{m.to, who, stampDate, m.key, parked[i]}
                                        : QVariantList{m.to, m.key, parked[i]});
        }
    }
}

} // namespace kolvik
