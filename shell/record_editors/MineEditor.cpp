/*
 * Runs the mine editing window: it builds the controls in code, binds them to the shared tables of
 * dmGlobal and keeps an unbound header in step with the current mine. Showing connects, opens the
 * tables and hangs deposit names and countries under the link query; closing posts pending edits
 * and undoes this. Handlers that change the current mine or its links call UpdateHeader, which
 * runs the link query again. The owner, operator and reference pages are generated from one
 * description list and pass their rank work to RankedDetails. List picks come back through
 * SelectedNumber and SelectedText, read after the modal picker closes.
 */
#include "shell/record_editors/MineEditor.h"

#include <QLabel>
#include <QScopeGuard>
#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Statement.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/pickers/selbysql.h"
#include "shell/record_editors/EditorCommon.h"

namespace kolvik {

// Points at the editor built last. The constructor sets it, and the destructor clears it if it
// still points at the object being destroyed.
TfmMine* fmMine = nullptr;

using vandra::data::Table;
using vandra::ui::NavigateButton;

namespace {

// The position in this list is the case number in cbFilterClick, so a new or moved entry needs the
// same change in that switch.
const QStringList filterItems{"All mines", "Go to MINENO", "Find by mine name", "Find by deposit"};

// The three counts are filled in by position from mineSide().referrers, so that list has to run
// dpmine, prodmine, resmine for the numbers to stand beside the right tables.
const QString pointedText = QStringLiteral(
    "You cannot remove this mine record from the database\nbecause these tables point to it at least once:\n\n"
    "\tdpmine   : %1 times\n\tprodmine : %2 times\n\tresmine  : %3 times");
const QString deleteQuestion = QStringLiteral(
    "You are about to permanently remove this mine record and \nits associated records from the database.  Are you sure?");
const QString selectDepositCaption = QStringLiteral("VNX -- Select Deposit by Name");

// The first member of an entry is the object name a control gets in createControls or createPages,
// so renaming a control there means renaming it here too.
const QList<ControlText>& controlTexts()
{
    static const QList<ControlText> texts{
        {"buInsert", "Insert", "Insert new mine|Insert a new mine record"},
        {"buDelete", "Delete", "Delete mine record|Delete record from MINE and its associated tables"},
        {"buQuery", "Query", ""},
        {"buReport", "Report", ""},
        {"cbFilter", "", "Select record|Select mine to be displayed"},
        {"sbLinks", "", "Current links|What is this mine linked to?"},
        {"buClose", "Close", "Close and exit|Exit and return to main form"},
        {"edMINENAME", "", "Name|Name for this mine"},
        {"edDPNAMES", "", "Deposit(s)|Name(s) of deposit(s) to which this mine is associated"},
        {"buLinkDeposit", "Link", "Link|Link this mine to a deposit"},
        {"buUnlinkDeposit", "Unlink", "Unlink|Unlink this mine from a deposit"},
    };
    return texts;
}

// The three pages: their table (as named in the controls), caption, panel rows and fields.
struct PageField {
    const char* label;
    const char* column;
    bool readOnly;
};
// The table name is more than a label: it is the suffix of the control names and of the data
// source name, and in lower case it names the table itself. The sheet has its own name because the
// two can differ, as with tsMineref and Minerefx.
struct PageDescription {
    const char* sheet;
    const char* caption;
    const char* table;  // "Mineowner": dnMineowner, dbeMineownerOWNER
    int rows;
    QList<PageField> fields;
};

// The order here is the order of the tabs, and createPages takes tsMineowner, tsMineoper and
// tsMineref from positions 0, 1 and 2. Fields marked true become read-only and narrow, and get no
// enter handler.
const QList<PageDescription>& pageDescriptions()
{
    static const QList<PageDescription> pages{
        {"tsMineowner", "Owner(s)", "Mineowner", 6,
         {{"RANK:", "RANK", true}, {"OWNER:", "OWNER", false}, {"PERCENT:", "SHAREPCT", false}}},
        {"tsMineoper", "Operator(s)", "Mineoper", 6, {{"RANK:", "RANK", true}, {"OPERATOR:", "OPERATOR", false}}},
        {"tsMineref", "References", "Minerefx", 4,
         {{"REFNO:", "REFNO", true}, {"RANK:", "RANK", true}, {"CHAPTER:", "CHAPTER", false},
          {"STARTPAGE:", "STARTPAGE", false}, {"ENDPAGE:", "ENDPAGE", false}}},
    };
    return pages;
}

// Each link table's kinds and the key it lists.
struct LinkKind {
    const char* table;
    const char* singular;
    const char* plural;
    const char* key;
};
const LinkKind linkKinds[] = {
    {"dpmine", "deposit record", "deposit records", "DEPNO"},
    {"prodmine", "production record", "production records", "PRODNO"},
    {"resmine", "resource record", "resource records", "RESNO"},
};

Table& mine()
{
    return *dmGlobal->mine;
}

// Turns the mixed-case name used in control names into the table's own name, so "Mineowner" finds
// mineowner.
Table& pageTable(const QString& table)
{
    return dmGlobal->table(table.toLower());
}

// Each page's handlers, as its controls call them.
struct PageHandlers {
    void (TfmMine::*navigator)(NavigateButton);
    void (TfmMine::*enter)();
    void (TfmMine::*up)();
    void (TfmMine::*down)();
    void (TfmMine::*renumber)();
};

// A name that is neither Mineowner nor Mineoper gets the Minerefx handlers without complaint, so a
// further page needs its own branch here.
PageHandlers handlersOf(const QString& table)
{
    if (table == QLatin1String("Mineowner"))
        return {&TfmMine::dnMineownerClick, &TfmMine::dbeMineownerOWNEREnter, &TfmMine::sbUpMineownerClick,
                &TfmMine::sbDownMineownerClick, &TfmMine::buRenumberMineownerClick};
    if (table == QLatin1String("Mineoper"))
        return {&TfmMine::dnMineoperClick, &TfmMine::dbeMineoperOPERATOREnter, &TfmMine::sbUpMineoperClick,
                &TfmMine::sbDownMineoperClick, &TfmMine::buRenumberMineoperClick};
    return {&TfmMine::dnMinerefxClick, &TfmMine::dbeMinerefxCHAPTEREnter, &TfmMine::sbUpMinerefxClick,
            &TfmMine::sbDownMinerefxClick, &TfmMine::buRenumberMinerefxClick};
}

} // namespace

// The order matters: FormCreate reads buReference and dbeMineREFNO, which createControls makes.
// The control handlers use m_ranks when they fire, not when they are connected, so it can be
// created after them. dmGlobal has to exist before this runs.
TfmMine::TfmMine(QWidget* parent) : Form(parent)
{
    fmMine = this;
    setObjectName(QStringLiteral("fmMine"));
    createControls();
    m_ranks = std::make_unique<RankedDetails>(*dmGlobal, mineSide(), *this, [this] { buReference->setFocus(); });
    FormCreate();
}

TfmMine::~TfmMine()
{
    // The hint handler shows in this window's status bar; it must not outlive it.
    vandra::ui::setApplicationHintHandler({});
    if (fmMine == this)
        fmMine = nullptr;
}

void TfmMine::createControls()
{
    using namespace vandra::ui;
    setClientSize(760, 600);
    vandra::data::DataSource* dsMine = dmGlobal->dsMine;

    paTop = place(new Panel(this), "paTop", 0, 0, 760, 41);
    dnMine = place(new DBNavigator(paTop), "dnMine", 8, 8, 144, 25);
    // Insert and Delete are left out of the set. Adding goes through buInsertClick, which assigns
    // MINENO, and removing goes through buDeleteClick, which first counts the records that point
    // at the mine.
    dnMine->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last,
                               NavigateButton::Post, NavigateButton::Cancel});
    dnMine->setDataSource(dsMine);
    // The button pressed makes no difference: moving, posting and cancelling can each change what
    // the header and the reference button should show.
    dnMine->onClick = [this](NavigateButton) { dnMineClick(); };
    buInsert = place(new QPushButton(paTop), "buInsert", 160, 8, 65, 25);
    buDelete = place(new QPushButton(paTop), "buDelete", 230, 8, 65, 25);
    buQuery = place(new QPushButton(paTop), "buQuery", 300, 8, 65, 25);
    buReport = place(new QPushButton(paTop), "buReport", 370, 8, 65, 25);
    cbFilter = place(new ComboBox(paTop, ComboBox::Style::DropDownList), "cbFilter", 445, 10, 170, 22);
    sbLinks = place(new QToolButton(paTop), "sbLinks", 625, 8, 25, 25);
    sbLinks->setText(QStringLiteral("?"));
    buClose = place(new QPushButton(paTop), "buClose", 680, 8, 70, 25);
    connectHandler(buInsert, &QPushButton::clicked, this, [this] { buInsertClick(); });
    connectHandler(buDelete, &QPushButton::clicked, this, [this] { buDeleteClick(); });
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
    connectHandler(sbLinks, &QToolButton::clicked, this, [this] { sbLinksClick(); });
    cbFilter->onClick = [this] { cbFilterClick(); };

    paNames = place(new Panel(this), "paNames", 0, 44, 760, 84);
    paDPNAMES = place(new Panel(paNames), "paDPNAMES", 0, 0, 760, 84);
    QFont bold = font();
    bold.setBold(true);
    edCOUNTRY = place(new QLineEdit(paDPNAMES), "edCOUNTRY", 90, 4, 560, 22);
    addLabel(paDPNAMES, "laMINENAME", "NAME(S):", 8, 30, 80);
    edMINENAME = place(new QLineEdit(paDPNAMES), "edMINENAME", 90, 30, 560, 22);
    addLabel(paDPNAMES, "laDPNAMES", "DEP(S):", 8, 56, 80);
    edDPNAMES = place(new QLineEdit(paDPNAMES), "edDPNAMES", 90, 56, 560, 22);
    // These edits are not bound to a data source. UpdateHeader fills them with text gathered from
    // several rows, so typing here would have nowhere to go.
    for (QLineEdit* edit : {edCOUNTRY, edMINENAME, edDPNAMES}) {
        edit->setReadOnly(true);
        edit->setFont(bold);
    }
    buLinkDeposit = place(new QPushButton(paDPNAMES), "buLinkDeposit", 670, 4, 75, 25);
    buUnlinkDeposit = place(new QPushButton(paDPNAMES), "buUnlinkDeposit", 670, 34, 75, 25);
    connectHandler(buLinkDeposit, &QPushButton::clicked, this, [this] { buLinkDepositClick(); });
    connectHandler(buUnlinkDeposit, &QPushButton::clicked, this, [this] { buUnlinkDepositClick(); });

    paMine = place(new Panel(this), "paMine", 0, 132, 760, 84);
    // The three parts of a date share one label, so month and day have an empty caption and get
    // none. Labels of fields left of x = 300 start at 8 and the others at 340: STAYEAR at 200 is
    // labelled from 8, ENDYEAR at 520 from 340.
    const struct { const char* caption; const char* column; int x; int y; int width; } masterFields[] = {
        {"MINENO:", "MINENO", 110, 4, 80},     {"MINENAME:", "MINENAME", 110, 30, 400},
        {"START DATE (yyyy/mm/dd):", "STAYEAR", 200, 56, 50}, {"", "STAMONTH", 255, 56, 30}, {"", "STADAY", 290, 56, 30},
        {"END DATE (yyyy/mm/dd):", "ENDYEAR", 520, 56, 50},   {"", "ENDMONTH", 575, 56, 30}, {"", "ENDDAY", 610, 56, 30},
    };
    for (const auto& f : masterFields) {
        const QString column = QString::fromLatin1(f.column);
        if (*f.caption)
            addLabel(paMine, "laMine" + column, QString::fromLatin1(f.caption), f.x < 300 ? 8 : 340, f.y, 190);
        DBEdit* edit = place(new DBEdit(paMine), "dbeMine" + column, f.x, f.y, f.width, 21);
        edit->setDataSource(dsMine);
        edit->setDataField(column);
        // The mine number is the key that the detail and link rows refer to. It is assigned once
        // in buInsertClick and cannot be typed over here.
        edit->setReadOnly(column == QLatin1String("MINENO"));
    }
    // The loop keeps no pointers, so the edit is found again by the name it was given, "dbeMine"
    // plus the column.
    dbeMineMINENAME = paMine->findChild<DBEdit*>(QStringLiteral("dbeMineMINENAME"));
    dbeMineMINENAME->onExit = [this] { dbeMineMINENAMEExit(); };

    createPages();

    stbMines = place(new StatusBar(this), "stbMines", 0, 576, 760, 24);
    stbMines->setPanels({380, 380});
}

