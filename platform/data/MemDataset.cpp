#include "platform/data/MemDataset.h"

#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/FilterExpression.h"

namespace vandra::data {
namespace {

// Dataset::Open asks for an open connection; in-memory datasets share one to an empty in-memory
// SQLite database that nothing reads. It is closed when the application object goes, while the SQL
// drivers are still loaded.
std::unique_ptr<Connection>& sharedConnection()
{
    static std::unique_ptr<Connection> connection;
    return connection;
}

Connection& memoryConnection()
{
    std::unique_ptr<Connection>& connection = sharedConnection();
    if (!connection) {
        connection = std::make_unique<Connection>();
        connection->openSqliteFile(QStringLiteral(":memory:"), true);
        if (QCoreApplication::instance())
            qAddPostRoutine([] { sharedConnection().reset(); });
    }
    return *connection;
}

bool isNumber(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::Float;
}

// Orders two values of one field: NULL first, numbers by value, text ignoring case.
int compareValues(const QVariant& a, const QVariant& b, ColumnType type)
{
    const bool aNull = a.isNull();
    const bool bNull = b.isNull();
    if (aNull || bNull)
        return int(bNull) - int(aNull);
    if (isNumber(type)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (type == ColumnType::Boolean)
        return int(a.toBool()) - int(b.toBool());
    // Texts are compared where they are held: sorting compares each row many times.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return static_cast<const QString*>(a.constData())->compare(*static_cast<const QString*>(b.constData()),
                                                                  Qt::CaseInsensitive);
    return a.toString().compare(b.toString(), Qt::CaseInsensitive);
}

QStringList splitNames(const QString& names)
{
    QStringList list;
    for (const QString& name : names.split(';', Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            list.append(name.trimmed());
    }
    return list;
}

} // namespace

MemDataset::MemDataset(QObject* parent) : Dataset(parent)
{
    SetConnection(&memoryConnection());
}

MemDataset::~MemDataset()
{
    // Detached here, while this object is still whole: closing runs its handlers.
    try {
        SetConnection(nullptr);
    } catch (const DataError&) {
        // A close handler failed while the dataset goes away; it is closed regardless.
    }
}

FieldDefs MemDataset::storeDefs() const
{
    return PersistentFieldDefs().isEmpty() ? m_loadedDefs : PersistentFieldDefs();
}

void MemDataset::CreateDataSet()
{
    Close();
    m_store.clear();
    m_order.clear();
    m_orderValid = true;
    Open();
}

void MemDataset::EmptyDataSet()
{
    if (Active())
        CheckBrowseMode();
    m_store.clear();
    m_order.clear();
    m_orderValid = true;
    m_visible.clear();
    m_visiblePosValid = false;
    if (Active())
        readAgain();
}

void MemDataset::LoadFromDataset(Dataset& source)
{
    if (!source.Active())
        throw DatasetStateError(QStringLiteral("%1: the source dataset is closed").arg(displayName()));
    Close();
    if (PersistentFieldDefs().isEmpty()) {
        m_loadedDefs.clear();
        for (int i = 0; i < source.FieldCount(); ++i) {
            if (source.Fields(i)->IsStored())
                m_loadedDefs.append(source.Fields(i)->Def());
        }
    }
    const FieldDefs defs = storeDefs();
    QList<const Field*> sourceFields;
    for (const FieldDef& def : defs)
        sourceFields.append(def.kind == FieldKind::Data ? source.FindField(def.name) : nullptr);
    m_store.clear();
    for (source.First(); !source.Eof(); source.Next()) {
        Values row(defs.size() + 1);
        for (int i = 0; i < defs.size(); ++i) {
            if (sourceFields.at(i))
                row[i] = sourceFields.at(i)->Value();
        }
        row[defs.size()] = int(m_store.size());
        m_store.push_back(std::move(row));
    }
    m_orderValid = false;
    Open();
}

void MemDataset::AppendRecords(const QList<QVariantList>& rows)
{
    checkActive();
    CheckBrowseMode();
    const qsizetype width = storeDefs().size();
    m_store.reserve(m_store.size() + size_t(rows.size()));
    for (const QVariantList& values : rows) {
        Values row(width + 1);
        for (qsizetype i = 0; i < values.size() && i < width; ++i)
            row[i] = values.at(i);
        row[width] = int(m_store.size());
        m_store.push_back(std::move(row));
    }
    m_orderValid = false;
    readAgain();
}

void MemDataset::AppendRecord(const QVariantList& values)
{
    Append();
    try {
        for (int i = 0; i < values.size() && i < FieldCount(); ++i) {
            if (Fields(i)->IsStored())
                Fields(i)->SetValue(values.at(i));
        }
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

// ---- index ----

void MemDataset::resolveIndex()
{
    const FieldDefs defs = storeDefs();
    QList<int> fields;
    QList<ColumnType> types;
    for (const QString& name : splitNames(m_indexText)) {
        int found = -1;
        for (int i = 0; i < defs.size() && found < 0; ++i) {
            if (defs.at(i).kind == FieldKind::Data && defs.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found < 0)
            throw FieldNotFoundError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), name));
        fields.append(found);
        types.append(defs.at(found).type);
    }
    m_indexFields = fields;
    m_indexTypes = types;
}

void MemDataset::SetIndexFieldNames(const QString& names)
{
    if (Active())
        CheckBrowseMode();
    const QString previous = m_indexText;
    m_indexText = names;
    try {
        resolveIndex();
    } catch (...) {
        m_indexText = previous;
        throw;
    }
    m_orderValid = false;
    if (Active())
        readAgain();
}

int MemDataset::compareRows(int a, int b) const
{
    const Values& x = m_store[size_t(a)];
    const Values& y = m_store[size_t(b)];
    for (int i = 0; i < m_indexFields.size(); ++i) {
        const int field = m_indexFields.at(i);
        if (const int c = compareValues(x.at(field), y.at(field), m_indexTypes.at(i)))
            return c;
    }
    return 0;
}

int MemDataset::compareKey(const QVariantList& key, int row) const
{
    const Values& values = m_store[size_t(row)];
    for (int i = 0; i < key.size(); ++i) {
        if (const int c = compareValues(key.at(i), values.at(m_indexFields.at(i)), m_indexTypes.at(i)))
            return c;
    }
    return 0;
}

void MemDataset::rebuildOrder()
{
    resolveIndex();
    m_order.clear();
    for (size_t id = 0; id < m_store.size(); ++id) {
        if (!m_store[id].isEmpty())
            m_order.push_back(int(id));
    }
    if (!m_indexFields.isEmpty())
        sortOrder();
    m_orderValid = true;
}

// Sorts m_order by the index fields in the order compareValues gives, on keys computed once per row
// (NULL first, numbers as doubles, texts case-folded) rather than per comparison.
void MemDataset::sortOrder()
{
    struct Key {
        bool null;
        double number;
        QString text;
    };
    const int width = int(m_indexFields.size());
    std::vector<Key> keys(m_store.size() * size_t(width));
    for (const int id : m_order) {
        const Values& values = m_store[size_t(id)];
        for (int i = 0; i < width; ++i) {
            const QVariant& value = values.at(m_indexFields.at(i));
            Key& key = keys[size_t(id) * size_t(width) + size_t(i)];
            key.null = value.isNull();
            if (key.null)
                continue;
            const ColumnType type = m_indexTypes.at(i);
            if (isNumber(type))
                key.number = value.toDouble();
            else if (type == ColumnType::Boolean)
                key.number = value.toBool() ? 1 : 0;
            else
                key.text = value.toString().toCaseFolded();
        }
    }
    // Equal keys keep the order the rows were added in (ascending ids).
    std::sort(m_order.begin(), m_order.end(), [&](int a, int b) {
        for (int i = 0; i < width; ++i) {
            const Key& x = keys[size_t(a) * size_t(width) + size_t(i)];
            const Key& y = keys[size_t(b) * size_t(width) + size_t(i)];
            if (x.null || y.null) {
                if (x.null != y.null)
                    return x.null;
                continue;
            }
            if (x.number != y.number)
                return x.number < y.number;
            if (const int c = x.text.compare(y.text))
                return c < 0;
        }
        return a < b;
    });
}

void MemDataset::insertIntoOrder(int id)
{
    if (!m_orderValid)
        return;
    // After equal keys, so that rows with one key keep the order they were added in.
    const auto at = std::upper_bound(m_order.begin(), m_order.end(), id,
                                     [this](int a, int b) { return compareRows(a, b) < 0; });
    m_order.insert(at, id);
}

void MemDataset::removeFromOrder(int id)
{
    if (!m_orderValid)
        return;
    auto range = std::equal_range(m_order.begin(), m_order.end(), id,
                                  [this](int a, int b) { return compareRows(a, b) < 0; });
    const auto at = std::find(range.first, range.second, id);
    if (at != range.second)
        m_order.erase(at);
    else
        m_orderValid = false;
}

bool MemDataset::FindKey(const QVariantList& values)
{
    checkActive();
    CheckBrowseMode();
    const int position = KeyPosition(values);
    if (position < 0)
        return false;
    SetRecNo(position + 1);
    return true;
}

int MemDataset::KeyPosition(const QVariantList& values)
{
    if (values.size() > m_indexFields.size())
        return -1;
    QVariantList key;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (!value.isNull() && isNumber(m_indexTypes.at(i)) && value.typeId() != QMetaType::Bool) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                return -1;  // no number field holds this
            key.append(number);
        } else {
            key.append(value);
        }
    }
    if (!m_orderValid)
        rebuildOrder();
    auto at = std::lower_bound(m_order.begin(), m_order.end(), 0,
                               [&](int row, int) { return compareKey(key, row) > 0; });
    for (; at != m_order.end() && compareKey(key, *at) == 0; ++at) {
        const int position = visiblePosition(*at);
        if (position >= 0)
            return position;
    }
    return -1;
}

