// The ranked tabs of the editor frame: their data controls with the rank initialiser, the navigator's
// post checks and header refreshes, the rank buttons' age-data and style-link rules, the map-sheet
// picker flow and the completion of a digitized position.
#include "shell/deposit_editors/EditorFrame.h"

#include <stdexcept>
#include <QBoxLayout>
#include <QLabel>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/text/Stamp.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selnts.h"
#include "shell/deposit_editors/EditorCombos.h"
#include "shell/deposit_editors/FrameWidgets.h"
#include "shell/deposit_editors/RankEngine.h"
#include "shell/deposit_editors/RecordSummaries.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::NavigateButton;

namespace {

const QString ageDataHint = QStringLiteral("AGEDATA (Read Only)|See Radiometric Age for details.");
constexpr int lineHeight = 26;
constexpr int panelWidth = 760;
constexpr int rankWidth = 50;

void greyRank(QWidget& edit)
{
    edit.setFocusPolicy(Qt::ClickFocus);  // the Tab key passes it by
    edit.setMaximumWidth(rankWidth);      // a small number: the room goes to the other controls
    vandra::ui::showGreyed(edit, true);
}

// The map sheet's six values in the order they are written.
const QList<QPair<const char*, QString MapSheet::*>> mapSheetColumns = {
    {"MAPID", &MapSheet::MAPID}, {"NTSP", &MapSheet::NTSP},         {"NTSS", &MapSheet::NTSS},
    {"NTST", &MapSheet::NTST},   {"QUADRANT", &MapSheet::QUADRANT}, {"NTSNAME", &MapSheet::NTSNAME},
};

// A null coordinate reads as 0.0, so callers cannot tell a position that was never entered from
// one on the equator or the prime meridian.
double coordinate(const Table& master, const QString& column)
{
    const vandra::data::Field* field = master.FieldByName(column);
    return field->IsNull() ? 0.0 : field->AsFloat();
}

} // namespace

// The handlers hold the tab by reference, so its description must outlive the navigator, while the
// rank initialiser is copied into the click handler. onAgeDataBeforeAction is looked up when a
// button is pressed and may therefore be assigned after this wiring. Without it, proceed keeps the
// value it came with.
void TfmEditorFrame::wireTabNavigator(const RankedTab& tab, const SheetTable& sheetTable,
                                      vandra::ui::DBNavigator& navigator)
{
    navigator.setVisibleButtons(tab.buttons);
    navigator.onClick = [this, &tab, init = rankInitialiser(sheetTable)](NavigateButton button) {
        TabNavigatorClick(tab, button, init);
    };
    if (tab.ageData)
        navigator.beforeAction = [this, &tab](NavigateButton button, bool& proceed) {
            if (onAgeDataBeforeAction)
                onAgeDataBeforeAction(tab, button, proceed);
        };
}

// Replaces the three actions in place with wrapped versions. The age-data wrapper goes on first
// and the style-link wrapper around it, so on a tab with both, the links are closed before the
// age-data handler runs and opened after it.
void TfmEditorFrame::tabRankActions(const RankedTab& tab, std::function<void()>& renumber, std::function<void()>& up,
                                    std::function<void()>& down)
{
    if (tab.ageData)
        for (const auto& [action, name] : {std::pair{&renumber, QStringLiteral("Renumber")},
                                           {&up, QStringLiteral("Up")}, {&down, QStringLiteral("Down")}})
            *action = [this, &tab, name = name, plain = *action] {
                if (onRankActionWithAgeData)
                    onRankActionWithAgeData(tab, name, plain);
                else
                    plain();
            };
    if (tab.styleLinkClosedOnMoves.isEmpty())
        return;
    // The style links follow the signature row; they are read again for the row current after the move.
    for (std::function<void()>* move : {&up, &down})
        *move = [this, link = tab.styleLinkClosedOnMoves, plain = *move] {
            Table& links = table(link);
            links.Close();
            plain();
            links.Open();
        };
}

