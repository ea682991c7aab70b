/*
 * Assembles the SQL text for one searched table and moves the keys its query returns into an
 * in-memory key set. The constructor checks the key count, so the other methods read key 0, and
 * key 1 with a junction, without checking again. evaluation() puts the keys first and in order,
 * and appendKeyRows() depends on that because it copies by position. createKeyTable() has to run
 * before it, since the field count of the key set decides how many columns are copied.
 */
#include "query/core/condsql.h"

#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"

namespace tessik {

// Keeps references to both arguments, so they must outlive this object.
ConditionSql::ConditionSql(SqlNames& names, const TSearchTable& table) : m_names(names), m_table(table)
{
    if (table.KeyCount() == 0)
        throw vandra::data::DataError(QStringLiteral("The table \"%1\" has no key fields to select records by.")
                                          .arg(table.TableName()));
    if (junction() && table.KeyCount() < 2)
        throw vandra::data::DataError(QStringLiteral("The table \"%1\" has no second key to join it to \"%2\".")
                                          .arg(table.TableName(), table.JunctionTable()));
}

QString ConditionSql::keyList() const
{
    // With keys K1 and K2 this gives "J.K1,T.K2" through a junction J and "T.K1,T.K2" without one.
    QString list = m_names.column(junction() ? m_table.JunctionTable() : m_table.TableName(), m_table.KeyField(0));
    for (int i = 1; i < m_table.KeyCount(); ++i)
        list += ',' + column(m_table.KeyField(i));
    return list;
}

QString ConditionSql::from() const
{
    return junction() ? m_names.table(m_table.JunctionTable()) + ',' + table() : table();
}

QString ConditionSql::join() const
{
    if (!junction())
        return {};
    const QString second = m_table.KeyField(1);
    return '(' + column(second) + QStringLiteral(" = ") + m_names.column(m_table.JunctionTable(), second) + ')';
}

QString ConditionSql::restriction(bool first) const
{
    if (!junction())
        return {};
    const QString second = m_table.KeyField(1);
    return (first ? QStringLiteral("where ") : QStringLiteral("AND ")) + column(second) + QStringLiteral(" in (select ")
           + m_names.column(m_table.JunctionTable(), second) + QStringLiteral(" from ")
           + m_names.table(m_table.JunctionTable()) + QStringLiteral(") ");
}

QString ConditionSql::evaluation(const QString& condition) const
{
    // The condition goes in without brackets. AND binds tighter than OR, so a condition with an
    // outer OR must bring its own when a junction adds the join.
    QString sql = QStringLiteral("select ") + keyList() + QStringLiteral(" from ") + from() + QStringLiteral(" where ")
                  + condition;
    if (junction())
        sql += QStringLiteral(" AND ") + join();
    return sql;
}

void createKeyTable(vandra::data::MemDataset& keyTable, const QStringList& keys)
{
    vandra::data::FieldDefs defs;
    for (const QString& key : keys)
        defs.append(vandra::data::memField(key, vandra::data::ColumnType::Integer));
    keyTable.Close();
    keyTable.SetFieldDefs(defs);
    keyTable.CreateDataSet();
    keyTable.SetIndexFieldNames(keys.join(';'));
}

void appendKeyRows(vandra::data::Query& rows, vandra::data::MemDataset& keyTable)
{
    const int keys = keyTable.FieldCount();
    QList<QVariantList> keyRows;
    keyRows.reserve(rows.RecordCount());
    for (int row = 0; row < rows.RecordCount(); ++row) {
        QVariantList values;
        values.reserve(keys);
        // Columns after the keys are ignored, and each key value is converted to the integer type
        // of its field.
        for (int i = 0; i < keys; ++i)
            values.append(vandra::data::asFieldType(rows.valueAt(row, i), vandra::data::ColumnType::Integer));
        keyRows.append(std::move(values));
    }
    keyTable.AppendRecords(std::move(keyRows));
}

} // namespace tessik
