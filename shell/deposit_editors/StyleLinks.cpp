/*
 * Ties mineralization styles to signature and feature rows through link tables, and removes those
 * ties when either end is deleted. Two static lists describe the links of the deposit and group
 * editors; installStyleLinks walks the list of its frame, reshapes the grids and navigators, and
 * adds the Link and Unlink buttons. Linking runs a pick query whose answer comes back in the
 * shared SelectedNumber, then inserts a link row. Navigator deletes are diverted to
 * deleteWithStyleLinks, which finds the affected link tables through the schema and works in one
 * transaction.
 */
#include "shell/deposit_editors/StyleLinks.h"

#include <stdexcept>
#include <QBoxLayout>
#include <QPushButton>
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Hints.h"
#include "schema/Relations.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/PickBySQL.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Table;
using vandra::ui::GridColumn;
using vandra::ui::NavigateButton;

namespace {

const QString pickCaption = QStringLiteral("VNX -- Select Mineralization style by value");

// The part of a StyleLink that differs between the rows of one editor; makeLinks adds the key
// column and style table that they share.
struct LinkRow {
    const char* linkTable;
    const char* parentTable;
    const char* parentRankColumn;
    const char* grid;
    const char* linkButton;
    const char* unlinkButton;
    const char* rankTitle;   // of the parent rank column
    const char* styleTitle;  // of MINSTLRK
};

GridColumn column(const QString& field, const char* title)
{
    GridColumn c;
    c.fieldName = field;
    c.title = QString::fromLatin1(title);
    return c;
}

// Each link grid gets four columns in this order: the record key, the parent rank, the style rank
// MINSTLRK and the style MINSTYL.
QList<StyleLink> makeLinks(const QString& keyColumn, const QString& styleTable, std::initializer_list<LinkRow> rows)
{
    QList<StyleLink> links;
    for (const LinkRow& r : rows)
        links << StyleLink{r.linkTable, r.parentTable, r.parentRankColumn, styleTable, r.grid, r.linkButton,
                           r.unlinkButton,
                           {column(keyColumn, ""), column(r.parentRankColumn, r.rankTitle),
                            column("MINSTLRK", r.styleTitle), column("MINSTYL", "")}};
    return links;
}

// The link tables pointing at the table's ranks, with their parent-rank columns.
QList<vandra::schema::Relation> styleLinksTo(const Table& table)
{
    QList<vandra::schema::Relation> result;
    for (const vandra::schema::Relation& r : vandra::schema::rankLinks(vandra::schema::vandraSchema())) {
        if (r.parent.compare(table.TableName(), Qt::CaseInsensitive) != 0)
            continue;
        // Rank links from the schema may concern other child tables, so just those named in one of
        // the two editors' lists are kept. Searching both lists lets the caller pass a table of
        // either editor.
        for (const QList<StyleLink>* links : {&depositStyleLinks(), &groupStyleLinks()})
            for (const StyleLink& link : *links)
                if (link.linkTable.compare(r.child, Qt::CaseInsensitive) == 0)
                    result << r;
    }
    return result;
}

// Delete on the navigators of the tables that style links point at goes through deleteWithStyleLinks;
// a check already installed on the navigator runs first.
void routeDeletes(TfmEditorFrame& fm, const QString& tableName)
{
    auto& navigator = static_cast<vandra::ui::DBNavigator&>(fm.control("dn" + componentName(tableName)));
    // The previous check is captured before the member is overwritten, which keeps it in the
    // chain.
    navigator.beforeAction = [previous = navigator.beforeAction, tableName](NavigateButton button, bool& proceed) {
        if (previous)
            previous(button, proceed);
        if (!proceed || button != NavigateButton::Delete)
            return;
        // The deletion is done here, so the navigator must not carry out its own as well.
        proceed = false;
        deleteWithStyleLinks(*dmGlobal, dmGlobal->table(tableName));
    };
}

QPushButton* addButton(QWidget& bar, const QString& name, const QString& caption, const QString& hint)
{
    auto* button = new QPushButton(caption, &bar);
    button->setObjectName(name);
    vandra::ui::setHint(button, hint);
    auto* line = static_cast<QBoxLayout*>(bar.layout());
    // With three items the first button goes in at 2 and pushes the stretch to 3; the next goes in
    // at 3, so buttons appear in the order they are added.
    line->insertWidget(line->count() - 1, button);  // before the closing stretch
    return button;
}

PickLayout withoutRolodex()
{
    PickLayout layout;
    layout.rolodex = false;
    return layout;
}

} // namespace

