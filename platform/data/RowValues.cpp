/*
 * Packs a row's values into one reference-counted block and reads them back in the type they were
 * given. A builder gathers a tag and an 8-byte payload per slot, with the texts in one buffer, and
 * take() copies them into a block of exactly the size needed. Copying a row only raises the count
 * and the last owner frees the block, so a finished block must stay unchanged. Readers switch on
 * the tag, since a payload alone does not tell a number from a text's place or a QVariant pointer.
 */
#include "platform/data/RowValues.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include "platform/data/Errors.h"

namespace vandra::data {
namespace {

// Null must stay first: a builder cell starts with tag 0, which is what makes a slot never set
// read as NULL. TypedNull has the type's id as payload, Other a pointer to a QVariant the block
// owns.
enum Tag : quint8 { Null, TypedNull, Int, LongLong, Double, Bool, Latin1, Utf16, Other };

// Both parts must fit 32 bits: offset 6 and length 3 give 0x0000000600000003. The length is in
// bytes, so for UTF-16 it is twice the number of code units.
quint64 textPlace(qsizetype offset, qsizetype length)
{
    return (quint64(offset) << 32) | quint64(length);
}

quint32 placeOffset(quint64 payload)
{
    return quint32(payload >> 32);
}

quint32 placeLength(quint64 payload)
{
    return quint32(payload & 0xffffffffu);
}

// ORs the bytes together, eight at a time, and tests the top bits once at the end; a byte of 0x80
// or more anywhere leaves one set. memcpy is used because the text may start at an unaligned
// address.
bool isAscii(const char* data, qsizetype length)
{
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        any |= word;
    }
    for (; i < length; ++i)
        any |= static_cast<unsigned char>(data[i]);
    return (any & 0x8080808080808080ull) == 0;
}

} // namespace

// Laid out as: the header, one 8-byte payload per slot, one tag per slot, then the texts.
struct RowValues::Block {
    std::atomic<int> references;
    quint16 count;
    // Nonzero when a slot holds a QVariant; other rows are released without a walk over their
    // tags.
    quint16 hasOthers;

    quint64* payloads() { return reinterpret_cast<quint64*>(this + 1); }
    const quint64* payloads() const { return reinterpret_cast<const quint64*>(this + 1); }
    const quint8* tags() const { return reinterpret_cast<const quint8*>(payloads() + count); }
    quint8* tags() { return reinterpret_cast<quint8*>(payloads() + count); }
    // Rounded up to an even offset for the UTF-16 texts: with an 8-byte header, 3 slots end at 8 +
    // 27 = 35, so the texts start at 36.
    static size_t textStart(int count) { return (sizeof(Block) + 9 * size_t(count) + 1) & ~size_t(1); }
    const char* texts() const { return reinterpret_cast<const char*>(this) + textStart(count); }
    char* texts() { return reinterpret_cast<char*>(this) + textStart(count); }

    void release()
    {
        // fetch_sub returns the count before the subtraction, so only the owner that finds 1 goes
        // on to free the block.
        if (references.fetch_sub(1, std::memory_order_acq_rel) != 1)
            return;
        if (hasOthers) {
            for (int i = 0; i < count; ++i) {
                if (tags()[i] == Other)
                    delete reinterpret_cast<QVariant*>(payloads()[i]);
            }
        }
        this->~Block();
        std::free(this);
    }
};

RowValues::RowValues(const QVector<QVariant>& values)
{
    RowBuilder builder(int(values.size()));
    for (int i = 0; i < values.size(); ++i)
        builder.set(i, values.at(i));
    *this = builder.take();
}

RowValues::RowValues(const RowValues& other) noexcept : m_block(other.m_block)
{
    if (m_block)
        m_block->references.fetch_add(1, std::memory_order_relaxed);
}

RowValues& RowValues::operator=(const RowValues& other) noexcept
{
    // The new block gains its reference before the old one loses its own. Assigning a row to
    // itself then counts 1, 2, 1; the other order would reach 0 and free the block still in use.
    if (other.m_block)
        other.m_block->references.fetch_add(1, std::memory_order_relaxed);
    if (m_block)
        m_block->release();
    m_block = other.m_block;
    return *this;
}

RowValues& RowValues::operator=(RowValues&& other) noexcept
{
    if (this != &other) {
        if (m_block)
            m_block->release();
        m_block = other.m_block;
        other.m_block = nullptr;
    }
    return *this;
}

