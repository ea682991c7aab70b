// Add Tables through the window: the three derived tables with this program's differences (first
// country alone, NULLs kept, no map-sheet rows), a rebuild, a failure at each step, a cancelled dialog.
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include "TestDatabases.h"
#include "platform/ui/QtPrinters.h"
#include "platform/data/Connection.h"
#include "platform/data/Statement.h"
#include "platform/datalink/DataLink.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "schema/Builder.h"
#include "schema/Ddl.h"
#include "schema/Schema.h"
#include "schema/TableEntry.h"
#include "shell/core/summary/nts.h"
#include "utilities/Tessikplus/ExtraTables.h"
#include "utilities/Tessikplus/dm1.h"
#include "utilities/Tessikplus/master.h"

namespace tessikplus::test {
namespace {

using vandra::schema::insertRows;
using vandra::schema::SchemaLevel;
using vandra::test::Kind;

// Turns the database kind into the suffix of the test's name, so a failure tells which kind it
// belongs to.
std::string kindParamName(const ::testing::TestParamInfo<Kind>& info)
{
    return vandra::test::kindName(info.param).toStdString();
}

// Deposit 7 in Canada with coordinates on a listed map sheet, two countries and two names; deposit 8
// without country, clan or longitude; group 3 whose first country row has a province only.
class TessikplusAddTables : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        if (GetParam() == Kind::PostgreSQL)
            VANDRA_REQUIRE_POSTGRES();
        db = std::make_unique<vandra::test::TestDatabase>(GetParam());
        c.open(db->connectionString());
        // The derived tables are not among the names added here, so the first run has to create
        // them itself.
        QList<vandra::schema::Table> tables = vandra::schema::metadataTables();
        for (const char* name : {"dggeol", "dgctry", "dgname", "dgcom", "dpgeol", "dpctry", "dpname", "dpcom", "dpnts",
                                 "dgnts", "ntsmaps"})
            tables << vandra::schema::vandraSchema().at(name);
        for (const QString& statement : vandra::schema::createStatements(tables, {}, c.kind(), SchemaLevel::Level321))
            c.execute(statement);
        const QVariant none;
        const auto add = [this](const vandra::schema::TableRows& rows) { insertRows(c, rows, SchemaLevel::Level321); };
        // Two documented tables, although more exist: tk_recordcount is expected to hold rows for
        // these two alone.
        add({"tabledoc", {"TABLENAME"}, {{"dpgeol"}, {"dpname"}}});
        // The release date carries a time, 12:30, which the summaries are expected to drop:
        // 202403151230 becomes 2024-03-15.
        add({"dbversion", {"DBNAME", "COMPBY", "RELDATE"}, {{"Test", "JD", "202403151230"}}});
        // Deposit 7 has its latitude in both forms: 49 degrees 18 minutes, and 49.3, as 18 / 60 =
        // 0.3. The location text must come from the first form, "49.18 N". Deposit 8 leaves those
        // columns NULL.
        add({"dpgeol", {"DEPNO", "LATDEG", "LATMIN", "NS", "LATDD", "LONGDD", "DEPCLAN"},
             {{7, 49, 18, "N", 49.3, -123.1, none}, {8, none, none, none, 50.5, none, "Porphyry"}}});
        add({"dpctry", {"DEPNO", "RANK", "COUNTRY", "PROVSTATE"},
             {{7, 1, "Canada", "British Columbia"}, {7, 2, "United States", "Alaska"}}});
        add({"dpname", {"DEPNO", "RANK", "DEPNAME"}, {{7, 1, "Lac Doré"}, {7, 2, "Second"}}});
        add({"dggeol", {"DGNO"}, {{3}}});
        add({"dgctry", {"DGNO", "RANK", "COUNTRY", "PROVSTATE"}, {{3, 1, none, "Ontario"}}});
        // Makes sure the point has a map sheet at all; otherwise the later check for no dpnts rows
        // would pass for the wrong reason. The longitude is given as positive here, though the
        // deposit stores -123.1.
        ASSERT_FALSE(kolvik::NtsMapSheetId(49.3, 123.1).isEmpty());
        add({"ntsmaps", {"MAPID"}, {{kolvik::NtsMapSheetId(49.3, 123.1)}}});
        dialogs = std::make_unique<vandra::ui::testing::ScriptedDialogs>();
        fm = std::make_unique<TfmMaster>(dm);
        fm->show();
    }
    void TearDown() override
    {
        fm.reset();
        dialogs.reset();
        // Closed before the database is removed, since PostgreSQL refuses to drop a database that
        // still has a session on it.
        c.close();
        db.reset();
    }
    void addTables()
    {
        // The answer is queued first because the click opens the file dialog and runs the whole
        // build before it returns.
        dialogs->expectOpenFile(db->linkFile());
        fm->buAddTables->click();
    }
    // The rows of a query, each as its texts, NULL as "\N".
    QList<QStringList> rows(const QString& sql)
    {
        vandra::data::Statement select(c, sql);
        select.exec();
        const qsizetype width = select.columns().size();
        QList<QStringList> result;
        while (select.next()) {
            QStringList row;
            // The marker keeps NULL apart from an empty text. Deposit 8 needs both: its COUNTRY is
            // NULL, while its ALLNAMES is "".
            for (int i = 0; i < width; ++i)
                row << (select.value(i).isNull() ? QStringLiteral("\\N") : select.value(i).toString());
            result << row;
        }
        return result;
    }
    // The state expected after every outcome, be it success, failure or cancelling: both buttons
    // usable and the program's connection closed, so that another run can start.
    void expectIdle()
    {
        EXPECT_TRUE(fm->buAddTables->isEnabled());
        EXPECT_TRUE(fm->buExit->isEnabled());
        EXPECT_FALSE(dm.Connection1.isOpen());
    }

