// Writes that meet other users: changed fields only, refused over another user's change, bounded waits
// on locks, errors that name the database, and closing that never posts.
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include "DataFixture.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"

namespace vandra::data::test {

// Two connections to one database play two users. A table keeps the row as it was read when
// opened, so a change made through the other connection afterwards goes unseen until a post meets
// it.
class WriteConflictTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // CHECKED gets a type and a default that suit each database. The rows below do not name
        // the column, so the default fills it, and the test of new rows relies on that.
        connection.execute(QStringLiteral("CREATE TABLE dpgeol (DEPNO %1, DEPCLAN %2, SIZE %3, CHECKED %4 DEFAULT %5, "
                                          "PRIMARY KEY (DEPNO))")
                               .arg(type("int"), type("text(70)"), type("float"), type(isServer() ? "yesno" : "bool"),
                                    isServer() ? "'F'" : "0"));
        createTable("dpnotes", "DEPNO int, NOTE text(20)");  // no key: rows by rowid or ctid
        connection.execute("INSERT INTO dpgeol (DEPNO, DEPCLAN, SIZE) VALUES (1, 'one', 1.5), (2, 'two', 2.5)");
        connection.execute("INSERT INTO dpnotes VALUES (1, 'first')");
        other.open(db->connectionString());
    }

    // Opening leaves the table on the lowest DEPNO, which is deposit 1 in the rows above; the
    // tests edit that row without moving first.
    static void openTable(Table& table, Connection& on, const QString& name)
    {
        table.SetConnection(&on);
        table.SetTableName(name);
        table.SetIndexFieldNames("DEPNO");
        table.Open();
    }

    // Leaves the change pending, so that the test decides when to post and can catch the error
    // there.
    static void edit(Table& table, const char* field, const QVariant& value)
    {
        table.Edit();
        table.FieldByName(field)->SetValue(value);
    }

    QString text(const QString& sql) { return connection.scalar(sql).toString(); }

    Connection other;  // a second user
};

// Both tables read deposit 1 before either posts, so the second still holds 'one' for DEPCLAN. If
// its post wrote every field, it would put 'one' back over "first user".
TEST_P(WriteConflictTest, TwoUsersChangingDifferentFieldsKeepBothChanges)
{
    Table first, second;
    openTable(first, connection, "dpgeol");
    openTable(second, other, "dpgeol");
    edit(first, "DEPCLAN", "first user");
    first.Post();
    edit(second, "SIZE", 7.25);
    second.Post();
    edit(second, "DEPNO", 7);  // the key too: the row is still found by the key it was read with
    second.Post();
    EXPECT_EQ(text("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 7"), "first user");
    EXPECT_EQ(connection.scalar("SELECT SIZE FROM dpgeol WHERE DEPNO = 7").toDouble(), 7.25);
    if (isServer())
        return;  // a keyless row gets a new ctid with each update, so only SQLite finds it again
    Table notes, sameNotes;
    openTable(notes, connection, "dpnotes");
    openTable(sameNotes, other, "dpnotes");
    edit(notes, "NOTE", "noted");
    notes.Post();
    // This table still holds the old note, 'first'; only a post limited to DEPNO leaves "noted" in
    // place.
    edit(sameNotes, "DEPNO", 8);
    sameNotes.Post();
    EXPECT_EQ(text("SELECT NOTE FROM dpnotes WHERE DEPNO = 8"), "noted");
}

