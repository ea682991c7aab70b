// In-memory datasets: filling, indexes and key search, Locate, filters, editing, and a grid that follows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/DBGrid.h"

namespace vandra::data::test {
namespace {

// Checks in-memory datasets against small sets of known rows and, for sorting, against a reference
// order made with std::stable_sort. The fixture adds five rows out of key order, and its tests set
// an index or a filter, search or edit, and read a column back in the resulting order. The
// remaining tests build their own datasets to sort thousands of rows, copy rows between datasets,
// load the rows of a query and drive a grid through a DataSource. Where a dataset is built by
// hand, its field definitions come first, then CreateDataSet, then the rows.
FieldDefs keyDefs()
{
    return {
        memField("DEPNO", ColumnType::Integer),
        memField("RANK", ColumnType::Integer),
        memField("NAME", ColumnType::Text, 20),
        memField("LONGDD", ColumnType::Float),
        memField("OPEN", ColumnType::Boolean),
    };
}

// DEPNO 1 and 3 occur twice with different RANK, which gives the key prefix searches something to
// choose from. One NAME and one LONGDD are NULL. Tests that count rows or name positions depend on
// these five rows and on the order they are added in.
class MemDatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.setObjectName("cdsTest");
        data.SetFieldDefs(keyDefs());
        data.CreateDataSet();
        data.DisableControls();
        data.AppendRecord({3, 1, "Gamma", 1.5, true});
        data.AppendRecord({1, 2, "alpha two", QVariant(), false});
        data.AppendRecord({2, 1, "O'Brien", -3.0, true});
        data.AppendRecord({1, 1, "Alpha", 2.0, false});
        data.AppendRecord({3, 2, QVariant(), 0.0, false});
        data.EnableControls();
    }

    // Walks the dataset in its current order and filter and leaves the cursor at the end, so a
    // caller that needs a certain row must move there afterwards. A NULL reads as empty text,
    // which is why a list can end in a comma.
    QString column(const char* name)
    {
        QStringList values;
        for (data.First(); !data.Eof(); data.Next())
            values.append(data.FieldByName(name)->AsString());
        return values.join(',');
    }

    MemDataset data;
};

TEST_F(MemDatasetTest, RowsKeepTheirOrderUntilAnIndexIsSet)
{
    EXPECT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(column("DEPNO"), "3,1,2,1,3");
    data.SetIndexFieldNames("DEPNO;RANK");
    // The walk in column() left the cursor at the end, so this shows that setting an index goes
    // back to the first row.
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(column("NAME"), "Alpha,alpha two,O'Brien,Gamma,");
    // Text orders ignoring case, NULL first; equal keys keep the order they were added in.
    data.SetIndexFieldNames("NAME");
    // The rows in order are NULL (3), Alpha (1), alpha two (1), Gamma (3) and O'Brien (2).
    EXPECT_EQ(column("DEPNO"), "3,1,1,3,2");
    data.SetIndexFieldNames("");
    EXPECT_EQ(column("DEPNO"), "3,1,2,1,3");
    EXPECT_THROW(data.SetIndexFieldNames("NOSUCH"), FieldNotFoundError);
    // The refused index name has not replaced the setting made before it.
    EXPECT_EQ(data.IndexFieldNames(), "");
}

TEST_F(MemDatasetTest, FindKeyFindsTheFirstRowOfAKeyOrKeyPrefix)
{
    data.SetIndexFieldNames("DEPNO;RANK");
    struct Case {
        QVariantList key;
        bool found;
        QString name;
    };
    // A key with fewer values than the index has fields is compared on the leading fields. Values
    // are compared as the field's type, so the text 2 finds DEPNO 2, while x is a plain miss and
    // not an exception.
    const QList<Case> cases = {
        {{1, 2}, true, "alpha two"},
        {{3}, true, "Gamma"},       // prefix: the first row of DEPNO 3
        {{3, 2}, true, ""},
        {{"2"}, true, "O'Brien"},   // a number given as text
        {{4}, false, {}},
        {{0}, false, {}},
        {{"x"}, false, {}},
        {{1, 1, 1}, false, {}},     // more values than index fields
    };
    for (const Case& c : cases) {
        // Every search starts from the last row, so a miss can be seen to leave the cursor where
        // it was.
        data.SetRecNo(5);
        EXPECT_EQ(data.FindKey(c.key), c.found) << c.key.size();
        if (c.found)
            EXPECT_EQ(data.FieldByName("NAME")->AsString(), c.name);
        else
            EXPECT_EQ(data.RecNo(), 5);
    }
}

