// "Generate SQL insert script": the value texts, the side file's name, a script that sqlite3 and psql
// load into the same rows as the source's, the export order, and failures that leave everything as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/text/TextFile.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/SqlScript.h"
#include "utilities/VNXTools/TableOrder.h"
#include "utilities/VNXTools/VnxStrings.h"
#include "utilities/VNXTools/master.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::data::ColumnInfo;
using vandra::data::ColumnType;
using vandra::data::Connection;
using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

namespace {

TEST(ScriptValue, WritesEachKindAsAServerReadsItBack)
{
    struct Case {
        QVariant value;
        ValueKind kind;
        QString written;
    };
    // The text has 5000 characters and ends in a quote. Doubling that quote makes the written form
    // one character longer, so an escape lost at the very end of a long value would show.
    const QString memo = QString(4999, 'x') + "'";
    // In text, a carriage return becomes a space while line feeds and tabs are removed, so
    // "Sons\r\nsecond\tline" is written as "Sons secondline" and a value cannot break its script
    // line. A null becomes NULL for numbers and text but 'F' for yes/no. Numbers held as text are
    // trimmed, as " 12 " shows.
    const QList<Case> cases{
        {QVariant(), ValueKind::Number, "NULL"},
        {qlonglong(-42), ValueKind::Number, "-42"},
        {0.1 + 0.2, ValueKind::Number, "0.30000000000000004"},
        // Sixteen significant digits are written as seventeen: the sqlite3 shell misreads this one.
        {47101.001803261846362, ValueKind::Number, "47101.001803261846"},
        {0.1, ValueKind::Number, "0.1"},
        {-71.25, ValueKind::Number, "-71.25"},
        {1e-7, ValueKind::Number, "1e-07"},
        {3.0, ValueKind::Number, "3"},
        {QString(" 12 "), ValueKind::Number, "12"},
        {QString("2.5"), ValueKind::Number, "2.5"},
        {QVariant(), ValueKind::Text, "NULL"},
        {QString("O'Brien & Sons\r\nsecond\tline"), ValueKind::Text, "'O''Brien & Sons secondline'"},
        {memo, ValueKind::Text, "'" + QString(4999, 'x') + "'''"},
        {qlonglong(7), ValueKind::Text, "'7'"},
        {QVariant(), ValueKind::YesNo, "'F'"},
        {qlonglong(1), ValueKind::YesNo, "'T'"},
        {qlonglong(0), ValueKind::YesNo, "'F'"},
        {QString("T"), ValueKind::YesNo, "'T'"},
        {QString("F"), ValueKind::YesNo, "'F'"},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters, so that a failure does not print the long memo text
        // in full.
        SCOPED_TRACE(c.value.toString().left(40).toStdString());
        EXPECT_EQ(scriptValue(c.value, c.kind), c.written);
    }
    // A number column holding something else must not reach the script bare.
    for (const QVariant& bad : {QVariant(QString("1);drop table dpgeol;--")), QVariant(qInf())})
        EXPECT_THROW(scriptValue(bad, ValueKind::Number), vandra::data::DataError);
}

TEST(ScriptValue, KindFollowsTheFirstLetterOfTheFieldType)
{
    EXPECT_EQ(valueKind("Number (Double)"), ValueKind::Number);
    EXPECT_EQ(valueKind("Text"), ValueKind::Text);
    EXPECT_EQ(valueKind("Yes/No"), ValueKind::YesNo);
    // Only N, T and Y lead to a kind. Another letter, or an empty type with no first letter at
    // all, gives no kind instead of a default one.
    EXPECT_EQ(valueKind("Date/Time"), std::nullopt);
    EXPECT_EQ(valueKind(""), std::nullopt);
}

TEST(SideFile, LiesBesideTheScriptNamedFromItsFileName)
{
    // The name is cut at the first dot of the file name, so "vandra.2024.sql" gives
    // "vandra_&.txt". The dot in the folder "v1.2" must not count, and a name without a dot is
    // kept whole.
    EXPECT_EQ(sideFilePath("/data/v1.2/vandra.2024.sql"), "/data/v1.2/vandra_&.txt");
    EXPECT_EQ(sideFilePath("/data/v1.2/vandra"), "/data/v1.2/vandra_&.txt");
}

// Runs a program with the text on its standard input; its exit code and all it wrote.
std::pair<int, QString> runProgram(const QString& program, const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    // Error output is merged into standard output, so the text returned here can explain a failed
    // exit code in the assertion message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.write(input);
    // Closing the channel gives the program its end of input. Without it, sqlite3 would go on
    // waiting for more statements until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return {-1, "timed out"};
    // The exit code means nothing after a crash, so -1 is returned instead, which the callers'
    // comparison with 0 treats as a failure.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// A column's values in one comparable form; asWritten puts a source text in the form the script gives it.
QString comparable(const QVariant& value, const ColumnInfo& column, bool asWritten)
{
    switch (column.type) {
    case ColumnType::Boolean:
        // A null counts as "F" because the script writes 'F' for a null yes/no value. The loaded
        // row therefore holds false where the source held null.
        if (value.isNull())
            return "F";
        // A yes/no value may arrive as the text "T" or "F" or as a number, depending on the
        // database. Both forms are reduced to the same letter so that the two sides can be
        // compared.
        return (value.typeId() == QMetaType::QString ? value.toString() == "T" : value.toLongLong() != 0) ? "T" : "F";
    case ColumnType::Integer:
    case ColumnType::SmallInt:
        // The mark for null differs from an empty text and from zero, so a null that was loaded as
        // either of them shows as a difference.
        return value.isNull() ? "\\N" : QString::number(value.toLongLong());
    case ColumnType::Float:
        // Seventeen significant digits are enough to tell any two different doubles apart, so a
        // value that lost its last bit on the way is noticed.
        return value.isNull() ? "\\N" : QString::number(value.toDouble(), 'g', 17);
    default: {
        if (value.isNull())
            return "\\N";
        QString text = value.toString();
        // This repeats the replacements that scriptValue makes and is applied to the source side
        // only. Loaded text is compared as found, so a line break that got through the script
        // would show.
        if (asWritten)
            text.replace('\r', ' ').remove('\n').remove('\t');
        return text;
    }
    }
}

QStringList comparableRows(const Connection& connection, const QString& table, const QList<ColumnInfo>& columns,
                           bool asWritten)
{
    QStringList selected;
    for (const ColumnInfo& column : columns)
        selected.append(connection.quoteName(column.name));
    QStringList rows;
    forEachRow(connection, QString("select %1 from %2").arg(selected.join(','), connection.quoteName(table)),
               [&](const vandra::data::Statement& row) {
                   QStringList values;
                   for (int i = 0; i < columns.size(); ++i)
                       values.append(comparable(row.value(i), columns.at(i), asWritten));
                   // The values are joined with a control character, so that "a" and "bc" cannot
                   // look the same as "ab" and "c".
                   rows.append(values.join(QChar(0x1f)));
               });
    // The query has no order by, and the two databases may return rows in different orders.
    // Sorting makes the lists comparable and still keeps duplicate rows.
    rows.sort();
    return rows;
}

// Every exported table of the source has, in the loaded database, the rows the script promises.
void expectSameRows(const Connection& source, const Connection& loaded)
{
    int compared = 0;
    for (const QString& table : builtInExportOrder()) {
        // Tables in the built-in order that the source does not have are passed over, since there
        // is nothing to compare for them.
        const std::optional<QString> name = source.catalogName(table);
        if (!name)
            continue;
        SCOPED_TRACE(table.toStdString());
        // The columns come from the source and are used for both sides, so a column the loaded
        // table lacks makes its query fail instead of going unnoticed.
        const QList<ColumnInfo> columns = source.columns(*name);
        const QStringList expected = comparableRows(source, *name, columns, true);
        EXPECT_EQ(comparableRows(loaded, *name, columns, false), expected);
        compared += int(expected.size());
    }
    // Without a minimum, the comparison would also succeed if every table were skipped or empty.
    EXPECT_GT(compared, 500);
}

// The demo database with values that test the script's rules.
class SqlScript : public FreshDatabaseTest {
protected:
    void SetUp() override
    {
        FreshDatabaseTest::SetUp();
        Connection& c = source();
        buildDemoDatabase(c);
        // The first row combines a quote, an ampersand, a line break and a tab with a number that
        // needs 17 digits and a very small one. The second holds the number that the sqlite3 shell
        // misreads at sixteen digits.
        insertRows(c, {"dpgeol", {"DEPNO", "DEPCLAN", "LONGDD", "LATDD"},
                       {{9001, "O'Brien & Sons\r\nsecond\tline", 0.1 + 0.2, 1e-7},
                        {9002, "plain", 47101.001803261846362, -71.25}}},
                   SchemaLevel::Level321);
        insertRows(c, {"dpcomment", {"DEPNO", "RANK", "COMMENTS"}, {{9001, 1, QString(4999, 'x') + "'"}}},
                   SchemaLevel::Level321);
        // The name has two dots, so the tests also show that the side file is named "vandra_&.txt"
        // and not after "vandra.v1".
        scriptPath = folder.filePath("vandra.v1.sql");
    }
    Connection& source() { return fresh->connection; }
    std::optional<QString> run()
    {
        // The path is read when the callback is called, so a test can set scriptPath before each
        // run. Report and progress belong to the fixture and carry over between runs, so a second
        // run needs report.lines cleared first.
        return generateSqlScript(source(), [this] { return std::optional<QString>(scriptPath); }, progress, report);
    }
    QStringList scriptLines() { return vandra::text::readTextLines(scriptPath); }

    QTemporaryDir folder;
    QString scriptPath;
    LinesReport report;
    RecordingProgress progress;
};

TEST_P(SqlScript, LoadsIntoSqlite3AndPsqlAsTheSourcesRows)
{
    const QMap<QString, QStringList> metadataBefore = dumpDatabase(source());
    ASSERT_EQ(run(), scriptPath);
    const QStringList lines = scriptLines();
    const QStringList inserts = lines.filter(QRegularExpression("^insert into "));
    // Each line is either an insert or a commit. A line break left inside a value would produce a
    // line that is neither and upset this sum.
    EXPECT_EQ(inserts.size() + lines.count("commit;"), lines.size());
    EXPECT_EQ(report.lines, (QStringList{"Exporting data to SQL script ...", "Building and populating summary tables ...",
                                         "The summary tables have been (re)built.", "",
                                         QString("Records exported: %1.").arg(inserts.size()), ""}));
    EXPECT_EQ(progress.position, 0);
    EXPECT_FALSE(source().inTransaction());
    // The derived tables were exported without a row written into the metadata.
    const QMap<QString, QStringList> after = dumpDatabase(source());
    // The metadata tables are compared with their state before the run, since the derived tables
    // must be exported without being entered there, even for a moment that leaves a trace.
    for (const char* table : {"tabledoc", "columndoc"})
        EXPECT_EQ(after.value(table), metadataBefore.value(table)) << table;
    EXPECT_FALSE(lines.filter("insert into dp_summary (DEPNO,COUNTRY,").isEmpty());
    EXPECT_TRUE(lines.filter("insert into tabledoc ").filter("'dp_summary'").isEmpty());

    // The side file holds the lines with "&", in script order.
    const QStringList ampersand = lines.filter("&");
    ASSERT_FALSE(ampersand.isEmpty());
    EXPECT_EQ(vandra::text::readTextLines(folder.filePath("vandra_&.txt")), ampersand);
    EXPECT_EQ(lines.filter("insert into dpgeol ").filter("'O''Brien & Sons secondline'").size(), 1);
    // Exactly two files may be left, so a temporary file that was not cleaned up would fail here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"vandra.v1.sql", "vandra_&.txt"}));

    // sqlite3 refuses a COMMIT outside a transaction, so each table's block gets its BEGIN.
    QStringList blocks{"BEGIN;"};
    // For insert, commit, insert, commit the result is BEGIN, insert, commit, BEGIN, insert,
    // commit. No BEGIN follows the last commit, because it would leave a transaction open at the
    // end.
    for (int i = 0; i < lines.size(); ++i) {
        blocks.append(lines.at(i));
        if (lines.at(i) == "commit;" && i + 1 < lines.size())
            blocks.append("BEGIN;");
    }
    const QString sqlitePath = folder.filePath("loaded.sqlite");
    {
        Connection empty;
        empty.openSqliteFile(sqlitePath, true);
        // Only the tables are created here. Their rows must all come from the script, otherwise
        // the comparison would prove nothing. The connection ends with this block, before sqlite3
        // opens the same file.
        for (const QString& statement : vandra::schema::schemaStatements(
                 vandra::schema::vandraSchema(), vandra::data::DatabaseKind::File, SchemaLevel::Level322))
            empty.execute(statement);
    }
    // With -bail, sqlite3 stops at the first failing statement and returns a nonzero code, so a
    // refused insert cannot pass unnoticed among the others.
    const auto [sqliteCode, sqliteOutput] =
        runProgram("sqlite3", {"-bail", sqlitePath}, blocks.join("\r\n").toUtf8() + "\r\n");
    ASSERT_EQ(sqliteCode, 0) << sqliteOutput.toStdString();
    Connection loaded;
    loaded.openSqliteFile(sqlitePath);
    expectSameRows(source(), loaded);

    // The server is required only from here on, because the sqlite3 half above needs none.
    VANDRA_REQUIRE_POSTGRES();
    FreshDatabase server(Kind::PostgreSQL);
    for (const QString& statement : vandra::schema::schemaStatements(
             vandra::schema::vandraSchema(), vandra::data::DatabaseKind::Server, SchemaLevel::Level321))
        server.connection.execute(statement);
    // psql reads the script file itself, without the added BEGIN lines, as a commit outside a
    // transaction is only a warning there. ON_ERROR_STOP makes it end with a nonzero code at the
    // first error, and -X keeps a user's startup file from changing its behaviour.
    const auto [psqlCode, psqlOutput] = runProgram(
        "psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", qEnvironmentVariable("VANDRA_PG_HOST"), "-p",
                 qEnvironmentVariable("VANDRA_PG_PORT"), "-U", qEnvironmentVariable("VANDRA_PG_USER"), "-d",
                 server.db->databaseName(), "-f", scriptPath});
    ASSERT_EQ(psqlCode, 0) << psqlOutput.toStdString();
    expectSameRows(source(), server.connection);
}

TEST_P(SqlScript, ExportOrderOfTabledocDecidesOrderAndTables)
{
    source().execute("alter table tabledoc add column EXPORT_ORDER integer");
    // All rows get 3 first, then two are moved ahead of them. In the reverse order this update
    // would overwrite the 1 and the 2.
    source().execute("update tabledoc set EXPORT_ORDER = 3");
    source().execute("update tabledoc set EXPORT_ORDER = 1 where TABLENAME = 'dpname'");
    source().execute("update tabledoc set EXPORT_ORDER = 2 where TABLENAME = 'dbversion'");
    ASSERT_TRUE(run());
    const QStringList inserts = scriptLines().filter(QRegularExpression("^insert into "));
    ASSERT_FALSE(inserts.isEmpty());
    EXPECT_TRUE(inserts.first().startsWith("insert into dpname (")) << inserts.first().toStdString();
    // This finds the first insert into a table other than dpname. The search by regular expression
    // must match the whole string, hence the ".*" at the end.
    const qsizetype firstOther = inserts.indexOf(QRegularExpression("^insert into (?!dpname ).*"));
    EXPECT_TRUE(inserts.at(firstOther).startsWith("insert into dbversion ("));
    // The derived tables are not in tabledoc, so not in the order.
    for (const char* derived : {"tk_recordcount", "dg_summary", "dp_summary"})
        EXPECT_TRUE(inserts.filter(QString("insert into %1 ").arg(derived)).isEmpty()) << derived;
}

TEST_P(SqlScript, FailureLeavesDatabaseAndEarlierFilesAsTheyWere)
{
    struct Case {
        const char* what;
        QString plant;  // SQL that makes the export fail, and the SQL that undoes it
        QString undo;
        QString path;   // where the script goes
    };
    const QString earlier = folder.filePath("earlier.sql");
    // These two files stand for the result of an earlier export. A failed run to the same path
    // must leave both with their old content.
    vandra::text::writeTextLines(earlier, {"old script"});
    vandra::text::writeTextLines(folder.filePath("earlier_&.txt"), {"old side"});
    // The cases fail at different stages: when the files are to be written, while the summary
    // tables are rebuilt, and on a table late in the export order, when earlier tables have
    // already been handled.
    const QList<Case> cases{
        {"folder that does not exist", {}, {}, folder.filePath("absent/out.sql")},
        {"summary rebuild refused", "insert into tabledoc (TABLENAME) values ('nosuch')",
         "delete from tabledoc where TABLENAME = 'nosuch'", earlier},
        {"column missing late in the order",
         "insert into columndoc (TABLENAME, FIELDNAME, FIELDTYPE, FIELDORDER) values ('resinres', 'NOSUCH', 'Text', 99)",
         "delete from columndoc where FIELDNAME = 'NOSUCH'", earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.plant.isEmpty())
            source().execute(c.plant);
        // The snapshot is taken after the planted SQL, so it includes the planted row and the
        // comparison shows only what the run itself changed.
        const QMap<QString, QStringList> before = dumpDatabase(source());
        scriptPath = c.path;
        report.lines.clear();
        EXPECT_THROW(run(), vandra::data::DataError);
        EXPECT_EQ(dumpDatabase(source()), before);
        EXPECT_FALSE(source().inTransaction());
        EXPECT_EQ(report.lines.last(), "");
        EXPECT_EQ(report.lines.at(report.lines.size() - 2), str(sOperationFailed));
        // The failure text must appear exactly once, even when it is the summary rebuild inside
        // the export that failed.
        EXPECT_EQ(report.lines.count(str(sOperationFailed)), 1);
        EXPECT_TRUE(report.lines.filter("Records exported").isEmpty());
        EXPECT_EQ(progress.position, 0);
        EXPECT_EQ(vandra::text::readTextLines(earlier), QStringList{"old script"});
        EXPECT_EQ(vandra::text::readTextLines(folder.filePath("earlier_&.txt")), QStringList{"old side"});
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"earlier.sql", "earlier_&.txt"}));
        // The planted row is removed again, so that the next case fails for its own reason and not
        // for this one.
        if (!c.undo.isEmpty())
            source().execute(c.undo);
    }
}

