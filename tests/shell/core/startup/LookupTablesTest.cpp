// The lookup-table editor over the shell's data module, on both database kinds.
#include <QTest>
#include <QToolButton>
#include "ShellFixture.h"
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "shell/core/dmglobal.h"
#include "shell/core/lookups.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;
using vandra::test::Kind;
using vandra::test::TestDatabase;
using vandra::ui::NavigateButton;

// Runs the lookup-table editor against SQLite and PostgreSQL. Two datasets of the shared data
// module drive it: the current row of `lookup` names a table, and a double-click or the list's
// navigator opens that table in `LookupTable`, after posting an edit still pending there. SetUp
// builds and chooses a database, marks contctry read-only and disconnects, so the window must
// connect when it is activated. The tests move the datasets directly or through the window, then
// check stored rows through `reader`, a separate connection that does not see unposted edits.
class LookupTables : public ShellRun, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        ShellRun::SetUp();
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        db = std::make_unique<TestDatabase>(GetParam());
        useFolder(db->folder());
        {
            // The building connection lives in its own scope and is gone before the reader opens
            // the finished database.
            vandra::data::Connection builder;
            builder.open(db->connectionString());
            vandra::schema::buildDatabase(builder, {});
        }
        reader.open(db->connectionString());
        // Smith is the one row of `who`; the later checks that count a single row depend on it.
        // Norway gives the read-only table a value to recognise.
        reader.execute("insert into who (WHO, LASTNAME) values ('JS', 'Smith')");
        reader.execute("insert into contctry (CONTINNT, COUNTRY) values ('Europe', 'Norway')");
        start("abc");
        dialogs->expectModal("fmSelectDB", [](Form& form) {
            static_cast<TfmSelectDB&>(form).buSelect->click();
            return ModalResult::None;
        });
        master->miSelectDatabaseClick();
        // Needs the connection that the choice has just opened, so it comes before Disconnect.
        // After that, a connection can only come from the window.
        markReadOnly("contctry");
        dmGlobal->Disconnect();
    }
    void TearDown() override
    {
        // Users go before what they use: first the window, then the reader, then the shell, and
        // last the database they were all working on.
        window.reset();
        reader.close();
        ShellRun::TearDown();
        db.reset();
    }

    // Metadata rows are written through the data module, which stores yes/no in the database's form.
    void markReadOnly(const QString& tableName)
    {
        vandra::data::Table& list = *dmGlobal->lookup;
        list.Open();
        // A missing row returns from this helper with a fatal failure; as the helper is called
        // from SetUp, GoogleTest then skips the test body.
        ASSERT_TRUE(list.Locate("TABLENAME", tableName));
        list.Edit();
        list.FieldByName("READONLY")->SetAsBoolean(true);
        list.Post();
        list.Close();
    }
    void addLookupRow(const QString& tableName)
    {
        // The list has to be open already. This neither opens nor closes it, so that several rows
        // can be added in one go.
        vandra::data::Table& list = *dmGlobal->lookup;
        list.Append();
        list.FieldByName("TABLENAME")->SetAsString(tableName);
        list.FieldByName("DESCRIPTION")->SetAsString("a table of the metadata");
        list.Post();
    }
    void openWindow()
    {
        window = std::make_unique<TfmLookupTables>();
        window->setGeometry(master->geometry());
        window->show();
        // The window connects on activation and not on construction, so the connection can be
        // checked only after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(dmGlobal->Connected());
    }
    // The list's current row shown as a double-click shows it.
    void showListRow(const QString& tableName)
    {
        // Moving the list alone does not change the table shown. The handler is then called
        // directly, without a mouse event or any dependence on where the row is drawn.
        ASSERT_TRUE(dmGlobal->lookup->Locate("TABLENAME", tableName));
        window->dbgLookupDblClick();
    }
    // One dataset object serves each table in turn, so TableName, State and Active change behind
    // this reference when another table is shown.
    vandra::data::Table& shown() const { return *dmGlobal->LookupTable; }
    QString whoName(const QString& who)
    {
        // Asks the database and not the grid's dataset, so an edit counts here only once it has
        // been posted.
        return reader.scalar("select LASTNAME from who where WHO = ?", {who}).toString();
    }
    // Edits the first row of `who` in the grid's dataset, leaving it unposted.
    void editSmith(const QString& lastName)
    {
        ASSERT_TRUE(shown().Locate("WHO", "JS"));
        shown().Edit();
        shown().FieldByName("LASTNAME")->SetAsString(lastName);
    }
    // A new `who` row with the key of an existing one: its post is refused by the database.
    void insertDuplicateSmith()
    {
        shown().Append();
        shown().FieldByName("WHO")->SetAsString("JS");
        shown().FieldByName("LASTNAME")->SetAsString("Twin");
    }

    std::unique_ptr<TestDatabase> db;
    vandra::data::Connection reader;
    std::unique_ptr<TfmLookupTables> window;
};

