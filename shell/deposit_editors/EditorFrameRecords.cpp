// The editor frame's handlers of the master record: insert, delete, the filter list, navigation, the
// stored-query browser and the coordinate exits.
#include "shell/deposit_editors/EditorFrame.h"

#include <stdexcept>
#include <QLineEdit>
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/pickers/dpqueries.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/deposit_editors/MasterRecords.h"
#include "shell/deposit_editors/RankEngine.h"
#include "shell/deposit_editors/RecordSummaries.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

const QString invalidStartingValue = QStringLiteral("You entered an invalid value, try again!");
const QString invalidGoTo = QStringLiteral("The value you entered was invalid!");

} // namespace

void TfmEditorFrame::buInsertClick()
{
    // A new record lies outside any filter's key list: the filter goes first, so that it stays current.
    if (m_filtered)
        RemoveFilter();
    // The header edits show summaries of the previous record, so they are emptied by hand before
    // the new one exists.
    for (QLineEdit* edit : findChild<QWidget*>("paNames")->findChildren<QLineEdit*>())
        edit->clear();
    for (const char* name : {"edDEPTYPE", "edSTATUS"})
        static_cast<QLineEdit&>(control(name)).clear();
    Table& record = master();
    // With the filter gone, IsEmpty speaks for the unfiltered master. If there are rows,
    // NextMasterKey supplies the key; if there are none, the user types the first one.
    int key = 0;
    if (!record.IsEmpty()) {
        key = NextMasterKey(dm(), m_frame);
    } else {
        // The loop ends only with an answer that StartingValue accepts. No row has been inserted
        // yet, so a wrong answer leaves nothing to undo.
        for (;;) {
            const QString answer =
                vandra::ui::dialogs().inputBox(m_frame.startingCaption, m_frame.startingPrompt, QStringLiteral("1"));
            if (const std::optional<int> value = StartingValue(answer)) {
                key = *value;
                break;
            }
            vandra::ui::dialogs().error(invalidStartingValue);
        }
    }
    record.Insert();
    try {
        record.FieldByName(m_frame.side->keyColumn)->SetAsInteger(key);
        for (const char* field : {"LONGDEG", "LONGMIN", "LONGSEC", "LATDEG", "LATMIN", "LATSEC"})
            record.FieldByName(field)->SetAsInteger(0);
        record.FieldByName("EW")->SetAsString("E");
        record.FieldByName("NS")->SetAsString("N");
        record.FieldByName("LATDD")->SetAsFloat(0.0);
        record.FieldByName("LONGDD")->SetAsFloat(0.0);
        record.FieldByName("LLCOMPUTED")->SetAsBoolean(false);
        record.Post();
    } catch (...) {
        record.Cancel();  // a refused record leaves no half-made row behind
        throw;
    }
    // The first record: the pages were disabled with none of their tables open.
    const bool first = !pageControl->isEnabled();
    // The state of pageControl is read before this call, because the call may change it and the
    // test below would then miss the first record.
    setRecordControlsEnabled(true);
    if (first)
        DetailChange();
    control("cb" + componentName(m_frame.side->masterTable) + "DEPCLAN").setFocus();
}

