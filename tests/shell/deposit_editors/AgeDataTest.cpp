// Datings and the rows they date on both database kinds: one table of cases over the country rocks of
// a deposit (link, cancel, unlink, move, delete, rank moves and renumbering, a failure injected after the
// rank change or at the dating's write), AGEDATA and OBJRANK as each case says.
#include <functional>
#include <gtest/gtest.h>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "shell/deposit_editors/AgeData.h"
#include "shell/deposit_editors/RankEngine.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::Table;
using vandra::ui::testing::ScriptedDialogs;

// Keeps a small linked set of rocks and datings and offers short helpers, so that each case is one
// line of actions and one expected state. The helpers look rows up by rank or name alone and so
// rely on deposit 1 being the current one.
class AgeDataTest : public DataModuleTest {
public:  // the cases act on the fixture
    // Deposit 1: country rocks A, B, C of ranks 1, 2, 3, B dated by dating 1; dating 2 dates nothing.
    // Deposit 2 holds a dated row of the same rank that nothing may touch.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // Returning from the base SetUp does not stop this one, so a skipped run has to leave
        // before it touches the database.
        if (IsSkipped())
            return;
        const QString yes = GetParam() == Kind::SQLite ? "1" : "'T'";
        const QString no = GetParam() == Kind::SQLite ? "0" : "'F'";
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (2)",
              "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK, AGEDATA) VALUES (1, 1, 'A', " + no + ")",
              "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK, AGEDATA) VALUES (1, 2, 'B', " + yes + ")",
              "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK, AGEDATA) VALUES (1, 3, 'C', " + no + ")",
              "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK, AGEDATA) VALUES (2, 2, 'X', " + yes + ")",
              "INSERT INTO dpradage (DEPNO, RANK, OBJDATED, OBJRANK) VALUES (1, 1, 'Country Rocks', 2)",
              "INSERT INTO dpradage (DEPNO, RANK) VALUES (1, 2)",
              "INSERT INTO dpradage (DEPNO, RANK, OBJDATED, OBJRANK) VALUES (2, 1, 'Country Rocks', 2)"});
        // The deposit table is opened first, then the two tables that hold its rows, and AgeData
        // is built over them last.
        dm->dpgeol->Open();
        rocks().Open();
        datings().Open();
        ageData = std::make_unique<AgeData>(*dm, depositSide());
    }
    void TearDown() override
    {
        // AgeData was built on the data module, so it has to go before the base class tears that
        // down.
        ageData.reset();
        DataModuleTest::TearDown();
    }
    Table& rocks() { return dm->table("dpctryrx"); }
    Table& datings() { return dm->table("dpradage"); }
    // "A B+ C | 2 -": deposit 1's country rocks in rank order, + where AGEDATA is set, then each dating's OBJRANK.
    QString state()
    {
        QStringList rows;
        // A separate table reads the stored rows, so the result does not depend on the cursors or
        // unposted edits of the tables under test.
        Table check;
        check.SetConnection(&dm->Database1);
        check.SetTableName("dpctryrx");
        // Rank order decides the order of the letters and of the OBJRANK list. Both deposits are
        // read, hence the DEPNO test in each loop.
        check.SetIndexFieldNames("DEPNO;RANK");
        check.Open();
        for (; !check.Eof(); check.Next())
            if (check.FieldByName("DEPNO")->AsInteger() == 1)
                rows << check.FieldByName("CTRYROCK")->AsString() + (check.FieldByName("AGEDATA")->AsBoolean() ? "+" : "");
        QStringList ranks;
        // The same object is used again for dpradage, so it is closed before its table name
        // changes; the index fields exist in both tables.
        check.Close();
        check.SetTableName("dpradage");
        check.Open();
        for (; !check.Eof(); check.Next())
            if (check.FieldByName("DEPNO")->AsInteger() == 1)
                ranks << (check.FieldByName("OBJRANK")->IsNull() ? "-" : check.FieldByName("OBJRANK")->AsString());
        return rows.join(' ') + " | " + ranks.join(' ');
    }
    // The dating of deposit 2 points at rank 2 just as dating 1 does, so a change that forgot to
    // filter by DEPNO would show here.
    QString untouched() { return scalar("SELECT OBJRANK FROM dpradage WHERE DEPNO = 2").toString(); }
    void toDating(int rank) { datings().Locate("RANK", rank); }
    void toRock(const QString& name) { rocks().Locate("CTRYROCK", name); }
    // Leaves the dating in edit state; the case then posts, cancels or deletes it. A null rank
    // unlinks.
    void point(int dating, const QVariant& objrank, const QString& objdated = "Country Rocks")
    {
        toDating(dating);
        datings().Edit();
        datings().FieldByName("OBJDATED")->SetAsString(objdated);
        datings().FieldByName("OBJRANK")->SetValue(objrank);
    }
    void move(const QString& rock, const QString& action)
    {
        toRock(rock);
        RankEngine ranks(*dm, depositSide());
        // The rank change is handed over as a callback, so that AgeData runs it together with the
        // rewriting of the datings and a failure in either undoes both. The action name has to
        // agree with what the callback does; a name other than Up or Down renumbers.
        ageData->RankActionWithAgeData(rocks(), "Country Rocks", action, [&] {
            if (action == "Up")
                ranks.MoveRecordUp(rocks());
            else if (action == "Down")
                ranks.MoveRecordDown(rocks());
            else
                ranks.RenumberRecords(rocks());
        });
    }
    // Makes the database refuse every statement of this kind on a table.
    void refuse(const QString& table, const QString& statement)
    {
        // SQLite can raise the error inside the trigger body, while PostgreSQL needs a trigger
        // function. Two cases create a trigger of the same name, which works because each case
        // starts from a newly set up database.
        if (GetParam() == Kind::SQLite) {
            exec({QString("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(table, statement)});
            return;
        }
        exec({"CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "RAISE EXCEPTION 'refused'; END $$",
              QString("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION refuse()")
                  .arg(table, statement)});
    }

    void run(const QStringList& statements) { exec(statements); }

    std::unique_ptr<AgeData> ageData;
    // Not renewed by TearDown and SetUp, so one script serves every case in the loop and has to be
    // empty after each.
    ScriptedDialogs script;
};

// With fails set, act must throw a DataError, and expected is then the state that has to remain
// after the failure.
struct InvariantCase {
    const char* name;
    std::function<void(AgeDataTest&)> act;
    const char* expected;
    bool fails = false;
};

TEST_P(AgeDataTest, DatingsAndDatedRowsStayLinked)
{
    // The expected text shows both sides of the link. Giving dating 2 the rank 3 marks C, so "A B+
    // C | 2 -" becomes "A B+ C+ | 2 3". Pointing dating 1 at "Host Rocks" keeps its rank 2 but
    // unmarks B, because that rank now refers to another table.
    const InvariantCase cases[] = {
        {"link a second row", [](AgeDataTest& t) { t.point(2, 3); t.datings().Post(); }, "A B+ C+ | 2 3"},
        {"link in another letter case", [](AgeDataTest& t) { t.point(2, 1, "country ROCKS"); t.datings().Post(); },
         "A+ B+ C | 2 1"},
        {"cancel a link", [](AgeDataTest& t) { t.point(2, 3); t.datings().Cancel(); }, "A B+ C | 2 -"},
        {"unlink the only dating", [](AgeDataTest& t) { t.point(1, QVariant()); t.datings().Post(); }, "A B C | - -"},
        {"unlink one of two",
         [](AgeDataTest& t) {
             // Dating 2 is linked to B before dating 1 lets go of it. B keeps its mark as long as
             // one dating still points at it, giving "- 2".
             t.point(2, 2);
             t.datings().Post();
             t.point(1, QVariant());
             t.datings().Post();
         },
         "A B+ C | - 2"},
        {"point at another row", [](AgeDataTest& t) { t.point(1, 1); t.datings().Post(); }, "A+ B C | 1 -"},
        {"point at another category", [](AgeDataTest& t) { t.point(1, 2, "Host Rocks"); t.datings().Post(); },
         "A B C | 2 -"},
        {"new dating linked", [](AgeDataTest& t) {
             // Goes through an appended row, so the mark on C has to come from the insert and not
             // from a change of OBJRANK.
             t.datings().Append();
             t.datings().FieldByName("RANK")->SetAsInteger(3);
             t.datings().FieldByName("OBJDATED")->SetAsString("Country Rocks");
             t.datings().FieldByName("OBJRANK")->SetAsInteger(3);
             t.datings().Post();
         }, "A B+ C+ | 2 - 3"},
        {"delete the dating", [](AgeDataTest& t) { t.toDating(1); t.ageData->DeleteDating(); }, "A B C | -"},
        {"delete a dating being linked", [](AgeDataTest& t) { t.point(2, 3); t.ageData->DeleteDating(); },
         "A B+ C | 2"},
        {"delete the dated row", [](AgeDataTest& t) { t.toRock("B"); t.ageData->DeleteDatedRow(t.rocks(), "Country Rocks"); },
         "A C | - -"},
        {"delete an undated row", [](AgeDataTest& t) { t.toRock("C"); t.ageData->DeleteDatedRow(t.rocks(), "Country Rocks"); },
         "A B+ | 2 -"},
        {"move the dated row up", [](AgeDataTest& t) { t.move("B", "Up"); }, "B+ A C | 1 -"},
        {"move its neighbour down", [](AgeDataTest& t) { t.move("A", "Down"); }, "B+ A C | 1 -"},
        {"first row up is refused", [](AgeDataTest& t) {
             // The refusal is a message and not an exception, so it is scripted before the move;
             // ranks and datings stay as they were.
             t.script.expectMessage(vandra::ui::MessageKind::Plain, "The first record cannot be moved up!");
             t.move("A", "Up");
         }, "A B+ C | 2 -"},
        {"other letter case not rewritten", [](AgeDataTest& t) {
             // Linking ignores letter case, but a move rewrites only datings with the exact
             // category text. B goes to rank 1 while this dating keeps 2.
             t.run({"UPDATE dpradage SET OBJDATED = 'country rocks' WHERE DEPNO = 1 AND RANK = 1"});
             // The row was changed by SQL behind the open table, which has to read it again before
             // the move.
             t.datings().Refresh();
             t.move("B", "Up");
         }, "B+ A C | 2 -"},
        {"failure after the rank change", [](AgeDataTest& t) {
             // The rank change touches dpctryrx and passes; only the dating's rewrite is refused.
             // The expected order A B C shows that the ranks were put back too.
             t.refuse("dpradage", "UPDATE");
             t.move("B", "Up");
         }, "A B+ C | 2 -", true},
        {"failure at the dating's write", [](AgeDataTest& t) {
             // The refused post must not leave C marked, although dating 2 pointed at it.
             t.refuse("dpradage", "UPDATE");
             t.point(2, 3);
             t.datings().Post();
         }, "A B+ C | 2 -", true},
    };
    for (const InvariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so the fixture is taken down and built again
        // for each case. The last one stays up for the framework's own TearDown.
        TearDown();
        SetUp();
        if (c.fails)
            EXPECT_THROW(c.act(*this), vandra::data::DataError);
        else
            c.act(*this);
        EXPECT_EQ(state(), c.expected);
        EXPECT_EQ(untouched(), "2");
        EXPECT_EQ(script.remaining(), 0);
    }
}

// Ranks 2, 5 and 9 become 1, 2 and 3, and the datings follow. The order matters, since new ranks
// overlap old ones: were 5 changed to 2 before 2 to 1, the dating of B would be caught twice and
// end at 1.
TEST_P(AgeDataTest, RenumberingRewritesTheDatingsOfItsRows)
{
    exec({"DELETE FROM dpctryrx WHERE DEPNO = 1", "DELETE FROM dpradage WHERE DEPNO = 1"});
    const QString yes = GetParam() == Kind::SQLite ? "1" : "'T'";
    for (const auto& [rank, name] : {std::pair{2, "A"}, {5, "B"}, {9, "C"}})
        exec({QString("INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK, AGEDATA) VALUES (1, %1, '%2', %3)")
                  .arg(rank).arg(name, yes),
              QString("INSERT INTO dpradage (DEPNO, RANK, OBJDATED, OBJRANK) VALUES (1, %1, 'Country Rocks', %1)")
                  .arg(rank)});
    // Two datings that must not change: rank 7 matches no rock, and rank 5 belongs to another
    // category although rock B had that rank.
    exec({"INSERT INTO dpradage (DEPNO, RANK, OBJDATED, OBJRANK) VALUES (1, 20, 'Country Rocks', 7)",
          "INSERT INTO dpradage (DEPNO, RANK, OBJDATED, OBJRANK) VALUES (1, 21, 'Mineralogy', 5)"});
    // Both tables were open while SQL replaced their rows, so they are read again before the
    // renumbering.
    rocks().Refresh();
    datings().Refresh();
    move("A", "Renumber");
    // The datings are listed in the order of their own ranks 2, 5, 9, 20 and 21, which gives 1 2 3
    // 7 5.
    EXPECT_EQ(state(), "A+ B+ C+ | 1 2 3 7 5");
    // The reviser's initials are set on the three rewritten datings only, so the other two were
    // not even written with an unchanged value.
    EXPECT_EQ(scalar("SELECT count(*) FROM dpradage WHERE DEPNO = 1 AND REVWHO = 'ABC'").toInt(), 3);
    EXPECT_EQ(datings().FieldByName("OBJRANK")->AsInteger(), 1);  // the open datings were read again
}

TEST_P(AgeDataTest, CandidateListsPerCategory)
{
    EXPECT_EQ(ageData->candidateQuery(1, 7),
              QStringList({"SELECT RANK,CTRYROCK,CTRYRQUL,CTRYRNAM,METGRADE", "FROM dpctryrx", "WHERE DEPNO = 7",
                           "ORDER BY RANK"}));
    const AgeData group(*dm, groupSide());
    // The host rock name comes from dghstrat through an outer join, so a host rock without a row
    // there is still offered.
    EXPECT_EQ(group.candidateQuery(2, 4),
              QStringList({"SELECT H.RANK,H.HOSTROCK,H.HOSTRQUL,S.HOSTRNAM,H.HSERIES,H.HDEPSET,H.METGRADE",
                           "FROM dghostrx H LEFT OUTER JOIN dghstrat S", "ON S.DGNO=H.DGNO AND S.DGHRANK=H.RANK",
                           "WHERE H.DGNO = 4", "ORDER BY H.RANK"}));
    EXPECT_EQ(group.category(5).table, "dgignrx");
    EXPECT_EQ(group.category(5).pickTitle, "VNX -- Select Related Igneous Rock by Rank");
    // Every candidate query runs on the schema.
    for (int i = 0; i < 6; ++i) {
        // Both sides have categories 0 to 5. The key 1 need not match a row: an empty result
        // passes, and an unknown table or column makes Open throw.
        for (const AgeData* side : {static_cast<const AgeData*>(ageData.get()), &group}) {
            // FindBySQL is shared by all the queries and is closed before its text is replaced.
            dm->FindBySQL->Close();
            dm->FindBySQL->SetSQL(side->candidateQuery(i, 1));
            EXPECT_NO_THROW(dm->FindBySQL->Open()) << i;
            dm->FindBySQL->Close();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AgeDataTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
