// scripts/create-postgres-database against the test server: the schema, the citext extension and the
// data-link file it writes, read back through the data layer.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/datalink/DataLink.h"
#include "schema/Schema.h"

namespace {

using vandra::data::Connection;
using vandra::test::Kind;
using vandra::test::ServerTemplate;
using vandra::test::TestDatabase;

struct Outcome {
    // Stays -1 for a process that crashed or did not finish, which none of the exit codes expected
    // below can match.
    int exitCode = -1;
    QString output;  // stdout and stderr
};

// Runs the command in `folder` on the tool this build made.
Outcome createDatabase(const QStringList& arguments, const QString& folder)
{
    QProcess process;
    // Starts from the whole environment of the test, so settings such as PGPASSWORD reach the
    // script; the password is not among the arguments.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("BUILD_DIR", VANDRA_BUILD_DIR);
    environment.insert("VANDRA_NO_BUILD", "1");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(VANDRA_SOURCE_DIR "/scripts/create-postgres-database", arguments);
    // Covers a script that cannot be started as well as one that runs longer than three minutes;
    // destroying the QProcess then kills what is still running.
    if (!process.waitForFinished(180000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

QStringList serverArguments(const TestDatabase& db)
{
    // The order is that of the script's parameters: host, port, database, user. Callers append the
    // link file or options.
    return {qEnvironmentVariable("VANDRA_PG_HOST"), qEnvironmentVariable("VANDRA_PG_PORT"), db.databaseName(),
            qEnvironmentVariable("VANDRA_PG_USER")};
}

class CreatePostgresDatabase : public testing::Test {
protected:
    void SetUp() override { VANDRA_REQUIRE_POSTGRES(); }
    int count(Connection& connection, const QString& sql) { return connection.scalar(sql).toInt(); }

    QTemporaryDir folder;
};

TEST_F(CreatePostgresDatabase, MakesTheEmptySchemaAndCitextAndALinkWithoutThePassword)
{
    TestDatabase db(Kind::PostgreSQL, ServerTemplate::Bare);
    const QString linkFile = folder.filePath("made.udl");
    const Outcome outcome = createDatabase(serverArguments(db) << linkFile, folder.path());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();

    const vandra::datalink::DataLink link = vandra::datalink::readDataLinkFile(linkFile);
    EXPECT_EQ(link.provider, vandra::datalink::Provider::PostgreSQL);
    EXPECT_EQ(link.dataSource, qEnvironmentVariable("VANDRA_PG_HOST") + ':' + qEnvironmentVariable("VANDRA_PG_PORT"));
    EXPECT_EQ(link.initialCatalog, db.databaseName());
    EXPECT_EQ(link.userId, qEnvironmentVariable("VANDRA_PG_USER"));
    QFile file(linkFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is UTF-16LE and has to be decoded before the search, since the password would not
    // appear in it as a plain byte sequence.
    const QString text = QStringDecoder(QStringConverter::Utf16LE)(file.readAll());
    EXPECT_TRUE(text.contains("Provider=PostgreSQL;")) << text.toStdString();
    // PGPASSWORD must be set for this test: every text contains the empty string, so an unset
    // variable would fail both checks.
    const QString password = qEnvironmentVariable("PGPASSWORD");
    EXPECT_FALSE(text.contains(password));
    EXPECT_FALSE(outcome.output.contains(password));

    Connection connection;
    // Opening through the link shows that the file works for a connection, and not only that its
    // parts read back.
    connection.open("File Name=" + linkFile);
    EXPECT_EQ(count(connection, "select count(*) from pg_extension where extname = 'citext'"), 1);
    for (const vandra::schema::Table& table : vandra::schema::vandraSchema().tables())
        EXPECT_TRUE(connection.catalogName(table.name).has_value()) << table.name.toStdString();
    EXPECT_EQ(count(connection, "select count(*) from dpgeol"), 0);
    // The count table has as many rows as there are documented tables, even while the data tables
    // are empty.
    EXPECT_EQ(count(connection, "select count(*) from tk_recordcount"), count(connection, "select count(*) from tabledoc"));
}

TEST_F(CreatePostgresDatabase, WithDemoLoadsTheRowsAndDerivedTablesIntoTheDefaultLink)
{
    TestDatabase db(Kind::PostgreSQL);
    const Outcome outcome = createDatabase(serverArguments(db) << "--demo", folder.path());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();

    Connection connection;
    // With no link file named, the script names it after the database and puts it in its working
    // folder, which createDatabase set to this one.
    connection.open("File Name=" + folder.filePath("vandra_" + db.databaseName() + ".udl"));
    EXPECT_EQ(count(connection, "select count(*) from dpgeol"), 30);
    EXPECT_EQ(count(connection, "select RECORDCOUNT from tk_recordcount where TABLENAME = 'dpgeol'"), 30);
    EXPECT_EQ(count(connection, "select count(*) from dp_summary"), 30);
    EXPECT_EQ(count(connection, "select count(*) from dg_summary"), count(connection, "select count(*) from dggeol"));
    EXPECT_EQ(connection.viewNames().size(), 1);
}

TEST_F(CreatePostgresDatabase, AUserWhoMayNotCreateCitextIsToldSoAndNothingIsMade)
{
    TestDatabase db(Kind::PostgreSQL, ServerTemplate::Bare);
    {
        // The block closes this connection before the script runs. Without the CREATE right on the
        // database the user cannot add the extension, which the script needs before it makes any
        // table.
        Connection owner;
        owner.open(db.connectionString());
        owner.execute(QString("REVOKE CREATE ON DATABASE %1 FROM %2")
                          .arg(db.databaseName(), qEnvironmentVariable("VANDRA_PG_USER")));
    }
    const QString linkFile = folder.filePath("made.udl");
    const Outcome outcome = createDatabase(serverArguments(db) << linkFile, folder.path());
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.output.contains("lacks the right to create it")) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains("CREATE EXTENSION citext")) << outcome.output.toStdString();
    EXPECT_FALSE(QFile::exists(linkFile));
    Connection connection;
    connection.open(db.connectionString());
    // The failed run leaves neither a link file nor a table, so nothing has to be removed before a
    // second try.
    EXPECT_TRUE(connection.tableNames().isEmpty());
}

// A plain TEST without the PostgreSQL fixture, since the arguments are refused before a server is
// needed. Exit code 2 marks wrong arguments, while 1 in the test above marks a run that failed.
TEST(CreatePostgresDatabaseArguments, AreRefusedWithTheUsageBeforeAnyConnection)
{
    QTemporaryDir folder;
    const QStringList server = {"127.0.0.1", "5432", "vandra", "alice"};
    // In turn: the user is left out, the port is not a number, --demo is given twice, two link
    // files are named.
    const QList<QStringList> cases = {
        server.mid(0, 3),
        QStringList{server[0], "port", server[2], server[3]},
        QStringList(server) << "--demo" << "--demo",
        QStringList(server) << "a.udl" << "b.udl",
    };
    for (const QStringList& arguments : cases) {
        const Outcome outcome = createDatabase(arguments, folder.path());
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.output.startsWith("usage:")) << outcome.output.toStdString();
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
