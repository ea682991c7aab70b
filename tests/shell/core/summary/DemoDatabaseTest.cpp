// The demo database as the build leaves it: its derived tables are filled, so the query program offers
// both entities.
#include <gtest/gtest.h>
#include "platform/data/Connection.h"

namespace {

using vandra::data::Connection;

class BuiltDemo : public testing::Test {
protected:
    void SetUp() override
    {
        connection.setReadOnly(true);
        connection.open(QStringLiteral("File Name=" VANDRA_DEMO_DIR "/vandra_demo.udl"));
    }
    int count(const QString& sql) { return connection.scalar(sql).toInt(); }

    Connection connection;
};

TEST_F(BuiltDemo, CountsEveryDocumentedTableAndSummarisesEveryRecord)
{
    EXPECT_EQ(count("select count(*) from tk_recordcount"), count("select count(*) from tabledoc"));
    EXPECT_EQ(count("select count(*) from tk_recordcount t inner join tabledoc d on d.TABLENAME = t.TABLENAME"),
              count("select count(*) from tabledoc"));
    for (const char* table : {"dpgeol", "dggeol", "dpname", "refmain"}) {
        const int rows = count(QStringLiteral("select count(*) from %1").arg(table));
        EXPECT_GT(rows, 0) << table;
        EXPECT_EQ(count(QStringLiteral("select RECORDCOUNT from tk_recordcount where TABLENAME = '%1'").arg(table)),
                  rows) << table;
    }
    // Every demo record has a RANK 1 country or none, so each has its summary row.
    EXPECT_EQ(count("select count(*) from dp_summary s inner join dpgeol g on g.DEPNO = s.DEPNO"),
              count("select count(*) from dpgeol"));
    EXPECT_EQ(count("select count(*) from dg_summary s inner join dggeol g on g.DGNO = s.DGNO"),
              count("select count(*) from dggeol"));
    EXPECT_EQ(count("select count(*) from dp_summary where DBNAME = 'Vandra Demo Database' and ALLNAMES <> ''"),
              count("select count(*) from dpgeol"));
    // The query program's entity query offers both entities.
    EXPECT_EQ(count("select count(*) from entities e inner join tk_recordcount g on e.tablename = g.tablename "
                    "where (e.rank = 1) and (e.tablegroup in ('Deposit Groups','Deposits')) and (g.recordcount > 0)"),
              2);
}

} // namespace
