/*
 * Ties one production or resource record to deposit groups, deposits and mines, and keeps three
 * views of those links in step: the grid fed by a list query, the edits bound to the link table,
 * and the combo boxes of link texts. A LinkSide supplies table names and messages for the editor,
 * kindNames supplies what differs by kind, and the LinkKind value indexes both. Link, Unlink and
 * ShareExit change the link table and normally end in AfterLinkEdit, which rereads the views and
 * warns if no link is left. Open replaces the SQL of the shared list queries and Close gives it
 * back, so the two must be called in pairs.
 */
#include "shell/record_editors/LinkPages.h"

#include <algorithm>
#include <cmath>
#include <QFont>
#include <QScopeGuard>
#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/deposit_editors/RecordSummaries.h"
#include "shell/record_editors/EditorCommon.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Query;
using vandra::data::Table;

namespace {

// What the three kinds are called in both editors.
struct KindNames {
    const char* code;         // DG, DP, MN: FindProdlinkDG, dbeCurrentDGWHO
    const char* sheet;
    const char* caption;
    const char* linkedKey;    // DGNO, DEPNO, MINENO
    const char* subTotal;     // dbeSubTotalDG, dbeSubTotalDP, dbeSubTotalNM
    const char* linkButton;
    const char* unlinkButton;
    const char* namesList;    // cbDgnames ...
    const char* namesHint;
    const char* pickCaption;
    const char* nameTable;    // dgname, dpname, mine
    const char* nameColumn;   // DGNAME, DEPNAME, MINENAME
    const char* numberAlias;  // DGNUMBER, DPNUMBER, MNNUMBER
    // Must be an empty string rather than a null pointer for mines: Open reads its first character
    // to decide whether the join needs a rank condition.
    const char* master;       // dggeol, dpgeol; empty for mines
};

// The rows stand in the order of LinkKind, whose value is used directly as the index.
const KindNames kindNames[] = {
    {"DG", "tsLinkDG", "Link to Deposit Groups", "DGNO", "dbeSubTotalDG", "buLinkDpgroup", "buUnlinkDpgroup",
     "cbDgnames", "Deposit groups|Deposit groups to which this record is linked", "VNX -- Select Deposit Group by Name",
     "dgname", "DGNAME", "DGNUMBER", "dggeol"},
    {"DP", "tsLinkDP", "Link to Deposits", "DEPNO", "dbeSubTotalDP", "buLinkDeposit", "buUnlinkDeposit", "cbDpnames",
     "Deposits|Deposits to which this record is linked", "VNX -- Select Deposit by Name", "dpname", "DEPNAME",
     "DPNUMBER", "dpgeol"},
    {"MN", "tsLinkMN", "Link to Mines", "MINENO", "dbeSubTotalNM", "buLinkMine", "buUnlinkMine", "cbMnnames",
     "Mines|Mines to which this record is linked", "VNX -- Select Mine by Name", "mine", "MINENAME", "MNNUMBER", ""},
};

const KindNames& kindOf(LinkKind kind)
{
    return kindNames[int(kind)];
}

QString latin(const char* text)
{
    return QString::fromLatin1(text);
}

// Builds every text and table name of one editor from a few words. The lists it fills are all
// indexed by LinkKind, so their entries must stay in the order group, deposit, mine.
LinkSide makeSide(const QString& record, const QString& keyColumn, const QString& masterTable, const QString& prefix,
                  const QString& tablePrefix, const QStringList& navigators, const QString& depositShareWord)
{
    const QString title = record + " record";
    LinkSide side;
    side.keyColumn = keyColumn;
    side.masterTable = masterTable;
    side.listPrefix = prefix;
    side.linkTables = {tablePrefix + "dg", tablePrefix + "dp", tablePrefix + "mine"};
    side.navigators = navigators;
    // The %d stays in the text and is filled with the record key when WarnIfNotLinked shows it.
    side.notLinked = "This " + title + " (%d) is not linked!";
    for (const QString entity : {"deposit group", "deposit", "mine"}) {
        side.alreadyLinked << "The current " + title + " is already linked to this " + entity + "!";
        side.nothingToUnlink << "This " + title + " is not linked to a " + entity + "!";
        side.linkHints << "Link " + entity + "|Link the " + title + " to a " + entity;
        side.unlinkHints << "Unlink " + entity + "|Unlink the " + title + " from this " + entity;
        // Only the deposit hint takes the caller's word; the group and mine hints say "production"
        // for both editors.
        const QString shareWord = entity == QLatin1String("deposit") ? depositShareWord : QStringLiteral("production");
        side.proportionHints << "Proportion|Enter proportion of " + shareWord + " connected to this " + entity;
    }
    return side;
}

// The share as the lists show it: fixed, one decimal, five digits of precision.
QString shareText(double share)
{
    // From 100000 upwards one decimal would need more than five digits before the point, so the
    // text changes to an exponent with five significant digits. 40 gives "40.0".
    if (std::abs(share) >= 1e5)
        return vandra::text::format("%.4e", {share});
    return vandra::text::format("%.1f", {share});
}

} // namespace

