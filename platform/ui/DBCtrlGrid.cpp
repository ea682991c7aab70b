/*
 * Shows several records of a dataset at once, with one live panel and read-only copies of its
 * controls. The live panel lies over the place of the current record; the other places are filled
 * from the dataset by record number. rebuildPlaces makes the copies and is needed after a change
 * of the layout or of the panel's controls, while refresh moves the window of records, starting at
 * m_top, and fills it. Clicks and the scroll bar move the dataset's current record, and refresh
 * lets the panel follow.
 */
#include "platform/ui/DBCtrlGrid.h"

#include "platform/ui/WatchDataSource.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include "platform/data/Field.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBText.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Handler.h"

namespace vandra::ui {
namespace {

constexpr int ScrollWidth = 16;

// Relies on a data control holding its FieldLink as a direct child; a null result marks a control
// without data.
FieldLink* linkOf(QWidget* control)
{
    return control->findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly);
}

// A read-only stand-in for a control of the live panel, at the same place.
QWidget* copyOf(QWidget* control, QWidget* parent)
{
    QWidget* copy = nullptr;
    // Tested before the general case of a linked control, which would turn a check box into a line
    // of text.
    if (qobject_cast<DBCheckBox*>(control)) {
        auto* box = new QCheckBox(static_cast<QCheckBox*>(control)->text(), parent);
        copy = box;
    } else if (qobject_cast<DBText*>(control) || (qobject_cast<QLabel*>(control) && !linkOf(control))) {
        auto* label = new QLabel(static_cast<QLabel*>(control)->text(), parent);
        label->setAlignment(static_cast<QLabel*>(control)->alignment());
        copy = label;
    } else if (linkOf(control)) {
        auto* edit = new QLineEdit(parent);
        edit->setReadOnly(true);
        copy = edit;
    } else {
        // Other controls without a link, such as plain buttons, get no copy and appear on the live
        // panel only.
        return nullptr;
    }
    copy->setGeometry(control->geometry());
    copy->setFocusPolicy(Qt::NoFocus);
    // A press on a copy falls through to the place widget, where eventFilter turns it into a move
    // to that record.
    copy->setAttribute(Qt::WA_TransparentForMouseEvents);
    return copy;
}

} // namespace

DBCtrlGrid::DBCtrlGrid(QWidget* parent)
    : QWidget(parent),
      m_panel(new QWidget(this)),
      m_scroll(new QScrollBar(Qt::Vertical, this)),
      m_focus(*this, [this](bool entered) {
          if (entered)
              runEvent(onEnter);
      })
{
    m_panel->setAutoFillBackground(true);
    m_panel->installEventFilter(this);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { scrolled(value); });
    layoutGrid();
}

void DBCtrlGrid::setDataSource(data::DataSource* source)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    if (source)
        watchDataSource(source, this, &DBCtrlGrid::refresh);
    refresh();
}

void DBCtrlGrid::setRowCount(int rows)
{
    // At least 1, because placeRect divides by the rows or columns.
    m_rows = std::max(1, rows);
    layoutGrid();
}

void DBCtrlGrid::setColCount(int cols)
{
    m_cols = std::max(1, cols);
    layoutGrid();
}

void DBCtrlGrid::setOrientation(Orientation orientation)
{
    m_orientation = orientation;
    m_scroll->setOrientation(orientation == Orientation::Vertical ? Qt::Vertical : Qt::Horizontal);
    layoutGrid();
}

void DBCtrlGrid::setPanelSize(int width, int height)
{
    m_panelSize = {width, height};
    layoutGrid();
}

void DBCtrlGrid::layoutGrid()
{
    const int w = m_panelSize.width() * m_cols;
    const int h = m_panelSize.height() * m_rows;
    // A fixed size, so that a layout holding the grid gives it its panels' room.
    if (m_orientation == Orientation::Vertical) {
        // The scroll bar's room is added to the panels': 2 columns of panels 100 wide make a grid
        // 216 wide.
        setFixedSize(w + ScrollWidth, h);
        m_scroll->setGeometry(w, 0, ScrollWidth, h);
    } else {
        setFixedSize(w, h + ScrollWidth);
        m_scroll->setGeometry(0, h, w, ScrollWidth);
    }
    m_panel->resize(m_panelSize);
    rebuildPlaces();
}

QRect DBCtrlGrid::placeRect(int place) const
{
    // Vertical grids fill row by row, horizontal ones column by column. Place 3 is at column 0,
    // row 1 in a vertical grid of 3 columns, but at column 1, row 1 in a horizontal grid of 2
    // rows.
    const int col = m_orientation == Orientation::Vertical ? place % m_cols : place / m_rows;
    const int row = m_orientation == Orientation::Vertical ? place / m_cols : place % m_rows;
    return {QPoint(col * m_panelSize.width(), row * m_panelSize.height()), m_panelSize};
}

void DBCtrlGrid::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuildPlaces();  // the form has placed its controls by now
}

