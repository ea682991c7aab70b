// Key rows: put in key order and kept once, and the four merges of two sorted lists.
#include <gtest/gtest.h>
#include <vector>
#include "query/core/keyrows.h"

namespace tessik::test {
namespace {

using Rows = std::vector<std::vector<qint64>>;

// Builds key lists from plain nested vectors, runs the sort or a merge on them and turns the
// result back into vectors to compare. The width is fixed when a list is made, so each row given
// must have that many values. The merges are fed lists already in key order without repeats, the
// state sortUnique produces.
KeyRows keyRows(int width, const Rows& rows)
{
    KeyRows result(width);
    for (const std::vector<qint64>& row : rows)
        result.append(row);
    return result;
}

// Copies each row out of the list, which lets gtest compare whole results and print them when they
// differ.
Rows plain(const KeyRows& rows)
{
    Rows result;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const KeyRow row = rows.row(i);
        result.emplace_back(row.begin(), row.end());
    }
    return result;
}

TEST(KeyRowsTest, SortUniqueOrdersByEveryValueAndKeepsEachRowOnce)
{
    struct Case {
        const char* what;
        int width;
        Rows rows;
        Rows expected;
    };
    const std::vector<Case> cases{
        {"already in order", 2, {{1, 1}, {1, 2}, {2, 1}}, {{1, 1}, {1, 2}, {2, 1}}},
        {"in order with repeats", 1, {{3}, {3}, {4}, {4}, {4}}, {{3}, {4}}},
        {"out of order with repeats", 2, {{2, 1}, {1, 5}, {2, 1}, {1, -3}, {1, 5}}, {{1, -3}, {1, 5}, {2, 1}}},
        {"negative keys first", 1, {{0}, {-7}, {9}, {-7}}, {{-7}, {0}, {9}}},
        {"second value decides", 3, {{1, 2, 9}, {1, 2, 3}, {1, 1, 9}}, {{1, 1, 9}, {1, 2, 3}, {1, 2, 9}}},
        {"empty", 2, {}, {}},
    };
    for (const Case& c : cases) {
        KeyRows rows = keyRows(c.width, c.rows);
        // Sorts in place, so the size checked below must shrink with the dropped repeats: five
        // rows out of order become three.
        rows.sortUnique();
        EXPECT_EQ(plain(rows), c.expected) << c.what;
        EXPECT_EQ(rows.size(), qsizetype(c.expected.size())) << c.what;
    }
}

TEST(KeyRowsTest, MergesKeepTheRowsAsked)
{
    // The lists share {1, 2} and {5, 5}; each also has two rows of its own, so the four merges
    // give different results.
    const KeyRows first = keyRows(2, {{1, 1}, {1, 2}, {3, 1}, {5, 5}});
    const KeyRows second = keyRows(2, {{1, 2}, {2, 9}, {5, 5}, {6, 0}});
    struct Case {
        const char* what;
        int keep;
        Rows expected;
    };
    // The flags combine as bits. With all three set, the shared rows still appear once, giving six
    // rows from eight.
    const std::vector<Case> cases{
        {"both (and)", InBoth, {{1, 2}, {5, 5}}},
        {"any (or)", OnlyFirst | InBoth | OnlySecond, {{1, 1}, {1, 2}, {2, 9}, {3, 1}, {5, 5}, {6, 0}}},
        {"first only (and not)", OnlyFirst, {{1, 1}, {3, 1}}},
        {"second only (not and)", OnlySecond, {{2, 9}, {6, 0}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plain(mergeKeyRows(first, second, c.keep)), c.expected) << c.what;

    const KeyRows none(2);
    // With one side empty, the rest of the other list must still be copied to the end.
    EXPECT_EQ(plain(mergeKeyRows(none, second, OnlyFirst | InBoth | OnlySecond)), plain(second));
    EXPECT_EQ(plain(mergeKeyRows(first, none, OnlyFirst)), plain(first));
    EXPECT_TRUE(mergeKeyRows(first, none, InBoth).isEmpty());
}

} // namespace
} // namespace tessik::test
