/*
 * Runs the window shared by the deposit and deposit-group editors, with the differences between
 * the two taken from the FrameSide description. Showing the window arranges the tabs, connects,
 * opens the master and membership tables, and then fills the combos or, in browse mode, may hide
 * empty pages. A page's tables are opened when it becomes active and are posted, cancelled or
 * closed by its leave rule when it is left. Closing first posts what is pending, then closes the
 * tables, restores the data module's links and hides the window. Controls, sheets and tables are
 * looked up by name, so the descriptions must match the names the controls are created with.
 */
#include "shell/deposit_editors/EditorFrame.h"

#include <stdexcept>
#include <QLabel>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/text/CommaText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Progress.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/startinf.h"
#include "shell/deposit_editors/EditorCombos.h"
#include "shell/deposit_editors/RankEngine.h"
#include "shell/deposit_editors/RecordSummaries.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::ComboBox;
using vandra::ui::NavigateButton;
using vandra::ui::TabSheet;

namespace {

// The entries must stay in the order of the NavigateButton values and number at least
// NavigateButtonCount, because FormCreate takes them by index.
const QString navigatorHints = QStringLiteral(
    "\"First|First record\",\"Prior|Prior record\",\"Next|Next record\",\"Last|Last record\","
    "\"Insert|Insert record\",\"Delete|Delete record\",\"Edit|Edit record\",\"Post|Post edit\","
    "\"Cancel|Cancel edit\",\"Refresh|Refresh data\"");
const QString renumberCaption = QStringLiteral("Renumber");
const QString renumberHint = QStringLiteral("Renumber records|Press to renumber records from 1 to N");
const QString upHint = QStringLiteral("Move record up|Click to move current record up in list");
const QString downHint = QStringLiteral("Move record down|Click to move current record down in list");
const QString loadingCombos = QStringLiteral("Loading combo boxes...");
const QString hideQuestion = QStringLiteral("Hide empty tab pages?");
const QString hidingPages = QStringLiteral("Hiding tab pages ...");
const QString hiddenPages = QStringLiteral("The following tab pages have been hidden:");
// The maximum of the loading bar; fillCombos advances it by one for each ComboFill it has carried
// out.
const int comboSteps = 76;

// Texts of the sheets' own controls that the frame creates.
struct SheetControlText {
    const char* name;
    const char* caption;
    const char* hint;
};
const SheetControlText sheetControlTexts[] = {
    {"buLinkReference", "Link", "Link reference|Link a reference record to this record"},
    {"buUnlinkReference", "Unlink", "Unlink reference|Unlink the reference record from this record"},
};

vandra::ui::Progress* startProgress(std::unique_ptr<vandra::ui::ProgressDisplay>& holder)
{
    // Without the start window there is no bar and the callers get null. Otherwise the caller's
    // holder owns the display, and the returned pointer is good only while that holder lives.
    if (!fmStartInfo)
        return nullptr;
    holder = std::make_unique<vandra::ui::ProgressDisplay>(fmStartInfo->Label1, fmStartInfo->pbInfo);
    return holder.get();
}

} // namespace

TfmEditorFrame::TfmEditorFrame(const FrameSide& frame, QWidget* parent) : Form(parent), m_frame(frame)
{
    if (!dmGlobal)
        throw std::logic_error("The editors need the data module");
    setObjectName(frame.instance);
    m_combos = std::make_unique<EditorCombos>(*dmGlobal, *frame.side, *this);
    // The callback reads masterNavigator when it is called, not here, so the engine can be built
    // before the controls are created.
    m_ranks = std::make_unique<RankEngine>(*dmGlobal, *frame.side, [this] { masterNavigator->setFocus(); });
    createControls();
    // FormCreate finds the controls by name and throws on a missing one, so it has to follow
    // createControls.
    FormCreate();
}

TfmEditorFrame::~TfmEditorFrame() = default;

TdmGlobal& TfmEditorFrame::dm() const
{
    return *dmGlobal;
}

Table& TfmEditorFrame::table(const QString& name) const
{
    return dm().table(name);
}

Table& TfmEditorFrame::master() const
{
    return table(m_frame.side->masterTable);
}

QWidget& TfmEditorFrame::control(const QString& name) const
{
    if (auto* widget = findChild<QWidget*>(name))
        return *widget;
    throw std::logic_error("The editor has no control " + name.toStdString());
}

TabSheet& TfmEditorFrame::sheet(const QString& name) const
{
    if (auto* s = findChild<TabSheet*>(name))
        return *s;
    throw std::logic_error("The editor has no sheet " + name.toStdString());
}

