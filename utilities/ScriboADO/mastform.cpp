/*
 * Builds the editor's main window and turns its clicks into a filter on tabledoc, a change of
 * database or a refresh of the panels. The type and group controls end in applyFilter, which
 * narrows tabledoc, and columndoc follows as its detail. Handlers that change the filter, the row
 * or a USED tick finish with UpdateEditStates, because the panels do not notice such changes
 * themselves. The tables and the connection belong to the data module passed in, which must
 * outlive the window.
 */
#include "utilities/ScriboADO/mastform.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RadioGroup.h"
#include "utilities/ScriboADO/DocPanel.h"
#include "utilities/ScriboADO/dmglob1.h"
#include "utilities/ScriboADO/seldb.h"

namespace scribo {

namespace {

constexpr int kWidth = 800, kHeight = 544;
// Index of "All Tables" in kTypeChoices; it has to move with that entry when choices are added or
// reordered.
constexpr int kAllTables = 4;

// The radio group's items with their filters; "Data" shows the deposit tables whatever the group box
// displays, and only "Data" shows the group box.
struct TypeChoice {
    const char* item;
    // An empty filter means no filtering, and applyFilter then leaves the table unfiltered.
    const char* filter;
};
// The position counts as well as the text: the click handler takes the radio index as the index
// here and treats 0 as "Data".
const TypeChoice kTypeChoices[] = {
    {"Data", "(TABLETYPE = 'Data') and (TABLEGROUP = 'Deposits')"},
    {"Lookup", "TABLETYPE = 'Lookup'"},
    {"Junction", "TABLETYPE = 'Junction'"},
    {"Service", "TABLETYPE = 'Service'"},
    {"All Tables", ""},
};
// These texts are compared with TABLEGROUP and placed between single quotes in the filter, so an
// entry must match the stored value and hold no apostrophe.
const QStringList kGroups{"Deposits", "Deposit Groups", "Mines", "Production", "Resources", "References"};

// The order of the fields is their order on the screen; the entry marked true becomes the memo
// beside the lines.
const DocPanelDescription kTablePanel{
    "paTabledoc",
    "dnTabledoc",
    {{"Table Name:", "TABLENAME"}, {"Table Type:", "TABLETYPE"}, {"Table Caption:", "ECAPTION"},
     {"KRNX Table Description:", "TABLEDESC", true}},
    "dbcbTableUsed",
    "Table Used by Compiler",
    "dbmTableCompilerDescription"};
// Four single lines here, the last at 52 + 3 * 26 = 130, well inside the panel's height of 210.
const DocPanelDescription kColumnPanel{
    "paColumndoc",
    "dnColumndoc",
    {{"Field Name:", "FIELDNAME"}, {"Field Type:", "FIELDTYPE"}, {"Field Size:", "FIELDSIZE"},
     {"Field Caption:", "ECAPTION"}, {"KRNX Field Description:", "FIELDDESC", true}},
    "dbcbFieldUsed",
    " Field Used by Compiler",
    "dbmFieldCompilerDescription"};

QPushButton* addButton(QWidget* parent, const QString& name, const QString& caption, int x)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(x, 8, 105, 25);
    return button;
}

} // namespace

