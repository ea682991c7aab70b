/*
 * Keeps the current row of a table view and the current record of a dataset in step, both ways. A
 * move in the view goes through userMoved to MoveBy; a change in the data source goes through
 * followDataset to the selection model, with m_following set so that it does not return as a
 * user's move. On the way m_visited gathers bookmarks by row number, which selectedBookmarks uses
 * to avoid moving the dataset.
 */
#include "platform/ui/DBGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include "platform/data/Field.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent),
      m_model(new DatasetModel(this)),
      m_focus(*this, [this](bool entered) {
          if (entered)
              runEvent(onEnter);
      })
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { userMoved(current); });
    connect(selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // The first cell to become current and the loss of the current cell are not column
                // changes for onColEnter.
                if (current.isValid() && previous.isValid())
                    runEvent(onColEnter);
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset a row number may mean another record, so the bookmarks are dropped before
        // followDataset stores the current one again. This connection is made after setModel, so
        // the view has already handled the reset and lost its current cell.
        m_visited.clear();
        applyWidths();
        followDataset();
    });
}

void DBGrid::setDataSource(data::DataSource* source)
{
    // This must come before the model takes the new source, because the old one is reached only
    // through the model.
    if (m_model->dataSource())
        m_model->dataSource()->disconnect(this);
    m_model->setDataSource(source);
    if (source) {
        connect(source, &data::DataSource::recordChanged, this, &DBGrid::followDataset);
        connect(source, &data::DataSource::stateChanged, this, &DBGrid::followDataset);
    }
    followDataset();
}

void DBGrid::setColumns(const QList<GridColumn>& columns)
{
    // Stored before the model is told, so that a reset raised by the calls below finds the new
    // widths in applyWidths.
    m_columns = columns;
    QStringList names;
    QStringList titles;
    QList<bool> readOnly;
    for (const GridColumn& column : columns) {
        names << column.fieldName;
        titles << column.title;
        readOnly << column.readOnly;
    }
    m_model->setFieldNames(names);
    m_model->setTitles(titles);
    m_model->setReadOnlyColumns(readOnly);
}

// A column's own width wins; else a field with a display width is that many characters of the grid's
// font wide, plus the cell's margins; other columns keep the default.
void DBGrid::applyWidths()
{
    const data::Dataset* ds = m_model->dataset();
    // With a focus margin of 3 this is 8; ten characters averaging 7 pixels then make a column of
    // 10 * 7 + 8 = 78 pixels.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int fieldIndex = m_model->fieldIndex(column);
        const int characters = ds && fieldIndex >= 0 ? ds->Fields(fieldIndex)->DisplayWidth() : 0;
        if (column < m_columns.size() && m_columns[column].width > 0)
            setColumnWidth(column, m_columns[column].width);
        else if (characters > 0)
            setColumnWidth(column, characters * fontMetrics().averageCharWidth() + margins);
    }
}

void DBGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void DBGrid::setMultiSelect(bool multiSelect)
{
    m_multiSelect = multiSelect;
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void DBGrid::followDataset()
{
    const data::Dataset* ds = m_model->dataset();
    const int row = ds && ds->Active() ? ds->currentRow() : -1;
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Stored before the return below, so the bookmark is kept even when the view is already on
    // this row.
    m_visited.insert(row, ds->GetBookmark());
    if (currentIndex().row() == row)
        return;
    m_following = true;
    // Without a current cell column() is -1, which becomes the first column.
    const int column = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(m_model->index(row, column), currentFlags());
    scrollTo(m_model->index(row, column));
    m_following = false;
}

// Making a cell current marks its row, except in a grid where the user marks the rows.
QItemSelectionModel::SelectionFlags DBGrid::currentFlags() const
{
    return m_multiSelect ? QItemSelectionModel::NoUpdate
                         : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
}

void DBGrid::userMoved(const QModelIndex& current)
{
    data::Dataset* ds = m_model->dataset();
    if (m_following || !current.isValid() || !ds || !ds->Active())
        return;
    // The move is relative: going to row 7 from record row 4 calls MoveBy(3), going to row 2 calls
    // MoveBy(-2).
    const bool moved = runHandler([&] {
        if (current.row() != ds->currentRow())
            ds->MoveBy(current.row() - ds->currentRow());
    });
    if (!moved)  // the record being left could not be posted: stay on it
        followDataset();
}

QList<data::Bookmark> DBGrid::selectedBookmarks()
{
    QList<data::Bookmark> marks;
    data::Dataset* ds = m_model->dataset();
    if (!m_multiSelect || !ds || !ds->Active())
        return marks;
    // The row numbers are copied before the dataset moves, since its moves can come back through
    // followDataset and change the current cell.
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    const data::Bookmark back = ds->GetBookmark();
    bool wandered = false;
    // With rows 2, 5 and 9 marked and 2 and 5 already in m_visited, the dataset moves only to row
    // 9 and then back.
    for (int row : rows) {
        if (!m_visited.contains(row)) {
            // Rows count from 0 and record numbers from 1, so row 9 is record 10.
            ds->SetRecNo(row + 1);
            m_visited.insert(row, ds->GetBookmark());
            wandered = true;
        }
        marks << m_visited.value(row);
    }
    if (wandered)
        ds->GotoBookmark(back);
    return marks;
}

void DBGrid::clearMarks()
{
    // The current cell stays, so the dataset does not move.
    selectionModel()->clearSelection();
}

int DBGrid::selectedIndex() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void DBGrid::setSelectedIndex(int column)
{
    // Without a current cell row 0 is taken; in an empty grid that is not below rowCount, so
    // nothing happens.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (column < 0 || column >= m_model->columnCount() || row >= m_model->rowCount())
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, column), currentFlags());
    scrollTo(currentIndex());
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double click beside the cells gives an invalid index and does not run the event.
    if (onDblClick && indexAt(event->position().toPoint()).isValid())
        runHandler(onDblClick);
}

} // namespace vandra::ui
