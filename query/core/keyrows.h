#pragma once
// Rows of integer key values for combining key sets: every row of one width, all held end to end in
// one array (no allocation per row). Combining works on rows in key order, each once, by walking two
// lists together, as a database merges sorted inputs; that order is also the one the combined key set
// is indexed in, so that it is filled from rows that are already sorted.
#include <span>
#include <vector>
#include <QtGlobal>

namespace tessik {

using KeyRow = std::span<const qint64>;

class KeyRows {
public:
    explicit KeyRows(int width = 0) : m_width(width) {}

    int width() const { return m_width; }
    qsizetype size() const { return m_count; }
    bool isEmpty() const { return m_count == 0; }
    KeyRow row(qsizetype index) const { return {m_values.data() + index * m_width, size_t(m_width)}; }

    void reserve(qsizetype rows) { m_values.reserve(size_t(rows * m_width)); }
    // The row must have the rows' width.
    void append(KeyRow row);
    // Puts the rows in key order (value by value) and keeps each once. Rows read from a key set or an
    // ordered statement are in that order already: they are only checked.
    void sortUnique();

private:
    int m_width;
    qsizetype m_count = 0;
    std::vector<qint64> m_values;
};

// Which rows of two sorted, distinct lists a merge keeps: those only in the first, those in both,
// those only in the second (flags that combine).
enum KeyMerge { OnlyFirst = 1, InBoth = 2, OnlySecond = 4 };

// The rows of the two lists (of one width, each sorted and distinct) that `keep` asks for, sorted and
// distinct.
KeyRows mergeKeyRows(const KeyRows& first, const KeyRows& second, int keep);

} // namespace tessik
