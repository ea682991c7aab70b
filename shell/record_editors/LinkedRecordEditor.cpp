/*
 * Builds and runs an editor window for one master record from a LinkedRecordDescription, which
 * supplies the tables, columns, control names, texts and layout. Control names are the glue: they
 * are composed from prefixes and table names at creation, and handlers later find the controls
 * again by the same names. Ranking, lookup checks and deletion go to RankedDetails, and links to
 * other entities go to LinkPages; both work on the shared tables of dmGlobal. FormShow connects
 * and opens those tables and FormClose posts, closes and disconnects, so the record handlers are
 * meant to run between the two. After a change of current record, handlers call updateButtons and
 * then refresh the link combos.
 */
#include "shell/record_editors/LinkedRecordEditor.h"

#include <stdexcept>
#include <QScopeGuard>
#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/pickers/selbysql.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::NavigateButton;

// The combo names built here must also appear in the description's combos, because leaving a combo
// looks it up by name and throws when it is absent. With table "Prodgrad" the commodity combo is
// "cbProdgradCOMMODITY". The empty label of the units combo makes createField add no label, so it
// reads as part of the value beside it.
DetailPageDescription rankedPage(const char* sheet, const char* caption, const QString& table, const char* valueLabel,
                                 const QString& valueColumn, const QString& unitsColumn, const QString& rankName)
{
    return {sheet, caption, table, 5, false,
            {{"RANK:", rankName.isEmpty() ? "dbe" + table + "RANK" : rankName, "RANK", FieldControl::ReadOnlyEdit, 4, 20, 50},
             {"COMMODITY:", "cb" + table + "COMMODITY", "COMMODITY", FieldControl::Combo, 62, 20, 150},
             {valueLabel, "dbe" + table + valueColumn, valueColumn, FieldControl::Edit, 220, 20, 90},
             {"", "cb" + table + unitsColumn, unitsColumn, FieldControl::Combo, 318, 20, 180}}};
}

DetailPageDescription citationPage(const char* sheet, const QString& table)
{
    using F = FieldControl;
    // The kind is the control's name prefix, and createField strips it again to name the label, so
    // it has to agree with the control: "dbe" for edits, "dbcb" for check boxes. Table "Prodrefx"
    // with column TONNAGE gives "dbcbProdrefxTONNAGE".
    const auto field = [&table](const char* label, const char* kind, const QString& column, F control, int x, int y,
                                int width) {
        return FieldDescription{label, kind + table + column, column, control, x, y, width};
    };
    return {sheet, "Reference", table, 2, true,
            {field("REFNO:", "dbe", "REFNO", F::ReadOnlyEdit, 4, 20, 60),
             field("RANK:", "dbe", "RANK", F::ReadOnlyEdit, 72, 20, 50),
             field("CHAPTER:", "dbe", "CHAPTER", F::Edit, 130, 20, 200),
             field("STARTPAGE:", "dbe", "STARTPAGE", F::Edit, 338, 20, 80),
             field("ENDPAGE:", "dbe", "ENDPAGE", F::Edit, 426, 20, 80),
             field("TONNAGE:", "dbcb", "TONNAGE", F::Check, 4, 62, 20),
             field("GRADES:", "dbcb", "GRADES", F::Check, 112, 62, 20),
             field("WEIGHTS:", "dbcb", "WEIGHTS", F::Check, 220, 62, 20),
             field("ENTITIES:", "dbcb", "ENTITIES", F::Check, 328, 62, 20)}};
}

