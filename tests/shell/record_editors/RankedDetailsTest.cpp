// The ranked-detail helpers of the four record editors on both database kinds: one table of rank cases
// run on each instance's detail table and on each citation table, with the stamp of every changed row;
// the initialisers; a failure part-way; the ordered status and the referrer counts.
#include <gtest/gtest.h>
#include <QWidget>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "platform/ui/Hints.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "shell/record_editors/RankedDetails.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;
using vandra::data::Table;
using vandra::ui::MessageKind;
using vandra::ui::testing::ScriptedDialogs;

// Each editor's instance with a ranked detail table and the text column that names its rows.
struct Instance {
    // Bound to the object the side function returns, not a copy. The tests likewise take the
    // address of such a side, so one side object serves the table rows and the loops alike.
    const RecordSide& side;
    const char* detail;
    const char* nameColumn;
};

// The order matters in one place: FailurePartWayLeavesEveryRankAsItWas takes instances[1] and then
// names mineowner, MINENO and OWNER literally. Add new rows at the end.
const Instance instances[] = {
    {referencesSide(), "authors", "LASTNAME"},
    {mineSide(), "mineowner", "OWNER"},
    {productionSide(), "prodgrad", "COMMODITY"},
    {resourceSide(), "resgrade", "COMMODITY"},
};

class RankedDetailsBase : public DataModuleFixture {
protected:
    void SetUp() override
    {
        DataModuleFixture::SetUp();
        // The base set-up can skip the test, and the global editing switch and the status bar are
        // then left alone. TearDown still runs after a skip, which is why it clears the switch
        // unconditionally.
        if (IsSkipped())
            return;
        EditingAllowed = true;
        // The status bar is a child of editor, which owns and deletes it, so the raw pointer needs
        // no clean-up. Panel 0 receives the hint and panel 1 the ordered status.
        statusBar = new vandra::ui::StatusBar(&editor);
        statusBar->setPanels({200, 200});
    }
    void TearDown() override
    {
        EditingAllowed = false;
        DataModuleFixture::TearDown();
    }

    // Records 1 and 2 of the side's master, citing reference 7; master open on record 1.
    Table& records(const RecordSide& side)
    {
        // One status bar serves all sides by taking the name the current side expects. Call this
        // before building RankedDetails for that side, as the tests here do.
        statusBar->setObjectName(side.statusBar);
        for (int key : {1, 2}) {
            // On the references side the key is REFNO itself, so a second REFNO column would name
            // it twice and is left out. With the key MINENO the first statement inserts (MINENO,
            // REFNO) with the values (1, 7).
            const QString refno = side.keyColumn == "REFNO" ? QString() : ", REFNO";
            exec({QString("INSERT INTO %1 (%2%3) VALUES (%4%5)")
                      .arg(side.masterTable, side.keyColumn, refno)
                      .arg(key)
                      .arg(refno.isEmpty() ? QString() : ", 7")});
        }
        Table& master = dm->table(side.masterTable);
        master.Open();
        return master;
    }
    // Rows named a, b, c... in the order of the ranks given under record 1; record 2 holds a row of
    // rank 1 that no operation may touch.
    void rows(const QString& table, const QString& key, const QString& column, const QList<int>& ranks,
              const QString& refno = {})
    {
        // The reference column and its value are either both present or both empty, so one
        // statement pattern fits detail and citation tables. For mineowner with ranks {1, 3, 7}
        // the inserted values are (1, 1, 'a'), (1, 3, 'b'), (1, 7, 'c') and (2, 1, 'other'). The
        // rows go in by SQL and start without this user's stamp, so a later "*" comes from the
        // operation under test.
        const QString refColumn = refno.isEmpty() ? QString() : ", REFNO";
        const QString refValue = refno.isEmpty() ? QString() : ", " + refno;
        for (int i = 0; i < ranks.size(); ++i)
            exec({QString("INSERT INTO %1 (%2%3, RANK, %4) VALUES (1%5, %6, '%7')")
                      .arg(table, key, refColumn, column, refValue).arg(ranks[i]).arg(QChar('a' + i))});
        exec({QString("INSERT INTO %1 (%2%3, RANK, %4) VALUES (2%5, 1, 'other')")
                  .arg(table, key, refColumn, column, refValue)});
    }
    // "name=rank" of record 1 in name order, "*" after each row stamped by this user.
    QString stored(const QString& table, const QString& key, const QString& column)
    {
        // A separate table on the same connection reads what is stored without moving the cursor
        // of the data module's own table, whose position some cases check afterwards.
        Table check;
        check.SetConnection(&dm->Database1);
        check.SetTableName(table);
        // Ordering by the name column keeps the letters in a fixed sequence, so an exchange shows
        // up as changed numbers: "a=3* b=1*" rather than reordered rows.
        check.SetIndexFieldNames(column);
        check.Open();
        QStringList found;
        for (; !check.Eof(); check.Next())
            if (check.FieldByName(key)->AsInteger() == 1)
                found << check.FieldByName(column)->AsString() + "=" + check.FieldByName("RANK")->AsString()
                             + (check.FieldByName("REVWHO")->AsString() == "ABC" ? "*" : "");
        return found.join(' ');
    }

