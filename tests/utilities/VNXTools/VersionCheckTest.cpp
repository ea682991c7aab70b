// The release found in dbversion.DBREL.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "utilities/VNXTools/VersionCheck.h"

using namespace vnxtools;
using namespace vnxtools::test;

namespace {

// A text may name several releases. 3.19 is tried before 3.20, so it wins in the first case
// although it stands later in the text.
TEST(ReleaseIn, TriesTheReleasesInTheirOrderNotByPosition)
{
    struct Case {
        const char* text;
        std::optional<QString> release;
    };
    // A release counts wherever it occurs, so 3.20b gives 3.20, while 3.22 is not among the
    // releases tried and gives none.
    const QList<Case> cases{
        {"Vandra 3.20, upgraded from 3.19", QString("3.19")},
        {"3.21", QString("3.21")},
        {"release 3.20b", QString("3.20")},
        {"3.22", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(releaseIn(c.text), c.release) << c.text;
}

class VersionCheck : public FreshDatabaseTest {};

TEST_P(VersionCheck, ReportsTheReleaseOfTheFirstRowOrItsAbsence)
{
    // Leaves dbversion in place without a row, the first way for the release to be absent.
    createMetadataTables(fresh->connection);
    LinesReport empty;
    verifyVersion(fresh->connection, empty);
    EXPECT_EQ(empty.lines, (QStringList{"Looking for database version ...",
                                        "Database version string is missing from dbversion.DBREL", ""}));

    // A row whose DBREL is NULL has to read exactly like no row at all.
    fresh->connection.execute("insert into dbversion (DBNAME, DBREL) values ('x', NULL)");
    LinesReport nullRelease;
    verifyVersion(fresh->connection, nullRelease);
    EXPECT_EQ(nullRelease.lines, empty.lines);

    // Updates the existing row, so there is still just one to read.
    fresh->connection.execute("update dbversion set DBREL = 'Vandra 3.21 (March)'");
    LinesReport found;
    verifyVersion(fresh->connection, found);
    EXPECT_EQ(found.lines, (QStringList{"Looking for database version ...", "Database version: 3.21", ""}));
}

// The fresh database has no tables, so the query fails once the heading is written, and the report
// gets no closing blank line.
TEST_P(VersionCheck, DatabaseWithoutDbversionEndsWithADatabaseError)
{
    LinesReport report;
    EXPECT_THROW(verifyVersion(fresh->connection, report), vandra::data::DataError);
    EXPECT_EQ(report.lines, QStringList{"Looking for database version ..."});
}

INSTANTIATE_TEST_SUITE_P(Kinds, VersionCheck, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