const QList<StyleLink>& depositStyleLinks()
{
    // Built once and kept until the program ends. The button handlers hold references to its
    // elements, so the list must stay static and unchanged.
    static const QList<StyleLink> links = makeLinks(
        "DEPNO", "dpminstl",
        {{"dpaltmin", "dpaltsig", "ALTSIGRK", "dbcgDpaltmin", "buLinkdpaltmin", "buUnlinkdpaltmin", "ALTSIG RANK",
          "MINSTYL RANK"},
         {"dpmetmin", "dpmetsig", "METSIGRK", "dpcgDpmetmin", "buLinkdpmetmin", "buUnlinkdpmetmin", "METSIG RANK",
          "MINSTYL RANK"},
         {"dpcftmin", "dpcfeat", "CFEATRK", "dbcgDpcftmin", "buLinkdpcftmin", "buUnlinkdpcftmin", "", ""}});
    return links;
}

const QList<StyleLink>& groupStyleLinks()
{
    static const QList<StyleLink> links = makeLinks(
        "DGNO", "dgminstl",
        {{"dgaltmin", "dgaltsig", "ALTSIGRK", "dbcgDgaltmin", "buLinkdgaltmin", "buUnlinkdgaltmin", "ALTSIG RANK",
          "MINSTL RANK"},
         {"dgmetmin", "dgmetsig", "METSIGRK", "dbcgDgmetmin", "buLinkDgmetmin", "buUnlinkDgmetmin", "METSIG RANK",
          "MINSTL RANK"},
         {"dgcftmin", "dgcfeat", "CFEATRK", "dbcgDgcftmin", "buLinkDgcftmin", "buUnlinkDgcftmin", "CFEAT RANK",
          "MINSTL RANK"}});
    return links;
}

const QList<StyleLink>& styleLinksOf(const TfmEditorFrame& fm)
{
    // Any command other than DepositGroup gets the deposit links.
    return fm.frame().command == EditorCommand::DepositGroup ? groupStyleLinks() : depositStyleLinks();
}

const StyleLink& styleLinkOf(const TfmEditorFrame& fm, const QString& linkTable)
{
    // The name must match in case too, unlike the comparison with schema names in styleLinksTo.
    for (const StyleLink& link : styleLinksOf(fm))
        if (link.linkTable == linkTable)
            return link;
    throw std::logic_error("No style link " + linkTable.toStdString());
}

void installStyleLinks(TfmEditorFrame& fm)
{
    for (const StyleLink& link : styleLinksOf(fm)) {
        // The frame made a grid and a navigator for the link table; they take the link grid's form.
        QWidget& grid = fm.control("dbg" + componentName(link.linkTable));
        // The grid is looked up under its generated name first and takes the link's own name
        // afterwards.
        grid.setObjectName(link.grid);
        auto& linkGrid = static_cast<vandra::ui::DBGrid&>(grid);
        linkGrid.setReadOnly(true);
        linkGrid.setColumns(link.columns);
        linkGrid.setStyleSheet(QStringLiteral("background: lightgray"));
        auto& navigator = static_cast<vandra::ui::DBNavigator&>(fm.control("dn" + componentName(link.linkTable)));
        navigator.setVisibleButtons(
            {NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last});
        QWidget& bar = *navigator.parentWidget();
        QPushButton* buLink = addButton(bar, link.linkButton, "Link", "Link MinStyle|Link to Mineralization Style Record");
        QPushButton* buUnlink =
            addButton(bar, link.unlinkButton, "Unlink", "Unlink MinStyle|Unlink from Mineralization Style Record");
        fm.connectHandler(buLink, &QPushButton::clicked, &fm, [&fm, &link] { linkStyle(fm, link); });
        fm.connectHandler(buUnlink, &QPushButton::clicked, &fm, [&link] { unlinkStyle(link); });
        routeDeletes(fm, link.parentTable);
    }
    // The links of one editor share a style table, so it is routed once after the loop; inside it,
    // each pass would wrap the handler again.
    routeDeletes(fm, styleLinksOf(fm).first().styleTable);
}

