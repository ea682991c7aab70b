// Opening the editors from the main window, and the hints export.
#include <QApplication>
#include <QFile>
#include "ShellFixture.h"
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/text/TextFile.h"
#include "schema/Builder.h"
#include "platform/ui/Hints.h"
#include "platform/ui/testing/CaptionFit.h"
#include "shell/core/HintsExport.h"
#include "shell/core/dmglobal.h"
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include "shell/core/placeholders.h"
#include "shell/core/pickers/dpqueries.h"

namespace kolvik::test {
namespace {

using vandra::test::Kind;
using vandra::test::TestDatabase;

// Opens editors from the main window and compares the application's state before, during and
// after: enabled commands, the connection and the set of named top-level windows, gathered here in
// sorted order so that two snapshots can be compared. The fixture chooses a database and then
// disconnects, so an editor has to connect for itself. Dialog handlers are queued before the click
// that needs them, because the click returns only once the modal window is done. Replaced
// factories outlive a test, so TearDown clears them. The later tests look at the hints export and
// at window frames and captions.
QStringList topLevelNames()
{
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->objectName().isEmpty())
            names << widget->objectName();
    names.sort();
    return names;
}

class Launch : public ShellWithDatabase {
protected:
    void SetUp() override
    {
        ShellWithDatabase::SetUp();
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(master->miDeposit->isEnabled());
        // The database stays chosen while its connection is closed, so a connection seen inside an
        // editor is one that opening the editor made.
        dmGlobal->Disconnect();
    }
    void TearDown() override
    {
        // Factories are registered through a free function and not on the fixture, so without this
        // loop a lambda from one test would build the editors of the next.
        for (const EditorCommandInfo& info : editorCommands())
            setEditorFactory(info.command, {});
        ShellWithDatabase::TearDown();
    }
};

// One command with the names of the windows it adds. The names need no particular order, since the
// test sorts them after joining them to the earlier snapshot.
struct LaunchCase {
    EditorCommand command;
    QStringList windows;  // the editor and its pick dialogs while it is open
};

class LaunchEditor : public Launch, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchEditor, DisablesOnlyItsCommandWhileOpenAndConnectsUntilClosed)
{
    const LaunchCase& c = GetParam();
    const EditorCommandInfo& info = editorCommand(c.command);
    const QStringList before = topLevelNames();
    // One other command is switched off first, to tell an editor that enables just its own command
    // on closing from one that enables them all. Resource serves as this marker, except when
    // Resource itself is under test; then Mine takes its place.
    master->setCommandEnabled(EditorCommand::Resource == c.command ? EditorCommand::Mine : EditorCommand::Resource,
                              false);
    // This handler runs while the click below is still inside the modal editor, so its checks see
    // the open state; the checks after the click see the closed one.
    dialogs->expectModal(info.instance, [&](Form& editor) {
        // The lookup-table editor connects when it becomes the active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        EXPECT_FALSE(master->menuItem(c.command)->isEnabled());
        EXPECT_FALSE(master->speedButton(c.command)->isEnabled());
        EXPECT_TRUE(dmGlobal->Connected());
        EXPECT_FALSE(fmStartInfo->isVisible());
        // The editor covers the main window exactly, with the same position and size.
        EXPECT_EQ(editor.geometry(), master->geometry());
        QStringList expected = before + c.windows;
        // Appending breaks the sorted order, and the case lists are not sorted themselves:
        // fmSelNTS is written after fmSelectRef but sorts before it, as capital N comes before
        // small e.
        expected.sort();
        EXPECT_EQ(topLevelNames(), expected);
        return ModalResult::Ok;
    });
    master->speedButton(c.command)->click();
    EXPECT_TRUE(master->commandEnabled(c.command));
    EXPECT_FALSE(dmGlobal->Connected());
    // Qt lists hidden top-level widgets too, so an equal snapshot means that the editor and its
    // pick dialogs were destroyed, not just hidden.
    EXPECT_EQ(topLevelNames(), before);
    // the others keep their state
    EXPECT_FALSE(master->commandEnabled(EditorCommand::Resource == c.command ? EditorCommand::Mine
                                                                             : EditorCommand::Resource));
    EXPECT_TRUE(master->miRefreshSummaryTables->isEnabled());
}