TEST_F(MemDatasetTest, TheIndexFollowsPostsEditsAndDeletes)
{
    data.SetIndexFieldNames("DEPNO;RANK");
    data.AppendRecord({0, 1, "Zero", 0.0, false});
    ASSERT_TRUE(data.FindKey({0}));
    EXPECT_EQ(data.FieldByName("NAME")->AsString(), "Zero");
    // The key of a row changes: the old key is gone, the new one found.
    ASSERT_TRUE(data.FindKey({2, 1}));
    data.Edit();
    data.FieldByName("DEPNO")->SetValue(7);
    data.Post();
    // O'Brien was the one row with DEPNO 2, so after the edit even the prefix finds nothing.
    EXPECT_FALSE(data.FindKey({2}));
    ASSERT_TRUE(data.FindKey({7, 1}));
    EXPECT_EQ(data.FieldByName("NAME")->AsString(), "O'Brien");
    ASSERT_TRUE(data.FindKey({1, 1}));
    data.Delete();
    EXPECT_FALSE(data.FindKey({1, 1}));
    EXPECT_TRUE(data.FindKey({1, 2}));
    // Five rows, one appended and one deleted; the edit of a key does not change the count.
    EXPECT_EQ(data.RecordCount(), 5);
    data.Refresh();  // read again: now in index order
    // DEPNO 7 is the edited O'Brien row, which has moved behind both rows of DEPNO 3. The
    // remaining 1 is alpha two.
    EXPECT_EQ(column("DEPNO"), "0,1,3,3,7");
}

