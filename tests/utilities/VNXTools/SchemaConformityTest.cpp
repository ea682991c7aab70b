// The schema-conformity steps on a documented sample table with planted differences, their gates, and
// the full schema built by the project's builder, on both database kinds.
#include <gtest/gtest.h>

#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/SchemaConformity.h"

using namespace vnxtools;
using namespace vnxtools::test;

namespace {

// The index in this list is the step number that the planted cases use, from 0 for primary keys to
// 3 for the comparison of schema and metadata.
const QStringList headings{
    "Verifying primary keys against tabledoc.KEYFIELDS ...",
    "Verifying columndoc.FIELDSIZE for missing values ...",
    "Verifying columndoc.FIELDORDER for invalid values ...",
    "Verifying conformity of database schema to metadata ...",
};
// These are indexed like the headings, but there is none for step 3: it is the last step, so
// nothing is left to refuse.
const QStringList refusals{
    "Cannot proceed with conformity test until primary key problems are fixed!",
    "Cannot proceed with conformity test until columndoc.FIELDSIZE problems are fixed!",
    "Cannot proceed with conformity test until columndoc.FIELDORDER problems are fixed!",
};

// The whole report of a run that passes every step before `step` and ends in it with these findings.
QStringList expectedReport(int step, const QStringList& findings)
{
    // For step 1 with one finding the lines are heading 0, "Errors found: 0", a blank, heading 1,
    // the finding, "Errors found: 1", a blank, refusal 1 and a final blank.
    QStringList lines;
    for (int passed = 0; passed < step; ++passed)
        lines << headings.at(passed) << "Errors found: 0" << "";
    // The error count is the number of findings, so a case must list one text per counted error.
    // With no findings at step 3 this gives the report of a database that conforms.
    lines << headings.at(step) << findings << QString("Errors found: %1").arg(findings.size());
    // A step before the last is a gate: the report ends with its refusal, and no later heading may
    // appear. Step 3 must be kept out, since refusals.at(3) would be out of range.
    if (step < 3)
        lines << "" << refusals.at(step);
    lines << "";
    return lines;
}

struct PlantedCase {
    const char* name;
    QStringList statements;  // run on the documented sample
    // This runs from 0 to 3 and indexes headings. Every step before it is expected to report zero
    // errors, so a case may only plant differences that those steps accept.
    int step;                // the step that reports
    QStringList findings;
    bool sqliteOnly = false; // findings of exact-case checks, which a server database's spellings avoid
};

// FIELDORDER counts from 1, but the positions in the messages count from 0. In
// "swapped_positions", NOTE gets order 3 and is reported at position 2, and NAME gets order 4 and
// is reported at position 3. In "single_float_and_short_integer_names" only CODE is a finding,
// because a Float column also satisfies "Number (Single)". The table without a primary key passes
// as long as tabledoc gives it no key fields either.
const QList<PlantedCase> plantedCases{
    {"clean", {}, 3, {}},
    {"key_fields_with_blank", {"update tabledoc set KEYFIELDS = 'DEPNO, RANK'"}, 0,
     {"Mismatch tabledoc.KEYFIELDS for table \"sample\", expected key fields \"DEPNO, RANK\", found \"DEPNO,RANK\"."}},
    {"table_without_primary_key",
     {"create table nokey (ID integer)", "insert into tabledoc (TABLENAME, KEYFIELDS) values ('nokey', 'ID')"}, 0,
     {"Table \"nokey\" is missing index \"PrimaryKey\", found \"\"."}},
    {"keyless_table_documented_without_key_fields",
     {"create table nokey (ID integer)", "insert into tabledoc (TABLENAME) values ('nokey')"}, 3, {}},
    {"absent_table_reported_last",
     {"insert into tabledoc (TABLENAME, KEYFIELDS) values ('ghost', 'ID')"}, 3,
     {"Table \"ghost\" is missing from database."}},
    {"size_missing", {"update columndoc set FIELDSIZE = NULL where FIELDNAME = 'NOTE'"}, 1,
     {"Problems with columndoc.FIELDSIZE for tables \"sample\"."}},
    {"position_twice", {"update columndoc set FIELDORDER = 2 where FIELDNAME = 'NAME'"}, 2,
     {"Problems with columndoc.FIELDORDER for tables \"sample\"."}},
    {"position_zero", {"update columndoc set FIELDORDER = 0 where FIELDNAME = 'DEPNO'"}, 2,
     {"Problems with columndoc.FIELDORDER for tables \"sample\"."}},
    {"swapped_positions",
     {"update columndoc set FIELDORDER = 4 where FIELDNAME = 'NAME'",
      "update columndoc set FIELDORDER = 3 where FIELDNAME = 'NOTE'"}, 3,
     {"Mismatch sample.NOTE at position 2, expected field \"NOTE\", found field \"NAME\".",
      "Mismatch sample.NAME at position 3, expected field \"NAME\", found field \"NOTE\"."}},
    {"type_width_and_missing_field",
     {"update columndoc set FIELDTYPE = 'Number (Long)' where FIELDNAME = 'AMOUNT'",
      "update columndoc set FIELDSIZE = '30' where FIELDNAME = 'NAME'",
      "update columndoc set FIELDNAME = 'NOTES' where FIELDNAME = 'NOTE'"}, 3,
     {"Mismatch sample.NAME, expected field size \"30\", found \"20\".",
      "Field \"NOTES\" is missing from table \"sample\".",
      "Mismatch sample.AMOUNT, expected field type \"Number (Long)\", found \"Float\"."}},
    {"single_float_and_short_integer_names",
     {"update columndoc set FIELDTYPE = 'Number (Single)' where FIELDNAME = 'AMOUNT'",
      "update columndoc set FIELDTYPE = 'Yes/No' where FIELDNAME = 'CODE'"}, 3,
     {"Mismatch sample.CODE, expected field type \"Yes/No\", found \"Short integer\"."}},
    {"too_few_fields",
     {"insert into columndoc (TABLENAME, FIELDNAME, FIELDTYPE, FIELDSIZE, FIELDORDER) "
      "values ('sample', 'EXTRA', 'Text', '5', 11)"}, 3,
     {"Table \"sample\" has too few fields."}},
    {"name_differing_in_case", {"update columndoc set FIELDNAME = 'Name' where FIELDNAME = 'NAME'"}, 3,
     {"Mismatch sample.Name at position 2, expected field \"Name\", found field \"NAME\"."}, true},
};

class PlantedConformity : public ::testing::TestWithParam<std::tuple<Kind, PlantedCase>> {};

TEST_P(PlantedConformity, ReportsThePlantedDifferenceAndStopsAtItsGate)
{
    const auto& [kind, planted] = GetParam();
    if (kind == Kind::PostgreSQL)
        VANDRA_REQUIRE_POSTGRES();
    FreshDatabase fresh(kind);
    createDocumentedSample(fresh.connection);
    // The statements run one by one, in order, after the sample is complete, because they update
    // or add to the metadata rows it brings.
    for (const QString& statement : planted.statements)
        fresh.connection.execute(statement);

    LinesReport report;
    RecordingProgress progress;
    verifySchemaConformity(fresh.connection, progress, report);

    // On PostgreSQL a case marked sqliteOnly must come out without findings. Its step is 3, so the
    // expected report is then the same as for "clean".
    const bool found = !planted.sqliteOnly || kind == Kind::SQLite;
    EXPECT_EQ(report.lines, expectedReport(planted.step, found ? planted.findings : QStringList{}));
    // The progress must be back at 0 both when the run reaches the end and when a gate stops it
    // early.
    EXPECT_EQ(progress.position, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedConformity,
                         ::testing::Combine(::testing::Values(Kind::SQLite, Kind::PostgreSQL),
                                            ::testing::ValuesIn(plantedCases)),
                         [](const auto& info) {
                             // The name joins the database kind and the case name. GoogleTest
                             // accepts only letters, digits and underscores here and needs unique
                             // names, so a new case must be named accordingly.
                             return vandra::test::kindName(std::get<0>(info.param)).toStdString() + "_"
                                    + std::get<1>(info.param).name;
                         });

class Conformity : public FreshDatabaseTest {};

TEST_P(Conformity, NonNumericSizeFailsAfterTheStepsWrittenAndPutsTheProgressBack)
{
    createDocumentedSample(fresh->connection);
    // The size is wrong but not missing, so the check for missing values at step 1 lets it
    // through. It fails only at step 3, where the size is needed as a number.
    fresh->connection.execute("update columndoc set FIELDSIZE = 'abc' where FIELDNAME = 'NOTE'");
    LinesReport report;
    RecordingProgress progress;
    EXPECT_THROW(verifySchemaConformity(fresh->connection, progress, report), vandra::data::FieldValueError);
    // The last heading stands alone, with neither a count nor a blank line after it, because the
    // exception ends the run inside that step.
    EXPECT_EQ(report.lines.last(), headings.at(3));
    EXPECT_EQ(progress.position, 0);
}

TEST_P(Conformity, MetadataNamingTablesThatDoNotExistIsReportedNotRun)
{
    createDocumentedSample(fresh->connection);
    // A name that would break a statement if it reached SQL text unchecked.
    fresh->connection.execute("insert into tabledoc (TABLENAME, KEYFIELDS) values ('no\"such', 'A')");
    LinesReport report;
    NoProgress progress;
    verifySchemaConformity(fresh->connection, progress, report);
    // The name comes back in the report exactly as stored, with its embedded quote. The key step
    // passes it over, and the missing table is reported in the last step only.
    EXPECT_EQ(report.lines, expectedReport(3, {"Table \"no\"such\" is missing from database."}));
    EXPECT_TRUE(fresh->connection.catalogName("sample").has_value());
}

TEST_P(Conformity, DatabaseWithoutMetadataEndsWithADatabaseError)
{
    LinesReport report;
    NoProgress progress;
    // The sample is not created here, so the first step finds no metadata to read. Its heading is
    // written before the query fails, which is why the report holds that one line.
    EXPECT_THROW(verifySchemaConformity(fresh->connection, progress, report), vandra::data::DataError);
    EXPECT_EQ(report.lines, QStringList{headings.at(0)});
}

TEST_P(Conformity, ProgressRunsOverTheTabledocRows)
{
    createDocumentedSample(fresh->connection);
    fresh->connection.execute("insert into tabledoc (TABLENAME, KEYFIELDS) values ('ghost', 'ID')");
    RecordingProgress progress;
    // The check is called directly, without the report around it, so the number of errors can be
    // read from the result. The one error is the absent table "ghost".
    const CheckResult result = checkSchemaConformity(fresh->connection, progress);
    EXPECT_EQ(result.errors, 1);
    // The tabledoc rows are sample and ghost, so the last index is 1 and there are two steps. A
    // row whose table is missing still counts as a step.
    EXPECT_EQ(progress.maximum, 1);
    EXPECT_EQ(progress.steps, 2);
    EXPECT_EQ(progress.position, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Conformity, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

// The project's own schema, as its builder makes it, conforms to its own metadata.
struct BuiltVariant {
    Kind kind;
    vandra::schema::SchemaLevel level;
};

class BuiltSchema : public ::testing::TestWithParam<BuiltVariant> {};

TEST_P(BuiltSchema, PassesEveryStep)
{
    if (GetParam().kind == Kind::PostgreSQL)
        VANDRA_REQUIRE_POSTGRES();
    FreshDatabase fresh(GetParam().kind);
    vandra::schema::BuildOptions options;
    options.level = GetParam().level;
    // Tables and metadata both come from this one call, so a finding below means that the
    // builder's metadata disagrees with the tables it creates.
    vandra::schema::buildDatabase(fresh.connection, options);
    LinesReport report;
    NoProgress progress;
    verifySchemaConformity(fresh.connection, progress, report);
    EXPECT_EQ(report.lines, expectedReport(3, {}));
}

INSTANTIATE_TEST_SUITE_P(Variants, BuiltSchema,
                         ::testing::Values(BuiltVariant{Kind::SQLite, vandra::schema::SchemaLevel::Level321},
                                           BuiltVariant{Kind::SQLite, vandra::schema::SchemaLevel::Level322},
                                           BuiltVariant{Kind::PostgreSQL, vandra::schema::SchemaLevel::Level321}),
                         [](const auto& info) {
                             // The level is part of the name because the two SQLite variants would
                             // otherwise share one, and GoogleTest needs the names to be unique.
                             return vandra::test::kindName(info.param.kind).toStdString()
                                    + (info.param.level == vandra::schema::SchemaLevel::Level321 ? "_321" : "_322");
                         });

TEST(FieldTypes, NamesAndMatches)
{
    using vandra::data::ColumnInfo;
    using vandra::data::ColumnType;
    struct Case {
        ColumnType type;
        const char* name;
        // These are the documented type names that the column type must accept. Every other name
        // in the list below must be refused.
        QStringList matching;
    };
    // Float accepts both the single and the double name, and Memo and Text are both shown as
    // "Text". DateTime has no documented counterpart: it is shown as "Unknown" and matches none of
    // the names.
    const QList<Case> cases{
        {ColumnType::SmallInt, "Short integer", {"Number (Integer)"}},
        {ColumnType::Integer, "Long integer", {"Number (Long)"}},
        {ColumnType::Boolean, "Yes/No", {"Yes/No"}},
        {ColumnType::Float, "Float", {"Number (Single)", "Number (Double)"}},
        {ColumnType::Memo, "Text", {"Text"}},
        {ColumnType::Text, "Text", {"Text"}},
        {ColumnType::DateTime, "Unknown", {}},
    };
    const QStringList all{"Number (Integer)", "Number (Long)", "Yes/No", "Number (Single)", "Number (Double)", "Text"};
    // Each of the 7 column types is tried against all 6 names, so a match that is too generous is
    // caught as well as one that is missing.
    for (const Case& c : cases) {
        ColumnInfo column;
        // Only the type is set, so the name and the match are checked with the other fields of the
        // column at their defaults.
        column.type = c.type;
        EXPECT_EQ(fieldTypeName(column), c.name);
        for (const QString& type : all)
            EXPECT_EQ(fieldTypeMatches(column, type), c.matching.contains(type)) << c.name << " " << type.toStdString();
    }
}

} // namespace