// The order of the result matters: cbFilterClick takes filter item 2 as the first entry, 3 as the
// second and 4 as the third, so the description's filter items must list deposit, deposit group
// and mine in that order.
QList<LinkFilter> linkFilters(const QString& tablePrefix, const QString& keyColumn, const QString& captionWord)
{
    QList<LinkFilter> filters;
    const struct { const char* names; const char* key; const char* name; const char* link; const char* caption; } named[] = {
        {"dpname", "DEPNO", "DEPNAME", "dp", "Deposit"}, {"dgname", "DGNO", "DGNAME", "dg", "Deposit Group"}};
    for (const auto& n : named) {
        // With prefix "prod" the first pass gives link table "proddp" and columns "dpname.DEPNO,
        // dpname.RANK, dpname.DEPNAME". The same column list serves SELECT and GROUP BY, since
        // each column outside count() has to be grouped. The inner join leaves out entities
        // without a link.
        const QString link = tablePrefix + n.link;
        const QString columns = QStringLiteral("%1.%2, %1.RANK, %1.%3").arg(n.names, n.key, n.name);
        filters << LinkFilter{{QStringLiteral("SELECT %1, count(%2.%3) as HITS ").arg(columns, link, keyColumn),
                               QStringLiteral("FROM %1 INNER JOIN %2 ").arg(n.names, link),
                               QStringLiteral("ON %1.%3 = %2.%3").arg(n.names, link, n.key),
                               "GROUP by " + columns, QStringLiteral("ORDER BY %1.%2;").arg(n.names, n.name)},
                              "VNX -- Select " + captionWord + " by " + n.caption, link, n.key};
    }
    // The mine query selects the constant 1 as RANK where the other two select a real column,
    // which keeps the same four-column shape with the name third. Being a constant, it is not
    // needed in the GROUP BY.
    const QString mines = tablePrefix + "mine";
    filters << LinkFilter{{QStringLiteral("SELECT mine.MINENO, 1 as RANK, mine.MINENAME, count(%1.MINENO) as HITS ").arg(mines),
                           "FROM mine INNER JOIN " + mines + " ", QStringLiteral("ON mine.MINENO = %1.MINENO").arg(mines),
                           "GROUP by mine.MINENO, mine.MINENAME", "ORDER BY mine.MINENAME;"},
                          "VNX -- Select " + captionWord + " by Mine", mines, "MINENO"};
    return filters;
}

// The description is kept by reference, so it must outlive the window. It has to contain a
// citation page, because createPage makes buReference and dbeREFNO only for such a page and other
// methods use the button unconditionally.
LinkedRecordEditor::LinkedRecordEditor(const LinkedRecordDescription& description, QWidget* parent)
    : Form(parent), m_description(description)
{
    setObjectName(description.instance);
    createControls();
    // Handlers wired in createControls refer to m_ranks but read it only when they fire, so it can
    // be created after them. The callback likewise looks up buReference at the time of the call.
    m_ranks = std::make_unique<RankedDetails>(*dmGlobal, description.side, *this, [this] { buReference->setFocus(); });
    FormCreate();
}

LinkedRecordEditor::~LinkedRecordEditor()
{
    // The hint handler shows in this window's status bar; it must not outlive it.
    vandra::ui::setApplicationHintHandler({});
}

Table& LinkedRecordEditor::master() const
{
    return dmGlobal->table(m_description.side.masterTable);
}

// Controls ------------------------------------------------------------------------------------------------

