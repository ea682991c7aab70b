#include "shell/KolvikADO/automation/EditorAdapter.h"
#include <optional>
#include <stdexcept>
#include <QApplication>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/deposit_editors/deposits.h"
#include "shell/deposit_editors/dpgroups.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

Table& masterOf(const TfmEditorFrame& frame)
{
    return dmGlobal->table(frame.frame().side->masterTable);
}

// The key of the master's current record; none when the table holds no record.
std::optional<int> currentKey(const TfmEditorFrame& frame)
{
    Table& master = masterOf(frame);
    if (master.IsEmpty())
        return std::nullopt;
    return master.FieldByName(frame.frame().side->keyColumn)->AsInteger();
}

} // namespace

EditorAdapter::EditorAdapter(FrameLocator frame) : m_frame(std::move(frame)) {}

EditorLocator EditorAdapter::locator()
{
    return [this]() -> AutomatedEditor* { return m_frame() ? this : nullptr; };
}

TfmEditorFrame& EditorAdapter::editor() const
{
    TfmEditorFrame* window = m_frame();
    if (!window)
        throw std::logic_error("The editor window of an automation call has gone");
    return *window;
}

bool EditorAdapter::Busy() const
{
    // A modal window other than the editor (which the main window may itself show modally) is a
    // question or pick dialog of a handler that is still running.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != editor().window();
}

bool EditorAdapter::InsertRecord()
{
    TfmEditorFrame& window = editor();
    const std::optional<int> before = currentKey(window);
    window.buInsertClick();
    // Created when a posted record with another key is current.
    const std::optional<int> after = currentKey(window);
    return masterOf(window).State() == DatasetState::Browse && after && after != before;
}

void EditorAdapter::DeleteRecord()
{
    editor().buDeleteClick();
}

void EditorAdapter::RefreshRecord()
{
    editor().MasterNavigatorClick();
}

bool EditorAdapter::FilterActive() const
{
    return editor().filterActive();
}

void EditorAdapter::RemoveFilter()
{
    editor().RemoveFilter();
}

void EditorAdapter::LongitudeExit()
{
    editor().DecimalExit(Axis::Longitude);
}

void EditorAdapter::LatitudeExit()
{
    editor().DecimalExit(Axis::Latitude);
}

void EditorAdapter::AppendDetailRecord(Table& table, Table& master, const QString& keyColumn)
{
    editor().AppendDetailRecord(table, master, keyColumn);
}

void EditorAdapter::StampDigitizedPosition(int key, int rank, int epsg)
{
    editor().StampDigitizedPosition(key, rank, epsg);
}

EditorAdapters::EditorAdapters()
    : m_deposit([]() -> TfmEditorFrame* { return fmDeposit; }), m_group([]() -> TfmEditorFrame* { return fmDepGroup; })
{
}

AutomationServer::Editors EditorAdapters::locators()
{
    return {m_deposit.locator(), m_group.locator()};
}

} // namespace kolvik