// Walks the button numbers upwards, so the result follows the enumeration's order. The lists it is
// compared with must be written in that same order.
QList<NavigateButton> visibleButtons(const vandra::ui::DBNavigator& navigator)
{
    QList<NavigateButton> buttons;
    for (int i = 0; i < vandra::ui::NavigateButtonCount; ++i)
        if (navigator.isButtonVisible(NavigateButton(i)))
            buttons << NavigateButton(i);
    return buttons;
}

const QList<NavigateButton> FourButtons{NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                        NavigateButton::Last};
// The five buttons beyond FourButtons all serve changes to the data, which is why a read-only
// table goes without them.
const QList<NavigateButton> NineButtons{NavigateButton::First,  NavigateButton::Prior, NavigateButton::Next,
                                        NavigateButton::Last,   NavigateButton::Insert, NavigateButton::Delete,
                                        NavigateButton::Edit,   NavigateButton::Post,   NavigateButton::Cancel};

TEST_P(LookupTables, ActivationShowsTheFirstListedTableWithTheWindowsTexts)
{
    openWindow();
    EXPECT_EQ(window->windowTitle(), "VNX Kolvik -- Lookup Tables");
    EXPECT_EQ(window->buClose->text(), "Close");
    EXPECT_TRUE(window->buClose->hasFocus());
    // Record numbers start at 1, while the grid model's rows start at 0; the tests below convert
    // between the two.
    EXPECT_EQ(dmGlobal->lookup->RecNo(), 1);
    // The name is read from the list and not written out, so the test does not depend on which
    // table happens to come first.
    const QString first = dmGlobal->lookup->FieldByName("TABLENAME")->AsString();
    EXPECT_EQ(window->edLookupTable->text(), first);
    EXPECT_TRUE(shown().Active());
    EXPECT_EQ(shown().TableName(), first);
    EXPECT_EQ(window->dnLookupTable->button(NavigateButton::Post)->toolTip(), "Post");
    EXPECT_EQ(window->dnLookup->button(NavigateButton::Last)->statusTip(), "Last record");
}