RowValues::~RowValues()
{
    if (m_block)
        m_block->release();
}

int RowValues::size() const
{
    return m_block ? m_block->count : 0;
}

bool RowValues::isNull(int slot) const
{
    if (!m_block || slot < 0 || slot >= m_block->count)
        return true;
    const quint8 tag = m_block->tags()[slot];
    if (tag == Other)
        return reinterpret_cast<const QVariant*>(m_block->payloads()[slot])->isNull();
    return tag == Null || tag == TypedNull;
}

bool RowValues::isBoolOrPlainNull(int slot) const
{
    if (!m_block || slot < 0 || slot >= m_block->count)
        return true;
    const quint8 tag = m_block->tags()[slot];
    return tag == Null || tag == Bool;
}

QVariant RowValues::value(int slot) const
{
    if (!m_block || slot < 0 || slot >= m_block->count)
        return {};
    const quint64 payload = m_block->payloads()[slot];
    switch (m_block->tags()[slot]) {
    case TypedNull:
        return QVariant(QMetaType(int(payload)));
    case Int:
        return QVariant(int(qint64(payload)));
    case LongLong:
        return QVariant(qlonglong(payload));
    case Double: {
        double number;
        std::memcpy(&number, &payload, sizeof number);
        return QVariant(number);
    }
    case Bool:
        return QVariant(payload != 0);
    case Latin1:
        // Keeps an empty text apart from a null one: the view of "" has a non-null pointer, so the
        // QString made from it is empty but not null.
        if (placeLength(payload) == 0)
            return QVariant(QString(QLatin1StringView("")));
        return QVariant(QString(QLatin1StringView(m_block->texts() + placeOffset(payload), placeLength(payload))));
    case Utf16:
        return QVariant(QString(reinterpret_cast<const QChar*>(m_block->texts() + placeOffset(payload)),
                                placeLength(payload) / 2));
    case Other:
        return *reinterpret_cast<const QVariant*>(payload);
    default:
        return {};
    }
}

QVector<QVariant> RowValues::toVector() const
{
    QVector<QVariant> values(size());
    for (int i = 0; i < values.size(); ++i)
        values[i] = value(i);
    return values;
}

