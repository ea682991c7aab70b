#include "platform/data/MemDataset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <QHash>
#include "platform/data/Errors.h"

namespace vandra::data {
namespace {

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

// compareValues on two stored values of a field, read where the rows hold them.
int compareStored(const RowValues& x, const RowValues& y, int field, ColumnType type)
{
    const bool xNull = x.isNull(field);
    const bool yNull = y.isNull(field);
    if (xNull || yNull)
        return int(yNull) - int(xNull);
    if (isNumber(type)) {
        const std::optional<double> a = x.number(field);
        const std::optional<double> b = y.number(field);
        if (a && b)
            return *a < *b ? -1 : (*a > *b ? 1 : 0);
    } else if (type != ColumnType::Boolean) {
        const auto a = x.text(field);
        const auto b = y.text(field);
        if (a && b)
            return std::visit([](auto p, auto q) { return p.compare(q, Qt::CaseInsensitive); }, *a, *b);
    }
    return compareValues(x.value(field), y.value(field), type);
}

// compareValues of a key value with a stored one.
int compareWithStored(const QVariant& key, const RowValues& row, int field, ColumnType type)
{
    const bool keyNull = key.isNull();
    const bool rowNull = row.isNull(field);
    if (keyNull || rowNull)
        return int(rowNull) - int(keyNull);
    if (isNumber(type)) {
        if (const std::optional<double> number = row.number(field)) {
            const double x = key.toDouble();
            return x < *number ? -1 : (x > *number ? 1 : 0);
        }
    } else if (type != ColumnType::Boolean && key.typeId() == QMetaType::QString) {
        if (const auto text = row.text(field)) {
            const QStringView keyText(*static_cast<const QString*>(key.constData()));
            return std::visit([&](auto view) { return keyText.compare(view, Qt::CaseInsensitive); }, *text);
        }
    }
    return compareValues(key, row.value(field), type);
}

// The distinct case-folded texts of one field, held end to end in one buffer and found again through
// an open-addressing table. add() returns the number of a text's distinct form; ranks() gives, by that
// number, its place (from 1) in code-unit order, the order compareValues gives to texts.
class FoldedTexts {
public:
    // The text of a stored value.
    int add(const RowValues& row, int field)
    {
        const qsizetype start = m_buffer.size();
        if (const auto text = row.text(field))
            std::visit([this](auto view) { appendFolded(view); }, *text);
        else
            appendFolded(QStringView(row.value(field).toString()));
        const QStringView text(m_buffer.constData() + start, m_buffer.size() - start);
        const size_t hash = qHash(text);
        if (2 * (m_spans.size() + 1) > m_table.size())
            grow();
        const size_t mask = m_table.size() - 1;
        for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const int number = m_table[slot];
            if (number < 0) {
                m_table[slot] = int(m_spans.size());
                m_spans.push_back({start, text.size(), hash});
                return m_table[slot];
            }
            const Span& span = m_spans[size_t(number)];
            if (span.hash == hash && view(number) == text) {
                m_buffer.truncate(start);
                return number;
            }
        }
    }

    std::vector<int> ranks() const
    {
        // Sorted with the first sixteen code units beside each number, so that most comparisons end
        // within this array (names often share their first word); texts that share them are compared
        // from there on, in place.
        struct Entry {
            quint64 prefix[Words];
            int number;
        };
        std::vector<Entry> sorted(m_spans.size());
        for (size_t i = 0; i < m_spans.size(); ++i) {
            const QStringView text = view(int(i));
            for (int word = 0; word < Words; ++word)
                sorted[i].prefix[word] = prefixOf(text, 4 * word);
            sorted[i].number = int(i);
        }
        std::sort(sorted.begin(), sorted.end(), [this](const Entry& x, const Entry& y) {
            for (int word = 0; word < Words; ++word) {
                if (x.prefix[word] != y.prefix[word])
                    return x.prefix[word] < y.prefix[word];
            }
            const QStringView a = view(x.number);
            const QStringView b = view(y.number);
            const qsizetype common = std::min(a.size(), b.size());
            for (qsizetype i = 4 * Words; i < common; ++i) {
                if (a[i] != b[i])
                    return a[i].unicode() < b[i].unicode();
            }
            return a.size() < b.size();
        });
        std::vector<int> rank(sorted.size());
        for (size_t r = 0; r < sorted.size(); ++r)
            rank[size_t(sorted[r].number)] = int(r) + 1;
        return rank;
    }

private:
    static constexpr int Words = 4;  // of four code units each

    struct Span {
        qsizetype start;
        qsizetype length;
        size_t hash;
    };

    // Four code units from `from` on as one number in their order (missing ones 0).
    static quint64 prefixOf(QStringView text, qsizetype from)
    {
        quint64 prefix = 0;
        for (qsizetype i = from; i < from + 4; ++i)
            prefix = (prefix << 16) | (i < text.size() ? text.at(i).unicode() : 0);
        return prefix;
    }

    QStringView view(int number) const
    {
        const Span& span = m_spans[size_t(number)];
        return QStringView(m_buffer.constData() + span.start, span.length);
    }

