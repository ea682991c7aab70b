/*
 * Connects the reference, deposit type and sample pages of one editor to their tables. The
 * handlers use deposit names throughout, and name() turns them into the names of the editor's
 * side, so the same code serves both editors. Navigator clicks go through navigated, which ranks
 * an inserted row or runs the combo checks after a post; the handlers then refresh what depends on
 * the row and give the navigator the focus last. Link buttons take their caption from the current
 * row, so UpdateLinkButtons has to run whenever that row may have changed.
 */
#include "shell/deposit_editors/ReferenceTabs.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QFocusEvent>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Hints.h"
#include "schema/Schema.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selref.h"
#include "shell/deposit_editors/AgeData.h"
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/ReferenceLinks.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::DBNavigator;
using vandra::ui::NavigateButton;

namespace {

const QString alreadyLinked = QStringLiteral("This record is already linked!");
const QString notLinkedToDeposit = QStringLiteral("That reference is not linked to this deposit!");
const QString notLinkedToGroup = QStringLiteral("That reference is not linked to this deposit group!");
const QString linkObjectHint = QStringLiteral("Link object dated|Link an object dated record to this record");
const QString unlinkObjectHint = QStringLiteral("Unlink object dated|Unlink the object dated record from this record");

// The order of the tests matters: the field is read only once the table is known to be open and to
// have a row. A closed or empty table counts as having no value.
bool hasValue(const Table& table, const QString& column)
{
    return table.Active() && !table.IsEmpty() && !table.FieldByName(column)->IsNull();
}

} // namespace

// button() goes through m_fm, so m_fm has to stay declared before the two link pointers in the
// class; members are initialised in declaration order. The data module and the frame's side must
// already exist, as both are dereferenced here.
ReferenceTabs::ReferenceTabs(TfmEditorFrame& fm)
    : QObject(&fm), m_fm(fm), m_ranks(*dmGlobal, *fm.frame().side, [&fm] { fm.masterNavigator->setFocus(); }),
      m_typeLink(&button("buLinkDpdeptypREFNO")), m_sampleLink(&button("buLinkDpsampleREFNO"))
{
    setObjectName(QStringLiteral("ReferenceTabs"));
    using vandra::ui::Form;
    Form::connectHandler(&button("buLinkReference"), &QAbstractButton::clicked, this, [this] { buLinkReferenceClick(); });
    Form::connectHandler(&button("buUnlinkReference"), &QAbstractButton::clicked, this,
                         [this] { buUnlinkReferenceClick(); });
    Form::connectHandler(m_typeLink, &QAbstractButton::clicked, this, [this] { buLinkDpdeptypREFNOClick(); });
    Form::connectHandler(m_sampleLink, &QAbstractButton::clicked, this, [this] { buLinkDpsampleREFNOClick(); });
    for (QAbstractButton* link : {m_typeLink, m_sampleLink}) {
        vandra::ui::setHint(link, linkReferenceHint);
        // The filter reports focus arriving at these two buttons, which is how entering them comes
        // to rank the row.
        link->installEventFilter(this);
    }
    const auto navigate = [&](const QString& table, void (ReferenceTabs::*click)(NavigateButton)) {
        // The inner lambda outlives the constructor, so it copies the member pointer instead of
        // referring to the local one. The cast is unchecked: the control found under this name
        // must be a navigator.
        static_cast<DBNavigator&>(fm.control("dn" + componentName(name(table)))).onClick =
            [this, click](NavigateButton b) { (this->*click)(b); };
    };
    navigate(QStringLiteral("dprefx"), &ReferenceTabs::dnDprefxClick);
    navigate(QStringLiteral("dpdeptyp"), &ReferenceTabs::dnDpdeptypClick);
    navigate(QStringLiteral("dpsample"), &ReferenceTabs::dnDpsampleClick);
    navigate(QStringLiteral("dpsmpgrade"), &ReferenceTabs::dnDpsmpgradeClick);
    navigate(QStringLiteral("dpsmpwgt"), &ReferenceTabs::dnDpsmpwgtClick);
    static_cast<vandra::ui::DBCtrlGrid&>(fm.control(name(QStringLiteral("dbcgDpdeptyp")))).onClick = [this] {
        dbcgDpdeptypClick();
    };
    // The frame calls back through this hook, so it can have the link buttons refreshed without
    // knowing this class.
    fm.onUpdateLinkButtons = [this] { UpdateLinkButtons(); };
}

