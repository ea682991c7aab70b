#pragma once
// A data grid: a table view over a DatasetModel whose current row is the dataset's current record.
// Clicking a row moves the dataset there; the dataset's moves move the grid. With multiSelect the
// user marks rows (Ctrl+click, Shift+click); selectedBookmarks() are the marked records.
// Events: onEnter when the focus comes to the grid (or its cell editor) from elsewhere; onColEnter
// when the current column becomes another one, by the user or by setSelectedIndex; onDblClick after
// a double click has made its row current.
#include <functional>
#include <QTableView>
#include "platform/data/Dataset.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FocusScope.h"

namespace vandra::ui {

struct GridColumn {
    QString fieldName;
    QString title;   // empty: the field name
    int width = 0;   // pixels; 0: the field's display width, else the grid's default
    bool readOnly = false;  // its cells are shown but not edited
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    DatasetModel& gridModel() { return *m_model; }
    void setDataSource(data::DataSource* source);
    void setColumns(const QList<GridColumn>& columns);
    bool readOnly() const { return m_model->readOnly(); }
    void setReadOnly(bool readOnly);
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect);

    // The marked records, in row order. Marked rows that were never current are visited to read
    // their bookmarks, and the dataset goes back to its record.
    QList<data::Bookmark> selectedBookmarks();
    void clearMarks();

    // The current column, 0 for the first; -1 without one.
    int selectedIndex() const;
    // Makes a column current on the current row.
    void setSelectedIndex(int column);

    std::function<void()> onEnter;
    std::function<void()> onColEnter;
    std::function<void()> onDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void followDataset();
    void userMoved(const QModelIndex& current);
    QItemSelectionModel::SelectionFlags currentFlags() const;
    void applyWidths();

    DatasetModel* m_model;
    QList<GridColumn> m_columns;
    QHash<int, data::Bookmark> m_visited;  // bookmark of each row that has been current
    bool m_multiSelect = false;
    bool m_following = false;
    FocusScope m_focus;
};

} // namespace vandra::ui
