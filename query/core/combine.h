#pragma once
// Combining the key sets of conditions: AND, OR and the two mixed forms work on the key rows reduced
// to their first JoinDepth values (every key set of one entity starts with the same keys in the same
// order); NOT reads the key rows of the condition's deepest table from the database and removes the
// condition's own. Results hold each reduced row once, in key order.
#include <QList>
#include <QStringList>
#include "query/core/keyrows.h"

namespace vandra::data {
class MemDataset;
class Query;
}

namespace tessik {

class SearchTree;
class SqlNames;
class TCondition;

enum class CombineOperation { And, Or, AndNot, NotAnd };

// The deepest level the conditions share: at most the fewest keys and the shortest table path among
// them (and 20), lowered until the tables at that level agree. 0 when a condition has no keys.
int SharedJoinDepth(const QList<const TCondition*>& conditions);

// And: the rows of the first operand found in every other; Or: the rows of any; AndNot: the rows of the
// first not in the second; NotAnd: the rows of the second not in the first. The operands' rows are
// reduced to their first depth values; the key sets are opened for reading and left as they were.
// DataError when a key set has fewer keys than depth.
KeyRows CombineKeySets(CombineOperation operation, const QList<vandra::data::MemDataset*>& operands, int depth);

// The complement of a condition within the key rows of the last table of its path, on all of its
// keys (the first from the junction table through which the tree reaches that table, if any).
// The rows are read on the connection of `rows`, whose own state is left alone. DataError when the tree
// lacks the table or the catalogue lacks a name.
KeyRows ComplementKeys(TCondition& condition, const SearchTree& tree, SqlNames& names, vandra::data::Query& rows);

// Gives the key set one integer field per key, an index on all of them, and the rows.
// Keys beyond the rows' width stay NULL.
void FillKeySet(vandra::data::MemDataset& keySet, const QStringList& keys, const KeyRows& rows);

} // namespace tessik
