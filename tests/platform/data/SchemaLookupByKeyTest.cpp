// The schema's lookups on large tables read by key in a built Vandra database: a citation's reference
// title and year, and a style link's style within its own deposit or group.
#include "DataFixture.h"
#include "platform/data/Table.h"
#include "schema/Builder.h"
#include "schema/FieldDefs.h"

namespace vandra::data::test {
namespace {

class SchemaLookupByKeyTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        if (IsSkipped())
            return;
        schema::buildDatabase(connection, {});
    }
    // The values of one field of a table opened with its schema fields (no master), in key order.
    QStringList shown(const QString& tableName, const QString& fieldName)
    {
        Table table;
        table.SetConnection(&connection);
        table.SetTableName(tableName);
        const schema::Table& description = schema::vandraSchema().at(tableName);
        table.SetIndexFieldNames(description.indexFieldNames.join(';'));
        table.SetFieldDefs(schema::fieldDefs(description));
        EXPECT_TRUE(table.FieldByName(fieldName)->Def().lookupByKey) << tableName.toStdString();
        table.Open();
        QStringList values;
        for (; !table.Eof(); table.Next())
            values << table.FieldByName(fieldName)->AsString();
        return values;
    }
};

} // namespace

TEST_P(SchemaLookupByKeyTest, LargeLookupsReadTheirRowByKey)
{
    for (const QString& sql : {
             "INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (2)",
             "INSERT INTO dggeol (DGNO) VALUES (1)", "INSERT INTO dggeol (DGNO) VALUES (2)",
             "INSERT INTO refmain (REFNO, TITLE, PUBYEAR) VALUES (7, 'Gold veins', 1987)",
             "INSERT INTO dpref (DEPNO, REFNO) VALUES (1, 7)", "INSERT INTO dpref (DEPNO, REFNO) VALUES (2, 8)",
             "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 1, 'vein')",
             "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (2, 1, 'skarn')",
             "INSERT INTO dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) VALUES (1, 1, 1)",
             "INSERT INTO dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) VALUES (2, 1, 1)",
             "INSERT INTO dgminstl (DGNO, RANK, MINSTYL) VALUES (2, 1, 'porphyry')",
             "INSERT INTO dgmetmin (DGNO, METSIGRK, MINSTLRK) VALUES (1, 1, 1)",
             "INSERT INTO dgmetmin (DGNO, METSIGRK, MINSTLRK) VALUES (2, 1, 1)"})
        connection.execute(sql);
    EXPECT_EQ(shown("dpref", "TITLE"), QStringList({"Gold veins", ""}));
    EXPECT_EQ(shown("dpref", "PUBYEAR"), QStringList({"1987", ""}));
    EXPECT_EQ(shown("dpaltmin", "MINSTYL"), QStringList({"vein", "skarn"}));
    EXPECT_EQ(shown("dgmetmin", "MINSTYL"), QStringList({"", "porphyry"}));
}

VANDRA_DATA_TEST_BOTH_KINDS(SchemaLookupByKeyTest);

} // namespace vandra::data::test
