#pragma once
// The tables of the chosen entity as the database tree offers them, built once per database from the
// metadata copies: the entity's master with its detail tables, then, under each junction table to
// another record, that record's master and its details. Every node holds its table's search
// description (keys, parent, junction) by name, so that the record selection, combination and output
// windows read the same tree whichever of them opened the tree window last.
#include <vector>
#include <QList>
#include <QString>
#include "query/core/tkclasses.h"

namespace vandra::data {
class MemDataset;
}

namespace tessik {

struct EntityNames {
    QString group;     // "Deposits" or "Deposit Groups"
    QString table;     // the entity's master table
    QString keyField;  // "DEPNO" or "DGNO"
};

struct TreeNode {
    TSearchTable table;
    int parent = -1;  // position of the parent node; -1 for the root
    int recordCount = 0;
};

class SearchTree {
public:
    // Reads the entities and tabledoc copies as they stand unfiltered. A table whose parent is not in
    // the tree, or that lacks a tabledoc row, is left out.
    SearchTree(vandra::data::MemDataset& entities, vandra::data::MemDataset& tabledoc, const EntityNames& entity);

    // Nodes in depth-first order; the root is node 0 (none when the entity has no master table).
    int count() const { return int(m_nodes.size()); }
    const TreeNode& node(int position) const { return m_nodes.at(size_t(position)); }
    // The position of a table, ignoring case; -1 when it is not in the tree.
    int TableIndex(const QString& name) const;
    const TSearchTable& SearchTableAt(int position) const { return node(position).table; }
    QString KeyFieldsTextOf(const QString& name) const;
    // Whether the node belongs to the view of the output-column caller: the master and its direct
    // detail tables, without the junction subtrees.
    bool inMasterView(int position) const;
    // The node's label: its caption (or name) with captions, else its name; then its record count.
    QString label(int position, bool useCaptions) const;

private:
    std::vector<TreeNode> m_nodes;
};

// The search kind of a chosen column for record selection: Z for TSEARCH "Null", N for a number,
// for text A (TSEARCH beginning "Age"), T ("Query") or S, and B for any other type.
QChar searchKindOf(const QString& fieldType, const QString& tsearch);

} // namespace tessik