// A file-size limit stands in for a full disk: writes past it fail as they would on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns
        // an error instead, which the code under test can handle as a failed write.
        m_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so there is no moment in which the low
        // limit is in force with the default action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    sighandler_t m_handler;
};

TEST_P(SqlScript, FullDiskLeavesDatabaseAsItWasAndWritesNoScript)
{
    ASSERT_TRUE(run());
    // The first run succeeds and only serves to measure the script. Both its files are then
    // removed, so that whatever is in the folder at the end comes from the second run.
    const qint64 size = QFileInfo(scriptPath).size();
    QFile::remove(scriptPath);
    QFile::remove(sideFilePath(scriptPath));
    const QMap<QString, QStringList> before = dumpDatabase(source());
    report.lines.clear();
    {
        // Half the measured size is too little for the whole script. The limit holds for every
        // file this process writes, including a SQLite database's own, so the run may fail before
        // the script is reached. It is lifted at the end of the block, before the database is
        // checked.
        const FileSizeLimit limit(rlim_t(size / 2));
        EXPECT_THROW(run(), vandra::data::DataError);
    }
    expectAsBefore(source(), before);
    EXPECT_EQ(report.lines.mid(report.lines.size() - 2), (QStringList{str(sOperationFailed), ""}));
    // The folder must be empty: neither a shortened script nor a side file may remain.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqlScript, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

TEST(SqlScriptKilled, ProcessKilledPartWayLeavesTheDatabaseAsItWasAndNoScript)
{
    FreshDatabase target(Kind::SQLite);
    buildDemoDatabase(target.connection);
    QTemporaryDir folder;
    const QString path = folder.filePath("killed.sql");
    // A whole run's steps: those of the summary rebuild, then one per exported table.
    RecordingProgress counted;
    LinesReport countedReport;
    // This run goes to a different file name, so that the check at the end for "killed.sql" is not
    // affected by it.
    generateSqlScript(target.connection, [&] { return std::optional<QString>(folder.filePath("whole.sql")); },
                      counted, countedReport);
    // Killed among the last exported tables.
    expectKilledToolChangesNothing(target, counted.steps - 10, [&](Connection& own, auto& progress, Report& report) {
        generateSqlScript(own, [&] { return std::optional<QString>(path); }, progress, report);
    });
    EXPECT_FALSE(QFile::exists(path));
}

TEST(SqlScriptWindow, AsksForTheFileProposingTheBaseNameAndKeepsTheChosenPath)
{
    FreshDatabase target(Kind::SQLite);
    buildDemoDatabase(target.connection);
    ConnectedTools tools(target.db->linkFile());
    auto& [dialogs, fm] = tools;
    ASSERT_TRUE(fm.buSQLScript->isEnabled());

    // An answer has to be queued before the click that opens the dialog. No file name stands for
    // Cancel.
    dialogs.expectSaveFile(std::nullopt);
    fm.buSQLScript->click();
    // The first three lines were in the report before the export began, so they are skipped.
    EXPECT_EQ(fm.reportLines().mid(3),
              (QStringList{"Exporting data to SQL script ...", "Operation cancelled.", ""}));
    // Cancelling leaves the proposed base name as it was. After the second click, which chooses a
    // file, the full path takes its place.
    EXPECT_EQ(fm.DatabaseBaseName(), "vandra_test");

    const QString path = target.db->folder() + "/out.sql";
    dialogs.expectSaveFile(path);
    fm.buSQLScript->click();
    EXPECT_EQ(fm.reportLines().last(), "");
    EXPECT_TRUE(fm.reportLines().at(fm.reportLines().size() - 2).startsWith("Records exported: "));
    EXPECT_EQ(fm.DatabaseBaseName(), path);
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