    void grow()
    {
        m_table.assign(std::max<size_t>(64, 2 * m_table.size()), -1);
        const size_t mask = m_table.size() - 1;
        for (size_t number = 0; number < m_spans.size(); ++number) {
            size_t slot = m_spans[number].hash & mask;
            while (m_table[slot] >= 0)
                slot = (slot + 1) & mask;
            m_table[slot] = int(number);
        }
    }

    static char16_t unitOf(char c) { return char16_t(static_cast<unsigned char>(c)); }
    static char16_t unitOf(QChar c) { return c.unicode(); }

    // Plain ASCII is folded here; any other text as QString folds it.
    template <typename View>
    void appendFolded(View text)
    {
        const bool ascii = std::all_of(text.begin(), text.end(), [](auto c) { return unitOf(c) < 0x80; });
        if (!ascii) {
            m_buffer.append(text.toString().toCaseFolded());
            return;
        }
        const qsizetype start = m_buffer.size();
        m_buffer.resize(start + text.size());
        QChar* out = m_buffer.data() + start;
        for (const auto c : text) {
            const char16_t unit = unitOf(c);
            *out++ = QChar(unit >= u'A' && unit <= u'Z' ? char16_t(unit + 0x20) : unit);
        }
    }

    QString m_buffer;
    std::vector<Span> m_spans;
    std::vector<int> m_table;  // span numbers by hash slot; -1: free
};

// The dense ranks (from 1) of one field's numbers, by value.
std::vector<int> numberRanks(const std::vector<double>& numbers)
{
    // A NaN (a server can hold one) would break the sort's ordering: it sorts before every number.
    std::vector<std::pair<double, size_t>> sorted(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        sorted[i] = {std::isnan(numbers[i]) ? -std::numeric_limits<double>::infinity() : numbers[i], i};
    // Rows often come in key order already.
    if (!std::is_sorted(sorted.begin(), sorted.end()))
        std::sort(sorted.begin(), sorted.end());
    std::vector<int> ranks(numbers.size());
    int rank = 0;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (i == 0 || sorted[i].first != sorted[i - 1].first)
            ++rank;
        ranks[sorted[i].second] = rank;
    }
    return ranks;
}

// The number a stored numeric or yes/no value holds.
double numberOf(const RowValues& row, int field)
{
    const std::optional<double> number = row.number(field);
    return number ? *number : row.value(field).toDouble();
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

MemDataset::MemDataset(QObject* parent) : Dataset(parent) {}

MemDataset::~MemDataset()
{
    // Closed here, while this object is still whole: closing runs its handlers.
    try {
        Close();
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
    RowBuilder row(int(defs.size()));
    for (source.First(); !source.Eof(); source.Next()) {
        for (int i = 0; i < defs.size(); ++i) {
            if (sourceFields.at(i))
                row.set(i, sourceFields.at(i)->Value());
        }
        m_store.push_back(row.take());
    }
    m_orderValid = false;
    Open();
}

void MemDataset::AppendRecords(QList<QVariantList> rows)
{
    checkActive();
    CheckBrowseMode();
    const int width = int(storeDefs().size());
    m_store.reserve(m_store.size() + size_t(rows.size()));
    RowBuilder row(width);
    for (QVariantList& values : rows) {
        for (int i = 0; i < width && i < values.size(); ++i)
            row.set(i, values.at(i));
        m_store.push_back(row.take());
        values = QVariantList();  // freed as it goes, so that the rows are not held twice
    }
    m_orderValid = false;
    readAgain();
}

void MemDataset::AppendStoredRows(std::vector<RowValues> rows)
{
    checkActive();
    CheckBrowseMode();
    m_store.reserve(m_store.size() + rows.size());
    for (RowValues& row : rows)
        m_store.push_back(std::move(row));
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
    const RowValues& x = m_store[size_t(a)];
    const RowValues& y = m_store[size_t(b)];
    for (int i = 0; i < m_indexFields.size(); ++i) {
        if (const int c = compareStored(x, y, m_indexFields.at(i), m_indexTypes.at(i)))
            return c;
    }
    return 0;
}

int MemDataset::compareKey(const QVariantList& key, int row) const
{
    const RowValues& values = m_store[size_t(row)];
    for (int i = 0; i < key.size(); ++i) {
        if (const int c = compareWithStored(key.at(i), values, m_indexFields.at(i), m_indexTypes.at(i)))
            return c;
    }
    return 0;
}

void MemDataset::rebuildOrder()
{
    resolveIndex();
    m_order.clear();
    for (size_t id = 0; id < m_store.size(); ++id) {
        if (!m_store[id].isNone())
            m_order.push_back(int(id));
    }
    if (!m_indexFields.isEmpty())
        sortOrder();
    m_orderValid = true;
}

// Sorts m_order by the index fields in the order compareValues gives. Each row's key is computed once,
// as its rank (from 1; NULL 0) among the field's distinct values: texts by their case-folded form,
// numbers and truth values by value. When the ranks of all fields fit one 64-bit number, rows are
// sorted on that number alone; otherwise rank by rank.
void MemDataset::sortOrder()
{
    const size_t rows = m_order.size();
    const size_t width = size_t(m_indexFields.size());
    std::vector<std::vector<int>> ranks(width);
    std::vector<int> cardinality(width);
    for (size_t i = 0; i < width; ++i) {
        const int field = m_indexFields.at(int(i));
        const ColumnType type = m_indexTypes.at(int(i));
        std::vector<int>& rank = ranks[i];
        rank.assign(rows, 0);
        if (isNumber(type) || type == ColumnType::Boolean) {
            std::vector<double> numbers;
            std::vector<size_t> positions;
            for (size_t r = 0; r < rows; ++r) {
                const RowValues& row = m_store[size_t(m_order[r])];
                if (row.isNull(field))
                    continue;
                numbers.push_back(numberOf(row, field));
                positions.push_back(r);
            }
            const std::vector<int> byValue = numberRanks(numbers);
            for (size_t k = 0; k < positions.size(); ++k)
                rank[positions[k]] = byValue[k];
            cardinality[i] = byValue.empty() ? 0 : *std::max_element(byValue.begin(), byValue.end());
            continue;
        }
        FoldedTexts texts;
        for (size_t r = 0; r < rows; ++r) {
            const RowValues& row = m_store[size_t(m_order[r])];
            rank[r] = row.isNull(field) ? -1 : texts.add(row, field);
        }
        const std::vector<int> byText = texts.ranks();
        for (int& value : rank)
            value = value < 0 ? 0 : byText[size_t(value)];
        cardinality[i] = int(byText.size());
    }

    // Equal keys keep the order the rows were added in (ascending ids, the order m_order holds).
    std::vector<size_t> sorted(rows);
    std::iota(sorted.begin(), sorted.end(), 0);
    double span = 1;
    for (const int count : cardinality)
        span *= double(count) + 1;
    if (span < 1.8e19) {
        std::vector<std::pair<quint64, size_t>> keyed(rows);
        for (size_t r = 0; r < rows; ++r) {
            quint64 key = 0;
            for (size_t i = 0; i < width; ++i)
                key = key * quint64(cardinality[i] + 1) + quint64(ranks[i][r]);
            keyed[r] = {key, r};
        }
        if (!std::is_sorted(keyed.begin(), keyed.end()))
            std::sort(keyed.begin(), keyed.end());
        for (size_t r = 0; r < rows; ++r)
            sorted[r] = keyed[r].second;
    } else {
        std::sort(sorted.begin(), sorted.end(), [&ranks](size_t a, size_t b) {
            for (const std::vector<int>& rank : ranks) {
                if (rank[a] != rank[b])
                    return rank[a] < rank[b];
            }
            return a < b;
        });
    }
    std::vector<int> order(rows);
    for (size_t r = 0; r < rows; ++r)
        order[r] = m_order[sorted[r]];
    m_order = std::move(order);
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

int MemDataset::currentId() const
{
    return m_visible[size_t(RecNo() - 1)];
}

QVariantList MemDataset::StoredRow(int position) const
{
    return StoredValues(position).toVector();
}

RowValues MemDataset::StoredValues(int position) const
{
    if (!Active() || position < 0 || position >= int(m_visible.size()))
        return {};
    return m_store[size_t(m_visible[size_t(position)])];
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
    setFields(defs, {}, 0);
}

void MemDataset::readRows()
{
    if (!m_orderValid)
        rebuildOrder();
    m_visible.clear();
    m_visiblePosValid = false;
    reserveRows(m_order.size());
    m_visible.reserve(m_order.size());
    // Shared with the store until either side changes it. The references are taken in the store's
    // order, which is the order the rows lie in memory, rather than in the index order.
    std::vector<RowValues> shared(m_store.begin(), m_store.end());
    for (int id : m_order) {
        if (appendRow(std::move(shared[size_t(id)])))
            m_visible.push_back(id);
    }
}

void MemDataset::insertRow(QVector<QVariant>& values)
{
    const int id = int(m_store.size());
    m_store.push_back(storedPart(values));
    insertIntoOrder(id);
    m_visible.insert(m_visible.begin() + (RecNo() - 1), id);
    m_visiblePosValid = false;
}

void MemDataset::updateRow(QVector<QVariant>& values, const QVector<QVariant>&)
{
    const int id = currentId();
    removeFromOrder(id);
    m_store[size_t(id)] = storedPart(values);
    insertIntoOrder(id);
}

RowValues MemDataset::postedRow(const QVector<QVariant>&)
{
    // insertRow and updateRow stored it; an unchanged record's stored values are the row's own.
    return m_store[size_t(currentId())];
}

void MemDataset::deleteRow(const QVector<QVariant>&)
{
    const int id = currentId();
    removeFromOrder(id);
    m_store[size_t(id)] = RowValues();
    m_visible.erase(m_visible.begin() + (RecNo() - 1));
    m_visiblePosValid = false;
}

} // namespace vandra::data
