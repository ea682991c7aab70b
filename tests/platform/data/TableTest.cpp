// Tables: master-detail links, writes by primary key or row identity, views and read-only tables.
#include "DataFixture.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"

namespace vandra::data::test {

// Opens dpgeol as the master on deposit 1 and leaves each test to open its own details. The link
// tests depend on the exact rows below: deposit 1 has two rocks, deposit 2 has one and deposit 3
// has none.
class TableTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // A fatal failure or a skip in the base class only returns from that function, so it has
        // to be checked here before the connection is used.
        if (HasFatalFailure() || IsSkipped())
            return;
        createTable("dpgeol", "DEPNO int, DEPCLAN text(70)", "PRIMARY KEY (DEPNO)");
        createTable("dpctryrx", "DEPNO int, RANK int, CTRYROCK text(60)", "PRIMARY KEY (DEPNO, RANK)");
        createTable("dpclith", "DEPNO int, DPCRANK int, RANK int, LITHCOMP text(35)");  // no key
        connection.execute("INSERT INTO dpgeol VALUES (1, 'one'), (2, 'two'), (3, 'three')");
        connection.execute("INSERT INTO dpctryrx VALUES (1, 1, 'granite'), (1, 2, 'schist'), (2, 1, 'basalt')");
        connection.execute("INSERT INTO dpclith VALUES (1, 1, 1, 'a'), (1, 2, 1, 'b'), (1, 2, 2, 'c'), (2, 1, 1, 'd')");
        open(master, "dpgeol", "DEPNO");
        masterSource.SetDataSet(&master);
    }

    // Sets the link before opening, so the first rows read are already those of the master's
    // current record. Without a source the table shows all its rows.
    void open(Table& table, const QString& name, const QString& index, DataSource* source = nullptr,
              const QString& masterFields = {})
    {
        table.SetConnection(&connection);
        table.SetTableName(name);
        table.SetIndexFieldNames(index);
        table.SetMasterSource(source);
        table.SetMasterFields(masterFields);
        table.Open();
    }

    static QString values(Table& table, const char* field)
    {
        QStringList list;
        // Walking the table moves its cursor, and any detail linked to it follows. Going back to
        // the bookmark lets a test read the values and then carry on from the same record.
        const Bookmark mark = table.GetBookmark();
        for (table.First(); !table.Eof(); table.Next())
            list.append(table.FieldByName(field)->AsString());
        if (mark)
            table.GotoBookmark(mark);
        return list.join(',');
    }

    // Declared before masterSource, which points to it, so that the source is destroyed first.
    Table master;
    DataSource masterSource;
};

TEST_P(TableTest, DetailFollowsItsMasterAndCanBeRepointed)
{
    Table detail;
    open(detail, "dpctryrx", "DEPNO;RANK", &masterSource, "DEPNO");
    DataSource detailSource(&detail);
    Table third;
    // Index and master fields pair up by position: the master's RANK is matched with DPCRANK here,
    // not with this table's own RANK. From detail row (1, 2) that selects (1, 2, 1) and (1, 2, 2),
    // the values b and c.
    open(third, "dpclith", "DEPNO;DPCRANK;RANK", &detailSource, "DEPNO;RANK");

    EXPECT_EQ(values(detail, "CTRYROCK"), "granite,schist");
    detail.Next();
    EXPECT_EQ(values(third, "LITHCOMP"), "b,c");  // a two-column link
    master.Next();
    EXPECT_EQ(values(detail, "CTRYROCK"), "basalt");
    EXPECT_EQ(values(third, "LITHCOMP"), "d");
    master.Next();
    // Deposit 3 has no rocks, and an empty detail in turn leaves its own detail empty.
    EXPECT_TRUE(detail.IsEmpty());
    EXPECT_TRUE(third.IsEmpty());

    // Re-pointed at a query of keys, then given back.
    Query keys;
    keys.SetConnection(&connection);
    // The query yields deposits 1 and 3 and starts on 1, while the master stays on 3. The detail
    // therefore shows which source it really follows.
    keys.SetSQLText("select DEPNO from dpgeol where DEPNO <> 2 order by DEPNO");
    keys.Open();
    DataSource keySource(&keys);
    detail.SetMasterSource(&keySource);
    EXPECT_EQ(values(detail, "CTRYROCK"), "granite,schist");
    detail.SetMasterSource(&masterSource);
    EXPECT_TRUE(detail.IsEmpty());  // master is on deposit 3
    master.First();
    EXPECT_EQ(values(detail, "CTRYROCK"), "granite,schist");
}

