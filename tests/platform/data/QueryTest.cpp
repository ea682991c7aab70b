// Queries: parameters by name and from a data source, commands.
#include "DataFixture.h"
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"

namespace vandra::data::test {

using QueryTest = DataTest;

// Runs queries and commands against small tables and checks how parameters get their values, which
// types the fields take, and how result columns are matched to declared fields. A parameter is set
// by name, or taken from the current row of a dataset attached through a DataSource, in which case
// moving that dataset runs the query again. A statement that yields no rows goes through ExecSQL,
// which returns the number of rows changed, because Open refuses it. A failed Open leaves the
// query inactive.
TEST_P(QueryTest, ParametersByNameAndFromADataSource)
{
    createTable("prodmain", "PRODNO int, PRODUCT text(15)", "PRIMARY KEY (PRODNO)");
    createTable("proddg", "PRODNO int, DGNO int, PROPORTION float");
    connection.execute("INSERT INTO prodmain VALUES (1, 'ore'), (2, 'concentrate')");
    connection.execute("INSERT INTO proddg VALUES (1, 10, 50), (1, 11, 25), (2, 12, 100)");

    Query query;
    query.SetConnection(&connection);
    query.SetSQL({"SELECT PRODNO, SUM(PROPORTION) as DG, COUNT(PRODNO) as DGCOUNT", "FROM proddg",
                  "WHERE PRODNO = :PRODNO", "GROUP BY PRODNO;"});
    query.ParamByName("prodno").value = 1;
    query.Open();
    EXPECT_DOUBLE_EQ(query.FieldByName("dg")->AsFloat(), 75.0);
    EXPECT_EQ(query.FieldByName("DGCOUNT")->AsInteger(), 2);
    EXPECT_FALSE(query.CanModify());
    EXPECT_THROW(query.Edit(), DatasetStateError);
    EXPECT_THROW(query.ParamByName("other"), DataError);
    query.Close();

    Table prodmain;
    prodmain.SetConnection(&connection);
    prodmain.SetTableName("prodmain");
    prodmain.SetIndexFieldNames("PRODNO");
    prodmain.Open();
    DataSource source(&prodmain);
    query.SetDataSource(&source);
    query.Open();
    EXPECT_DOUBLE_EQ(query.FieldByName("DG")->AsFloat(), 75.0);
    prodmain.Next();
    EXPECT_DOUBLE_EQ(query.FieldByName("DG")->AsFloat(), 100.0);
    prodmain.Append();  // no key yet: no row
    EXPECT_TRUE(query.IsEmpty());
    prodmain.Cancel();
    EXPECT_EQ(query.RecordCount(), 1);

    Query command;
    command.SetConnection(&connection);
    command.SetSQLText("update proddg set PROPORTION = :P where PRODNO = :prodno and PROPORTION < :p");
    EXPECT_EQ(command.Parameters().size(), 2);
    command.ParamByName("P").value = 30.0;
    command.ParamByName("PRODNO").value = 1;
    EXPECT_EQ(command.ExecSQL(), 1);
    EXPECT_EQ(connection.scalar("SELECT count(*) FROM proddg WHERE PROPORTION = 30").toInt(), 1);
}

TEST_P(QueryTest, StatementWithoutRowsCannotBeOpened)
{
    createTable("t", "ID int");
    Query query;
    query.SetConnection(&connection);
    query.SetSQLText("delete from t");
    // A delete has no result set, not even an empty one, so this differs from a select that finds
    // nothing, which opens normally.
    EXPECT_THROW(query.Open(), DatabaseError);
    EXPECT_FALSE(query.Active());
}

// Field types come from the declared columns, or for an expression from its values; the first row,
// read early to find them, is not lost or read twice, also when the query runs again.
TEST_P(QueryTest, FieldTypesAndEveryRowOnEachRun)
{
    createTable("t", "ID int, NAME text(10), AMOUNT float");
    connection.execute("INSERT INTO t VALUES (1, 'one', 1.5), (2, 'two', 2.5), (3, NULL, NULL)");
    Query query;
    query.SetConnection(&connection);
    // TWICE and MORE have no declared column behind them, so their types must come from the values
    // in the first row: 2 is an integer and 2.5 a float.
    query.SetSQLText("select ID, NAME, AMOUNT, ID * 2 as TWICE, AMOUNT + 1 as MORE from t order by ID");
    query.Open();
    EXPECT_EQ(query.FieldByName("ID")->DataType(), ColumnType::Integer);
    // Either type is accepted, as the database kinds need not report a text column alike.
    EXPECT_TRUE(query.FieldByName("NAME")->DataType() == ColumnType::Text
                || query.FieldByName("NAME")->DataType() == ColumnType::Memo);
    EXPECT_EQ(query.FieldByName("AMOUNT")->DataType(), ColumnType::Float);
    EXPECT_EQ(query.FieldByName("TWICE")->DataType(), ColumnType::Integer);
    EXPECT_EQ(query.FieldByName("MORE")->DataType(), ColumnType::Float);
    for (int run = 0; run < 2; ++run) {
        QStringList rows;
        for (query.First(); !query.Eof(); query.Next())
            rows.append(query.FieldByName("TWICE")->AsString() + query.FieldByName("NAME")->AsString());
        // Three entries show that the row read early is neither dropped nor repeated. The last is
        // a bare 6 because NAME is NULL there. The second pass checks the same after Refresh has
        // run the query again.
        EXPECT_EQ(rows, QStringList({"2one", "4two", "6"})) << run;
        query.Refresh();
    }
    query.Close();
    // Here there is no first row to read early, and the query must still open.
    query.SetSQLText("select ID from t where ID > 9");
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
}

// Persistent fields take the result's columns by name, ignoring case (PostgreSQL reports the names in
// lower case); a field the result lacks is refused.
TEST_P(QueryTest, PersistentFieldsTakeTheirColumnsByNameIgnoringCase)
{
    createTable("t", "ID int, NAME text(10)");
    connection.execute("INSERT INTO t VALUES (1, 'one')");
    Query query;
    query.SetConnection(&connection);
    query.SetSQLText("select NAME, ID from t");
    // The definitions differ from the select list in both order and case, so a match by position
    // would put NAME into the integer field.
    query.SetFieldDefs({memField("id", ColumnType::Integer), memField("Name", ColumnType::Text, 10)});
    query.Open();
    // Fields counts in the order of the definitions, so 0 is id although the query returns NAME
    // first.
    EXPECT_EQ(query.Fields(0)->AsInteger(), 1);
    EXPECT_EQ(query.Fields(1)->AsString(), "one");
    query.Close();
    query.SetFieldDefs({memField("ID", ColumnType::Integer), memField("OTHER", ColumnType::Text, 10)});
    EXPECT_THROW(query.Open(), FieldNotFoundError);
    EXPECT_FALSE(query.Active());
}

VANDRA_DATA_TEST_BOTH_KINDS(QueryTest);

} // namespace vandra::data::test