void TfmMine::createPages()
{
    using namespace vandra::ui;
    pcMineDetail = place(new PageControl(this), "pcMineDetail", 0, 220, 760, 352);
    pcMineDetail->onChange = [this] { pcMineDetailChange(); };
    for (const PageDescription& page : pageDescriptions()) {
        const QString table = QString::fromLatin1(page.table);
        auto* sheet = new TabSheet(QString::fromLatin1(page.caption));
        sheet->setObjectName(QString::fromLatin1(page.sheet));
        pcMineDetail->addSheet(sheet);
        // The data source is looked up by name too: Mineowner uses dsMineowner.
        vandra::data::DataSource* source = &dmGlobal->dataSource("ds" + table);
        int top = 8;
        // The reference fields belong to the mine row, not to minerefx, so they are bound to
        // dsMine. They take the top 50 pixels of the page, which moves the grid and the rank
        // buttons from 8 down to 58.
        if (table == QLatin1String("Minerefx")) {
            // The mine's own reference above its cited parts.
            const char* referenceFields[] = {"REFNO", "PUBYEAR", "AUTHORS", "TITLE"};
            int x = 8;
            for (const char* column : referenceFields) {
                const QString name = QString::fromLatin1(column);
                addLabel(sheet, "laMine" + name, name + ":", x, top, 80);
                // With these widths the four edits start at x = 8, 76, 144 and 352, and the last
                // one ends at 552, left of the button at 660.
                const int width = name == QLatin1String("TITLE") || name == QLatin1String("AUTHORS") ? 200 : 60;
                DBEdit* edit = place(new DBEdit(sheet), "dbeMine" + name, x, top + 20, width, 21);
                edit->setReadOnly(true);
                edit->setDataSource(dmGlobal->dsMine);
                edit->setDataField(name);
                x += width + 8;
            }
            dbeMineREFNO = sheet->findChild<DBEdit*>(QStringLiteral("dbeMineREFNO"));
            buReference = place(new QPushButton(sheet), "buReference", 660, top + 18, 75, 25);
            connectHandler(buReference, &QPushButton::clicked, this, [this] { buReferenceClick(); });
            top += 50;
        }
        auto* grid = place(new DBCtrlGrid(sheet), "dcg" + table, 8, top, 560, 0);
        grid->setRowCount(page.rows);
        grid->setPanelSize(540, 44);
        grid->setDataSource(source);
        const PageHandlers handlers = handlersOf(table);
        // Each field advances x by its width plus 8. The widest page, Minerefx, places its edits
        // at 4, 62, 120, 248 and 376 and ends at 496, within the panel width of 540.
        int x = 4;
        for (const PageField& field : page.fields) {
            const QString column = QString::fromLatin1(field.column);
            addLabel(grid->panel(), "la" + table + column, QString::fromLatin1(field.label), x, 2, 90);
            const int width = field.readOnly ? 50 : 120;
            DBEdit* edit = place(new DBEdit(grid->panel()), "dbe" + table + column, x, 20, width, 21);
            edit->setDataSource(source);
            edit->setDataField(column);
            edit->setReadOnly(field.readOnly);
            if (!field.readOnly) {
                // Clicking runs the same handler as entering, because an edit that already has the
                // focus is not entered again. The handlers are captured by value, since the local
                // struct is gone after this pass of the loop.
                edit->onEnter = [this, handlers] { (this->*handlers.enter)(); };
                edit->onClick = [this, handlers] { (this->*handlers.enter)(); };
            }
            x += width + 8;
        }
        const RankButtons buttons = addRankButtons(sheet, table, source, 580, top);
        buttons.navigator->onClick = [this, handlers](NavigateButton button) { (this->*handlers.navigator)(button); };
        connectHandler(buttons.renumber, &QPushButton::clicked, this, [this, handlers] { (this->*handlers.renumber)(); });
        connectHandler(buttons.up, &QToolButton::clicked, this, [this, handlers] { (this->*handlers.up)(); });
        connectHandler(buttons.down, &QToolButton::clicked, this, [this, handlers] { (this->*handlers.down)(); });
    }
    // These positions rely on the order of pageDescriptions.
    tsMineowner = pcMineDetail->pages().at(0);
    tsMineoper = pcMineDetail->pages().at(1);
    tsMineref = pcMineDetail->pages().at(2);
    tsMineowner->onShow = [this] { tsMineownerShow(); };
    tsMineoper->onShow = [this] { tsMineoperShow(); };
    tsMineref->onShow = [this] { tsMinerefShow(); };
}

