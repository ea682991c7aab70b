/*
 * Turns the entity and table metadata into a tree of the tables that can be searched for one
 * entity, kept as a flat list. The rows of both datasets are copied out first, so the tree is a
 * snapshot. Builder places the entity's own tables under a root, then for each usable link a
 * junction table with the linked group below it. flatten lists the nodes depth-first, so a parent
 * stands before its children and position 0 is the root; the lookups at the end work on those
 * positions.
 */
#include "query/core/searchtree.h"

#include <algorithm>
#include <QScopeGuard>
#include "platform/data/MemDataset.h"

namespace tessik {
namespace {

// What TABLEPARENT holds for a table without a parent; unlike table names it is compared with its
// exact case.
const QString NoParent = QStringLiteral("[none]");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

struct TableRow {
    QString name, caption, type, group, parent, keyFields;
    int order = 0;
    bool ranked = false;
    int recordCount = 0;
};

// junction comes from EDATA and names the table that joins the entity to the linked group.
struct EntityRow {
    QString entity, table, group, junction;
    int rank = 0;
};

// Reads every row of a copy, unfiltered, and puts its filter back afterwards.
template <typename Row, typename Read>
QList<Row> readAll(vandra::data::MemDataset& copy, Read read)
{
    const bool filtered = copy.Filtered();
    const bool active = copy.Active();
    // A guard rather than plain calls at the end, so that the filter and the open state come back
    // even if reading a field throws.
    const auto restore = qScopeGuard([&] {
        copy.SetFiltered(filtered);
        copy.SetActive(active);
    });
    copy.SetFiltered(false);
    copy.Open();
    QList<Row> rows;
    const auto column = [&](const char* name) { return copy.FieldByName(QString::fromLatin1(name))->Index(); };
    for (int row = 0; row < copy.RecordCount(); ++row)
        rows.append(read([&](const char* name) { return copy.valueAt(row, column(name)); }));
    return rows;
}

// Good for one build() call, as m_building is not emptied afterwards. Nodes refer to each other by
// index, since growing m_building can move its elements.
class Builder {
public:
    Builder(QList<TableRow> tables, QList<EntityRow> entities, const EntityNames& entity)
        : m_tables(std::move(tables)), m_entities(std::move(entities)), m_entity(entity)
    {
    }

    std::vector<TreeNode> build()
    {
        // The entity's first row is the entity itself; the others are its links to other records.
        QList<EntityRow> rows;
        // The ENTITY column is matched against the entity's group, not its table name.
        for (const EntityRow& row : std::as_const(m_entities)) {
            if (sameName(row.entity, m_entity.group))
                rows.append(row);
        }
        if (rows.isEmpty())
            return {};
        std::stable_sort(rows.begin(), rows.end(), [](const EntityRow& a, const EntityRow& b) { return a.rank < b.rank; });
        // takeFirst also removes the entity's own row, so the loop below sees only links.
        const QList<const TableRow*> rootRows = groupRows(rows.takeFirst().group);
        if (rootRows.isEmpty())
            return {};
        const int root = add(*rootRows.first(), -1);
        children(root, rootRows);
        for (const EntityRow& link : std::as_const(rows)) {
            // A link without a known junction table, or without data tables in its group, is left
            // out; the rest of the tree still stands.
            const TableRow* junction = row(link.junction);
            const QList<const TableRow*> other = groupRows(link.group);
            if (!junction || other.isEmpty())
                continue;
            const int junctionNode = add(*junction, root);
            const int master = add(*other.first(), junctionNode);
            children(master, other);
        }
        return flatten();
    }

private:
    struct Building {
        const TableRow* row;
        int parent;
        QList<int> children;
    };

    const TableRow* row(const QString& name) const
    {
        for (const TableRow& table : m_tables) {
            if (sameName(table.name, name))
                return &table;
        }
        return nullptr;
    }

