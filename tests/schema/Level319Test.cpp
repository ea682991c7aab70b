// Level 3.19: the host-rock tables keep the unit name, the columns of level 3.20 are absent, and the
// database, its metadata and its rows follow that description on both kinds.
#include <gtest/gtest.h>

#include "SchemaFixture.h"
#include "platform/data/Errors.h"
#include "schema/Levels.h"

using namespace vandra::schema;
using namespace vandra::schema::test;

namespace {

// SetUp only opens an empty database; each test calls build() itself. The last test depends on
// that, because it checks that a refused build leaves no tables behind.
class Level319Database : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override { VANDRA_OPEN_FRESH(db, connection, GetParam()); }
    void build()
    {
        BuildOptions options;
        options.level = SchemaLevel::Level319;
        buildDatabase(connection, options);
    }
    // Returns the table's columns in capitals and in physical order, so a test can compare them
    // with the description or look at their positions.
    QStringList names(const QString& table)
    {
        QStringList result;
        for (const vandra::data::ColumnInfo& column : connection.columns(table))
            result << column.name.toUpper();
        return result;
    }

    std::unique_ptr<vandra::test::TestDatabase> db;
    vandra::data::Connection connection;
};

} // namespace

TEST(Level319Description, DiffersFromLaterLevelsOnlyInItsColumns)
{
    const Schema& later = schemaAt(SchemaLevel::Level321);
    // Compares addresses: levels 3.21 and 3.22 share one Schema object, so what differs between
    // them does not come from the table descriptions.
    EXPECT_EQ(&later, &vandraSchema());
    EXPECT_EQ(&schemaAt(SchemaLevel::Level322), &vandraSchema());
    const Schema& old = schemaAt(SchemaLevel::Level319);
    ASSERT_EQ(old.tables().size(), later.tables().size());
    // The level 3.19 description has to pass the same self-check as the current one, so leaving
    // out columns may not break a key, link or lookup.
    EXPECT_TRUE(old.problems().isEmpty());
    // In both host-rock tables, HOSTRNAM exists at level 3.19 and is gone later, while COMPONENT
    // does not exist yet.
    for (const char* table : {"dghostrx", "dphostrx"}) {
        const Table& t = old.at(table);
        EXPECT_TRUE(t.hasField("HOSTRNAM")) << table;
        EXPECT_FALSE(t.hasField("COMPONENT")) << table;
        EXPECT_FALSE(later.at(table).hasField("HOSTRNAM")) << table;
    }
    // These tables have COMPONENT at the later level but not at 3.19. Checking both sides also
    // shows that the names are spelled as in the schema.
    for (const char* table : {"dgignrx", "dpignrx", "dgaltsig", "dpaltsig", "dgmnrlgy", "dpmnrlgy", "dpshape", "resmain"}) {
        EXPECT_FALSE(old.at(table).hasField("COMPONENT")) << table;
        EXPECT_TRUE(later.at(table).hasField("COMPONENT")) << table;
    }
    for (const char* column : {"HOWFAR", "FARUNITS", "DIRFROM"})
        EXPECT_FALSE(old.at("dpctry").hasField(column)) << column;
    // A table that the level difference does not touch keeps its number of fields.
    EXPECT_EQ(old.at("dpminstl").fields.size(), later.at("dpminstl").fields.size());
}

TEST_P(Level319Database, BuildsTheLevelsColumnsMetadataAndVersion)
{
    build();
    // The comparison uses stored columns because lookup and calculated fields belong to the
    // description but have no column in the database. Names and order must both match.
    for (const Table& t : schemaAt(SchemaLevel::Level319).tables()) {
        QStringList stored;
        for (const Column& c : t.storedColumns())
            stored << c.name;
        EXPECT_EQ(names(t.name), stored) << t.name.toStdString();
    }
    const QStringList host = names("dphostrx");
    // HOSTRNAM has to follow HOSTRQUL directly. If both were missing, indexOf would give -1 on the
    // left and -1 + 1 = 0 on the right, so the check would still fail.
    EXPECT_EQ(host.indexOf("HOSTRNAM"), host.indexOf("HOSTRQUL") + 1);
    // columndoc must follow the level too: it lists HOSTRNAM and leaves out COMPONENT, just like
    // the tables.
    EXPECT_EQ(connection.scalar("select count(*) from columndoc where TABLENAME = 'dphostrx' and FIELDNAME = 'HOSTRNAM'").toInt(), 1);
    EXPECT_EQ(connection.scalar("select count(*) from columndoc where TABLENAME = 'resmain' and FIELDNAME = 'COMPONENT'").toInt(), 0);
    EXPECT_TRUE(connection.scalar("select DBREL from dbversion").toString().contains("3.19"));
    // Below 3.22 a file database stores yes/no as 0/1.
    connection.execute("insert into resmain (RESNO) values (1)");
    // The insert gave no value for CONTAINED, so this reads the column's default, which is "no" in
    // the form of the database kind.
    EXPECT_EQ(connection.scalar("select CONTAINED from resmain").toString(), GetParam() == Kind::SQLite ? "0" : "F");
}

TEST_P(Level319Database, RowsFollowTheLevelsColumns)
{
    build();
    // The deposit goes in first, so that DEPNO 1 exists when the host-rock row refers to it.
    insertRows(connection, {"dpgeol", {"DEPNO"}, {{1}}}, SchemaLevel::Level319);
    insertRows(connection, {"dphostrx", {"DEPNO", "RANK", "HOSTRNAM"}, {{1, 1, "Kestrel formation"}}}, SchemaLevel::Level319);
    EXPECT_EQ(connection.scalar("select HOSTRNAM from dphostrx").toString(), "Kestrel formation");
    // COMPONENT is not a column of resmain at this level, so the insert must be refused rather
    // than store the row without it. The count below shows that nothing was stored.
    EXPECT_THROW(insertRows(connection, {"resmain", {"RESNO", "COMPONENT"}, {{1, "Main zone"}}}, SchemaLevel::Level319),
                 vandra::data::DatabaseError);
    EXPECT_EQ(connection.scalar("select count(*) from resmain").toInt(), 0);
}

TEST_P(Level319Database, RefusesTheDemoDataAndLeavesTheDatabaseEmpty)
{
    BuildOptions options;
    options.level = SchemaLevel::Level319;
    options.withDemoData = true;
    // Demo data cannot be combined with level 3.19. After the exception the database must hold no
    // tables, so a caller can build again on the same connection with other options.
    EXPECT_THROW(buildDatabase(connection, options), vandra::data::DatabaseError);
    EXPECT_TRUE(connection.tableNames(true).isEmpty());
}

// Runs the tests above once for each database kind and uses the kind's name in the test names.
INSTANTIATE_TEST_SUITE_P(Schema, Level319Database, ::testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         [](const ::testing::TestParamInfo<Kind>& info) { return vandra::test::kindName(info.param).toStdString(); });
