#include "query/html/pagestatements.h"

#include <algorithm>
#include <optional>

#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/JetSql.h"
#include "platform/data/Statement.h"
#include "query/core/dmglob1.h"
#include "query/html/pagecontext.h"

namespace tessik {

using vandra::data::ColumnType;

struct PageStatements::Prepared {
    Prepared(const vandra::data::Connection& connection, const QString& sql)
        : sql(sql), statement(connection, vandra::data::translateJetSql(sql, connection.kind()))
    {
    }

    // Every row, each value in the form a query dataset's field gives it (see readValue).
    SectionRows read(const QVariantList& params)
    {
        try {
            for (int i = 0; i < params.size(); ++i)
                statement.bind(i, params.at(i));
            statement.exec();
            // The columns and their types are taken on the first run, as a query dataset takes them when
            // it opens. The pages select table columns, whose declared types stay from run to run; an
            // aggregate (typed by its first value on SQLite) is read as a number either way.
            if (!names) {
                auto byName = std::make_shared<QList<QByteArray>>();
                for (const vandra::data::ResultColumn& column : statement.columns()) {
                    byName->append(column.name.toUtf8());
                    types.append(column.type);
                }
                names = std::move(byName);
            }
            SectionRows rows;
            while (statement.next()) {
                QVariantList values;
                values.reserve(types.size());
                for (int i = 0; i < types.size(); ++i)
                    values.append(readValue(statement.value(i), types.at(i)));
                rows.append(SectionRow(names, std::move(values)));
            }
            statement.finish();
            return rows;
        } catch (const vandra::data::DatabaseError& e) {
            statement.finish();
            throw vandra::data::DatabaseError(e.message() + QLatin1Char('\n') + sql);
        }
    }

    // A yes/no column reads as bool, every other value as Field::Value gives it.
    static QVariant readValue(const QVariant& value, ColumnType type)
    {
        if (type != ColumnType::Boolean)
            return vandra::data::asFieldType(value, type);
        if (value.isNull())
            return {};
        return value.typeId() == QMetaType::Bool ? value : QVariant(value.toInt() != 0);
    }

    const QString sql;
    vandra::data::Statement statement;
    std::shared_ptr<const QList<QByteArray>> names;
    QList<ColumnType> types;
    std::optional<SectionRows> kept;  // the rows of a statement without parameters
};

PageStatements::PageStatements(PageContext& context) : m_ctx(context)
{
    m_ctx.Statements = this;
}

PageStatements::~PageStatements()
{
    m_ctx.Statements = nullptr;
}

PageStatements::Prepared& PageStatements::prepared(const QString& sql)
{
    auto found = m_prepared.find(sql);
    if (found == m_prepared.end())
        found = m_prepared.emplace(sql, std::make_unique<Prepared>(m_ctx.Database(), sql)).first;
    return *found->second;
}

SectionRows PageStatements::rows(const QString& sql, const QVariantList& params)
{
    Prepared& prepared = this->prepared(sql);
    // A statement without parameters (the database version of every page) reads the same rows
    // throughout the read transaction: they are read once.
    if (!params.isEmpty())
        return prepared.read(params);
    if (!prepared.kept)
        prepared.kept = prepared.read(params);
    return *prepared.kept;
}

void PageStatements::setBatch(PageBatch which, const QList<qlonglong>& keys)
{
    Batch& batch = m_batches[std::size_t(which)];
    batch.rows.clear();
    batch.keys = keys.first(std::min(keys.size(), MaxBatchKeys));
    batch.members = QSet<qlonglong>(batch.keys.cbegin(), batch.keys.cend());
    // The statement of a batch is made for a power of two of keys, the last repeated to fill it, so that
    // batches of other sizes share a few prepared statements.
    if (!batch.keys.isEmpty()) {
        qsizetype marks = 16;
        while (marks < batch.keys.size())
            marks *= 2;
        batch.keys.resize(marks, batch.keys.last());
    }
}

SectionRows PageStatements::keyedRows(const KeyedSelect& select, PageBatch which, const QList<qlonglong>& keys)
{
    Batch& batch = m_batches[std::size_t(which)];
    const auto inBatch = [&](qlonglong key) { return batch.members.contains(key); };
    if (!std::all_of(keys.cbegin(), keys.cend(), inBatch))
        return rows(select.sql(keys.size()), QVariantList(keys.cbegin(), keys.cend()));
    // Found by its parts: the batch's statement (with a mark per key) is made only on its first use.
    const QString parts = select.select + QChar(0) + select.keyColumn + QChar(0) + select.condition + QChar(0) + select.order;
    auto found = batch.rows.find(parts);
    if (found == batch.rows.end()) {
        BatchRows read;
        read.rows = prepared(select.sql(batch.keys.size(), true)).read(QVariantList(batch.keys.cbegin(), batch.keys.cend()));
        for (qsizetype i = 0; i < read.rows.size(); ++i)
            read.positions[read.rows.at(i).at(0).toLongLong()].append(i);
        found = batch.rows.emplace(parts, std::move(read)).first;
    }
    const BatchRows& read = found->second;
    QList<qsizetype> positions;
    for (const qlonglong key : keys)
        positions += read.positions.value(key);
    // The rows of several keys keep the statement's order; a key named twice gives its rows once.
    if (keys.size() > 1) {
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    }
    SectionRows rows;
    rows.reserve(positions.size());
    for (const qsizetype i : positions)
        rows.append(read.rows.at(i));
    return rows;
}

PageStatements::KeySet::KeySet(std::vector<qlonglong> keys) : m_sorted(std::move(keys))
{
    std::sort(m_sorted.begin(), m_sorted.end());
    if (m_sorted.empty())
        return;
    // Record numbers are mostly dense: a bit per number in their range stays in the cache where a hash
    // set of them does not. Sparse numbers keep the sorted list.
    const qlonglong range = m_sorted.back() - m_sorted.front() + 1;
    if (range / 64 > qlonglong(m_sorted.size()) + 1024)
        return;
    m_first = m_sorted.front();
    m_bits.assign(std::size_t(range), false);
    for (const qlonglong key : m_sorted)
        m_bits[std::size_t(key - m_first)] = true;
    m_sorted.clear();
}

bool PageStatements::KeySet::contains(qlonglong key) const
{
    if (m_bits.empty())
        return std::binary_search(m_sorted.begin(), m_sorted.end(), key);
    return key >= m_first && key - m_first < qlonglong(m_bits.size()) && m_bits[std::size_t(key - m_first)];
}

bool PageStatements::mayHaveRows(const QString& table, const QString& keyColumn, qlonglong key)
{
    // Looked up by table and then column, so that a page's many lookups make no new string.
    auto& columns = m_keys[table];
    auto found = columns.find(keyColumn);
    if (found == columns.end()) {
        std::vector<qlonglong> keys;
        const QByteArray column = keyColumn.toLatin1();
        for (const SectionRow& row : rows(QStringLiteral("select distinct ") + keyColumn + QStringLiteral(" from ") + table, {})) {
            if (!row.isNull(column.constData()))
                keys.push_back(row.value(column.constData()).toLongLong());
        }
        found = columns.emplace(keyColumn, KeySet(std::move(keys))).first;
    }
    return found->second.contains(key);
}

SectionRows PageStatements::runOnce(PageContext& context, const QString& sql, const QVariantList& params)
{
    return Prepared(context.Database(), sql).read(params);
}

} // namespace tessik