TEST_F(MemDatasetTest, LocateExactOrByLeadingTextIgnoringCase)
{
    EXPECT_TRUE(data.Locate("DEPNO;RANK", QVariantList{1, 1}));
    EXPECT_EQ(data.FieldByName("NAME")->AsString(), "Alpha");
    // Without options the whole text must match with its case, and neither Alpha nor alpha two
    // equals alpha.
    EXPECT_FALSE(data.Locate("NAME", "alpha"));
    // Ignoring case still compares the whole value, so alpha two is passed over although it was
    // added earlier, and Alpha with RANK 1 is found.
    EXPECT_TRUE(data.Locate("NAME", "alpha", LocateOption::CaseInsensitive));
    EXPECT_EQ(data.FieldByName("RANK")->AsInteger(), 1);
    EXPECT_TRUE(data.Locate("NAME", "ALPHA", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(data.FieldByName("RANK")->AsInteger(), 2);  // "alpha two" comes first in row order
    EXPECT_TRUE(data.Locate("NAME", "o'b", LocateOption::CaseInsensitive | LocateOption::PartialKey));
    EXPECT_EQ(data.FieldByName("DEPNO")->AsInteger(), 2);
    EXPECT_EQ(data.Lookup("DEPNO;RANK", QVariantList{3, 1}, "NAME").toString(), "Gamma");
}

TEST_F(MemDatasetTest, FiltersSelectRowsAndFindKeySeesOnlyThose)
{
    data.SetIndexFieldNames("DEPNO;RANK");
    struct Case {
        QString filter;
        QString depnos;
    };
    // The expected lists are in index order. In the third case, not applies to the comparison RANK
    // > 1, which leaves the rows (1, 1) and (3, 1). In the fourth, the NULL LONGDD of alpha two
    // satisfies neither comparison, so DEPNO 1 appears once, for Alpha with 2.0. Text compares
    // ignoring case, and a Boolean can be compared with 1.
    const QList<Case> cases = {
        {"DEPNO = 3", "3,3"},
        {"NAME = 'o''brien'", "2"},
        {"(DEPNO = 1 or DEPNO = 3) and not RANK > 1", "1,3"},
        {"LONGDD >= 1.5 or LONGDD < -2", "1,2,3"},
        {"NAME is null", "3"},
        {"OPEN = 1", "2,3"},
    };
    // Filtering is on before any filter text is set, so each SetFilter in the loop takes effect at
    // once.
    data.SetFiltered(true);
    for (const Case& c : cases) {
        data.SetFilter(c.filter);
        EXPECT_EQ(column("DEPNO"), c.depnos) << c.filter.toStdString();
    }
    data.SetFilter("DEPNO = 3");
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_FALSE(data.FindKey({1}));
    EXPECT_TRUE(data.FindKey({3, 2}));
    // RecNo counts within the filtered rows: (3, 2) is the second of two here, though it is the
    // fifth of the whole set.
    EXPECT_EQ(data.RecNo(), 2);
    EXPECT_THROW(data.SetFilter("DEPNO = "), DataError);
    data.SetFiltered(false);
    EXPECT_EQ(data.RecordCount(), 5);
}

TEST_F(MemDatasetTest, CloseKeepsTheRowsAndEmptyDataSetRemovesThem)
{
    int scrolls = 0;
    data.AfterScroll = [&](Dataset&) { ++scrolls; };
    data.Close();
    EXPECT_EQ(data.RecordCount(), 0);
    data.Open();
    EXPECT_EQ(data.RecordCount(), 5);
    // Close and Open together have fired AfterScroll once.
    EXPECT_EQ(scrolls, 1);
    data.Last();
    const Bookmark mark = data.GetBookmark();
    data.First();
    data.GotoBookmark(mark);
    EXPECT_EQ(data.RecNo(), 5);
    data.EmptyDataSet();
    EXPECT_TRUE(data.Active());
    EXPECT_EQ(data.RecordCount(), 0);
    // An empty dataset stays open but has no current row, which RecNo reports as 0; row numbers
    // otherwise start at 1.
    EXPECT_EQ(data.RecNo(), 0);
    EXPECT_FALSE(data.FindKey({}));
}

TEST_F(MemDatasetTest, AssignmentsAreCheckedAndARefusedRowIsNotAdded)
{
    // The text has 25 characters and NAME holds 20. The exception comes after the append has
    // begun, so the checks below make sure the half-made row is dropped and the dataset is back in
    // Browse.
    EXPECT_THROW(data.AppendRecord({9, 1, "a name longer than twenty", 0.0, false}), FieldValueError);
    EXPECT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(data.State(), DatasetState::Browse);
    MemDataset noFields;
    EXPECT_THROW(noFields.CreateDataSet(), DatasetStateError);
}

// An in-memory dataset reads no database, so it needs no connection; tables and queries still do.
TEST(MemDatasetOpen, OpensWithoutAConnectionWhereTablesAndQueriesNeedOne)
{
    MemDataset data;
    data.SetFieldDefs(keyDefs());
    data.CreateDataSet();
    EXPECT_EQ(data.GetConnection(), nullptr);
    data.AppendRecord({1, 1, "Alpha", 2.0, true});
    data.Close();
    data.Open();
    EXPECT_EQ(data.RecordCount(), 1);

    // The table gets a name and the query its SQL, so that the missing connection is what is left
    // to make Open fail.
    Table table;
    table.SetTableName("dpname");
    EXPECT_THROW(table.Open(), DatabaseError);
    Query query;
    query.SetSQLText("select 1");
    EXPECT_THROW(query.Open(), DatabaseError);
}

// Loaded rows sort as the index's comparisons order them (NULL first, numbers by value, texts ignoring
// case, equal keys in the order added), and FindKey's search agrees with that order: with two fields
// and with five fields of many distinct values each, whose keys no longer fit one number.
TEST(MemDatasetSort, LoadedRowsSortAsTheKeySearchCompares)
{
    const QStringList words = {"Zürich", "zebra", "Éclair", "éclair", "eclair", "Øst", "O'Brien", "o'brien", "ab", "Ab", "a", ""};
    // Makes a repeatable but scattered text from a row and a column number, NULL when n is a
    // multiple of 97. For row 2 and salt 0, n is 15838 % 9001 = 6837; 6837 % 12 = 9 picks Ab and
    // 6837 / 12 = 569 is appended, giving Ab569. Neighbouring values of n can give ab569 and
    // Ab569, which tie when case is ignored.
    const auto text = [&words](int row, int salt) -> QVariant {
        const int n = (row * 7919 + salt * 104729) % 9001;
        if (n % 97 == 0)
            return {};
        return words.at(n % words.size()) + QString::number(n / words.size());
    };
    for (const int width : {2, 5}) {
        FieldDefs defs;
        for (int i = 0; i < width; ++i)
            defs.append(memField(QStringLiteral("T%1").arg(i), ColumnType::Text, 20));
        defs.append(memField("AMOUNT", ColumnType::Float));
        defs.append(memField("ROWNO", ColumnType::Integer));
        const int rows = width == 2 ? 2000 : 9000;
        QList<QVariantList> loaded;
        for (int row = 0; row < rows; ++row) {
            QVariantList values;
            // With two text fields the first one just cycles through the twelve words, so many
            // rows tie on it and the later index fields must decide.
            for (int i = 0; i < width; ++i)
                values.append(width == 2 && i == 0 ? words.at(row % words.size()) : text(row, i));
            // Every thirteenth row is NULL, and the others take one of 17 values from -8.5 to 7.5.
            // Row 1 gives 31 % 17 - 8.5 = 5.5.
            values.append(row % 13 == 0 ? QVariant() : QVariant(double((row * 31) % 17) - 8.5));
            values.append(row);
            loaded.append(values);
        }
        QStringList index;
        for (int i = 0; i < width; ++i)
            index.append(QStringLiteral("T%1").arg(i));
        // AMOUNT goes second, so a number is compared between texts: the index is T0;AMOUNT;T1 for
        // width 2, and one field longer than width in both runs.
        index.insert(1, "AMOUNT");

        MemDataset data;
        data.SetFieldDefs(defs);
        data.SetIndexFieldNames(index.join(';'));
        data.CreateDataSet();
        data.AppendRecords(loaded);

        const auto compare = [](const QVariant& a, const QVariant& b) {
            // Gives -1 when just a is NULL, 1 when just b is, and 0 when both are, which puts NULL
            // first and lets NULLs tie.
            if (a.isNull() || b.isNull())
                return int(b.isNull()) - int(a.isNull());
            if (a.typeId() == QMetaType::Double)
                return a.toDouble() < b.toDouble() ? -1 : (a.toDouble() > b.toDouble() ? 1 : 0);
            return a.toString().compare(b.toString(), Qt::CaseInsensitive);
        };
        std::vector<int> expected(static_cast<size_t>(rows));
        std::iota(expected.begin(), expected.end(), 0);
        // Sorts row numbers, not rows. The stable sort keeps tied rows in the order they were
        // added, which the dataset must match exactly, as ROWNO is compared row by row below.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            for (const QString& name : std::as_const(index)) {
                const int field = int(std::find_if(defs.cbegin(), defs.cend(), [&](const FieldDef& d) { return d.name == name; }) - defs.cbegin());
                if (const int c = compare(loaded.at(a).at(field), loaded.at(b).at(field)))
                    return c < 0;
            }
            return false;
        });
        std::vector<int> actual;
        for (data.First(); !data.Eof(); data.Next())
            actual.push_back(data.FieldByName("ROWNO")->AsInteger());
        EXPECT_EQ(actual, expected) << width << " fields";

        // Every row is found by its whole key: the first of the rows with that key.
        for (int row = 0; row < rows; row += 37) {
            QVariantList key;
            for (const QString& name : std::as_const(index))
                key.append(loaded.at(row).at(data.FieldByName(name)->Index()));
            ASSERT_TRUE(data.FindKey(key)) << row;
            // RecNo counts from 1 and StoredRow from 0. The row found may be an earlier one with
            // an equal key, so its key fields are compared by the same rule and ROWNO is left out.
            const QVariantList found = data.StoredRow(data.RecNo() - 1);
            for (const QString& name : std::as_const(index))
                EXPECT_EQ(compare(found.at(data.FieldByName(name)->Index()), key.at(index.indexOf(name))), 0) << row;
        }
    }
}

