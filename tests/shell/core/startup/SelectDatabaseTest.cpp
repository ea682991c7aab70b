// Choosing the database: the chooser's list, the file dialog, failed and aborted choices, the version
// record and the commands a choice enables.
#include <QFile>
#include <QTest>
#include "ShellFixture.h"
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/datalink/DataLink.h"
#include "schema/Builder.h"
#include "shell/core/dmglobal.h"

namespace kolvik::test {
namespace {

using vandra::test::Kind;
using vandra::test::TestDatabase;

// Chooses databases through the chooser dialog and checks what each choice leaves behind:
// DataLinkFileName, the connection string, the version display and the enabled commands. The
// chooser lists link files from the fixture's folder by name, which is why empty files made here
// are enough to test the filter; without a match, the file dialog supplies the path.
// DataLinkFileName holds the folder until Select turns it into a file path, so checks inside the
// chooser and after it expect different values. Database changes made by a test come before the
// choice that reads them.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A data-link file naming an SQLite file that does not exist.
void writeBrokenLink(const QString& path)
{
    vandra::datalink::DataLink link;
    // The path is absolute, in the link's own folder, and the file name turns up again in the
    // error the test expects.
    link.dataSource = QFileInfo(path).absolutePath() + "/missing.sqlite";
    vandra::datalink::writeDataLinkFile(path, link);
}

TfmSelectDB& chooser(Form& form)
{
    // The cast is unchecked. It holds because the handlers are queued under the name fmSelectDB.
    return static_cast<TfmSelectDB&>(form);
}

// Has the signature that `select` takes, so it can be passed as the handler itself. None leaves it
// to the click to close the chooser or keep it open.
ModalResult pressSelect(TfmSelectDB& f)
{
    f.buSelect->click();
    return ModalResult::None;
}

class SelectDatabase : public ShellRun, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        ShellRun::SetUp();
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        db = std::make_unique<TestDatabase>(GetParam());
        useFolder(db->folder());
    }
    void TearDown() override
    {
        // The main window goes first and the database last, after the shell has let go of it.
        master.reset();
        ShellRun::TearDown();
        db.reset();
    }
    // Without demo data the tables are built but not filled with the demonstration survey, which
    // suits tests that go on to alter the version record.
    void build(bool withDemoData = true)
    {
        vandra::data::Connection connection;
        connection.open(db->connectionString());
        vandra::schema::BuildOptions options;
        options.withDemoData = withDemoData;
        vandra::schema::buildDatabase(connection, options);
    }
    void exec(const QString& sql)
    {
        vandra::data::Connection connection;
        connection.open(db->connectionString());
        connection.execute(sql);
    }
    // Runs File > Select Database with the chooser driven by act.
    void select(const std::function<ModalResult(TfmSelectDB&)>& act)
    {
        // act is copied into the handler, so the queued entry does not depend on the parameter.
        dialogs->expectModal("fmSelectDB", [act](Form& form) { return act(chooser(form)); });
        master->miSelectDatabaseClick();
    }
    // The names come in the order of editorCommands(), with the refresh item last, and the
    // comparisons depend on that order.
    QStringList enabledCommands() const
    {
        QStringList names;
        for (const EditorCommandInfo& info : editorCommands())
            if (master->commandEnabled(info.command))
                names << info.menuItem;
        if (master->miRefreshSummaryTables->isEnabled())
            names << "miRefreshSummaryTables";
        return names;
    }

    std::unique_ptr<TestDatabase> db;
};

// Written in the order in which enabledCommands() returns the names, so a new command has to be
// entered at its right place.
const QStringList AllCommands{"miDepositGroup", "miDeposit",     "miMine",        "miProduction",
                              "miResource",     "miReferences", "miLookupTables", "miRefreshSummaryTables"};

TEST_P(SelectDatabase, ConnectsTheFirstListedLinkAndShowsTheVersionRecord)
{
    build();
    start("abc");
    // Five blanks are the label's text before any choice; a later test uses them to show that a
    // refused database did not touch the display.
    EXPECT_EQ(master->laDbversionDBNAME->text(), "     ");
    // The name lacks the vandra part, so the list must still hold a single entry.
    touch(db->folder() + "/zzz.udl");
    select([&](TfmSelectDB& f) {
        EXPECT_EQ(f.windowTitle(), "VNX - Select Database");
        EXPECT_EQ(f.lbAlias->count(), 1);
        EXPECT_EQ(f.lbAlias->currentItem()->text(), "vandra_test.udl");
        EXPECT_EQ(DataLinkFileName, db->folder());
        return pressSelect(f);
    });
    EXPECT_TRUE(dmGlobal->Connected());
    // A file from the list is named without its folder in the connection string, while
    // DataLinkFileName gets the full path.
    EXPECT_EQ(dmGlobal->ConnectionString(), "File Name=vandra_test.udl");
    EXPECT_EQ(DataLinkFileName, db->folder() + "/vandra_test.udl");
    EXPECT_EQ(master->laDbversionDBNAME->text(), "Vandra Demo Database");
    // Release, compilers and survey are set apart by one empty line each.
    EXPECT_EQ(master->meDbversionDBTEXT->toPlainText(),
              "Vandra schema release 3.21\n\nVandra project compilers\n\nVandra demonstration survey");
    EXPECT_EQ(enabledCommands(), AllCommands);
}

