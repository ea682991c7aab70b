// "Build summary tables": the tools' report lines around the shared builder, its policy, and its
// transaction, alone and inside a caller's.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "schema/Builder.h"
#include "schema/TableEntry.h"
#include "utilities/VNXTools/SummaryTables.h"
#include "utilities/VNXTools/VnxStrings.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

namespace {

const QStringList kBuiltLines{"Building and populating summary tables ...", "The summary tables have been (re)built.",
                              ""};

class SummaryTables : public FreshDatabaseTest {
protected:
    // The metadata tables and the sources of both summaries, one deposit with NULL DEPCLAN and
    // coordinates, and a stale dp_summary row from an earlier build.
    void SetUp() override
    {
        FreshDatabaseTest::SetUp();
        vandra::data::Connection& c = connection();
        QList<vandra::schema::Table> sources;
        for (const char* name : {"dggeol", "dgctry", "dgname", "dgcom", "dpgeol", "dpctry", "dpname", "dpcom"})
            sources << vandra::schema::vandraSchema().at(name);
        createTables(c, vandra::schema::metadataTables() + sources);
        insertRows(c, {"tabledoc", {"TABLENAME"}, {{"dpgeol"}, {"dpname"}}}, SchemaLevel::Level321);
        insertRows(c, {"dbversion", {"DBNAME", "COMPBY", "RELDATE"}, {{"Test", "JD", "202403151230"}}},
                   SchemaLevel::Level321);
        insertRows(c, {"dpgeol", {"DEPNO"}, {{7}}}, SchemaLevel::Level321);
        insertRows(c, {"dpname", {"DEPNO", "RANK", "DEPNAME"}, {{7, 1, "Lac Doré"}}}, SchemaLevel::Level321);
        for (const vandra::schema::DerivedTable& derived : vandra::schema::derivedTables())
            if (derived.name == "dp_summary")
                c.execute(derived.createStatement);
        c.execute("insert into dp_summary (DEPNO, ALLNAMES) values (99, 'stale')");
    }
    vandra::data::Connection& connection() { return fresh->connection; }
    QString staleNames() { return connection().scalar("select ALLNAMES from dp_summary where DEPNO = 99").toString(); }
    LinesReport report;
    RecordingProgress progress;
};

TEST_P(SummaryTables, RebuildsWithTheToolsRulesAndReportsIt)
{
    buildSummaryTables(connection(), progress, report);
    EXPECT_EQ(report.lines, kBuiltLines);
    EXPECT_EQ(progress.position, 0);
    // One step per documented table (2) and per summary row (none for groups, 1 for deposits); the last
    // maximum is the deposit rows' count - 1.
    EXPECT_EQ(progress.steps, 3);
    EXPECT_EQ(progress.maximum, 0);

    const QList<QStringList> rows = queryRows(connection(), {"select DEPNO, ALLNAMES, RELDATE from dp_summary"});
    EXPECT_EQ(rows, (QList<QStringList>{{"7", "Lac Doré", "2024-03-15"}}));
    // The tools write a NULL clan as empty text and NULL coordinates as 0.
    EXPECT_FALSE(connection().scalar("select DEPCLAN from dp_summary").isNull());
    EXPECT_EQ(connection().scalar("select LONGDD from dp_summary").toDouble(), 0.0);
    EXPECT_EQ(queryRows(connection(), {"select TABLENAME, RECORDCOUNT from tk_recordcount order by TABLENAME"}),
              (QList<QStringList>{{"dpgeol", "1"}, {"dpname", "1"}}));
}

TEST_P(SummaryTables, FailureRollsBackTheDropsAndSaysNothingWasChanged)
{
    insertRows(connection(), {"tabledoc", {"TABLENAME"}, {{"nosuch"}}}, SchemaLevel::Level321);
    EXPECT_THROW(buildSummaryTables(connection(), progress, report), vandra::data::DataError);
    EXPECT_EQ(report.lines, (QStringList{kBuiltLines.at(0), str(sOperationFailed), ""}));
    EXPECT_EQ(progress.position, 0);
    EXPECT_EQ(staleNames(), "stale");
    EXPECT_FALSE(connection().catalogName("tk_recordcount"));
    EXPECT_FALSE(connection().inTransaction());
}

TEST_P(SummaryTables, JoinsTheCallersTransactionSoItsRollbackUndoesTheBuild)
{
    vandra::data::Transaction outer(connection());
    buildSummaryTables(connection(), progress, report);
    EXPECT_EQ(report.lines, kBuiltLines);
    EXPECT_EQ(connection().transactionLevel(), 1);
    EXPECT_TRUE(connection().catalogName("tk_recordcount"));
    outer.rollback();

    EXPECT_EQ(staleNames(), "stale");
    EXPECT_FALSE(connection().catalogName("tk_recordcount"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SummaryTables, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