void LinkedRecordEditor::createControls()
{
    using namespace vandra::ui;
    setClientSize(800, 660);
    vandra::data::DataSource* source = &dmGlobal->dataSource("ds" + m_description.recordName);

    auto* paTop = place(new Panel(this), "paTop", 0, 0, 800, 41);
    dnMaster = place(new DBNavigator(paTop), m_description.navigatorName, 8, 8, 144, 25);
    dnMaster->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last,
                                 NavigateButton::Post, NavigateButton::Cancel});
    dnMaster->setDataSource(source);
    dnMaster->onClick = [this](NavigateButton) { masterNavigatorClick(); };
    buInsert = place(new QPushButton(paTop), "buInsert", 160, 8, 65, 25);
    buDelete = place(new QPushButton(paTop), "buDelete", 230, 8, 65, 25);
    buQuery = place(new QPushButton(paTop), "buQuery", 300, 8, 65, 25);
    buReport = place(new QPushButton(paTop), "buReport", 370, 8, 65, 25);
    cbFilter = place(new ComboBox(paTop, ComboBox::Style::DropDownList), "cbFilter", 445, 10, 200, 22);
    buClose = place(new QPushButton(paTop), "buClose", 720, 8, 70, 25);
    connectHandler(buInsert, &QPushButton::clicked, this, [this] { buInsertClick(); });
    connectHandler(buDelete, &QPushButton::clicked, this, [this] { buDeleteClick(); });
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
    cbFilter->onClick = [this] { cbFilterClick(); };

    // With the mine list on the form, the panel stops at 660 so that the list placed at x 664 is
    // not covered.
    paLinks = place(new Panel(this), "paLinks", 0, 44, m_description.mineListOnForm ? 660 : 800, 76);
    paMaster = place(new Panel(this), m_description.masterPanel, 0, 124, 800, m_description.masterHeight);
    for (const FieldDescription& field : m_description.masterFields)
        createField(paMaster, field, source, m_description.side.masterTable, false);

    // The record panel starts at 124, so the pages begin 4 pixels below it and end at 632, 4 above
    // the status bar. A masterHeight of 200 gives a top of 328 and a height of 304. A taller
    // record panel takes its space from the pages.
    const int pagesTop = 128 + m_description.masterHeight;
    pcDetail = place(new PageControl(this), m_description.pageControl, 0, pagesTop, 800, 632 - pagesTop);
    pcDetail->onChange = [this] { pcDetailChange(); };
    // The three parents are for the group, deposit and mine lists; only the last can be the form
    // itself. The cast gives both branches of the conditional the common type QWidget*. LinkPages
    // has to exist before the block below, which moves the mine list it created.
    m_links = std::make_unique<LinkPages>(*dmGlobal, m_description.links, *pcDetail,
                                          std::array<QWidget*, 3>{paLinks, paLinks, m_description.mineListOnForm ? static_cast<QWidget*>(this) : paLinks},
                                          *buClose);
    if (m_description.mineListOnForm) {
        // Beside the links panel, under the two lists on it.
        m_links->names(LinkKind::Mine)->setGeometry(664, 96, 130, 22);
        if (auto* label = findChild<QWidget*>(QStringLiteral("lacbMnnames")))
            label->setGeometry(664, 74, 40, 20);
    }
    // Sheets are created in description order, so this order is the order of the detail tabs.
    for (const DetailPageDescription& page : m_description.pages)
        createPage(page);

    stbStatus = place(new StatusBar(this), m_description.side.statusBar, 0, 636, 800, 24);
    stbStatus->setPanels({500, 150, 150});
}

QWidget* LinkedRecordEditor::createField(QWidget* parent, const FieldDescription& field,
                                         vandra::data::DataSource* source, const QString& table, bool labelAbove)
{
    using namespace vandra::ui;
    const QString& name = field.name;
    // A label stands above a control of a panel grid's row, to the left of one of the record panel.
    if (*field.label) {
        // Swaps the control's prefix for "la": "dbcbProdrefxGRADES" loses 4 characters,
        // "cbProdgradCOMMODITY" 2 and "dbeProdgradRANK" 3. A control name with some other prefix
        // length would give a wrongly cut label name.
        const QString labelName = "la" + name.mid(name.startsWith(QLatin1String("dbcb")) ? 4 : (name.startsWith('c') ? 2 : 3));
        if (labelAbove)
            addLabel(parent, labelName, QString::fromLatin1(field.label), field.x, field.y - 18, 100);
        else
            addLabel(parent, labelName, QString::fromLatin1(field.label), field.x - 190, field.y, 188);
    }
    const QString& column = field.column;
    switch (field.control) {
    case FieldControl::Edit:
    case FieldControl::ReadOnlyEdit: {
        auto* edit = place(new DBEdit(parent), name, field.x, field.y, field.width, 21);
        edit->setDataSource(source);
        edit->setDataField(column);
        edit->setReadOnly(field.control == FieldControl::ReadOnlyEdit);
        return edit;
    }
    case FieldControl::Combo: {
        auto* box = place(new DBComboBox(parent), name, field.x, field.y, field.width, 22);
        box->setDataSource(source);
        box->setDataField(column);
        box->setSorted(true);
        box->setAutoComplete(false);
        // The name is captured by value, as a copy of the string, so the handler does not depend
        // on the field description staying alive.
        box->onExit = [this, name] { comboExit(name); };
        if (m_description.typeAhead) {
            box->onChange = [this, box] { m_ranks->TypeAhead(*box); };
            box->onKeyPress = [this](QChar& key) { m_ranks->SetLastKey(key); };
        }
        // Detail fields arrive with the table in lower case, while the page handlers expect the
        // spelling of the page description, so the first letter is raised again: "prodgrad"
        // becomes "Prodgrad". A page table with a capital further on would not survive this round
        // trip, and pageOf would throw. Record panel combos have no rank to prepare and get no
        // enter handler.
        if (table != m_description.side.masterTable) {
            const QString page = table.left(1).toUpper() + table.mid(1);
            box->onEnter = [this, page] { detailEnter(page); };
        }
        return box;
    }
    case FieldControl::Check:
    case FieldControl::ReadOnlyCheck: {
        auto* check = place(new DBCheckBox(QString(), parent), name, field.x, field.y, field.width, 21);
        check->setDataSource(source);
        check->setDataField(column);
        check->setReadOnly(field.control == FieldControl::ReadOnlyCheck);
        return check;
    }
    }
    return nullptr;
}

