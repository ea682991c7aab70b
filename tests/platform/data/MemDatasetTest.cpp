// In-memory datasets: filling, indexes and key search, Locate, filters, editing, and a grid that follows.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "platform/data/DataSource.h"
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"

namespace vandra::data::test {
namespace {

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
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(column("NAME"), "Alpha,alpha two,O'Brien,Gamma,");
    // Text orders ignoring case, NULL first; equal keys keep the order they were added in.
    data.SetIndexFieldNames("NAME");
    EXPECT_EQ(column("DEPNO"), "3,1,1,3,2");
    data.SetIndexFieldNames("");
    EXPECT_EQ(column("DEPNO"), "3,1,2,1,3");
    EXPECT_THROW(data.SetIndexFieldNames("NOSUCH"), FieldNotFoundError);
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
    EXPECT_FALSE(data.FindKey({2}));
    ASSERT_TRUE(data.FindKey({7, 1}));
    EXPECT_EQ(data.FieldByName("NAME")->AsString(), "O'Brien");
    ASSERT_TRUE(data.FindKey({1, 1}));
    data.Delete();
    EXPECT_FALSE(data.FindKey({1, 1}));
    EXPECT_TRUE(data.FindKey({1, 2}));
    EXPECT_EQ(data.RecordCount(), 5);
    data.Refresh();  // read again: now in index order
    EXPECT_EQ(column("DEPNO"), "0,1,3,3,7");
}

TEST_F(MemDatasetTest, LocateExactOrByLeadingTextIgnoringCase)
{
    EXPECT_TRUE(data.Locate("DEPNO;RANK", QVariantList{1, 1}));
    EXPECT_EQ(data.FieldByName("NAME")->AsString(), "Alpha");
    EXPECT_FALSE(data.Locate("NAME", "alpha"));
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
    const QList<Case> cases = {
        {"DEPNO = 3", "3,3"},
        {"NAME = 'o''brien'", "2"},
        {"(DEPNO = 1 or DEPNO = 3) and not RANK > 1", "1,3"},
        {"LONGDD >= 1.5 or LONGDD < -2", "1,2,3"},
        {"NAME is null", "3"},
        {"OPEN = 1", "2,3"},
    };
    data.SetFiltered(true);
    for (const Case& c : cases) {
        data.SetFilter(c.filter);
        EXPECT_EQ(column("DEPNO"), c.depnos) << c.filter.toStdString();
    }
    data.SetFilter("DEPNO = 3");
    EXPECT_EQ(data.RecordCount(), 2);
    EXPECT_FALSE(data.FindKey({1}));
    EXPECT_TRUE(data.FindKey({3, 2}));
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
    EXPECT_EQ(scrolls, 1);
    data.Last();
    const Bookmark mark = data.GetBookmark();
    data.First();
    data.GotoBookmark(mark);
    EXPECT_EQ(data.RecNo(), 5);
    data.EmptyDataSet();
    EXPECT_TRUE(data.Active());
    EXPECT_EQ(data.RecordCount(), 0);
    EXPECT_EQ(data.RecNo(), 0);
    EXPECT_FALSE(data.FindKey({}));
}

TEST_F(MemDatasetTest, AssignmentsAreCheckedAndARefusedRowIsNotAdded)
{
    EXPECT_THROW(data.AppendRecord({9, 1, "a name longer than twenty", 0.0, false}), FieldValueError);
    EXPECT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(data.State(), DatasetState::Browse);
    MemDataset noFields;
    EXPECT_THROW(noFields.CreateDataSet(), DatasetStateError);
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
    data.Refresh();
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "Chile");
    ASSERT_TRUE(data.FindKey({"norway"}));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    data.EmptyDataSet();
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

} // namespace
} // namespace vandra::data::test
