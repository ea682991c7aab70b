#pragma once
// An in-memory dataset: rows filled from another dataset or appended one by one, never written to a
// database. It is a Dataset (states, cursor, bookmarks, events, Locate, filters, controls), so data
// sources, grids and navigators bind to it as to a table.
//
// The rows live in the dataset's own store: Close keeps them and Open shows them again; EmptyDataSet
// removes them. An index on named fields ("A;B", non-unique) orders the rows and answers FindKey by
// binary search. It is built once when it is set or after a bulk load and kept up to date by later
// posts; the rows shown follow it whenever they are read again (Open, SetIndexFieldNames, Refresh,
// a filter change). Text compares ignoring case, as in the database; NULL sorts first.
#include <vector>
#include <QString>
#include <QVariantList>
#include "platform/data/Dataset.h"

namespace vandra::data {

// A stored field of an in-memory dataset: name, type and, for text, its width.
inline FieldDef memField(const QString& name, ColumnType type, int size = 0)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    return def;
}

class MemDataset : public Dataset {
    Q_OBJECT
public:
    explicit MemDataset(QObject* parent = nullptr);
    ~MemDataset() override;

    // Opens the dataset with no rows, its fields those of SetFieldDefs.
    void CreateDataSet();
    // Removes every row; an open dataset stays open.
    void EmptyDataSet();
    // Replaces the rows by copies of every row of an open source dataset (its cursor ends on its last
    // row), taking the source's fields when none were set; values are copied by field name, fields the
    // source lacks stay NULL. Opens the dataset on its first row.
    void LoadFromDataset(Dataset& source);
    // Appends one row (values by field position, missing ones NULL) through Append and Post.
    void AppendRecord(const QVariantList& values);
    // Appends rows (values by field position, in the fields' types) in one step, for loading: no record
    // events run and no value is checked; the index is built once and the open dataset stands on its first row.
    // Each row's values are freed as it is taken in.
    void AppendRecords(QList<QVariantList> rows);
    // The same for rows already built (StoredValues of a dataset of the same fields, or a RowBuilder's),
    // which are shared rather than copied.
    void AppendStoredRows(std::vector<RowValues> rows);

    QString IndexFieldNames() const { return m_indexText; }
    // Orders the rows by these fields ("A;B"); empty: the order the rows were added in. An open dataset
    // reads its rows again in the new order and stands on the first. FieldNotFoundError for an unknown name.
    void SetIndexFieldNames(const QString& names);
    int IndexFieldCount() const { return int(m_indexFields.size()); }
    // Moves to the first row, in index order, whose leading index fields equal the values (fewer values
    // than index fields: a key prefix). Returns false, without moving, when no row shown matches or
    // more values than index fields are given.
    bool FindKey(const QVariantList& values);
    // The 0-based position FindKey would move to, or -1; the cursor stays where it is.
    int KeyPosition(const QVariantList& values);
    // The stored values of the row shown at a 0-based position (calculated and lookup fields NULL).
    // Empty for a position outside the rows.
    QVariantList StoredRow(int position) const;
    // The same row as it is held, shared rather than copied: AppendStoredRows takes such rows from one
    // dataset to another of the same fields at the cost of a reference. No row outside the rows.
    RowValues StoredValues(int position) const;

protected:
    void prepareOpen() override;
    void readRows() override;
    void insertRow(QVector<QVariant>& values) override;
    void updateRow(QVector<QVariant>& values, const QVector<QVariant>& read) override;
    void deleteRow(const QVector<QVariant>& values) override;
    RowValues postedRow(const QVector<QVariant>& values) override;
    bool rowsIdentifiable() const override { return true; }
    bool readsDatabase() const override { return false; }

private:
    FieldDefs storeDefs() const;
    void resolveIndex();
    void rebuildOrder();
    void sortOrder();
    int compareRows(int a, int b) const;
    int compareKey(const QVariantList& key, int row) const;
    void insertIntoOrder(int id);
    void removeFromOrder(int id);
    int visiblePosition(int id);
    int currentId() const;  // the store id of the current row

    FieldDefs m_loadedDefs;         // fields taken from a source dataset when none were set
    std::vector<RowValues> m_store; // every row ever added, by id (its place); deleted rows are none
    std::vector<int> m_order;       // ids of the live rows in index order
    bool m_orderValid = true;
    QString m_indexText;
    QList<int> m_indexFields;       // field positions of the index
    QList<ColumnType> m_indexTypes;
    std::vector<int> m_visible;     // ids of the rows shown, in their order
    std::vector<int> m_visiblePos;  // position in m_visible by id (-1: not shown); built on demand
    bool m_visiblePosValid = false;
};

} // namespace vandra::data