void LinkedRecordEditor::createPage(const DetailPageDescription& description)
{
    using namespace vandra::ui;
    // This is a reference into the description; the lambdas below capture it by value and so hold
    // their own copies.
    const QString& table = description.table;
    auto* sheet = new TabSheet(QString::fromLatin1(description.caption));
    sheet->setObjectName(QString::fromLatin1(description.sheet));
    pcDetail->addSheet(sheet);
    sheet->onShow = [this, table] { detailPageShown(table); };
    vandra::data::DataSource* source = &dmGlobal->dataSource("ds" + table);
    int top = 8;
    // The four edits are bound to the master's data source, not to the page's table, and are
    // read-only: they show the reference that buReference sets or clears.
    if (description.citations) {
        // The record's own reference above its cited parts.
        int x = 8;
        for (const char* column : {"REFNO", "PUBYEAR", "AUTHORS", "TITLE"}) {
            const QString name = QString::fromLatin1(column);
            const QString control = "dbe" + m_description.recordName + name;
            addLabel(sheet, "la" + m_description.recordName + name, name + ":", x, top, 80);
            // Widths of 60, 60, 220 and 220 with gaps of 8 put the edits at x 8, 76, 144 and 372.
            // The last ends at 592, clear of the button at 680.
            const int width = name == QLatin1String("TITLE") || name == QLatin1String("AUTHORS") ? 220 : 60;
            DBEdit* edit = place(new DBEdit(sheet), control, x, top + 20, width, 21);
            edit->setReadOnly(true);
            edit->setDataSource(&dmGlobal->dataSource("ds" + m_description.recordName));
            edit->setDataField(name);
            x += width + 8;
        }
        dbeREFNO = sheet->findChild<DBEdit*>("dbe" + m_description.recordName + "REFNO");
        buReference = place(new QPushButton(sheet), "buReference", 680, top + 18, 75, 25);
        connectHandler(buReference, &QPushButton::clicked, this, [this] { buReferenceClick(); });
        // Moves the grid and the rank buttons below the reference row: top goes from 8 to 58,
        // while the edits end at 49.
        top += 50;
    }
    auto* grid = place(new DBCtrlGrid(sheet), "dbcg" + table, 8, top, 620, 0);
    grid->setRowCount(description.rows);
    // The height has to hold the lowest control of a row: check boxes at 62 plus 21 end at 83
    // within 90, and combos at 20 plus 22 end at 42 within 48.
    grid->setPanelSize(600, description.citations ? 90 : 48);
    grid->setDataSource(source);
    for (const FieldDescription& field : description.fields) {
        QWidget* control = createField(grid->panel(), field, source, table.toLower(), true);
        // Entering an editable control prepares the row's rank through detailEnter. Combos already
        // received that handler in createField, and read-only controls are left without one
        // because entering them starts no edit.
        if (field.control == FieldControl::Edit || field.control == FieldControl::Check) {
            if (auto* edit = qobject_cast<DBEdit*>(control))
                edit->onEnter = [this, table] { detailEnter(table); };
            else if (auto* check = qobject_cast<DBCheckBox*>(control))
                check->onEnter = [this, table] { detailEnter(table); };
        }
    }
    // The buttons are wired through the returned struct here, but later code finds them by name,
    // so the names they carry must be the prefixes used in navigator, renumberButton, upButton and
    // downButton followed by the table.
    const RankButtons buttons = addRankButtons(sheet, table, source, 640, top);
    buttons.navigator->onClick = [this, table](NavigateButton button) { detailNavigatorClick(table, button); };
    connectHandler(buttons.renumber, &QPushButton::clicked, this, [this, table] { renumber(table); });
    connectHandler(buttons.up, &QToolButton::clicked, this, [this, table] { moveUp(table); });
    connectHandler(buttons.down, &QToolButton::clicked, this, [this, table] { moveDown(table); });
}