void TfmEditorFrame::setSheetHook(const QString& sheetName, std::function<void()> hook)
{
    const PageDescription* d = m_frame.pages->find(sheetName);
    if (!d || !d->ownHandlers)
        throw std::logic_error("The sheet " + sheetName.toStdString() + " is not described with handlers of its own");
    // A second hook for the same sheet replaces the first.
    m_sheetHooks.insert(sheetName, std::move(hook));
}

void TfmEditorFrame::FormCreate()
{
    setWindowTitle(m_frame.caption);
    for (const QList<ControlText>& texts : {m_frame.topTexts, m_frame.headerControls})
        for (const ControlText& t : texts)
            vandra::ui::setControlText(control(t.name), t.caption, t.hint);
    cbFilter->setItems(m_frame.filterItems);
    vandra::ui::setHint(&control("dbcb" + componentName(m_frame.side->masterTable) + "LLCOMPUTED"),
                        m_frame.llComputedHint);
    for (const SheetControlText& t : sheetControlTexts)
        vandra::ui::setControlText(control(t.name), t.caption, t.hint);
    for (const PageDescription& d : m_frame.pages->sheets)
        for (const SheetTable& t : d.sheetTables) {
            // A table without a rank has no renumber, up and down buttons, and asking control()
            // for them would throw.
            if (t.rank == RankKind::None)
                continue;
            vandra::ui::setControlText(control(t.renumberButton()), renumberCaption, renumberHint);
            vandra::ui::setControlText(control(t.upButton()), {}, upHint);
            vandra::ui::setControlText(control(t.downButton()), {}, downHint);
        }
    const QStringList hints = vandra::text::parseCommaText(navigatorHints);
    for (vandra::ui::DBNavigator* navigator : findChildren<vandra::ui::DBNavigator*>())
        for (int i = 0; i < vandra::ui::NavigateButtonCount; ++i)
            navigator->setHint(NavigateButton(i), hints.at(i));
    // Each page takes the standard caption at its sheet's place in the shell's list.
    for (TabSheet* page : pageControl->pages()) {
        // A page that is not in the shell's list, or has no caption there, keeps the caption it
        // was created with. arrangeUserTabs later finds pages by these captions.
        const qsizetype index = m_frame.tabSheets->indexOf(page->objectName());
        if (index >= 0 && index < m_frame.tabCaptions->size())
            page->setCaption(m_frame.tabCaptions->at(index));
    }
}

// ---- Showing ----------------------------------------------------------------------------------

void TfmEditorFrame::FormShow()
{
    vandra::ui::setApplicationHintHandler([this] { m_combos->DisplayHint(); });
    if (fmMaster)
        fmMaster->setCommandEnabled(m_frame.command, false);
    // The tabs are arranged before the connection is opened, so a sheet shown by the rearranging
    // does not query the database.
    arrangeUserTabs();
    dm().Connect();
    master().Open();
    linkMembership();
    if (EditingAllowed)
        fillCombos();
    else
        hideEmptyPages();
    masterNavigator->setEnabled(true);
    buInsert->setEnabled(EditingAllowed);
    for (const QString& name : m_frame.linkButtons)
        control(name).setEnabled(EditingAllowed);
    cbFilter->setItemIndex(0);
    const bool empty = master().IsEmpty();
    if (!empty) {
        UpdateLinkButtons();
        UpdateHeader();
    }
    // With an empty master there is no record to edit, so the master panel, links and pages are
    // disabled and only inserting remains possible.
    setRecordControlsEnabled(!empty);
    if (m_frame.command == EditorCommand::DepositGroup) {
        // The member deposits: every membership row, and the names of the current row's deposit.
        dm().dpdg->Open();
        // The deposit name now follows the current membership row instead of the deposit master;
        // unlinkMembership sets it back.
        dm().dpname->SetMasterSource(&dm().dataSource("dsDpdg"));
    }
    buClose->setFocus();
    // Opens the tables of the page that is already active, which changing pages would otherwise
    // do. It is skipped when the pages are disabled for an empty master.
    if (pageControl->isEnabled())
        DetailChange();
    pageControl->setActivePageIndex(0);
    // DetailChange may have moved the focus to the page's navigator, so it is set to the Close
    // button again.
    buClose->setFocus();
    if (fmStartInfo)
        fmStartInfo->hide();
}