void TfmEditorFrame::createTabControls(const RankedTab& tab, const SheetTable& sheetTable, QWidget& sheet)
{
    const QString name = componentName(tab.table);
    // On a map-sheet tab the initialiser stays empty, because MapSheetClick ranks and fills the
    // row itself once a sheet has been picked. Entering or clicking a control then starts nothing.
    const std::function<void()> init = tab.picksMapSheet ? std::function<void()>() : rankInitialiser(sheetTable);
    // Rounds up to whole lines: 7 fields at 3 per line give (7 + 2) / 3 = 3. perLine must be at
    // least 1.
    const int lines = int((tab.fields.size() + tab.perLine - 1) / tab.perLine);
    QWidget* panel = nullptr;
    // A tab with rows gets a repeating grid whose panel carries the controls. With rows at 0 a
    // plain frame takes its place and shows the current row only.
    if (tab.rows > 0) {
        auto* grid = named<vandra::ui::DBCtrlGrid>("dbcg" + name, &sheet);
        grid->setRowCount(tab.rows);
        grid->setColCount(tab.columns);
        if (tab.columns > 1)
            grid->setOrientation(vandra::ui::DBCtrlGrid::Orientation::Horizontal);
        // The width is shared by the columns and the height follows the lines. Two columns and 3
        // lines give panels of 380 by 84, the last 6 being spare room beyond 3 * 26.
        grid->setPanelSize(panelWidth / tab.columns, lines * lineHeight + 6);
        grid->setDataSource(&dm().dataSource("ds" + name));
        if (tab.initOnGridEnter)
            grid->onEnter = init;
        panel = grid->panel();
        sheet.layout()->addWidget(grid);
    } else {
        panel = named<QFrame>("pa" + name, &sheet);
        sheet.layout()->addWidget(panel);
    }
    auto* form = new QGridLayout(panel);
    form->setContentsMargins(2, 2, 2, 2);
    int index = 0;
    for (const TabField& f : tab.fields) {
        const int row = index / tab.perLine;
        // Each field takes two layout columns, one for the label and one for the control. With 3
        // per line, field index 4 lands in row 1 with its label in column 2 and its control in
        // column 3. A field without a label leaves its label column empty, so the controls stay
        // aligned.
        const int column = (index % tab.perLine) * 2;
        if (f.kind == TabFieldKind::Check) {
            form->addWidget(createTabField(f, tab, init, *panel), row, column, 1, 2);  // captioned itself
            ++index;
            continue;
        }
        if (!f.label.isEmpty()) {
            auto* label = new QLabel(f.label, panel);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            form->addWidget(label, row, column);
        }
        QWidget* control = createTabField(f, tab, init, *panel);
        if (f.width > 0)
            control->setFixedWidth(f.width);
        form->addWidget(control, row, column + 1);
        ++index;
    }
}

// Builds one control and binds it to the data source of the tab's table. Handlers the description
// does not ask for are passed on as empty functions. Combos are handed to m_combos, which gets
// their handlers in the description, while edits and memos are given theirs directly.
QWidget* TfmEditorFrame::createTabField(const TabField& f, const RankedTab& tab, const std::function<void()>& init,
                                        QWidget& panel)
{
    vandra::data::DataSource* source = &dm().dataSource("ds" + componentName(tab.table));
    const std::function<void()> onEnter = (f.initOn & OnEnter) ? init : std::function<void()>();
    const std::function<void()> onClick = (f.initOn & OnClick) ? init : std::function<void()>();
    const std::function<void()> afterExit = f.afterExit == HeaderRefresh::None
        ? std::function<void()>()
        : [this, header = f.afterExit] { RefreshHeader(header); };
    switch (f.kind) {
    case TabFieldKind::Memo: {
        auto* memo = named<vandra::ui::DBMemo>(f.control, &panel);
        memo->setDataSource(source);
        memo->setDataField(f.column);
        memo->setMaxLength(f.maxLength);
        memo->setWantReturns(f.enterBreaksLine);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        memo->onEnter = onEnter;
        return memo;
    }
    case TabFieldKind::AgeData: {
        auto* box = named<vandra::ui::DBCheckBox>(f.control, &panel, QString());
        box->setDataSource(source);
        box->setDataField(f.column);
        box->setReadOnly(true);
        vandra::ui::setHint(box, ageDataHint);
        return box;
    }
    case TabFieldKind::Check: {
        auto* box = named<vandra::ui::DBCheckBox>(f.control, &panel, f.label);
        box->setLayoutDirection(Qt::RightToLeft);  // the box after its caption, as a label before its edit
        box->setDataSource(source);
        box->setDataField(f.column);
        box->onEnter = onEnter;
        return box;
    }
    case TabFieldKind::LinkButton: return named<QPushButton>(f.control, &panel, QStringLiteral("Link"));
    case TabFieldKind::Lookup:
    case TabFieldKind::LookupNoCheck:
    case TabFieldKind::LookupAddsText:
    case TabFieldKind::Values:
    case TabFieldKind::OwnCombo: {
        auto* combo = named<vandra::ui::DBComboBox>(f.control, &panel);
        combo->setDataSource(source);
        combo->setDataField(f.column);
        ComboDescription description;
        description.combo = combo;
        description.kind = f.kind == TabFieldKind::Values ? ComboKind::FreeText
            : f.kind == TabFieldKind::OwnCombo            ? ComboKind::TabOwn
                                                          : ComboKind::Lookup;
        // A Values combo draws its list from the tab's own table; the other kinds use the table
        // named in the field's description.
        description.listTable = f.kind == TabFieldKind::Values ? tab.table : f.listTable;
        if (f.kind == TabFieldKind::LookupNoCheck)
            description.exitCheck = ExitCheck::None;
        if (f.kind == TabFieldKind::LookupAddsText)
            description.exitCheck = ExitCheck::AddText;
        description.sorted = f.sorted;
        description.ownCompletion = f.ownCompletion;
        description.filledOnShowOf = f.filledOnShowOf;
        description.enter = onEnter;
        description.enterOnClick = bool(onClick);
        description.afterExit = afterExit;
        // This replaces the header refresh set above. The exit is looked up by name each time the
        // action runs, so setComboExit may be called after the controls exist. A name without an
        // entry yields an empty function and nothing happens.
        if (f.kind == TabFieldKind::OwnCombo)
            description.afterExit = [this, name = f.control] {
                if (const auto exit = m_comboExits.value(name))
                    exit();
            };
        m_combos->Bind(description);
        return combo;
    }
    // These kinds share the edit built below. They are listed instead of covered by a default, so
    // a compiler that checks enum switches can report a kind added later.
    case TabFieldKind::Rank:
    case TabFieldKind::TypedRank:
    case TabFieldKind::Edit:
    case TabFieldKind::ReadOnly:
    case TabFieldKind::Greyed: break;
    }
    auto* edit = named<vandra::ui::DBEdit>(f.control, &panel);
    edit->setDataSource(source);
    edit->setDataField(f.column);
    // Rank and Greyed are both greyed and read-only, but only Rank is narrowed and passed over by
    // the Tab key. TypedRank looks like Rank and still accepts typing. ReadOnly keeps its normal
    // look.
    if (f.kind == TabFieldKind::Rank || f.kind == TabFieldKind::ReadOnly || f.kind == TabFieldKind::Greyed)
        edit->setReadOnly(true);
    if (f.kind == TabFieldKind::Greyed)
        vandra::ui::showGreyed(*edit, true);
    if (f.kind == TabFieldKind::Rank || f.kind == TabFieldKind::TypedRank)
        greyRank(*edit);
    edit->onEnter = onEnter;
    edit->onClick = onClick;
    edit->onExit = afterExit;
    if (f.setsLastKey)
        edit->onKeyPress = [this](QChar& key) { m_combos->SetLastKey(key); };
    return edit;
}