    QWidget editor;
    vandra::ui::StatusBar* statusBar = nullptr;
};

class RankedDetailsTest : public RankedDetailsBase, public ::testing::WithParamInterface<Kind> {
protected:
    Kind kindUnderTest() const override { return GetParam(); }
};

enum class Op { Renumber, Up, Down };

struct RankCase {
    const char* name;
    QList<int> ranks;
    Op op;
    int row;              // 0-based row the operation starts on
    const char* message;  // the plain message shown, or ""
    bool result;
    const char* after;    // stored ranks afterwards, '*' on each stamped row
};

// A move exchanges the two rank values and closes no gaps: in {1, 3, 7}, moving b up gives b 1 and
// a 3, while c keeps 7 and gets no stamp. Moving up is refused with a message when the row has
// rank 1 or the row above has a rank below 1. In {-1, 1, 3} the row above c has rank 1, so that
// move succeeds despite the -1 further up. Moving down has no such lower limit: {-2, 2} becomes
// a=2 and b=-2.
const RankCase rankCases[] = {
    {"ConsecutiveNeedsNoRenumber", {1, 2, 3}, Op::Renumber, 0, "No need to renumber!", false, "a=1 b=2 c=3"},
    {"GapsClosedInOrder", {2, 5, 9}, Op::Renumber, 1, "", true, "a=1* b=2* c=3*"},
    {"NegativeAndZeroShiftedThenClosed", {-2, 0, 4}, Op::Renumber, 2, "", true, "a=1* b=2* c=3*"},
    {"ZeroStartShiftedOnly", {0, 1, 2}, Op::Renumber, 0, "", true, "a=1* b=2* c=3*"},
    {"UpExchangesWithTheRowAbove", {1, 3, 7}, Op::Up, 1, "", true, "a=3* b=1* c=7"},
    {"UpOnRankOneRefused", {1, 3}, Op::Up, 0, "The first record cannot be moved up!", false, "a=1 b=3"},
    {"UpOnAFirstRowAboveOneDoesNothing", {2, 3}, Op::Up, 0, "", false, "a=2 b=3"},
    {"UpNextToRankZeroRefused", {0, 2}, Op::Up, 1, "The first record cannot be moved up!", false, "a=0 b=2"},
    {"UpNextToANegativeRankRefused", {-1, 2}, Op::Up, 1, "The first record cannot be moved up!", false, "a=-1 b=2"},
    {"UpBesideALeftOverNegativeRank", {-1, 1, 3}, Op::Up, 2, "", true, "a=-1 b=3* c=1*"},
    {"DownExchangesWithTheRowBelow", {1, 3}, Op::Down, 0, "", true, "a=3* b=1*"},
    {"DownOnTheLastRefused", {1, 2, 3}, Op::Down, 2, "The last record cannot be moved down!", false, "a=1 b=2 c=3"},
    {"DownFromANegativeRank", {-2, 2}, Op::Down, 0, "", true, "a=2* b=-2*"},
};

