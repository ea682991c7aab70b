#pragma once
// The stored values of one row in one allocation, shared by reference between datasets that hold the
// same row. Each value keeps its exact form: NULL, int, qlonglong, double, bool and text are held in
// 8 bytes a value plus, for a text, its characters (one byte each when they all fit Latin-1, else two);
// any other value (a typed NULL aside) is kept as a QVariant of its own. Values are read back as the
// QVariant they were given as. A row is not changed once built: RowBuilder makes one.
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QStringView>
#include <QVariant>
#include <QVector>

namespace vandra::data {

class RowBuilder;

class RowValues {
public:
    RowValues() = default;  // no row: every value reads as NULL
    explicit RowValues(const QVector<QVariant>& values);
    RowValues(const RowValues& other) noexcept;
    RowValues(RowValues&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
    RowValues& operator=(const RowValues& other) noexcept;
    RowValues& operator=(RowValues&& other) noexcept;
    ~RowValues();

    bool isNone() const { return m_block == nullptr; }
    int size() const;
    bool isNull(int slot) const;
    QVariant value(int slot) const;
    QVector<QVariant> toVector() const;
    // A text value where it is held, without a QString copy; none for a value that is not a text.
    std::optional<std::variant<QLatin1StringView, QStringView>> text(int slot) const;
    // The number a numeric or yes/no value holds (int, qlonglong, double, bool); none for other values.
    std::optional<double> number(int slot) const;
    // Whether the value is a bool, or NULL without a type.
    bool isBoolOrPlainNull(int slot) const;

private:
    friend class RowBuilder;
    struct Block;
    explicit RowValues(Block* block) : m_block(block) {}
    Block* m_block = nullptr;
};

// Collects the values of a row slot by slot (in any order; slots not set are NULL) and makes it with
// take(), after which it starts again empty with the same width. Reused for every row of a read, so
// that a row costs one allocation.
class RowBuilder {
public:
    explicit RowBuilder(int width);
    void set(int slot, const QVariant& value);
    void setLongLong(int slot, qlonglong value);
    void setDouble(int slot, double value);
    void setText(int slot, QStringView text);  // a text, never NULL
    void setUtf8(int slot, QByteArrayView text);
    void setInt(int slot, int value);
    void setBool(int slot, bool value);
    RowValues take();

private:
    struct Cell {
        quint8 tag = 0;
        quint64 payload = 0;  // a number, or the text's place in m_text (offset << 32 | length)
    };
    void setLatin1(int slot, const char* data, qsizetype length);
    int m_width;
    std::vector<Cell> m_cells;
    std::string m_text;
    std::vector<std::pair<int, QVariant>> m_others;
};

} // namespace vandra::data
