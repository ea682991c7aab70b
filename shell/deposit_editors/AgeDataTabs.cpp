/*
 * Connects the age and dating pages of an editor frame to the rules in AgeData. The constructor
 * sets the handlers of the combos, navigators and link buttons, and hooks the frame so that rank
 * changes and deletes on the other age-data pages pass through the same AgeData object. The link
 * button's caption doubles as its state: it decides whether a click picks a row or clears the
 * pointer. Picking and unlinking change just the dating's fields in edit; the AGEDATA marks follow
 * when the dating is posted. The object belongs to the frame and is found again by its object
 * name.
 */
#include "shell/deposit_editors/AgeDataTabs.h"

#include <stdexcept>
#include <QAbstractButton>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/PickBySQL.h"
#include "shell/deposit_editors/ReferenceLinks.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::ComboBox;
using vandra::ui::DBNavigator;
using vandra::ui::NavigateButton;

namespace {

const QString ageToolHint = QStringLiteral("Age and Qualifier|Combined Time-Stratigraphic Age and Qualifier");
const QString whatKindOfObject = QStringLiteral("What kind of object does this apply to?");
const QString unlinkCaption = QStringLiteral("Unlink");
// The dating's combos whose lookup check runs again after a Post, in this order.
const char* const datingPostChecks[] = {"OBJDATED", "METHOD", "CONCENTRAT", "SOURCEROCK", "WHATDATED"};
const QList<NavigateButton> fiveButtons{NavigateButton::Prior, NavigateButton::Next, NavigateButton::Insert,
                                        NavigateButton::Delete, NavigateButton::Post};

DBNavigator& navigator(const TfmEditorFrame& fm, const QString& name)
{
    return static_cast<DBNavigator&>(fm.control(name));
}

QAbstractButton& button(const TfmEditorFrame& fm, const QString& name)
{
    return static_cast<QAbstractButton&>(fm.control(name));
}

} // namespace

// The global data module and the frame's side must be set before this runs, as the members take
// references to both.
AgeDataTabs::AgeDataTabs(TfmEditorFrame& fm)
    : QObject(&fm), m_fm(fm), m_ageData(*dmGlobal, *fm.frame().side),
      m_ranks(*dmGlobal, *fm.frame().side, [&fm] { fm.masterNavigator->setFocus(); })
{
    // ageDataTabsOf searches for this name; the two must stay the same.
    setObjectName(QStringLiteral("AgeDataTabs"));
    for (const bool start : {true, false}) {
        ComboBox& tool = combo(start ? QStringLiteral("cbSTARTAGE") : QStringLiteral("cbENDAGE"));
        tool.setSorted(true);
        tool.setAutoComplete(false);
        vandra::ui::setHint(&tool, ageToolHint);
        tool.onChange = [this, start] { AgeComboChange(start); };
        // Entering the tool prepares the row's rank before the first choice is made, since
        // AgeComboChange puts the table into edit at once.
        tool.onEnter = [this] { initRank(ages()); };
    }
    DBNavigator& agesNavigator = navigator(fm, name("dnDpagets"));
    agesNavigator.setVisibleButtons(fiveButtons);
    agesNavigator.onClick = [this](NavigateButton b) { dnAgetsClick(b); };
    DBNavigator& datingNavigator = navigator(fm, name("dnDpradage"));
    datingNavigator.setVisibleButtons(fiveButtons);
    datingNavigator.onClick = [this](NavigateButton b) { dnRadageClick(b); };
    datingNavigator.beforeAction = [this](NavigateButton b, bool& proceed) {
        if (b != NavigateButton::Delete)
            return;
        // The navigator's own delete is stopped, as it would drop the dating without correcting
        // the mark. The work that follows a click is then called by hand, so that buttons, lock
        // and focus are brought up to date.
        proceed = false;  // the dating goes with the AGEDATA it carried, in one transaction
        m_ageData.DeleteDating();
        dnRadageClick(b);
    };
    vandra::ui::Form::connectHandler(&button(fm, name("buLinkDpradageOBJDATED")), &QAbstractButton::clicked, this,
                                     [this] { buLinkOBJDATEDClick(); });
    vandra::ui::Form::connectHandler(&button(fm, name("buLinkDpradageREFNO")), &QAbstractButton::clicked, this,
                                     [this] { buLinkREFNOClick(); });
    fm.onUpdateObjDatedLock = [this] { UpdateObjDatedLock(); };
    // The table is looked up at the time of the call from the page's description, and the page's
    // caption is what the datings' OBJDATED is compared with.
    fm.onRankActionWithAgeData = [this](const RankedTab& tab, const QString& action, const std::function<void()>& plain) {
        m_ageData.RankActionWithAgeData(dmGlobal->table(tab.table), tab.caption, action, plain);
    };
    fm.onAgeDataBeforeAction = [this](const RankedTab& tab, NavigateButton b, bool& proceed) {
        if (b != NavigateButton::Delete)
            return;
        proceed = false;  // deleted here, with the datings pointing at it unlinked
        m_ageData.DeleteDatedRow(dmGlobal->table(tab.table), tab.caption);
    };
}