// A NaN among the numbers sorts before them and leaves the order whole.
TEST(MemDatasetSort, ANotANumberSortsBeforeTheNumbers)
{
    MemDataset data;
    data.SetFieldDefs({memField("AMOUNT", ColumnType::Float), memField("ROWNO", ColumnType::Integer)});
    data.SetIndexFieldNames("AMOUNT");
    data.CreateDataSet();
    QList<QVariantList> rows;
    // Rows 0, 3, ... 198 make 67 NaNs, and the other 133 rows hold falling numbers from 199 down
    // to 1. A NaN compares false with any number, so a plain less-than would make it tie with all
    // of them and the sort would have no consistent order.
    for (int row = 0; row < 200; ++row)
        rows.append({row % 3 == 0 ? std::numeric_limits<double>::quiet_NaN() : double(200 - row), row});
    // The NULL row is added last and must come out first, ahead of the NaNs.
    rows.append({QVariant(), 200});
    data.AppendRecords(rows);
    EXPECT_EQ(data.RecordCount(), 201);
    EXPECT_EQ(data.FieldByName("ROWNO")->AsInteger(), 200);
    data.Next();
    EXPECT_TRUE(std::isnan(data.FieldByName("AMOUNT")->AsFloat()));
    double previous = -1;
    // One NULL and 67 NaNs fill rows 1 to 68, so row 69 is the first number, and each one after it
    // must be larger.
    for (data.SetRecNo(69); !data.Eof(); data.Next()) {
        EXPECT_GT(data.FieldByName("AMOUNT")->AsFloat(), previous);
        previous = data.FieldByName("AMOUNT")->AsFloat();
    }
}