TfmMaster::TfmMaster(TdmGlobal& global, QWidget* parent)
    : Form(parent), m_global(global), m_linkFolder(QCoreApplication::applicationDirPath())
{
    setObjectName(QStringLiteral("fmMaster"));
    setWindowTitle(QStringLiteral("Vandra -- Scriba"));
    setBorderStyle(vandra::ui::BorderStyle::Dialog);
    setBorderIcons(vandra::ui::BorderIcon::SystemMenu | vandra::ui::BorderIcon::Minimize);

    buSelectDB = addButton(this, QStringLiteral("buSelectDB"), QStringLiteral("Select Database"), 8);
    buReset = addButton(this, QStringLiteral("buReset"), QStringLiteral("Reset All"), 121);
    buExit = addButton(this, QStringLiteral("buExit"), QStringLiteral("Exit"), kWidth - 113);

    rgSelectTableType = new vandra::ui::RadioGroup(QString(), this);
    rgSelectTableType->setObjectName(QStringLiteral("rgSelectTableType"));
    // Five columns: the items side by side.
    delete rgSelectTableType->layout();
    // A widget holds one layout at a time, so the old one has to be deleted before this one can
    // install itself.
    new QHBoxLayout(rgSelectTableType);
    QStringList items;
    for (const TypeChoice& choice : kTypeChoices)
        items << QLatin1String(choice.item);
    rgSelectTableType->setItems(items);
    rgSelectTableType->setItemIndex(kAllTables);
    rgSelectTableType->setGeometry(8, 40, 520, 44);
    // Assigned after the first selection is made, so that selection cannot reach the handler while
    // the panels do not exist yet.
    rgSelectTableType->onClick = [this] { rgSelectTableTypeClick(); };

    cbDBGroups = new vandra::ui::ComboBox(this, vandra::ui::ComboBox::Style::DropDownList);
    cbDBGroups->setObjectName(QStringLiteral("cbDBGroups"));
    cbDBGroups->setItems(kGroups);
    cbDBGroups->setItemIndex(0);
    cbDBGroups->setGeometry(540, 52, 160, 23);
    cbDBGroups->setVisible(false);
    cbDBGroups->onClick = [this] { cbDBGroupsClick(); };

    // The upper panel ends at 92 + 200 = 292 and the lower one runs from 298 to 508, just above
    // the version text at 516.
    tablePanel = std::make_unique<DocPanel>(this, &m_global.dsTabledoc, kTablePanel, QRect(8, 92, kWidth - 16, 200));
    columnPanel = std::make_unique<DocPanel>(this, &m_global.dsColumndoc, kColumnPanel, QRect(8, 298, kWidth - 16, 210));
    // Shortcuts to controls that the panels created; the window does not own them through these
    // pointers.
    dnTabledoc = tablePanel->navigator;
    dbcbTableUsed = tablePanel->used;
    dbmTableCompilerDescription = tablePanel->description;
    dnColumndoc = columnPanel->navigator;
    dbcbFieldUsed = columnPanel->used;
    dbmFieldCompilerDescription = columnPanel->description;

    // Sits at 170 in the table panel, below the description memo, which ends at 160. It starts
    // hidden because no table is current yet.
    dbcbTableOrdered = new vandra::ui::DBCheckBox(QStringLiteral("Detail Table is Ordered"), tablePanel->panel);
    dbcbTableOrdered->setObjectName(QStringLiteral("dbcbTableOrdered"));
    dbcbTableOrdered->setDataSource(&m_global.dsTabledoc);
    dbcbTableOrdered->setDataField(QStringLiteral("ORDERED"));
    dbcbTableOrdered->setGeometry(580, 170, 192, 21);
    dbcbTableOrdered->setVisible(false);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(8, kHeight - 28, kWidth - 16, 20);

    dnTabledoc->onClick = [this](vandra::ui::NavigateButton) { dnTabledocClick(); };
    dnColumndoc->onClick = [this](vandra::ui::NavigateButton) { dnColumndocClick(); };
    connectHandler(dbcbTableUsed, &QCheckBox::clicked, this, [this] { dbcbTableUsedClick(); });
    connectHandler(dbcbFieldUsed, &QCheckBox::clicked, this, [this] { dbcbFieldUsedClick(); });
    connectHandler(buSelectDB, &QPushButton::clicked, this, [this] { buSelectDBClick(); });
    connectHandler(buReset, &QPushButton::clicked, this, [this] { buResetClick(); });
    connectHandler(buExit, &QPushButton::clicked, this, [this] { buExitClick(); });
    // Called last, when all the controls exist.
    FormCreate();
}

// Defined here, where DocPanel is a complete type, as the unique_ptr members need; the header only
// declares the class.
TfmMaster::~TfmMaster() = default;

void TfmMaster::FormCreate()
{
    // The primary screen can be null, so it is tested before use. On a screen of 1920 by 1080 the
    // window goes to (560, 254).
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    move((screen.width() - kWidth) / 2, (screen.height() - 572) / 2);
    setClientSize(kWidth, kHeight);
}

void TfmMaster::FormShow()
{
    // ConnectionMode is read when the window is shown, so a value set after construction still
    // appears.
    Label1->setText(QStringLiteral("Scribo -- Release 3.5 ") + ConnectionMode + QStringLiteral(" (3.19 -- 2003-06-01)"));
}