// ---- rows ----

int MemDataset::rowId(const QVector<QVariant>& values) const
{
    return values.at(FieldCount()).toInt();
}

int MemDataset::visiblePosition(int id)
{
    if (!m_visiblePosValid) {
        m_visiblePos.assign(m_store.size(), -1);
        for (size_t i = 0; i < m_visible.size(); ++i)
            m_visiblePos[size_t(m_visible[i])] = int(i);
        m_visiblePosValid = true;
    }
    return id < int(m_visiblePos.size()) ? m_visiblePos[size_t(id)] : -1;
}

void MemDataset::prepareOpen()
{
    const FieldDefs defs = storeDefs();
    if (defs.isEmpty())
        throw DatasetStateError(QStringLiteral("%1: an in-memory dataset needs its fields before it opens").arg(displayName()));
    setFields(defs, {}, 1);
}

void MemDataset::readRows()
{
    if (!m_orderValid)
        rebuildOrder();
    std::unique_ptr<FilterExpression> filter;
    if (Filtered() && !Filter().trimmed().isEmpty()) {
        filter = std::make_unique<FilterExpression>(Filter(), [this](const QString& name) {
            const Field* field = FindField(name);
            return field && field->IsStored() ? field->Index() : -1;
        });
    }
    m_visible.clear();
    m_visiblePosValid = false;
    for (int id : m_order) {
        Values values = m_store[size_t(id)];
        if (filter && !filter->matches(values))
            continue;
        m_visible.push_back(id);
        appendRow(std::move(values));
    }
}

void MemDataset::insertRow(QVector<QVariant>& values)
{
    const int id = int(m_store.size());
    values[FieldCount()] = id;
    m_store.push_back(values);
    insertIntoOrder(id);
    m_visible.insert(m_visible.begin() + (RecNo() - 1), id);
    m_visiblePosValid = false;
}

void MemDataset::updateRow(QVector<QVariant>& values)
{
    const int id = rowId(values);
    removeFromOrder(id);
    m_store[size_t(id)] = values;
    insertIntoOrder(id);
}

void MemDataset::deleteRow(const QVector<QVariant>& values)
{
    const int id = rowId(values);
    removeFromOrder(id);
    m_store[size_t(id)].clear();
    m_visible.erase(m_visible.begin() + (RecNo() - 1));
    m_visiblePosValid = false;
}

} // namespace vandra::data