void DBCtrlGrid::rebuildPlaces()
{
    // The copies are children of the place widget and go with it.
    for (Place& place : m_places)
        delete place.widget;
    m_places.clear();
    const QList<QWidget*> controls = m_panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < places(); ++i) {
        Place place;
        place.widget = new QWidget(this);
        place.widget->setGeometry(placeRect(i));
        place.widget->installEventFilter(this);
        // The pairs keep plain pointers to the live controls, so a control that is deleted needs
        // the places rebuilt before the next refresh.
        for (QWidget* control : controls)
            if (QWidget* copy = copyOf(control, place.widget))
                place.copies << qMakePair(copy, control);
        place.widget->show();
        m_places << place;
    }
    // The new place widgets are stacked above older siblings and would cover the panel.
    m_panel->raise();
    m_scroll->raise();
    refresh();
}

int DBCtrlGrid::panelIndex() const
{
    const data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->Active() || ds->currentRow() < 0)
        return -1;
    return ds->currentRow() - m_top;
}

int DBCtrlGrid::recordAt(int place) const
{
    const data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->Active() || place < 0 || place >= places())
        return -1;
    const int record = m_top + place;
    return record < ds->RecordCount() ? record : -1;
}

void DBCtrlGrid::refresh()
{
    // Setting the scroll bar below calls scrolled, which does nothing while this flag is set; the
    // flag also stops a nested refresh.
    if (m_refreshing)
        return;
    m_refreshing = true;
    const data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    const int count = ds && ds->Active() ? ds->RecordCount() : 0;
    const int current = ds && ds->Active() ? ds->currentRow() : -1;
    // Keep the current record in view, moving the window as little as possible.
    if (current >= 0) {
        // With 4 places and m_top 0, moving to record 5 makes m_top 2, so records 2 to 5 show and
        // the current one is last.
        if (current < m_top)
            m_top = current;
        else if (current >= m_top + places())
            m_top = current - places() + 1;
    }
    // Leaves no empty places at the end while there are records to fill them: 5 records in 4
    // places allow m_top to be at most 1.
    m_top = std::clamp(m_top, 0, std::max(0, count - places()));
    if (current >= 0 && current < m_top)
        m_top = current;
    // Without a current record the live panel rests at the first place.
    const int livePlace = current >= 0 ? current - m_top : 0;
    for (int i = 0; i < m_places.size(); ++i) {
        const int record = m_top + i < count ? m_top + i : -1;
        // Hidden are the place under the live panel and those past the last record.
        m_places[i].widget->setVisible(i != livePlace && record >= 0);
        if (i != livePlace && record >= 0)
            fillPlace(m_places[i], record);
    }
    m_panel->move(placeRect(livePlace).topLeft());
    // The bar counts records, not pages: its value is the current record's number.
    m_scroll->setRange(0, std::max(0, count - 1));
    m_scroll->setValue(std::max(0, current));
    m_refreshing = false;
}

void DBCtrlGrid::fillPlace(Place& place, int record)
{
    // The dataset must be there; refresh calls this for existing records only.
    data::Dataset* ds = m_source->DataSet();
    for (auto& [copy, control] : place.copies) {
        FieldLink* link = linkOf(control);
        const data::Field* field = link ? link->field() : nullptr;
        // Copies of plain labels have no field and keep their caption.
        if (!field)
            continue;
        const QVariant value = ds->valueAt(record, field->Index());
        if (auto* box = qobject_cast<QCheckBox*>(copy))
            box->setChecked(static_cast<DBCheckBox*>(control)->isCheckedValue(value));
        else if (auto* label = qobject_cast<QLabel*>(copy))
            label->setText(field->displayTextOf(value));
        else if (auto* edit = qobject_cast<QLineEdit*>(copy)) {
            edit->setText(field->displayTextOf(value));
            // Shows a long text from its beginning.
            edit->setCursorPosition(0);
        }
    }
}

bool DBCtrlGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_panel) {  // also a press that a control of the panel left to it
            runEvent(onClick);
            // The press is not used up, so the panel still handles it itself.
            return false;
        }
        for (int i = 0; i < m_places.size(); ++i)
            if (m_places[i].widget == watched) {
                placeClicked(i, static_cast<QMouseEvent*>(event)->position().toPoint());
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}

void DBCtrlGrid::clickPlace(int place)
{
    placeClicked(place, {});
}

void DBCtrlGrid::placeClicked(int place, QPoint at)
{
    data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    const int record = recordAt(place);
    if (!ds || record < 0)
        return;
    // The move is relative: from record 2 to record 5 it is 3. If it fails, neither the focus nor
    // onClick follows.
    const bool moved = runHandler([&] { ds->MoveBy(record - ds->currentRow()); });
    if (!moved)
        return;
    // Copies have the geometry of their originals, so the point clicked in the place finds the
    // matching live control on the panel.
    if (QWidget* control = m_panel->childAt(at); control && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::MouseFocusReason);
    runEvent(onClick);
}

void DBCtrlGrid::scrolled(int value)
{
    data::Dataset* ds = m_source ? m_source->DataSet() : nullptr;
    if (m_refreshing || !ds || !ds->Active() || ds->currentRow() < 0 || value == ds->currentRow())
        return;
    // A move that fails leaves the bar at the wrong value; refresh sets it back to the current
    // record.
    if (!runHandler([&] { ds->MoveBy(value - ds->currentRow()); }))
        refresh();
}

} // namespace vandra::ui