const LinkSide& productionLinks()
{
    // Built on the first call and kept until the program ends, so the reference that LinkPages
    // stores stays valid.
    static const LinkSide side = makeSide("production", "PRODNO", "prodmain", "Prodlink", "prod",
                                          {"dnProddg", "dnProddp", "dnFindProdlinkMN"}, "production");
    return side;
}

const LinkSide& resourceLinks()
{
    static const LinkSide side = makeSide("resource", "RESNO", "resmain", "Reslink", "res",
                                          {"dnResdg", "dnResdp", "dnFindReslinkMN"}, "resource");
    return side;
}

LinkPages::LinkPages(TdmGlobal& dm, const LinkSide& side, vandra::ui::PageControl& pages,
                     const std::array<QWidget*, 3>& listParents, QWidget& closeButton)
    : m_dm(dm), m_side(side), m_closeButton(closeButton)
{
    // Tabs are added in this order. The name lists are created here and not in createPage because
    // they sit on other parents than the link pages, 24 pixels apart at 4, 28 and 52.
    for (LinkKind kind : {LinkKind::Group, LinkKind::Deposit, LinkKind::Mine}) {
        createPage(kind, pages);
        const KindNames& n = kindOf(kind);
        Page& page = m_pages[int(kind)];
        QWidget* parent = listParents[int(kind)];
        const int index = int(kind);
        addLabel(parent, QString("la") + n.namesList, QString(n.code).left(2) + ":", 8, 4 + 24 * index, 30);
        page.names = place(new vandra::ui::ComboBox(parent, vandra::ui::ComboBox::Style::DropDownList),
                           latin(n.namesList), 40, 4 + 24 * index, 600, 22);
        page.names->setSorted(true);
        // Painting the entry field in the window colour makes the list look read-only while it can
        // still be dropped down.
        QPalette grey = page.names->palette();
        grey.setColor(QPalette::Base, grey.color(QPalette::Window));
        page.names->setPalette(grey);
        vandra::ui::setHint(page.names, latin(n.namesHint));
    }
}

