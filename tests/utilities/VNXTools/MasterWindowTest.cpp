// The tools window driven through its buttons and the scripted dialogs: start-up texts, connecting
// and disconnecting, the report buttons and file, and the three tools it provides.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include "VnxFixture.h"
#include "platform/datalink/DataLink.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/testing/CaptionFit.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "utilities/VNXTools/ToolTexts.h"
#include "utilities/VNXTools/VnxStrings.h"
#include "utilities/VNXTools/master.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::ui::testing::ScriptedDialogs;

namespace {

// Clicks the real buttons of the tools window and reads back its report lines, captions, enabled
// buttons and connections. Each dialog's answer must be queued in the scripted dialogs before the
// click that opens it. MasterWindow starts with an unconnected window, while ConnectedWindow
// connects in SetUp to a documented sample on each database kind. Connecting leaves three header
// lines in the report, which tests of the tools skip or count past. The helper below walks the
// window's own tool table, so its result comes in table order and can be compared as a list.
QList<QPushButton*> enabledTools(TfmMaster& fm)
{
    QList<QPushButton*> enabled;
    for (const TfmMaster::Tool& tool : TfmMaster::tools()) {
        // The table holds pointers to members, not buttons, so each entry must be applied to this
        // window to reach its button.
        if ((fm.*tool.button)->isEnabled())
            enabled.append(fm.*tool.button);
    }
    return enabled;
}

// For tests that begin before any connection exists; those that need one call connect() with a
// link file.
class MasterWindow : public ::testing::Test {
protected:
    void SetUp() override { fm.show(); }
    void connect(const QString& linkFile)
    {
        dialogs.expectOpenFile(linkFile);
        fm.buConnection->click();
    }
    // Members are built in this order and destroyed in reverse, so the font scope and the dialog
    // script are in place before the window is created and outlast it.
    vandra::ui::testing::WindowFontScope font;
    ScriptedDialogs dialogs;
    TfmMaster fm;
};

TEST_F(MasterWindow, HoldsItsCaptionsWholeAndWrapsTheReportAtItsWidth)
{
    const QStringList clipped = vandra::ui::testing::clippedCaptions(fm);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();

    const QTextBlock purpose = fm.Memo1->document()->firstBlock();
    // Called for its side effect: it makes the document lay out the block. Without it the line
    // count below could still be zero.
    fm.Memo1->document()->documentLayout()->blockBoundingRect(purpose);
    EXPECT_GT(purpose.layout()->lineCount(), 1);
    // Lets pending layout and show events run, so that the scroll bars have their final
    // visibility.
    QCoreApplication::processEvents();
    EXPECT_FALSE(fm.Memo1->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(fm.Memo1->verticalScrollBar()->isVisible());
    // Wrapping is for display only; the report still gives the long introduction as one line.
    EXPECT_EQ(fm.reportLines().first(), str(sIntroPurpose));
}

TEST_F(MasterWindow, ShowsCaptionsHintsAndIntroductionWithToolsDisabled)
{
    EXPECT_EQ(fm.windowTitle(), "Vandra System -- Database Verification and Maintenance Tools");
    EXPECT_EQ(fm.buSetCaptionLanguage->text(), "Set caption language");
    EXPECT_EQ(fm.buExportSubset->text(), "Export subset database");
    // Expected start-up text: four fixed lines, then one description per tool with blank lines
    // between them.
    QStringList intro{str(sIntroPurpose), "", str(sIntroButtons), ""};
    for (const TfmMaster::Tool& tool : TfmMaster::tools()) {
        const QString description = str(StringId(tool.description));
        EXPECT_EQ((fm.*tool.button)->toolTip(), wrapHint(description));
        // True from the second tool on. The list has 4 entries before the first description, which
        // therefore follows directly; it has 5 before the second, so a blank goes in first and the
        // size becomes 7.
        if (intro.size() > 4)
            intro << "";
        intro << description;
    }
    // Shows that wrapHint really breaks a long description; the comparison above would also hold
    // if it returned the text as it was.
    EXPECT_TRUE(fm.buMetadata->toolTip().contains('\n'));
    EXPECT_EQ(fm.reportLines(), intro);
    EXPECT_TRUE(enabledTools(fm).isEmpty());
    EXPECT_FALSE(fm.buClear->isEnabled());
    // The introduction fills the memo but does not count as a report to save or clear.
    EXPECT_FALSE(fm.buReport->isEnabled());
    EXPECT_EQ(fm.buConnection->text(), "Connect");
    EXPECT_EQ(fm.CaptionLanguage(), "English");
}

TEST_F(MasterWindow, CancelledConnectLeavesAnEmptyReportAndTheToolsDisabled)
{
    dialogs.expectOpenFile(std::nullopt);
    fm.buConnection->click();
    // The introduction is removed by the attempt itself, even though no database was chosen.
    EXPECT_TRUE(fm.reportLines().isEmpty());
    EXPECT_EQ(fm.buConnection->text(), "Connect");
    EXPECT_TRUE(enabledTools(fm).isEmpty());
    EXPECT_FALSE(fm.buReport->isEnabled());
}

TEST_F(MasterWindow, FailedOpenShowsTheErrorAndKeepsTheToolsDisabled)
{
    QTemporaryDir dir;
    vandra::datalink::DataLink link;
    // The link file is written and valid, but the database it names does not exist, so the failure
    // comes from opening and not from reading the link.
    link.dataSource = dir.filePath("absent.sqlite");
    const QString linkFile = dir.filePath("absent.udl");
    vandra::datalink::writeDataLinkFile(linkFile, link);
    dialogs.expectOpenFile(linkFile).expectApplicationError("does not exist");
    fm.buConnection->click();
    // After a failed open the button already offers to disconnect, while the tools stay disabled.
    // The next click only resets it and opens no dialog.
    EXPECT_EQ(fm.buConnection->text(), "Disconnect");
    EXPECT_TRUE(enabledTools(fm).isEmpty());
    fm.buConnection->click();
    EXPECT_EQ(fm.buConnection->text(), "Connect");
    // SQLite creates a missing file on opening by default, so this checks that a failed connection
    // leaves no empty database behind.
    EXPECT_FALSE(QFile::exists(link.dataSource));
}

TEST_F(MasterWindow, ToolOnADatabaseWithoutMetadataShowsTheErrorAndKeepsTheLinesWritten)
{
    // A new database without tables: connecting succeeds, and the missing dbversion table shows up
    // only when the tool queries it.
    FreshDatabase target(Kind::SQLite);
    connect(target.db->linkFile());
    dialogs.expectApplicationError("dbversion");
    fm.buVersion->click();
    // The heading is written before the query, so it stays as the last line when the query fails.
    EXPECT_EQ(fm.reportLines().last(), "Looking for database version ...");
    EXPECT_TRUE(target.connection.tableNames().isEmpty());
}

// Gives each test a window already connected to a sample whose metadata and schema agree.
class ConnectedWindow : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        // Must come before the database is created, which for this kind needs a server.
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        target = std::make_unique<FreshDatabase>(GetParam());
        createDocumentedSample(target->connection);
        // The sample gets its version row here; the version tool later reports only the "3.21"
        // part of DBREL.
        target->connection.execute("insert into dbversion (DBNAME, DBREL) values ('Sample', 'Vandra 3.21')");
        fm.show();
        dialogs.expectOpenFile(target->db->linkFile());
        fm.buConnection->click();
    }
    ScriptedDialogs dialogs;
    TfmMaster fm;
    std::unique_ptr<FreshDatabase> target;
};

