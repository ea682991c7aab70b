// "Import database": lookups merged by value, appended rows in the target's forms, the key-range
// refusal for each master key, and failures that leave the target as it was.
#include <gtest/gtest.h>

#include <QPushButton>
#include "VnxFixture.h"
#include "platform/data/Errors.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "schema/Builder.h"
#include "utilities/VNXTools/DatabaseImport.h"
#include "utilities/VNXTools/VnxStrings.h"
#include "utilities/VNXTools/master.h"

using namespace vnxtools;
using namespace vnxtools::test;
using vandra::data::Connection;
using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;

namespace {

// Runs the import between two throwaway databases and checks what it leaves in the target, in the
// report lines and in the progress bar. SetUp builds both sides on the same kind of database; each
// test then adds source rows through add(), notes target values or a dump, calls run() and
// compares. run() hands over a closed connection and a callback giving the source's link file, so
// opening and closing the source is the import's own work. A refusal for overlapping keys returns
// normally, while a failure arrives as a DataError. The last two tests stand apart: one kills the
// import midway, the other goes through the window's button.
const QStringList kDerived{"tk_recordcount", "dg_summary", "dp_summary"};

// Takes the dump by value, so the caller's map keeps its entries. The three tables are filled from
// other tables, and a refused import still rebuilds them, so their rows may differ although no
// record was changed.
QMap<QString, QStringList> withoutDerived(QMap<QString, QStringList> dump)
{
    for (const QString& table : kDerived)
        dump.remove(table);
    return dump;
}

// The target is the demo database; the source an empty Vandra database at level 3.22 (yes/no as 'T'
// and 'F'), filled by each test.
class DatabaseImport : public FreshDatabaseTest {
protected:
    // The base SetUp comes first because target() reads the connection it creates. The source is
    // built with the same level that add() passes to insertRows; the two must agree for yes/no
    // columns to be written in the form the source schema holds.
    void SetUp() override
    {
        FreshDatabaseTest::SetUp();
        buildDemoDatabase(target());
        sourceDb = std::make_unique<FreshDatabase>(GetParam());
        vandra::schema::BuildOptions options;
        options.level = SchemaLevel::Level322;
        vandra::schema::buildDatabase(source(), options);
    }
    Connection& target() { return fresh->connection; }
    Connection& source() { return sourceDb->connection; }
    // Rows are written in the form of level 3.22, so a true in a test's list becomes 'T' in the
    // source even when the target stores 1.
    void add(const vandra::schema::TableRows& rows) { insertRows(source(), rows, SchemaLevel::Level322); }
    void run()
    {
        // Starts closed and lives only for this call, so each run opens the source anew through
        // the link file.
        Connection second;
        importDatabase(target(), second, [this] { return std::optional<QString>(sourceDb->db->linkFile()); },
                       progress, report);
        // Reached only when the import returns normally; when it throws, the exception leaves
        // run() first and this check is skipped.
        EXPECT_FALSE(second.isOpen());
    }
    QString value(const QString& sql) { return target().scalar(sql).toString(); }

