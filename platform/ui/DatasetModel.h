#pragma once
// A Qt table model over a data source's dataset: one row per record, one column per field listed
// (all fields when none are). It reads values without moving the cursor and follows the dataset's
// notices. Editing a cell puts the dataset into Edit on that record and writes the field.
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include "platform/data/DataSource.h"

namespace vandra::ui {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    data::DataSource* dataSource() const { return m_source; }
    void setDataSource(data::DataSource* source);
    data::Dataset* dataset() const;
    // Field names of the columns; empty: every field of the dataset.
    void setFieldNames(const QStringList& names);
    void setTitles(const QStringList& titles);  // column titles; missing ones show the field name
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Per column: whether its cells are never edited (missing ones: editable).
    void setReadOnlyColumns(const QList<bool>& readOnly) { m_readOnlyColumns = readOnly; }

    // The dataset's field index of a column, or -1.
    int fieldIndex(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void reread();
    void stateChanged();
    void fieldChanged(int fieldIndex);
    QStringList columnFields() const;

    QPointer<data::DataSource> m_source;
    QStringList m_fieldNames;
    QStringList m_titles;
    QList<int> m_columns;  // field index per column, resolved at each reread
    QList<bool> m_readOnlyColumns;
    int m_rows = 0;
    bool m_readOnly = false;
};

} // namespace vandra::ui
