// Lookup fields that read the looked-up row by key: the same values as a lookup in a table held open,
// NULL for a missing or NULL key, a re-read when the key or the shown row changes, keys of two columns.
#include "DataFixture.h"
#include "platform/data/Table.h"

namespace vandra::data::test {
namespace {

// Opens a table of citations whose TITLE and PUBYEAR are looked up in a second table, and compares
// the values read by key with those from a lookup table held open. The two helper functions build
// the field definitions, SetUp fills refs and cites, and openCites sets connection, table, index
// and fields before it opens. The tests then change the key, the current row or the refs table
// itself, and look at what the lookup fields show. The last test uses tables of its own with a key
// of two columns.
FieldDef field(const QString& name, ColumnType type)
{
    FieldDef def;
    def.name = name;
    def.type = type;
    return def;
}

FieldDef lookup(const QString& name, ColumnType type, const QString& dataset, const QString& result,
                const QString& lookupKey, const QString& key, bool byKey)
{
    FieldDef def = field(name, type);
    def.kind = FieldKind::Lookup;
    def.lookupDataset = dataset;
    def.lookupResultField = result;
    def.lookupKeyField = lookupKey;
    def.keyField = key;
    def.lookupByKey = byKey;
    return def;
}

class LookupByKeyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // A skip raised in the base SetUp ends just that function, so this one has to return by
        // itself before it touches the tables.
        if (IsSkipped())
            return;
        createTable("refs", "REFNO int, TITLE text(50), PUBYEAR int", "PRIMARY KEY (REFNO)");
        createTable("cites", "ID int, REFNO int", "PRIMARY KEY (ID)");
        // The four citations cover the four outcomes: REFNO 2 finds a row whose PUBYEAR is NULL,
        // 99 finds no row, NULL is no key, and 1 finds a complete row.
        for (const QString& sql : {"INSERT INTO refs VALUES (1, 'First', 1990)", "INSERT INTO refs VALUES (2, 'Second', NULL)",
                                   "INSERT INTO cites VALUES (1, 2)", "INSERT INTO cites VALUES (2, 99)",
                                   "INSERT INTO cites VALUES (3, NULL)", "INSERT INTO cites VALUES (4, 1)"})
            connection.execute(sql);
    }
    // The citations with TITLE and PUBYEAR looked up in refs, by key or in the held table.
    void openCites(Table& cites, bool byKey)
    {
        cites.SetConnection(&connection);
        cites.SetTableName("cites");
        cites.SetIndexFieldNames("ID");
        cites.SetFieldDefs({field("ID", ColumnType::Integer), field("REFNO", ColumnType::Integer),
                            lookup("TITLE", ColumnType::Text, "refs", "TITLE", "REFNO", "REFNO", byKey),
                            lookup("PUBYEAR", ColumnType::Integer, "refs", "PUBYEAR", "REFNO", "REFNO", byKey)});
        // The fields exist as soon as the definitions are set, so the held table can be attached
        // before Open. The variant by key gets no dataset object, just the name refs in its
        // definition.
        if (!byKey) {
            cites.FieldByName("TITLE")->SetLookupDataSet(&held);
            cites.FieldByName("PUBYEAR")->SetLookupDataSet(&held);
        }
        cites.Open();
    }
    QStringList shown(Table& cites)
    {
        QStringList rows;
        for (cites.First(); !cites.Eof(); cites.Next())
            rows << QString("%1:%2:%3").arg(cites.FieldByName("ID")->AsString(), cites.FieldByName("TITLE")->DisplayText(),
                                            cites.FieldByName("PUBYEAR")->IsNull() ? "null" : cites.FieldByName("PUBYEAR")->DisplayText());
        return rows;
    }
    // A member, so it outlives the tables local to a test whose lookup fields point at it.
    Table held;
};

} // namespace