TEST_P(ConnectedWindow, ShowsTheDataSourceOnlyAndEnablesTheProvidedTools)
{
    const QString source = fm.StatusBar1->panelText(0);
    EXPECT_TRUE(source.startsWith("Data Source="));
    EXPECT_EQ(source, dataSourceText(target->connection.providerConnectionString()));
    const QString password = qEnvironmentVariable("PGPASSWORD");
    // Every string contains the empty string, so without this condition the check would fail
    // wherever no password is set.
    if (!password.isEmpty()) {
        EXPECT_FALSE(fm.reportLines().join('\n').contains(password));
    }
    const QStringList lines = fm.reportLines();
    // Fatal, because the checks below index these three lines.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith("Vandra System -- Database verification ("));
    // The heading carries a time, which must be written without a zone abbreviation.
    EXPECT_FALSE(lines.at(0).contains(QDateTime::currentDateTime().timeZoneAbbreviation())) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), source);
    EXPECT_EQ(lines.at(2), "");
    // Compared in tool table order, so moving an entry in the table changes this list.
    EXPECT_EQ(enabledTools(fm), (QList<QPushButton*>{fm.buMetadata, fm.buVersion, fm.buSchema, fm.buData,
                                                     fm.buSetCaptionLanguage, fm.buSummary, fm.buReldate,
                                                     fm.buSQLScript, fm.buImport, fm.buExportSubset}));
    EXPECT_TRUE(fm.buReport->isEnabled());
    EXPECT_EQ(fm.buConnection->text(), "Disconnect");
    // The same base name is expected for both kinds, whether the database is a file or lives on a
    // server.
    EXPECT_EQ(fm.DatabaseBaseName(), "vandra_test");

    fm.buConnection->click();
    EXPECT_EQ(fm.StatusBar1->panelText(0), "");
    // Disconnecting clears the status bar and disables the tools but keeps the report, so it can
    // still be read.
    EXPECT_EQ(fm.reportLines(), lines);
    EXPECT_TRUE(enabledTools(fm).isEmpty());
    EXPECT_FALSE(fm.ADOConnection1.isOpen());
}