class RankCases : public RankedDetailsTest {
protected:
    // Runs every case on one table, through the operations given.
    template <typename Run>
    void runCases(const QString& table, const QString& key, const QString& column, const QString& refno, Run run,
                  const std::function<void(Table&, const QString& moved, Op)>& checkCurrent)
    {
        // The data module's own table is used because the operations act on its cursor. It is
        // closed while SQL replaces the rows and reopened afterwards, so that it reads the new set
        // before MoveBy counts from the first row.
        Table& detail = dm->table(table);
        for (const RankCase& c : rankCases) {
            SCOPED_TRACE(c.name);
            detail.Close();
            exec({QString("DELETE FROM %1").arg(table)});
            rows(table, key, column, c.ranks, refno);
            detail.Open();
            detail.First();
            detail.MoveBy(c.row);
            // The name is read before the operation because the cursor may stand on another row
            // afterwards. It identifies the moved row where its rank no longer can.
            const QString moved = detail.FieldByName(column)->AsString();
            ScriptedDialogs dialogs;
            if (*c.message)
                dialogs.expectMessage(MessageKind::Plain, c.message);
            EXPECT_EQ(run(c.op), c.result);
            EXPECT_EQ(stored(table, key, column), c.after);
            // Record 2 also has a row of rank 1, so an operation that ignored the master key would
            // change this value.
            EXPECT_EQ(scalar(QString("SELECT RANK FROM %1 WHERE %2 = 2").arg(table, key)).toInt(), 1);
            // Checked after refusals as well as successes: the early ways out must also leave the
            // controls enabled and no transaction open.
            EXPECT_FALSE(detail.ControlsDisabled());
            EXPECT_FALSE(dm->Database1.inTransaction());
            // Renumbering and refused moves promise nothing here about the current row, so the
            // callback runs after successful moves only.
            if (c.op != Op::Renumber && c.result)
                checkCurrent(detail, moved, c.op);
        }
    }
};

TEST_P(RankCases, DetailTablesOfEveryInstance)
{
    for (const Instance& instance : instances) {
        SCOPED_TRACE(instance.detail);
        records(instance.side);
        RankedDetails helpers(*dm, instance.side, editor);
        Table& detail = dm->table(instance.detail);
        // The empty reference argument makes rows() leave out the REFNO column. The lambdas
        // capture helpers and detail by reference, which is sound because runCases calls them
        // before this iteration ends.
        runCases(instance.detail, instance.side.keyColumn, instance.nameColumn, {},
                 [&](Op op) {
                     return op == Op::Renumber ? helpers.RenumberRecords(detail)
                            : op == Op::Up     ? helpers.MoveRecordUp(detail)
                                               : helpers.MoveRecordDown(detail);
                 },
                 [&](Table& t, const QString& moved, Op) {
                     EXPECT_EQ(t.FieldByName(instance.nameColumn)->AsString(), moved);
                 });
        detail.Close();
    }
}

// Citation rows rank within the record and its reference; after a move the mine editor shows its first
// citation row, the production and resource editors the moved one.
TEST_P(RankCases, CitationTablesOfEveryInstance)
{
    for (const RecordSide* side : {&mineSide(), &productionSide(), &resourceSide()}) {
        SCOPED_TRACE(side->citationTable.toStdString());
        records(*side);
        RankedDetails helpers(*dm, *side, editor);
        // The value 7 has to match the reference that records() gives the master. Citation
        // operations work within record and reference, so rows under another number would not be
        // found.
        runCases(side->citationTable, side->keyColumn, "CHAPTER", "7",
                 [&](Op op) {
                     return op == Op::Renumber ? helpers.RenumberRefx()
                            : op == Op::Up     ? helpers.MoveRefxUp()
                                               : helpers.MoveRefxDown();
                 },
                 [&](Table& t, const QString& moved, Op) {
                     // The two expectations differ in {-1, 1, 3} when c moves up: c gets rank 1
                     // but a still sorts first with -1. An editor that reopens the table then
                     // stands on a, the others on c.
                     if (side->citationMoveReopens)
                         EXPECT_EQ(t.RecNo(), 1);
                     else
                         EXPECT_EQ(t.FieldByName("CHAPTER")->AsString(), moved);
                 });
        exec({QString("INSERT INTO %1 (%2, REFNO, RANK, CHAPTER) VALUES (1, 8, 5, 'other reference')")
                  .arg(side->citationTable, side->keyColumn)});
        dm->table(side->citationTable).Close();
    }
}