void TfmMaster::FormClose(vandra::ui::CloseAction&)
{
    // The detail closes before its master, and both before the connection they use.
    m_global.columndoc.Close();
    m_global.tabledoc.Close();
    m_global.Database1.close();
}

void TfmMaster::buSelectDBClick()
{
    TfmSelectDB fmSelectDB(m_global, m_linkFolder, this);
    const QRect main = frameGeometry();
    fmSelectDB.move(main.left() + (main.width() - fmSelectDB.frameGeometry().width()) / 2,
                    main.top() + (main.height() - fmSelectDB.frameGeometry().height()) / 2);
    vandra::ui::dialogs().showModal(fmSelectDB);
    // With nothing to choose from, the program ends; the return keeps the code below from opening
    // tables on a closed connection.
    if (fmSelectDB.HaltRequested()) {
        close();
        QCoreApplication::exit(0);
        return;
    }
    // Aborting the chooser also closes a database that was open before, so there may be nothing to
    // open here.
    if (!m_global.Database1.isOpen())
        return;
    m_global.OpenTables();
    UpdateEditStates();
}

void TfmMaster::buResetClick()
{
    m_global.Database1.close();
    // The handler is called directly after the choice changes, so that the filter is dropped and
    // the group box hidden as well.
    if (rgSelectTableType->itemIndex() != kAllTables) {
        rgSelectTableType->setItemIndex(kAllTables);
        rgSelectTableTypeClick();
    }
}

void TfmMaster::buExitClick()
{
    close();
}

void TfmMaster::applyFilter(const QString& filter)
{
    vandra::data::Table& tabledoc = m_global.tabledoc;
    // Filtering is off while the text changes, so the table is never filtered by a half-made
    // setting, and comes back on only for a text that is not empty.
    tabledoc.SetFiltered(false);
    tabledoc.SetFilter(filter);
    tabledoc.SetFiltered(!filter.isEmpty());
}

void TfmMaster::rgSelectTableTypeClick()
{
    const int index = rgSelectTableType->itemIndex();
    if (index < 0)
        return;
    applyFilter(QLatin1String(kTypeChoices[index].filter));
    // Index 0 is "Data", the one choice that the groups divide further.
    cbDBGroups->setVisible(index == 0);
    UpdateEditStates();
}

void TfmMaster::cbDBGroupsClick()
{
    const int index = cbDBGroups->itemIndex();
    if (index < 0)
        return;
    // Index 2, for example, gives (TABLETYPE = 'Data') and (TABLEGROUP = 'Mines').
    applyFilter(QStringLiteral("(TABLETYPE = 'Data') and (TABLEGROUP = '%1')").arg(kGroups.at(index)));
    dnTabledocClick();
}

void TfmMaster::dnTabledocClick()
{
    // A move in tabledoc changes the columns shown too, so both panels are refreshed, not just the
    // upper one.
    UpdateEditStates();
}

void TfmMaster::dnColumndocClick()
{
    UpdateEditStates();
}

void TfmMaster::dbcbTableUsedClick()
{
    // The tick decides whether the description memo is grey, so it has to be evaluated again at
    // once.
    UpdateEditStates();
}

void TfmMaster::dbcbFieldUsedClick()
{
    UpdateEditStates();
}

void TfmMaster::showOrderedBox()
{
    const vandra::data::Table& tabledoc = m_global.tabledoc;
    // Active and IsEmpty are tested before the fields are read, so a closed or empty table simply
    // hides the box. A "Data" table whose TABLEPARENT is "[none]" hides it too; one that names a
    // parent shows it.
    const bool detail = tabledoc.Active() && !tabledoc.IsEmpty()
                        && tabledoc.FieldByName(QStringLiteral("TABLETYPE"))->AsString() == QLatin1String("Data")
                        && tabledoc.FieldByName(QStringLiteral("TABLEPARENT"))->AsString() != QLatin1String("[none]");
    dbcbTableOrdered->setVisible(detail);
}

void TfmMaster::UpdateEditStates()
{
    tablePanel->UpdateEditState();
    columnPanel->UpdateEditState();
    // The ordered box follows the current table wherever it changes, so that a filter that moves to
    // a lookup table cannot leave it showing.
    showOrderedBox();
}

} // namespace scribo