// Each case is named after its menu item, such as miMine, which keeps the names unique and within
// the letters, digits and underscores that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Commands, LaunchEditor,
    ::testing::Values(
        LaunchCase{EditorCommand::DepositGroup, {"fmDepGroup", "fmSelectBySQL", "fmSelectRef", "fmSelNTS"}},
        LaunchCase{EditorCommand::Deposit, {"fmDeposit", "fmSelectBySQL", "fmSelectRef", "fmSelNTS", "fmDPQueries"}},
        LaunchCase{EditorCommand::Mine, {"fmMine", "fmSelectBySQL", "fmSelectRef"}},
        LaunchCase{EditorCommand::Production, {"fmProduction", "fmSelectBySQL", "fmSelectRef"}},
        LaunchCase{EditorCommand::Resource, {"fmResource", "fmSelectBySQL", "fmSelectRef"}},
        LaunchCase{EditorCommand::References,
                   {"fmReferences", "fmSelectRef", "fmSelectJournal", "fmSelectNewsname", "fmSelectSvol"}},
        LaunchCase{EditorCommand::LookupTables, {"fmLookupTables"}}),
    [](const auto& info) { return editorCommand(info.param.command).menuItem.toStdString(); });

// The factory throws before there is a form, so no modal window is queued, only the error. The
// command must come back on this path too, although no editor was there to be closed.
TEST_F(Launch, AnEditorThatFailsToBuildLeavesItsCommandUsable)
{
    for (EditorCommand command : {EditorCommand::Mine, EditorCommand::LookupTables}) {
        setEditorFactory(command, []() -> std::unique_ptr<vandra::ui::Form> {
            throw vandra::data::DataError("the window could not be built");
        });
        dialogs->expectApplicationError("the window could not be built");
        master->menuItem(command)->trigger();
        EXPECT_TRUE(master->commandEnabled(command));
        EXPECT_FALSE(fmStartInfo->isVisible());
        EXPECT_FALSE(dmGlobal->Connected());
    }
}

// Records that a window received its close event.
class CloseWatch : public QObject {
public:
    // Keeps a reference to the caller's flag, so the flag has to outlive the watcher. It also
    // stays readable after the watched window has been destroyed.
    explicit CloseWatch(bool& closed) : m_closed(closed) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            m_closed = true;
        // False passes the event on to the window; true would swallow the close event and the
        // window would never handle it.
        return false;
    }

private:
    bool& m_closed;
};

// A deposit editor with a Query button beside the stored-query browser, opened after the previous editor
// has closed the connection, in a database with this many stored queries.
class DepositWithQueries : public Launch, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        // The test's factory captures its local variables by reference and must not stay
        // registered once the test has returned. The editor factory is cleared by the base class.
        setPickDialogFactory(PickDialog::DPQueries, {});
        Launch::TearDown();
    }
};

TEST_P(DepositWithQueries, EnablesTheQueryButtonOnlyForListedQueriesAndClosesAnOpenBrowser)
{
    const int queries = GetParam();
    {
        // The inner scope destroys this connection before the editor is opened, so the views are
        // in place and their writer is gone.
        vandra::data::Connection connection;
        connection.open(db.connectionString());
        // With the parameter 1 this creates the single view Q_0; with 0 the loop does not run and
        // the button is expected to be disabled.
        for (int i = 0; i < queries; ++i)
            connection.execute(QString("create view Q_%1 as select DEPNO from dpgeol").arg(i));
    }
    setEditorFactory(EditorCommand::Deposit, [] {
        // The placeholder has no Query button of its own here, so one is added under the object
        // name buQuery, by which the check below finds it too. The editor is its parent and
        // deletes it.
        auto editor = std::make_unique<TfmPlaceholderEditor>(EditorCommand::Deposit);
        (new QPushButton(editor.get()))->setObjectName("buQuery");
        return std::unique_ptr<Form>(std::move(editor));
    });
    // Ownership of the browser goes to whoever calls the factory. QPointer turns null when the
    // object is deleted, where a plain pointer would dangle.
    QPointer<Form> browser;
    setPickDialogFactory(PickDialog::DPQueries, [&] {
        auto dialog = std::make_unique<TfmDPQueries>();
        browser = dialog.get();
        return std::unique_ptr<Form>(std::move(dialog));
    });
    bool browserClosed = false;
    CloseWatch closeWatch(browserClosed);
    dialogs->expectModal("fmDeposit", [&](Form& editor) {
        EXPECT_EQ(editor.findChild<QPushButton*>("buQuery")->isEnabled(), queries > 0);
        // The browser is shown from inside the editor's handler and is left open on purpose, so
        // that closing the editor has to deal with it.
        browser->show();
        browser->installEventFilter(&closeWatch);
        return ModalResult::Ok;
    });
    master->miDepositClick();
    // Two separate facts: the browser no longer exists, and it had received a close event before
    // it went.
    EXPECT_TRUE(browser.isNull());
    EXPECT_TRUE(browserClosed);
}

INSTANTIATE_TEST_SUITE_P(Queries, DepositWithQueries, ::testing::Values(0, 1));