TEST_P(TableTest, DetailFollowsATwoColumnQueryMaster)
{
    Query links;
    links.SetConnection(&connection);
    // The :DEPNO parameter is filled from the field of that name in the master. The descending
    // order puts (1, 2) first, so the linked table starts with b and c and reaches a only after
    // Next.
    links.SetSQL({"select DEPNO, RANK from dpctryrx", "where DEPNO = :DEPNO order by RANK desc"});
    links.SetDataSource(&masterSource);
    links.Open();
    DataSource linkSource(&links);
    Table lith;
    open(lith, "dpclith", "DEPNO;DPCRANK;RANK", &linkSource, "DEPNO;RANK");
    EXPECT_EQ(values(lith, "LITHCOMP"), "b,c");
    links.Next();
    EXPECT_EQ(values(lith, "LITHCOMP"), "a");
    master.Next();  // the query runs again for deposit 2, the table follows its first row
    EXPECT_EQ(links.RecordCount(), 1);
    EXPECT_EQ(values(lith, "LITHCOMP"), "d");
}

TEST_P(TableTest, InsertInADetailCopiesTheMasterKeyWithoutMarkingAChange)
{
    Table detail;
    open(detail, "dpctryrx", "DEPNO;RANK", &masterSource, "DEPNO");
    master.Next();
    detail.Append();
    EXPECT_EQ(detail.FieldByName("DEPNO")->AsInteger(), 2);
    // The key filled in from the master does not count as an edit, so a new row that nobody has
    // typed in still reads as unmodified.
    EXPECT_FALSE(detail.Modified());
    detail.FieldByName("RANK")->SetAsInteger(2);
    detail.FieldByName("CTRYROCK")->SetAsString("gneiss");
    detail.Post();
    EXPECT_EQ(connection.scalar("SELECT CTRYROCK FROM dpctryrx WHERE DEPNO = 2 AND RANK = 2").toString(), "gneiss");
    // The new row's key is known: it can be edited again at once.
    detail.Edit();
    detail.FieldByName("CTRYROCK")->SetAsString("gneiss 2");
    detail.Post();
    EXPECT_EQ(connection.scalar("SELECT CTRYROCK FROM dpctryrx WHERE DEPNO = 2 AND RANK = 2").toString(), "gneiss 2");
    // Three rows at the start plus one: the second post updated the new row and did not insert
    // another.
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpctryrx").toInt(), 4);
}