TEST_P(SelectDatabase, InBrowseModeDisablesTheEditorsOfEmptyMasterTablesAndTheRefresh)
{
    build();
    exec("DELETE FROM mine");
    // Yes as the second argument is what sets this run apart from the other tests and brings on
    // the stricter enabling.
    start("abc", ModalResult::Yes);
    select(pressSelect);
    // Compared with AllCommands, miMine is missing because its table was emptied, and
    // miRefreshSummaryTables is missing although nothing was done to the summary tables.
    EXPECT_EQ(enabledCommands(),
              QStringList({"miDepositGroup", "miDeposit", "miProduction", "miResource", "miReferences",
                           "miLookupTables"}));
    EXPECT_FALSE(dmGlobal->mine->Active());
}

TEST_P(SelectDatabase, AVersionRecordWithoutCompilerLeavesTwoEmptyLines)
{
    build();
    exec("UPDATE dbversion SET COMPBY = NULL");
    start("abc");
    select(pressSelect);
    // Three line breaks stand between the texts, not the four that would remain if the compilers'
    // text were simply blank: its own line goes, and two empty lines are left.
    EXPECT_EQ(master->meDbversionDBTEXT->toPlainText(),
              "Vandra schema release 3.21\n\n\nVandra demonstration survey");
}

TEST_P(SelectDatabase, ADatabaseWithoutVersionRowsIsAcceptedWithAnEmptyDisplay)
{
    build(false);
    exec("DELETE FROM dbversion");
    start("abc");
    select(pressSelect);
    // Empty, and no longer five blanks, so the display was updated even though there was no record
    // to show.
    EXPECT_EQ(master->laDbversionDBNAME->text(), "");
    EXPECT_EQ(master->meDbversionDBTEXT->toPlainText(), "");
    EXPECT_EQ(enabledCommands(), AllCommands);
}

TEST_P(SelectDatabase, ADatabaseWithoutVersionTableIsRefusedAndNothingIsEnabled)
{
    build(false);
    exec("DROP TABLE dbversion");
    start("abc");
    // The chooser and the error are both queued before the trigger, in the order in which they
    // appear.
    dialogs->expectModal("fmSelectDB", [](Form& form) { return pressSelect(chooser(form)); });
    dialogs->expectApplicationError("does not hold a Vandra database");
    master->miSelectDatabase->trigger();
    EXPECT_TRUE(enabledCommands().isEmpty());
    // The link itself works and only the content is refused, so the connection and its string have
    // to be taken back.
    EXPECT_FALSE(dmGlobal->Connected());
    EXPECT_EQ(dmGlobal->ConnectionString(), "");
    EXPECT_EQ(master->laDbversionDBNAME->text(), "     ");
}

TEST_P(SelectDatabase, AFailedLinkKeepsTheChooserOpenAndALaterSelectBuildsThePathAfresh)
{
    build();
    // The name sorts ahead of vandra_test.udl, since 0 comes before t, and so it is the entry
    // selected when the chooser opens.
    writeBrokenLink(db->folder() + "/Vandra_0broken.udl");
    start("abc");
    dialogs->expectModal("fmSelectDB", [&](Form& form) {
        TfmSelectDB& f = chooser(form);
        EXPECT_EQ(f.lbAlias->currentItem()->text(), "Vandra_0broken.udl");
        f.buSelect->click();
        // The failed attempt has already changed DataLinkFileName, but the chooser is still there
        // for a second try within the same handler.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(DataLinkFileName, db->folder() + "/Vandra_0broken.udl");
        f.lbAlias->setCurrentRow(1);
        f.buSelect->click();
        return ModalResult::None;
    });
    dialogs->expectApplicationError("missing.sqlite");
    master->miSelectDatabaseClick();
    // Had the second Select added to the path of the first, the broken link's name would still be
    // in it.
    EXPECT_EQ(DataLinkFileName, db->folder() + "/vandra_test.udl");
    EXPECT_EQ(enabledCommands(), AllCommands);
}