TEST_P(WriteConflictTest, APostOverAnotherUsersChangeOfTheSameFieldsIsRefused)
{
    struct Case {
        const char* name;
        // Runs on the other connection between the reading of the row and the post. The case that
        // changes only 'one' to 'ONE' catches a comparison that ignores case.
        std::function<void(Connection&)> change;  // what the other user did since the row was read
    };
    const std::vector<Case> cases = {
        {"same field", [](Connection& c) { c.execute("UPDATE dpgeol SET DEPCLAN = 'other' WHERE DEPNO = 1"); }},
        {"only its case", [](Connection& c) { c.execute("UPDATE dpgeol SET DEPCLAN = 'ONE' WHERE DEPNO = 1"); }},
        {"deleted", [](Connection& c) { c.execute("DELETE FROM dpgeol WHERE DEPNO = 1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case alters or deletes row 1, so it is put back before the next one opens its
        // table.
        connection.execute("DELETE FROM dpgeol WHERE DEPNO = 1");
        connection.execute("INSERT INTO dpgeol (DEPNO, DEPCLAN, SIZE) VALUES (1, 'one', 1.5)");
        Table table;
        openTable(table, connection, "dpgeol");
        c.change(other);
        // Read after the other user's change. In the deleted case there is no row to read, so the
        // comparison at the end also shows that the refused post did not bring the row back.
        const QVariant before = other.scalar("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 1");
        edit(table, "DEPCLAN", "mine");
        try {
            table.Post();
            // A non-fatal failure, so the checks after the catch and the remaining cases still
            // run.
            ADD_FAILURE() << "the post was not refused";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains("The record has been changed by another user")) << e.message().toStdString();
        }
        EXPECT_EQ(table.State(), DatasetState::Edit);  // the user's edit is still there to keep or cancel
        EXPECT_EQ(other.scalar("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 1"), before);
    }
}

TEST_P(WriteConflictTest, ANewRowComesBackAsStoredSoThatItsNextEditIsNotRefused)
{
    Table table;
    openTable(table, connection, "dpgeol");
    table.Append();
    table.FieldByName("DEPNO")->SetValue(3);
    table.Post();  // CHECKED left NULL: the column's default applies
    // The post reads the stored row back. If the table went on holding NULL where the database has
    // the default, the next post would take that difference for another user's change.
    EXPECT_FALSE(table.FieldByName("CHECKED")->IsNull());
    edit(table, "CHECKED", true);
    table.Post();
    EXPECT_TRUE(table.FieldByName("CHECKED")->AsBoolean());
    // The sum is 0.30000000000000004, not 0.3. An old value shortened on its way to the database
    // would no longer match the stored one, and the next post would be refused.
    edit(table, "SIZE", 0.1 + 0.2);  // a double that reads back exactly
    table.Post();
    edit(table, "SIZE", 4.0);
    EXPECT_NO_THROW(table.Post());
}

TEST_P(WriteConflictTest, AWriteToAReadOnlyDatabaseNamesIt)
{
    Connection readOnly;
    readOnly.setReadOnly(true);
    readOnly.open(db->connectionString());
    Table table;
    openTable(table, readOnly, "dpnotes");  // a keyless table can be opened for writing here
    // The table allows the edit, so the refusal has to come from the database during Post, which
    // is the message under test.
    ASSERT_TRUE(table.CanModify());
    edit(table, "NOTE", "changed");
    try {
        table.Post();
        ADD_FAILURE() << "the post was not refused";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("read-only")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(readOnly.link().displayName())) << e.message().toStdString();
    }
    EXPECT_EQ(text("SELECT NOTE FROM dpnotes"), "first");
}

TEST_P(WriteConflictTest, APostOnALockedRowOrFileWaitsBoundedlyAndSaysSo)
{
    // The other user holds a lock: a row lock on PostgreSQL, a read transaction on an SQLite file.
    other.beginTransaction();
    // A PostgreSQL reader does not block a writer, so the lock there takes an uncommitted update
    // of the same row. With SQLite's rollback journal an open read transaction is enough, since it
    // keeps others from committing to the file.
    if (isServer())
        other.execute("UPDATE dpgeol SET SIZE = 9 WHERE DEPNO = 1");
    else
        other.scalar("SELECT count(*) FROM dpgeol");
    Table table;
    openTable(table, connection, "dpgeol");
    if (isServer()) {
        edit(table, "DEPCLAN", "mine");
    } else {
        // The SQLite lock covers the whole file, so even a new row with an unused key runs into
        // it.
        table.Append();
        table.FieldByName("DEPNO")->SetValue(5);
    }
    try {
        // The lock is released by this same thread further down, so a post that waited without
        // limit would hang the test here.
        table.Post();
        ADD_FAILURE() << "the post did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("is locked by another user or program")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(connection.link().displayName())) << e.message().toStdString();
    }
    // Ends the lock and also discards the server's uncommitted SIZE of 9.
    other.rollback();
    // Still the two rows of the fixture: the failed post left nothing half written.
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpgeol").toInt(), 2);
    EXPECT_EQ(text("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 1"), "one");
    EXPECT_NO_THROW(table.Post());  // once the lock is gone the same post succeeds
}

TEST_P(WriteConflictTest, ClosingAMasterNeverPostsTheDetailsFailedEdit)
{
    Table master, detail;
    openTable(master, connection, "dpgeol");
    DataSource source(&master);
    detail.SetConnection(&connection);
    detail.SetTableName("dpnotes");
    detail.SetIndexFieldNames("DEPNO");
    detail.SetMasterSource(&source);
    detail.SetMasterFields("DEPNO");
    detail.Open();
    other.execute("DELETE FROM dpnotes");
    edit(detail, "NOTE", "lost");
    // The failed post leaves the detail in its edit state with "lost" still pending, which is the
    // state that closing the master has to deal with.
    EXPECT_THROW(detail.Post(), DatabaseError);  // the row went
    // Closing drops the pending edit instead of posting it; a post would throw again here, as the
    // row is gone.
    EXPECT_NO_THROW(master.Close());
    EXPECT_EQ(detail.State(), DatasetState::Browse);
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpnotes").toInt(), 0);
    master.Open();
    // A second pending value, this time dropped by closing the connection itself. If it were
    // posted on the way, either the close would throw or the count below would not be 0.
    edit(detail, "NOTE", "pending");
    EXPECT_NO_THROW(connection.close());  // closing the connection closes both, in any order
    EXPECT_EQ(other.scalar("SELECT count(*) FROM dpnotes").toInt(), 0);
}

// PostgreSQL text cannot hold a zero character, so there the field refuses the value at once and
// keeps its old text. SQLite can store it.
TEST_P(WriteConflictTest, ATextWithANulCharacterIsStoredOnlyWhereTheDatabaseCanHoldIt)
{
    Table table;
    openTable(table, connection, "dpgeol");
    table.Edit();
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    if (isServer()) {
        EXPECT_THROW(table.FieldByName("DEPCLAN")->SetValue(withNul), FieldValueError);
        EXPECT_EQ(table.FieldByName("DEPCLAN")->AsString(), "one");
    } else {
        table.FieldByName("DEPCLAN")->SetValue(withNul);
        table.Post();
        // SQLite's length() of a text stops at the first zero character and would give 1. As a
        // blob all the bytes count: a, the zero and b make 3.
        EXPECT_EQ(connection.scalar("SELECT length(CAST(DEPCLAN AS BLOB)) FROM dpgeol WHERE DEPNO = 1").toInt(), 3);
    }
}

VANDRA_DATA_TEST_BOTH_KINDS(WriteConflictTest);

// SQLite only: a full disk, and a journal left by a stopped writer.
class SqliteFailureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<vandra::test::TestDatabase>(Kind::SQLite);
        connection.open(db->connectionString());
        connection.execute("CREATE TABLE notes (ID INTEGER PRIMARY KEY, NOTE LONGTEXT)");
        connection.execute("INSERT INTO notes VALUES (1, 'first')");
    }
    // Declared before the connection, so the connection is destroyed first and the database object
    // outlives it.
    std::unique_ptr<vandra::test::TestDatabase> db;
    Connection connection;
};

