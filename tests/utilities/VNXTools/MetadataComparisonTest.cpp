// The metadata comparison with a master: planted differences in each table, identical metadata, and a
// master that is not a Vandra database, on both database kinds.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/MetadataComparison.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::schema::SchemaLevel;
using vandra::schema::TableRows;

namespace {

// Fills small metadata tables in a master and a target, compares them and checks the exact report
// lines, the counts and the progress left behind. SetUp creates both databases empty; a test adds
// the metadata tables itself, and must do so before insertMetadata, because the tests of an
// unsuitable master depend on those tables being absent or incomplete. The target is passed first
// and the master second throughout, and differences are judged from the master's side: its absent
// rows are errors, while rows only the target has are extras.
const QVariant null;

// The master's metadata rows; planted, the target's, with one difference of each kind per table.
void insertMetadata(vandra::data::Connection& connection, bool planted)
{
    // Each table lists the planted rows first and the master's second. Two planted details are
    // easy to miss: TABLEPARENT is empty in one and null in the other, which must count as equal,
    // and ATTRIBS differs only in letter case, which must count as a mismatch. In columndoc one
    // row differs in two fields and so gives two errors.
    const QList<TableRows> rows{
        {"entities", {"ENTITY", "RANK", "TABLENAME", "TABLEGROUP", "EDATA", "ECAPTION"},
         planted ? QList<QVariantList>{{"Deposits", 1, "dpgeol", "Deposit Groups", "DP", "Deposit"},
                                       {"Groups", 1, "dggeol", "Deposit Groups", "DG", "Group"}}
                 : QList<QVariantList>{{"Deposits", 1, "dpgeol", "Deposits", "DP", "Deposit"},
                                       {"Deposits", 2, "dpmine", "Deposits", "MN", "Mine"}}},
        {"tabledoc", {"TABLENAME", "TABLETYPE", "TABLEGROUP", "TABLEPARENT", "KEYFIELDS", "TABLEORDER"},
         planted ? QList<QVariantList>{{"dpgeol", "Data", "Deposits", "", "DEPNO", 1},
                                       {"dpname", "Data", "Deposits", "dpgeol", "DEPNO,RANK", 3},
                                       {"dpextra", "Data", "Deposits", "dpgeol", "DEPNO,RANK", 4}}
                 : QList<QVariantList>{{"dpgeol", "Data", "Deposits", null, "DEPNO", 1},
                                       {"dpname", "Data", "Deposits", "dpgeol", "DEPNO,RANK", 2}}},
        {"columndoc", {"TABLENAME", "FIELDNAME", "FIELDTYPE", "FIELDSIZE", "FIELDORDER", "LTABLENAME", "LFIELDNAME"},
         planted ? QList<QVariantList>{{"dpgeol", "DEPNAME", "Memo", "60", 2, null, null}}
                 : QList<QVariantList>{{"dpgeol", "DEPNO", "Number (Long)", "4", 1, null, null},
                                       {"dpgeol", "DEPNAME", "Text", "50", 2, null, null}}},
        {"links", {"RELNAME", "PTABLE", "PKEYS", "FTABLE", "FKEYS", "ATTRIBS"},
         planted ? QList<QVariantList>{{"dpgeoldpname", "dpgeol", "DEPNO", "dpname", "DEPNO", "A"},
                                       {"dpgeolextra", "dpgeol", "DEPNO", "dpextra", "DEPNO", "a"}}
                 : QList<QVariantList>{{"dpgeoldpname", "dpgeol", "DEPNO", "dpname", "DEPNO", "a"},
                                       {"dpgeoldpmine", "dpgeol", "DEPNO", "dpmine", "DEPNO", "a"}}},
    };
    for (const TableRows& table : rows)
        vandra::schema::insertRows(connection, table, SchemaLevel::Level321);
}

// The report expected when nothing differs: four lines for each table, 16 in all, in the order in
// which the comparison visits the tables.
QStringList identicalReport()
{
    QStringList lines;
    for (const char* table : {"entities", "tabledoc", "columndoc", "links"})
        lines << QString("Comparing %1 against master database ...").arg(table) << "Errors found: 0"
              << "Extras found: 0" << "";
    return lines;
}

// Both databases are of the kind under test, so a comparison between different kinds is not
// covered here.
class Comparison : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        // Has to precede the creation of the databases, which needs a server for this kind.
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        target = std::make_unique<FreshDatabase>(GetParam());
        master = std::make_unique<FreshDatabase>(GetParam());
    }
    std::unique_ptr<FreshDatabase> target;
    std::unique_ptr<FreshDatabase> master;
    LinesReport report;
    RecordingProgress progress;
};