// Rows taken over from another dataset are shared until one side changes them.
TEST(MemDatasetShare, RowsTakenFromAnotherDatasetChangeApart)
{
    const FieldDefs defs = {memField("DEPNO", ColumnType::Integer), memField("NAME", ColumnType::Text, 20)};
    MemDataset source;
    source.SetFieldDefs(defs);
    source.SetIndexFieldNames("DEPNO");
    source.CreateDataSet();
    source.AppendRecords({{2, "Two"}, {1, "One"}, {3, "Three"}});
    MemDataset copy;
    copy.SetFieldDefs(defs);
    copy.SetIndexFieldNames("NAME");
    copy.CreateDataSet();
    // StoredRow counts in index order, so 0 and 2 are One and Three, not the rows added first and
    // last. Index 3 is past the end and gives an empty list.
    copy.AppendRecords({source.StoredRow(0), source.StoredRow(2)});
    EXPECT_TRUE(source.StoredRow(3).isEmpty());

    ASSERT_TRUE(copy.FindKey({"one"}));
    copy.Edit();
    copy.FieldByName("NAME")->SetValue("Uno");
    copy.Post();
    source.First();
    EXPECT_EQ(source.FieldByName("NAME")->AsString(), "One");
    // The first row of source is still One, the row that copy has renamed. Changing its DEPNO to 9
    // must leave the 1 that copy shows.
    source.Edit();
    source.FieldByName("DEPNO")->SetValue(9);
    source.Post();
    copy.Refresh();
    QStringList seen;
    for (copy.First(); !copy.Eof(); copy.Next())
        seen.append(copy.FieldByName("DEPNO")->AsString() + copy.FieldByName("NAME")->AsString());
    // The copy is ordered by NAME, so Three precedes Uno.
    EXPECT_EQ(seen, QStringList({"3Three", "1Uno"}));
    copy.Last();
    copy.Delete();
    EXPECT_EQ(source.RecordCount(), 3);
    EXPECT_EQ(copy.RecordCount(), 1);
}

