/*
 * Fills a small deposit database through the real schema, runs the summary builder on it and reads
 * the written tables back with plain SQL. SetUp loads deposits that differ in country, position
 * and clan; a test then alters a source row or two, calls Build and checks dp_summary, dg_summary,
 * tk_recordcount and the map-sheet tables dpnts and dgnts. The two policies are compared on how
 * they treat nulls and map sheets. The same tests are instantiated for SQLite and PostgreSQL, so
 * the SQL in them has to suit both.
 */
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "schema/Builder.h"
#include "shell/core/summary/SummaryBuilder.h"
#include "shell/core/summary/nts.h"

using namespace kolvik;
using vandra::test::Kind;

namespace {

class SummaryBuilderTest : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        db = std::make_unique<vandra::test::TestDatabase>(GetParam());
        connection.open(db->connectionString());
        vandra::schema::buildDatabase(connection, {});
        // An update and not an insert, so it relies on the schema build having left a row in
        // dbversion. RELDATE carries a time after the date: 200608021530 ends up in the summaries
        // as 2006-08-02.
        connection.execute("update dbversion set DBNAME = 'Demo', COMPBY = 'J. Doe', RELDATE = '200608021530'");
        // 1: Canada (Quebec) then the United States, on the southern and eastern edge of its sheet.
        addDeposit(1, 49.25, -123.5, "Clan A");
        addCountry(1, 1, "Canada", "Quebec");
        addCountry(1, 2, "United States", QVariant());
        // 2: no country row. 3: countries from RANK 2 only. 4: Canada inside a sheet. 5: Canada, uncovered.
        addDeposit(2, 10.0, 20.0, QVariant());
        // Deposit 3 has the position of deposit 4, so its missing summary and sheet rows can only
        // come from its country starting at RANK 2.
        addDeposit(3, 49.3, -123.1, "Clan C");
        addCountry(3, 2, "Canada", QVariant());
        addDeposit(4, 49.3, -123.1, "Clan D");
        addCountry(4, 1, "Canada", "British Columbia");
        addDeposit(5, 30.0, -100.0, "Clan E");
        addCountry(5, 1, "Canada", QVariant());
        connection.execute("insert into dpname (DEPNO, RANK, DEPNAME) values (1, 1, 'Kestrel'), (1, 2, 'Raven')");
        connection.execute("insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 1, 'Au'), (1, 2, 'Ag'), (4, 1, 'Cu')");
        connection.execute("insert into dggeol (DGNO, LATDD, LONGDD) values (1, 62.45, -114.37)");
        connection.execute("insert into dgctry (DGNO, RANK, COUNTRY) values (1, 1, 'Canada')");
        // The sheet of deposit 4 is also the eastern neighbour of deposit 1's.
        for (const QString& id : {NtsMapSheetId(49.25, 123.5), NtsMapSheetId(49.15, 123.5), NtsMapSheetId(49.25, 123.4),
                                  NtsMapSheetId(49.15, 123.4), NtsMapSheetId(62.45, 114.37)})
            connection.execute("insert into ntsmaps (MAPID, NTSP, NTSS, NTST, NTSNAME) values (?, ?, ?, ?, ?)",
                               {id, id.left(3), id.mid(3, 1), id.right(2), "Sheet " + id});
    }
    // LATDEG is the latitude cut to whole degrees; minutes, seconds and the longitude parts stay
    // null. Deposit 1 at 49.25 therefore has the LOCATION text "49 N". NS is fixed to "N", so only
    // northern positions fit.
    void addDeposit(int depno, double lat, double lon, const QVariant& clan)
    {
        connection.execute("insert into dpgeol (DEPNO, LATDD, LONGDD, LATDEG, NS, DEPCLAN) values (?, ?, ?, ?, ?, ?)",
                           {depno, lat, lon, int(lat), "N", clan});
    }
    void addCountry(int depno, int rank, const QString& country, const QVariant& province)
    {
        connection.execute("insert into dpctry (DEPNO, RANK, COUNTRY, PROVSTATE) values (?, ?, ?, ?)",
                           {depno, rank, country, province});
    }
    // A null comes back as "" here, so a test that must tell null from empty text has to ask
    // isNull or count in SQL.
    QString text(const QString& sql) { return connection.scalar(sql).toString(); }
    int count(const QString& sql) { return connection.scalar(sql).toInt(); }

    // Declared before the connection: members are destroyed in reverse order, so the connection
    // goes before the database it is open on.
    std::unique_ptr<vandra::test::TestDatabase> db;
    vandra::data::Connection connection;
};

