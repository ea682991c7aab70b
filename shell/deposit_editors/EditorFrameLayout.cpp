// The editor frame's windows: tool bar, header, master panel with its coordinate exits, and the tab
// sheets made from the page description, with their navigators, rank buttons and combos.
#include "shell/deposit_editors/EditorFrame.h"

#include <QBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "schema/Schema.h"
#include "shell/core/dmglobal.h"
#include "shell/deposit_editors/EditorCombos.h"
#include "shell/deposit_editors/FrameWidgets.h"
#include "shell/deposit_editors/RankEngine.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Table;
using vandra::ui::ComboBox;
using vandra::ui::DBComboBox;
using vandra::ui::DBEdit;
using vandra::ui::NavigateButton;
using vandra::ui::TabSheet;

namespace {

// Every box made here is display only: read-only stops typing, and NoFocus keeps it out of the Tab
// chain as well as from mouse focus, so a user never lands in a field that takes no input.
QLineEdit* headerEdit(const QString& name, QWidget* parent)
{
    auto* edit = named<QLineEdit>(name, parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QFont font = edit->font();
    font.setBold(true);
    edit->setFont(font);
    edit->setStyleSheet(QStringLiteral("background: lightgray"));
    return edit;
}

// The parent-rank column of a sub-detail table: its second index column (DPCRANK).
QString parentRankColumn(const QString& table)
{
    // value(1) gives an empty string, not an assertion, when the table's index has fewer than two
    // columns; the callers use it only for tables whose rank kind is SubDetail.
    return vandra::schema::vandraSchema().at(table).indexFieldNames.value(1);
}

// Read from the schema's master link, so the sub-detail rank initialiser needs only the name of
// the detail table to reach both levels.
QString parentTable(const QString& table)
{
    return vandra::schema::vandraSchema().at(table).master;
}

// Fills the three members every binding here needs. Callers add what is special to their combo
// (items, enter, afterExit) to the returned copy before they pass it to Bind.
ComboDescription comboDescription(DBComboBox* combo, ComboKind kind, const QString& listTable = {})
{
    ComboDescription description;
    description.combo = combo;
    description.kind = kind;
    description.listTable = listTable;
    return description;
}

// A link without a field yields an invalid QVariant instead of a null dereference, so the enter
// handlers can store the result without a check of their own.
QVariant fieldValue(const vandra::ui::FieldLink& link)
{
    const vandra::data::Field* field = link.field();
    return field ? field->Value() : QVariant();
}

} // namespace

// Builds the window from top to bottom. The order matters: createMasterPanel and createSheet use
// masterPanel and pageControl as parents, so each pointer is assigned before the call that fills
// it. The combos and rank actions are bound on the way through m_combos and m_ranks; m_combos must
// already exist, as Bind is called during the build.
void TfmEditorFrame::createControls()
{
    setClientSize(792, 545);
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons(vandra::ui::BorderIcon::SystemMenu | vandra::ui::BorderIcon::Minimize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createTopBar(this);
    layout->addWidget(paTop);
    auto* paNames = named<QFrame>("paNames", this);
    paNames->setFixedHeight(41);
    createHeader(paNames);
    layout->addWidget(paNames);
    masterPanel = named<vandra::ui::Panel>(m_frame.masterPanel, this);
    createMasterPanel();
    // The only part with a stretch factor. Tool bar, header and page control are fixed at 41 + 41
    // + 256 = 338 of the 545 pixels, so the master panel gets the other 207 less the status bar.
    layout->addWidget(masterPanel, 1);
    pageControl = named<vandra::ui::PageControl>(m_frame.pageControl, this);
    pageControl->setFixedHeight(256);
    // Only the pages are walked here; a page that has a page control of its own creates its
    // sub-sheets inside createSheet.
    for (const PageDescription* p : m_frame.pages->pages())
        createSheet(*p, *pageControl);
    // Both handlers are set after the sheets have been added, so a page change raised while the
    // control is being filled cannot reach DetailChanging or DetailChange on a half-built window.
    pageControl->onChanging = [this](bool& allow) { DetailChanging(allow); };
    pageControl->onChange = [this] { vandra::ui::runHandler([this] { DetailChange(); }); };
    layout->addWidget(pageControl);
    statusBar = named<vandra::ui::StatusBar>(m_frame.side->statusBar, this);
    statusBar->setPanels({350, 150, 150, 150});
    statusBar->setSizeGripEnabled(false);
    layout->addWidget(statusBar);
}

// Each group of controls sits in a named frame with its own layout. Only the frame around sbLinks
// has a stretch factor, which pushes the Close button to the right edge.
void TfmEditorFrame::createTopBar(QWidget* parent)
{
    paTop = named<QFrame>("paTop", parent);
    paTop->setFixedHeight(41);
    auto* row = new QHBoxLayout(paTop);
    auto* paNavigate = named<QFrame>("paNavigate", paTop);
    masterNavigator = named<vandra::ui::DBNavigator>(m_frame.masterNavigator, paNavigate);
    masterNavigator->setDataSource(&dm().dataSource(m_frame.masterSource));
    masterNavigator->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                        NavigateButton::Last, NavigateButton::Post, NavigateButton::Cancel});
    (new QHBoxLayout(paNavigate))->addWidget(masterNavigator);
    // Under a filter the navigator walks the key list; its Post and Cancel still act on the record.
    masterNavigator->beforeAction = [this](NavigateButton button, bool& proceed) {
        // Without a filter, or for a movement button, proceed keeps its value and the navigator
        // does its normal work.
        if (!m_filtered || (button != NavigateButton::Post && button != NavigateButton::Cancel))
            return;
        // The navigator's own action is stopped because Post or Cancel has to reach the master
        // table, not the key list. They run only in Edit or Insert state; in any other state the
        // click changes no data.
        proceed = false;
        Table& record = master();
        if (record.State() == DatasetState::Edit || record.State() == DatasetState::Insert)
            button == NavigateButton::Post ? record.Post() : record.Cancel();
        // Called by hand because the navigator's own action was refused above; the window is thus
        // brought up to date just as after an ordinary click.
        MasterNavigatorClick();
    };
    masterNavigator->onClick = [this](NavigateButton) { MasterNavigatorClick(); };
    row->addWidget(paNavigate);
    auto* paInsert = named<QFrame>("paInsert", paTop);
    auto* buttons = new QHBoxLayout(paInsert);
    buInsert = named<QPushButton>("buInsert", paInsert);
    buDelete = named<QPushButton>("buDelete", paInsert);
    buQuery = named<QPushButton>("buQuery", paInsert);
    buReport = named<QPushButton>("buReport", paInsert);
    buReport->setEnabled(false);
    for (QPushButton* b : {buInsert, buDelete, buQuery, buReport})
        buttons->addWidget(b);
    connectHandler(buInsert, &QPushButton::clicked, this, [this] { buInsertClick(); });
    connectHandler(buDelete, &QPushButton::clicked, this, [this] { buDeleteClick(); });
    // The button is created for both sides, so a lookup by name finds it either way; a side
    // without a query gets it disabled and unconnected.
    if (m_frame.queryButton)
        connectHandler(buQuery, &QPushButton::clicked, this, [this] { buQueryClick(); });
    else
        buQuery->setEnabled(false);
    row->addWidget(paInsert);
    auto* paFinder = named<QFrame>("paFinder", paTop);
    cbFilter = new ComboBox(paFinder, ComboBox::Style::DropDownList);
    // This combo is constructed directly, because it needs a style argument, so its object name
    // has to be set here for lookups by name to find it.
    cbFilter->setObjectName(QStringLiteral("cbFilter"));
    cbFilter->setFixedWidth(150);
    cbFilter->onClick = [this] { cbFilterClick(); };
    (new QHBoxLayout(paFinder))->addWidget(cbFilter);
    row->addWidget(paFinder);
    auto* paFiller = named<QFrame>("paFiller", paTop);
    sbLinks = named<QToolButton>("sbLinks", paFiller);
    (new QHBoxLayout(paFiller))->addWidget(sbLinks);
    row->addWidget(paFiller, 1);
    auto* paClose = named<QFrame>("paClose", paTop);
    buClose = named<QPushButton>("buClose", paClose);
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
    (new QHBoxLayout(paClose))->addWidget(buClose);
    row->addWidget(paClose);
    // The bar is 41 pixels high: the panels' own layouts take no margins, the row a small one.
    for (QLayout* panelLayout : paTop->findChildren<QLayout*>())
        panelLayout->setContentsMargins(0, 0, 0, 0);
    // Must follow the loop: row is itself a child layout of paTop, so the loop has just set its
    // margins to zero too. With 4 pixels above and below, 33 of the 41 remain for the controls.
    row->setContentsMargins(4, 4, 4, 4);
}