// The lookup is by exact object name, case included, and gives null when nothing matches. showPage
// and the navigator handlers use the result unchecked, so the name has to be one from
// pageDescriptions.
vandra::ui::DBNavigator* TfmMine::navigator(const QString& table) const
{
    return findChild<vandra::ui::DBNavigator*>("dn" + table);
}

QPushButton* TfmMine::renumberButton(const QString& table) const
{
    return findChild<QPushButton*>("buRenumber" + table);
}

QToolButton* TfmMine::upButton(const QString& table) const
{
    return findChild<QToolButton*>("sbUp" + table);
}

QToolButton* TfmMine::downButton(const QString& table) const
{
    return findChild<QToolButton*>("sbDown" + table);
}

void TfmMine::FormCreate()
{
    setWindowTitle(QStringLiteral("VNX Kolvik -- Mines"));
    applyTexts(*this, controlTexts());
    buQuery->setEnabled(false);
    buReport->setEnabled(false);
    cbFilter->setItems(filterItems);
    cbFilter->setItemIndex(0);
    setNavigatorHints(*dnMine);
    UpdateReferenceButton();
}

// Show, close ---------------------------------------------------------------------------------------------

void TfmMine::setAreasEnabled(bool hasMines)
{
    buDelete->setEnabled(hasMines && EditingAllowed);
    paDPNAMES->setEnabled(hasMines);
    paMine->setEnabled(hasMines);
    pcMineDetail->setEnabled(hasMines);
}

