// "Verify data values" on the demo database built by the project's builder, with planted rows that each
// rule must find, the mended statements' cases, and refused metadata, on both database kinds. The
// database is built once per kind; each case plants its rows in a transaction that is rolled back.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/DataValueCheck.h"

using namespace vnxtools;
using namespace vnxtools::test;

namespace {

// A table outside the schema without a key constraint, documented as a lookup table (so that only the
// key and lookup rules read it), and a list of values holding a NULL.
const QStringList plantedTables{
    "create table planted (ID integer, NAME varchar(20))",
    "create table plantedlist (VALUE varchar(20))",
    "insert into plantedlist (VALUE) values ('A')",
    "insert into plantedlist (VALUE) values (NULL)",
    "insert into tabledoc (TABLENAME, KEYFIELDS, TABLETYPE) values ('planted', 'ID', 'Lookup')",
};

// Rows to plant and what the check must say about them. The name also labels failures, and one
// test compares it to pick out the case that expects a message box.
struct PlantedCase {
    const char* name;
    QStringList statements;  // %F stands for the kind's false yes/no value
    QString heading;         // of the section that reports
    QString line;            // empty: the section reports nothing
    // The number in the section's count line, which can exceed the occurrences of line. In the key
    // case, with two NULL keys and key 1 twice, the line must appear once while the section counts
    // 2.
    int count;
};

// The headings are looked up by exact text, so they must match the report letter for letter.
const QString keys = "Verifying primary key values ...";
const QString lookups = "Verifying lookup values ...";
const QString valid = "Verifying valid values ...";
const QString foreign = "Verifying foreign keys ...";
const QString sources = "Verifying reference source type ...";
const QString empty = "Looking for empty records ...";
const QString gaps = "Looking for gaps in RANK sequences ...";
// The citation section has three headings but one count line. Starting from this one is enough, as
// sectionLines reads on to the count line and so takes in the resrefx findings too.
const QString citations = "Looking for extraneous prodrefx records ...";

// Each case starts from the unchanged demo data, so numbers such as 9001 can be reused. The lists
// holding NULL matter because 'B' NOT IN ('A', NULL) is unknown in SQL, not true: a plain NOT IN
// would miss the value. Several cases add a row that must not be counted: resmain 9002 has a
// COMPONENT, so it is not empty, and refmain 9002 has no SRCTP, so its volsrc row is no mismatch.
const QList<PlantedCase> plantedCases{
    {"key_with_nulls_and_repeats",
     plantedTables + QStringList{"insert into planted (ID) values (NULL)", "insert into planted (ID) values (NULL)",
                                 "insert into planted (ID) values (1)", "insert into planted (ID) values (1)"},
     keys, "Table \"planted\", field(s) \"ID\":  value(s) not unique.", 2},
    {"three_missing_lookup_values_one_line",
     {"insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 91, 'NOSUCH1')",
      "insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 92, 'NOSUCH2')",
      "insert into dpcom (DEPNO, RANK, COMMODITY) values (1, 93, 'NOSUCH3')"},
     lookups, "Table \"dpcom\", field \"COMMODITY\" contains values not found in \"commodity\".", 1},
    {"lookup_list_holding_null",
     plantedTables + QStringList{"insert into planted (ID, NAME) values (1, 'B')",
                                 "insert into planted (ID, NAME) values (2, NULL)",
                                 "insert into columndoc (TABLENAME, FIELDNAME, LTABLENAME, LFIELDNAME) "
                                 "values ('planted', 'NAME', 'plantedlist', 'VALUE')"},
     lookups, "Table \"planted\", field \"NAME\" contains values not found in \"plantedlist\".", 1},
    {"invalid_hemisphere", {"update dpgeol set EW = 'X' where DEPNO = 1", "update dpgeol set EW = NULL where DEPNO = 2"},
     valid, "Table \"DPGEOL\", field \"EW\": there are invalid values.", 1},
    {"one_key_orphan_against_list_holding_null",
     plantedTables + QStringList{"insert into planted (ID, NAME) values (1, 'B')",
                                 "insert into planted (ID, NAME) values (2, NULL)",
                                 "insert into links (RELNAME, PTABLE, PKEYS, FTABLE, FKEYS) "
                                 "values ('plantedlink', 'plantedlist', 'VALUE', 'planted', 'NAME')"},
     foreign, "Detail table \"planted\", field \"NAME\", master table \"plantedlist\", field \"VALUE\": foreign key problem.", 1},
    // Rank 77 exists under deposit 2 only: the detail row under deposit 1 is an orphan.
    {"two_key_orphan_under_another_masters_rank",
     {"insert into dpaltsig (DEPNO, RANK, ALTSIG) values (2, 77, 'x')",
      "insert into dpminstl (DEPNO, RANK, MINSTYL) values (1, 78, 'x')",
      "insert into dpminstl (DEPNO, RANK, MINSTYL) values (2, 78, 'x')",
      "insert into dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) values (2, 77, 78)",
      "insert into dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) values (1, 77, 78)"},
     foreign, "Detail table \"dpaltmin\", field \"ALTSIGRK\", master table \"dpaltsig\", field \"RANK\": foreign key problem.", 1},
    {"three_master_keys_not_tested",
     {"insert into links (RELNAME, PTABLE, PKEYS, FTABLE, FKEYS) values ('three', 'dpgeol', 'A;B;C', 'dpname', 'A;B;C')"},
     foreign, "", 0},
    {"symposium_without_volume",
     {"insert into refmain (REFNO, SRCTP) values (9001, 'SA')", "insert into symsrc (REFNO) values (9001)"},
     foreign, "Table \"symsrc\", field \"SYMPREFNO\": there are NULL entries.", 1},
    {"source_type_mismatch",
     {"insert into refmain (REFNO, SRCTP) values (9001, 'P')", "insert into volsrc (REFNO) values (9001)",
      "insert into refmain (REFNO) values (9002)", "insert into volsrc (REFNO) values (9002)"},
     sources, "Table \"volsrc\" (9001) mismatches with SRCTP (\"P\") in refmain.", 1},
    // COMPONENT follows the stamp columns in resmain: it counts, the stamps do not.
    {"empty_record_columns_by_name",
     {"insert into resmain (RESNO, RESPROD, REVWHO, REVDATE) values (9001, %F, 'AB', '202401010000')",
      "insert into resmain (RESNO, COMPONENT) values (9002, 'Ore')"},
     empty, "Data table \"resmain\" (9001) is an empty record", 1},
    {"rank_gap", {"insert into dpname (DEPNO, RANK, DEPNAME) values (1, 50, 'x')"},
     gaps, "Table \"dpname\" (1): there are gaps in numbering.", 1},
    {"citation_refno_differs_or_record_refno_null",
     {"insert into resmain (RESNO, REFNO, RESCAT) values (9001, 5, 'x')",
      "insert into resrefx (RESNO, REFNO, RANK) values (9001, 6, 1)",
      "insert into resmain (RESNO, RESCAT) values (9002, 'x')",
      "insert into resrefx (RESNO, REFNO, RANK) values (9002, 6, 1)"},
     citations, "Table \"resrefx\" (9001,6,1) mismatches with REFNO in resmain.", 2},
};

// Metadata that the check cannot work with: it must stop with an error instead of reporting a
// finding.
struct BadMetadataCase {
    const char* name;
    QStringList statements;
    QString named;      // the name the error must give
    // The sections run in a fixed order, so this number tells where the bad entry is first read:
    // key fields in the first section (0 done), columndoc in the second (1), links in the fourth
    // (3).
    int sectionsDone;   // sections written before the refusal
};

// Key fields are split at the comma without trimming: 'DEPNO, RANK' gives "DEPNO" and " RANK", and
// the error must name the second with its leading blank. An empty links table is refused as well,
// not passed over as having nothing to verify.
const QList<BadMetadataCase> badMetadataCases{
    {"tabledoc_names_missing_table", {"insert into tabledoc (TABLENAME, KEYFIELDS) values ('ghost', 'ID')"}, "ghost", 0},
    {"key_fields_with_blank", {"update tabledoc set KEYFIELDS = 'DEPNO, RANK' where TABLENAME = 'dpname'"}, " RANK", 0},
    {"key_fields_with_quote", {"update tabledoc set KEYFIELDS = 'DEPNO\"' where TABLENAME = 'dpname'"}, "DEPNO\"", 0},
    {"columndoc_names_missing_column",
     {"insert into columndoc (TABLENAME, FIELDNAME, LTABLENAME, LFIELDNAME) values ('dpcom', 'NOPE', 'commodity', 'COMMODITY')"},
     "NOPE", 1},
    {"links_row_names_missing_column",
     {"insert into links (RELNAME, PTABLE, PKEYS, FTABLE, FKEYS) values ('bad', 'dpgeol', 'DEPNO', 'dpname', 'NOPE')"},
     "NOPE", 3},
    {"links_empty", {"delete from links"}, "links", 3},
};

class DataValueCheckTest : public ::testing::TestWithParam<Kind> {
protected:
    static void SetUpTestSuite() { built.clear(); }
    // Clearing the map here removes the databases while the test program still runs, rather than
    // during static destruction.
    static void TearDownTestSuite() { built.clear(); }
    void SetUp() override
    {
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        // A reference into the map: the first test of a kind finds a null pointer and builds the
        // database in place, and later tests find it ready.
        std::unique_ptr<FreshDatabase>& database = built[int(GetParam())];
        if (!database) {
            database = std::make_unique<FreshDatabase>(GetParam());
            vandra::schema::BuildOptions options;
            // The demo data supplies deposits 1 and 2, which the planted statements refer to.
            options.withDemoData = true;
            vandra::schema::buildDatabase(database->connection, options);
        }
        connection = &database->connection;
    }
    // Runs the statements on the shared connection, inside the caller's transaction. Each is taken
    // by value because replace changes the string in place; %F becomes 'F' on a server database
    // and 0 otherwise.
    void plant(const QStringList& statements)
    {
        const QString falseValue = connection->kind() == vandra::data::DatabaseKind::Server ? "'F'" : "0";
        for (QString statement : statements)
            connection->execute(statement.replace("%F", falseValue));
    }
    // Message texts are appended to boxes, which is not emptied here; a test that runs the check
    // repeatedly must clear it between runs.
    QStringList run()
    {
        LinesReport report;
        NoProgress progress;
        verifyDataValues(*connection, progress, report, [this](const QString& text) { boxes << text; });
        return report.lines;
    }
    // Shared by the tests of the suite and keyed by kind, so a test has to leave the database as
    // it found it.
    static std::map<int, std::unique_ptr<FreshDatabase>> built;
    // Points into the entry of built and owns nothing.
    vandra::data::Connection* connection = nullptr;
    QStringList boxes;
};

std::map<int, std::unique_ptr<FreshDatabase>> DataValueCheckTest::built;

// The lines of the section under heading, from its first finding to its count line.
QStringList sectionLines(const QStringList& report, const QString& heading)
{
    // A missing heading gives an empty list, which the caller can tell apart from a section
    // without findings, as that still has its count line.
    const qsizetype start = report.indexOf(heading);
    if (start < 0)
        return {};
    QStringList lines;
    for (qsizetype i = start + 1; i < report.size(); ++i) {
        lines << report.at(i);
        // The count line is included before the loop stops, so callers find it as the last
        // element.
        if (report.at(i).startsWith("Errors found: "))
            break;
    }
    return lines;
}

TEST_P(DataValueCheckTest, DemoDatabaseHasNoFindings)
{
    const QStringList report = run();
    // The demo data must give zero everywhere, because the planted cases compare exact counts and
    // any finding of its own would add to them.
    EXPECT_EQ(report.count("Errors found: 0"), 8) << report.join('\n').toStdString();
    EXPECT_EQ(report.size(), 8 * 3 + 2);  // headings, count lines, empty lines; three citation headings
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_P(DataValueCheckTest, PlantedRowsAreFound)
{
    for (const PlantedCase& c : plantedCases) {
        SCOPED_TRACE(c.name);
        // Without a commit, the destructor rolls back, also when an assertion leaves the test
        // early. Created tables vanish too, since both SQLite and PostgreSQL undo them with the
        // transaction.
        vandra::data::Transaction transaction(*connection);
        plant(c.statements);
        boxes.clear();
        const QStringList section = sectionLines(run(), c.heading);
        ASSERT_FALSE(section.isEmpty());
        // The case with three master keys has no line to look for; it is proved by a count of 0
        // and by the box that says "3 keys".
        if (!c.line.isEmpty())
            EXPECT_EQ(section.count(c.line), 1) << section.join('\n').toStdString();
        EXPECT_EQ(section.last(), QString("Errors found: %1").arg(c.count)) << section.join('\n').toStdString();
        if (QString(c.name) == "three_master_keys_not_tested")
            EXPECT_EQ(boxes, QStringList{"3 keys"});
    }
}

TEST_P(DataValueCheckTest, BadMetadataEndsTheActionNamingIt)
{
    for (const BadMetadataCase& c : badMetadataCases) {
        SCOPED_TRACE(c.name);
        vandra::data::Transaction transaction(*connection);
        plant(c.statements);
        // The report is made here and not through run(), which returns its lines only on success;
        // after the error the finished sections could not be read.
        LinesReport report;
        NoProgress progress;
        try {
            verifyDataValues(*connection, progress, report, [](const QString&) {});
            // Reached only if the check accepts the metadata, as a refusal leaves the block by
            // exception.
            ADD_FAILURE() << "not refused";
        } catch (const vandra::data::DataError& error) {
            // The surrounding quotes are part of the search, so a message that trimmed " RANK" to
            // "RANK" would fail.
            EXPECT_TRUE(error.message().contains('"' + c.named + '"')) << error.message().toStdString();
        }
        // The demo data has no findings, so each finished section adds one zero count line and the
        // refused one adds none.
        EXPECT_EQ(report.lines.count("Errors found: 0"), c.sectionsDone) << report.lines.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataValueCheckTest, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