void LinkPages::createPage(LinkKind kind, vandra::ui::PageControl& pages)
{
    using namespace vandra::ui;
    const KindNames& n = kindOf(kind);
    const int index = int(kind);
    const QString code = latin(n.code);
    const QString key = latin(n.linkedKey);
    Page& page = m_pages[index];
    page.sheet = new TabSheet(latin(n.caption));
    page.sheet->setObjectName(latin(n.sheet));
    pages.addSheet(page.sheet);
    // The handlers set in this method capture this object, so it must outlive the sheets and must
    // not be moved while they exist.
    page.sheet->onShow = [this, kind] { PageShown(kind); };

    // Query, grid and data source names derive from this text: for production groups it is
    // "FindProdlinkDG", giving "dsFindProdlinkDG" and "dbgFindProdlinkDG".
    const QString list = "Find" + m_side.listPrefix + code;
    auto* navigator = place(new DBNavigator(page.sheet), m_side.navigators.at(index), 8, 8, 100, 25);
    navigator->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last});
    navigator->setDataSource(&m_dm.dataSource("ds" + list));
    setNavigatorHints(*navigator);
    auto* grid = place(new DBGrid(page.sheet), "dbg" + list, 8, 40, 500, 220);
    grid->setDataSource(&m_dm.dataSource("ds" + list));
    grid->setReadOnly(true);
    grid->setFocusPolicy(Qt::NoFocus);

    // The edits are bound to the link table, while the grid shows the joined query. A typed share
    // therefore reaches the grid only after RefreshLinkQuery has reopened the list.
    vandra::data::DataSource* links = &m_dm.dataSource("ds" + m_side.linkTables.at(index));
    const struct { const char* label; QString name; QString column; } edits[] = {
        {"Current %1:", "dbeCurrent" + key, key},
        {"%:", "dbeCurrent" + code + "PROPORTION", QStringLiteral("PROPORTION")},
        {"WHO:", "dbeCurrent" + code + "WHO", QStringLiteral("WHO")},
    };
    // The three rows land at 40, 68 and 96, which leaves top at 124 for the sub-total and 164 for
    // the buttons.
    int top = 40;
    for (const auto& e : edits) {
        addLabel(page.sheet, "la" + e.name.mid(3), QString::fromLatin1(e.label).replace("%1", key), 520, top, 100);
        auto* edit = place(new DBEdit(page.sheet), e.name, 620, top, 80, 21);
        edit->setDataSource(links);
        edit->setDataField(e.column);
        top += 28;
        // The linked key is for display only, since it changes through Link and Unlink. The other
        // two edits share one exit handler, so leaving either of them saves the row.
        if (e.column == key) {
            edit->setReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        } else {
            edit->onExit = [this, kind] { ShareExit(kind); };
            (e.column == QLatin1String("WHO") ? page.who : page.proportion) = edit;
        }
    }
    setHint(page.proportion, m_side.proportionHints.at(index));
    setHint(page.who, QStringLiteral("Initials|Who is assigning this proportion value"));

    addLabel(page.sheet, "laSubTotal" + m_side.listPrefix + code, QStringLiteral("Sub Total:"), 520, top, 100);
    page.subTotal = place(new DBEdit(page.sheet), latin(n.subTotal), 620, top, 80, 21);
    page.subTotal->setDataSource(&m_dm.dataSource("ds" + list + "SubTotal"));
    // The sub-total query must return its sum in a column named after the kind's code: DG, DP or
    // MN.
    page.subTotal->setDataField(code);
    page.subTotal->setReadOnly(true);
    QFont bold = page.subTotal->font();
    bold.setBold(true);
    page.subTotal->setFont(bold);

    page.link = place(new QPushButton(QStringLiteral("Link"), page.sheet), latin(n.linkButton), 520, top + 40, 75, 25);
    page.unlink = place(new QPushButton(QStringLiteral("Unlink"), page.sheet), latin(n.unlinkButton), 605, top + 40, 75, 25);
    setHint(page.link, m_side.linkHints.at(index));
    setHint(page.unlink, m_side.unlinkHints.at(index));
    vandra::ui::Form::connectHandler(page.link, &QPushButton::clicked, page.sheet, [this, kind] { Link(kind); });
    vandra::ui::Form::connectHandler(page.unlink, &QPushButton::clicked, page.sheet, [this, kind] { Unlink(kind); });
}

bool LinkPages::isLinkPage(const QWidget* page) const
{
    return std::any_of(m_pages.cbegin(), m_pages.cend(), [page](const Page& p) { return p.sheet == page; });
}

Table& LinkPages::linkTable(LinkKind kind) const
{
    return m_dm.table(m_side.linkTables.at(int(kind)));
}

Query& LinkPages::listQuery(LinkKind kind) const
{
    return m_dm.query("Find" + m_side.listPrefix + latin(kindOf(kind).code));
}

Query& LinkPages::subTotalQuery(LinkKind kind) const
{
    return m_dm.query("Find" + m_side.listPrefix + latin(kindOf(kind).code) + "SubTotal");
}

int LinkPages::recordKey() const
{
    // The result 0 stands for "no record": the table is closed or empty. The closed test comes
    // first so that no row is asked of a closed table.
    const Table& master = m_dm.table(m_side.masterTable);
    return !master.Active() || master.IsEmpty() ? 0 : master.FieldByName(m_side.keyColumn)->AsInteger();
}