TEST_P(LookupTables, TheReadOnlyMarkDecidesGridNavigatorAndLabel)
{
    openWindow();
    showListRow("contctry");
    EXPECT_EQ(window->edLookupTable->text(), "contctry");
    // isHidden reports the label's own state, whether or not the windows above it are on screen.
    EXPECT_FALSE(window->laReadOnly->isHidden());
    EXPECT_EQ(window->laReadOnly->text(), "Read Only");
    EXPECT_TRUE(window->dbgLookupTable->readOnly());
    EXPECT_EQ(visibleButtons(*window->dnLookupTable), FourButtons);
    // Each button takes 24 pixels: 4 buttons make 96 here, and the 9 of an editable table make 216
    // below. The navigator shrinks with its buttons.
    EXPECT_EQ(window->dnLookupTable->width(), 96);
    EXPECT_EQ(shown().FieldByName("COUNTRY")->AsString(), "Norway");

    // the list's navigator shows the table it moves to: the next one is editable
    window->dnLookup->button(NavigateButton::Next)->click();
    // This relies on contctry not being the last row of the list, as Next would then have nowhere
    // to go.
    EXPECT_NE(window->edLookupTable->text(), "contctry");
    EXPECT_EQ(shown().TableName(), window->edLookupTable->text());
    EXPECT_TRUE(window->laReadOnly->isHidden());
    EXPECT_FALSE(window->dbgLookupTable->readOnly());
    EXPECT_EQ(visibleButtons(*window->dnLookupTable), NineButtons);
    EXPECT_EQ(window->dnLookupTable->width(), 216);
}