TEST_P(RankedDetailsTest, FirstRowsAreNumberedUnderARecordWithAKey)
{
    for (const Instance& instance : instances) {
        SCOPED_TRACE(instance.detail);
        Table& master = records(instance.side);
        RankedDetails helpers(*dm, instance.side, editor);
        Table& detail = dm->table(instance.detail);
        detail.Open();
        // The detail is open but empty, and the test has not called Append. The helper itself
        // starts the insertion and gives the row rank 1.
        helpers.InitDetailRank(detail, instance.side.keyColumn, master);
        EXPECT_EQ(detail.State(), DatasetState::Insert);
        EXPECT_EQ(detail.FieldByName("RANK")->AsInteger(), 1);
        detail.FieldByName(instance.nameColumn)->SetAsString("first");
        detail.Post();
        // Here the test starts the insertion, and the helper only fills in the rank: the largest
        // posted rank 1 plus one gives 2.
        detail.Append();
        helpers.InitDetailRank(detail, instance.side.keyColumn, master);
        EXPECT_EQ(detail.FieldByName("RANK")->AsInteger(), 2);
        helpers.InitDetailRank(detail, instance.side.keyColumn, master);  // has its rank: kept
        EXPECT_EQ(detail.FieldByName("RANK")->AsInteger(), 2);
        detail.Cancel();

        // A record whose key is 0 gets no numbered rows.
        exec({QString("INSERT INTO %1 (%2) VALUES (0)").arg(instance.side.masterTable, instance.side.keyColumn)});
        // The row came in by SQL, so the open master must be refreshed to see it. Key 0 sorts
        // before 1 and 2, which puts it first; the assertion guards the rest of the check against
        // another order.
        master.Refresh();
        master.First();
        ASSERT_EQ(master.FieldByName(instance.side.keyColumn)->AsInteger(), 0);
        helpers.InitDetailRank(detail, instance.side.keyColumn, master);
        EXPECT_NE(detail.State(), DatasetState::Insert);
        detail.Close();
    }
}

TEST_P(RankedDetailsTest, CitationRowsNeedTheRecordsReference)
{
    for (const RecordSide* side : {&mineSide(), &productionSide(), &resourceSide()}) {
        SCOPED_TRACE(side->citationTable.toStdString());
        Table& master = records(*side);
        Table& rows = dm->table(side->citationTable);
        rows.Open();
        exec({QString("INSERT INTO %1 (%2, REFNO, RANK) VALUES (1, 7, 4)").arg(side->citationTable, side->keyColumn),
              QString("INSERT INTO %1 (%2, REFNO, RANK) VALUES (1, 8, 9)").arg(side->citationTable, side->keyColumn)});
        // The citation table was opened before these rows were written by SQL and would otherwise
        // not show them when the next rank is worked out.
        rows.Refresh();
        int focused = 0;
        RankedDetails helpers(*dm, *side, editor, [&focused] { ++focused; });
        rows.Append();
        helpers.InitRefxRank();
        // Reference 7 has 4 as its largest rank, so the new row gets 5. Counting the 9 under
        // reference 8 would have given 10.
        EXPECT_EQ(rows.FieldByName("RANK")->AsInteger(), 5);  // the rows of reference 8 do not count
        for (const QString& flag : side->citationFlags)
            EXPECT_FALSE(rows.FieldByName(flag)->IsNull()) << flag.toStdString();
        rows.Cancel();

        master.Edit();
        // With REFNO null the record cites nothing, so the helper warns and then runs the callback
        // once, which lets an editor put the focus where the reference is entered.
        master.FieldByName("REFNO")->SetValue(QVariant());
        master.Post();
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Warning, "There is no reference for this record");
        helpers.InitRefxRank();
        EXPECT_EQ(focused, 1);
        rows.Close();
    }
}