// Checks the whole report at once, so wording, order and counts are all fixed by the list below.
TEST_P(Comparison, ReportsMismatchesMissingAndExtraRowsOfEachTable)
{
    createMetadataTables(master->connection);
    createMetadataTables(target->connection);
    insertMetadata(master->connection, false);
    insertMetadata(target->connection, true);

    compareMetadata(target->connection, master->connection, progress, report);

    // Within a block the master's rows come in key order, not in the order inserted: DEPNAME is
    // reported before DEPNO, and dpgeoldpmine before dpgeoldpname. Mismatches and missing rows
    // share one count, so columndoc reaches 3 with two mismatched fields and one missing row.
    // Extras follow with a count of their own, and an extra row is named by its key values, joined
    // by a comma when there are two, as in "Groups,1".
    const QStringList expected{
        "Comparing entities against master database ...",
        "Mismatch of entities.TABLEGROUP for entity \"Deposits\", master: Deposits / target: Deposit Groups",
        "Missing entities.ENTITY \"Deposits\" / entities.RANK \"2\" from target",
        "Errors found: 2",
        "Found extra record in table \"entities\": Groups,1",
        "Extras found: 1",
        "",
        "Comparing tabledoc against master database ...",
        "Mismatch of tabledoc.TABLEORDER for table \"dpname\", master: 2 / target: 3",
        "Errors found: 1",
        "Found extra record in table \"tabledoc\": dpextra",
        "Extras found: 1",
        "",
        "Comparing columndoc against master database ...",
        "Mismatch of columndoc.FIELDTYPE for field \"dpgeol.DEPNAME\", master: Text / target: Memo",
        "Mismatch of columndoc.FIELDSIZE for field \"dpgeol.DEPNAME\", master: 50 / target: 60",
        "Missing columndoc.TABLENAME \"dpgeol\" / columndoc.FIELDNAME \"DEPNO\" from target",
        "Errors found: 3",
        "Extras found: 0",
        "",
        "Comparing links against master database ...",
        "Relationship \"dpgeoldpmine\" is missing from database.",
        "Mismatch of links.ATTRIBS for relationship \"dpgeoldpname\", master: a / target: A",
        "Errors found: 2",
        "Found extra record in table \"links\": dpgeolextra",
        "Extras found: 1",
        "",
    };
    EXPECT_EQ(report.lines, expected);
    // The bar is reset after the last table, so nothing of the comparison stays visible.
    EXPECT_EQ(progress.position, 0);
}

// The counterpart of the planted test: the same rows on both sides must give no errors or extras,
// null fields included.
TEST_P(Comparison, IdenticalMetadataGivesFourCleanBlocks)
{
    createMetadataTables(master->connection);
    createMetadataTables(target->connection);
    insertMetadata(master->connection, false);
    insertMetadata(target->connection, false);
    compareMetadata(target->connection, master->connection, progress, report);
    EXPECT_EQ(report.lines, identicalReport());
}

TEST_P(Comparison, ProgressStepsOverTheMasterRows)
{
    createMetadataTables(master->connection);
    createMetadataTables(target->connection);
    insertMetadata(master->connection, false);
    // Compares a single table, tabledoc, the second in the order. The target's copy is empty, so
    // both master rows are missing and give the 2 errors.
    const CheckResult result = compareTable(target->connection, master->connection, comparedTables().at(1), progress);
    EXPECT_EQ(result.errors, 2);
    // The maximum is one less than the number of rows: two master rows give a maximum of 1 and two
    // steps, after which the position returns to 0.
    EXPECT_EQ(progress.maximum, 1);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_EQ(progress.position, 0);
}

// The master has no tables at all, so the first query fails. The heading is already written by
// then and stays the only line; the comparison adds no closing text of its own and leaves the
// error to its caller.
TEST_P(Comparison, MasterThatIsNotAVandraDatabaseEndsWithADatabaseError)
{
    createMetadataTables(target->connection);
    EXPECT_THROW(compareMetadata(target->connection, master->connection, progress, report), vandra::data::DataError);
    EXPECT_EQ(report.lines, QStringList{"Comparing entities against master database ..."});
    EXPECT_EQ(progress.position, 0);
}

TEST_P(Comparison, MasterLackingAComparedColumnEndsWithAnError)
{
    createMetadataTables(target->connection);
    // The table exists and holds a row but lacks columns such as TABLEGROUP. This must end in an
    // error too, and not be reported as a difference in the target.
    master->connection.execute("create table entities (ENTITY varchar(24), RANK integer, TABLENAME varchar(16))");
    master->connection.execute("insert into entities values ('Deposits', 1, 'dpgeol')");
    EXPECT_THROW(compareMetadata(target->connection, master->connection, progress, report), vandra::data::DataError);
    EXPECT_EQ(progress.position, 0);
}

// Runs each test once per database kind, with the kind in the test's name.
INSTANTIATE_TEST_SUITE_P(Kinds, Comparison, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