AgeDataTabs::~AgeDataTabs() = default;

QString AgeDataTabs::name(const QString& depositName) const
{
    return sideName(*m_fm.frame().side, depositName);
}

Table& AgeDataTabs::ages() const
{
    return dmGlobal->table(name(QStringLiteral("dpagets")));
}

ComboBox& AgeDataTabs::combo(const QString& comboName) const
{
    return static_cast<ComboBox&>(m_fm.control(comboName));
}

void AgeDataTabs::initRank(Table& table)
{
    const EditorSide& side = *m_fm.frame().side;
    m_ranks.InitDetailRank(table, dmGlobal->table(side.masterTable), side.keyColumn);
}

// Splits the combined entry into two fields: "Jurassic, Late" has its comma at 8, so the age is
// the first 8 characters and the qualifier starts at 10. An entry without a comma clears the
// qualifier, and an empty one clears both fields.
void AgeDataTabs::AgeComboChange(bool start)
{
    Table& table = ages();
    if (!table.Active())
        return;
    const QString text = combo(start ? QStringLiteral("cbSTARTAGE") : QStringLiteral("cbENDAGE")).text();
    table.Edit();
    vandra::data::Field* age = table.FieldByName(start ? QStringLiteral("STARTAGE") : QStringLiteral("ENDAGE"));
    vandra::data::Field* qualifier = table.FieldByName(start ? QStringLiteral("STARTQU") : QStringLiteral("ENDQU"));
    const qsizetype comma = text.indexOf(u',');
    if (text.isEmpty()) {
        age->Clear();
        qualifier->Clear();
    } else if (comma < 0) {
        age->SetAsString(text);
        qualifier->Clear();
    } else {
        // Relies on exactly one blank after the comma in the lookup entries.
        qualifier->SetAsString(text.mid(comma + 2));  // past the comma and the blank after it
        age->SetAsString(text.left(comma));
    }
}

void AgeDataTabs::dnAgetsClick(NavigateButton b)
{
    if (b == NavigateButton::Insert)
        initRank(ages());
    // The combos are entry tools, not the display of the row, so they are emptied once the row is
    // stored.
    if (b == NavigateButton::Post)
        for (const char* tool : {"cbSTARTAGE", "cbENDAGE"})
            combo(QString::fromLatin1(tool)).setText({});  // no user change: the row keeps its ages
    navigator(m_fm, name("dnDpagets")).setFocus();
}

// Also called by the Delete handling above. The order matters at the end: the lock is set after
// the insert and the checks have changed the row, and the focus returns last.
void AgeDataTabs::dnRadageClick(NavigateButton b)
{
    m_fm.UpdateLinkButtons();
    Table& datings = m_ageData.datings();
    if (b == NavigateButton::Insert) {
        // The rank comes first, as it may be what creates the row's values; the default below
        // needs a row to write to.
        initRank(datings);
        if (datings.Active() && !datings.IsEmpty())
            datings.FieldByName(QStringLiteral("TWOSIGMA"))->SetAsBoolean(false);
    }
    if (b == NavigateButton::Post)
        for (const char* column : datingPostChecks) {
            ComboBox& check = combo(name("cbDpradage") + QString::fromLatin1(column));
            if (check.onExit)
                check.onExit();
        }
    UpdateObjDatedLock();
    navigator(m_fm, name("dnDpradage")).setFocus();
}

