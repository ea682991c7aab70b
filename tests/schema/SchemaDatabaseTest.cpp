// The DDL of both kinds: every table as described, keys, foreign keys and indexes, yes/no storage, and
// tables opened through the data layer with exactly their persistent fields.
#include <gtest/gtest.h>

#include "SchemaFixture.h"
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/Statement.h"
#include "platform/data/Table.h"
#include "schema/FieldDefs.h"

using namespace vandra::schema;
using namespace vandra::schema::test;
using vandra::data::ColumnInfo;
using vandra::data::Connection;

namespace {

// Builds the plain schema, without demo data or captions, for each variant of kind and level. The
// tests insert the few rows they need themselves.
class SchemaDatabase : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override
    {
        VANDRA_OPEN_FRESH(db, connection, GetParam().kind);
        BuildOptions options;
        options.level = GetParam().level;
        buildDatabase(connection, options);
    }
    // Says whether yes/no columns hold T and F instead of 1 and 0. PostgreSQL does so at each
    // level, SQLite only at 3.22; tests that read such columns take their expected values from
    // here.
    bool textYesNo() const
    {
        return GetParam().kind == Kind::PostgreSQL || GetParam().level == SchemaLevel::Level322;
    }
    // The databases may report names in different case, so names are put in capitals before they
    // are compared with the description.
    QStringList upper(const QStringList& names)
    {
        QStringList result;
        for (const QString& n : names)
            result << n.toUpper();
        return result;
    }

    std::unique_ptr<vandra::test::TestDatabase> db;
    Connection connection;
};

} // namespace

TEST_P(SchemaDatabase, EveryTableHasItsColumnsTypesWidthsAndPrimaryKey)
{
    for (const Table& t : vandraSchema().tables()) {
        const QList<ColumnInfo> columns = connection.columns(t.name);
        const QList<Column> stored = t.storedColumns();
        // Stops the test when the counts differ, since the loop reads both lists by the same
        // index.
        ASSERT_EQ(columns.size(), stored.size()) << t.name.toStdString();
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const Column& expected = stored[i];
            const ColumnInfo& found = columns[i];
            EXPECT_EQ(found.name.toUpper(), expected.name) << t.name.toStdString();
            EXPECT_EQ(found.type, expected.type) << t.name.toStdString() << "." << expected.name.toStdString();
            // A width is expected for Text columns only; for the other types, Memo included, the
            // reported size has to be 0.
            EXPECT_EQ(found.size, expected.type == ColumnType::Text ? expected.size : 0)
                << t.name.toStdString() << "." << expected.name.toStdString();
            if (expected.type == ColumnType::Boolean)
                EXPECT_EQ(found.booleanAsText, textYesNo()) << expected.name.toStdString();
        }
        EXPECT_EQ(upper(connection.primaryKey(t.name)), t.primaryKey) << t.name.toStdString();
    }
    // Derived tables are not part of the description's table list, so the loop above does not
    // reach them. Here only their existence is checked.
    for (const DerivedTable& d : derivedTables())
        EXPECT_TRUE(connection.catalogName(d.name).has_value()) << d.name.toStdString();
    // The captions option was not set in SetUp, so the table must be absent even at level 3.22.
    EXPECT_FALSE(connection.catalogName("tk_captions").has_value());
}

TEST_P(SchemaDatabase, IndexesCoverTheReadOrderAndTheForeignKeys)
{
    // A column list counts as indexed if an index has exactly these columns in this order, or if
    // the primary key starts with them. For example, the key DGNO, DGSRANK, RANK also serves a
    // foreign key on DGNO alone.
    auto indexed = [&](const QString& table, const QStringList& columns) {
        for (const QString& index : connection.indexNames(table))
            if (upper(connection.indexColumns(table, index)) == columns)
                return true;
        return upper(connection.primaryKey(table)).mid(0, columns.size()) == columns;
    };
    // Tables without a read order, such as EPSG_Canada, have nothing to look for and are skipped.
    for (const Table& t : vandraSchema().tables())
        if (!t.indexFieldNames.isEmpty())
            EXPECT_TRUE(indexed(t.name, t.indexFieldNames)) << t.name.toStdString();
    // An index on the child's columns lets the database find the rows of a deleted parent without
    // reading the whole child table.
    for (const Relation& r : foreignKeys(vandraSchema()))
        EXPECT_TRUE(indexed(r.child, r.childColumns)) << r.name().toStdString();
}