// The country box takes the free width. The rest follows from the prefixes of the control names in
// the frame description, read in order.
void TfmEditorFrame::createHeader(QWidget* paNames)
{
    auto* row = new QHBoxLayout(paNames);
    row->setContentsMargins(2, 2, 2, 2);
    auto* paCountry = named<QFrame>("paCountry", paNames);
    edCOUNTRY = headerEdit("edCOUNTRY", paCountry);
    (new QHBoxLayout(paCountry))->addWidget(edCOUNTRY);
    row->addWidget(paCountry, 1);
    QFrame* panel = nullptr;
    // A name starting with "la" opens a new panel and puts its label there; an "ed" box or a
    // button joins the panel opened last. The list must therefore begin with an "la" entry, since
    // panel is null until then.
    for (const ControlText& c : m_frame.headerControls) {
        if (c.name.startsWith(QLatin1String("la"))) {
            // panel is still null at the first label, which gives the names panel; a later label
            // finds it set and gives the links panel.
            panel = named<QFrame>(panel ? m_frame.linksPanel : m_frame.namesPanel, paNames);
            new QHBoxLayout(panel);
            row->addWidget(panel);
            panel->layout()->addWidget(named<QLabel>(c.name, panel));
        } else if (c.name.startsWith(QLatin1String("ed"))) {
            panel->layout()->addWidget(headerEdit(c.name, panel));
        } else {
            panel->layout()->addWidget(named<QPushButton>(c.name, panel));
        }
    }
}