void TfmMine::FormShow()
{
    // The handler captures this window, which is why the destructor takes it away again.
    vandra::ui::setApplicationHintHandler([this] { m_ranks->DisplayHint(); });
    if (fmMaster)
        fmMaster->setCommandEnabled(EditorCommand::Mine, false);
    // The connection comes first, as the tables and queries below are opened on it and FormClose
    // disconnects.
    dmGlobal->Connect();
    for (const char* table : {"mine", "mineowner", "mineoper", "dpmine", "tabledoc"})
        dmGlobal->table(QString::fromLatin1(table)).Open();
    UpdateReferenceButton();
    dmGlobal->table(QStringLiteral("minerefx")).Open();
    dmGlobal->FindDpmine->Open();
    // While the window shows, the deposit names and countries follow the linked deposit FindDpmine is on.
    vandra::data::DataSource& linked = dmGlobal->dataSource(QStringLiteral("dsFindDpmine"));
    for (Table* table : {dmGlobal->dpname, &dmGlobal->table(QStringLiteral("dpctry"))}) {
        // A table that already follows the link query is not recorded again. Otherwise a second
        // pass would save dsFindDpmine as the original master, and FormClose would restore the
        // wrong one.
        if (table->MasterSource() != &linked) {
            table->Close();
            m_remastered << Remastered{table, table->MasterSource(), table->MasterFields()};
            table->SetMasterSource(&linked);
            table->SetMasterFields(QStringLiteral("DEPNO"));
        }
        // Opened whether or not the master was changed just now, since the header reads both
        // tables.
        table->Open();
    }
    dnMine->setEnabled(true);
    buInsert->setEnabled(EditingAllowed);
    buLinkDeposit->setEnabled(EditingAllowed);
    buUnlinkDeposit->setEnabled(EditingAllowed);
    cbFilter->setItemIndex(0);
    // Without a mine there is no link or name to read, so the header is not refreshed and the
    // areas stay disabled until buInsertClick adds one.
    if (mine().IsEmpty()) {
        setAreasEnabled(false);
    } else {
        UpdateHeader();
        setAreasEnabled(true);
    }
    pcMineDetail->setActivePageIndex(0);
    pcMineDetailChange();
    // The rights are applied to the three pages at once, not just to the one in front.
    for (const PageDescription& page : pageDescriptions())
        showPage(QString::fromLatin1(page.table));
    buClose->setFocus();
    hideProgress();
}