vandra::ui::DBNavigator* LinkedRecordEditor::navigator(const QString& table) const
{
    // findChild searches all descendants and returns null when no name matches. Callers use the
    // result directly, so the table must be spelled as in its page description: "Prodgrad" finds
    // "dnProdgrad".
    return findChild<vandra::ui::DBNavigator*>("dn" + table);
}

QPushButton* LinkedRecordEditor::renumberButton(const QString& table) const
{
    return findChild<QPushButton*>("buRenumber" + table);
}

QToolButton* LinkedRecordEditor::upButton(const QString& table) const
{
    return findChild<QToolButton*>("sbUp" + table);
}

QToolButton* LinkedRecordEditor::downButton(const QString& table) const
{
    return findChild<QToolButton*>("sbDown" + table);
}

vandra::ui::DBComboBox* LinkedRecordEditor::combo(const QString& name) const
{
    return findChild<vandra::ui::DBComboBox*>(name);
}

vandra::ui::TabSheet* LinkedRecordEditor::page(const QString& sheet) const
{
    return findChild<vandra::ui::TabSheet*>(sheet);
}

void LinkedRecordEditor::FormCreate()
{
    setWindowTitle(m_description.title);
    applyTexts(*this, m_description.texts);
    buQuery->setEnabled(false);
    buReport->setEnabled(false);
    cbFilter->setItems(m_description.filterItems);
    cbFilter->setItemIndex(0);
    setNavigatorHints(*dnMaster);
    // Called directly instead of through updateButtons, because this runs in the constructor,
    // where a virtual call would not reach a derived class's override.
    UpdateReferenceButton();
}

// Show, close ---------------------------------------------------------------------------------------------

void LinkedRecordEditor::setAreasEnabled(bool hasRecords)
{
    // Deletion needs both a record and the right to edit. The other areas depend on records alone,
    // so a reader without editing rights can still browse them.
    buDelete->setEnabled(hasRecords && EditingAllowed);
    paLinks->setEnabled(hasRecords);
    paMaster->setEnabled(hasRecords);
    pcDetail->setEnabled(hasRecords);
}

void LinkedRecordEditor::FormShow()
{
    vandra::ui::setApplicationHintHandler([this] { m_ranks->DisplayHint(); });
    // Keeps the command from being chosen again while the window is open; FormClose enables it
    // again. The main form may not exist, hence the test.
    if (fmMaster)
        fmMaster->setCommandEnabled(m_description.command, false);
    startProgress(QStringLiteral("Loading combo boxes..."), int(m_description.combos.size()));
    // The connection comes first, then the master, then its details; FormClose ends with the
    // matching Disconnect.
    dmGlobal->Connect();
    master().Open();
    for (const QString& table : m_description.detailTables)
        dmGlobal->table(table).Open();
    dmGlobal->tabledoc->Open();
    updateButtons();
    dnMaster->setEnabled(true);
    buInsert->setEnabled(EditingAllowed);
    enableRecordButtons();
    cbFilter->setItemIndex(0);
    // The lookup lists are only needed to enter values, so they are not loaded without editing
    // rights. Each lookup must name an existing combo, since the result of combo() is dereferenced
    // at once.
    if (EditingAllowed) {
        for (const ComboLookup& lookup : m_description.combos) {
            m_ranks->FillLookupCombo(*combo(QString::fromLatin1(lookup.combo)),
                                     dmGlobal->table(QString::fromLatin1(lookup.lookupTable)),
                                     QString::fromLatin1(lookup.column));
            stepProgress();
        }
    }
    m_links->Open();
    // An empty master leaves only inserting, not working on details or links; buInsertClick
    // enables these areas again with the first record.
    setAreasEnabled(!master().IsEmpty());
    pcDetail->setActivePageIndex(0);
    pcDetailChange();
    for (LinkKind kind : {LinkKind::Group, LinkKind::Deposit, LinkKind::Mine})
        m_links->PageShown(kind);
    // Sets the button states of every detail page now, whichever one is in front; the same method
    // runs again from a sheet's onShow.
    for (const DetailPageDescription& page : m_description.pages)
        detailPageShown(page.table);
    buClose->setFocus();
    hideProgress();
    m_links->RefreshLinkCombos(true);
}

