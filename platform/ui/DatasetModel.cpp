/*
 * Serves a dataset to Qt views from a small cache: the row count and one dataset field index per
 * column, both rebuilt by reread() inside a model reset, while cell values are read from the
 * dataset on demand. Notices from the data source end either in such a reset or in a repaint of
 * the cells concerned. Edits go the other way: setData() moves the cursor to the row, opens the
 * record and writes the field.
 */
#include "platform/ui/DatasetModel.h"

#include "platform/data/Field.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setDataSource(data::DataSource* source)
{
    // Without this the old source could still reset a model that shows another dataset, and
    // setting the same source twice would connect its signals twice.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source) {
        using data::DataSource;
        connect(source, &DataSource::dataSetReplaced, this, &DatasetModel::reread);
        connect(source, &DataSource::activeChanged, this, &DatasetModel::reread);
        connect(source, &DataSource::dataChanged, this, &DatasetModel::reread);
        connect(source, &DataSource::stateChanged, this, &DatasetModel::stateChanged);
        connect(source, &DataSource::fieldChanged, this, &DatasetModel::fieldChanged);
    }
    reread();
}

data::Dataset* DatasetModel::dataset() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void DatasetModel::setFieldNames(const QStringList& names)
{
    m_fieldNames = names;
    reread();
}

void DatasetModel::setTitles(const QStringList& titles)
{
    m_titles = titles;
    emit headerDataChanged(Qt::Horizontal, 0, std::max(0, columnCount() - 1));
}

int DatasetModel::fieldIndex(int column) const
{
    // An out-of-range column, such as the -1 of an invalid index, also yields -1, so callers need
    // to test only for a negative field.
    return m_columns.value(column, -1);
}

void DatasetModel::reread()
{
    beginResetModel();
    m_columns.clear();
    m_rows = 0;
    const data::Dataset* ds = dataset();
    if (ds && ds->Active()) {
        m_rows = ds->RecordCount();
        const QStringList names = m_fieldNames.isEmpty() ? ds->FieldNames() : m_fieldNames;
        for (const QString& name : names) {
            const data::Field* field = ds->FindField(name);
            // An unknown name keeps its column with -1, so titles and read-only flags, which go by
            // position, stay aligned; its cells are blank and not editable.
            m_columns << (field ? field->Index() : -1);
        }
    }
    endResetModel();
}

void DatasetModel::stateChanged()
{
    const data::Dataset* ds = dataset();
    const int rows = ds && ds->Active() ? ds->RecordCount() : 0;
    // With equal counts a repaint is enough and views keep their selection; otherwise the
    // announced rows no longer match and only a reset will do.
    if (rows != m_rows)  // a record was inserted or an inserted one dropped
        reread();
    else if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

void DatasetModel::fieldChanged(int fieldIndex)
{
    const data::Dataset* ds = dataset();
    // Turns the field index back into a column: with m_columns 4, 2, 7, field 2 is column 1, and
    // field 5 gives -1 and is ignored.
    const int column = int(m_columns.indexOf(fieldIndex));
    if (!ds || column < 0 || ds->currentRow() < 0 || ds->currentRow() >= m_rows)
        return;
    const QModelIndex cell = index(ds->currentRow(), column);
    emit dataChanged(cell, cell);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    data::Dataset* ds = dataset();
    const int field = fieldIndex(index.column());
    // The row is tested against the live count, not m_rows, so a record dropped before the model
    // has reset gives an empty value.
    if (!ds || !ds->Active() || field < 0 || index.row() >= ds->RecordCount())
        return {};
    const QVariant value = ds->valueAt(index.row(), field);
    switch (role) {
    case Qt::DisplayRole: return ds->Fields(field)->displayTextOf(value);
    case Qt::EditRole: return value.isNull() ? QString() : value.toString();
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    // An empty title counts as missing, so one column can fall back to its field name while later
    // ones keep their titles.
    if (section < m_titles.size() && !m_titles[section].isEmpty())
        return m_titles[section];
    const data::Dataset* ds = dataset();
    const int field = fieldIndex(section);
    return ds && field >= 0 ? ds->Fields(field)->FieldName() : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const data::Dataset* ds = dataset();
    const int field = fieldIndex(index.column());
    if (!m_readOnly && !m_readOnlyColumns.value(index.column(), false) && ds && ds->Active() && ds->CanModify() && field >= 0 && ds->Fields(field)->IsStored())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    data::Dataset* ds = dataset();
    const int field = fieldIndex(index.column());
    if (role != Qt::EditRole || !ds || field < 0 || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return runHandler([&] {
        // The edit applies to the current record, so the move comes first; MoveBy() takes a
        // distance, 3 to get from row 2 to row 5.
        if (ds->currentRow() != index.row())
            ds->MoveBy(index.row() - ds->currentRow());
        if (ds->State() == data::DatasetState::Browse)
            ds->Edit();
        data::Field* f = ds->Fields(field);
        const QString text = value.toString();
        // Empty text is a value of its own in Text and Memo fields; in other types it clears the
        // field.
        if (text.isEmpty() && f->DataType() != data::ColumnType::Text && f->DataType() != data::ColumnType::Memo)
            f->Clear();
        else
            f->SetAsString(text);
    });
}

} // namespace vandra::ui