ReferenceTabs::~ReferenceTabs() = default;

QString ReferenceTabs::name(const QString& depositName) const
{
    return sideName(*m_fm.frame().side, depositName);
}

Table& ReferenceTabs::table(const QString& depositName) const
{
    // The table is looked up on each call and stays owned by the data module.
    return dmGlobal->table(name(depositName));
}

QAbstractButton& ReferenceTabs::button(const QString& depositName) const
{
    // Also an unchecked cast, so the name passed in must belong to a push button.
    return static_cast<QAbstractButton&>(m_fm.control(name(depositName)));
}

bool ReferenceTabs::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus changes that isFocusMove accepts rank the row; other FocusIn events pass by.
    if (event->type() == QEvent::FocusIn && vandra::ui::isFocusMove(static_cast<QFocusEvent&>(*event))) {
        if (watched == m_typeLink)
            vandra::ui::runHandler([this] { buLinkDpdeptypREFNOEnter(); });
        else if (watched == m_sampleLink)
            vandra::ui::runHandler([this] { cbDpsampleSAMPTYPEEnter(); });
    }
    // The event is handed on and not consumed, so the button still handles its own focus change.
    return QObject::eventFilter(watched, event);
}

void ReferenceTabs::initDetailRank(const QString& depositTable)
{
    const EditorSide& side = *m_fm.frame().side;
    // The master table and key column come from the side, so a deposit's row is ranked within its
    // deposit and a group's within its group.
    m_ranks.InitDetailRank(table(depositTable), dmGlobal->table(side.masterTable), side.keyColumn);
}

void ReferenceTabs::initSubDetailRank(const QString& depositTable)
{
    // The parent-rank column is the table's second key column (DPSRANK, DGSRANK).
    const vandra::schema::Table& t = vandra::schema::vandraSchema().at(name(depositTable));
    // The parent here is the table the schema names as master, not the record's own master table,
    // because grades and weights are ranked within one sample. Index 1 is the second key column,
    // counting from 0.
    m_ranks.InitSubDetailRank(table(depositTable), dmGlobal->table(t.master), t.indexFieldNames.value(1));
}

// The shared part of the navigator clicks. Insert calls initRank and ends there; Post runs the
// checks; any other button does nothing here, leaving the caller to do its own refreshes.
void ReferenceTabs::navigated(const QString& depositTable, NavigateButton b, void (ReferenceTabs::*initRank)())
{
    if (b == NavigateButton::Insert)
        (this->*initRank)();
    if (b != NavigateButton::Post)
        return;
    const RankedTab* tab = findRankedTab(*m_fm.frame().tabs, name(depositTable));
    if (!tab)
        throw std::logic_error("No ranked tab for " + depositTable.toStdString());
    // The navigator's buttons take no focus: the row's combos are checked here, after it is posted.
    for (const QString& combo : tab->postChecks) {
        auto& check = static_cast<vandra::ui::ComboBox&>(m_fm.control(combo));
        // A combo without an exit handler is passed over, since calling an empty one would fail.
        // An exception from one check leaves the later ones unrun.
        if (check.onExit)
            check.onExit();
    }
}

void ReferenceTabs::focusNavigator(const QString& depositTable)
{
    // The control that had the focus runs its own exit as the navigator takes it.
    m_fm.control("dn" + componentName(name(depositTable))).setFocus();
}

// ---- References ---------------------------------------------------------------------------------

