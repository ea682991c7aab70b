/*
 * Runs the lookup-table window over two datasets of the data module: the list in dmGlobal->lookup
 * and the chosen table in dmGlobal->LookupTable. Activation connects, opens the list at its first
 * row and calls ShowLookupTable, which points the second table at the name in the current list
 * row; later choices in the list go through the same method. Closing reverses this: the pending
 * edit is posted first, then both tables are closed and the connection is given up. dmGlobal must
 * exist before the window is built.
 */
#include "shell/core/lookups.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include "platform/text/CommaText.h"
#include "shell/core/ShellStrings.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"

namespace kolvik {

TfmLookupTables* fmLookupTables = nullptr;

namespace {

using vandra::ui::NavigateButton;

const QList<NavigateButton> BrowseButtons{NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                          NavigateButton::Last};
const QList<NavigateButton> EditingButtons{NavigateButton::First,  NavigateButton::Prior, NavigateButton::Next,
                                           NavigateButton::Last,   NavigateButton::Insert, NavigateButton::Delete,
                                           NavigateButton::Edit,   NavigateButton::Post,   NavigateButton::Cancel};
// Both widths allow 24 pixels a button: 4 x 24 = 96 for browsing and 9 x 24 = 216 for editing. A
// change to either button list needs its width changed too.
constexpr int BrowseNavigatorWidth = 96;
constexpr int EditingNavigatorWidth = 216;
constexpr int NavigatorHeight = 25;

// An edit left in the grid is posted (an unchanged one cancelled) before the table shown changes or
// the window closes; a refused post throws, and the table stays shown with its edit.
void postPendingEdit(vandra::data::Table& table)
{
    // On the first showing the table is still closed, so there is nothing to post.
    if (table.Active())
        table.CheckBrowseMode();
}

} // namespace

TfmLookupTables::TfmLookupTables(QWidget* parent) : Form(parent)
{
    fmLookupTables = this;
    setObjectName(QStringLiteral("fmLookupTables"));
    setBorderIcons(vandra::ui::BorderIcon::SystemMenu | vandra::ui::BorderIcon::Minimize);
    createControls();
    FormCreate();
}

TfmLookupTables::~TfmLookupTables()
{
    // A later instance may have taken the global pointer; only the window it still points to
    // clears it.
    if (fmLookupTables == this)
        fmLookupTables = nullptr;
}

void TfmLookupTables::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    paTop = new QFrame(this);
    paTop->setObjectName(QStringLiteral("paTop"));
    paTop->setFrameShape(QFrame::Panel);
    paTop->setFixedHeight(41);
    buClose = new QPushButton(paTop);
    buClose->setObjectName(QStringLiteral("buClose"));
    buClose->setGeometry(8, 8, 75, 25);
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
    layout->addWidget(paTop);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(body, 1);

    dnLookup = new vandra::ui::DBNavigator(this);
    dnLookup->setObjectName(QStringLiteral("dnLookup"));
    dnLookup->setVisibleButtons(BrowseButtons);
    dnLookup->setFixedSize(BrowseNavigatorWidth, NavigatorHeight);
    dnLookup->onClick = [this](NavigateButton) { dnLookupClick(); };
    body->addWidget(dnLookup);

    dbgLookup = new vandra::ui::DBGrid(this);
    dbgLookup->setObjectName(QStringLiteral("dbgLookup"));
    // ShowLookupTable reads TABLENAME and READONLY from the dataset, not from these columns, so
    // READONLY needs no column here.
    dbgLookup->setColumns({{QStringLiteral("TABLENAME"), {}, 0}, {QStringLiteral("DESCRIPTION"), {}, 660}});
    dbgLookup->setReadOnly(true);
    dbgLookup->onDblClick = [this] { dbgLookupDblClick(); };
    body->addWidget(dbgLookup, 1);

    auto* tableRow = new QHBoxLayout;
    edLookupTable = new QLineEdit(this);
    edLookupTable->setObjectName(QStringLiteral("edLookupTable"));
    edLookupTable->setFixedWidth(200);
    tableRow->addWidget(edLookupTable);
    laReadOnly = new QLabel(this);
    laReadOnly->setObjectName(QStringLiteral("laReadOnly"));
    laReadOnly->setVisible(false);
    tableRow->addWidget(laReadOnly);
    tableRow->addStretch(1);
    dnLookupTable = new vandra::ui::DBNavigator(this);
    dnLookupTable->setObjectName(QStringLiteral("dnLookupTable"));
    dnLookupTable->setVisibleButtons(EditingButtons);
    dnLookupTable->setFixedSize(EditingNavigatorWidth, NavigatorHeight);
    tableRow->addWidget(dnLookupTable);
    body->addLayout(tableRow);