TEST_P(SummaryBuilderTest, BuildsTheThreeTablesAndTheMapSheets)
{
    int stamped = 0;
    SummaryBuilder(connection, SummaryPolicy::shell(), nullptr, [&](vandra::data::Table&) { ++stamped; }).Build();

    // All five deposits are counted, including deposit 3, which gets no summary row.
    EXPECT_EQ(count("select RECORDCOUNT from tk_recordcount where TABLENAME = 'dpgeol'"), 5);
    EXPECT_EQ(count("select count(*) from tk_recordcount"), count("select count(*) from tabledoc"));
    EXPECT_EQ(count("select count(*) from dp_summary"), 4);  // deposit 3 has no RANK 1 country
    EXPECT_EQ(count("select count(*) from dp_summary where DEPNO = 3"), 0);
    // Countries follow RANK, joined by " / ", with the province in brackets; the null province of
    // the second row adds no brackets.
    EXPECT_EQ(text("select COUNTRY from dp_summary where DEPNO = 1"), "Canada (Quebec) / United States");
    EXPECT_EQ(text("select ALLNAMES from dp_summary where DEPNO = 1"), "Kestrel; Raven");
    EXPECT_EQ(text("select COMMODITIES from dp_summary where DEPNO = 1"), "Au; Ag");
    EXPECT_EQ(text("select LOCATION from dp_summary where DEPNO = 1"), "49 N");
    // Having no country row at all keeps a deposit in the summary with an empty COUNTRY, unlike
    // deposit 3, whose rows lack RANK 1.
    EXPECT_EQ(text("select COUNTRY from dp_summary where DEPNO = 2"), "");
    EXPECT_TRUE(connection.scalar("select DEPCLAN from dp_summary where DEPNO = 2").isNull());
    EXPECT_EQ(text("select RELDATE from dp_summary where DEPNO = 4"), "2006-08-02");
    EXPECT_EQ(text("select DBNAME from dg_summary where DGNO = 1"), "Demo");

    // Deposit 1 lies on two edges: its sheet and the three neighbours; deposit 4 only its own; 5 none.
    EXPECT_EQ(count("select count(*) from dpnts where DEPNO = 1"), 4);
    // The sheet function is given the longitude as positive west, so the stored -123.5 becomes
    // 123.5. RANK 1 is the deposit's own sheet; RANK 4 is the diagonal one, 0.1 degree south and
    // east: 49.15 and 123.4.
    EXPECT_EQ(text("select MAPID from dpnts where DEPNO = 1 and RANK = 1"), NtsMapSheetId(49.25, 123.5));
    EXPECT_EQ(text("select MAPID from dpnts where DEPNO = 1 and RANK = 4"), NtsMapSheetId(49.15, 123.4));
    EXPECT_EQ(count("select count(*) from dpnts where DEPNO = 4"), 1);
    EXPECT_EQ(count("select count(*) from dpnts where DEPNO = 5"), 0);
    // A literal and not a computed id, so this line also pins what NtsMapSheetId returns.
    EXPECT_EQ(text("select MAPID from dgnts where DGNO = 1"), "085J08");
    EXPECT_EQ(stamped, 6);

    // A second refresh adds no map-sheet row.
    SummaryBuilder(connection, SummaryPolicy::shell()).Build();
    // Four sheets of deposit 1 and one of deposit 4, the same as after the first run. The summary
    // below likewise stays at 4 rows and does not grow to 8.
    EXPECT_EQ(count("select count(*) from dpnts"), 5);
    EXPECT_EQ(count("select count(*) from dp_summary"), 4);
}

TEST_P(SummaryBuilderTest, ACountryInAnyCaseGetsItsMapSheet)
{
    connection.execute("update dpctry set COUNTRY = 'cAnAdA' where DEPNO = 4");
    SummaryBuilder(connection, SummaryPolicy::shell()).Build();
    EXPECT_EQ(text("select MAPID from dpnts where DEPNO = 4"), NtsMapSheetId(49.3, 123.1));
}