TEST_F(Launch, AnEditorOpenedAfterAnAbortedChoiceReportsTheMissingConnection)
{
    dialogs->expectModal("fmSelectDB", [](Form& form) {
        static_cast<TfmSelectDB&>(form).buAbort->click();
        return ModalResult::None;
    });
    master->miSelectDatabaseClick();
    // The aborted choice leaves the commands enabled, which is how an editor can be opened with no
    // database behind it.
    EXPECT_TRUE(master->commandEnabled(EditorCommand::Mine));
    // The editor window and the error are both queued before the click, since both come up during
    // it.
    dialogs->expectModal("fmMine", [](Form&) { return ModalResult::Ok; });
    dialogs->expectApplicationError("No database has been selected");
    master->miMineClick();
    EXPECT_TRUE(master->commandEnabled(EditorCommand::Mine));
    // The editor never got to hide the progress window.
    EXPECT_FALSE(fmStartInfo->isVisible());
}

TEST_F(Launch, HintsExportWritesOneFilePerEditorIntoTheTemporaryFolder)
{
    QTemporaryDir temp;
    const QByteArray previous = qgetenv("TMPDIR");
    // On Unix, Qt takes the temporary folder from TMPDIR. Pointing it at a private folder tells
    // the test where the files go and lets QTemporaryDir delete them.
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    dialogs->expectMessage(MessageKind::Plain, "Hints files saved");
    master->SaveAllHints();
    // Put back before the checks, because a failing ASSERT below returns at once and would leave
    // the variable changed for later tests.
    qputenv("TMPDIR", previous);
    // The prefix opens both the file name and each line: mn gives mnKolvikHints.txt, holding mn, a
    // tab, buClose, a tab and the hint.
    for (const char* prefix : {"dg", "dp", "mn", "pr", "rs", "rf"}) {
        const QString path = temp.path() + "/" + prefix + "KolvikHints.txt";
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_EQ(vandra::text::readTextLines(path), QStringList({QString(prefix) + "\tbuClose\tClose|Close this window"}));
    }
    // The lookup-table editor's controls carry no hints of their own.
    EXPECT_EQ(vandra::text::readTextLines(temp.path() + "/lkKolvikHints.txt"),
              QStringList({"lk\tbuClose\t", "lk\tdbgLookup\t", "lk\tdbgLookupTable\t", "lk\tdnLookup\t",
                           "lk\tdnLookupTable\t", "lk\tedLookupTable\t", "lk\tpaTop\t"}));
}

using MainWindow = ShellRun;

TEST_F(MainWindow, TheStartUpProgressWindowIsCentredOverTheMainWindow)
{
    create("abc");
    ASSERT_TRUE(fmStartInfo->isVisible());
    // A centred position follows from the sizes of both windows, so a new size for either one
    // calls for new numbers here.
    EXPECT_EQ(fmStartInfo->pos(), QPoint(232, 231));
}

TEST_F(MainWindow, HasAFixedBorderWithMinimizeAndCloseOnly)
{
    start("abc");
    const Qt::WindowFlags flags = master->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // A request for 1000 by 700 has to come back as 800 by 572, which shows that the size is fixed
    // and not merely the initial one.
    master->resize(1000, 700);
    EXPECT_EQ(master->size(), QSize(800, 572));
}

TEST_F(MainWindow, WindowsHoldTheirCaptionsWhole)
{
    using vandra::ui::testing::clippedCaptions;
    // Declared ahead of the windows, so it is in force while they are built and still is when the
    // local ones are destroyed.
    const vandra::ui::testing::WindowFontScope font;
    start("abc");
    TfmSelectDB chooser;
    TfmPlaceholderEditor editor(EditorCommand::DepositGroup);
    // The element type is spelled out because the four pointers differ in type and a bare list
    // could not be deduced.
    for (const QWidget* window : std::initializer_list<const QWidget*>{master.get(), fmStartInfo, &chooser, &editor})
        EXPECT_TRUE(clippedCaptions(*window).isEmpty())
            << window->objectName().toStdString() << ":\n" << clippedCaptions(*window).join('\n').toStdString();
}

TEST(FormHintLines, ListNamedControlsButLabelsSortedWithoutDuplicatesAndWithEmptyHints)
{
    QWidget form;
    auto* b = new QPushButton(&form);
    b->setObjectName("buB");
    vandra::ui::setHint(b, "Bee|The bee button");
    auto* a = new QLineEdit(&form);
    a->setObjectName("edA");
    auto* dup = new QPushButton(&form);
    // BUB equals buB once case is ignored. The two collapse into one line, which keeps the
    // spelling of the first button.
    dup->setObjectName("BUB");
    vandra::ui::setHint(dup, "Bee|The bee button");
    (new QLabel(&form))->setObjectName("laLabel");
    new QPushButton(&form);  // unnamed: not a control of the form description
    // Five children give two lines: the label and the unnamed button are left out and the
    // duplicate is merged. edA has no hint, so its line ends with the tab.
    EXPECT_EQ(formHintLines(form, "xx"), QStringList({"xx\tbuB\tBee|The bee button", "xx\tedA\t"}));
}

} // namespace
} // namespace kolvik::test
