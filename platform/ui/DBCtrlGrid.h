#pragma once
// A control grid: one panel of data-aware controls repeated for rowCount × colCount records.
// The form places its controls on panel(); that panel is live and stands at the place of the current
// record. The other places show the same layout, read-only, with the values of the records around
// it. Clicking one of them makes its record current (the live panel moves there and the control
// under the mouse gets the focus). Panels follow one another along rows (Vertical: left to right,
// then down) or along columns (Horizontal: top to bottom, then right, scrolling sideways).
// Events: onEnter when the focus comes to a control of the grid from elsewhere; onClick after a click
// on another record's place (once that record is current) or on the live panel beside its controls.
#include <functional>
#include <QList>
#include <QPointer>
#include <QWidget>
#include "platform/data/DataSource.h"
#include "platform/ui/FocusScope.h"

class QScrollBar;

namespace vandra::ui {

class DBCtrlGrid : public QWidget {
    Q_OBJECT
public:
    enum class Orientation { Vertical, Horizontal };

    explicit DBCtrlGrid(QWidget* parent = nullptr);

    void setDataSource(data::DataSource* source);
    data::DataSource* dataSource() const { return m_source; }
    QWidget* panel() const { return m_panel; }

    int rowCount() const { return m_rows; }
    void setRowCount(int rows);
    int colCount() const { return m_cols; }
    void setColCount(int cols);
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation);
    // Size of one panel; the grid sizes itself to hold them all and its scroll bar.
    void setPanelSize(int width, int height);

    // The place of the current record (0-based), -1 without one.
    int panelIndex() const;
    // The record (0-based row of the dataset) shown at a place, or -1 for an empty place.
    int recordAt(int place) const;
    // For tests: a click on a place as the user gives it.
    void clickPlace(int place);

    std::function<void()> onEnter;
    std::function<void()> onClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Place;
    int places() const { return m_rows * m_cols; }
    QRect placeRect(int place) const;
    void rebuildPlaces();
    void refresh();
    void fillPlace(Place& place, int record);
    void placeClicked(int place, QPoint at);
    void scrolled(int value);
    void layoutGrid();

    QPointer<data::DataSource> m_source;
    QWidget* m_panel;
    QScrollBar* m_scroll;
    struct Place {
        QWidget* widget = nullptr;
        QList<QPair<QWidget*, QWidget*>> copies;  // (copy, control of the live panel)
    };
    QList<Place> m_places;  // one per place; the live panel's place hides its copy
    int m_rows = 3;
    int m_cols = 1;
    Orientation m_orientation = Orientation::Vertical;
    QSize m_panelSize{200, 72};
    int m_top = 0;  // record shown at place 0
    bool m_refreshing = false;
    FocusScope m_focus;
};

} // namespace vandra::ui