void LinkPages::Open()
{
    for (LinkKind kind : {LinkKind::Group, LinkKind::Deposit, LinkKind::Mine}) {
        const KindNames& n = kindOf(kind);
        const QString table = m_side.linkTables.at(int(kind));
        Query& list = listQuery(kind);
        // The original SQL is saved before it is replaced. A second Open without a Close between
        // them would save the replacement text instead, and the original would be lost.
        Page& page = m_pages[int(kind)];
        // Every link is listed; a group or deposit without a name of rank 1 with an empty name.
        page.listSql = list.SQLText();
        list.Close();
        // The rank condition belongs in the ON clause. In WHERE it would drop links without a
        // name, because their joined RANK is null. For production groups the join reads
        // "dgname.DGNO = proddg.DGNO AND dgname.RANK = 1"; a mine has a single name and needs no
        // rank.
        list.SetSQL({QStringLiteral("SELECT %1.%2, %1.%3, %4.%5, %1.PROPORTION, %1.WHO")
                         .arg(table, m_side.keyColumn, latin(n.linkedKey), latin(n.nameTable), latin(n.nameColumn)),
                     QStringLiteral("FROM %1 LEFT JOIN %2 ON %2.%3 = %1.%3%4")
                         .arg(table, latin(n.nameTable), latin(n.linkedKey),
                              *n.master ? QStringLiteral(" AND %1.RANK = 1").arg(latin(n.nameTable)) : QString()),
                     QStringLiteral("WHERE %1.%2 = :%2").arg(table, m_side.keyColumn),
                     QStringLiteral("ORDER BY %1.%2").arg(latin(n.nameTable), latin(n.nameColumn))});
        linkTable(kind).Open();
        list.Open();
        subTotalQuery(kind).Open();
    }
}

void LinkPages::Close()
{
    for (LinkKind kind : {LinkKind::Group, LinkKind::Deposit, LinkKind::Mine}) {
        Page& page = m_pages[int(kind)];
        // Runs at the end of each pass, after the pending row is posted, and also when that post
        // throws. A null listSql means Open saved nothing, so the query's SQL is left alone and a
        // repeated Close does no harm to it.
        const auto close = qScopeGuard([this, kind, &page] {
            linkTable(kind).Close();
            listQuery(kind).Close();
            subTotalQuery(kind).Close();
            if (!page.listSql.isNull())
                listQuery(kind).SetSQLText(page.listSql);
            page.listSql = QString();
        });
        postIfModified(linkTable(kind));
    }
}

int LinkPages::CountLinks(const QString& linkTable)
{
    // The table name is written into the statement because a name cannot be bound as a parameter,
    // so only the three names of this side are accepted.
    if (!m_side.linkTables.contains(linkTable))
        throw vandra::data::DataError("Not a link table of this record: " + linkTable);
    return m_dm.Database1
        .scalar(QStringLiteral("select count(*) as N from %1 where %2 = ?").arg(linkTable, m_side.keyColumn), {recordKey()})
        .toInt();
}

void LinkPages::WarnIfNotLinked()
{
    const int key = recordKey();
    const Table& master = m_dm.table(m_side.masterTable);
    if (!master.Active() || master.IsEmpty())
        return;
    // The sum runs over all three kinds: a record with no group and no deposit but one mine counts
    // as linked and gives no warning.
    int links = 0;
    for (const QString& table : m_side.linkTables)
        links += CountLinks(table);
    if (links == 0)
        vandra::ui::dialogs().information(vandra::text::format(m_side.notLinked, {key}));
}

QString LinkPages::linkText(LinkKind kind, const QVariant& linked, const QVariant& proportion)
{
    // A null share leaves out the percentage altogether, while a share of 0 is shown as "0.0% ".
    QString text = proportion.isNull() ? QString() : shareText(proportion.toDouble()) + "% ";
    const int key = linked.toInt();
    switch (kind) {
    case LinkKind::Group: return text + GroupNames(m_dm, key);
    case LinkKind::Deposit: return text + DepositNames(m_dm, key);
    case LinkKind::Mine: return text + m_dm.Database1.scalar("select MINENAME from mine where MINENO = ?", {key}).toString();
    }
    return text;
}

void LinkPages::RefreshLinkCombos(bool warn)
{
    const Table& master = m_dm.table(m_side.masterTable);
    if (!master.Active() || master.IsEmpty())
        return;
    const int key = recordKey();
    for (LinkKind kind : {LinkKind::Group, LinkKind::Deposit, LinkKind::Mine}) {
        vandra::ui::ComboBox& list = *m_pages[int(kind)].names;
        list.clearItems();
        Query& links = *m_dm.FindLinks;
        links.Close();
        links.SetSQL({QStringLiteral("select %1, PROPORTION from %2 ").arg(latin(kindOf(kind).linkedKey),
                                                                           m_side.linkTables.at(int(kind))),
                      QStringLiteral("where %1 = :%1").arg(m_side.keyColumn)});
        links.ParamByName(m_side.keyColumn).value = key;
        // The rows are copied out and FindLinks is closed before linkText runs its own lookups for
        // each row. The same query object is then free for the next kind.
        QList<std::pair<QVariant, QVariant>> rows;
        {
            links.Open();
            const auto close = qScopeGuard([&links] { links.Close(); });
            for (; !links.Eof(); links.Next())
                rows.append({links.Fields(0)->Value(), links.Fields(1)->Value()});
        }
        QStringList items;
        for (const auto& [linked, proportion] : std::as_const(rows))
            items << linkText(kind, linked, proportion);
        list.setItems(items);
        // An empty list has no first entry to select.
        if (!items.isEmpty())
            list.setItemIndex(0);
    }
    m_closeButton.setFocus();
    if (warn)
        WarnIfNotLinked();
}