TEST_P(SummaryBuilderTest, ToolsPolicyWritesEmptyClanAndZeroCoordinatesWithoutSheets)
{
    // With LONGDD null, deposit 2 now lacks both a clan and a longitude, the two nulls that the
    // tools policy replaces.
    connection.execute("update dpgeol set LONGDD = null where DEPNO = 2");
    SummaryBuilder(connection, SummaryPolicy::maintenanceTools()).Build();
    EXPECT_EQ(text("select DEPCLAN from dp_summary where DEPNO = 2"), "");
    // Needed beside the line above, which a null would pass as well.
    EXPECT_FALSE(connection.scalar("select DEPCLAN from dp_summary where DEPNO = 2").isNull());
    EXPECT_EQ(connection.scalar("select LONGDD from dp_summary where DEPNO = 2").toDouble(), 0.0);
    // Deposits 1 and 4 would get five rows under the shell policy.
    EXPECT_EQ(count("select count(*) from dpnts"), 0);
}

TEST_P(SummaryBuilderTest, EmptyVersionAndUpperCaseSummaryTable)
{
    connection.execute("delete from dbversion");
    // Table names ignore case in a file database: the list then holds DP_SUMMARY.
    if (GetParam() == Kind::SQLite) {
        // The replacement has a single unrelated column, so the build succeeds only if it finds
        // the table under its other spelling and recreates it with the right columns.
        connection.execute("drop table dp_summary");
        connection.execute("create table DP_SUMMARY (X integer)");
    }
    SummaryBuilder(connection, SummaryPolicy::shell()).Build();
    EXPECT_FALSE(connection.catalogName("dp_summary") == std::optional<QString>("DP_SUMMARY"));
    EXPECT_EQ(text("select DBNAME from dp_summary where DEPNO = 1"), "");
    EXPECT_EQ(text("select RELDATE from dp_summary where DEPNO = 1"), "");
    EXPECT_EQ(text("select COMPBY from dp_summary where DEPNO = 1"), "");
    // empty text, not NULL
    EXPECT_EQ(count("select count(*) from dp_summary where DBNAME = '' and COMPBY = '' and RELDATE = ''"),
              count("select count(*) from dp_summary"));
}

TEST_P(SummaryBuilderTest, ANullReleaseDateIsWrittenAsEmptyText)
{
    connection.execute("update dbversion set RELDATE = null");
    SummaryBuilder(connection, SummaryPolicy::shell()).Build();
    for (const char* summary : {"dp_summary", "dg_summary"}) {
        // The two counts complement each other: in SQL a null is not equal to '', so a null date
        // would show here and also be missing from the next count.
        EXPECT_EQ(count(QString("select count(*) from %1 where RELDATE is null").arg(summary)), 0) << summary;
        EXPECT_EQ(count(QString("select count(*) from %1 where RELDATE = ''").arg(summary)),
                  count(QString("select count(*) from %1").arg(summary)))
            << summary;
    }
}

TEST_P(SummaryBuilderTest, AFailureLeavesThePreviousTablesAsTheyWere)
{
    SummaryBuilder(connection, SummaryPolicy::shell()).Build();
    // These two deletes make a partial rebuild visible: a kept result would bring back rows in
    // dpnts or shorten ALLNAMES to "Kestrel".
    connection.execute("delete from dpnts");
    connection.execute("delete from dpname where DEPNO = 1 and RANK = 2");
    // tabledoc drives the record counts, so a name without a table makes the build fail while it
    // is counting.
    connection.execute("insert into tabledoc (TABLENAME) values ('nosuchtable')");
    EXPECT_THROW(SummaryBuilder(connection, SummaryPolicy::shell()).Build(), vandra::data::DatabaseError);
    EXPECT_EQ(text("select ALLNAMES from dp_summary where DEPNO = 1"), "Kestrel; Raven");
    EXPECT_EQ(count("select count(*) from tk_recordcount where TABLENAME = 'nosuchtable'"), 0);
    // Still zero because the delete above was made outside the builder and is not part of what it
    // undoes.
    EXPECT_EQ(count("select count(*) from dpnts"), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SummaryBuilderTest, testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         [](const auto& info) { return vandra::test::kindName(info.param).toStdString(); });

} // namespace
