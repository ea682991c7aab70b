/*
 * Builds the main window and steers the run from start to editors. Construction creates the
 * controls, then the data module and tab lists, unless the initials say the start was cancelled;
 * the first showing fixes edit or browse mode. The editor commands stay disabled until a database
 * has been chosen and its version record read. Each command is disabled while its window is open,
 * and the window is built afresh for each use and destroyed afterwards. The global dmGlobal points
 * at the module this window owns, so nothing may use it once the window is gone.
 */
#include "shell/core/mastform.h"

#include <utility>
#include <vector>
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>
#include <QVBoxLayout>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Initials.h"
#include "shell/core/HintsExport.h"
#include "shell/core/ShellStrings.h"
#include "shell/core/customiz.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/seldb.h"
#include "shell/core/startinf.h"
#include "shell/core/startup.h"
#include "shell/core/summary/SummaryBuilder.h"
#include "shell/core/tabconfig.h"

namespace kolvik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

TfmMaster* fmMaster = nullptr;

namespace {

// Applied twice: before the controls are built and again at the end of FormCreate.
constexpr int FormWidth = 800;
constexpr int FormHeight = 572;

QFrame* panel(const char* name, QWidget* parent, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(geometry);
    return frame;
}

// The deposit editor's Query button serves only when the stored-query browser lists a query. The list
// is filled when the editor connects the database, after the windows are created, so the button follows it.
void enableQueryButton(const QWidget& depositEditor, const QWidget& queryBrowser)
{
    // The controls are looked up by object name, so renaming either one in its own window would
    // silently break this link. An editor without the button is left alone.
    auto* buQuery = depositEditor.findChild<QAbstractButton*>(QStringLiteral("buQuery"));
    if (!buQuery)
        return;
    const auto* queries = queryBrowser.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    const auto follow = [buQuery, queries] { buQuery->setEnabled(queries && queries->count() > 0); };
    follow();
    // Without a list the button has just been disabled and stays so.
    if (!queries)
        return;
    const QAbstractItemModel* list = queries->model();
    // The button is the context object of the connections, so Qt drops them when it is destroyed.
    // That matters because runEditor destroys the editor before the browser. The model is taken
    // once: a model set on the combo box later would not be followed.
    QObject::connect(list, &QAbstractItemModel::rowsInserted, buQuery, follow);
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, buQuery, follow);
    QObject::connect(list, &QAbstractItemModel::modelReset, buQuery, follow);
}

void showProgress(const QString& label)
{
    if (fmStartInfo)
        fmStartInfo->showProgress(label);
}

} // namespace

TfmMaster::TfmMaster(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmMaster"));
    fmMaster = this;
    // The controls must exist before FormCreate, which sets their captions and enabled states.
    createControls();
    FormCreate();
}

TfmMaster::~TfmMaster()
{
    // Runs in the destructor's body, so the data module is gone before Qt deletes the child
    // widgets.
    FormDestroy();
    if (fmMaster == this)
        fmMaster = nullptr;
}