TEST_P(TableTest, RowsWithoutAKeyAreWrittenOneAtATime)
{
    // The first two rows are equal in every column, so a write that found its row by values would
    // hit both. Only the row's identity in the database separates them.
    createTable("pairs", "DEPNO int, NOTE text(10)");
    connection.execute("INSERT INTO pairs VALUES (1, 'x'), (1, 'x'), (2, 'y')");
    Table pairs;
    open(pairs, "pairs", "DEPNO");  // the index order is not unique
    for (int round = 1; round <= 3; ++round) {  // ctid moves on every update
        pairs.First();
        pairs.Edit();
        pairs.FieldByName("NOTE")->SetAsString(QString("z%1").arg(round));
        pairs.Post();
    }
    // All three rounds must land on the same row: one row ends as z3 and its twin keeps x.
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM pairs WHERE NOTE = 'x'").toInt(), 1);
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM pairs WHERE NOTE = 'z3'").toInt(), 1);
    pairs.Append();
    pairs.FieldByName("DEPNO")->SetAsInteger(3);
    pairs.Post();
    // Editing straight after the insert works only if the post has learned the identity the
    // database gave the new row.
    pairs.Edit();
    pairs.FieldByName("NOTE")->SetAsString("new");
    pairs.Post();
    EXPECT_EQ(connection.scalar("SELECT NOTE FROM pairs WHERE DEPNO = 3").toString(), "new");
    pairs.First();
    pairs.Next();  // the remaining 'x'
    pairs.Delete();
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM pairs WHERE DEPNO = 1").toInt(), 1);
    EXPECT_EQ(values(pairs, "NOTE"), "z3,y,new");
}

TEST_P(TableTest, ChangingAKeyColumnKeepsTheRowIdentified)
{
    Table rocks;
    open(rocks, "dpctryrx", "DEPNO;RANK");
    rocks.First();
    // The second edit has to find the row by (1, -1), the key the first post stored, not by the
    // (1, 1) it was opened with. Rank 5 then moves the row behind (1, 2).
    for (int rank : {-1, 5}) {
        rocks.Edit();
        rocks.FieldByName("RANK")->SetAsInteger(rank);
        rocks.Post();
    }
    EXPECT_EQ(connection.scalar("SELECT CTRYROCK FROM dpctryrx WHERE DEPNO = 1 AND RANK = 5").toString(), "granite");
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM dpctryrx").toInt(), 3);
}

TEST_P(TableTest, ViewsAndReadOnlyTablesRefuseWrites)
{
    connection.execute("CREATE VIEW Q_deps AS SELECT DEPNO FROM dpgeol");
    Table view;
    open(view, "Q_deps", "DEPNO");
    EXPECT_EQ(view.RecordCount(), 3);
    EXPECT_FALSE(view.CanModify());
    // The refusal comes on entering the edit, before any value is set or statement sent.
    EXPECT_THROW(view.Edit(), DatasetStateError);
    EXPECT_THROW(view.Delete(), DatasetStateError);

    Table readOnly;
    readOnly.SetReadOnly(true);
    open(readOnly, "dpgeol", "DEPNO");
    EXPECT_THROW(readOnly.Insert(), DatasetStateError);

    Table missing;
    missing.SetConnection(&connection);
    missing.SetTableName("nothing");
    // Setting an unknown name raises nothing; the error comes when the table is opened.
    EXPECT_THROW(missing.Open(), DatabaseError);
}

TEST_P(TableTest, TableWithoutPersistentFieldsTakesTheCatalogue)
{
    // The fixture gave the master no field definitions, so names, sizes and types come from the
    // database. Field lookup ignores case, as "depclan" shows.
    EXPECT_EQ(master.FieldNames().join(';').toUpper(), "DEPNO;DEPCLAN");
    EXPECT_EQ(master.FieldByName("depclan")->Size(), 70);
    EXPECT_EQ(master.FieldByName("DEPNO")->DataType(), ColumnType::Integer);
}

TEST_P(TableTest, FailedWriteLeavesTheRecordInItsState)
{
    master.Append();
    master.FieldByName("DEPNO")->SetAsInteger(1);  // duplicate key
    EXPECT_THROW(master.Post(), DatabaseError);
    // The rejected row stays as a pending insert, so its values could be corrected and posted
    // again. Cancel drops it, which brings the count back to 3.
    EXPECT_EQ(master.State(), DatasetState::Insert);
    master.Cancel();
    EXPECT_EQ(master.RecordCount(), 3);
}

// GoogleTest runs a TEST_P only for the parameters it is instantiated with; without this line none
// of the cases above would run.
VANDRA_DATA_TEST_BOTH_KINDS(TableTest);

} // namespace vandra::data::test