// The views point into the block or its QVariant, so they are valid only while some row still
// holds that block.
std::optional<std::variant<QLatin1StringView, QStringView>> RowValues::text(int slot) const
{
    if (!m_block || slot < 0 || slot >= m_block->count)
        return std::nullopt;
    const quint64 payload = m_block->payloads()[slot];
    switch (m_block->tags()[slot]) {
    case Latin1:
        return QLatin1StringView(m_block->texts() + placeOffset(payload), placeLength(payload));
    case Utf16:
        return QStringView(reinterpret_cast<const QChar*>(m_block->texts() + placeOffset(payload)), placeLength(payload) / 2);
    case Other: {
        const auto* value = reinterpret_cast<const QVariant*>(payload);
        if (value->typeId() == QMetaType::QString)
            return QStringView(*static_cast<const QString*>(value->constData()));
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Integers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
std::optional<double> RowValues::number(int slot) const
{
    if (!m_block || slot < 0 || slot >= m_block->count)
        return std::nullopt;
    const quint64 payload = m_block->payloads()[slot];
    switch (m_block->tags()[slot]) {
    case Int:
    case LongLong:
        return double(qint64(payload));
    case Double: {
        double number;
        std::memcpy(&number, &payload, sizeof number);
        return number;
    }
    case Bool:
        return payload != 0 ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// ---- building ----

RowBuilder::RowBuilder(int width) : m_width(width), m_cells(size_t(width))
{
    // The block counts its slots in 16 bits, where 65536 would become 0.
    if (width > 0xffff)
        throw DataError(QStringLiteral("A row of %1 values is more than a dataset can hold").arg(width));
}

void RowBuilder::setLongLong(int slot, qlonglong value)
{
    m_cells[size_t(slot)] = {LongLong, quint64(value)};
}

void RowBuilder::setInt(int slot, int value)
{
    // Widened with its sign, so that -1 fills all 64 bits and number() can read Int and LongLong
    // alike.
    m_cells[size_t(slot)] = {Int, quint64(qint64(value))};
}

void RowBuilder::setBool(int slot, bool value)
{
    m_cells[size_t(slot)] = {Bool, value ? 1u : 0u};
}

void RowBuilder::setDouble(int slot, double value)
{
    quint64 payload;
    std::memcpy(&payload, &value, sizeof payload);
    m_cells[size_t(slot)] = {Double, payload};
}

void RowBuilder::setLatin1(int slot, const char* data, qsizetype length)
{
    m_cells[size_t(slot)] = {Latin1, textPlace(qsizetype(m_text.size()), length)};
    m_text.append(data, size_t(length));
}

void RowBuilder::setText(int slot, QStringView text)
{
    // One code unit above 0xFF makes the whole text two bytes a unit. An empty text counts as
    // Latin-1, with length 0.
    const bool latin1 = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
    if (latin1) {
        m_cells[size_t(slot)] = {Latin1, textPlace(qsizetype(m_text.size()), text.size())};
        const size_t start = m_text.size();
        m_text.resize(start + size_t(text.size()));
        char* out = m_text.data() + start;
        for (const QChar c : text)
            *out++ = char(c.unicode());
        return;
    }
    if (m_text.size() % 2)
        m_text.push_back('\0');  // UTF-16 texts start on an even offset
    m_cells[size_t(slot)] = {Utf16, textPlace(qsizetype(m_text.size()), text.size() * 2)};
    m_text.append(reinterpret_cast<const char*>(text.data()), size_t(text.size()) * 2);
}

void RowBuilder::setUtf8(int slot, QByteArrayView text)
{
    // Only ASCII bytes mean the same in UTF-8 and Latin-1. An é arrives as the two bytes C3 A9,
    // and setText stores it as the single byte E9.
    if (isAscii(text.data(), text.size()))
        setLatin1(slot, text.data(), text.size());
    else
        setText(slot, QString::fromUtf8(text));
}

void RowBuilder::set(int slot, const QVariant& value)
{
    Cell& cell = m_cells[size_t(slot)];
    if (!value.isValid()) {
        cell = {Null, 0};
        return;
    }
    const int type = value.typeId();
    // A null pointer is not turned into a typed NULL; it goes on to Other, which keeps the
    // QVariant itself.
    if (value.isNull() && !(value.metaType().flags() & QMetaType::IsPointer)) {
        cell = {TypedNull, quint64(type)};
        return;
    }
    switch (type) {
    case QMetaType::Int:
        setInt(slot, *static_cast<const int*>(value.constData()));
        return;
    case QMetaType::LongLong:
        setLongLong(slot, *static_cast<const qlonglong*>(value.constData()));
        return;
    case QMetaType::Double:
        setDouble(slot, *static_cast<const double*>(value.constData()));
        return;
    case QMetaType::Bool:
        setBool(slot, *static_cast<const bool*>(value.constData()));
        return;
    case QMetaType::QString: {
        const auto* text = static_cast<const QString*>(value.constData());
        // A null QString is kept as Other, because the text tags would give it back as an empty
        // one.
        if (!text->isNull()) {
            setText(slot, *text);
            return;
        }
        break;
    }
    default:
        break;
    }
    cell = {Other, 0};
    m_others.emplace_back(slot, value);
}

RowValues RowBuilder::take()
{
    const size_t start = RowValues::Block::textStart(m_width);
    void* memory = std::malloc(start + m_text.size());
    if (!memory)
        throw std::bad_alloc();
    auto* block = new (memory) RowValues::Block{{1}, quint16(m_width), quint16(!m_others.empty())};
    quint64* payloads = block->payloads();
    quint8* tags = block->tags();
    for (int i = 0; i < m_width; ++i) {
        payloads[i] = m_cells[size_t(i)].payload;
        tags[i] = m_cells[size_t(i)].tag;
    }
    if (!m_text.empty())
        std::memcpy(block->texts(), m_text.data(), m_text.size());
    RowValues row(block);
    // Owned by the row from here on, so that a failed allocation leaves nothing behind.
    for (auto& [slot, value] : m_others) {
        // release deletes only payloads tagged Other, so the tag is Null while new may still
        // throw. Slots not reached yet hold a payload of 0, which delete ignores.
        tags[slot] = Null;
        payloads[slot] = reinterpret_cast<quint64>(new QVariant(std::move(value)));
        tags[slot] = Other;
    }
    m_others.clear();
    // Every cell goes back to NULL, so a slot the next row does not set cannot show this row's
    // value.
    std::fill(m_cells.begin(), m_cells.end(), Cell{});
    m_text.clear();
    return row;
}

} // namespace vandra::data