void SelectMinStyleToLink(const TfmEditorFrame& fm, const QString& linkTable, const QString& parentRankColumn,
                          int parentRank)
{
    const StyleLink& link = styleLinkOf(fm, linkTable);
    const QString& key = fm.frame().side->keyColumn;
    const QString n = QString::number(dmGlobal->table(fm.frame().side->masterTable).FieldByName(key)->AsInteger());
    // For dpaltmin, record 12 and parent rank 2 this reads: SELECT RANK,MINSTYL FROM dpminstl
    // WHERE DEPNO = 12 AND RANK NOT IN (SELECT MINSTLRK FROM dpaltmin WHERE DEPNO = 12 AND
    // ALTSIGRK = 2) ORDER BY RANK. Styles already tied to that row are thus not offered a second
    // time.
    pickBySQL(*dmGlobal,
              {"SELECT RANK,MINSTYL ", "FROM " + link.styleTable + " ", "WHERE " + key + " = " + n,
               "  AND RANK NOT IN (SELECT MINSTLRK FROM " + linkTable + " WHERE",
               "  " + key + " = " + n + " AND",
               "  " + parentRankColumn + " = " + QString::number(parentRank) + ")", "ORDER BY RANK"},
              pickCaption, withoutRolodex());
}

void linkStyle(TfmEditorFrame& fm, const StyleLink& link)
{
    TdmGlobal& dm = *dmGlobal;
    Table& parent = dm.table(link.parentTable);
    if (!parent.Active() || parent.IsEmpty())
        return;
    parent.CheckBrowseMode();  // the tie points at a stored row
    const vandra::data::Field* rank = parent.FieldByName(QStringLiteral("RANK"));
    if (rank->IsNull())
        return;  // nothing can point at a row without a rank
    SelectMinStyleToLink(fm, link.linkTable, link.parentRankColumn, rank->AsInteger());
    // No positive number means no style was chosen, and no link row is begun.
    if (SelectedNumber <= 0)
        return;
    Table& links = dm.table(link.linkTable);
    if (!links.Active())
        links.Open();
    links.Insert();  // takes the key and the parent rank from the parent row
    links.FieldByName(QStringLiteral("MINSTLRK"))->SetAsInteger(SelectedNumber);
    // A refused post must not leave the link table in insert state with a half-made row; the
    // caller still gets the error.
    try {
        links.Post();
    } catch (...) {
        links.Cancel();
        throw;
    }
}

void unlinkStyle(const StyleLink& link)
{
    Table& links = dmGlobal->table(link.linkTable);
    // Removes the link row under the cursor; with a closed or empty link table the click has no
    // effect.
    if (links.Active() && !links.IsEmpty())
        links.Delete();
}

void deleteWithStyleLinks(TdmGlobal& dm, Table& table)
{
    // The states are settled before anything is read: a new row ends here, and a pending edit is
    // dropped so that key and rank below are the stored ones, not values just typed.
    if (table.State() == DatasetState::Insert) {
        table.Delete();  // a row never stored: nothing points at it
        return;
    }
    if (table.State() == DatasetState::Edit)
        table.Cancel();  // the row is deleted as stored
    if (!table.Active() || table.IsEmpty()) {
        table.Delete();  // the dataset's own refusal
        return;
    }
    const QList<vandra::schema::Relation> links = styleLinksTo(table);
    // The key column is the first name in the index, so an index of DEPNO;RANK gives DEPNO. Key
    // and rank are copied now because the row is gone after the delete.
    const QVariant key = table.FieldByName(table.IndexFieldNames().section(';', 0, 0))->Value();
    const QVariant rank = table.FieldByName(QStringLiteral("RANK"))->Value();
    vandra::data::Connection& connection = dm.Database1;
    {
        // The block ends the transaction before the link tables are read again below.
        vandra::data::Transaction transaction(connection);
        // A row without a rank has no links to remove. Otherwise each link table loses the rows
        // whose first link column equals the key and whose second equals the rank; the key is
        // needed because other records use the same ranks.
        if (!rank.isNull())
            for (const vandra::schema::Relation& link : links)
                connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?")
                                       .arg(link.child, link.childColumns.at(0), link.childColumns.at(1)),
                                   {key, rank});
        table.Delete();
        try {
            transaction.commit();
        } catch (...) {
            table.Refresh();  // the row is back in the database; show it again
            throw;
        }
    }
    for (const vandra::schema::Relation& link : links) {
        Table& linkTable = dm.table(link.child);
        // The rows were removed by direct statements, which an open dataset does not show until it
        // is read again.
        if (linkTable.Active())
            linkTable.Refresh();
    }
}

} // namespace kolvik