void TfmMine::FormClose(vandra::ui::CloseAction&)
{
    // Whatever fails below, the names and countries go back to the deposit master, the connection
    // closes and the command is enabled again.
    const auto restore = qScopeGuard([this] {
        for (const Remastered& r : std::as_const(m_remastered)) {
            r.table->Close();
            r.table->SetMasterSource(r.source);
            r.table->SetMasterFields(r.fields);
        }
        m_remastered.clear();
        dmGlobal->FindDpmine->Close();
        dmGlobal->tabledoc->Close();
        mine().SetMasterSource(nullptr);
        mine().SetMasterFields(QString());
        dmGlobal->ShowBySQL->Close();
        // The deposit filter may still be on, with the navigator attached to its query, so the
        // navigator is returned to the mines for the next time the window shows.
        dnMine->setDataSource(dmGlobal->dsMine);
        dmGlobal->Disconnect();
        if (fmMaster)
            fmMaster->setCommandEnabled(EditorCommand::Mine, true);
    });
    // Every pending edit is posted before any table closes: closing the mines would drop the pending
    // rows of their details.
    const QStringList tables{"mine", "mineowner", "mineoper", "dpmine", "minerefx"};
    const auto close = qScopeGuard([&tables] {
        for (const QString& name : tables)
            dmGlobal->table(name).Close();
    });
    for (const QString& name : tables)
        postIfModified(dmGlobal->table(name));
}

// Pages ---------------------------------------------------------------------------------------------------

void TfmMine::pcMineDetailChange()
{
    if (pcMineDetail->activePage() == tsMineref)
        m_ranks->ShowOrderedStatus(QStringLiteral("minerefx"));
}

// Applies the editing right to one page's rank buttons. It runs for the pages when the window
// shows and again when a page comes to the front.
void TfmMine::showPage(const QString& table)
{
    renumberButton(table)->setEnabled(EditingAllowed);
    upButton(table)->setEnabled(EditingAllowed);
    downButton(table)->setEnabled(EditingAllowed);
    if (table == QLatin1String("Minerefx"))
        buReference->setEnabled(EditingAllowed);
}

// Insert runs the same rank set-up as entering the OWNER field, so a row begun with the button and
// one begun in the field are treated alike. The focus then returns to the navigator.
void TfmMine::dnMineownerClick(NavigateButton button)
{
    if (button != NavigateButton::Insert)
        return;
    dbeMineownerOWNEREnter();
    navigator(QStringLiteral("Mineowner"))->setFocus();
}

void TfmMine::dnMineoperClick(NavigateButton button)
{
    if (button != NavigateButton::Insert)
        return;
    dbeMineoperOPERATOREnter();
    navigator(QStringLiteral("Mineoper"))->setFocus();
}

void TfmMine::dnMinerefxClick(NavigateButton button)
{
    if (button != NavigateButton::Insert)
        return;
    dbeMinerefxCHAPTEREnter();
    navigator(QStringLiteral("Minerefx"))->setFocus();
}

// Owners and operators share one routine, which is told the detail table, the linking column and
// the master. The cited parts have a routine of their own.
void TfmMine::dbeMineownerOWNEREnter()
{
    m_ranks->InitDetailRank(pageTable(QStringLiteral("Mineowner")), QStringLiteral("MINENO"), mine());
}

void TfmMine::dbeMineoperOPERATOREnter()
{
    m_ranks->InitDetailRank(pageTable(QStringLiteral("Mineoper")), QStringLiteral("MINENO"), mine());
}

void TfmMine::dbeMinerefxCHAPTEREnter()
{
    m_ranks->InitRefxRank();
}

void TfmMine::sbUpMineownerClick() { m_ranks->MoveRecordUp(pageTable(QStringLiteral("Mineowner"))); }
void TfmMine::sbDownMineownerClick() { m_ranks->MoveRecordDown(pageTable(QStringLiteral("Mineowner"))); }
void TfmMine::buRenumberMineownerClick() { m_ranks->RenumberRecords(pageTable(QStringLiteral("Mineowner"))); }
void TfmMine::sbUpMineoperClick() { m_ranks->MoveRecordUp(pageTable(QStringLiteral("Mineoper"))); }
void TfmMine::sbDownMineoperClick() { m_ranks->MoveRecordDown(pageTable(QStringLiteral("Mineoper"))); }
void TfmMine::buRenumberMineoperClick() { m_ranks->RenumberRecords(pageTable(QStringLiteral("Mineoper"))); }
// Moving and renumbering cited parts goes through the Refx variants, not through the general ones
// that take a table.
void TfmMine::sbUpMinerefxClick() { m_ranks->MoveRefxUp(); }
void TfmMine::sbDownMinerefxClick() { m_ranks->MoveRefxDown(); }
void TfmMine::buRenumberMinerefxClick() { m_ranks->RenumberRefx(); }