TEST_F(SqliteFailureTest, AFullDatabaseFailsThePostAndNamesTheDatabase)
{
    // Caps the file at its present size, so any growth fails as on a full disk. The limit belongs
    // to this connection only, so the table has to write through the same one.
    connection.execute("PRAGMA max_page_count = " + connection.scalar("PRAGMA page_count").toString());
    Table table;
    table.SetConnection(&connection);
    table.SetTableName("notes");
    table.Open();
    table.Append();
    table.FieldByName("ID")->SetValue(2);
    // SQLite pages hold at most 65536 bytes, so 100000 characters cannot fit in the space already
    // there and need new pages.
    table.FieldByName("NOTE")->SetValue(QString(100000, 'x'));
    try {
        table.Post();
        ADD_FAILURE() << "the post did not fail";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("has no room left")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(db->sqlitePath())) << e.message().toStdString();
    }
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM notes").toInt(), 1);
}

TEST_F(SqliteFailureTest, AReadOnlyOpeningOfADatabaseLeftWithAJournalSaysItNeedsRecovery)
{
    // A writer stopped in the middle of a transaction leaves the file and its journal as they were then.
    const QString path = db->sqlitePath();
    const QString copy = db->folder() + "/stopped.sqlite";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &writer), SQLITE_OK);
    // The transaction is left open on purpose: the journal with the old page content exists only
    // until it ends.
    ASSERT_EQ(sqlite3_exec(writer, "PRAGMA synchronous = OFF; BEGIN; UPDATE notes SET NOTE = 'changed';", nullptr, nullptr, nullptr), SQLITE_OK);
    // Both copies are made while the writer is in mid-transaction, and the journal keeps the name
    // SQLite looks for, the database's path plus "-journal".
    ASSERT_TRUE(QFile::copy(path + "-journal", copy + "-journal"));
    ASSERT_TRUE(QFile::copy(path, copy));
    // Only now may the original be rolled back, which removes its journal; the copy keeps its own.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);

    Connection reader;
    // Rolling back a leftover journal means writing to the database, which a read-only connection
    // cannot do.
    reader.setReadOnly(true);
    try {
        reader.openSqliteFile(copy);
        ADD_FAILURE() << "the read-only opening succeeded";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("needs recovery")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Open it once in KolvikADO or VNXTools")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(copy)) << e.message().toStdString();
    }
    Connection recovering;  // a writing opening plays the journal back
    recovering.openSqliteFile(copy);
    // The interrupted update is undone, so the note is the one from before the transaction.
    EXPECT_EQ(recovering.scalar("SELECT NOTE FROM notes").toString(), "first");
    recovering.close();
    // With the journal played back the same reader can open the file, so its earlier failure left
    // it usable.
    EXPECT_NO_THROW(reader.openSqliteFile(copy));
}

} // namespace vandra::data::test
