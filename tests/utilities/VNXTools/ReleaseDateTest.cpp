// "Set database release date": the stamp, its question and Cancel, and a failure part-way that leaves
// the database as it was.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/ReleaseDate.h"
#include "utilities/VNXTools/VnxStrings.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

namespace {

// This is 6 May 2024, 15:30, written as year, month, day, hour and minute. The first test derives
// the same text from a QDateTime, and the others pass it in as the value to stamp.
const QString kValue = "202405061530";

TEST(ReleaseDateValue, IsTwelveDigitsOnTheTwentyFourHourClock)
{
    // The 59 seconds are dropped, not rounded up, so 15:30:59 still gives 1530. The next line
    // checks the zero padding: month 1, day 2 and 9:05 become 0102 and 0905.
    EXPECT_EQ(releaseDateValue(QDateTime(QDate(2024, 5, 6), QTime(15, 30, 59))), kValue);
    EXPECT_EQ(releaseDateValue(QDateTime(QDate(2024, 1, 2), QTime(9, 5))), "202401020905");
}

// The documented sample with two rows, dbversion and a planted dp_summary, all three listed with
// RELDATE in columndoc (dbversion and dp_summary after the sample).
void createStampedDatabase(vandra::data::Connection& connection)
{
    createDocumentedSample(connection);
    // RELDATE is left out of both rows, so it starts unset. The failure test relies on this when
    // it expects two empty strings after the rollback.
    insertRows(connection, {"sample", {"DEPNO", "RANK"}, {{1, 1}, {1, 2}}}, SchemaLevel::Level321);
    insertRows(connection, {"dbversion", {"DBNAME", "RELDATE"}, {{"Test", "200001010000"}}}, SchemaLevel::Level321);
    // The table is created from the builder's own statement, so it has the columns of the real
    // derived table. If no derived table had this name, the insert below would fail and the test
    // with it.
    for (const vandra::schema::DerivedTable& derived : vandra::schema::derivedTables())
        if (derived.name == "dp_summary")
            connection.execute(derived.createStatement);
    // The old date has a different form from a stamped value, so a later read shows at once
    // whether the row was touched.
    connection.execute("insert into dp_summary (DEPNO, RELDATE) values (1, '2000-01-01')");
    insertRows(connection,
               {"columndoc", {"TABLENAME", "FIELDNAME"}, {{"dbversion", "RELDATE"}, {"dp_summary", "RELDATE"}}},
               SchemaLevel::Level321);
}

class ReleaseDate : public FreshDatabaseTest {
protected:
    void SetUp() override
    {
        // The base SetUp has to come first, because the next line already uses the connection in
        // fresh.
        FreshDatabaseTest::SetUp();
        createStampedDatabase(fresh->connection);
    }
};

TEST_P(ReleaseDate, StampsEveryListedTableButTheDerivedOnesAfterAsking)
{
    vandra::data::Connection& c = fresh->connection;
    QString asked;
    RecordingProgress progress;
    LinesReport report;
    // The callback keeps the question and answers yes, so one run checks both the wording and the
    // update that follows it.
    setReleaseDate(c, kValue, [&](const QString& question) { asked = question; return true; }, progress, report);

    EXPECT_EQ(asked, "Value of RELDATE will be set to \"202405061530\".");
    // Two rows of sample and one of dbversion make 3 records in 2 tables. The row in dp_summary is
    // listed in columndoc too, but is neither stamped nor counted.
    EXPECT_EQ(report.lines, (QStringList{"Setting RELDATE ...", "Setting RELDATE to \"202405061530\" ...",
                                         "Records affected: 3 in 2 tables.", ""}));
    EXPECT_EQ(queryColumn(c, {"select RELDATE from sample"}), (QStringList{kValue, kValue}));
    EXPECT_EQ(c.scalar("select RELDATE from dbversion").toString(), kValue);
    EXPECT_EQ(c.scalar("select RELDATE from dp_summary").toString(), "2000-01-01");
    // The maximum is the last index, not the count: two stamped tables give a maximum of 1 and two
    // steps. The position is back at 0 once the run ends.
    EXPECT_EQ(progress.maximum, 1);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_EQ(progress.position, 0);
}

TEST_P(ReleaseDate, CancelChangesNothingAndStillCounts)
{
    NoProgress progress;
    LinesReport report;
    // Answering no drops the "Setting RELDATE to" line and puts the cancel line in its place,
    // while the heading and the closing count are still written.
    setReleaseDate(fresh->connection, kValue, [](const QString&) { return false; }, progress, report);
    EXPECT_EQ(report.lines, (QStringList{"Setting RELDATE ...", "Operation cancelled.",
                                         "Records affected: 0 in 0 tables.", ""}));
    EXPECT_EQ(fresh->connection.scalar("select RELDATE from dbversion").toString(), "200001010000");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReleaseDate, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

// A table listed after those that were stamped refuses the update: everything is rolled back.
class ReleaseDateFailure : public ::testing::TestWithParam<Kind> {};

TEST_P(ReleaseDateFailure, PartWayLeavesTheDatabaseAsItWas)
{
    if (GetParam() == Kind::PostgreSQL)
        VANDRA_REQUIRE_POSTGRES();
    struct Case {
        const char* what;
        const char* plantedTable;  // created without RELDATE; none: the listed table does not exist
    };
    // The two cases fail for different reasons: in the first the update names a table that does
    // not exist, in the second the table exists but lacks the column.
    for (const Case& c : {Case{"missing table", nullptr}, Case{"table without RELDATE", "zz_refuses"}}) {
        SCOPED_TRACE(c.what);
        // Each case gets its own database, so the table planted for one cannot affect the other.
        FreshDatabase fresh(GetParam());
        createStampedDatabase(fresh.connection);
        if (c.plantedTable)
            fresh.connection.execute(QString("create table %1 (ID integer)").arg(c.plantedTable));
        insertRows(fresh.connection, {"columndoc", {"TABLENAME", "FIELDNAME"}, {{"zz_refuses", "RELDATE"}}},
                   SchemaLevel::Level321);

        RecordingProgress progress;
        LinesReport report;
        EXPECT_THROW(setReleaseDate(fresh.connection, kValue, [](const QString&) { return true; }, progress, report),
                     vandra::data::DataError);
        // At least one step must have been made, otherwise the unchanged values below would only
        // show that nothing had been written yet, not that a stamp was rolled back.
        EXPECT_GE(progress.steps, 1) << "the failing table should come after a stamped one";
        // The count is 0 in 0 tables although a table had already been stamped, because the
        // rollback took that work back. The failure text follows the count line.
        EXPECT_EQ(report.lines, (QStringList{"Setting RELDATE ...", "Setting RELDATE to \"202405061530\" ...",
                                             "Records affected: 0 in 0 tables.", str(sOperationFailed), ""}));
        EXPECT_EQ(queryColumn(fresh.connection, {"select RELDATE from sample"}), (QStringList{"", ""}));
        EXPECT_EQ(fresh.connection.scalar("select RELDATE from dbversion").toString(), "200001010000");
        EXPECT_EQ(progress.position, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReleaseDateFailure, ::testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         kindParamName);

} // namespace
