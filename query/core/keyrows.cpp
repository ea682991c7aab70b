/*
 * Collects integer rows of one width, brings them into ascending order without repeats and merges
 * two such lists in a single pass. Rows go in through append; unless they come sorted and
 * distinct, sortUnique has to run before mergeKeyRows, which relies on that order without checking
 * it. Both steps decide order and equality through compareRows, so they agree on what counts as a
 * repeat.
 */
#include "query/core/keyrows.h"

#include <algorithm>
#include <compare>
#include <numeric>

namespace tessik {
namespace {

std::strong_ordering compareRows(KeyRow a, KeyRow b)
{
    return std::lexicographical_compare_three_way(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

void KeyRows::append(KeyRow row)
{
    // The row must not be a view into this object's own array, which may move as it grows.
    Q_ASSERT(row.size() == size_t(m_width));
    m_values.insert(m_values.end(), row.begin(), row.end());
    ++m_count;
}

void KeyRows::sortUnique()
{
    bool sorted = true;
    // Equal neighbours pass as sorted; the loop further down drops them.
    for (qsizetype i = 1; i < m_count && sorted; ++i)
        sorted = compareRows(row(i - 1), row(i)) <= 0;
    if (!sorted) {
        std::vector<qsizetype> order(static_cast<size_t>(m_count));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) { return compareRows(row(a), row(b)) < 0; });
        KeyRows reordered(m_width);
        reordered.reserve(m_count);
        for (const qsizetype i : order)
            reordered.append(row(i));
        *this = std::move(reordered);
    }
    // Equal rows are neighbours now: each is moved down over the repeats before it.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_count; ++i) {
        if (kept > 0 && compareRows(row(kept - 1), row(i)) == 0)
            continue;
        // Rows 3, 3, 5: the last moves from place 2 to place 1, and two rows are kept.
        if (kept != i)
            std::copy_n(m_values.begin() + i * m_width, m_width, m_values.begin() + kept * m_width);
        ++kept;
    }
    m_count = kept;
    m_values.resize(size_t(kept * m_width));
}

KeyRows mergeKeyRows(const KeyRows& first, const KeyRows& second, int keep)
{
    Q_ASSERT(first.width() == second.width());
    KeyRows merged(first.width());
    // An upper bound: rows in both lists are counted with the first only.
    merged.reserve((keep & (OnlyFirst | InBoth) ? first.size() : 0) + (keep & OnlySecond ? second.size() : 0));
    qsizetype a = 0;
    qsizetype b = 0;
    while (a < first.size() || b < second.size()) {
        // A list that has run out compares as greater, so the rest of the other is taken.
        const std::strong_ordering order = a == first.size()    ? std::strong_ordering::greater
                                           : b == second.size() ? std::strong_ordering::less
                                                                : compareRows(first.row(a), second.row(b));
        if (order < 0) {
            if (keep & OnlyFirst)
                merged.append(first.row(a));
            ++a;
        } else if (order > 0) {
            if (keep & OnlySecond)
                merged.append(second.row(b));
            ++b;
        } else {
            if (keep & InBoth)
                merged.append(first.row(a));
            ++a;
            ++b;
        }
    }
    return merged;
}

} // namespace tessik
