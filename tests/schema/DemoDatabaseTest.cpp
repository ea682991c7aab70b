// The demo database and the fixtures: metadata that matches the catalogue, data that passes the
// maintenance tools' checks, the same rows on both kinds, and the level-3.22 and caption options.
#include <gtest/gtest.h>

#include "SchemaFixture.h"
#include "platform/data/Statement.h"
#include "schema/CaptionTable.h"
#include "schema/DemoData.h"

using namespace vandra::schema;
using namespace vandra::schema::test;
using vandra::data::Connection;

namespace {

// Rows of a query, each row's values joined by '|'.
QStringList rowsOf(Connection& connection, const QString& sql)
{
    // The rows come back as plain text so that a test can compare a whole result with one list.
    // Callers split a row on '|' again, so this suits only queries whose values hold no '|'
    // themselves.
    vandra::data::Statement q(connection, sql);
    q.exec();
    // The column count is taken once after exec() and serves for each row of the result.
    const qsizetype columns = q.columns().size();
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << q.value(i).toString();
        rows << values.join('|');
    }
    return rows;
}

// Each test gets a new fixture, so it starts from its own freshly built demo database and cannot
// see changes made by another test. The parameter supplies both the database kind and the schema
// level.
class DemoDatabase : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override
    {
        // The connection has to be open before buildDatabase, which writes the tables, metadata
        // and rows through it.
        VANDRA_OPEN_FRESH(db, connection, GetParam().kind);
        BuildOptions options;
        options.level = GetParam().level;
        options.withDemoData = true;
        // The caption table is asked for at level 3.22 alone. The tests below rely on this:
        // tk_captions then adds one row to tabledoc and is absent at the other levels.
        options.withCaptions = GetParam().level == SchemaLevel::Level322;
        buildDatabase(connection, options);
    }

    // Members are destroyed in reverse order, so the connection declared below goes away before
    // the database it is connected to. Keep the two in this order.
    std::unique_ptr<vandra::test::TestDatabase> db;
    Connection connection;
};

// Gives the wording that columndoc uses for a column type. Text and Memo share one word, so
// FIELDTYPE cannot tell them apart. Note that SmallInt is "Number (Integer)" while Integer is
// "Number (Long)".
QString typeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return "Number (Long)";
    case ColumnType::SmallInt: return "Number (Integer)";
    case ColumnType::Float: return "Number (Double)";
    case ColumnType::Boolean: return "Yes/No";
    case ColumnType::Text:
    case ColumnType::Memo: return "Text";
    default: return "Unknown";
    }
}

} // namespace