TEST_P(LookupByKeyTest, ShowsWhatAHeldTableShows)
{
    held.SetConnection(&connection);
    held.SetTableName("refs");
    held.Open();
    Table heldCites;
    openCites(heldCites, false);
    Table byKey;
    openCites(byKey, true);

    const auto text = [](const QVariant& value) { return value.isNull() ? QString("null") : value.toString(); };
    // Rows are asked for by number without moving the cursor, so the lookup must use the REFNO of
    // the row asked for, not that of the current row. Columns 2 and 3 are TITLE and PUBYEAR.
    for (int row = 0; row < byKey.RecordCount(); ++row) {  // as a grid asks for them
        EXPECT_EQ(text(byKey.valueAt(row, 2)), text(heldCites.valueAt(row, 2))) << row;
        EXPECT_EQ(text(byKey.valueAt(row, 3)), text(heldCites.valueAt(row, 3))) << row;
    }
    const QStringList expected{"1:Second:null", "2::null", "3::null", "4:First:1990"};
    EXPECT_EQ(shown(heldCites), expected);
    EXPECT_EQ(shown(byKey), expected);
    EXPECT_EQ(byKey.FieldByName("PUBYEAR")->Value().typeId(), QMetaType::Int);
}

TEST_P(LookupByKeyTest, ReadsAgainWhenTheKeyOrTheShownRowChanges)
{
    Table cites;
    openCites(cites, true);
    cites.Last();
    EXPECT_EQ(cites.FieldByName("TITLE")->AsString(), "First");

    connection.execute("UPDATE refs SET TITLE = 'First, revised' WHERE REFNO = 1");
    cites.Refresh();
    EXPECT_EQ(cites.FieldByName("TITLE")->AsString(), "First, revised");
    // This change is made behind the open dataset. Leaving the row and coming back must be enough
    // to show it, without a Refresh.
    connection.execute("UPDATE refs SET TITLE = 'First, again' WHERE REFNO = 1");
    cites.Prior();
    cites.Next();
    EXPECT_EQ(cites.FieldByName("TITLE")->AsString(), "First, again");

    cites.Edit();
    // The lookup follows the key in the edit buffer before any Post: 2 gives Second, 7 has no row
    // and gives NULL, and Cancel brings back key 1 with its title.
    cites.FieldByName("REFNO")->SetAsInteger(2);
    EXPECT_EQ(cites.FieldByName("TITLE")->AsString(), "Second");
    cites.FieldByName("REFNO")->SetAsInteger(7);
    EXPECT_TRUE(cites.FieldByName("TITLE")->IsNull());
    cites.Cancel();
    EXPECT_EQ(cites.FieldByName("TITLE")->AsString(), "First, again");
}

// A looked-up table that follows a master (the styles of a deposit) is read within the row's master key.
TEST_P(LookupByKeyTest, KeysOfTwoColumns)
{
    createTable("styles", "DEPNO int, RANK int, MINSTYL text(35)", "PRIMARY KEY (DEPNO, RANK)");
    createTable("links", "DEPNO int, SIGRK int, MINSTLRK int", "PRIMARY KEY (DEPNO, SIGRK, MINSTLRK)");
    for (const QString& sql : {"INSERT INTO styles VALUES (1, 1, 'vein')", "INSERT INTO styles VALUES (2, 1, 'skarn')",
                               "INSERT INTO links VALUES (1, 1, 1)", "INSERT INTO links VALUES (2, 1, 1)",
                               "INSERT INTO links VALUES (2, 1, 3)"})
        connection.execute(sql);
    Table links;
    links.SetConnection(&connection);
    links.SetTableName("links");
    links.SetIndexFieldNames("DEPNO;SIGRK;MINSTLRK");
    // The key lists pair up by position: DEPNO with DEPNO, and MINSTLRK with RANK.
    links.SetFieldDefs({field("DEPNO", ColumnType::Integer), field("SIGRK", ColumnType::Integer),
                        field("MINSTLRK", ColumnType::Integer),
                        lookup("MINSTYL", ColumnType::Text, "styles", "MINSTYL", "DEPNO;RANK", "DEPNO;MINSTLRK", true)});
    links.Open();
    QStringList styles;
    for (; !links.Eof(); links.Next())
        styles << links.FieldByName("MINSTYL")->AsString();
    // Both deposits have a style of rank 1, so a search by rank alone could not tell vein from
    // skarn. The link (2, 1, 3) asks for rank 3 of deposit 2, which does not exist, and reads as
    // empty text.
    EXPECT_EQ(styles, QStringList({"vein", "skarn", ""}));
}

VANDRA_DATA_TEST_BOTH_KINDS(LookupByKeyTest);

} // namespace vandra::data::test