void ReferenceTabs::buLinkReferenceClick()
{
    if (!fmSelectRef)
        throw std::logic_error("The editor's reference picker fmSelectRef has not been created");
    vandra::ui::dialogs().showModal(*fmSelectRef);
    // The picker reports its choice in the global SelectedRefNo; zero or less means that nothing
    // was chosen, and no row is touched.
    if (SelectedRefNo <= 0)
        return;
    const EditorSide& side = *m_fm.frame().side;
    Table& links = dmGlobal->table(side.referenceLinkTable);
    // Table and column names have to be written into the SQL text, while the key and the reference
    // number are bound to the two question marks. For deposit 7 and reference 12 a count of 1
    // stops the link with the message.
    const QVariant key = dmGlobal->table(side.masterTable).FieldByName(side.keyColumn)->Value();
    // Only an existing pair is "already linked"; any other failure of the post is reported as itself.
    const int linked = dmGlobal->Database1
                           .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND REFNO = ?")
                                       .arg(links.TableName(), side.keyColumn),
                                   {key, SelectedRefNo})
                           .toInt();
    if (linked > 0) {
        vandra::ui::dialogs().showMessage(alreadyLinked);
        return;
    }
    links.Insert();
    try {
        links.FieldByName(QStringLiteral("REFNO"))->SetAsInteger(SelectedRefNo);
        links.Post();
    } catch (...) {
        // Cancel drops the unposted row, so the table does not stay in insert state; the rethrow
        // keeps the original error for the user.
        links.Cancel();
        throw;
    }
}

void ReferenceTabs::buUnlinkReferenceClick()
{
    const EditorSide& side = *m_fm.frame().side;
    Table& links = dmGlobal->table(side.referenceLinkTable);
    const QVariant key = dmGlobal->table(side.masterTable).FieldByName(side.keyColumn)->Value();
    // The REFNO of the current link row is searched together with the master's key, so a row that
    // belongs to another record is not accepted. The tests for an open, non-empty table come first
    // because the search values are read from the current row. Locate leaves the table on the
    // matching row, which is the one Delete removes.
    const bool found = links.Active() && !links.IsEmpty()
        && links.Locate(side.keyColumn + ";REFNO", QVariantList{key, links.FieldByName(QStringLiteral("REFNO"))->Value()});
    if (!found) {
        vandra::ui::dialogs().showMessage(side.keyColumn == QLatin1String("DEPNO") ? notLinkedToDeposit
                                                                                    : notLinkedToGroup);
        return;
    }
    links.Delete();  // its citation rows stay, as the editor has always left them
}

void ReferenceTabs::dnDprefxClick(NavigateButton b)
{
    // dbeDprefxCHAPTEREnter doubles as the rank initialiser, so inserting a citation and calling
    // that handler rank it in the same way.
    navigated(QStringLiteral("dprefx"), b, &ReferenceTabs::dbeDprefxCHAPTEREnter);
    focusNavigator(QStringLiteral("dprefx"));
}

void ReferenceTabs::dbeDprefxCHAPTEREnter()
{
    m_ranks.InitRefxRank();
}

// ---- Deposit Type -------------------------------------------------------------------------------

void ReferenceTabs::buLinkDpdeptypREFNOClick()
{
    linkReferenceClick(m_fm, table(QStringLiteral("dpdeptyp")), *m_typeLink);
}

void ReferenceTabs::buLinkDpdeptypREFNOEnter()
{
    // The same ranking as for the type combo, so a new row gets its rank whether the user enters
    // it through the combo or through the button.
    initDetailRank(QStringLiteral("dpdeptyp"));
}

void ReferenceTabs::cbDpdeptypDEPTYPEEnter()
{
    initDetailRank(QStringLiteral("dpdeptyp"));
}

void ReferenceTabs::dbcgDpdeptypClick()
{
    // A click in the grid can make another row current, and the caption must follow it, because
    // the next link click acts on what the caption says.
    UpdateLinkButtons();
}

void ReferenceTabs::dnDpdeptypClick(NavigateButton b)
{
    // The combo checks run first, so the header and link button are refreshed from the row as the
    // checks leave it. Focus moves last, because leaving a control runs that control's exit.
    navigated(QStringLiteral("dpdeptyp"), b, &ReferenceTabs::cbDpdeptypDEPTYPEEnter);
    m_fm.RefreshHeader(HeaderRefresh::Types);
    UpdateLinkButtons();
    focusNavigator(QStringLiteral("dpdeptyp"));
}

// ---- Sample Data --------------------------------------------------------------------------------