void TfmEditorFrame::arrangeUserTabs()
{
    // The user's list gives captions in the wanted order. With pages A, B, C and the list B, A,
    // the first pass moves B to place 0, the second finds A already at place 1, and C, beyond the
    // list, is hidden.
    const QStringList& user = *m_frame.userTabs;
    const int count = pageControl->pageCount();
    for (int n = 0; n < user.size() && n < count; ++n) {
        for (TabSheet* page : pageControl->pages()) {
            if (page->caption() != user.at(n))
                continue;
            pageControl->setPageIndex(page, n);
            break;
        }
        pageControl->setTabVisible(pageControl->pages().at(n), true);
    }
    for (int n = int(user.size()); n < count; ++n)
        pageControl->setTabVisible(pageControl->pages().at(n), false);
    pageControl->setActivePageIndex(0);
}

void TfmEditorFrame::linkMembership()
{
    TdmGlobal& d = dm();
    if (m_frame.command == EditorCommand::DepositGroup) {
        d.dgname->Open();
        d.tabledoc->Open();
        return;
    }
    d.dpname->Open();
    d.tabledoc->Open();
    // The tables form a chain: the current deposit selects its dpdg rows by DEPNO, and the current
    // dpdg row selects the group in dgname. Each link is set before its table is opened, so the
    // table opens on the right rows.
    d.dpdg->SetMasterSource(d.dsDpgeol);
    d.dpdg->SetMasterFields(QStringLiteral("DEPNO"));
    d.dpdg->Open();
    d.dgname->SetMasterSource(&d.dataSource("dsDpdg"));
    d.dgname->Open();
}

void TfmEditorFrame::unlinkMembership()
{
    TdmGlobal& d = dm();
    if (m_frame.command == EditorCommand::DepositGroup) {
        d.dgname->Close();
        d.dpdg->Close();
        d.tabledoc->Close();
        d.Disconnect();
        // The data module is shared by both editors, so the master source changed in FormShow goes
        // back to the deposit data source; the deposit side does the same for dgname below.
        d.dpname->SetMasterSource(d.dsDpgeol);
        return;
    }
    d.dpdg->SetMasterSource(nullptr);
    d.dpdg->SetMasterFields({});
    d.dgname->Close();
    d.dgname->SetMasterSource(d.dsDggeol);
    d.tabledoc->Close();
    d.Disconnect();
}

void TfmEditorFrame::fillCombos()
{
    std::unique_ptr<vandra::ui::ProgressDisplay> display;
    vandra::ui::Progress* progress = startProgress(display);
    if (progress) {
        progress->setText(loadingCombos);
        progress->setPosition(0);
        progress->setMaximum(comboSteps);
        progress->setStep(1);
    }
    const auto fill = [&](const ComboFill& f) {
        switch (f.source) {
        case ComboSource::Lookup:
            m_combos->FillLookupCombo(static_cast<ComboBox&>(control(f.combo)), table(f.listTable), f.column);
            break;
        case ComboSource::Values:
            m_combos->FillValueCombo(static_cast<ComboBox&>(control(f.combo)), f.listTable, f.column);
            break;
        case ComboSource::AgeCombos: {
            auto& start = static_cast<ComboBox&>(control("cbSTARTAGE"));
            auto& end = static_cast<ComboBox&>(control("cbENDAGE"));
            start.clearItems();
            end.clearItems();
            m_combos->FillLookupCombo(start, table(f.listTable), f.column);
            // Both age combos offer the same entries, so the end combo copies the list of the
            // start combo and the lookup table is read once.
            end.setItems(start.items());
            break;
        }
        }
        if (progress)
            progress->stepIt();
    };
    for (const ComboFill& f : m_frame.pages->masterCombos)
        fill(f);
    for (const PageDescription* page : m_frame.pages->pages()) {
        // Combos on hidden tabs are skipped, which saves their queries; a tab made visible later
        // would not have these lists filled by this call.
        if (!pageControl->tabVisible(&sheet(page->sheet)))
            continue;
        for (const ComboFill& f : page->combos)
            fill(f);
    }
}

void TfmEditorFrame::hideEmptyPages()
{
    // Reached only in browse mode. Depending on the program's name the user is asked or the pages
    // are hidden without a question; under another name all pages stay.
    bool hide = false;
    if (ProgramName == QLatin1String("KolvikADO"))
        hide = vandra::ui::dialogs().confirm(hideQuestion, vandra::ui::Buttons::YesNo) == vandra::ui::ModalResult::Yes;
    else if (ProgramName == QLatin1String("KolvikBrowser"))
        hide = true;
    if (!hide)
        return;
    std::unique_ptr<vandra::ui::ProgressDisplay> display;
    if (vandra::ui::Progress* progress = startProgress(display))
        progress->setText(hidingPages);
    RecordSummaries summaries(dm(), *m_frame.side);
    QString hidden;
    for (const PageDescription* description : m_frame.pages->hidingOrder()) {
        TabSheet& page = sheet(description->sheet);
        // Visibility is tested first so that tabs already hidden are neither counted nor reported.
        // Only the page's first table decides: a page stays when that table has at least one row.
        if (!pageControl->tabVisible(&page) || summaries.TableRowCount(description->tables.first()) >= 1)
            continue;
        pageControl->setTabVisible(&page, false);
        hidden += u'\n' + page.caption();
    }
    if (!hidden.isEmpty())
        vandra::ui::dialogs().showMessage(hiddenPages + u'\n' + hidden);
}