void LinkedRecordEditor::FormClose(vandra::ui::CloseAction&)
{
    // Whatever fails below, every table closes, the filter goes, the connection closes and the
    // command is enabled again.
    const auto restore = qScopeGuard([this] {
        // The guard runs on both the normal and the failing way out. In the normal case the links
        // have already been closed at the end of FormClose and are closed a second time here. If
        // that first call threw, a further DataError has to be swallowed, because an exception
        // leaving the guard's destructor would terminate the program.
        try {
            m_links->Close();
        } catch (const vandra::data::DataError&) {
            // The first error is the one reported.
        }
        master().Close();
        for (const QString& table : m_description.detailTables)
            dmGlobal->table(table).Close();
        dmGlobal->tabledoc->Close();
        // The tables belong to dmGlobal and outlive this window, so a link filter still in force
        // is taken off the master; otherwise the next user of the table would inherit it.
        master().SetMasterSource(nullptr);
        master().SetMasterFields(QString());
        dmGlobal->ShowBySQL->Close();
        dnMaster->setDataSource(&dmGlobal->dataSource("ds" + m_description.recordName));
        dmGlobal->Disconnect();
        if (fmMaster)
            fmMaster->setCommandEnabled(m_description.command, true);
    });
    // Every pending edit is posted before any table closes: closing the master would drop the pending
    // rows of its details.
    postIfModified(master());
    m_links->WarnIfNotLinked();
    // Posting follows the order of detailTables. If one post throws, the remaining ones are
    // skipped and the guard still closes everything.
    for (const QString& table : m_description.detailTables)
        postIfModified(dmGlobal->table(table));
    m_links->Close();
}

// Pages ---------------------------------------------------------------------------------------------------

const DetailPageDescription& LinkedRecordEditor::pageOf(const QString& table) const
{
    // The comparison is case sensitive and expects the description's spelling. An unknown table is
    // a programming error, reported as logic_error and not as a data error.
    for (const DetailPageDescription& page : m_description.pages)
        if (table == page.table)
            return page;
    throw std::logic_error("No detail page " + table.toStdString());
}

Table& LinkedRecordEditor::pageTable(const QString& table) const
{
    // Pages and control names use "Prodgrad", while the data module is asked for "prodgrad".
    return dmGlobal->table(table.toLower());
}

void LinkedRecordEditor::pcDetailChange()
{
    QWidget* active = pcDetail->activePage();
    // Link pages have no rank order to report, so status panel 1 is cleared; for a detail page
    // RankedDetails is asked for the status of its table.
    if (m_links->isLinkPage(active)) {
        stbStatus->setPanelText(1, QString());
        return;
    }
    for (const DetailPageDescription& page : m_description.pages)
        if (active && active->objectName() == QLatin1String(page.sheet))
            m_ranks->ShowOrderedStatus(page.table.toLower());
}

void LinkedRecordEditor::detailPageShown(const QString& table)
{
    renumberButton(table)->setEnabled(EditingAllowed);
    upButton(table)->setEnabled(EditingAllowed);
    downButton(table)->setEnabled(EditingAllowed);
    // The reference button sits on the citation page, so its state is set only when that page is
    // handled.
    if (pageOf(table).citations)
        buReference->setEnabled(EditingAllowed);
}

void LinkedRecordEditor::detailNavigatorClick(const QString& table, NavigateButton button)
{
    const DetailPageDescription& description = pageOf(table);
    // Inserting by the navigator has to prepare the rank just as entering a control of the row
    // does.
    if (button == NavigateButton::Insert) {
        // Posting runs the same lookup check as leaving a combo, for every combo of the row.
        // Citation pages are excluded; they hold no combos.
        detailEnter(table);
    } else if (button == NavigateButton::Post && !description.citations) {
        for (const FieldDescription& field : description.fields)
            if (field.control == FieldControl::Combo)
                comboExit(field.name);
    }
    navigator(table)->setFocus();
}