// Accepts an exit only for a combo described as OwnCombo. A misspelt name throws here, at set-up,
// where it would otherwise be stored and never called.
void TfmEditorFrame::setComboExit(const QString& combo, std::function<void()> exit)
{
    for (const RankedTab& tab : *m_frame.tabs)
        for (const TabField& f : tab.fields)
            if (f.control == combo && f.kind == TabFieldKind::OwnCombo) {
                m_comboExits.insert(combo, std::move(exit));
                return;
            }
    throw std::logic_error("The combo " + combo.toStdString() + " is not described as having an exit of its tab's own");
}

// Runs after the navigator has carried out the button's action, so on Insert there is already a
// new row for init to fill. Map-sheet tabs leave at once for MapSheetClick, which does its own
// header refresh.
void TfmEditorFrame::TabNavigatorClick(const RankedTab& tab, NavigateButton button, const std::function<void()>& init)
{
    if (tab.picksMapSheet) {
        MapSheetClick(button);
        return;
    }
    if (button == NavigateButton::Insert && init)
        init();
    // The buttons do not take the focus: the combos listed are checked here, after the row is posted.
    if (button == NavigateButton::Post)
        for (const QString& combo : tab.postChecks)
            m_combos->Exit(static_cast<vandra::ui::ComboBox&>(control(combo)));
    // afterButtons applies to every button, and afterDelete adds a second refresh for deletions
    // only. Both come after the combo checks.
    RefreshHeader(tab.afterButtons);
    if (button == NavigateButton::Delete)
        RefreshHeader(tab.afterDelete);
    // The control that had the focus runs its own exit as the navigator takes it.
    control(SheetTable{tab.table}.navigator()).setFocus();
}

// Works out one header edit anew from the master's key through RecordSummaries, not from what the
// tab's controls show. None returns before the master is read.
void TfmEditorFrame::RefreshHeader(HeaderRefresh header)
{
    if (header == HeaderRefresh::None)
        return;
    const int key = master().FieldByName(m_frame.side->keyColumn)->AsInteger();
    RecordSummaries summaries(dm(), *m_frame.side);
    switch (header) {
    case HeaderRefresh::Names:
        static_cast<QLineEdit&>(control(m_frame.side->namesEdit)).setText(summaries.Names(key));
        break;
    case HeaderRefresh::Country: edCOUNTRY->setText(summaries.CountriesAndSheets(key)); break;
    case HeaderRefresh::Status: static_cast<QLineEdit&>(control("edSTATUS")).setText(summaries.StatusNames(key)); break;
    case HeaderRefresh::Types: static_cast<QLineEdit&>(control("edDEPTYPE")).setText(summaries.TypeNames(key)); break;
    case HeaderRefresh::None: break;
    }
}