void TfmMaster::createControls()
{
    setBorderStyle(vandra::ui::BorderStyle::Single);
    setBorderIcons(vandra::ui::BorderIcon::SystemMenu | vandra::ui::BorderIcon::Minimize);
    // The size of the form's description, which the progress window is centred on while the
    // creation runs.
    setClientSize(FormWidth, FormHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    layout->setMenuBar(MainMenu1);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("paClient"));
    client->setFixedSize(792, 526);
    layout->addWidget(client);

    // Menus and items are created without text; setCaptions fills them in afterwards.
    auto menu = [this](const char* name) {
        QMenu* m = MainMenu1->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [this](QMenu* m, const char* name, void (TfmMaster::*handler)()) {
        QAction* action = m->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        connectHandler(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    miFile = menu("miFile");
    miSelectDatabase = item(miFile, "miSelectDatabase", &TfmMaster::miSelectDatabaseClick);
    miExit = item(miFile, "miExit", &TfmMaster::miExitClick);
    miEdit = menu("miEdit");
    miDepositGroup = item(miEdit, "miDepositGroup", &TfmMaster::miDepositGroupClick);
    miDeposit = item(miEdit, "miDeposit", &TfmMaster::miDepositClick);
    miMine = item(miEdit, "miMine", &TfmMaster::miMineClick);
    miProduction = item(miEdit, "miProduction", &TfmMaster::miProductionClick);
    miResource = item(miEdit, "miResource", &TfmMaster::miResourceClick);
    miReferences = item(miEdit, "miReferences", &TfmMaster::miReferencesClick);
    miEdit->addSeparator();
    miLookupTables = item(miEdit, "miLookupTables", &TfmMaster::miLookupTablesClick);
    miEdit->addSeparator();
    miCustomizeTabPages = item(miEdit, "miCustomizeTabPages", &TfmMaster::miCustomizeTabPagesClick);
    miTools = menu("miTools");
    miRefreshSummaryTables = item(miTools, "miRefreshSummaryTables", &TfmMaster::miRefreshSummaryTablesClick);
    miHelp = menu("miHelp");
    miHints = item(miHelp, "miHints", &TfmMaster::miHintsClick);
    miHints->setVisible(false);
    miHints->setEnabled(false);
    miHelp->addSeparator();
    miAbout = item(miHelp, "miAbout", &TfmMaster::miAboutClick);

    paTop = panel("paTop", client, {0, 0, 792, 41});
    paLeft = panel("paLeft", paTop, {0, 0, 675, 41});
    // The left panel ends at 675 and the right one starts at 792 - 85 = 707, which leaves 32
    // pixels for the centre. Seven speed buttons of 95 from offset 5 end at 670, just inside the
    // left panel.
    paRight = panel("paRight", paTop, {792 - 85, 0, 85, 41});
    paCenter = panel("paCenter", paTop, {675, 0, 792 - 85 - 675, 41});
    // The order must match editorCommands(), since items and commands are paired by index: the
    // entry at index 2 gets miMine here and becomes sbMine below. A new command needs a place in
    // this list and among the sb members as well.
    const QList<QAction*> editorItems{miDepositGroup, miDeposit,    miMine,        miProduction,
                                      miResource,     miReferences, miLookupTables};
    QList<QToolButton*> buttons;
    for (int i = 0; i < editorCommands().size(); ++i) {
        const EditorCommandInfo& info = editorCommands().at(i);
        auto* button = new QToolButton(paLeft);
        button->setObjectName(info.speedButton);
        button->setGeometry(5 + 95 * i, 7, 95, 25);
        QAction* action = editorItems.at(i);
        // Going through the action means one handler serves both ways in, and Qt ignores the
        // trigger while the action is disabled.
        connectHandler(button, &QToolButton::clicked, this, [action] { action->trigger(); });
        m_menuItems.insert(info.command, action);
        m_speedButtons.insert(info.command, button);
        buttons << button;
    }
    sbDepositGroup = buttons.at(0);
    sbDeposit = buttons.at(1);
    sbMine = buttons.at(2);
    sbProduction = buttons.at(3);
    sbResource = buttons.at(4);
    sbReferences = buttons.at(5);
    sbLookupTables = buttons.at(6);
    buExit = new QPushButton(paRight);
    buExit->setObjectName(QStringLiteral("buExit"));
    buExit->setGeometry(5, 7, 75, 25);
    connectHandler(buExit, &QPushButton::clicked, this, [this] { buExitClick(); });

    laDbversionDBNAME = new QLabel(QStringLiteral("     "), client);
    laDbversionDBNAME->setObjectName(QStringLiteral("laDbversionDBNAME"));
    laDbversionDBNAME->setGeometry(10, 60, 770, 28);
    QFont nameFont = laDbversionDBNAME->font();
    nameFont.setBold(true);
    nameFont.setPixelSize(19);
    laDbversionDBNAME->setFont(nameFont);
    meDbversionDBTEXT = new QPlainTextEdit(client);
    meDbversionDBTEXT->setObjectName(QStringLiteral("meDbversionDBTEXT"));
    meDbversionDBTEXT->setGeometry(10, 100, 591, 150);
    meDbversionDBTEXT->setFrameStyle(QFrame::NoFrame);
    meDbversionDBTEXT->setReadOnly(true);
    meDbversionDBTEXT->setBackgroundRole(QPalette::Window);
    meDbversionDBTEXT->viewport()->setAutoFillBackground(false);
    QFont memoFont = meDbversionDBTEXT->font();
    memoFont.setPixelSize(13);
    meDbversionDBTEXT->setFont(memoFont);
    laApplicationName = new QLabel(client);
    laApplicationName->setObjectName(QStringLiteral("laApplicationName"));
    laApplicationName->setGeometry(10, 500, 770, 22);
    QFont versionFont = laApplicationName->font();
    versionFont.setBold(true);
    versionFont.setPixelSize(16);
    laApplicationName->setFont(versionFont);
    laApplicationName->setText(text(Str::VersionText));
}

void TfmMaster::FormCreate()
{
    // UserInitials must be set before this window is constructed. For a cancelled start no data
    // module is made and dmGlobal stays null.
    if (UserInitials != vandra::ui::CancelledInitials) {
        showProgress(text(Str::ProgressBuildingDataModule));
        m_dataModule = std::make_unique<TdmGlobal>();
        // m_dataModule owns the object; the global is only a second pointer to it, cleared in
        // FormDestroy.
        dmGlobal = m_dataModule.get();
        showProgress(text(Str::ProgressPreparingMainForm));
        // Done before the tabs are loaded, so that "abc" and "ABC" lead to the same user's tabs.
        UserInitials = QLocale().toUpper(UserInitials);
        // "ZZZ" typed in another case passed the check above: its tab file is read or written before
        // the start is refused below.
        BuildStandardTabLists();
        LoadUserTabs(QDir::currentPath(), UserInitials);
        // Asks whether the user's tabs are the standard ones, so both lists have to be filled by
        // now.
        CheckTabConfiguration();
    }
    setCaptions();
    move(0, 0);
    setClientSize(FormWidth, FormHeight);
    // Nothing can be edited before a database is chosen; miSelectDatabaseClick enables the
    // commands.
    EnableEditorCommands(false);
    if (UserInitials == vandra::ui::CancelledInitials) {
        // miTools is not listed because its single item was already disabled by
        // EnableEditorCommands.
        for (QMenu* menu : {miFile, miEdit, miHelp}) {
            menu->setEnabled(false);
            menu->menuAction()->setEnabled(false);
        }
        for (QToolButton* button : std::as_const(m_speedButtons))
            button->setEnabled(false);
        dialogs().showMessage(text(Str::InitialsCancelled));
        // The constructor still returns normally, so whoever creates the window has to ask
        // Terminated() before showing it.
        m_terminated = true;
        RequestTermination();
    }
}

// Gives a command's menu item and speed button the same caption. A call after FormShow would put
// the editing title back on miEdit even in browse mode.
void TfmMaster::setCaptions()
{
    setWindowTitle(text(Str::MainCaption));
    miFile->setTitle(text(Str::MenuFile));
    miSelectDatabase->setText(text(Str::MenuSelectDatabase));
    miExit->setText(text(Str::MenuExit));
    miEdit->setTitle(text(Str::MenuEdit));
    for (const EditorCommandInfo& info : editorCommands()) {
        menuItem(info.command)->setText(text(info.caption));
        speedButton(info.command)->setText(text(info.caption));
    }
    miCustomizeTabPages->setText(text(Str::MenuCustomizeTabs));
    miTools->setTitle(text(Str::MenuTools));
    miRefreshSummaryTables->setText(text(Str::MenuRefreshSummaryTables));
    miHelp->setTitle(text(Str::MenuHelp));
    miHints->setText(text(Str::MenuHints));
    miAbout->setText(text(Str::MenuAbout));
    buExit->setText(text(Str::ButtonExit));
}

void TfmMaster::FormShow()
{
    if (m_modeFixed)
        return;
    // Set before the question is asked, so that a further showing, even during the question,
    // neither asks again nor appends the browse suffix a second time.
    m_modeFixed = true;
    // Under any other program name the run is browse-only without a question. Otherwise only Yes
    // to the browse question turns editing off; any other answer allows it.
    if (ProgramName != QLatin1String("KolvikADO"))
        EditingAllowed = false;
    else
        EditingAllowed = dialogs().confirm(text(Str::BrowseQuestion), vandra::ui::Buttons::YesNo) != ModalResult::Yes;
    if (EditingAllowed) {
        miEdit->setTitle(text(Str::MenuEdit));
    } else {
        miEdit->setTitle(text(Str::MenuBrowse));
        laApplicationName->setText(laApplicationName->text() + text(Str::BrowseModeSuffix));
    }
    // The progress window stays up through the whole start and goes only once the mode is known.
    if (fmStartInfo)
        fmStartInfo->hide();
}

void TfmMaster::FormDestroy()
{
    // The global is cleared before the module is destroyed, so it never points at a dead object. A
    // different module set there meanwhile is left alone.
    if (dmGlobal == m_dataModule.get())
        dmGlobal = nullptr;
    m_dataModule.reset();
    ClearTabLists();
}

// Keeps the menu item and speed button in step. The command must be one of editorCommands(): for
// an unregistered one the lookups give null, which is dereferenced here.
void TfmMaster::setCommandEnabled(EditorCommand command, bool enabled)
{
    menuItem(command)->setEnabled(enabled);
    speedButton(command)->setEnabled(enabled);
}

bool TfmMaster::commandEnabled(EditorCommand command) const
{
    return menuItem(command)->isEnabled() && speedButton(command)->isEnabled();
}

void TfmMaster::EnableEditorCommands(bool enabled)
{
    for (const EditorCommandInfo& info : editorCommands())
        setCommandEnabled(info.command, enabled);
    // Rebuilding the summary tables is no editor command, but it needs a chosen database just as
    // they do.
    miRefreshSummaryTables->setEnabled(enabled);
}

// It only ever disables, so EnableEditorCommands(true) has to run first or commands switched off
// for an earlier database would stay off. Commands without a master table are skipped and stay as
// they are.
void TfmMaster::DisableEmptyEditors()
{
    for (const EditorCommandInfo& info : editorCommands()) {
        if (info.masterTable.isEmpty())
            continue;
        vandra::data::Table& table = dmGlobal->table(info.masterTable);
        table.Open();
        // Read into a variable because the table is closed before the answer is used.
        const bool empty = table.IsEmpty();
        table.Close();
        if (empty)
            setCommandEnabled(info.command, false);
    }
}

void TfmMaster::CheckTabConfiguration()
{
    if (!UserTabsAreStandard())
        dialogs().warning(text(Str::TabConfigurationWarning));
}

void TfmMaster::miSelectDatabaseClick()
{
    {
        // The inner block destroys the chooser before the database is read.
        TfmSelectDB chooser;
        dialogs().showModal(chooser);
    }
    // An empty connection string means no database was chosen; the commands and the version shown
    // then stay as they were.
    if (TerminationRequested() || dmGlobal->ConnectionString().isEmpty())
        return;
    // Comes before the enabling because it throws for a database it does not accept, which ends
    // the handler here.
    showDatabaseVersion();
    EnableEditorCommands(true);
    repaint();
    if (EditingAllowed) {
        miRefreshSummaryTables->setEnabled(true);
    } else {
        // Browsing an empty table has no use, so those commands are taken away again, as is the
        // rebuild that EnableEditorCommands has just allowed. With editing allowed, empty editors
        // stay open to a first record.
        DisableEmptyEditors();
        miRefreshSummaryTables->setEnabled(false);
    }
}

void TfmMaster::showDatabaseVersion()
{
    QString name;
    QStringList lines;
    vandra::data::Table& dbversion = *dmGlobal->dbversion;
    try {
        dbversion.Open();
        // The guard sits inside the try block, so when reading a field fails the table is closed
        // before the handler below disconnects.
        auto closeTable = qScopeGuard([&] { dbversion.Close(); });
        // An empty version table is accepted; the name and text are then shown blank.
        if (!dbversion.IsEmpty()) {
            dbversion.First();
            auto value = [&](const char* column) { return dbversion.FieldByName(QString::fromLatin1(column)); };
            name = value("DBNAME")->AsString();
            if (!value("DBREL")->IsNull())
                lines << value("DBREL")->AsString();
            // The blank lines are added even when a value is NULL: with only DBREL "5" and
            // DBAGENCY "X" set, the text is "5", two blank lines, then "X".
            lines << QString();
            if (!value("COMPBY")->IsNull())
                lines << value("COMPBY")->AsString();
            lines << QString();
            if (!value("DBAGENCY")->IsNull())
                lines << value("DBAGENCY")->AsString();
        }
    } catch (const vandra::data::DataError& error) {
        // Not a Vandra database: leave the choice as if it had been aborted.
        dmGlobal->Disconnect();
        // Emptying the string matters beyond this call: it is what miSelectDatabaseClick tests to
        // see whether a database is chosen.
        dmGlobal->SetConnectionString(QString());
        throw vandra::data::DataError(text(Str::NotAVandraDatabase).arg(DataLinkFileName, error.message()));
    }
    // Reached only when the read succeeded, so a refused database leaves the earlier text in
    // place.
    laDbversionDBNAME->setText(name);
    meDbversionDBTEXT->setPlainText(lines.join(u'\n'));
}

void TfmMaster::runEditor(EditorCommand command)
{
    const EditorCommandInfo& info = editorCommand(command);
    // Disabled before the build starts, so the editor cannot be opened twice.
    setCommandEnabled(command, false);
    if (fmStartInfo) {
        fmStartInfo->showProgress(text(Str::ProgressBuildingForm));
        repaint();
    }
    // The editor is at index 0 and the pick dialogs follow in the order of info.pickDialogs.
    std::vector<std::unique_ptr<vandra::ui::Form>> windows;
    // Declared after the vector, so it runs before the vector is destroyed, whether the method
    // returns or throws.
    auto release = qScopeGuard([&] {
        // The editor hides the progress window once it has prepared itself; one that failed to build
        // or to show must not leave it over the main window.
        if (fmStartInfo)
            fmStartInfo->hide();
        // Reset while the windows still exist, so that no handler set for them outlives them.
        vandra::ui::setApplicationHintHandler({});
        // The stored-query browser is shown without being modal and may still be open: closing it
        // first lets it close its query.
        for (auto& window : windows) {
            if (window->isVisible())
                window->close();
            // Windows go one at a time from the front, the editor before its dialogs.
            window.reset();
        }
    });
    try {
        windows.push_back(createEditor(command));
        for (PickDialog dialog : info.pickDialogs)
            windows.push_back(createPickDialog(dialog));
    } catch (...) {
        // The command stays usable after a window failed to build.
        setCommandEnabled(command, true);
        throw;
    }
    vandra::ui::Form& editor = *windows.front();
    // Dialogs start one place after the editor: a browser at index 0 of pickDialogs is
    // windows.at(1).
    if (const qsizetype browser = info.pickDialogs.indexOf(PickDialog::DPQueries); browser >= 0)
        enableQueryButton(editor, *windows.at(size_t(browser) + 1));
    editor.setGeometry(geometry());
    // Blocks until the editor is closed; only then does the guard above release the windows.
    dialogs().showModal(editor);
}

// Like runEditor, but without pick dialogs or a progress window. TfmLookupTables::FormClose
// enables the command again, so only a failed build has to do it here.
void TfmMaster::miLookupTablesClick()
{
    setCommandEnabled(EditorCommand::LookupTables, false);
    std::unique_ptr<vandra::ui::Form> editor;
    try {
        editor = createEditor(EditorCommand::LookupTables);
    } catch (...) {
        setCommandEnabled(EditorCommand::LookupTables, true);
        throw;
    }
    editor->setGeometry(geometry());
    dialogs().showModal(*editor);
}

void TfmMaster::miCustomizeTabPagesClick()
{
    TfmCustomize dialog;
    dialogs().showModal(dialog);
}

void TfmMaster::miRefreshSummaryTablesClick()
{
    if (dialogs().confirm(text(Str::RefreshSummaryQuestion), vandra::ui::Buttons::OkCancel) != ModalResult::Ok)
        return;
    // A connection of its own and one transaction: a failure leaves the derived tables and map-sheet rows
    // as they were, and its error reaches the default error box instead of the success message. The new
    // map-sheet rows are stamped by the data module's own posting rules for their table.
    {
        // Cursor and connection live in this block, so both are gone before the success message
        // appears.
        vandra::ui::SqlWaitCursor cursor;
        vandra::data::Connection connection;
        connection.open(QStringLiteral("File Name=") + DataLinkFileName);
        const auto stamp = [](vandra::data::Table& row) {
            // A table without a BeforePost rule leaves the row unstamped.
            if (const auto& beforePost = dmGlobal->table(row.TableName()).BeforePost)
                beforePost(row);
        };
        SummaryBuilder(connection, SummaryPolicy::shell(), nullptr, stamp).Build();
    }
    dialogs().information(text(Str::SummaryTablesRebuilt));
}

void TfmMaster::miAboutClick()
{
    dialogs().information(text(Str::AboutText));
}

void TfmMaster::SaveAllHints()
{
    vandra::ui::WaitCursor wait;
    for (EditorCommand command : hintsExportOrder()) {
        // Each editor is built but never shown, and is destroyed before the next one is made.
        // Building one may read dmGlobal, as the lookup window does, so the data module must
        // exist.
        const std::unique_ptr<vandra::ui::Form> window = createEditor(command);
        SaveFormHints(*window, editorCommand(command).hintsPrefix);
    }
    dialogs().showMessage(text(Str::HintsSaved));
}

} // namespace kolvik