    // The data tables of a group in TABLEORDER order; the first is the group's master.
    QList<const TableRow*> groupRows(const QString& group) const
    {
        QList<const TableRow*> rows;
        // Junction tables do not pass this test; build() looks them up by name instead.
        for (const TableRow& table : m_tables) {
            if (table.type == QLatin1String("Data") && sameName(table.group, group))
                rows.append(&table);
        }
        std::stable_sort(rows.begin(), rows.end(), [](const TableRow* a, const TableRow* b) { return a->order < b->order; });
        return rows;
    }

    int add(const TableRow& table, int parent)
    {
        m_building.push_back({&table, parent, {}});
        const int node = int(m_building.size()) - 1;
        // The root has parent -1. Other nodes enter their parent's list in the order added, which
        // is the order flatten keeps.
        if (parent >= 0)
            m_building[size_t(parent)].children.append(node);
        return node;
    }

    // Gives the first node added under that name, or -1 while the table is not in the tree.
    int find(const QString& name) const
    {
        for (size_t i = 0; i < m_building.size(); ++i) {
            if (sameName(m_building[i].row->name, name))
                return int(i);
        }
        return -1;
    }

    // The direct details of a master in TABLEORDER order; then, as long as a pass places one, the
    // deeper tables under the parent already in the tree.
    void children(int master, const QList<const TableRow*>& rows)
    {
        const QString parentName = m_building[size_t(master)].row->name;
        QList<const TableRow*> pending;
        // Row 0 is the master, already in the tree.
        for (qsizetype i = 1; i < rows.size(); ++i) {
            if (sameName(rows.at(i)->parent, parentName))
                add(*rows.at(i), master);
            else
                pending.append(rows.at(i));
        }
        // If A is in the tree and pending holds C under B, then B under A, the first pass skips C
        // and places B, and the second places C. A pass that places nothing ends the loop, so
        // tables whose parent is unknown, or that name each other as parent, are dropped instead
        // of looping forever.
        for (bool placed = true; placed && !pending.isEmpty();) {
            placed = false;
            for (qsizetype i = 0; i < pending.size();) {
                const int parent = find(pending.at(i)->parent);
                if (parent < 0) {
                    ++i;
                    continue;
                }
                // takeAt closes the gap, so i already points to the next table.
                add(*pending.takeAt(i), parent);
                placed = true;
            }
        }
    }

    QString junctionOf(const QString& table) const
    {
        for (const EntityRow& link : m_entities) {
            if (sameName(link.entity, m_entity.group) && sameName(link.table, table))
                return link.junction;
        }
        return {};
    }

    TSearchTable searchTable(const TableRow& row, const QString& junction) const
    {
        TSearchTable table;
        table.SetTableName(row.name);
        table.SetCaption(row.caption);
        table.SetJunctionTable(junction);
        table.SetKeyFieldsText(row.keyFields);
        table.SetParentTable(row.parent);
        table.SetRanked(row.ranked);
        const bool otherGroup = !sameName(row.group, m_entity.group);
        const bool isJunction = row.type == QLatin1String("Junction");
        // With entity key DEPNO, the keys DGNO,NAME of a table in a linked group would become
        // DEPNO,DGNO,NAME.
        if (otherGroup && !isJunction)
            table.SetKeyFieldsText(m_entity.keyField + ',' + row.keyFields);
        // A junction without a parent hangs directly below the entity's table. The mark set here
        // is what flatten and inMasterView go by.
        if (isJunction && row.parent == NoParent) {
            table.SetParentTable(m_entity.table);
            table.SetJunctionTable({});
            table.SetIsJunction(true);
            table.MoveKeyFirst(m_entity.keyField);
        }
        // The metadata gives a linked group's master no parent; here it is the junction table,
        // matching the place build() gives the node.
        if (otherGroup && row.type == QLatin1String("Data") && row.parent == NoParent)
            table.SetParentTable(junctionOf(row.name));
        return table;
    }