    std::unique_ptr<vandra::test::TestDatabase> db;
    // The test's own connection, separate from dm.Connection1, so its queries show what a run has
    // committed. It stays open while the program works on the same database.
    vandra::data::Connection c;
    std::unique_ptr<vandra::ui::testing::ScriptedDialogs> dialogs;
    Tdm dm;
    std::unique_ptr<TfmMaster> fm;
};

TEST_P(TessikplusAddTables, BuildsTheThreeTablesWithTheProgramsOwnRules)
{
    EXPECT_EQ(fm->windowTitle(), "TessikADO -- Xtra Tables");
    // An empty status before the run proves that the text checked below comes from the run.
    EXPECT_TRUE(fm->Panel2->text().isEmpty());
    addTables();
    EXPECT_EQ(fm->Panel2->text(), "All done!");
    expectIdle();
    EXPECT_EQ(rows("select TABLENAME, RECORDCOUNT from tk_recordcount order by TABLENAME"),
              (QList<QStringList>{{"dpgeol", "2"}, {"dpname", "2"}}));
    // Deposit 7 has two countries but shows only the one of rank 1, while its names are joined in
    // rank order. Deposit 8 has no name rows, which gives an empty text, and no country, which
    // gives NULL.
    EXPECT_EQ(rows("select DEPNO, COUNTRY, ALLNAMES, DEPCLAN, LONGDD, DBNAME, COMPBY, RELDATE from dp_summary "
                   "order by DEPNO"),
              (QList<QStringList>{{"7", "Canada", "Lac Doré; Second", "\\N", "-123.1", "Test", "JD", "2024-03-15"},
                                  {"8", "\\N", "", "Porphyry", "\\N", "Test", "JD", "2024-03-15"}}));
    // The shell's location text.
    EXPECT_EQ(rows("select LOCATION from dp_summary where DEPNO = 7"), (QList<QStringList>{{"49.18 N"}}));
    // A first country row with a province only gives no country.
    EXPECT_EQ(rows("select DGNO, COUNTRY from dg_summary"), (QList<QStringList>{{"3", "\\N"}}));
    // No map-sheet rows, although deposit 7 lies on a listed sheet in Canada.
    EXPECT_EQ(rows("select count(*) from dpnts"), (QList<QStringList>{{"0"}}));
}

