#include "query/core/combine.h"

#include <algorithm>
#include <vector>
#include <QScopeGuard>
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"
#include "platform/data/Statement.h"
#include "query/core/condsql.h"
#include "query/core/searchtree.h"
#include "query/core/tkclasses.h"

namespace tessik {
namespace {

constexpr int MaxJoinDepth = 20;

// A key value as the data layer holds it (int in a key set, qlonglong from SQLite), read without
// converting through QVariant's general path. NULL reads as 0.
qint64 keyValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int*>(value.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(value.constData());
    default:
        return value.toLongLong();
    }
}

// The rows of a key set reduced to their first `width` values, in key order, each once. The key set is
// opened for reading and left as it was.
KeyRows reducedRows(vandra::data::MemDataset& keySet, int width)
{
    const bool active = keySet.Active();
    const auto restore = qScopeGuard([&] { keySet.SetActive(active); });
    keySet.Open();
    if (keySet.FieldCount() < width)
        throw vandra::data::DataError(QStringLiteral("The key set \"%1\" has fewer than %2 keys.")
                                          .arg(keySet.objectName()).arg(width));
    const int count = keySet.RecordCount();
    KeyRows rows(width);
    rows.reserve(count);
    std::vector<qint64> key(static_cast<size_t>(width));
    for (int row = 0; row < count; ++row) {
        for (int i = 0; i < width; ++i)
            key[size_t(i)] = keyValue(keySet.valueAt(row, i));
        rows.append(key);
    }
    rows.sortUnique();
    return rows;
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

KeyRows CombineKeySets(CombineOperation operation, const QList<vandra::data::MemDataset*>& operands, int depth)
{
    if (operands.isEmpty() || ((operation == CombineOperation::AndNot || operation == CombineOperation::NotAnd)
                               && operands.size() != 2))
        throw vandra::data::DataError(QStringLiteral("The combination has the wrong number of conditions."));
    const auto reduced = [&](qsizetype operand) { return reducedRows(*operands.at(operand), depth); };
    switch (operation) {
    case CombineOperation::And:
    case CombineOperation::Or: {
        const int keep = operation == CombineOperation::And ? InBoth : OnlyFirst | InBoth | OnlySecond;
        KeyRows result = reduced(0);
        for (qsizetype i = 1; i < operands.size(); ++i)
            result = mergeKeyRows(result, reduced(i), keep);
        return result;
    }
    case CombineOperation::AndNot:
        return mergeKeyRows(reduced(0), reduced(1), OnlyFirst);
    case CombineOperation::NotAnd:
        return mergeKeyRows(reduced(0), reduced(1), OnlySecond);
    }
    return KeyRows(depth);
}

KeyRows ComplementKeys(TCondition& condition, const SearchTree& tree, SqlNames& names, vandra::data::Query& rows)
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
    // In key order, so that the rows need no sorting here.
    statement += QStringLiteral(" order by ") + sql.keyList();
    if (!rows.GetConnection())
        throw vandra::data::DataError(QStringLiteral("The complement has no database connection to read from."));
    // Read straight from the statement: the table's key rows are many and are needed once.
    vandra::data::Statement read(*rows.GetConnection(), statement);
    read.exec();
    const int width = table.KeyCount();
    KeyRows all(width);
    std::vector<qint64> key(static_cast<size_t>(width));
    while (read.next()) {
        for (int i = 0; i < width; ++i)
            key[size_t(i)] = keyValue(read.value(i));
        all.append(key);
    }
    all.sortUnique();
    return mergeKeyRows(all, reducedRows(condition.KeyTable(), width), OnlyFirst);
}

void FillKeySet(vandra::data::MemDataset& keySet, const QStringList& keys, const KeyRows& rows)
{
    createKeyTable(keySet, keys);
    // The key fields are Integer fields, which hold int.
    const qsizetype filled = std::min<qsizetype>(keys.size(), rows.width());
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const KeyRow key = rows.row(row);
        QVariantList line(keys.size());
        for (qsizetype i = 0; i < filled; ++i)
            line[i] = QVariant(int(key[size_t(i)]));
        values.append(std::move(line));
    }
    keySet.AppendRecords(std::move(values));
}

} // namespace tessik