void LinkPages::RefreshLinkQuery(LinkKind kind, int key)
{
    Query& list = listQuery(kind);
    {
        // The grid stays frozen while the query is closed and reopened, which avoids flicker. The
        // guard releases it even if Open throws, and before Locate moves to the row.
        list.DisableControls();
        const auto enable = qScopeGuard([&list] { list.EnableControls(); });
        list.Close();
        list.Open();
    }
    // Reopening puts the cursor back on the first row, so the link the user was working on has to
    // be found again by its key.
    list.Locate(latin(kindOf(kind).linkedKey), key);
    // The sub-total follows the link's record key, which a new share does not change.
    Query& subTotal = subTotalQuery(kind);
    subTotal.Close();
    subTotal.Open();
}

void LinkPages::AfterLinkEdit(int key, LinkKind kind)
{
    Table& links = linkTable(kind);
    // Changed share or initials must be stored before the list is reread, or the queries would
    // still return the old values.
    if (links.State() == DatasetState::Edit)
        links.Post();
    // A positive key names a link just added. With 0 the link table's current row is used instead:
    // if that row holds group 12, the list returns to 12.
    int shown = key;
    if (shown <= 0 && links.Active() && !links.IsEmpty())
        shown = links.FieldByName(latin(kindOf(kind).linkedKey))->AsInteger();
    if (shown > 0)
        RefreshLinkQuery(kind, shown);
    RefreshLinkCombos(true);
}

// Shows the shared pick dialog with the given SQL. The choice comes back in the global
// SelectedNumber, which the caller reads afterwards; each statement yields number, RANK and name
// in that order.
void LinkPages::showPicker(const QStringList& sql, LinkKind kind, int key)
{
    if (!fmSelectBySQL)
        throw vandra::data::DataError(QStringLiteral("The pick list is not open"));
    Query& list = *m_dm.FindBySQL;
    list.Close();
    list.SetSQL(sql);
    // Link's statements have no parameter and pass no key; Unlink's statement names the record key
    // as a parameter and needs it.
    if (key)
        list.ParamByName(m_side.keyColumn).value = key;
    fmSelectBySQL->setWindowTitle(latin(kindOf(kind).pickCaption));
    vandra::ui::dialogs().showModal(*fmSelectBySQL);
}