// tabledoc and columndoc describe what the catalogue holds: keys, column order, types and widths.
TEST_P(DemoDatabase, MetadataMatchesTheCatalogue)
{
    // A row reads like "dpname|DEPNO,RANK". For a table without a key it ends in '|', and split()
    // keeps the empty last part, so parts[1] exists there too.
    const QStringList tabledoc = rowsOf(connection, "SELECT TABLENAME, KEYFIELDS FROM tabledoc ORDER BY TABLENAME");
    // 204 tables come from the schema description; at level 3.22 the caption table makes one more.
    EXPECT_EQ(tabledoc.size(), GetParam().level == SchemaLevel::Level322 ? 205 : 204);
    for (const QString& row : tabledoc) {
        const QStringList parts = row.split('|');
        // The key columns are joined by ',' and put in capitals, because the database may report
        // names in another case than KEYFIELDS holds.
        EXPECT_EQ(connection.primaryKey(parts[0]).join(',').toUpper(), parts[1]) << row.toStdString();
        const auto columns = connection.columns(parts[0]);
        // Sorting by FIELDORDER lines the documented fields up with the physical column order, so
        // the loop below can compare them by position.
        const QStringList docs = rowsOf(connection, "SELECT FIELDNAME, FIELDTYPE, FIELDSIZE FROM columndoc WHERE "
                                                    "TABLENAME = '" + parts[0] + "' ORDER BY FIELDORDER");
        // This has to be an ASSERT: the loop indexes columns by the position in docs and would run
        // past the end if columndoc had more rows.
        ASSERT_EQ(docs.size(), columns.size()) << row.toStdString();
        for (qsizetype i = 0; i < docs.size(); ++i) {
            const QStringList doc = docs[i].split('|');
            EXPECT_EQ(columns[i].name.toUpper(), doc[0]);
            EXPECT_EQ(typeName(columns[i].type), doc[1]) << doc[0].toStdString();
            // FIELDSIZE is compared for Text columns only; for the other types just the type name
            // is checked.
            if (columns[i].type == ColumnType::Text)
                EXPECT_EQ(QString::number(columns[i].size), doc[2]) << doc[0].toStdString();
        }
    }
    EXPECT_EQ(rowsOf(connection, "SELECT DBREL FROM dbversion"),
              QStringList({"Vandra schema release " + levelText(GetParam().level)}));
    // Only entities of rank 1 are read, one for deposit groups and one for deposits, each with its
    // main table, key column and caption prefix.
    EXPECT_EQ(rowsOf(connection, "SELECT TABLENAME, EDATA, ECAPTION FROM entities WHERE RANK = 1 ORDER BY ENTITY"),
              QStringList({"dggeol|DGNO|DG", "dpgeol|DEPNO|DP"}));
    // The same number as the tables with the Lookup role in the schema description, which
    // SchemaDescriptionTest counts as 76.
    EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM lookup").first(), "76");
    // Yes/no columns hold 1 and 0 only in an SQLite file at level 3.21; the other variants are
    // expected to hold T and F. ORDERED below is such a column, so its expected text depends on
    // the variant.
    const bool zeroOne = GetParam().kind == Kind::SQLite && GetParam().level == SchemaLevel::Level321;
    const QString yes = zeroOne ? "1" : "T", no = zeroOne ? "0" : "F";
    // The result is sorted by name, so the expected rows stand for commodity, dpdg, dpgeol, dpname
    // and links, not in the order of the IN list. Of these five only dpname has a parent, and only
    // it is marked as ordered.
    EXPECT_EQ(rowsOf(connection, "SELECT TABLETYPE, TABLEGROUP, TABLEPARENT, TABLEORDER, ORDERED FROM tabledoc "
                                 "WHERE TABLENAME IN ('dpgeol', 'dpname', 'dpdg', 'commodity', 'links') "
                                 "ORDER BY TABLENAME"),
              QStringList({"Lookup|Lookup|[none]|0|" + no, "Junction|Deposits|[none]|0|" + no,
                           "Data|Deposits|[none]|0|" + no, "Data|Deposits|dpgeol|1|" + yes,
                           "Service|Metadata|[none]|0|" + no}));
}