// Completes the row that the navigator's Insert has opened. The picker gets the record's position
// through the globals NtsLatitude and NtsLongitude and answers in SelectedMapSheet. Other buttons
// need only the header refresh at the end.
void TfmEditorFrame::MapSheetClick(NavigateButton button)
{
    if (button == NavigateButton::Insert) {
        Table& sheets = table(m_frame.side->mapSheetTable);
        Table& record = master();
        NtsLatitude = coordinate(record, QStringLiteral("LATDD"));
        NtsLongitude = coordinate(record, QStringLiteral("LONGDD"));
        if (!fmSelNTS)
            throw std::logic_error("The editor's map-sheet picker fmSelNTS has not been created");
        vandra::ui::dialogs().showModal(*fmSelNTS);
        // An empty MAPID means that no sheet was chosen, and the row opened by Insert is dropped.
        if (SelectedMapSheet.MAPID.isEmpty()) {
            sheets.Cancel();
        } else {
            try {
                m_ranks->InitDetailRank(sheets, record, m_frame.side->keyColumn);
                for (const auto& [column, value] : mapSheetColumns)
                    sheets.FieldByName(column)->SetAsString(SelectedMapSheet.*value);
                sheets.Post();
            } catch (...) {
                sheets.Cancel();  // no half-made row is left behind
                // Throwing skips the refresh at the end of the method, so it is done here before
                // the error goes on.
                RefreshHeader(HeaderRefresh::Country);
                throw;
            }
        }
    }
    RefreshHeader(HeaderRefresh::Country);  // the header lists the map sheets after the countries
}

// Stamps a posted position with the name of its reference system, the user's initials and the
// time, then makes it the first in rank. The position is found by key and rank together, and a
// missing one raises a DataError before anything is changed.
void TfmEditorFrame::StampDigitizedPosition(int key, int rank, int epsg)
{
    vandra::data::Query& find = *dm().FindBySQL;
    find.Close();
    find.SetSQL({QStringLiteral("select COORD_REFSYSNAME from EPSG_Canada "),
                 QStringLiteral("where DIGITIZED_EPSG = ") + QString::number(epsg)});
    find.Open();
    // A code that is not in the table gives an empty name and the stamping goes on. The name is
    // read before the query is closed, since its fields belong to the open row.
    const QString systemName = find.Eof() ? QString() : find.FieldByName(QStringLiteral("COORD_REFSYSNAME"))->AsString();
    find.Close();

    // dpdigitized, dgdigitized: the master's prefix.
    Table& positions = table(m_frame.side->masterTable.left(2) + QStringLiteral("digitized"));
    if (!positions.Active())
        positions.Open();
    const QString& keyColumn = m_frame.side->keyColumn;
    if (!positions.Locate(keyColumn + QStringLiteral(";RANK"), QVariantList{key, rank}))
        throw vandra::data::DataError(QStringLiteral("There is no digitized position with %1 %2 and RANK %3")
                                          .arg(keyColumn)
                                          .arg(key)
                                          .arg(rank));
    // The stamp and the renumbering are one change: a failure leaves the position as it was posted.
    vandra::data::Transaction transaction(dm().Database1);
    try {
        positions.Edit();
        // Rank 0 puts the new position ahead of the older ones. If it was posted as 3 beside ranks
        // 1 and 2, the order becomes 0, 1, 2 and renumbering makes it 1, 2, 3. A position with
        // rank 1 is already first and skips both steps.
        if (rank > 1)
            positions.FieldByName(QStringLiteral("RANK"))->SetAsInteger(0);
        positions.FieldByName(QStringLiteral("COORD_REFSYSNAME"))->SetAsString(systemName);
        vandra::data::Field* who = positions.FieldByName(QStringLiteral("WHO"));
        // The initials are cut to the column's width: a Size of 3 turns "ABCD" into "ABC". A Size
        // of 0 is taken as no limit.
        who->SetAsString(who->Size() > 0 ? UserInitials.left(who->Size()) : UserInitials);
        positions.FieldByName(QStringLiteral("CREATDATE"))->SetAsString(vandra::text::revisionStampNow());
        positions.Post();
        // The block from 0 moves up by one: the new position is rank 1, every older one a rank lower.
        // The rows are read again first, so that the buffer is in rank order for the renumbering.
        if (rank > 1) {
            positions.Refresh();
            m_ranks->RenumberRecords(positions);
        }
        transaction.commit();
    } catch (...) {
        // The order matters: the rollback restores the database, Cancel drops an edit that is
        // still open, and Refresh then replaces rows that were posted and have just been undone.
        transaction.rollback();
        positions.Cancel();
        positions.Refresh();
        throw;
    }
}

} // namespace kolvik