void LinkPages::Link(LinkKind kind)
{
    const KindNames& n = kindOf(kind);
    const QString linked = latin(n.linkedKey);
    Table& links = linkTable(kind);
    // A share still being edited is stored first, before the picker opens and the cursor moves to
    // another link.
    postIfModified(links);
    // Mines carry their name in their own table, so a constant 1 stands in for the rank. Groups
    // and deposits are listed once per name: one with two names appears twice, and either row
    // yields the same number.
    if (kind == LinkKind::Mine)
        showPicker({"SELECT MINENO as MNNUMBER,1 as RANK,MINENAME ", "FROM mine ", "ORDER BY MINENAME"}, kind);
    else
        showPicker({QStringLiteral("SELECT %1.%2 as %3,RANK,%4 ").arg(latin(n.master), linked, latin(n.numberAlias), latin(n.nameColumn)),
                    QStringLiteral("FROM %1,%2 ").arg(latin(n.master), latin(n.nameTable)),
                    QStringLiteral("WHERE %1.%3 = %2.%3 ").arg(latin(n.nameTable), latin(n.master), linked),
                    QStringLiteral("ORDER BY %1").arg(latin(n.nameColumn))},
                   kind);
    int added = 0;
    const int chosen = SelectedNumber;
    const int key = recordKey();
    // Both keys must be positive: chosen is 0 or less when nothing was picked, and key is 0 when
    // there is no record to link.
    if (chosen > 0 && key > 0) {
        const QString table = m_side.linkTables.at(int(kind));
        // Checks for the pair of record and linked key, so the same group, deposit or mine is not
        // linked twice to one record.
        const int existing = m_dm.Database1
                                 .scalar(QStringLiteral("select count(*) from %1 where %2 = ? and %3 = ?")
                                             .arg(table, m_side.keyColumn, linked),
                                         {key, chosen})
                                 .toInt();
        if (existing > 0) {
            vandra::ui::dialogs().showMessage(m_side.alreadyLinked.at(int(kind)));
        } else {
            // The list is closed so that the link table follows no list row while the new one is written.
            Query& list = listQuery(kind);
            list.Close();
            // After a successful post only the list is reopened. If appending or posting throws,
            // the half-entered row is cancelled first, so that the list opens with no insert
            // pending.
            const auto reopen = qScopeGuard([&] {
                if (links.State() == DatasetState::Insert)
                    links.Cancel();
                list.Open();
            });
            links.Append();
            links.FieldByName(m_side.keyColumn)->SetAsInteger(key);
            links.FieldByName(linked)->SetAsInteger(chosen);
            links.Post();
            // Set only once the post has succeeded. After a refusal or a cancel it stays 0, and
            // AfterLinkEdit keeps the current link.
            added = chosen;
        }
    }
    AfterLinkEdit(added, kind);
}

void LinkPages::Unlink(LinkKind kind)
{
    const KindNames& n = kindOf(kind);
    const QString linked = latin(n.linkedKey);
    const QString table = m_side.linkTables.at(int(kind));
    Table& links = linkTable(kind);
    postIfModified(links);
    // Asked before the picker opens, so the user is not shown an empty list.
    if (CountLinks(table) == 0) {
        vandra::ui::dialogs().showMessage(m_side.nothingToUnlink.at(int(kind)));
        return;
    }
    const QString rank = kind == LinkKind::Mine ? QStringLiteral("1 as RANK") : QStringLiteral("RANK");
    // This join has no rank condition, so a group or deposit appears once for each of its names,
    // and one without a name still appears once. Any of its rows identifies the link.
    showPicker({QStringLiteral("SELECT %1.%2 as %3,%4,%5 ").arg(table, linked, latin(n.numberAlias), rank, latin(n.nameColumn)),
                QStringLiteral("FROM %1 LEFT JOIN %2 ON %2.%3 = %1.%3 ").arg(table, latin(n.nameTable), linked),
                QStringLiteral("WHERE %1.%2 = :%2 ").arg(table, m_side.keyColumn),
                QStringLiteral("ORDER BY %1").arg(latin(n.nameColumn))},
               kind, recordKey());
    if (SelectedNumber > 0) {
        // The list shows every link: on the chosen one the link table holds exactly its row.
        Query& list = listQuery(kind);
        list.Close();
        list.Open();
        // The delete depends on Locate having found the chosen link. Without that test the link
        // table could stand on another row, and the wrong link would be removed.
        if (list.Locate(linked, SelectedNumber) && !links.IsEmpty())
            links.Delete();
        // Read again so that the deleted link disappears from the grid.
        list.Close();
        list.Open();
    }
    AfterLinkEdit(0, kind);
}

// Handles leaving the share or the initials edit. When nothing was changed the row is in browse
// state and the check is skipped, but the views are still refreshed.
void LinkPages::ShareExit(LinkKind kind)
{
    Table& links = linkTable(kind);
    if (links.Active() && links.State() != DatasetState::Browse) {
        const vandra::data::Field* share = links.FieldByName(QStringLiteral("PROPORTION"));
        // An empty share and 0 are accepted. A value such as -5 cancels the whole row edit,
        // including initials typed with it, and returns without a refresh because nothing was
        // stored.
        if (!share->IsNull() && share->AsFloat() < 0) {
            links.Cancel();
            vandra::ui::dialogs().error(QStringLiteral("A proportion cannot be negative!"));
            return;
        }
    }
    AfterLinkEdit(0, kind);
}

void LinkPages::PageShown(LinkKind kind)
{
    // EditingAllowed is read each time the page is shown, so a change to it reaches the buttons
    // the next time the user opens the page.
    linkButton(kind)->setEnabled(EditingAllowed);
    unlinkButton(kind)->setEnabled(EditingAllowed);
}

} // namespace kolvik