TEST_P(ConnectedWindow, VersionAndSchemaToolsWriteTheirBlocks)
{
    fm.buVersion->click();
    fm.buSchema->click();
    // Skips the three header lines from connecting.
    const QStringList lines = fm.reportLines().mid(3);
    // One click on the schema button writes four checks, each a heading, a count and a blank line,
    // after the version tool's block.
    const QStringList expected{
        "Looking for database version ...", "Database version: 3.21", "",
        "Verifying primary keys against tabledoc.KEYFIELDS ...", "Errors found: 0", "",
        "Verifying columndoc.FIELDSIZE for missing values ...", "Errors found: 0", "",
        "Verifying columndoc.FIELDORDER for invalid values ...", "Errors found: 0", "",
        "Verifying conformity of database schema to metadata ...", "Errors found: 0", "",
    };
    EXPECT_EQ(lines, expected);
    // Null means that no wait cursor is left on the application's stack after the tools have
    // finished.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(ConnectedWindow, ComparisonWithANonVandraMasterShowsTheErrorAndPutsEverythingBack)
{
    // An empty database opens as a master without trouble; the comparison fails at entities, the
    // first table it reads.
    FreshDatabase master(GetParam());
    dialogs.expectOpenFile(master.db->linkFile());
    dialogs.expectApplicationError("entities");
    fm.buMetadata->click();
    EXPECT_EQ(fm.reportLines().last(), "Comparing entities against master database ...");
    // The error must still pass through the clean-up: second connection closed, progress at zero
    // and the cursor restored.
    EXPECT_FALSE(fm.ADOConnection2.isOpen());
    EXPECT_EQ(fm.ProgressBar1->value(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(master.connection.tableNames().isEmpty());

    // A cancelled choice of the master writes nothing.
    const int before = int(fm.reportLines().size());
    dialogs.expectOpenFile(std::nullopt);
    fm.buMetadata->click();
    EXPECT_EQ(fm.reportLines().size(), before);
}

TEST_P(ConnectedWindow, ComparisonWithAnIdenticalMasterReportsNoDifferences)
{
    FreshDatabase master(GetParam());
    createDocumentedSample(master.connection);
    dialogs.expectOpenFile(master.db->linkFile());
    fm.buMetadata->click();
    const QStringList lines = fm.reportLines();
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{"Comparing links against master database ...",
                                                        "Errors found: 0", "Extras found: 0", ""}));
    // One count for each of the four compared tables; the last four lines alone would show only
    // links.
    EXPECT_EQ(lines.filter("Errors found: 0").size(), 4);
    EXPECT_FALSE(fm.ADOConnection2.isOpen());
}

TEST_P(ConnectedWindow, SavesTheReportWithCrLfLineEnds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("report.txt");
    dialogs.expectSaveFile(file);
    fm.buReport->click();
    QFile saved(file);
    // Opened without text mode, so the carriage returns reach the comparison unchanged on every
    // platform.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The last line is terminated too: the three header lines give three line ends, two from the
    // join and one added.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), fm.reportLines().join("\r\n") + "\r\n");

    // A cancelled save must end quietly, with no further dialog.
    dialogs.expectSaveFile(std::nullopt);
    fm.buReport->click();

    fm.buClear->click();
    EXPECT_FALSE(fm.buClear->isEnabled());
    EXPECT_FALSE(fm.buReport->isEnabled());
    // Any new output makes the report worth saving or clearing again, so writing a block enables
    // both buttons.
    fm.buVersion->click();
    EXPECT_TRUE(fm.buClear->isEnabled());
    EXPECT_TRUE(fm.buReport->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConnectedWindow, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
