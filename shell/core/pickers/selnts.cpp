/*
 * Shows the map sheets in one of three orders and tries to start on the sheet that covers
 * NtsLatitude and NtsLongitude. Activation opens the query through the first sort button,
 * calculates the sheet number and writes it into the map id box, whose change handler moves the
 * cursor. A sort button rewrites the query's order line and reopens it; the rolodex works only in
 * name order. The chosen row goes to SelectedMapSheet.
 */
#include "shell/core/pickers/selnts.h"

#include "platform/ui/Dialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/PickSearch.h"
#include "shell/core/summary/nts.h"

namespace kolvik {

double NtsLatitude = 0;
double NtsLongitude = 0;
MapSheet SelectedMapSheet;
QString NtsSortField;
TfmSelNTS* fmSelNTS = nullptr;

namespace {

const PickDialogTraits traits{"fmSelNTS", PickStr::NtsCaption, "dsFindNTS"};

// The sort buttons' orders, in button order.
const char* const sortFields[] = {"MAPID", "NTSP,NTSS,NTST", "NTSNAME"};
// An index into sortFields and at the same time the button's index, so the buttons must be added
// in that order.
constexpr int sortByName = 2;
// The order part is the third line of FindNTS.
constexpr int orderLine = 2;

QString textOf(const vandra::data::Dataset& dataset, const char* field)
{
    const vandra::data::Field* f = dataset.FieldByName(QLatin1String(field));
    return f->IsNull() ? QString() : f->AsString();
}

} // namespace

TfmSelNTS::TfmSelNTS(QWidget* parent) : TfmPickDialog(traits, parent)
{
    DBGrid1->setColumns({{"MAPID", {}, 0}, {"NTSP", {}, 0}, {"NTSS", {}, 0}, {"NTST", {}, 0}, {"QUADRANT", {}, 0},
                         {"NTSNAME", {}, 0}});
    laSortBy = new QLabel(text(PickStr::NtsSortBy), this);
    laSortBy->setObjectName(QStringLiteral("laSortBy"));
    laSortBy->setGeometry(8, 324, 50, 17);
    m_sort = new SortButtons(this);
    sbMapId = m_sort->add(QStringLiteral("sbMapId"), text(PickStr::NtsSortMapId), {60, 320, 70, 25});
    sbNts = m_sort->add(QStringLiteral("sbNts"), text(PickStr::NtsSortNts), {132, 320, 70, 25});
    sbNtsName = m_sort->add(QStringLiteral("sbNtsName"), text(PickStr::NtsSortName), {204, 320, 70, 25});
    m_sort->onClick = [this](int index, bool down) { sortClick(index, down); };
    laMapId = new QLabel(text(PickStr::NtsMapIdLabel), this);
    laMapId->setObjectName(QStringLiteral("laMapId"));
    laMapId->setGeometry(300, 324, 50, 17);
    edMapId = new QLineEdit(this);
    edMapId->setObjectName(QStringLiteral("edMapId"));
    edMapId->setGeometry(352, 321, 120, 23);
    // textChanged also comes from setText in code, which activate relies on to locate the
    // calculated sheet.
    connectHandler(edMapId, &QLineEdit::textChanged, this, [this] { edMapIdChange(); });
    fmSelNTS = this;
}

TfmSelNTS::~TfmSelNTS()
{
    if (fmSelNTS == this)
        fmSelNTS = nullptr;
}

// The rolodex search needs rows ordered by the field it compares, so a field is named only while
// the name button is down. NtsSortField alone would not do, as it keeps its value after the button
// is released.
QString TfmSelNTS::searchField() const
{
    return m_sort->downIndex() == sortByName ? NtsSortField : QString();
}

// Only MAPID is emptied and the other values stay from the last choice, so test MAPID before using
// them.
void TfmSelNTS::clearSelection()
{
    SelectedMapSheet.MAPID.clear();
}

// Does not call the base activation: the query is opened by sortClick, once its order line is set.
void TfmSelNTS::activate()
{
    // Done before the query is opened; on a closed dataset the change handler returns at once.
    edMapId->clear();
    buCancel->setFocus();
    m_sort->setDown(0);
    // setDown does not run onClick, so the first order is applied by hand.
    sortClick(0, true);
    Rolodex->setEnabled(false);

    // The sign is turned in the global itself, 120 becoming -120, so the caller has to set the
    // longitude before each showing. A zero in either coordinate counts as missing.
    NtsLongitude = -NtsLongitude;
    QString id;
    if (NtsLatitude != 0 && NtsLongitude != 0)
        id = NtsMapSheetId(NtsLatitude, NtsLongitude);
    if (id.isEmpty())
        vandra::ui::dialogs().information(text(PickStr::NtsNotCalculated));
    // With an empty id the text does not change, so the handler does not run and no second message
    // follows.
    edMapId->setText(id);
}

// Releasing the down button leaves the query closed and the grid without rows until another order
// is chosen.
void TfmSelNTS::sortClick(int index, bool down)
{
    vandra::data::Query& query = *dmGlobal->FindNTS;
    query.Close();
    if (!down) {
        if (index == sortByName)
            Rolodex->setEnabled(false);
        return;
    }
    NtsSortField = QLatin1String(sortFields[index]);
    // Button 1 makes the line "order by NTSP,NTSS,NTST". The query is closed before the change and
    // opened after it.
    setSqlLine(query, orderLine, QStringLiteral("order by ") + NtsSortField);
    query.Open();
    Rolodex->setTabIndex(0);
    Rolodex->setEnabled(index == sortByName);
}

// Runs at each change of the text and goes to the first sheet whose MAPID begins with it, ignoring
// case; without a match the message appears at that keystroke.
void TfmSelNTS::edMapIdChange()
{
    vandra::data::Dataset& sheets = pickDataset();
    if (!sheets.Active())
        return;
    using vandra::data::LocateOption;
    if (!sheets.Locate(QStringLiteral("MAPID"), edMapId->text(), LocateOption::PartialKey | LocateOption::CaseInsensitive))
        vandra::ui::dialogs().information(text(PickStr::NtsNotFound));
}

void TfmSelNTS::StoreSelection()
{
    const vandra::data::Dataset& sheets = pickDataset();
    // The values are assigned by position, so their order must match the members of MapSheet.
    SelectedMapSheet = {textOf(sheets, "MAPID"), textOf(sheets, "NTSP"),     textOf(sheets, "NTSS"),
                        textOf(sheets, "NTST"),  textOf(sheets, "QUADRANT"), textOf(sheets, "NTSNAME")};
}

void TfmSelNTS::closeDataset()
{
    TfmPickDialog::closeDataset();
    // Raises the buttons without onClick, so searchField is empty while the dialog is closed.
    m_sort->releaseAll();
}

} // namespace kolvik