    // Depth-first order; each node's junction is the junction table above it.
    std::vector<TreeNode> flatten() const
    {
        std::vector<TreeNode> nodes;
        struct Visit {
            int building;
            int parent;
            QString junction;
        };
        // Needs a root at index 0, so build() gets here only after adding one. Each visit carries
        // its parent's position in nodes, which can differ from the index in m_building.
        std::vector<Visit> stack{{0, -1, {}}};
        while (!stack.empty()) {
            const Visit visit = stack.back();
            stack.pop_back();
            const Building& at = m_building[size_t(visit.building)];
            TreeNode node{searchTable(*at.row, visit.junction), visit.parent, at.row->recordCount};
            // Read before node is moved from on the next line. Tables below a junction inherit its
            // name; each visit holds its own copy, so the junction's siblings are not affected.
            const QString junction = node.table.IsJunction() ? node.table.TableName() : visit.junction;
            nodes.push_back(std::move(node));
            const int position = int(nodes.size()) - 1;
            // Pushed last to first, because the stack returns the latest entry first: children a,
            // b go in as b, a, and a comes out with its whole subtree before b.
            for (qsizetype i = at.children.size() - 1; i >= 0; --i)
                stack.push_back({at.children.at(i), position, junction});
        }
        return nodes;
    }

    // Must not change after construction, or the row pointers in m_building would dangle.
    QList<TableRow> m_tables;
    QList<EntityRow> m_entities;
    EntityNames m_entity;
    std::vector<Building> m_building;
};

} // namespace

SearchTree::SearchTree(vandra::data::MemDataset& entities, vandra::data::MemDataset& tabledoc, const EntityNames& entity)
{
    // The values fill TableRow in declaration order, so a field added or moved there has to be
    // matched here.
    QList<TableRow> tables = readAll<TableRow>(tabledoc, [](const auto& value) {
        return TableRow{value("TABLENAME").toString(),  value("ECAPTION").toString(), value("TABLETYPE").toString(),
                        value("TABLEGROUP").toString(), value("TABLEPARENT").toString(), value("KEYFIELDS").toString(),
                        value("TABLEORDER").toInt(),    value("RANKED").toBool(),      value("RECORDCOUNT").toInt()};
    });
    QList<EntityRow> links = readAll<EntityRow>(entities, [](const auto& value) {
        return EntityRow{value("ENTITY").toString(), value("TABLENAME").toString(), value("TABLEGROUP").toString(),
                         value("EDATA").toString(), value("RANK").toInt()};
    });
    m_nodes = Builder(std::move(tables), std::move(links), entity).build();
}

int SearchTree::TableIndex(const QString& name) const
{
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        if (sameName(m_nodes[i].table.TableName(), name))
            return int(i);
    }
    return -1;
}

QString SearchTree::KeyFieldsTextOf(const QString& name) const
{
    const int position = TableIndex(name);
    return position < 0 ? QString() : m_nodes[size_t(position)].table.KeyFieldsText();
}

// True for the root and its direct details; junctions, and so the linked records below them, are
// left out.
bool SearchTree::inMasterView(int position) const
{
    const TreeNode& at = node(position);
    return position == 0 || (at.parent == 0 && !at.table.IsJunction());
}

QString SearchTree::label(int position, bool useCaptions) const
{
    const TreeNode& at = node(position);
    const QString text = useCaptions ? at.table.DisplayCaption() : at.table.TableName();
    return QStringLiteral("%1 (%2 records)").arg(text).arg(at.recordCount);
}

// The order of the tests matters: Null wins over the field type, and Number is settled before the
// other tsearch values are looked at, so only text fields reach the Age and Query tests. Text with
// a tsearch starting with Age gives A, text with none of these gives S, and a type that starts
// with neither Number nor Text gives B.
QChar searchKindOf(const QString& fieldType, const QString& tsearch)
{
    if (tsearch == QLatin1String("Null"))
        return u'Z';
    if (fieldType.startsWith(QLatin1String("Number")))
        return u'N';
    if (fieldType.startsWith(QLatin1String("Text"))) {
        if (tsearch.startsWith(QLatin1String("Age")))
            return u'A';
        if (tsearch.startsWith(QLatin1String("Query")))
            return u'T';
        return u'S';
    }
    return u'B';
}

} // namespace tessik