    std::unique_ptr<FreshDatabase> sourceDb;
    LinesReport report;
    RecordingProgress progress;
};

TEST_P(DatabaseImport, MergesLookupsByValueAndAppendsRecordsInTheTargetsForms)
{
    // The existing values are read from the target before the import, so the expectations follow
    // the demo data instead of repeating it.
    const QString commodity = value("select COMMODITY from commodity order by COMMODITY");
    const QString commodityDesc = value(QString("select LONGDESC from commodity where COMMODITY = '%1'").arg(commodity));
    const QString hostRock = value("select HOSTROCK from hostrock where HOSTROCKID = 1");
    const qlonglong lastHostRock = target().scalar("select max(HOSTROCKID) from hostrock").toLongLong();
    // The first row differs from an existing commodity only in letter case and must count as the
    // same value, leaving one row to add. Its changed description must not replace the target's.
    add({"commodity", {"COMMODITY", "LONGDESC"}, {{commodity.toUpper(), "changed"}, {"Unobtainium", "new"}}});
    // The source's surrogate numbers collide with the target's; its values decide.
    add({"hostrock", {"HOSTROCKID", "HOSTROCK", "HOSTCAT"}, {{1, "Komatiite", "Volcanic"}, {2, hostRock.toUpper(), "x"}}});
    add({"refmain", {"REFNO", "TITLE"}, {{9001, "Imported report"}}});
    add({"dggeol", {"DGNO"}, {{9001}}});
    // One true and one false, so both yes/no forms have to be converted on the way into the
    // target.
    add({"dpgeol", {"DEPNO", "LLCOMPUTED"}, {{9001, true}, {9002, false}}});
    // The rows from here to dprefx refer to deposit, group and reference 9001 added above, which
    // makes them depend on their master rows arriving first.
    add({"dpname", {"DEPNO", "RANK", "DEPNAME"}, {{9001, 1, "Nouveau"}}});
    add({"dpdg", {"DEPNO", "DGNO"}, {{9001, 9001}}});
    add({"dpref", {"DEPNO", "REFNO"}, {{9001, 9001}}});
    add({"dprefx", {"DEPNO", "REFNO", "RANK", "DEPTPSC"}, {{9001, 9001, 1, true}}});
    // Counted before the run, so the later check is on the two deposits added, whatever number the
    // demo data holds.
    const int deposits = target().scalar("select count(*) from dpgeol").toInt();

    run();

    EXPECT_EQ(report.lines.first(), "Merging source database into current database ...");
    // Tables with nothing to add still get a line, as who and prodmain show. Two commodity rows
    // give a count of 1 because the other merged into an existing row.
    for (const char* line : {"Added 1 records to commodity.", "Added 1 records to hostrock.", "Added 0 records to who.",
                             "Added 1 records to refmain.", "Added 2 records to dpgeol.", "Added 1 records to dprefx.",
                             "Added 0 records to prodmain.", "Added 1 records to dpdg."})
        EXPECT_TRUE(report.lines.contains(line)) << line;
    // References must be appended before deposits; the order of the report lines stands for the
    // order of the work.
    EXPECT_LT(report.lines.indexOf("Added 1 records to refmain."), report.lines.indexOf("Added 2 records to dpgeol."));
    // The summary tables are rebuilt after the records have been appended, and the completion line
    // comes last.
    EXPECT_EQ(report.lines.mid(report.lines.size() - 5),
              (QStringList{"Building and populating summary tables ...", "The summary tables have been (re)built.", "",
                           "Import operation completed.", ""}));
    EXPECT_EQ(progress.position, 0);
    EXPECT_FALSE(target().inTransaction());

    EXPECT_EQ(value(QString("select LONGDESC from commodity where COMMODITY = '%1'").arg(commodity)), commodityDesc);
    EXPECT_EQ(value("select LONGDESC from commodity where COMMODITY = 'Unobtainium'"), "new");
    EXPECT_EQ(value("select HOSTROCK from hostrock where HOSTROCKID = 1"), hostRock);
    // Source number 1 is taken in the target, so Komatiite gets the next free number: with a
    // largest number of 40 it would become 41. The source's number 2 matched the target's row 1 by
    // value and adds nothing.
    EXPECT_EQ(value(QString("select HOSTROCK from hostrock where HOSTROCKID = %1").arg(lastHostRock + 1)), "Komatiite");
    // Holds because the demo rows are numbered from 1 without gaps, so their count equals the
    // largest number; one added row raises both by one.
    EXPECT_EQ(target().scalar("select count(*) from hostrock").toLongLong(), lastHostRock + 1);

    EXPECT_EQ(target().scalar("select count(*) from dpgeol").toInt(), deposits + 2);
    // The same source 'T' and 'F' end up as text in PostgreSQL and as 1 and 0 in SQLite.
    const bool asText = GetParam() == Kind::PostgreSQL;
    EXPECT_EQ(value("select DEPTPSC from dprefx where DEPNO = 9001"), asText ? "T" : "1");
    EXPECT_EQ(value("select LLCOMPUTED from dpgeol where DEPNO = 9002"), asText ? "F" : "0");
    // The name came from the source, so finding it here shows that the rebuilt summary includes
    // imported deposits.
    EXPECT_EQ(value("select ALLNAMES from dp_summary where DEPNO = 9001"), "Nouveau");
}

TEST_P(DatabaseImport, RefusesWhenAnyOneKeyRangeOverlapsAndChangesNoRecord)
{
    struct Case {
        const char* key;
        const char* table;
    };
    // One entry for each master key the import compares; the loop makes each in turn the only one
    // that overlaps.
    const QList<Case> cases{{"DGNO", "dggeol"},    {"DEPNO", "dpgeol"},  {"MINENO", "mine"},
                            {"PRODNO", "prodmain"}, {"RESNO", "resmain"}, {"REFNO", "refmain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The previous round left its own rows and one altered key behind, so the masters are
        // emptied before 9001 goes in again.
        for (const Case& other : cases)
            source().execute(QString("delete from %1").arg(other.table));
        // Disjoint keys in every other master, the target's largest key in this one.
        for (const Case& other : cases)
            add({other.table, {other.key}, {{9001}}});
        const qlonglong taken = target().scalar(QString("select max(%1) from %2").arg(c.key, c.table)).toLongLong();
        // An empty target table would give a null maximum, read as 0, and the case would then
        // prove nothing.
        ASSERT_GT(taken, 0);
        // The source's range shrinks to the target's largest key alone. If that key is 40, the
        // range 40 to 40 touches the target's only at its upper end, which already counts as an
        // overlap.
        source().execute(QString("update %1 set %2 = %3").arg(c.table, c.key).arg(taken));
        EXPECT_EQ(overlappingKeys(target(), source()), QStringList{c.key});

        // The summary tables are left out because the refusal does not stop their rebuild, as the
        // third report line below confirms.
        const QMap<QString, QStringList> before = withoutDerived(dumpDatabase(target()));
        report.lines.clear();
        run();
        EXPECT_EQ(withoutDerived(dumpDatabase(target())), before);
        EXPECT_EQ(report.lines.mid(0, 3), (QStringList{"Merging source database into current database ...",
                                                       "Cannot proceed as there are overlapping primary key values!",
                                                       "Building and populating summary tables ..."}));
        // A refusal ends with the same closing lines as a successful import; only the second
        // report line tells them apart.
        EXPECT_EQ(report.lines.mid(report.lines.size() - 2), (QStringList{"Import operation completed.", ""}));
    }
    // With no rows a source table has no smallest or largest key, and that must not be taken for
    // an overlap.
    for (const Case& c : cases)
        source().execute(QString("delete from %1").arg(c.table));
    EXPECT_TRUE(overlappingKeys(target(), source()).isEmpty()) << "an empty source never overlaps";
}

// Fails on the target's insert of deposit 9002, after other tables have been appended.
void plantFailingTrigger(Connection& connection)
{
    // SQLite holds the whole trigger in one statement, while PostgreSQL needs a function created
    // first and a trigger that calls it.
    if (connection.kind() == vandra::data::DatabaseKind::File) {
        connection.execute("create trigger zz_fail before insert on dpgeol when new.DEPNO = 9002 "
                           "begin select raise(abort, 'injected failure'); end");
        return;
    }
    // The function must return new for other rows, since a before trigger that returns null makes
    // PostgreSQL skip the row silently. That would lose deposit 9001 instead of letting it in
    // ahead of the failure.
    connection.execute("create function zz_fail() returns trigger language plpgsql as $$ begin "
                       "if new.depno = 9002 then raise exception 'injected failure'; end if; return new; end $$");
    connection.execute("create trigger zz_fail before insert on dpgeol for each row execute function zz_fail()");
}

// Each case plants its fault, takes a full dump and expects the import to throw with the target
// unchanged. The order of the cases matters: the first fault is removed at the end of its round,
// but the table dropped from the source stays dropped, so that case has to be last.
TEST_P(DatabaseImport, FailurePartWayLeavesTheTargetExactlyAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(Connection& target, Connection& source)> plant;
        const char* error;
    };
    const QList<Case> cases{
        {"insert refused on a later row", [](Connection& target, Connection&) { plantFailingTrigger(target); },
         "injected failure"},
        {"source without a table", [](Connection&, Connection& source) { source.execute("drop table dgsmpwgt"); },
         "Source database: Table \"dgsmpwgt\""},
    };
    add({"commodity", {"COMMODITY"}, {{"Unobtainium"}}});
    add({"refmain", {"REFNO"}, {{9001}}});
    add({"dpgeol", {"DEPNO"}, {{9001}, {9002}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant(target(), source());
        // Taken after planting, so only the import's own effect is compared. Summary tables stay
        // in this dump, because a failed import must leave them unchanged too.
        const QMap<QString, QStringList> before = dumpDatabase(target());
        report.lines.clear();
        try {
            run();
            // Does not end the test, so the checks below still run for a case that wrongly
            // succeeds.
            ADD_FAILURE() << "the import should fail";
        } catch (const vandra::data::DataError& error) {
            EXPECT_TRUE(error.message().contains(c.error)) << error.message().toStdString();
        }
        // Rows of commodity, refmain and deposit 9001 precede the refused insert, so equality here
        // means they were rolled back.
        expectAsBefore(target(), before);
        EXPECT_EQ(report.lines.mid(report.lines.size() - 2), (QStringList{str(sOperationFailed), ""}));
        EXPECT_FALSE(report.lines.contains("Import operation completed."));
        EXPECT_EQ(progress.position, 0);
        EXPECT_FALSE(target().inTransaction());
        // PostgreSQL ties a trigger's name to its table and needs the on clause; SQLite does not
        // accept one. In the second round the trigger is already gone, hence "if exists".
        if (GetParam() == Kind::SQLite)
            target().execute("drop trigger if exists zz_fail");
        else
            target().execute("drop trigger if exists zz_fail on dpgeol");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DatabaseImport, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

// Unlike an error, a kill gives the import no chance to roll back, so the target must come out
// unchanged from what is on disk. This runs on SQLite only.
TEST(DatabaseImportKilled, ProcessKilledPartWayLeavesTheTargetAsItWas)
{
    FreshDatabase target(Kind::SQLite);
    buildDemoDatabase(target.connection);
    FreshDatabase source(Kind::SQLite);
    vandra::schema::buildDatabase(source.connection, {});
    for (const vandra::schema::TableRows& rows : QList<vandra::schema::TableRows>{
             {"commodity", {"COMMODITY"}, {{"Unobtainium"}}}, {"refmain", {"REFNO"}, {{9001}}}, {"dggeol", {"DGNO"}, {{9001}}}})
        insertRows(source.connection, rows, SchemaLevel::Level321);
    // The kill point is counted from the number of lookup tables, so it moves with the schema: 30
    // lookups would give 50.
    const int lookups = target.connection.scalar("select count(*) from tabledoc where TABLETYPE = 'Lookup'").toInt();
    // Killed after commodity, refmain and dggeol took rows.
    expectKilledToolChangesNothing(target, lookups + 20, [&](Connection& own, auto& progress, Report& report) {
        Connection second;
        importDatabase(own, second, [&] { return std::optional<QString>(source.db->linkFile()); }, progress, report);
    });
}

TEST(DatabaseImportWindow, CancelledChoiceOfTheSourceWritesItAndImportsNothing)
{
    FreshDatabase target(Kind::SQLite);
    createDocumentedSample(target.connection);
    ConnectedTools tools(target.db->linkFile());
    auto& [dialogs, fm] = tools;
    // The answer has to be queued before the click, because the click itself opens the dialog;
    // nullopt stands for cancelling it.
    dialogs.expectOpenFile(std::nullopt);
    fm.buImport->click();
    // The first three lines come from connecting. A cancelled import still writes its heading and
    // closes the block, but without the completion line.
    EXPECT_EQ(fm.reportLines().mid(3), (QStringList{"Merging source database into current database ...",
                                                    "Operation cancelled.", ""}));
    EXPECT_FALSE(fm.ADOConnection2.isOpen());
}

} // namespace
