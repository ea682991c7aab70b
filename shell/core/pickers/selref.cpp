/*
 * Runs one query, FindRef, in two modes by rewriting a line of its SQL while it is closed. Showing
 * the dialog starts in title mode through the same mode change that a button click makes; this
 * sets the search column, the order and whether the Find controls show. With no button down the
 * query stays closed and the rolodex is disabled. The chosen REFNO and the search column are
 * program-wide variables, so they remain readable once the dialog is done.
 */
#include "shell/core/pickers/selref.h"

#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/PickSearch.h"

namespace kolvik {

int SelectedRefNo = 0;
QString RefSearchField;
TfmSelectRef* fmSelectRef = nullptr;

namespace {

const PickDialogTraits traits{"fmSelectRef", PickStr::RefCaption, "dsFindRef", true, false};

struct RefMode {
    const char* searchField;
    const char* orderPart;  // the fourth line of FindRef
    bool withFind;
};
// In button order: By Author, By Title.
const RefMode modes[] = {
    {"LASTNAME", "order by authors.LASTNAME,authors.FIRSTNAME", false},
    {"TITLE", "and not (refmain.TITLE is NULL) order by refmain.TITLE", true},
};
// Indexes modes and, because the constructor adds the buttons in the same order, the buttons as
// well; the two orders have to stay alike.
constexpr int byTitle = 1;
constexpr int orderLine = 3;

} // namespace

TfmSelectRef::TfmSelectRef(QWidget* parent) : TfmPickDialog(traits, parent)
{
    DBGrid1->setColumns({{"REFNO", {}, 0}, {"LASTNAME", {}, 100}, {"FIRSTNAME", {}, 50}, {"TITLE", {}, 0}});
    laSearch = new QLabel(text(PickStr::SearchReference), this);
    laSearch->setObjectName(QStringLiteral("laSearch"));
    laSearch->setGeometry(8, 325, 110, 17);
    m_modes = new SortButtons(this);
    sbByAuthor = m_modes->add(QStringLiteral("sbByAuthor"), text(PickStr::ByAuthor), {200, 364, 80, 25});
    sbByTitle = m_modes->add(QStringLiteral("sbByTitle"), text(PickStr::ByTitle), {288, 364, 80, 25});
    m_modes->onClick = [this](int index, bool down) { modeClick(index, down); };
    fmSelectRef = this;
}

TfmSelectRef::~TfmSelectRef()
{
    // Only the instance that the handle still names clears it, so destroying an older dialog
    // leaves a newer one's handle alone.
    if (fmSelectRef == this)
        fmSelectRef = nullptr;
}

QString TfmSelectRef::searchField() const
{
    return RefSearchField;
}

void TfmSelectRef::activate()
{
    m_modes->setDown(byTitle);
    modeClick(byTitle, true);
    edStringSearch->clear();
    DBGrid1->setReadOnly(true);
    buCancel->setFocus();
}

void TfmSelectRef::modeClick(int index, bool down)
{
    vandra::data::Query& query = *dmGlobal->FindRef;
    // Closed before anything else, so the SQL line is never replaced under an open result; with no
    // button down it simply stays closed.
    query.Close();
    if (!down) {
        Rolodex->setEnabled(false);
        showFind(false);
        return;
    }
    const RefMode& mode = modes[index];
    RefSearchField = QLatin1String(mode.searchField);
    setSqlLine(query, orderLine, QLatin1String(mode.orderPart));
    query.Open();
    Rolodex->setEnabled(true);
    Rolodex->setTabIndex(0);
    showFind(mode.withFind);
}

void TfmSelectRef::showFind(bool visible)
{
    laSearch->setVisible(visible);
    edStringSearch->setVisible(visible);
    buStringSearch->setVisible(visible);
    buStringSearchNext->setVisible(visible);
}

void TfmSelectRef::StoreSelection()
{
    SelectedRefNo = pickDataset().FieldByName(QStringLiteral("REFNO"))->AsInteger();
}

void TfmSelectRef::closeDataset()
{
    TfmPickDialog::closeDataset();
    m_modes->releaseAll();
}

} // namespace kolvik