void LinkedRecordEditor::detailEnter(const QString& table)
{
    // RankedDetails has separate methods for the cited parts, which need no table argument, and
    // for ranked lists, which take the table. The move and renumber methods below make the same
    // choice, so a new kind of page has to be handled in all four.
    if (pageOf(table).citations)
        m_ranks->InitRefxRank();
    else
        m_ranks->InitDetailRank(pageTable(table), m_description.side.keyColumn, master());
}

void LinkedRecordEditor::moveUp(const QString& table)
{
    if (pageOf(table).citations)
        m_ranks->MoveRefxUp();
    else
        m_ranks->MoveRecordUp(pageTable(table));
}

void LinkedRecordEditor::moveDown(const QString& table)
{
    if (pageOf(table).citations)
        m_ranks->MoveRefxDown();
    else
        m_ranks->MoveRecordDown(pageTable(table));
}

void LinkedRecordEditor::renumber(const QString& table)
{
    if (pageOf(table).citations)
        m_ranks->RenumberRefx();
    else
        m_ranks->RenumberRecords(pageTable(table));
}

const ComboLookup& LinkedRecordEditor::lookupOf(const QString& name) const
{
    // Every field of kind Combo, on the record panel as well as on the pages, needs an entry here
    // under its exact control name; without one, leaving the combo throws.
    for (const ComboLookup& lookup : m_description.combos)
        if (name == QLatin1String(lookup.combo))
            return lookup;
    throw std::logic_error("No lookup combo " + name.toStdString());
}

void LinkedRecordEditor::comboExit(const QString& name)
{
    const ComboLookup& lookup = lookupOf(name);
    m_ranks->CheckLookupValue(dmGlobal->table(QString::fromLatin1(lookup.dataTable)),
                              dmGlobal->table(QString::fromLatin1(lookup.lookupTable)), *combo(name),
                              QString::fromLatin1(lookup.column));
}

// Record --------------------------------------------------------------------------------------------------

void LinkedRecordEditor::masterNavigatorClick()
{
    updateButtons();
    m_links->RefreshLinkCombos(true);
}

void LinkedRecordEditor::UpdateReferenceButton()
{
    // Whether the record has a reference is read from the text shown in the REFNO edit, the same
    // test that buReferenceClick uses, so the button's look and its action agree.
    showReferenceButton(*buReference, dbeREFNO && !dbeREFNO->text().isEmpty());
}

void LinkedRecordEditor::buInsertClick()
{
    const QString keyColumn = m_description.side.keyColumn;
    int key = 0;
    // An empty table offers no number to continue from, so the user is asked for the first one,
    // and the areas disabled for lack of records are enabled. While a link filter is on,
    // cbFilterClick keeps this button disabled, so empty here does not just mean filtered out.
    if (!master().IsEmpty()) {
        key = dmGlobal->NextId(m_description.side.masterTable, keyColumn);
    } else {
        key = askStartingKey(keyColumn);
        setAreasEnabled(true);
    }
    master().Append();
    master().FieldByName(keyColumn)->SetAsInteger(key);
    // The flags are written before the post so that the new row is stored with definite values.
    // Posting at once gives the details and links an existing master record to refer to.
    for (const auto& [column, value] : m_description.newRecordFlags)
        master().FieldByName(column)->SetAsBoolean(value);
    master().Post();
    // Focus goes to the second field, so the description must list at least two record fields.
    if (auto* first = paMaster->findChild<QWidget*>(m_description.masterFields.at(1).name))
        first->setFocus();
    updateButtons();
    m_links->RefreshLinkCombos(false);
}

void LinkedRecordEditor::buDeleteClick()
{
    if (master().IsEmpty())
        return;
    QVariantList counts;
    bool pointed = false;
    // Counting goes on after the first hit because the refusal text has one placeholder per
    // referrer, in this order. Counts of 0 and 3 set pointed and put both numbers into the
    // message.
    for (const Referrer& referrer : m_description.side.referrers) {
        const int count = m_ranks->CountReferrers(referrer);
        counts << count;
        pointed = pointed || count > 0;
    }
    if (pointed) {
        vandra::ui::dialogs().error(vandra::text::format(m_description.pointedText, counts));
    } else {
        if (vandra::ui::dialogs().confirm(m_description.deleteQuestion, vandra::ui::Buttons::OkCancel)
            != vandra::ui::ModalResult::Ok)
            return;
        m_ranks->DeleteRecord();
        // Deleting the last record leaves nothing to edit or link, so the areas are disabled as in
        // FormShow.
        if (master().IsEmpty())
            setAreasEnabled(false);
    }
    updateButtons();
    m_links->RefreshLinkCombos(true);
}