// A post that fails part-way through a move or a renumbering leaves every rank as it was.
TEST_P(RankedDetailsTest, FailurePartWayLeavesEveryRankAsItWas)
{
    const Instance& instance = instances[1];
    records(instance.side);
    rows("mineowner", "MINENO", "OWNER", {1, 3, 7});
    Table& owners = dm->table("mineowner");
    owners.Open();
    // The original handler is copied so that the wrapper can still apply it to the posts it lets
    // through, and so that it can be put back on the shared table afterwards.
    auto rules = owners.BeforePost;
    int posts = 0;
    owners.BeforePost = [&posts, rules](vandra::data::Dataset& d) {
        // The first post succeeds and the second throws, so a change has already been made when
        // the operation fails. Only a rollback can bring back "a=1 b=3 c=7".
        if (++posts == 2)
            throw vandra::data::DatabaseError("injected");
        rules(d);
    };
    RankedDetails helpers(*dm, instance.side, editor);
    owners.First();
    EXPECT_THROW(helpers.MoveRecordDown(owners), vandra::data::DatabaseError);
    // The counter starts again so that the renumbering also gets past its first post before it
    // fails.
    posts = 0;
    EXPECT_THROW(helpers.RenumberRecords(owners), vandra::data::DatabaseError);
    owners.BeforePost = rules;
    EXPECT_FALSE(dm->Database1.inTransaction());
    EXPECT_EQ(stored("mineowner", "MINENO", "OWNER"), "a=1 b=3 c=7");
    EXPECT_EQ(owners.State(), DatasetState::Browse);
    EXPECT_FALSE(owners.ControlsDisabled());
}

TEST_P(RankedDetailsTest, StatusBarAndReferrerCounts)
{
    records(mineSide());
    // SQLite stores these flags as 1 and 0, the other database kind as 'T' and 'F', so the
    // literals are chosen by the test parameter.
    const QString yes = GetParam() == Kind::SQLite ? "1" : "'T'";
    const QString no = GetParam() == Kind::SQLite ? "0" : "'F'";
    exec({"UPDATE tabledoc SET ORDERED = " + yes + " WHERE TABLENAME = 'minerefx'",
          "UPDATE tabledoc SET ORDERED = " + no + " WHERE TABLENAME = 'mineoper'",
          "INSERT INTO dpgeol (DEPNO) VALUES (12)", "INSERT INTO dpgeol (DEPNO) VALUES (15)",
          "INSERT INTO dpmine (DEPNO, MINENO) VALUES (12, 1)", "INSERT INTO dpmine (DEPNO, MINENO) VALUES (15, 1)",
          "INSERT INTO dpmine (DEPNO, MINENO) VALUES (15, 2)"});
    RankedDetails helpers(*dm, mineSide(), editor);
    // The table name is matched with its case, so MINEREFX does not find the row for minerefx. A
    // name without a row reads as not ordered instead of raising an error.
    const std::pair<const char*, const char*> statuses[] = {
        {"minerefx", "minerefx is ordered"}, {"mineoper", "mineoper is not ordered"},
        {"MINEREFX", "MINEREFX is not ordered"}, {"nosuch", "nosuch is not ordered"}};
    for (const auto& [name, text] : statuses) {
        helpers.ShowOrderedStatus(name);
        EXPECT_EQ(statusBar->panelText(1), text);
    }
    // The lookup leaves tabledoc closed, after names that were found and names that were not.
    EXPECT_FALSE(dm->tabledoc->Active());
    vandra::ui::setApplicationHint("Move record up");
    helpers.DisplayHint();
    EXPECT_EQ(statusBar->panelText(0), "Move record up");
    // Mine 1 is referred to by deposits 12 and 15, which gives 2. The dpmine row of mine 2 is not
    // counted, and a table without matching rows gives 0.
    EXPECT_EQ(helpers.CountReferrers("MINENO", "dpmine"), 2);
    EXPECT_EQ(helpers.CountReferrers("MINENO", "prodmine"), 0);
}

// Both suites need their own instantiation: RankCases derives from RankedDetailsTest but is a
// suite of its own and inherits no parameters.
INSTANTIATE_TEST_SUITE_P(Kinds, RankCases, bothKinds(), kindParamName);
INSTANTIATE_TEST_SUITE_P(Kinds, RankedDetailsTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