TEST_P(SelectDatabase, AbortWhileConnectedKeepsTheOpenDatabaseAndLaterClearsTheChoice)
{
    build();
    start("abc");
    select(pressSelect);
    const QString chosen = db->folder() + "/vandra_test.udl";
    select([](TfmSelectDB& f) {
        f.buAbort->click();
        return ModalResult::Abort;  // closes the chooser should the click have left it open
    });
    EXPECT_TRUE(dmGlobal->Connected());
    EXPECT_EQ(dmGlobal->ConnectionString(), "File Name=vandra_test.udl");
    // While a database is open, Abort changes nothing: path, string, display and commands are as
    // the first choice left them.
    EXPECT_EQ(DataLinkFileName, chosen);
    EXPECT_EQ(master->laDbversionDBNAME->text(), "Vandra Demo Database");
    EXPECT_EQ(enabledCommands(), AllCommands);

    // Once an editor has closed the connection, Abort empties the choice.
    dmGlobal->Disconnect();
    select([](TfmSelectDB& f) {
        f.buAbort->click();
        return ModalResult::Abort;
    });
    EXPECT_EQ(dmGlobal->ConnectionString(), "");
    // Without a connection the same button sets the path back to the folder and empties the
    // string. The version text and the commands stay.
    EXPECT_EQ(DataLinkFileName, db->folder());
    EXPECT_EQ(master->laDbversionDBNAME->text(), "Vandra Demo Database");
    EXPECT_EQ(enabledCommands(), AllCommands);
}

TEST_P(SelectDatabase, ReturnInTheListPressesSelect)
{
    build();
    start("abc");
    select([](TfmSelectDB& f) {
        EXPECT_TRUE(f.buSelect->isDefault());
        f.lbAlias->setFocus();
        // The key goes to the list and not to the button, so the choice happens only if Return is
        // passed on to the default button.
        QTest::keyClick(f.lbAlias, Qt::Key_Return);
        // Abort closes the chooser if Return did nothing; the connection check below then fails
        // and the test does not hang.
        return ModalResult::Abort;
    });
    EXPECT_TRUE(dmGlobal->Connected());
    EXPECT_EQ(master->laDbversionDBNAME->text(), "Vandra Demo Database");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SelectDatabase, ::testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         [](const auto& info) { return vandra::test::kindName(info.param).toStdString(); });

// Folders without a "vandra" data-link file: the file dialog.
class SelectByFileDialog : public ShellRun {};

TEST_F(SelectByFileDialog, ConnectsTheChosenFileByItsFullPath)
{
    // This database has a folder of its own, apart from the one the chooser searches, so its link
    // file is not found there.
    TestDatabase db(Kind::SQLite);
    {
        vandra::data::Connection connection;
        connection.open(db.connectionString());
        vandra::schema::buildDatabase(connection, {});
    }
    // The copy has a name without vandra, so it can be reached only through the file dialog.
    const QString other = db.folder() + "/demo.udl";
    ASSERT_TRUE(QFile::copy(db.linkFile(), other));
    // A link file is present in the searched folder, but its name does not match, so the file
    // dialog is still needed.
    touch(folder() + "/other.udl");
    start("abc");
    dialogs->expectModal("fmSelectDB", [&](Form& form) {
        TfmSelectDB& f = chooser(form);
        EXPECT_EQ(f.lbAlias->count(), 1);
        // The chosen file becomes the only entry and is listed with its full path; Select then
        // handles it like any other.
        EXPECT_EQ(f.lbAlias->currentItem()->text(), other);
        return pressSelect(f);
    });
    dialogs->expectOpenFile(other);
    master->miSelectDatabaseClick();
    // The full path goes into the connection string here, unlike the bare name used for a listed
    // file.
    EXPECT_EQ(dmGlobal->ConnectionString(), "File Name=" + other);
    EXPECT_EQ(DataLinkFileName, other);
    EXPECT_EQ(master->laDbversionDBNAME->text(), "Vandra Demo Database");
}

TEST_F(SelectByFileDialog, CancelledHaltsTheProgramWithNothingEnabled)
{
    start("abc");
    // The handler leaves the chooser alone, so whatever ends this run follows from the cancelled
    // file dialog.
    dialogs->expectModal("fmSelectDB", [](Form&) { return ModalResult::None; });
    // nullopt stands for a cancelled file dialog, after which the message appears.
    dialogs->expectOpenFile(std::nullopt).expectMessage(MessageKind::Plain, text(Str::NoDatabaseSelected));
    master->miSelectDatabaseClick();
    // Termination is requested and not carried out on the spot, so the test can still look at the
    // disabled commands.
    EXPECT_TRUE(TerminationRequested());
    EXPECT_FALSE(master->miDeposit->isEnabled());
    EXPECT_FALSE(master->miRefreshSummaryTables->isEnabled());
}

} // namespace
} // namespace kolvik::test