// The checks the maintenance tools run over the data find nothing in the demo.
TEST_P(DemoDatabase, DataPassesTheMaintenanceChecks)
{
    // For each column documented with a lookup table, the query built here selects the values that
    // the lookup column does not contain. A correct demo gives no rows. %1 and %2 are the table
    // and its column, %3 and %4 the lookup table and its column.
    for (const QString& row : rowsOf(connection, "SELECT TABLENAME, FIELDNAME, LTABLENAME, LFIELDNAME FROM columndoc "
                                                 "WHERE NOT LTABLENAME IS NULL")) {
        const QStringList p = row.split('|');
        EXPECT_EQ(rowsOf(connection, QString("SELECT %2 FROM %1 WHERE %2 NOT IN (SELECT DISTINCT %4 FROM %3)")
                                         .arg(p[0], p[1], p[2], p[3])),
                  QStringList())
            << row.toStdString();
    }
    // FKEYS and PKEYS separate their columns with ';', unlike KEYFIELDS, which uses ','. The two
    // lists correspond by position.
    for (const QString& row : rowsOf(connection, "SELECT FTABLE, PTABLE, FKEYS, PKEYS FROM links")) {
        const QStringList p = row.split('|');
        const QStringList f = p[2].split(';'), k = p[3].split(';');
        // A link on one column is a plain NOT IN. With two columns, the first joins child and
        // parent and the second is the value looked for. For example, 'DEPNO;DPCRANK' against
        // 'DEPNO;RANK' joins on DEPNO and looks for DPCRANK among the RANK values of the joined
        // parents.
        const QString sql = f.size() == 1
            ? QString("SELECT %3 FROM %1 WHERE %3 NOT IN (SELECT DISTINCT %4 FROM %2)").arg(p[0], p[1], f[0], k[0])
            : QString("SELECT %3 FROM %1 WHERE %3 NOT IN (SELECT DISTINCT %2.%4 FROM %2 INNER JOIN %1 ON "
                      "%2.%5 = %1.%6)").arg(p[0], p[1], f[1], k[1], k[0], f[0]);
        EXPECT_EQ(rowsOf(connection, sql), QStringList()) << row.toStdString();
    }
    // Finds gaps in the ranks of detail tables whose key ends in RANK. Ranks are distinct within a
    // group because they are part of the key, so for ranks counted from 1 the highest may not
    // exceed the number of rows: 1, 2 passes (2 against 2), while 1, 3 is reported (3 against 2).
    for (const QString& row : rowsOf(connection, "SELECT TABLENAME, KEYFIELDS FROM tabledoc WHERE TABLETYPE = 'Data' "
                                                 "AND TABLEPARENT <> '[none]' AND KEYFIELDS LIKE '%,RANK'")) {
        const QStringList p = row.split('|');
        // Cuts off ",RANK", which is five characters, so "DEPNO,RANK" becomes "DEPNO" and the rows
        // are grouped by their master.
        const QString keys = p[1].chopped(5);
        EXPECT_EQ(rowsOf(connection, QString("SELECT %2 FROM %1 GROUP BY %2 HAVING MAX(RANK) > COUNT(*)")
                                         .arg(p[0], keys)),
                  QStringList())
            << row.toStdString();
    }
    // Pairs each source table with the SRCTP code that refmain must carry for the references in
    // it.
    const char* const sources[][2] = {{"filsrc", "F"}, {"mapsrc", "M"}, {"newsrc", "NP"}, {"papsrc", "P"},
                                      {"repsrc", "R"}, {"svolsrc", "SV"}, {"symsrc", "SA"}, {"volsrc", "V"}};
    for (const auto& [table, code] : sources) {
        EXPECT_EQ(rowsOf(connection, QString("SELECT refmain.REFNO FROM %1 INNER JOIN refmain ON %1.REFNO = "
                                             "refmain.REFNO WHERE refmain.SRCTP <> '%2'").arg(table, code)),
                  QStringList()) << table;
        // Without rows the join above would return nothing and pass without having checked a
        // thing, so each source table must hold some.
        EXPECT_FALSE(rowsOf(connection, QString("SELECT REFNO FROM %1").arg(table)).isEmpty()) << table;
    }
    // These tables repeat the REFNO of their main record next to its key. The join on the key
    // returns the records where the two differ, and there may be none.
    for (const auto& [x, m, k] : {std::tuple{"prodrefx", "prodmain", "PRODNO"}, std::tuple{"resrefx", "resmain", "RESNO"},
                                  std::tuple{"minerefx", "mine", "MINENO"}})
        EXPECT_EQ(rowsOf(connection, QString("SELECT %1.%3 FROM %1 INNER JOIN %2 ON %1.%3 = %2.%3 WHERE %1.REFNO <> "
                                             "%2.REFNO").arg(x, m, k)),
                  QStringList()) << x;
    // Compares the number of first authors with the number of references. A reference without an
    // author of rank 1 makes the first count too small.
    EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM authors a INNER JOIN refmain r ON a.REFNO = r.REFNO "
                                 "WHERE a.RANK = 1").first(),
              rowsOf(connection, "SELECT COUNT(*) FROM refmain").first());
}

TEST_P(DemoDatabase, HoldsTheDemosRecordsAndItsStoredQuery)
{
    EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM dpgeol").first(), "30");
    // Only the country of rank 1 is joined, so a deposit with several countries is not listed once
    // for each of them.
    const QStringList canadian = rowsOf(connection, "SELECT g.DEPNO, g.LATDD, g.LONGDD, c.PROVSTATE FROM dpgeol g "
                                                    "INNER JOIN dpctry c ON c.DEPNO = g.DEPNO WHERE c.COUNTRY = "
                                                    "'Canada' AND c.RANK = 1");
    EXPECT_GE(canadian.size(), 10);
    for (const QString& row : canadian) {
        const QStringList p = row.split('|');
        // Western longitudes are negative in LONGDD, so the sign is turned to give degrees west:
        // -75.5 becomes 75.5, which lies within 52 to 141.
        const double lat = p[1].toDouble(), lon = -p[2].toDouble();
        // A rough outline of the country in two boxes. South of latitude 68 the longitude may go
        // down to 52; north of it the box starts at 64. Since && binds tighter than ||, a point
        // has to fit one box completely, and latitude 68 itself may fall in either.
        EXPECT_TRUE(lat >= 41.5 && lat <= 68 && lon >= 52 && lon <= 141 || lat >= 68 && lat <= 80 && lon >= 64 &&
                    lon <= 141) << row.toStdString();
        EXPECT_FALSE(p[3].isEmpty());
    }
    // Eight source types, one for each source table paired with a code in the test above.
    EXPECT_EQ(rowsOf(connection, "SELECT COUNT(DISTINCT SRCTP) FROM refmain").first(), "8");
    for (const char* table : {"dggeol", "mine", "prodmain", "resmain", "proddp", "proddg", "prodmine", "resdp",
                              "resdg", "resmine", "resadded2", "resinres", "dpmine", "dpdg", "agetsma", "ntsmaps",
                              "EPSG_Canada", "contctry", "tonunits", "commodity"})
        EXPECT_NE(rowsOf(connection, QString("SELECT COUNT(*) FROM %1").arg(table)).first(), "0") << table;
    const QStringList views = connection.viewNames();
    // An ASSERT, because the lines below call first() on this list, which must not be empty.
    ASSERT_EQ(views.size(), 1);
    EXPECT_TRUE(views.first().startsWith("Q_", Qt::CaseInsensitive));
    EXPECT_EQ(connection.columns(views.first()).first().name.toUpper(), "DEPNO");
    // contains() compares whole rows. A row with more than one column would contain '|', so this
    // passes only if the stored query returns a single column and lists deposit 1.
    EXPECT_TRUE(rowsOf(connection, "SELECT * FROM " + demoViewName()).contains("1"));
}