// Header --------------------------------------------------------------------------------------------------

void TfmMine::dnMineClick()
{
    UpdateReferenceButton();
    UpdateHeader();
}

// Reads the field rather than the edit's text, so the header shows what the record holds. It also
// serves UpdateHeader, and clears the name when there is no mine.
void TfmMine::dbeMineMINENAMEExit()
{
    edMINENAME->setText(mine().IsEmpty() ? QString() : mine().FieldByName(QStringLiteral("MINENAME"))->AsString());
}

void TfmMine::UpdateReferenceButton()
{
    showReferenceButton(*buReference, dbeMineREFNO && !dbeMineREFNO->text().isEmpty());
}

// An open query keeps the rows it has read. Closing and opening it runs it again, so that links
// added to or deleted from dpmine appear.
void TfmMine::reopenLinks()
{
    dmGlobal->FindDpmine->Close();
    dmGlobal->FindDpmine->Open();
}

// Joins the countries and names of the linked deposits with " / ". If deposit 12 has the names A
// and B and deposit 40 has C, the header shows "A / B / C". With no linked deposit both texts are
// cleared, so nothing from the previous mine remains.
void TfmMine::UpdateHeader()
{
    dbeMineMINENAMEExit();
    reopenLinks();
    vandra::data::Query& links = *dmGlobal->FindDpmine;
    if (links.IsEmpty()) {
        edCOUNTRY->clear();
        edDPNAMES->clear();
        return;
    }
    // While the window shows, dpname and dpctry are details of this query. Moving it also moves
    // them to that deposit's rows, so the two reads have to come while the query stands on the
    // deposit they ask for.
    links.First();
    const int first = links.FieldByName(QStringLiteral("DEPNO"))->AsInteger();
    QString countries = ReadDepositCountries(first);
    QString names = ReadDepositNames(first);
    for (links.Next(); !links.Eof(); links.Next()) {
        const int depno = links.FieldByName(QStringLiteral("DEPNO"))->AsInteger();
        if (const QString text = ReadDepositCountries(depno); !text.isEmpty())
            countries += " / " + text;
        if (const QString text = ReadDepositNames(depno); !text.isEmpty())
            names += " / " + text;
    }
    edCOUNTRY->setText(countries);
    edDPNAMES->setText(names);
}

// The column of the deposit's row of rank 1, then " / " and each further non-empty one of the deposit.
QString TfmMine::readFirstRanked(Table& table, const QString& column, int depno)
{
    // The table is left as it was found: opened here if needed, and closed again on every way out
    // if it was closed before.
    const bool wasOpen = table.Active();
    table.Open();
    const auto restore = qScopeGuard([&] {
        if (!wasOpen)
            table.Close();
    });
    // Rank 1 is the entry point. A deposit without a row of rank 1 gives an empty text, even if it
    // has rows of higher rank.
    if (!table.Locate(QStringLiteral("DEPNO;RANK"), QVariantList{depno, 1}))
        return {};
    QString result = table.FieldByName(column)->AsString();
    // Starts after the row of rank 1 and stops at the first row of another deposit, so it needs
    // the rows of a deposit to stand together in rank order. Ranks 1 to 3 holding A, null and B
    // give "A / B".
    for (table.Next(); !table.Eof() && table.FieldByName(QStringLiteral("DEPNO"))->AsInteger() == depno; table.Next())
        if (!table.FieldByName(column)->IsNull())
            result += " / " + table.FieldByName(column)->AsString();
    return result;
}

QString TfmMine::ReadDepositNames(int depno)
{
    return readFirstRanked(*dmGlobal->dpname, QStringLiteral("DEPNAME"), depno);
}

QString TfmMine::ReadDepositCountries(int depno)
{
    return readFirstRanked(dmGlobal->table(QStringLiteral("dpctry")), QStringLiteral("COUNTRY"), depno);
}

// New mine, delete ----------------------------------------------------------------------------------------

void TfmMine::buInsertClick()
{
    edCOUNTRY->clear();
    edDPNAMES->clear();
    edMINENAME->clear();
    int mineno = 0;
    // With mines present the next number is derived from the table. An empty table has nothing to
    // count from, so the user is asked for the first number.
    if (!mine().IsEmpty()) {
        mineno = dmGlobal->NextId(QStringLiteral("mine"), QStringLiteral("MINENO"));
    } else {
        mineno = askStartingKey(QStringLiteral("MINENO"));
        // The panels were disabled while the table was empty. They have to be enabled before the
        // name edit can take the focus below.
        setAreasEnabled(true);
    }
    mine().Append();
    mine().FieldByName(QStringLiteral("MINENO"))->SetAsInteger(mineno);
    // Posted at once with nothing but its number, so that owners, operators, references and
    // deposit links have a stored mine to refer to. The name is typed afterwards.
    mine().Post();
    UpdateReferenceButton();
    UpdateHeader();
    dbeMineMINENAME->setFocus();
}

