#include "query/core/combine.h"

#include <algorithm>
#include <QScopeGuard>
#include <QSet>
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"
#include "query/core/condsql.h"
#include "query/core/dmglob1.h"
#include "query/core/searchtree.h"
#include "query/core/tkclasses.h"

namespace tessik {
namespace {

constexpr int MaxJoinDepth = 20;

QList<KeyRow> distinct(const QList<KeyRow>& rows)
{
    QSet<KeyRow> seen;
    QList<KeyRow> result;
    for (const KeyRow& row : rows) {
        if (!seen.contains(row)) {
            seen.insert(row);
            result.append(row);
        }
    }
    return result;
}

} // namespace

int SharedJoinDepth(const QList<const TCondition*>& conditions)
{
    if (conditions.isEmpty())
        return 0;
    int depth = MaxJoinDepth;
    for (const TCondition* condition : conditions)
        depth = std::min({depth, int(condition->Keys().size()), int(condition->Tables().size())});
    const TCondition& first = *conditions.first();
    const auto agree = [&](int at) {
        return std::all_of(conditions.begin(), conditions.end(),
                           [&](const TCondition* c) { return c->TableAt(at - 1) == first.TableAt(at - 1); });
    };
    while (depth > 1 && !agree(depth))
        --depth;
    return depth;
}

QList<KeyRow> ReducedRows(vandra::data::MemDataset& keySet, int depth)
{
    const bool active = keySet.Active();
    const auto restore = qScopeGuard([&] { keySet.SetActive(active); });
    keySet.Open();
    const int width = std::min(depth, keySet.FieldCount());
    QList<KeyRow> rows;
    rows.reserve(keySet.RecordCount());
    for (int row = 0; row < keySet.RecordCount(); ++row) {
        KeyRow key;
        key.reserve(width);
        for (int i = 0; i < width; ++i)
            key.append(keySet.valueAt(row, i).toLongLong());
        rows.append(std::move(key));
    }
    return distinct(rows);
}

QList<KeyRow> CombineKeySets(CombineOperation operation, const QList<vandra::data::MemDataset*>& operands, int depth)
{
    if (operands.isEmpty() || ((operation == CombineOperation::AndNot || operation == CombineOperation::NotAnd)
                               && operands.size() != 2))
        throw vandra::data::DataError(QStringLiteral("The combination has the wrong number of conditions."));
    const auto without = [](const QList<KeyRow>& rows, const QList<KeyRow>& removed) {
        const QSet<KeyRow> drop(removed.begin(), removed.end());
        QList<KeyRow> kept;
        for (const KeyRow& row : rows) {
            if (!drop.contains(row))
                kept.append(row);
        }
        return kept;
    };
    switch (operation) {
    case CombineOperation::And: {
        QList<KeyRow> result = ReducedRows(*operands.first(), depth);
        for (qsizetype i = 1; i < operands.size(); ++i) {
            const QList<KeyRow> other = ReducedRows(*operands.at(i), depth);
            const QSet<KeyRow> found(other.begin(), other.end());
            result.removeIf([&](const KeyRow& row) { return !found.contains(row); });
        }
        return result;
    }
    case CombineOperation::Or: {
        QList<KeyRow> all;
        for (vandra::data::MemDataset* operand : operands)
            all.append(ReducedRows(*operand, depth));
        return distinct(all);
    }
    case CombineOperation::AndNot:
        return without(ReducedRows(*operands.at(0), depth), ReducedRows(*operands.at(1), depth));
    case CombineOperation::NotAnd:
        return without(ReducedRows(*operands.at(1), depth), ReducedRows(*operands.at(0), depth));
    }
    return {};
}

QList<KeyRow> ComplementKeys(TCondition& condition, const SearchTree& tree, SqlNames& names, vandra::data::Query& rows)
{
    if (condition.Tables().isEmpty() || condition.Keys().isEmpty())
        throw vandra::data::DataError(QStringLiteral("The condition has no table to take the complement in."));
    const QString last = condition.Tables().last();
    const int position = tree.TableIndex(last);
    if (position < 0)
        throw vandra::data::DataError(QStringLiteral("The table \"%1\" is not in the database tree.").arg(last));
    // The condition's keys, which after a combination may be fewer than the table's own.
    TSearchTable table = tree.SearchTableAt(position);
    table.SetKeyFieldsText(condition.KeysText());
    const ConditionSql sql(names, table);
    QString statement = QStringLiteral("select distinct ") + sql.keyList() + QStringLiteral(" from ") + sql.from();
    if (!sql.join().isEmpty())
        statement += QStringLiteral(" where ") + sql.join();
    TdmGlobalC::Run(rows, statement);
    const auto close = qScopeGuard([&] { rows.Close(); });
    const int width = table.KeyCount();
    QList<KeyRow> all;
    all.reserve(rows.RecordCount());
    for (int row = 0; row < rows.RecordCount(); ++row) {
        KeyRow key;
        for (int i = 0; i < width; ++i)
            key.append(rows.valueAt(row, i).toLongLong());
        all.append(std::move(key));
    }
    const QList<KeyRow> own = ReducedRows(condition.KeyTable(), width);
    const QSet<KeyRow> drop(own.begin(), own.end());
    all.removeIf([&](const KeyRow& row) { return drop.contains(row); });
    return distinct(all);
}

void FillKeySet(vandra::data::MemDataset& keySet, const QStringList& keys, const QList<KeyRow>& rows)
{
    createKeyTable(keySet, keys);
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const KeyRow& row : rows) {
        QVariantList line;
        for (qsizetype i = 0; i < keys.size(); ++i)
            line.append(i < row.size() ? vandra::data::asFieldType(QVariant(row.at(i)), vandra::data::ColumnType::Integer)
                                        : QVariant());
        values.append(std::move(line));
    }
    keySet.AppendRecords(std::move(values));
}

} // namespace tessik
