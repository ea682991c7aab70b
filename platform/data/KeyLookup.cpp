/*
 * Prepares one SELECT with a placeholder per key column and runs it again whenever the key differs
 * from the last one read.
 */
#include "platform/data/KeyLookup.h"

#include <QScopeGuard>
#include <QStringList>
#include "platform/data/Field.h"

namespace vandra::data {
namespace {

QString selectByKey(const Connection& connection, const FieldDef& def)
{
    QStringList conditions;
    // Placeholders follow the order of the names, so for "A;B" the key values must come as A, then
    // B.
    for (const QString& column : def.lookupKeyField.split(';'))
        conditions << connection.quoteName(column) + QStringLiteral(" = ?");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(connection.quoteName(def.lookupResultField), connection.quoteName(def.lookupDataset),
             conditions.join(QStringLiteral(" AND ")));
}

} // namespace

KeyLookup::KeyLookup(const Connection& connection, const FieldDef& def)
    : m_type(def.type), m_select(connection, selectByKey(connection, def))
{
}

QVariant KeyLookup::value(const QVariantList& key)
{
    if (m_known && key == m_key)
        return m_value;
    // Cleared first, so that a read that throws leaves nothing cached.
    m_known = false;
    for (int i = 0; i < key.size(); ++i)
        m_select.bind(i, key.at(i));
    m_select.exec();
    const auto done = qScopeGuard([this] { m_select.finish(); });
    // A key without a row is cached too, as NULL.
    const QVariant read = m_select.next() ? asFieldType(m_select.value(0), m_type) : QVariant();
    m_key = key;
    m_value = read;
    m_known = true;
    return m_value;
}

} // namespace vandra::data