void TfmEditorFrame::setRecordControlsEnabled(bool enabled)
{
    // Deleting needs both a record and edit mode, while the panels and pages stay usable for
    // reading in browse mode.
    buDelete->setEnabled(enabled && EditingAllowed);
    masterPanel->setEnabled(enabled);
    control(m_frame.linksPanel).setEnabled(enabled);
    pageControl->setEnabled(enabled);
}

void TfmEditorFrame::UpdateHeader()
{
    RecordSummaries summaries(dm(), *m_frame.side);
    // Header texts whose edit does not exist in this window are passed over.
    for (const HeaderText& header : summaries.UpdateHeader())
        if (auto* edit = findChild<QLineEdit*>(header.edit)) {
            edit->setText(header.text);
            edit->setCursorPosition(0);  // a list longer than the edit shows its beginning
        }
}

void TfmEditorFrame::UpdateLinkButtons()
{
    if (onUpdateLinkButtons)
        onUpdateLinkButtons();
}

// ---- Page changes -----------------------------------------------------------------------------

const PageDescription* TfmEditorFrame::activePage() const
{
    const TabSheet* page = pageControl->activePage();
    // Null means that there is no active page or that it is not described; both page-change
    // handlers then do nothing.
    return page ? m_frame.pages->find(page->objectName()) : nullptr;
}

void TfmEditorFrame::DetailChanging(bool& allowChange)
{
    const PageDescription* page = activePage();
    if (!page)
        return;
    // Under this rule the page's first table is the signature table, whose changes are posted, and
    // the others are style links, whose changes are dropped. For the tables S, L1 and L2, S is
    // posted, L1 and L2 are cancelled and closed, and S is closed last.
    const bool styleLinks = page->leave == LeaveRule::CloseStyleLinkUnposted;
    for (const QString& name : page->tables) {
        Table& t = table(name);
        // A table that is not open has nothing to post or cancel.
        if (!t.Active())
            continue;
        if (styleLinks && name != page->tables.first()) {
            t.Cancel();
            t.Close();
            continue;
        }
        t.CheckBrowseMode();  // a refused post reaches the page control, which keeps the page
        if (page->leave == LeaveRule::PostAndClose)
            t.Close();
    }
    // The signature table closes after its style links.
    if (styleLinks)
        table(page->tables.first()).Close();
    // Reached only when no post was refused, since an exception leaves the method earlier.
    allowChange = true;
}

void TfmEditorFrame::DetailChange()
{
    const PageDescription* page = activePage();
    if (!page)
        return;
    // Some pages show the ordered status only once their first table is open; the same call is
    // then made inside the loop, so it runs once either way.
    if (!(page->enter & StatusAfterFirstTable))
        ShowOrderedStatus(page->statusTable);
    if (!(page->enter & OpensNothing)) {
        for (const QString& name : page->tables) {
            table(name).Open();
            if (name != page->tables.first())
                continue;
            if (page->enter & StatusAfterFirstTable)
                ShowOrderedStatus(page->statusTable);
            // The link buttons and the dated-object lock are updated once the first table is open,
            // before the page's other tables are opened.
            if (page->enter & LinkButtonsAfterFirst)
                UpdateLinkButtons();
            if ((page->enter & ObjDatedLockAfterFirst) && onUpdateObjDatedLock)
                onUpdateObjDatedLock();
        }
    }
    if (!page->subPageControl.isEmpty())
        SubDetailChange(page->sheet);
    if (page->enter & OpensNothing)
        return;
    if (page->enter & FocusLinkReference) {
        // In browse mode the link button is disabled by then, so the focus stays where it is.
        if (EditingAllowed)
            control("buLinkReference").setFocus();
        return;
    }
    control(SheetTable{page->tables.first()}.navigator()).setFocus();
}