TEST_P(DemoDatabase, CaptionTableComesWithItsOption)
{
    const bool captions = GetParam().level == SchemaLevel::Level322;
    // The table itself and its row in tabledoc must appear together or not at all.
    EXPECT_EQ(connection.catalogName("tk_captions").has_value(), captions);
    EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM tabledoc WHERE TABLENAME = 'tk_captions'").first(),
              captions ? "1" : "0");
    // tk_captions can be queried only where it was built; elsewhere these statements would fail on
    // a missing table.
    if (captions) {
        EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM tk_captions").first(), "38");
        EXPECT_EQ(rowsOf(connection, "SELECT CAPTION FROM tk_captions WHERE EKEY = 'DG' AND FIELDNAME = 'SELECTED'"),
                  QStringList({"Deposit groups in this set"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, DemoDatabase, allVariants(), variantName);

TEST(DemoDatabaseFile, PassesIntegrityAndForeignKeyChecks)
{
    vandra::test::TestDatabase db(Kind::SQLite);
    Connection connection;
    connection.open(db.connectionString());
    BuildOptions options;
    options.withDemoData = true;
    buildDatabase(connection, options);
    // SQLite answers with the single row "ok" when it finds no damage.
    EXPECT_EQ(rowsOf(connection, "PRAGMA integrity_check"), QStringList({"ok"}));
    EXPECT_EQ(rowsOf(connection, "PRAGMA foreign_key_check"), QStringList());
}

// The PostgreSQL DDL takes the same rows as the SQLite file.
TEST(DemoDatabaseServer, LoadsTheSameRowsAsTheFile)
{
    // Stands before the databases are created, since the server database below needs PostgreSQL.
    VANDRA_REQUIRE_POSTGRES();
    vandra::test::TestDatabase file(Kind::SQLite), server(Kind::PostgreSQL);
    Connection fileConnection, serverConnection;
    fileConnection.open(file.connectionString());
    serverConnection.open(server.connectionString());
    BuildOptions options;
    options.withDemoData = true;
    buildDatabase(fileConnection, options);
    buildDatabase(serverConnection, options);
    // Tables with a primary key are compared by all their key values in key order, so a missing or
    // different record shows up. EPSG_Canada has no key to sort by, so only its row count is
    // compared.
    for (const Table& t : vandraSchema().tables()) {
        const QString sql = t.primaryKey.isEmpty()
            ? QString("SELECT COUNT(*) FROM %1").arg(t.name)
            : QString("SELECT %2 FROM %1 ORDER BY %2").arg(t.name, t.primaryKey.join(", "));
        EXPECT_EQ(rowsOf(fileConnection, sql), rowsOf(serverConnection, sql)) << t.name.toStdString();
    }
    // The keys say nothing about the other columns, so the coordinates of the deposits are
    // compared as well. Both sides are read as text and must agree digit for digit.
    const QString dpgeol = "SELECT DEPNO, LATDD, LONGDD, LATSEC FROM dpgeol ORDER BY DEPNO";
    EXPECT_EQ(rowsOf(fileConnection, dpgeol), rowsOf(serverConnection, dpgeol));
}
