// Connection: opening from data-link files, failures, catalogue, commands and transactions.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "DataFixture.h"
#include "platform/data/Errors.h"

namespace vandra::data::test {
namespace {

// A failed assertion leaves only this helper, and the calling test goes on. The file is closed
// when the function returns, so the bytes are on disk before a caller opens it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Expects open() to fail with a message holding each of the parts.
void expectOpenFails(const QString& connectionString, const QStringList& parts)
{
    Connection connection;
    try {
        connection.open(connectionString);
        // Records the failure without returning, so the check after the try block still runs.
        ADD_FAILURE() << "opened " << connectionString.toStdString();
    } catch (const DatabaseError& error) {
        for (const QString& part : parts)
            EXPECT_TRUE(error.message().contains(part)) << error.message().toStdString() << " lacks " << part.toStdString();
    }
    // A failed open must leave the connection closed, not half set up.
    EXPECT_FALSE(connection.isOpen());
}

} // namespace

using ConnectionTest = DataTest;

TEST_P(ConnectionTest, WindowsAndUtf8DataLinkFilesConnect)
{
    EXPECT_TRUE(connection.isOpen());  // the fixture's file is UTF-16LE with a byte-order mark
    EXPECT_EQ(connection.kind(), isServer() ? DatabaseKind::Server : DatabaseKind::File);

    // The settings are read back from the fixture's file, so the second file leads to the same
    // database and differs only in its encoding.
    const datalink::DataLink link = datalink::readDataLinkFile(db->linkFile());
    const QString utf8 = db->folder() + "/utf8.udl";
    // A data-link file is a section header, a comment line and the connection text, each ended by
    // CR LF. No byte-order mark is written here, so the reader has to recognise UTF-8 without one.
    writeFile(utf8, ("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + link.connectionText() + "\r\n").toUtf8());
    Connection second;
    second.open("File Name=" + utf8);
    EXPECT_TRUE(second.isOpen());
    EXPECT_EQ(second.scalar("SELECT 1 + 1").toInt(), 2);
    // Leaving out the first letter catches both Password and password.
    EXPECT_FALSE(second.providerConnectionString().contains("assword"));
}

TEST_P(ConnectionTest, CommandsReturnRowsChangedAndTransactionsRollBack)
{
    createTable("t", "ID int, NAME text(10)");
    // Bound values and literals are both tried. Each insert reports one row, and the update
    // without a condition then reports both.
    EXPECT_EQ(connection.execute("INSERT INTO t (ID, NAME) VALUES (?, ?)", {1, "a"}), 1);
    EXPECT_EQ(connection.execute("INSERT INTO t (ID, NAME) VALUES (2, 'b')"), 1);
    EXPECT_EQ(connection.execute("UPDATE t SET NAME = 'c'"), 2);
    try {
        // Declared inside the try block so that the exception destroys it before commit() is
        // reached. That rolls back the delete, which had already succeeded, and the count below is
        // still 2.
        Transaction transaction(connection);
        connection.execute("DELETE FROM t WHERE ID = 1");
        connection.execute("INSERT INTO no_such_table VALUES (1)");
        transaction.commit();
        FAIL() << "the failing statement did not throw";
    } catch (const DatabaseError&) {
    }
    EXPECT_FALSE(connection.inTransaction());
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM t").toInt(), 2);
    EXPECT_EQ(connection.execute("delete * from t where ID = 2"), 1);  // Jet form, translated
}

TEST_P(ConnectionTest, CatalogueReportsTablesColumnsKeysAndIndexes)
{
    createTable("dpgeol", "DEPNO int, DEPCLAN text(70), LONGMIN smallint, LATDD float, NOTES memo, LLCOMPUTED yesno",
                "PRIMARY KEY (DEPNO)");
    // This table gets no primary key, only a named index, so that the two can be told apart below.
    createTable("dpname", "DEPNO int, RANK int, DEPNAME text(50)");
    connection.execute("CREATE INDEX dpname_key ON dpname (DEPNO, RANK)");
    connection.execute("CREATE VIEW Q_deposits AS SELECT DEPNO FROM dpgeol");
    if (!isServer())
        connection.execute("CREATE TABLE counter (ID INTEGER PRIMARY KEY AUTOINCREMENT)");  // makes sqlite_sequence

    const QStringList tables = connection.tableNames();
    EXPECT_TRUE(tables.contains("dpgeol") && tables.contains("dpname"));
    // Views are left out unless the argument is true. Case is ignored because PostgreSQL folds an
    // unquoted Q_deposits to lower case while SQLite keeps it as written.
    EXPECT_FALSE(tables.contains("Q_deposits", Qt::CaseInsensitive));
    for (const QString& name : tables)
        EXPECT_FALSE(name.startsWith("sqlite_") || name.startsWith("pg_")) << name.toStdString();
    EXPECT_TRUE(connection.tableNames(true).contains("Q_deposits", Qt::CaseInsensitive));
    // This spelling matches neither engine's stored name, so it passes only if the lookup ignores
    // case.
    EXPECT_TRUE(connection.isView("q_DEPOSITS"));
    // The answer is the stored spelling, not the one asked for, and an unknown name gives no value
    // instead of an exception.
    EXPECT_EQ(connection.catalogName("DPGEOL"), std::optional<QString>("dpgeol"));
    EXPECT_EQ(connection.catalogName("nothing"), std::nullopt);

    // One entry for each column of dpgeol, in the order of its declaration. Only sized text
    // reports a size, and asText marks a yes/no column kept as 'T' or 'F'. On PostgreSQL the 70
    // can come only from the domain vtext_70, since citext has no length of its own.
    struct Expected { ColumnType type; int size; bool asText; };
    const QList<Expected> expected = {{ColumnType::Integer, 0, false}, {ColumnType::Text, 70, false},
        {ColumnType::SmallInt, 0, false}, {ColumnType::Float, 0, false}, {ColumnType::Memo, 0, false},
        {ColumnType::Boolean, 0, true}};
    const QList<ColumnInfo> columns = connection.columns("dpgeol");
    // Stops the test here on a mismatch, so the loop cannot index past the end of the expected
    // list.
    ASSERT_EQ(columns.size(), expected.size());
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].type, expected[i].type) << i;
        EXPECT_EQ(columns[i].size, expected[i].size) << i;
        EXPECT_EQ(columns[i].booleanAsText, expected[i].asText) << i;
    }
    // Joined and put in upper case because the two engines store unquoted names differently. The
    // order of the columns still counts.
    EXPECT_EQ(connection.fieldNames("dpname").join(';').toUpper(), "DEPNO;RANK;DEPNAME");
    EXPECT_EQ(connection.primaryKey("dpgeol").join(';').toUpper(), "DEPNO");
    EXPECT_TRUE(connection.primaryKey("dpname").isEmpty());
    // Both kinds report the key under this one name. On SQLite a single INTEGER primary key is the
    // rowid and has no index of its own, so the entry has to be supplied from the key.
    EXPECT_EQ(connection.indexNames("dpgeol").value(0), "PrimaryKey");
    EXPECT_EQ(connection.indexColumns("dpgeol", "PrimaryKey").join(';').toUpper(), "DEPNO");
    EXPECT_EQ(connection.indexNames("dpname"), QStringList{"dpname_key"});
    EXPECT_EQ(connection.indexColumns("dpname", "dpname_key").join(';').toUpper(), "DEPNO;RANK");
    // An unknown index is an error, so it cannot be mistaken for an index without columns.
    EXPECT_THROW(connection.indexColumns("dpname", "missing"), DatabaseError);
}