void TfmEditorFrame::SubDetailChange(const QString& parentSheet)
{
    // The sheet must be described and name a sub page control; the result is used without a test,
    // and DetailChange calls this only for such pages.
    const PageDescription* parent = m_frame.pages->find(parentSheet);
    const auto& sub = static_cast<vandra::ui::PageControl&>(control(parent->subPageControl));
    if (const TabSheet* active = sub.activePage())
        ShowSubOrderedStatus(m_frame.pages->find(active->objectName())->statusTable);
}

void TfmEditorFrame::SheetShow(const QString& sheetName)
{
    const PageDescription* d = m_frame.pages->find(sheetName);
    // The sheet's switched controls follow the editing mode at each show, so a change of mode
    // takes effect the next time the sheet is shown.
    for (const QString& name : d->switchedControls())
        control(name).setEnabled(EditingAllowed);
    // The value combos list what is stored by now (a page shown while the window is arranged, before
    // it connects, has nothing to read).
    for (const SheetTable& t : d->sheetTables)
        if (dm().Database1.isOpen() && findRankedTab(*m_frame.tabs, t.table))
            m_combos->FillTabLists(t.table);
    // The sheet's own hook runs after the lists are filled, so it can rely on or replace them. A
    // sheet without a hook yields an empty function.
    if (const auto hook = m_sheetHooks.value(sheetName))
        hook();
    if (!d->subPageControl.isEmpty()) {
        auto& sub = static_cast<vandra::ui::PageControl&>(control(d->subPageControl));
        sub.setActivePageIndex(0);
    }
}

namespace {

// Whether tabledoc marks the table ordered; a table it lacks counts as not ordered.
bool ordered(TdmGlobal& dm, const QString& tableName)
{
    // Locate moves the current row of tabledoc, so callers must not count on its position. The
    // tests stop at the first that fails, so the field is read only from a matching row.
    Table& doc = *dm.tabledoc;
    return doc.Active() && doc.Locate(QStringLiteral("TABLENAME"), tableName)
        && doc.FieldByName(QStringLiteral("ORDERED"))->AsBoolean();
}

} // namespace

void TfmEditorFrame::ShowOrderedStatus(const QString& tableName)
{
    statusBar->setPanelText(1, tableName + (ordered(dm(), tableName) ? " is ordered" : " is not ordered"));
    // Panel 2 belongs to the sub page's table and is cleared so that no status of an earlier page
    // remains, except for the tables listed as keeping it.
    if (!m_frame.keepsSubStatus.contains(tableName))
        statusBar->setPanelText(2, {});
}

void TfmEditorFrame::ShowSubOrderedStatus(const QString& tableName)
{
    statusBar->setPanelText(2, tableName + (ordered(dm(), tableName) ? " is ordered" : " is not ordered"));
}

// ---- Closing ----------------------------------------------------------------------------------

QStringList TfmEditorFrame::closingTables() const
{
    // The order is fixed: master, page tables sorted by name without repeats, then dpdg for a
    // deposit. Page tables b, a, b with the master m give m, a, b, dpdg. Style links are left out,
    // so closing does not post them.
    QStringList tables;
    const QStringList styleLinks = m_frame.pages->styleLinkTables();
    for (const QString& name : m_frame.pages->pageTables())
        if (!styleLinks.contains(name) && !tables.contains(name))
            tables << name;
    std::sort(tables.begin(), tables.end());
    tables.prepend(m_frame.side->masterTable);
    if (m_frame.command == EditorCommand::Deposit)
        tables << QStringLiteral("dpdg");
    return tables;
}

// Every pending change is posted before the window may close: a refused post keeps it open with the
// error, and nothing has been closed or disabled yet.
void TfmEditorFrame::FormCloseQuery(bool& canClose)
{
    // The master comes first in the list, so a refused master record stops the close before the
    // detail rows are posted.
    for (const QString& name : closingTables()) {
        Table& t = table(name);
        if (t.Active())
            t.CheckBrowseMode();
    }
    canClose = true;
}

void TfmEditorFrame::FormClose(vandra::ui::CloseAction& action)
{
    for (const QString& name : closingTables())
        table(name).Close();
    // Edits still pending in the style links are cancelled before closing, as when their page is
    // left.
    for (const QString& name : m_frame.pages->styleLinkTables()) {
        Table& t = table(name);
        if (t.Active())
            t.Cancel();
        t.Close();
    }
    // This also disconnects the data module, so it follows the closing of the page tables.
    unlinkMembership();
    removeFilter();
    if (fmMaster)
        fmMaster->setCommandEnabled(m_frame.command, true);
    // The window is hidden, not destroyed; the next FormShow connects and opens everything again.
    action = vandra::ui::CloseAction::Hide;
}

} // namespace kolvik