// While a row is linked, OBJRANK counts within the category named by OBJDATED. Changing the
// category alone would make the same number point into another table, so the user has to unlink
// first.
void AgeDataTabs::UpdateObjDatedLock()
{
    const Table& datings = m_ageData.datings();
    const bool locked = datings.Active() && !datings.IsEmpty() && !datings.FieldByName(QStringLiteral("OBJRANK"))->IsNull();
    ComboBox& objdated = combo(name("cbDpradageOBJDATED"));
    objdated.setReadOnly(locked);
    vandra::ui::showGreyed(objdated, locked);
}

void AgeDataTabs::buLinkOBJDATEDClick()
{
    Table& datings = m_ageData.datings();
    QAbstractButton& link = button(m_fm, name("buLinkDpradageOBJDATED"));
    if (!datings.Active())
        return;
    // Any caption other than linkCaption counts as linked, so code that changes OBJRANK must set
    // the caption too.
    if (link.text() == linkCaption) {
        // The category of the lookup entry that equals OBJDATED, ignoring case; none without such an entry.
        const ComboBox& objdated = combo(name("cbDpradageOBJDATED"));
        const int entry = objdated.indexOf(datings.FieldByName(QStringLiteral("OBJDATED"))->AsString());
        const int category = entry < 0 ? -1 : TdmGlobal::AgeDataCategoryIndex(objdated.items().at(entry));
        // An empty or unknown OBJDATED ends here with a message and leaves the dating as it was.
        if (category < 0) {
            vandra::ui::dialogs().information(whatKindOfObject);
            return;
        }
        PickDatedObject(category);
    } else {
        // AGEDATA of the row follows when the dating is posted.
        datings.Edit();
        // OBJDATED is kept, so another row of the same category can be picked straight away.
        datings.FieldByName(QStringLiteral("OBJRANK"))->Clear();
        link.setText(linkCaption);
    }
    UpdateObjDatedLock();
}

bool AgeDataTabs::PickDatedObject(int category)
{
    const EditorSide& side = *m_fm.frame().side;
    // The candidates are limited to the record shown in the master table, because OBJRANK has
    // meaning only under the same key.
    const int key = dmGlobal->table(side.masterTable).FieldByName(side.keyColumn)->AsInteger();
    PickLayout layout;
    layout.rolodex = false;
    pickBySQL(*dmGlobal, m_ageData.candidateQuery(category, key), m_ageData.category(category).pickTitle, layout);
    // The picker leaves its answer in this global, and zero or less counts as no choice. The
    // dating is put into edit after this test, so a cancelled pick leaves it untouched.
    if (SelectedNumber <= 0)
        return false;
    Table& datings = m_ageData.datings();
    datings.Edit();
    datings.FieldByName(QStringLiteral("OBJRANK"))->SetAsInteger(SelectedNumber);
    // The category's own caption, which the rank rewrite matches exactly.
    datings.FieldByName(QStringLiteral("OBJDATED"))->SetAsString(m_ageData.category(category).caption);
    button(m_fm, name("buLinkDpradageOBJDATED")).setText(unlinkCaption);
    return true;
}

void AgeDataTabs::buLinkREFNOClick()
{
    linkReferenceClick(m_fm, m_ageData.datings(), button(m_fm, name("buLinkDpradageREFNO")));
}

void installAgeData(TfmEditorFrame& fm)
{
    // Not a leak: the constructor hands the frame to QObject as parent, and the frame deletes its
    // children.
    new AgeDataTabs(fm);  // the frame's child
}

AgeDataTabs& ageDataTabsOf(const TfmEditorFrame& fm)
{
    // Direct children only, so the tabs of another frame nested in this one are not returned by
    // mistake. Calling this before installAgeData is a programming error and throws.
    auto* tabs = fm.findChild<AgeDataTabs*>(QStringLiteral("AgeDataTabs"), Qt::FindDirectChildrenOnly);
    if (!tabs)
        throw std::logic_error("The editor has no age-data tabs");
    return *tabs;
}

} // namespace kolvik