    dbgLookupTable = new vandra::ui::DBGrid(this);
    dbgLookupTable->setObjectName(QStringLiteral("dbgLookupTable"));
    body->addWidget(dbgLookupTable, 2);

    // Each navigator shares its data source with the grid it serves, so both work on the same
    // current row.
    vandra::data::DataSource& dsLookup = dmGlobal->dataSource(QStringLiteral("dsLookup"));
    dnLookup->setDataSource(&dsLookup);
    dbgLookup->setDataSource(&dsLookup);
    dnLookupTable->setDataSource(dmGlobal->dsLookupTable);
    dbgLookupTable->setDataSource(dmGlobal->dsLookupTable);
}

void TfmLookupTables::FormCreate()
{
    setWindowTitle(text(Str::LookupTablesCaption));
    buClose->setText(text(Str::LookupTablesClose));
    laReadOnly->setText(text(Str::LookupTablesReadOnly));
}

void TfmLookupTables::FormShow()
{
    // The position of a hint in the list is the numeric value of its button. The loop stops at the
    // shorter of the two counts: surplus hints are ignored, and buttons without one keep what they
    // had.
    const QStringList hints = vandra::text::parseCommaText(text(Str::LookupTablesNavigatorHints));
    for (int i = 0; i < hints.size() && i < vandra::ui::NavigateButtonCount; ++i) {
        dnLookup->setHint(NavigateButton(i), hints.at(i));
        dnLookupTable->setHint(NavigateButton(i), hints.at(i));
    }
}

void TfmLookupTables::FormActivate()
{
    // Once per showing: coming back from a message box or another window must not move the list or
    // re-show the table (which would post or drop the user's edit).
    if (m_prepared)
        return;
    m_prepared = true;
    // The connection comes first because the tables are opened over it, and First settles which
    // row ShowLookupTable reads, so the window starts with the first table of the list.
    dmGlobal->Connect();
    dmGlobal->lookup->Open();
    dmGlobal->lookup->First();
    ShowLookupTable();
    buClose->setFocus();
}

void TfmLookupTables::ShowLookupTable()
{
    vandra::data::Table& shown = *dmGlobal->LookupTable;
    // This comes before any control is touched: if the post is refused, the name, the read-only
    // label and the buttons still describe the table that stays shown.
    postPendingEdit(shown);
    const vandra::data::Table& list = *dmGlobal->lookup;
    const QString tableName = list.FieldByName(QStringLiteral("TABLENAME"))->AsString();
    // NULL counts as not read-only, the data module's rule for an empty yes/no.
    const bool readOnly = list.FieldByName(QStringLiteral("READONLY"))->AsBoolean();
    edLookupTable->setText(tableName);
    laReadOnly->setVisible(readOnly);
    dbgLookupTable->setReadOnly(readOnly);
    // A read-only table gets the four moving buttons at width 96, any other all nine at 216; list
    // and width must switch together.
    dnLookupTable->setVisibleButtons(readOnly ? BrowseButtons : EditingButtons);
    dnLookupTable->setFixedWidth(readOnly ? BrowseNavigatorWidth : EditingNavigatorWidth);
    shown.Close();
    // The table's open checks the name against the catalogue: a name that is not there is refused
    // with the data layer's message and never reaches SQL.
    shown.SetTableName(tableName);
    shown.Open();
}

void TfmLookupTables::FormCloseQuery(bool& canClose)
{
    // The edit has to be settled here, while the close can still be refused; FormClose closes the
    // tables without looking for one.
    postPendingEdit(*dmGlobal->LookupTable);
    canClose = true;
}

void TfmLookupTables::FormClose(vandra::ui::CloseAction&)
{
    // Clearing the flag lets the next activation connect and open the tables again.
    m_prepared = false;
    dmGlobal->lookup->Close();
    dmGlobal->LookupTable->Close();
    dmGlobal->Disconnect();
    // Undoes the disabling done by the main window when it opened this one; without it the command
    // would stay greyed after the first use.
    if (fmMaster)
        fmMaster->setCommandEnabled(EditorCommand::LookupTables, true);
}

} // namespace kolvik