TEST_P(LookupTables, OnlyADoubleClickOrTheListNavigatorChangesTheTableShown)
{
    openWindow();
    const QString first = window->edLookupTable->text();
    window->dbgLookup->setFocus();
    // The arrow key moves the list to its second row, so from here on the current row and the
    // table shown differ on purpose.
    QTest::keyClick(window->dbgLookup, Qt::Key_Down);
    ASSERT_EQ(dmGlobal->lookup->RecNo(), 2);
    EXPECT_EQ(window->edLookupTable->text(), first);
    EXPECT_EQ(shown().TableName(), first);
    // coming back to the window from another changes nothing either
    QWidget other;
    other.show();
    // Activation is also what first fills the window. Leaving and returning activates it a second
    // time, which must neither reset the row to 1 nor load another table.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(dmGlobal->lookup->RecNo(), 2);
    EXPECT_EQ(shown().TableName(), first);

    // Model row 1 is record 2, the row the list already stands on, so the change that follows
    // comes from the double-click and not from a move.
    const QRect row = window->dbgLookup->visualRect(window->dbgLookup->model()->index(1, 0));
    // Item views take mouse events on their viewport, and visualRect gives its rectangle in the
    // viewport's coordinates.
    QTest::mouseDClick(window->dbgLookup->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(window->edLookupTable->text(), dmGlobal->lookup->FieldByName("TABLENAME")->AsString());
    EXPECT_NE(window->edLookupTable->text(), first);
    EXPECT_EQ(shown().TableName(), window->edLookupTable->text());
}

TEST_P(LookupTables, AnEditLeftInTheGridIsPostedAndStampedBeforeAnotherTableIsShown)
{
    openWindow();
    showListRow("who");
    editSmith("Smythe");
    window->dnLookup->button(NavigateButton::Next)->click();
    EXPECT_NE(shown().TableName(), "who");
    EXPECT_EQ(whoName("JS"), "Smythe");
    // The post also stamps the row with the user's initials: the shell was started with abc, and
    // ABC is stored.
    EXPECT_EQ(reader.scalar("select REVWHO from who where WHO = 'JS'").toString(), "ABC");
}

TEST_P(LookupTables, ARefusedPostShowsItsErrorAndKeepsTheTableWithItsEdit)
{
    openWindow();
    showListRow("who");
    insertDuplicateSmith();
    dialogs->expectApplicationError("");
    window->dnLookup->button(NavigateButton::Next)->click();
    // Nothing left in the queue means that the expected error really was shown.
    EXPECT_EQ(dialogs->remaining(), 0);
    EXPECT_EQ(window->edLookupTable->text(), "who");
    EXPECT_EQ(shown().TableName(), "who");
    // The row is still in insert state with its values, so the user loses nothing, and the switch
    // to the next table did not take place.
    EXPECT_EQ(shown().State(), DatasetState::Insert);
    EXPECT_EQ(shown().FieldByName("LASTNAME")->AsString(), "Twin");
    EXPECT_EQ(reader.scalar("select count(*) from who").toInt(), 1);

    // the user mends the key; the next switch posts it
    shown().FieldByName("WHO")->SetAsString("TW");
    // No new Append is needed. The pending row now has the free key TW, so the same click that
    // failed before can post it and move on.
    window->dnLookup->button(NavigateButton::Next)->click();
    EXPECT_NE(shown().TableName(), "who");
    EXPECT_EQ(whoName("TW"), "Twin");
}

TEST_P(LookupTables, ClosingPostsTheEditDisconnectsAndEnablesTheCommand)
{
    // The window is created directly here and not through the main window, so the command is
    // disabled by hand; otherwise its being enabled after the close would prove nothing.
    master->setCommandEnabled(EditorCommand::LookupTables, false);
    openWindow();
    showListRow("who");
    editSmith("Smythe");
    window->buClose->click();
    // The fixture still owns the closed window, so its state can be read.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(whoName("JS"), "Smythe");
    EXPECT_FALSE(dmGlobal->Connected());
    EXPECT_FALSE(dmGlobal->lookup->Active());
    EXPECT_FALSE(shown().Active());
    EXPECT_TRUE(master->miLookupTables->isEnabled());
    EXPECT_TRUE(master->sbLookupTables->isEnabled());
}

TEST_P(LookupTables, AClosingWhosePostIsRefusedKeepsTheWindowOpenWithTheEdit)
{
    openWindow();
    showListRow("who");
    insertDuplicateSmith();
    dialogs->expectApplicationError("");
    window->close();
    EXPECT_EQ(dialogs->remaining(), 0);
    EXPECT_TRUE(window->isVisible());
    // The connection has to survive the refused close, since the pending row still needs it to be
    // posted.
    EXPECT_TRUE(dmGlobal->Connected());
    EXPECT_EQ(shown().State(), DatasetState::Insert);

    // Cancel drops the pending row. The second close then has nothing to post and goes through,
    // leaving Smith as the one stored row.
    window->dnLookupTable->button(NavigateButton::Cancel)->click();
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(reader.scalar("select count(*) from who").toInt(), 1);
}

TEST_P(LookupTables, ATableNamedInTheListThatDoesNotExistIsRefusedAndTheWindowStaysUsable)
{
    // The second name would empty `who` if it were run as part of a statement; the row count of 1
    // checked below shows that it was not.
    const QStringList missing{"nosuchtable", "who;delete who"};
    // SetUp left the data module disconnected. It is connected just to add the rows, then
    // disconnected again so that the window starts as in the other tests.
    dmGlobal->Connect();
    dmGlobal->lookup->Open();
    for (const QString& name : missing)
        addLookupRow(name);
    dmGlobal->Disconnect();
    openWindow();
    for (const QString& name : missing) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(dmGlobal->lookup->Locate("TABLENAME", name));
        // Record 5, for example, is model row 4. The number is read after Locate, because the
        // list's order decides where the added names stand.
        const QModelIndex cell = window->dbgLookup->model()->index(dmGlobal->lookup->RecNo() - 1, 0);
        dialogs->expectApplicationError(QString("Table '%1' does not exist").arg(name));
        QTest::mouseDClick(window->dbgLookup->viewport(), Qt::LeftButton, {},
                           window->dbgLookup->visualRect(cell).center());
        EXPECT_EQ(dialogs->remaining(), 0);
        // A refused name leaves no table open, not even the one shown before.
        EXPECT_FALSE(shown().Active());
        EXPECT_EQ(reader.scalar("select count(*) from who").toInt(), 1);

        // Showing a good table in each round proves that the window has recovered, and gives the
        // next bad name an open table to replace.
        showListRow("contctry");
        EXPECT_TRUE(shown().Active());
        EXPECT_EQ(shown().FieldByName("COUNTRY")->AsString(), "Norway");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LookupTables, ::testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         [](const auto& info) { return vandra::test::kindName(info.param).toStdString(); });

} // namespace
} // namespace kolvik::test