void ReferenceTabs::buLinkDpsampleREFNOClick()
{
    linkReferenceClick(m_fm, table(QStringLiteral("dpsample")), *m_sampleLink);
}

void ReferenceTabs::cbDpsampleSAMPTYPEEnter()
{
    initDetailRank(QStringLiteral("dpsample"));
}

void ReferenceTabs::dnDpsampleClick(NavigateButton b)
{
    navigated(QStringLiteral("dpsample"), b, &ReferenceTabs::cbDpsampleSAMPTYPEEnter);
    // Samples have no text in the header, so only the link button needs refreshing here.
    UpdateLinkButtons();
    focusNavigator(QStringLiteral("dpsample"));
}

void ReferenceTabs::cbDpsmpgradeCOMMODITYEnter()
{
    // Grades and weights use the sub-detail ranking, with the current sample as parent instead of
    // the deposit or group.
    initSubDetailRank(QStringLiteral("dpsmpgrade"));
}

void ReferenceTabs::cbDpsmpwgtCOMMODITYEnter()
{
    initSubDetailRank(QStringLiteral("dpsmpwgt"));
}

void ReferenceTabs::dnDpsmpgradeClick(NavigateButton b)
{
    // Neither grades nor weights have a link button handled here, so after the shared part only
    // the focus is left to move.
    navigated(QStringLiteral("dpsmpgrade"), b, &ReferenceTabs::cbDpsmpgradeCOMMODITYEnter);
    focusNavigator(QStringLiteral("dpsmpgrade"));
}

void ReferenceTabs::dnDpsmpwgtClick(NavigateButton b)
{
    navigated(QStringLiteral("dpsmpwgt"), b, &ReferenceTabs::cbDpsmpwgtCOMMODITYEnter);
    focusNavigator(QStringLiteral("dpsmpwgt"));
}

// ---- Link buttons -------------------------------------------------------------------------------

// The Deposit Type and Sample Data rule: Link at the table's end or on a row without a reference.
void ReferenceTabs::showByReference(const QString& depositTable)
{
    const Table& t = table(depositTable);
    const bool linked = !t.Eof() && hasValue(t, QStringLiteral("REFNO"));
    // The deposit table's name is used in the button's name because button() converts the whole to
    // the editor's side; converting it here as well would apply the naming rule twice.
    showLinkButton(button("buLink" + componentName(depositTable) + "REFNO"), linked, linkReferenceHint,
                   unlinkReferenceHint);
}

void ReferenceTabs::UpdateLinkButtons()
{
    const vandra::ui::TabSheet* page = m_fm.pageControl->activePage();
    if (!page)
        return;
    const auto active = [&](const QString& depositTable) {
        // Pages are recognised by object name, "ts" followed by the side's component name, so
        // renaming a page would silently end its refreshes.
        return page->objectName() == "ts" + componentName(name(depositTable));
    };
    if (active(QStringLiteral("dpradage"))) {
        const Table& datings = table(QStringLiteral("dpradage"));
        // The two buttons of this page are judged separately: a dating with REFNO 12 and a NULL
        // OBJRANK shows "Unlink" on the first and "Link" on the second.
        showLinkButton(button(QStringLiteral("buLinkDpradageREFNO")), hasValue(datings, "REFNO"), linkReferenceHint,
                       unlinkReferenceHint);
        showLinkButton(button(QStringLiteral("buLinkDpradageOBJDATED")), hasValue(datings, "OBJRANK"), linkObjectHint,
                       unlinkObjectHint);
    }
    for (const QString& depositTable : {QStringLiteral("dpdeptyp"), QStringLiteral("dpsample")})
        if (active(depositTable))
            showByReference(depositTable);
}

ReferenceTabs& referenceTabsOf(const TfmEditorFrame& fm)
{
    // The lookup depends on the object name set in the constructor and on the object being a
    // direct child of the frame. Calling this before installReferenceLinks has run for the editor
    // throws.
    auto* tabs = fm.findChild<ReferenceTabs*>(QStringLiteral("ReferenceTabs"), Qt::FindDirectChildrenOnly);
    if (!tabs)
        throw std::logic_error("The editor has no reference tabs");
    return *tabs;
}

} // namespace kolvik