void TfmMine::buDeleteClick()
{
    if (mine().IsEmpty())
        return;
    QList<int> counts;
    // Counted before the question is asked, so the user is not asked to confirm a deletion that
    // would then be refused. The test below reads positions 0 to 2, so the list needs at least
    // three entries.
    for (const Referrer& referrer : mineSide().referrers)
        counts << m_ranks->CountReferrers(referrer);
    if (counts.at(0) > 0 || counts.at(1) > 0 || counts.at(2) > 0) {
        vandra::ui::dialogs().error(pointedText.arg(counts.at(0)).arg(counts.at(1)).arg(counts.at(2)));
        return;
    }
    if (vandra::ui::dialogs().confirm(deleteQuestion, vandra::ui::Buttons::OkCancel) != vandra::ui::ModalResult::Ok)
        return;
    m_ranks->DeleteRecord();
    UpdateReferenceButton();
    UpdateHeader();
    // If that was the last mine, the panels are disabled as they are when the window opens on an
    // empty table.
    if (mine().IsEmpty())
        setAreasEnabled(false);
}

// Filter --------------------------------------------------------------------------------------------------

void TfmMine::dropDepositFilter()
{
    if (mine().MasterSource()) {  // a change of the link reads the mines again
        mine().SetMasterSource(nullptr);
        mine().SetMasterFields(QString());
    }
    dmGlobal->ShowBySQL->Close();
    dnMine->setDataSource(dmGlobal->dsMine);
    stbMines->setPanelText(1, QString());
    buInsert->setEnabled(EditingAllowed);
}

void TfmMine::pickFromSql(const QStringList& sql, const QString& caption, int mineno)
{
    // The picker window is created elsewhere and has to exist before a list can be shown.
    if (!fmSelectBySQL)
        throw vandra::data::DataError(QStringLiteral("The pick list is not open"));
    vandra::data::Query& list = *dmGlobal->FindBySQL;
    list.Close();
    // The query is closed before its text changes, and the parameter is set afterwards because it
    // belongs to the new text.
    list.SetSQL(sql);
    if (mineno)
        list.ParamByName(QStringLiteral("MINENO")).value = mineno;
    fmSelectBySQL->setWindowTitle(caption);
    // The modal result is not used. Callers look at SelectedNumber or SelectedText instead to
    // learn whether something was picked.
    vandra::ui::dialogs().showModal(*fmSelectBySQL);
}

void TfmMine::cbFilterClick()
{
    // Runs for every choice, so a search by number or name covers the whole table and not just the
    // mines of one deposit.
    dropDepositFilter();
    switch (cbFilter->itemIndex()) {
    case 0: mine().First(); break;
    case 1: {
        bool invalid = false;
        // There are three outcomes: a number is located, an invalid entry puts the box back to
        // "All mines", and a cancelled question leaves without refreshing the header.
        const std::optional<int> mineno = askGoTo(QStringLiteral("Go to specific mine"), "MINENO", invalid);
        if (mineno)
            mine().Locate(QStringLiteral("MINENO"), *mineno);
        else if (invalid)
            cbFilter->setItemIndex(0);
        else
            return;  // cancelled
        break;
    }
    case 2:
        // The constant 1 stands in for a rank, giving this list the same leading columns of
        // number, rank and name as the deposit lists.
        pickFromSql({"select MINENO as MINENUMBER, 1 as RANK, MINENAME", "from mine", "order by MINENAME"},
                    QStringLiteral("VNX -- Select Mine by Name"));
        mine().Locate(QStringLiteral("MINENO"), SelectedNumber);
        break;
    case 3: {
        // The join leaves out deposits without a mine, and HITS tells how many mines a deposit
        // would show. A deposit with several names appears once for each name.
        pickFromSql({"select dpname.DEPNO, dpname.RANK, dpname.DEPNAME, count(dpmine.MINENO) as HITS",
                     "from dpname, dpmine", "where dpname.DEPNO = dpmine.DEPNO",
                     "group by dpname.DEPNO, dpname.RANK, dpname.DEPNAME", "order by dpname.DEPNAME"},
                    QStringLiteral("VNX -- Select Mine by Deposit"));
        // Nothing was picked. The filter has already been dropped, so the header is still
        // refreshed after the switch.
        if (SelectedText.isEmpty())
            break;
        vandra::data::Query& shown = *dmGlobal->ShowBySQL;
        shown.Close();
        shown.SetSQL({"select MINENO from dpmine", "where DEPNO = :DEPNO", "order by MINENO"});
        shown.ParamByName(QStringLiteral("DEPNO")).value = SelectedNumber;
        // Under the filter the navigator moves through the query, and the mine table follows as
        // its detail on MINENO. If the deposit is linked to mines 3 and 8, the query holds those
        // two rows, and Next goes from 3 to 8 with the matching mine shown.
        dnMine->setDataSource(dmGlobal->dsShowBySQL);
        shown.Open();
        mine().SetMasterSource(dmGlobal->dsShowBySQL);
        mine().SetMasterFields(QStringLiteral("MINENO"));
        stbMines->setPanelText(1, "Filtered by DEPNO = " + QString::number(SelectedNumber));
        // The mine table now shows just the row the query stands on, so a new number would not
        // belong to it. dropDepositFilter enables the button again.
        buInsert->setEnabled(false);
        break;
    }
    default: return;
    }
    // Another mine may be current: its reference decides the button as well.
    UpdateReferenceButton();
    UpdateHeader();
}