// Deletes the current master record in three stages: refuse if other rows refer to it, ask for
// confirmation, then delete and read the affected tables again. An empty master makes the button
// do nothing.
void TfmEditorFrame::buDeleteClick()
{
    Table& record = master();
    if (record.IsEmpty())
        return;
    const int key = record.FieldByName(m_frame.side->keyColumn)->AsInteger();
    const QList<int> counts = CountReferrers(dm(), m_frame, key);
    int total = 0;
    QString refusal = m_frame.refusal;
    // QString::arg fills the lowest-numbered marker still left, so the order of the counts must
    // match the markers in the refusal text. Counts of 2 and 0 put 2 in place of %1 and 0 in place
    // of %2.
    for (int count : counts) {
        total += count;
        refusal = refusal.arg(count);
    }
    if (total > 0) {
        vandra::ui::dialogs().error(refusal);
        return;
    }
    if (vandra::ui::dialogs().confirm(m_frame.confirmation, vandra::ui::Buttons::OkCancel)
        != vandra::ui::ModalResult::Ok)
        return;
    // The record's unposted changes go with it.
    for (const QString& name : m_frame.deletionOrder) {
        Table& t = table(name);
        if (t.Active() && (t.State() == DatasetState::Edit || t.State() == DatasetState::Insert))
            t.Cancel();
    }
    DeleteMasterRecord(dm(), m_frame, key);
    // Read again what the delete changed: the filter's key list (which the record follows) or the
    // table; the open detail tables follow the record that is now current.
    if (m_filtered) {
        dm().ShowBySQL->Close();
        dm().ShowBySQL->Open();
    }
    record.Refresh();
    for (const QString& name : m_frame.deletionOrder) {
        Table& t = table(name);
        if (t.Active() && &t != &record)
            t.Refresh();
    }
    // The count is taken from the whole table and not from record, which can be empty under a
    // filter while the table still has rows. The two cases need different handling below.
    const bool tableEmpty = RecordSummaries(dm(), *m_frame.side).TableRowCount(m_frame.side->masterTable) == 0;
    if (m_filtered && record.IsEmpty() && !tableEmpty) {
        // The filter's last record went: show the others rather than none.
        RemoveFilter();
        record.First();
    }
    UpdateLinkButtons();
    UpdateHeader();
    setRecordControlsEnabled(!tableEmpty);
}

// Undoes applyFilter but leaves cbFilter as it is, because cbFilterClick calls this first and
// reads the chosen item afterwards. RemoveFilter, with the capital, also sets the box back to item
// 0.
void TfmEditorFrame::removeFilter()
{
    dm().ShowBySQL->Close();
    Table& record = master();
    record.SetMasterFields({});
    record.SetMasterSource(nullptr);
    masterNavigator->setDataSource(&dm().dataSource(m_frame.masterSource));
    statusBar->setPanelText(3, {});
    m_filtered = false;
}

void TfmEditorFrame::RemoveFilter()
{
    removeFilter();
    cbFilter->setItemIndex(0);
}

void TfmEditorFrame::AppendDetailRecord(Table& detail, Table& masterTable, const QString& keyColumn)
{
    m_ranks->AppendDetailRecord(detail, masterTable, keyColumn);
}

void TfmEditorFrame::cbFilterClick()
{
    removeFilter();
    const int item = cbFilter->itemIndex();
    switch (item) {
    case 0:
        master().First();
        break;
    case 1: goToKey(); break;
    case 2: goToName(); break;
    // Items 0 to 2 are fixed and the described filters follow them, so item 5 applies
    // filters.at(2). An item added to the fixed ones must change this offset too.
    default: applyFilter(m_frame.filters.at(item - 3)); return;
    }
    UpdateLinkButtons();
    UpdateHeader();
}

bool TfmEditorFrame::locateKey(int key)
{
    return master().Locate(m_frame.side->keyColumn, key);
}

void TfmEditorFrame::goToKey()
{
    const std::optional<QString> answer = vandra::ui::dialogs().inputQuery(m_frame.goToCaption, m_frame.goToPrompt, {});
    if (!answer)
        return;
    bool ok = false;
    // Blanks around the number are dropped, so " 12 " gives 12, while "12a" or an empty answer
    // leaves ok false.
    const int key = answer->trimmed().toInt(&ok);
    if (!ok) {
        vandra::ui::dialogs().showMessage(invalidGoTo);
        cbFilter->setItemIndex(0);
        return;
    }
    locateKey(key);  // a number no record has leaves the current one
}

namespace {

TfmSelectBySQL& pickDialog()
{
    if (!fmSelectBySQL)
        throw std::logic_error("The editor's pick dialog fmSelectBySQL has not been created");
    return *fmSelectBySQL;
}

} // namespace