TEST_P(SchemaDatabase, DeletesCascadeOnRecordKeysButNotOnParentRanks)
{
    connection.execute("INSERT INTO dpgeol (DEPNO) VALUES (7)");
    connection.execute("INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (7, 1, 'Kestrel')");
    connection.execute("INSERT INTO dpctryrx (DEPNO, RANK) VALUES (7, 1)");
    // DPCRANK 1 points at the dpctryrx row of rank 1 inserted above, but only DEPNO is a foreign
    // key. That is why the row must survive the deletion of that dpctryrx row and go only with its
    // deposit.
    connection.execute("INSERT INTO dpcproto (DEPNO, DPCRANK, RANK) VALUES (7, 1, 1)");
    connection.execute("INSERT INTO dpref (DEPNO, REFNO) VALUES (7, 0)");  // REFNO 0 has no reference
    connection.execute("DELETE FROM dpctryrx WHERE DEPNO = 7");
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM dpcproto").toInt(), 1);
    // Deleting the deposit must take all its remaining details with it, including the dpcproto row
    // that has just outlived its parent rank.
    connection.execute("DELETE FROM dpgeol WHERE DEPNO = 7");
    for (const char* table : {"dpname", "dpcproto", "dpref"})
        EXPECT_EQ(connection.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
}

TEST_P(SchemaDatabase, TextComparesWithoutCaseAndKeepsItsWidth)
{
    connection.execute("INSERT INTO dpgeol (DEPNO) VALUES (1)");
    connection.execute("INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 1, 'Kestrel Lake')");
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM dpname WHERE DEPNAME = 'KESTREL LAKE'").toInt(), 1);
    // Only PostgreSQL is tested for the width, since SQLite does not enforce declared text
    // lengths. The row uses the free rank 2, so the exception cannot come from a duplicate key.
    if (GetParam().kind == Kind::PostgreSQL)
        EXPECT_THROW(connection.execute("INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 2, ?)",
                                        {QString(51, 'x')}),
                     vandra::data::DatabaseError);
}

TEST_P(SchemaDatabase, YesNoIsStoredInTheLevelsForm)
{
    // The level is passed along because the stored form of true and false depends on it as well as
    // on the database kind.
    insertRows(connection, {"dpgeol", {"DEPNO", "LLCOMPUTED"}, {{1, true}, {2, false}}}, GetParam().level);
    // Leaves LLCOMPUTED out, so the third value read below is the column's default, which must be
    // "no" in the same form as an explicit false.
    connection.execute("INSERT INTO dpgeol (DEPNO) VALUES (3)");
    vandra::data::Statement q(connection, "SELECT LLCOMPUTED FROM dpgeol ORDER BY DEPNO");
    q.exec();
    QStringList stored;
    while (q.next())
        stored << q.value(0).toString();
    EXPECT_EQ(stored, textYesNo() ? QStringList({"T", "F", "F"}) : QStringList({"1", "0", "0"}));
}

TEST_P(SchemaDatabase, EveryTableOpensWithExactlyItsPersistentFields)
{
    for (const Table& t : vandraSchema().tables()) {
        // The name is written in full because plain Table means the schema description here; this
        // one is the data layer's table, which reads the database.
        vandra::data::Table table;
        table.SetConnection(&connection);
        table.SetTableName(t.name);
        table.SetIndexFieldNames(t.indexFieldNames.join(';'));
        // The field definitions have to be set before Open(), which checks them against the
        // columns found in the database.
        table.SetFieldDefs(fieldDefs(t));
        ASSERT_NO_THROW(table.Open()) << t.name.toStdString();
        // Counts all declared fields, lookup and calculated ones included, so the number can be
        // higher than that of the columns in the database.
        ASSERT_EQ(table.FieldCount(), t.fields.size()) << t.name.toStdString();
        for (int i = 0; i < table.FieldCount(); ++i) {
            EXPECT_EQ(table.Fields(i)->FieldName(), t.fields[i].name) << t.name.toStdString();
            EXPECT_EQ(table.Fields(i)->DisplayWidth(), t.fields[i].displayWidth)
                << t.name.toStdString() << "." << t.fields[i].name.toStdString();
        }
        table.Close();
    }
}

// Shape dimensions come back in rank order within their shape, whatever order they were added in.
TEST_P(SchemaDatabase, ShapeDimensionsAreReadInRankOrder)
{
    // Runs once for deposits and once for deposit groups. Each tuple names the dimension table,
    // its main table, its shape table and the column that holds the rank of the shape.
    for (const auto& [table, master, shapes, parentRank] :
         {std::tuple{"dpsdim", "dpgeol", "dpshape", "DPSRANK"}, std::tuple{"dgsdim", "dggeol", "dgshape", "DGSRANK"}}) {
        const Table& description = vandraSchema().at(table);
        // The first column of the read order is the record key, DEPNO or DGNO, which the main
        // table and the shape table have as well.
        const QString key = description.indexFieldNames.first();
        connection.execute(QString("INSERT INTO %1 (%2) VALUES (1)").arg(master, key));
        connection.execute(QString("INSERT INTO %1 (%2, RANK) VALUES (1, 1)").arg(shapes, key));
        // The ranks go in as 3, 1, 2 on purpose. Reading in insertion order would give that
        // sequence back, so only a sorted read can yield 1, 2, 3.
        for (int rank : {3, 1, 2})
            connection.execute(QString("INSERT INTO %1 (%2, %3, RANK, DIMENSION) VALUES (1, 1, ?, ?)")
                                   .arg(table, key, parentRank),
                               {rank, rank * 10.0});
        vandra::data::Table dims;
        dims.SetConnection(&connection);
        dims.SetTableName(table);
        // This sets the read order. Key and shape rank are the same for all three rows, so RANK,
        // the last column, decides.
        dims.SetIndexFieldNames(description.indexFieldNames.join(';'));
        dims.SetFieldDefs(fieldDefs(description));
        dims.Open();
        QList<int> ranks;
        for (; !dims.Eof(); dims.Next())
            ranks << dims.FieldByName("RANK")->AsInteger();
        EXPECT_EQ(ranks, QList<int>({1, 2, 3})) << table;
    }
}

TEST_P(SchemaDatabase, RefusesToBuildIntoADatabaseThatHoldsTables)
{
    const int before = connection.tableNames().size();
    // SetUp has already built the schema here, so a second build must be refused. The table count
    // and the 204 rows of tabledoc show that the attempt neither added tables nor repeated
    // metadata.
    EXPECT_THROW(buildDatabase(connection, {}), vandra::data::DatabaseError);
    EXPECT_EQ(connection.tableNames().size(), before);
    EXPECT_EQ(connection.scalar("SELECT COUNT(*) FROM tabledoc").toInt(), 204);
}

INSTANTIATE_TEST_SUITE_P(Variants, SchemaDatabase, allVariants(), variantName);

namespace {

// Takes the kind alone and does not build the schema in SetUp, because its test creates a single
// altered table in an otherwise empty database.
class SchemaKind : public ::testing::TestWithParam<Kind> {};

} // namespace

// A database whose dpgeol lacks a declared column cannot be opened through dpgeol's fields.
TEST_P(SchemaKind, ATableLackingADeclaredColumnFailsToOpen)
{
    std::unique_ptr<vandra::test::TestDatabase> db;
    Connection connection;
    VANDRA_OPEN_FRESH(db, connection, GetParam());
    // This is a copy, so removing the field leaves the shared schema description as it was for the
    // other tests.
    Table reduced = vandraSchema().at("dpgeol");
    reduced.fields.removeIf([](const Column& c) { return c.name == "LLCOMPUTED"; });
    // Only this one table is created, with an empty list of foreign keys.
    for (const QString& statement : createStatements({reduced}, {}, connection.kind(), SchemaLevel::Level321))
        connection.execute(statement);
    vandra::data::Table dpgeol;
    dpgeol.SetConnection(&connection);
    dpgeol.SetTableName("dpgeol");
    dpgeol.SetIndexFieldNames("DEPNO");
    // These are the complete definitions from the schema, still with LLCOMPUTED, which the table
    // just created does not have. Open() must notice the difference.
    dpgeol.SetFieldDefs(fieldDefs("dpgeol"));
    EXPECT_THROW(dpgeol.Open(), vandra::data::FieldNotFoundError);
    // A failed Open() has to leave the table closed, not half open with some of its fields.
    EXPECT_FALSE(dpgeol.Active());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SchemaKind, ::testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         [](const auto& info) { return vandra::test::kindName(info.param).toStdString(); });
