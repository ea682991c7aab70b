// "Export subset database": the key values file read strictly, the cut by deposits or by groups with
// what it keeps, and refusals, cancels and failures that delete nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextFile.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/SubsetExport.h"
#include "utilities/VNXTools/VnxStrings.h"
#include "utilities/VNXTools/master.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::data::Connection;
using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

namespace {

// Each case pairs the lines of a file with the keys expected from it, and one bad line makes the
// whole file unusable instead of being skipped.
TEST(KeyValuesFile, KeepsTheFirstItemOfEachLineAndRefusesAnythingElse)
{
    struct Case {
        QStringList lines;
        std::optional<QList<qlonglong>> keys;  // none: not usable
    };
    const QStringList columns{"DGNO", "DEPNO"};
    // The header matches a column whatever its case, and an item ends at a comma, tab or blank,
    // with quotes around it dropped. 007 and 7 are the same number, so that file gives a single 7.
    // The twenty-digit key is beyond the qlonglong maximum of 9223372036854775807 and is refused,
    // as are signs, trailing letters and an empty line, even at the end.
    const QList<Case> cases{
        {{}, std::nullopt},
        {{"DEPNO"}, std::nullopt},
        {{"DEPNO", "7"}, QList<qlonglong>{7}},
        {{"depno", "007", "7"}, QList<qlonglong>{7}},
        {{"DEPNO", "12,Name", "13\tName", "14 Name", "\"15\",x"}, QList<qlonglong>{12, 13, 14, 15}},
        {{"DEPNO", "12a"}, std::nullopt},
        {{"DEPNO", "-5"}, std::nullopt},
        {{"DEPNO", "+5"}, std::nullopt},
        {{"DEPNO", "5", ""}, std::nullopt},
        {{"DEPNO", "99999999999999999999"}, std::nullopt},
        {{"MINENO", "1"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        const std::optional<KeyValues> values = parseKeyValues(c.lines, columns);
        // Has to end the test on a mismatch, because the comparison below dereferences c.keys
        // whenever values is set.
        ASSERT_EQ(values.has_value(), c.keys.has_value());
        if (values) {
            EXPECT_EQ(values->keys, *c.keys);
        }
    }
}

// Groups 1-3, deposits 10-13 (10 and 11 in group 1, 12 in 2, 13 in 3), with mines, production and
// resource records and references linked to some of them.
void createLinkedRecords(Connection& c)
{
    vandra::schema::BuildOptions options;
    vandra::schema::buildDatabase(c, options);
    const auto add = [&](const vandra::schema::TableRows& rows) { insertRows(c, rows, SchemaLevel::Level321); };
    // Each number is reachable in a different way: 500 and 501 through deposits, 503 through group
    // 1, 502 just as the volume of 503, and 505 through mine 101. Nothing cites 504, so every cut
    // has to delete it; the injected failure relies on that.
    add({"refmain", {"REFNO"}, {{500}, {501}, {502}, {503}, {504}, {505}}});
    add({"symsrc", {"REFNO", "SYMPREFNO"}, {{503, 502}}});   // article 503 in volume 502
    add({"dggeol", {"DGNO"}, {{1}, {2}, {3}}});
    add({"dgref", {"DGNO", "REFNO"}, {{1, 503}}});
    add({"dpgeol", {"DEPNO"}, {{10}, {11}, {12}, {13}}});
    add({"dpname", {"DEPNO", "RANK", "DEPNAME"}, {{10, 1, "Ten"}, {11, 1, "Eleven"}}});
    add({"dpref", {"DEPNO", "REFNO"}, {{10, 500}, {11, 501}}});
    // Deposits 10 and 11 share group 1, so keeping 10 keeps the group while 11 still has to go.
    add({"dpdg", {"DEPNO", "DGNO"}, {{10, 1}, {11, 1}, {12, 2}, {13, 3}}});
    add({"mine", {"MINENO"}, {{100}, {101}}});
    add({"minerefx", {"MINENO", "REFNO", "RANK"}, {{101, 505, 1}}});
    add({"dpmine", {"DEPNO", "MINENO"}, {{10, 100}, {11, 101}}});
    // One production record per kind of link: 200 through mine 100, 201 through deposit 11 and 202
    // through group 1.
    add({"prodmain", {"PRODNO"}, {{200}, {201}, {202}}});
    add({"prodmine", {"PRODNO", "MINENO"}, {{200, 100}}});
    add({"proddp", {"PRODNO", "DEPNO"}, {{201, 11}}});
    add({"proddg", {"PRODNO", "DGNO"}, {{202, 1}}});
    // The resources follow the same pattern: 300 hangs on deposit 10, 301 on mine 101 and 302 on
    // group 3.
    add({"resmain", {"RESNO"}, {{300}, {301}, {302}}});
    add({"resdp", {"RESNO", "DEPNO"}, {{300, 10}}});
    add({"resmine", {"RESNO", "MINENO"}, {{301, 101}}});
    add({"resdg", {"RESNO", "DGNO"}, {{302, 3}}});
    // The two rows point both ways, so a cut that keeps 300 and drops 301 finds the deleted
    // resource once in each column.
    add({"resinres", {"RESNO", "LGRESNO"}, {{300, 301}, {301, 300}}});
    add({"resadded2", {"RESNO", "RESNOMAIN"}, {{300, 302}}});
}

// Every test gets its own database holding the linked records. The warnings, report lines and
// progress add up over the runs within a test, so a test that runs the export more than once
// clears what it compares.
class SubsetExport : public FreshDatabaseTest {
protected:
    void SetUp() override
    {
        FreshDatabaseTest::SetUp();
        createLinkedRecords(db());
    }
    Connection& db() { return fresh->connection; }
    // Writes the key file as bytes (Windows line ends, Windows-1252 text) and runs the export,
    // answering the warnings in turn.
    void run(const QByteArray& file, QList<bool> answers = {true, true})
    {
        const QString path = folder.filePath("keys.txt");
        QFile out(path);
        // A failure here returns from run() alone; the calling test carries on with its own
        // expectations.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();
        exportSubset(db(), [&] { return std::optional<QString>(path); },
                     [&](const QString& warning) {
                         warnings.append(warning);
                         // Once the answers are used up the reply is false, which cancels, so a
                         // warning that a test did not plan for stops the export.
                         return !answers.isEmpty() && answers.takeFirst();
                     },
                     progress, report);
    }
    QStringList keys(const QString& table, const QString& key)
    {
        // The database sorts on the numeric key and the values come back as text, so the expected
        // lists are in number order.
        return queryColumn(db(), {QString("select %1 from %2 order by %1").arg(key, table)});
    }
    QTemporaryDir folder;
    QStringList warnings;
    LinesReport report;
    RecordingProgress progress;
};

// Keys 10 and 12 match and 99 does not. Deposit 10 brings group 1 and deposit 12 brings group 2;
// group 3 and deposits 11 and 13 go.
TEST_P(SubsetExport, ByDepositsKeepsTheirGroupsAndEverythingLinkedAndCited)
{
    // The byte e9 is an accented letter in Windows-1252 but not valid UTF-8 at this place, so the
    // file has to be decoded without failing on text that is not part of a key. The leading zero
    // of 010 is dropped.
    run("DEPNO\r\n010\tCaf\xe9\r\n12 Name\r\n99\r\n");

    EXPECT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.value(0).contains("values of DEPNO are not in the key")) << warnings.value(0).toStdString();
    EXPECT_EQ(warnings.value(1), "If you really want to continue, click OK, otherwise, click Cancel!");
    EXPECT_EQ(report.lines, (QStringList{"Getting key values for export database...",
                                         "Key values that match no record: 99", "Deleting excess records ...",
                                         "Building and populating summary tables ...",
                                         "The summary tables have been (re)built.", "",
                                         "After this operation, you should compact the database.",
                                         "Export operation completed.", ""}));
    EXPECT_EQ(keys("dpgeol", "DEPNO"), (QStringList{"10", "12"}));
    EXPECT_EQ(keys("dggeol", "DGNO"), (QStringList{"1", "2"}));
    EXPECT_EQ(keys("dpname", "DEPNO"), QStringList{"10"});
    // Mine 101 belongs to the deleted deposit 11.
    EXPECT_EQ(keys("mine", "MINENO"), QStringList{"100"});
    // 200 stays through mine 100 and 202 through group 1, while 201 goes with deposit 11.
    EXPECT_EQ(keys("prodmain", "PRODNO"), (QStringList{"200", "202"}));
    // 301 goes with mine 101, and 302 goes because group 3 is not kept.
    EXPECT_EQ(keys("resmain", "RESNO"), QStringList{"300"});
    // No contained-in or added-to row names a deleted resource.
    EXPECT_TRUE(keys("resinres", "RESNO").isEmpty());
    // The single row joins the kept 300 to the deleted 302, so it has to go although its own RESNO
    // survives.
    EXPECT_TRUE(keys("resadded2", "RESNO").isEmpty());
    // The cited references, and the volume of a cited symposium article.
    EXPECT_EQ(keys("refmain", "REFNO"), (QStringList{"500", "502", "503"}));
    // The summary is rebuilt after the deletes and so lists just the deposits that were kept.
    EXPECT_EQ(keys("dp_summary", "DEPNO"), (QStringList{"10", "12"}));
    EXPECT_EQ(progress.position, 0);
    EXPECT_FALSE(db().inTransaction());
    // The work table for the keys must not stay behind in the exported database.
    EXPECT_FALSE(db().catalogName("vnx_subset_keys"));
}

// Group 2 holds deposit 12 alone, which has no mine and no reference, so both of those tables end
// up empty.
TEST_P(SubsetExport, ByGroupsNamedInLowerCaseKeepsTheDepositsTheyContain)
{
    run("dgno\n2\n");
    // The warning repeats the column name as the file spells it.
    EXPECT_TRUE(warnings.value(0).contains("values of dgno are not"));
    EXPECT_EQ(keys("dggeol", "DGNO"), QStringList{"2"});
    EXPECT_EQ(keys("dpgeol", "DEPNO"), QStringList{"12"});
    EXPECT_TRUE(keys("mine", "MINENO").isEmpty());
    EXPECT_TRUE(keys("refmain", "REFNO").isEmpty());
    EXPECT_EQ(report.lines.mid(report.lines.size() - 2), (QStringList{"Export operation completed.", ""}));
}

TEST_P(SubsetExport, DeletesNothingWhenRefusedOrCancelled)
{
    struct Case {
        const char* what;
        QByteArray file;
        QList<bool> answers;
        QStringList between;  // the lines between the first and "Export operation completed."
        int warnings;
    };
    // An unusable file or keys without any match end the export before the first warning, which is
    // why those cases have no answers and count 0 warnings. A cancelled warning adds no line of
    // its own to the report.
    const QList<Case> cases{
        {"first warning cancelled", "DEPNO\n10\n", {false}, {}, 1},
        {"second warning cancelled", "DEPNO\n10\n", {true, false}, {}, 2},
        {"header only", "DEPNO\r\n", {}, {"Key values file is missing or not usable!", ""}, 0},
        {"empty file", "", {}, {"Key values file is missing or not usable!", ""}, 0},
        {"signed key", "DEPNO\n-10\n", {}, {"Key values file is missing or not usable!", ""}, 0},
        {"blank line", "DEPNO\n10\n\n12\n", {}, {"Key values file is missing or not usable!", ""}, 0},
        {"no key matches", "DEPNO\n98\n99\n", {},
         {"Key values that match no record: 98, 99", "None of the key values matches a record; nothing was deleted."}, 0},
    };
    // One dump serves all the cases, which run in turn on the same database, so a case that
    // changed something would fail the later ones too.
    const QMap<QString, QStringList> before = dumpDatabase(db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report.lines.clear();
        warnings.clear();
        run(c.file, c.answers);
        EXPECT_EQ(dumpDatabase(db()), before);
        EXPECT_EQ(warnings.size(), c.warnings);
        const QStringList expected = QStringList{"Getting key values for export database..."} + c.between
                                     + QStringList{"Export operation completed.", ""};
        EXPECT_EQ(report.lines, expected);
    }
}

TEST_P(SubsetExport, FailurePartWayLeavesTheDatabaseExactlyAsItWas)
{
    if (GetParam() == Kind::SQLite) {
        // Reference 504 is cited by nothing, so the cut to deposit 10 has to delete it and runs
        // into the trigger.
        db().execute("create trigger zz_fail before delete on refmain when old.REFNO = 504 "
                     "begin select raise(abort, 'injected failure'); end");
    } else {
        // PostgreSQL needs a function for the trigger. It returns old for the other rows, because
        // a null from a before-row trigger would silently skip their deletion.
        db().execute("create function zz_fail() returns trigger language plpgsql as $$ begin "
                     "if old.refno = 504 then raise exception 'injected failure'; end if; return old; end $$");
        db().execute("create trigger zz_fail before delete on refmain for each row execute function zz_fail()");
    }
    const QMap<QString, QStringList> before = dumpDatabase(db());
    EXPECT_THROW(run("DEPNO\n10\n"), vandra::data::DataError);
    expectAsBefore(db(), before);
    EXPECT_EQ(report.lines.mid(report.lines.size() - 2), (QStringList{str(sOperationFailed), ""}));
    EXPECT_FALSE(report.lines.contains("Export operation completed."));
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(progress.position, 0);

    // A file that cannot be read fails before anything is deleted.
    report.lines.clear();
    // Calls the export directly, since run() would first create the file it names.
    EXPECT_THROW(exportSubset(db(), [&] { return std::optional<QString>(folder.filePath("absent.txt")); },
                              [](const QString&) { return true; }, progress, report),
                 vandra::data::DataError);
    EXPECT_EQ(dumpDatabase(db()), before);
    EXPECT_EQ(report.lines.last(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SubsetExport, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

// The linked records in an SQLite file, and a key values file that keeps deposit 10.
struct KeepDepositTen {
    // The body runs after all the members are initialised, so it can use keys although that is
    // declared further down.
    KeepDepositTen()
    {
        createLinkedRecords(target.connection);
        vandra::text::writeTextLines(keys, {"DEPNO", "10"});
    }
    FreshDatabase target{Kind::SQLite};
    QTemporaryDir folder;
    // Uses folder, which therefore has to stay declared before it.
    QString keys = folder.filePath("keys.txt");
};

// The kill comes at the third progress step, so a change in how the export steps its progress
// moves the point being tested.
TEST(SubsetExportKilled, ProcessKilledAfterTheDeletesLeavesTheDatabaseAsItWas)
{
    KeepDepositTen fixture;
    // The names bind by position to the fixture's members, so they have to follow the declaration
    // order there.
    auto& [target, folder, keys] = fixture;
    // Killed in the summary rebuild, after every delete.
    expectKilledToolChangesNothing(target, 3, [&](Connection& own, auto& progress, Report& report) {
        exportSubset(own, [&] { return std::optional<QString>(keys); }, [](const QString&) { return true; }, progress,
                     report);
    });
}

TEST(SubsetExportWindow, AsksForTheKeyFileAndShowsBothWarnings)
{
    KeepDepositTen fixture;
    auto& [target, folder, keys] = fixture;
    ConnectedTools tools(target.db->linkFile());
    auto& [dialogs, fm] = tools;

    // The script must be filled before the click, which runs the whole export. Here no file is
    // chosen.
    dialogs.expectOpenFile(std::nullopt);
    fm.buExportSubset->click();
    // The first three report lines were there before the click.
    EXPECT_EQ(fm.reportLines().mid(3), (QStringList{"Getting key values for export database...", "Operation cancelled.",
                                                    "", "Export operation completed.", ""}));

    // The first warning is accepted and the second cancelled, so both appear and nothing may be
    // deleted.
    dialogs.expectOpenFile(keys)
        .expectMessage(vandra::ui::MessageKind::Warning, vandra::text::format(str(sSubsetWarning), {"DEPNO"}))
        .expectMessage(vandra::ui::MessageKind::Warning, str(sSubsetWarningAgain), vandra::ui::ModalResult::Cancel);
    fm.buExportSubset->click();
    // All four deposits of the fixture are still there.
    EXPECT_EQ(target.connection.scalar("select count(*) from dpgeol").toInt(), 4);
}

} // namespace