void TfmEditorFrame::goToName()
{
    TfmSelectBySQL& dialog = pickDialog();
    dm().FindBySQL->Close();
    dm().FindBySQL->SetSQL(m_frame.byNameQuery);
    dialog.setWindowTitle(m_frame.byNameCaption);
    // The dialog is shared with applyFilter, so both of its options are set here and not assumed
    // from the last use.
    dialog.DBGrid1->setMultiSelect(false);
    dialog.Rolodex->setVisible(true);
    vandra::ui::dialogs().showModal(dialog);
    if (SelectedNumber != 0)  // cancelled: stay where the editor is
        locateKey(SelectedNumber);
}

// Works with two queries: listQuery offers the values in the dialog, and keyQuery then selects the
// keys of the records that match the choice. The choice comes back in the global SelectedText,
// where empty means that nothing was picked.
void TfmEditorFrame::applyFilter(const FilterMode& mode)
{
    TfmSelectBySQL& dialog = pickDialog();
    dm().FindBySQL->Close();
    dm().FindBySQL->SetSQL(mode.listQuery);
    dialog.setWindowTitle(mode.caption);
    dialog.Rolodex->setVisible(false);
    dialog.DBGrid1->setMultiSelect(mode.multipleChoice);
    vandra::ui::dialogs().showModal(dialog);
    // The shared dialog gets its usual options back before the test for an empty choice, so that
    // leaving early restores them too.
    dialog.DBGrid1->setMultiSelect(false);
    dialog.Rolodex->setVisible(true);
    if (SelectedText.isEmpty())
        return;
    vandra::data::Query& keys = *dm().ShowBySQL;
    keys.Close();
    if (mode.multipleChoice) {
        // The chosen text becomes a line of the statement and the last line closes the bracket, so
        // the keyQuery of a multiple-choice mode has to end inside an open one.
        keys.SetSQL(mode.keyQuery + QStringList{SelectedText, QStringLiteral(")")});
    } else {
        keys.SetSQL(mode.keyQuery);
        // The parameter name is fixed here, so the keyQuery of any single-choice mode must declare
        // CONTINENT, whatever the value means to that mode.
        keys.ParamByName(QStringLiteral("CONTINENT")).value = SelectedText;
    }
    masterNavigator->setDataSource(dm().dsShowBySQL);
    keys.Open();
    Table& record = master();
    // The master becomes a detail of the key query, joined on the key column. The navigator now
    // moves through the key list and the record follows it.
    record.SetMasterSource(dm().dsShowBySQL);
    record.SetMasterFields(m_frame.side->keyColumn);
    m_filtered = true;
    statusBar->setPanelText(3, mode.status);
    UpdateLinkButtons();
    UpdateHeader();
}

void TfmEditorFrame::MasterNavigatorClick()
{
    UpdateLinkButtons();
    UpdateHeader();
    const PageDescription* page = activePage();
    // enter is a set of flags, so one bit is tested. The handler is optional and runs even while
    // the pages are disabled, unlike DetailChange below.
    if (page && (page->enter & ObjDatedLockAfterFirst) && onUpdateObjDatedLock)
        onUpdateObjDatedLock();
    if (pageControl->isEnabled())
        DetailChange();
}

void TfmEditorFrame::buQueryClick()
{
    if (!fmDPQueries)
        return;
    fmDPQueries->move(pos());
    if (!fmDPQueries->isActiveWindow())
        fmDPQueries->show();
    // The browser is shown without waiting for it, so this uses the number held at the time of the
    // click. Zero or less means no choice, and the header is refreshed only if the record was
    // found.
    if (SelectedQueryDepno > 0 && locateKey(SelectedQueryDepno)) {
        UpdateLinkButtons();
        UpdateHeader();
    }
}

void TfmEditorFrame::PartsExit(Axis axis, const QString& field)
{
    computeDecimal(master(), axis, field, m_enteredValues.value(field));
}

void TfmEditorFrame::DecimalExit(Axis axis)
{
    const QString field = axis == Axis::Longitude ? QStringLiteral("LONGDD") : QStringLiteral("LATDD");
    // If no entered value was recorded for the field, its current value stands in for it.
    computeParts(master(), axis, m_enteredValues.value(field, master().FieldByName(field)->Value()));
}

} // namespace kolvik