// Lays out a grid of two label-and-control pairs. Controls are named from a prefix, the master's
// component name and the field, for example dbeDpgeolGEOLPROV, and the tab order at the end finds
// them by those names.
void TfmEditorFrame::createMasterPanel()
{
    const QString masterName = componentName(m_frame.side->masterTable);  // Dpgeol
    vandra::data::DataSource* source = &dm().dataSource(m_frame.masterSource);
    auto* grid = new QGridLayout(masterPanel);
    // Each call uses two grid columns, so column 0 fills 0 and 1, and column 2 fills 2 and 3.
    const auto place = [&](int row, int column, const QString& label, QWidget* widget) {
        auto* la = new QLabel(label, masterPanel);
        la->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(la, row, column);
        grid->addWidget(widget, row, column + 1);
    };
    // Puts several controls into one grid cell. They were created as children of masterPanel and
    // are moved to the box here; a null in the list would be dereferenced.
    const auto box = [&](const QList<QWidget*>& widgets) {
        auto* b = new QWidget(masterPanel);
        auto* line = new QHBoxLayout(b);
        line->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : widgets) {
            w->setParent(b);
            line->addWidget(w);
        }
        return b;
    };
    const auto edit = [&](const QString& field) {
        auto* e = named<DBEdit>("dbe" + masterName + field, masterPanel);
        e->setDataSource(source);
        e->setDataField(field);
        return e;
    };
    const auto combo = [&](const QString& field) {
        auto* c = named<DBComboBox>("cb" + masterName + field, masterPanel);
        c->setDataSource(source);
        c->setDataField(field);
        return c;
    };
    QHash<QString, DBComboBox*> lookups;
    // The list must contain DEPCLAN, OBJLOC, HOWLOC and DATUM: they are fetched from lookups
    // below, and value() returns null for a column that was not listed.
    for (const ComboFill& fill : m_frame.pages->masterCombos) {
        DBComboBox* c = combo(fill.column);
        m_combos->Bind(comboDescription(c, ComboKind::Lookup, fill.listTable));
        lookups.insert(fill.column, c);
    }
    const QString key = m_frame.side->keyColumn;
    DBEdit* keyEdit = edit(key);
    // The key identifies the record and is only shown; without focus it is also skipped by the Tab
    // key.
    keyEdit->setReadOnly(true);
    keyEdit->setFocusPolicy(Qt::NoFocus);
    place(0, 0, key + ":", box({keyEdit, new QLabel(QStringLiteral("DEPCLAN:")), lookups.value("DEPCLAN")}));
    // Row 0 holds the key, so the three fields below take rows 1 to 3, longitude row 4 and
    // latitude row 5, level with the right side's rows 0 to 5.
    int row = 1;
    for (const char* field : {"GEOLPROV", "GSUBPROV", "GDISTRICT"}) {
        place(row++, 0, QString(field) + ":", edit(field));
    }
    // The coordinates: degrees, minutes, seconds, the hemisphere letter and the decimal value.
    for (const auto& [axis, prefix, letter, items] :
         {std::tuple{Axis::Longitude, QStringLiteral("LONG"), QStringLiteral("EW"), QStringList{"E", "W"}},
          std::tuple{Axis::Latitude, QStringLiteral("LAT"), QStringLiteral("NS"), QStringList{"N", "S"}}}) {
        QList<QWidget*> parts;
        for (const QString& part : {QStringLiteral("DEG"), QStringLiteral("MIN"), QStringLiteral("SEC")}) {
            // Prefix and part join to the column name, for example LONG and DEG to LONGDEG. The
            // same name is the key in m_enteredValues and the argument of PartsExit.
            const QString field = prefix + part;
            DBEdit* e = edit(field);
            // The captures are copies because the tuples of the loop end with it while the
            // handlers live as long as the controls. Each entry overwrites the value stored for
            // that field the time before.
            e->onEnter = [this, e, field] { m_enteredValues.insert(field, fieldValue(e->link())); };
            e->onExit = [this, e, axis, field] {
                // Tabbing through an untouched field thus converts nothing and leaves the decimal
                // value as it was.
                if (e->isModified())
                    PartsExit(axis, field);
            };
            parts << e;
        }
        DBComboBox* hemisphere = combo(letter);
        // The letter is one of the parts: its exit calls PartsExit with EW or NS as the field,
        // just as the number fields pass theirs. Its two handlers go into the description, as the
        // combo is driven through m_combos.
        ComboDescription letters = comboDescription(hemisphere, ComboKind::Fixed);
        letters.items = items;
        letters.enter = [this, hemisphere, letter] { m_enteredValues.insert(letter, fieldValue(hemisphere->link())); };
        letters.afterExit = [this, axis, letter] { PartsExit(axis, letter); };
        m_combos->Bind(letters);
        parts << hemisphere;
        DBEdit* decimal = edit(prefix + "DD");
        // The decimal value can be reached with the mouse but not with Tab, so keyboard entry runs
        // through the parts; it is also absent from the tab order list below.
        decimal->setFocusPolicy(Qt::ClickFocus);
        decimal->setStyleSheet(QStringLiteral("background: lightgray"));
        decimal->onEnter = [this, decimal, field = prefix + "DD"] {
            m_enteredValues.insert(field, fieldValue(decimal->link()));
        };
        // The opposite direction to the parts. No field name is passed, as each axis has just one
        // decimal value.
        decimal->onExit = [this, decimal, axis] {
            if (decimal->isModified())
                DecimalExit(axis);
        };
        parts << decimal;
        place(row++, 0, axis == Axis::Longitude ? "LONGITUDE:" : "LATITUDE:", box(parts));
    }
    auto* computed = named<vandra::ui::DBCheckBox>("dbcb" + masterName + "LLCOMPUTED", masterPanel,
                                                    QStringLiteral("CALC. -- NEAREST CITY"));
    computed->setDataSource(source);
    computed->setDataField("LLCOMPUTED");
    // This box and the STATUS box are plain edits with no data source, so they do not follow the
    // current record by themselves; their text has to be set by code.
    place(0, 2, "DEPTYPE(S):", headerEdit("edDEPTYPE", masterPanel));
    place(1, 2, "STATUS:", headerEdit("edSTATUS", masterPanel));
    place(2, 2, "OBJLOC:", lookups.value("OBJLOC"));
    place(3, 2, "HOWLOC:", lookups.value("HOWLOC"));
    place(4, 2, "ACCURACY:", box({edit("ACCURACY"), computed}));
    place(5, 2, "DATUM:", lookups.value("DATUM"));
    // The tab key goes down the left column, then to the right column's inputs.
    QWidget* previous = nullptr;
    for (const char* field : {"cbDEPCLAN", "dbeGEOLPROV", "dbeGSUBPROV", "dbeGDISTRICT", "cbOBJLOC", "cbHOWLOC",
                              "dbeLONGDEG", "dbeLONGMIN", "dbeLONGSEC", "cbEW", "dbeLATDEG", "dbeLATMIN", "dbeLATSEC",
                              "cbNS", "dbeACCURACY", "dbcbLLCOMPUTED", "cbDATUM"}) {
        // The list leaves out the master's name, which differs between the two editors. It is
        // inserted before the first capital: dbeLONGDEG splits at 3 and becomes dbeDpgeolLONGDEG,
        // cbEW splits at 2 and becomes cbDpgeolEW.
        const QString name = QString::fromLatin1(field);
        const qsizetype split = name.indexOf(QRegularExpression("[A-Z]"));
        // findChild searches all levels, so it also finds controls that box moved into an inner
        // widget. Every control must exist by now, which is why this loop comes last.
        QWidget* next = masterPanel->findChild<QWidget*>(name.left(split) + masterName + name.mid(split));
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// Returns the action that gives a new row its rank, to be run on insert or on entering a combo.
// For a table without rank it returns an empty function, which must be tested before it is called.
std::function<void()> TfmEditorFrame::rankInitialiser(const SheetTable& sheetTable)
{
    const QString name = sheetTable.table;
    switch (sheetTable.rank) {
    case RankKind::Detail:
        // Only the name is captured; the table and the master are looked up when the action runs,
        // not while the window is being built.
        return [this, name] { m_ranks->InitDetailRank(table(name), master(), m_frame.side->keyColumn); };
    case RankKind::SubDetail:
        // A sub-detail row is ranked within its parent row, so the engine also gets the parent
        // table and the column that holds the parent's rank.
        return [this, name] { m_ranks->InitSubDetailRank(table(name), table(parentTable(name)), parentRankColumn(name)); };
    case RankKind::Citation: return [this] { m_ranks->InitRefxRank(); };
    case RankKind::None: break;
    }
    return {};
}

// Chooses the three actions by rank kind, lets a ranked tab and the header refresh change them,
// and connects the buttons last, when the actions are final. The owner widget must already have a
// layout, because the buttons are added to it.
void TfmEditorFrame::wireRankButtons(const PageDescription& d, const SheetTable& sheetTable, QWidget& owner)
{
    const QString name = sheetTable.table;
    std::function<void()> renumber, up, down;
    switch (sheetTable.rank) {
    case RankKind::Detail:
        renumber = [this, name] { m_ranks->RenumberRecords(table(name)); };
        up = [this, name] { m_ranks->MoveRecordUp(table(name)); };
        down = [this, name] { m_ranks->MoveRecordDown(table(name)); };
        break;
    case RankKind::SubDetail:
        renumber = [this, name] { m_ranks->RenumberSubRecords(table(name), parentRankColumn(name)); };
        up = [this, name] { m_ranks->MoveSubRecordUp(table(name), parentRankColumn(name)); };
        down = [this, name] { m_ranks->MoveSubRecordDown(table(name), parentRankColumn(name)); };
        break;
    case RankKind::Citation:
        renumber = [this] { m_ranks->RenumberRefx(); };
        up = [this] { m_ranks->MoveRefxUp(); };
        down = [this] { m_ranks->MoveRefxDown(); };
        break;
    // Leaves before any button is created, so a table without rank shows none.
    case RankKind::None: return;
    }
    // The actions are passed by reference, so the tab can replace them. This has to come before
    // the header wrapping below, which would otherwise be lost or enclose the wrong action.
    if (const RankedTab* tab = findRankedTab(*m_frame.tabs, name))
        tabRankActions(*tab, renumber, up, down);
    // Only the two moves are wrapped; Renumber runs without the refresh.
    if (d.headerAfterMoves)
        for (std::function<void()>* move : {&up, &down})
            *move = [this, action = *move] {
                // The move comes first so that the link buttons and header are refreshed from the
                // new order; if it throws, neither refresh runs.
                action();
                UpdateLinkButtons();
                UpdateHeader();
            };
    auto* bar = owner.layout();
    auto* buRenumber = named<QPushButton>(sheetTable.renumberButton(), &owner);
    auto* sbUp = named<QToolButton>(sheetTable.upButton(), &owner);
    auto* sbDown = named<QToolButton>(sheetTable.downButton(), &owner);
    sbUp->setArrowType(Qt::UpArrow);
    sbDown->setArrowType(Qt::DownArrow);
    connectHandler(buRenumber, &QPushButton::clicked, this, renumber);
    connectHandler(sbUp, &QToolButton::clicked, this, up);
    connectHandler(sbDown, &QToolButton::clicked, this, down);
    for (QWidget* w : {static_cast<QWidget*>(buRenumber), static_cast<QWidget*>(sbUp), static_cast<QWidget*>(sbDown)})
        bar->addWidget(w);
}

// Builds one sheet: for each of its tables a bar with navigator, rank buttons and combos, then the
// fields of a ranked tab or a grid; after that the remaining editing controls and any inner page
// control, for which it calls itself.
void TfmEditorFrame::createSheet(const PageDescription& d, vandra::ui::PageControl& owner)
{
    auto* s = named<TabSheet>(d.sheet, nullptr, d.caption);
    owner.addSheet(s);
    auto* layout = new QVBoxLayout(s);
    layout->setContentsMargins(2, 2, 2, 2);
    // Combos are described on the page, so a sub-sheet reads them from its parent; the parent
    // named in its description must exist, as the result of find is dereferenced unchecked.
    const PageDescription& page = d.isPage() ? d : *m_frame.pages->find(d.parent);
    bool filled = false;  // a control of the sheet takes the room left over
    for (const SheetTable& t : d.sheetTables) {
        vandra::data::DataSource* source = &dm().dataSource("ds" + componentName(t.table));
        auto* bar = new QWidget(s);
        auto* line = new QHBoxLayout(bar);
        line->setContentsMargins(0, 0, 0, 0);
        auto* navigator = named<vandra::ui::DBNavigator>(t.navigator(), bar);
        navigator->setDataSource(source);
        // Decides the form of the whole block: a table with a ranked tab gets that tab's navigator
        // wiring, bar buttons and fields, any other the standard navigator, the page's combos and
        // a grid.
        const RankedTab* tab = findRankedTab(*m_frame.tabs, t.table);
        if (tab) {
            wireTabNavigator(*tab, t, *navigator);
        } else {
            navigator->setVisibleButtons({NavigateButton::Insert, NavigateButton::Delete, NavigateButton::Post});
            // A table without rank gives an empty function, and then no click handler is set at
            // all.
            if (std::function<void()> init = rankInitialiser(t))
                navigator->onClick = [init](NavigateButton button) {
                    if (button == NavigateButton::Insert)
                        init();
                };
        }
        line->addWidget(navigator);
        wireRankButtons(d, t, *bar);
        for (const QString& name : tab ? tab->barButtons : QStringList())
            line->addWidget(named<QPushButton>(name, bar));
        // A ranked tab gets an empty list here, so none of the page's combos are placed on its
        // bar.
        for (const ComboFill& fill : tab ? QList<ComboFill>() : page.combos) {
            // The two age combos go on the page itself, never on a sub-sheet, and only beside its
            // first table, so that their fixed names occur once on the page. They are plain combos
            // without a data source.
            if (fill.source == ComboSource::AgeCombos && &page == &d && t.table == d.tables.first()) {
                for (const QString& name : {QStringLiteral("cbSTARTAGE"), QStringLiteral("cbENDAGE")}) {
                    line->addWidget(new QLabel(name.mid(2) + ":", bar));
                    line->addWidget(named<ComboBox>(name, bar));
                }
                continue;
            }
            // The page's list covers all its tables, those of sub-sheets included; each bar takes
            // only the combos of its own table.
            if (fill.table != t.table)
                continue;
            auto* combo = named<DBComboBox>(fill.combo, bar);
            combo->setDataSource(source);
            combo->setDataField(fill.column);
            ComboDescription description = comboDescription(
                combo, fill.source == ComboSource::Values ? ComboKind::Category : ComboKind::Lookup, fill.listTable);
            // The same action as for Insert, handed over to run when the combo is entered; it is
            // empty for a table without rank.
            description.enter = rankInitialiser(t);
            m_combos->Bind(description);
            line->addWidget(combo);
        }
        line->addStretch();
        layout->addWidget(bar);
        if (tab) {
            createTabControls(*tab, t, *s);
            // filled stays false for a ranked tab, so its fields are held at the top by the
            // stretch at the end unless another part of the sheet takes the room.
            continue;
        }
        auto* grid = named<vandra::ui::DBGrid>("dbg" + componentName(t.table), s);
        grid->setDataSource(source);
        layout->addWidget(grid, 1);
        filled = true;
    }
    QStringList tools;  // the editing controls not placed among a tab's controls
    // Has to run after the table loop, since the search finds only controls that have been created
    // by then.
    for (const QString& name : d.editingControls)
        if (!s->findChild<QWidget*>(name))
            tools << name;
    if (!tools.isEmpty()) {
        auto* toolBar = new QWidget(s);
        auto* line = new QHBoxLayout(toolBar);
        line->setContentsMargins(0, 0, 0, 0);
        for (const QString& name : tools) {
            if (name.startsWith(QLatin1String("pa"))) {
                line->addWidget(named<QFrame>(name, toolBar));
                continue;
            }
            auto* button = named<QPushButton>(name, toolBar);
            // The caption comes from the name alone: a button starting with buUnlink reads Unlink,
            // every other one Link.
            button->setText(name.startsWith(QLatin1String("buUnlink")) ? "Unlink" : "Link");
            line->addWidget(button);
        }
        line->addStretch();
        layout->addWidget(toolBar);
    }
    if (!d.subPageControl.isEmpty()) {
        auto* sub = named<vandra::ui::PageControl>(d.subPageControl, s);
        // The children name this sheet as their parent, so the nested call finds this page's
        // combos.
        for (const PageDescription* child : m_frame.pages->subSheets(d.sheet))
            createSheet(*child, *sub);
        sub->onChange = [this, parentSheet = d.sheet] {
            vandra::ui::runHandler([&] { SubDetailChange(parentSheet); });
        };
        layout->addWidget(sub, 1);
        filled = true;
    }
    // Without a grid or inner page control nothing would claim the spare height, and the layout
    // would spread the bars over it.
    if (!filled)
        layout->addStretch(1);
    // Set last, so that SheetShow cannot run for a sheet whose controls are not all there yet.
    s->onShow = [this, name = d.sheet] { vandra::ui::runHandler([&] { SheetShow(name); }); };
}

} // namespace kolvik