// Deposit links, links summary, reference -----------------------------------------------------------------

void TfmMine::buLinkDepositClick()
{
    // A deposit with several names is listed once for each, and whichever row is chosen gives the
    // same DEPNO.
    pickFromSql({"select dpgeol.DEPNO as DEPNUMBER, dpname.RANK, dpname.DEPNAME", "from dpgeol, dpname",
                 "where dpgeol.DEPNO = dpname.DEPNO", "order by dpname.DEPNAME"},
                selectDepositCaption);
    if (SelectedNumber <= 0)
        return;
    const int mineno = m_ranks->key();
    // FindDpmine still holds the links read by the last UpdateHeader, so a deposit already linked
    // is caught here before a second row is added to dpmine.
    if (dmGlobal->FindDpmine->Locate(QStringLiteral("DEPNO;MINENO"), QVariantList{SelectedNumber, mineno})) {
        vandra::ui::dialogs().showMessage(QStringLiteral("That deposit is already linked to this mine!"));
        return;
    }
    Table& links = *dmGlobal->dpmine;
    links.Append();
    links.FieldByName(QStringLiteral("DEPNO"))->SetAsInteger(SelectedNumber);
    links.FieldByName(QStringLiteral("MINENO"))->SetAsInteger(mineno);
    links.Post();
    UpdateHeader();
}

void TfmMine::buUnlinkDepositClick()
{
    // Read again first, so that the check for an empty list reflects the current links.
    reopenLinks();
    if (dmGlobal->FindDpmine->IsEmpty()) {
        vandra::ui::dialogs().showMessage(QStringLiteral("There are no deposits linked to this mine!"));
        return;
    }
    // This must not be 0, because pickFromSql takes 0 to mean that the statement has no MINENO
    // parameter.
    const int mineno = m_ranks->key();
    pickFromSql({"select dpmine.DEPNO as DEPNUMBER, dpname.RANK, dpname.DEPNAME", "from dpmine, dpname",
                 "where dpmine.DEPNO = dpname.DEPNO and dpmine.MINENO = :MINENO", "order by dpname.DEPNAME"},
                selectDepositCaption, mineno);
    if (SelectedNumber <= 0)
        return;
    Table& links = *dmGlobal->dpmine;
    // The pick comes from a joined query, so the link row itself is found in dpmine by both keys.
    // If it is no longer there, nothing is deleted and the header is simply refreshed.
    if (links.Locate(QStringLiteral("DEPNO;MINENO"), QVariantList{SelectedNumber, mineno}))
        links.Delete();
    UpdateHeader();
}

// The caller puts the count in front. For dpmine, 0 gives "deposit record", 1 gives "deposit
// record (12)" and 2 gives "deposit records (12, 40)". A table not in linkKinds raises a
// DataError.
QString TfmMine::LinkedRecordsText(const QString& linkTable, int count)
{
    for (const LinkKind& kind : linkKinds) {
        if (linkTable != QLatin1String(kind.table))
            continue;
        if (count == 0)
            return QString::fromLatin1(kind.singular);
        // A statement can bind values but not column or table names, so those two are put into the
        // text. They come from linkKinds, as linkTable has just been matched against it, while the
        // mine number is bound.
        vandra::data::Statement keys(dmGlobal->Database1, QStringLiteral("select %1 from %2 where MINENO = ? order by %1")
                                                              .arg(QLatin1String(kind.key), linkTable));
        keys.bind(0, m_ranks->key());
        keys.exec();
        QStringList numbers;
        while (keys.next())
            numbers << keys.value(0).toString();
        keys.finish();
        return QString::fromLatin1(count == 1 ? kind.singular : kind.plural) + " (" + numbers.join(", ") + ")";
    }
    throw vandra::data::DataError("Not a link table of mines: " + linkTable);
}

void TfmMine::sbLinksClick()
{
    QString lines;
    bool linked = false;
    // A line is made for each table, including those with a count of 0, so a mine with two
    // deposits and nothing else still lists production and resources. If the three counts are 0,
    // the lines are dropped for one short message.
    for (const LinkKind& kind : linkKinds) {
        const int count = m_ranks->CountReferrers(QStringLiteral("MINENO"), QString::fromLatin1(kind.table));
        linked = linked || count > 0;
        lines += QStringLiteral("%1 %2\n").arg(count).arg(LinkedRecordsText(QString::fromLatin1(kind.table), count));
    }
    vandra::ui::dialogs().information(linked ? "This mine is linked to:\n\n" + lines
                                             : QStringLiteral("Nothing is linked to this mine!"));
}

void TfmMine::buReferenceClick()
{
    if (mine().IsEmpty())
        return;
    // Whether the mine has a reference is judged by the REFNO text on the page, the same test
    // UpdateReferenceButton uses, so the action matches what the button shows. The button is then
    // updated for the new state.
    toggleReference(mine(), !dbeMineREFNO->text().isEmpty());
    UpdateReferenceButton();
}

} // namespace kolvik