TEST_P(ConnectionTest, PreferredSpellingsNameCatalogueEntriesOnTheServer)
{
    createTable("tabledoc", "TABLENAME text(30)");
    // PostgreSQL has folded the table's name to tabledoc, and the list gives it back as TableDoc.
    // SQLite keeps the spelling of the CREATE TABLE, so there the list changes nothing. The column
    // reads TABLENAME on both, from the list on one and from the catalogue on the other.
    connection.setPreferredSpellings({"TableDoc", "TABLENAME"});
    const QString expectedTable = isServer() ? "TableDoc" : "tabledoc";
    EXPECT_TRUE(connection.tableNames().contains(expectedTable));
    EXPECT_EQ(connection.fieldNames("tabledoc"), QStringList{"TABLENAME"});
}

VANDRA_DATA_TEST_BOTH_KINDS(ConnectionTest);

TEST(SqliteConnection, EnforcesForeignKeys)
{
    vandra::test::TestDatabase db(Kind::SQLite);
    Connection connection;
    connection.open(db.connectionString());
    // SQLite normally leaves foreign keys off for each new connection, so a 1 here shows that
    // open() turned them on.
    EXPECT_EQ(connection.scalar("PRAGMA foreign_keys").toInt(), 1);
}

TEST(ConnectionFailures, NameTheDataLinkFileAndWhatIsWrongAndCreateNothing)
{
    QTemporaryDir dir;
    const QString missingDb = dir.filePath("missing.sqlite");
    const QString missingLink = dir.filePath("missing.udl");
    const QString badLink = dir.filePath("bad.udl");
    datalink::DataLink link;
    link.dataSource = missingDb;
    datalink::writeDataLinkFile(badLink, link);
    // The message has to name both files: the link the user chose and the database it points to.
    expectOpenFails("File Name=" + badLink, {badLink, missingDb, "does not exist"});
    // SQLite by default creates a database file that is missing, which would hide a wrong path
    // behind an empty database.
    EXPECT_FALSE(QFile::exists(missingDb));

    expectOpenFails("File Name=" + missingLink, {missingLink, "does not exist"});
    // Here the folder stands in place of the link file itself. The next case has a valid link
    // whose database is a folder.
    expectOpenFails("File Name=" + dir.path(), {dir.path(), "folder"});

    const QString folderDb = dir.filePath("folder.sqlite");
    QDir().mkpath(folderDb);
    const QString folderLink = dir.filePath("folder.udl");
    link.dataSource = folderDb;
    datalink::writeDataLinkFile(folderLink, link);
    expectOpenFails("File Name=" + folderLink, {folderLink, "folder"});

    const QString textDb = dir.filePath("text.sqlite");
    // The text is 49 bytes long and repeated to 980, well past SQLite's 100-byte header. An empty
    // file would not do, because SQLite accepts one as a new database.
    writeFile(textDb, QByteArray("this is not a database, only some text in a file\n").repeated(20));
    const QString textLink = dir.filePath("text.udl");
    link.dataSource = textDb;
    datalink::writeDataLinkFile(textLink, link);
    expectOpenFails("File Name=" + textLink, {textLink, "not a database"});
}

TEST(ConnectionFailures, ServerThatRefusesIsNamed)
{
    VANDRA_REQUIRE_POSTGRES();
    QTemporaryDir dir;
    datalink::DataLink link;
    link.provider = datalink::Provider::PostgreSQL;
    // The server's host and port travel in one property, joined by a colon.
    link.dataSource = qEnvironmentVariable("VANDRA_PG_HOST") + ":" + qEnvironmentVariable("VANDRA_PG_PORT");
    link.initialCatalog = "no_such_database";
    link.userId = qEnvironmentVariable("VANDRA_PG_USER");
    const QString path = dir.filePath("server.udl");
    datalink::writeDataLinkFile(path, link);
    // The link file and the database asked for must both be named, as the server's name alone
    // would not show which setting is wrong.
    expectOpenFails("File Name=" + path, {path, "no_such_database"});
}

} // namespace vandra::data::test