TEST(MemDatasetFill, CopiesAQueryWithItsFieldsOrIntoDeclaredFields)
{
    QTemporaryDir dir;
    Connection connection;
    connection.openSqliteFile(dir.filePath("t.db"), true);
    connection.execute("CREATE TABLE tabledoc (TABLENAME VARCHAR(16), TABLEORDER INTEGER, ORDERED BOOLEAN)");
    connection.execute("INSERT INTO tabledoc VALUES ('dpgeol', 2, 1), ('dpname', 1, 0), ('dgname', 3, NULL)");
    Query query;
    query.SetConnection(&connection);
    query.SetSQLText("select * from tabledoc");
    query.Open();

    MemDataset copy;
    // A dataset without definitions of its own takes over the names and order of the query's
    // fields.
    copy.LoadFromDataset(query);
    EXPECT_EQ(copy.FieldNames(), QStringList({"TABLENAME", "TABLEORDER", "ORDERED"}));
    EXPECT_EQ(copy.RecordCount(), 3);
    EXPECT_EQ(copy.RecNo(), 1);
    copy.SetIndexFieldNames("TABLEORDER");
    EXPECT_EQ(copy.FieldByName("TABLENAME")->AsString(), "dpname");

    // Declared fields take the source's values by name; a field the source lacks stays NULL.
    MemDataset declared;
    declared.SetFieldDefs({memField("ORDERED", ColumnType::Boolean), memField("TABLENAME", ColumnType::Text, 16),
                           memField("RECORDCOUNT", ColumnType::Integer)});
    declared.SetIndexFieldNames("TABLENAME");
    // The same query is loaded a second time, so the load must take all three rows wherever the
    // first load left the cursor.
    declared.LoadFromDataset(query);
    ASSERT_TRUE(declared.FindKey({"DPGEOL"}));
    EXPECT_TRUE(declared.FieldByName("ORDERED")->AsBoolean());
    EXPECT_TRUE(declared.FieldByName("RECORDCOUNT")->IsNull());
    // The copy outlives the source's connection.
    connection.close();
    EXPECT_EQ(declared.RecordCount(), 3);
}

TEST(MemDatasetGrid, AGridShowsTheRowsAndFollowsTheCursor)
{
    MemDataset data;
    data.SetFieldDefs({memField("DEPNO", ColumnType::Integer), memField("COUNTRY", ColumnType::Text, 35)});
    data.SetIndexFieldNames("COUNTRY");
    data.CreateDataSet();
    DataSource source(&data);
    ui::DBGrid grid;
    grid.setDataSource(&source);
    grid.show();
    data.AppendRecord({1, "Norway"});
    data.AppendRecord({2, "Chile"});
    EXPECT_EQ(grid.model()->rowCount(), 2);
    // An appended row keeps its place until the rows are read again; after that Chile sorts before
    // Norway.
    data.Refresh();
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "Chile");
    ASSERT_TRUE(data.FindKey({"norway"}));
    // Norway is now the second record, which is row 1 in the grid, since model rows count from 0.
    EXPECT_EQ(grid.currentIndex().row(), 1);
    data.EmptyDataSet();
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

} // namespace
} // namespace vandra::data::test