TEST_P(TessikplusAddTables, RunningAgainRebuildsAllThree)
{
    addTables();
    // Each change exposes a different shortcut: row 99 would survive if rows were merely added,
    // the zeros would stay if counts were kept, and the new name would be absent if old summaries
    // were reused. dpname then counts 2 + 1 = 3.
    c.execute("insert into dp_summary (DEPNO, ALLNAMES) values (99, 'stale')");
    c.execute("update tk_recordcount set RECORDCOUNT = 0");
    c.execute("insert into dpname (DEPNO, RANK, DEPNAME) values (8, 1, 'Added')");
    addTables();
    EXPECT_EQ(fm->Panel2->text(), "All done!");
    EXPECT_EQ(rows("select DEPNO, ALLNAMES from dp_summary order by DEPNO"),
              (QList<QStringList>{{"7", "Lac Doré; Second"}, {"8", "Added"}}));
    EXPECT_EQ(rows("select RECORDCOUNT from tk_recordcount where TABLENAME = 'dpname'"), (QList<QStringList>{{"3"}}));
}

TEST_P(TessikplusAddTables, AFailedStepShowsTheErrorKeepsItsStatusAndChangesNothing)
{
    struct Case {
        const char* breakIt;
        const char* repair;  // none: the next case fails at an earlier step all the same
        const char* errorPart;
        QString status;
    };
    // The expected statuses show the order of the steps: tk_recordcount, dg_summary, dp_summary.
    // The first case must be repaired, or the later ones would stop at the same step. dpctry may
    // stay dropped, because the third case already fails in dg_summary, before dp_summary needs
    // it.
    const Case cases[] = {
        {"insert into tabledoc (TABLENAME) values ('nosuch')", "delete from tabledoc where TABLENAME = 'nosuch'",
         "nosuch", stepStatus("tk_recordcount")},
        {"drop table dpctry", nullptr, "dpctry", stepStatus("dp_summary")},
        {"drop table dbversion", nullptr, "dbversion", stepStatus("dg_summary")},
    };
    // A successful run creates the tables; row 99 and the zero counts then mark their contents, so
    // that a rebuild that was kept would show.
    addTables();
    c.execute("insert into dp_summary (DEPNO, ALLNAMES) values (99, 'stale')");
    c.execute("update tk_recordcount set RECORDCOUNT = 0");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.breakIt);
        c.execute(QString::fromLatin1(each.breakIt));
        dialogs->expectOpenFile(db->linkFile());
        dialogs->expectApplicationError(QString::fromLatin1(each.errorPart));
        fm->buAddTables->click();
        EXPECT_EQ(fm->Panel2->text(), each.status);
        expectIdle();
        // The marks must survive in all cases, even where earlier steps had succeeded. With dpctry
        // missing, the counts were already redone when dp_summary failed, yet they must read 0
        // again: the steps stand or fall together.
        EXPECT_EQ(rows("select ALLNAMES from dp_summary where DEPNO = 99"), (QList<QStringList>{{"stale"}}));
        EXPECT_EQ(rows("select distinct RECORDCOUNT from tk_recordcount"), (QList<QStringList>{{"0"}}));
        EXPECT_EQ(rows("select count(*) from dg_summary"), (QList<QStringList>{{"1"}}));
        // Repaired after the checks, so that the database is examined just as the failed run left
        // it.
        if (each.repair)
            c.execute(QString::fromLatin1(each.repair));
    }
}

TEST_P(TessikplusAddTables, CancellingTheFileDialogChangesNothing)
{
    dialogs->expectOpenFile(std::nullopt);
    fm->buAddTables->click();
    EXPECT_TRUE(fm->Panel2->text().isEmpty());
    expectIdle();
    // The table of the first step does not exist, so not even that step has begun.
    EXPECT_FALSE(c.catalogName("tk_recordcount"));
}

TEST_P(TessikplusAddTables, ALinkThatFailsShowsTheErrorAndChangesNothing)
{
    vandra::datalink::DataLink broken;
    // The link names an SQLite file on both kinds, so the same error text is expected in the
    // PostgreSQL run.
    broken.dataSource = db->folder() + "/missing.sqlite";
    vandra::datalink::writeDataLinkFile(db->folder() + "/broken.udl", broken);
    dialogs->expectOpenFile(db->folder() + "/broken.udl");
    dialogs->expectApplicationError("missing.sqlite");
    fm->buAddTables->click();
    // No status appears because the connection fails before the first step is announced.
    EXPECT_TRUE(fm->Panel2->text().isEmpty());
    expectIdle();
}

INSTANTIATE_TEST_SUITE_P(Kinds, TessikplusAddTables, ::testing::Values(Kind::SQLite, Kind::PostgreSQL), kindParamName);

} // namespace
} // namespace tessikplus::test