void LinkedRecordEditor::buReferenceClick()
{
    if (master().IsEmpty())
        return;
    // The second argument tells whether a reference is set now, which decides the direction of the
    // toggle.
    toggleReference(master(), !dbeREFNO->text().isEmpty());
    updateButtons();
}

// Filters -------------------------------------------------------------------------------------------------

void LinkedRecordEditor::dropFilter()
{
    dmGlobal->ShowBySQL->Close();
    // While a link filter is on, the master follows the ShowBySQL query as its detail. Clearing
    // source and fields makes it show all of its rows again, and the navigator goes back from the
    // query to the master.
    if (master().MasterSource()) {
        master().SetMasterSource(nullptr);
        master().SetMasterFields(QString());
    }
    dnMaster->setDataSource(&dmGlobal->dataSource("ds" + m_description.recordName));
    stbStatus->setPanelText(2, QString());
}

void LinkedRecordEditor::cbFilterClick()
{
    // The previous filter goes first whatever is chosen, so filters never stack and going to a
    // number searches the whole table.
    dropFilter();
    const QString keyColumn = m_description.side.keyColumn;
    const int choice = cbFilter->itemIndex();
    if (choice == 0) {
        master().First();
        buInsert->setEnabled(EditingAllowed);
    } else if (choice == 1) {
        bool invalid = false;
        // An empty result means either a cancelled or an invalid entry; only the invalid one puts
        // the filter box back to its first item.
        if (const std::optional<int> key = askGoTo(m_description.goToCaption, keyColumn, invalid))
            master().Locate(keyColumn, *key);
        else if (invalid)
            cbFilter->setItemIndex(0);
        // Items 0 and 1 are handled above, so the index is shifted by 2: with three link filters,
        // choice 4 takes entry 2, and choice 5 or a box without selection (-1) ends in the last
        // branch and changes nothing more.
        buInsert->setEnabled(EditingAllowed);
    } else if (choice >= 2 && choice - 2 < m_description.linkFilters.size()) {
        const LinkFilter& filter = m_description.linkFilters.at(choice - 2);
        if (!fmSelectBySQL)
            throw vandra::data::DataError(QStringLiteral("The pick list is not open"));
        vandra::data::Query& list = *dmGlobal->FindBySQL;
        list.Close();
        // The query is prepared before the dialog opens, and the dialog hands back its result
        // through the globals SelectedText and SelectedNumber.
        list.SetSQL(filter.pickList);
        fmSelectBySQL->setWindowTitle(filter.caption);
        vandra::ui::dialogs().showModal(*fmSelectBySQL);
        if (SelectedText.isEmpty())
            return;
        vandra::data::Query& shown = *dmGlobal->ShowBySQL;
        // Table and column names come from the description, while the chosen number is bound as a
        // parameter. For deposit 12 with link table "proddp" the condition reads "where DEPNO =
        // :DEPNO" with 12 bound to it.
        shown.SetSQL({QStringLiteral("select %1 from %2").arg(keyColumn, filter.linkTable),
                      QStringLiteral("where %1 = :%1").arg(filter.linkedKey),
                      QStringLiteral("order by %1").arg(keyColumn)});
        shown.ParamByName(filter.linkedKey).value = SelectedNumber;
        // The navigator now steps through the keys found by the query, and the master, joined on
        // the key column, follows to the matching record. This is why both have to be switched
        // together, here and in dropFilter.
        dnMaster->setDataSource(dmGlobal->dsShowBySQL);
        shown.Open();
        master().SetMasterSource(dmGlobal->dsShowBySQL);
        master().SetMasterFields(keyColumn);
        stbStatus->setPanelText(2, "Filtered by " + filter.linkedKey + " = " + QString::number(SelectedNumber));
        // A new record would have no link to the chosen entity and so would not belong to the
        // filtered set; items 0 and 1 allow inserting again.
        buInsert->setEnabled(false);
    } else {
        return;
    }
    updateButtons();
    m_links->RefreshLinkCombos(true);
}

} // namespace kolvik
