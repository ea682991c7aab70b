// The rank engine on both database kinds: one table of rank fixtures for renumbering and moves, with the
// stamp of every changed row; dependants following their parent's rank (also a first rank), and the open
// datasets on them read again; a failure part-way; initialisers.
#include <tuple>
#include <utility>
#include <gtest/gtest.h>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "shell/deposit_editors/RankEngine.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {
namespace {

using vandra::data::DatasetState;
using vandra::data::Table;
using vandra::ui::MessageKind;
using vandra::ui::testing::ScriptedDialogs;

// Shared fixture: two deposits in dpgeol, with the deposit table open before any detail table.
// Deposit 1 is the one the tests work on; deposit 2 shows whether an operation strays outside its
// own key.
class RankEngineTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so this one must stop
        // itself; otherwise the inserts below would use a database that may not have been set up.
        if (IsSkipped())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (2)"});
        dm->dpgeol->Open();
    }
    // Rows named a, b, c... in the order of the ranks given; a second deposit holds a row of rank 1 that
    // no operation may touch.
    void names(const QList<int>& ranks)
    {
        // Rank list and names run in parallel: {3, 4, 7} gives a=3, b=4, c=7. An empty list
        // inserts nothing for deposit 1 and leaves just the row of deposit 2.
        for (int i = 0; i < ranks.size(); ++i)
            exec({QString("INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, %1, '%2')")
                      .arg(ranks[i]).arg(QChar('a' + i))});
        exec({"INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (2, 1, 'other')"});
        // Opened after the inserts, so the dataset reads the new rows. A caller that has dpname
        // open already must close it first, as the loop over the rank cases does.
        dm->dpname->Open();
    }
    // "name=rank" of deposit 1, in name order, with "*" after each row stamped by this user.
    QString stored(const QString& table, const QString& column)
    {
        // A table of its own on the same connection reads what the database holds, not what the
        // buffer of the dataset under test shows. Sorting by the name column keeps the text in
        // name order whatever the ranks have become.
        vandra::data::Table check;
        check.SetConnection(&dm->Database1);
        check.SetTableName(table);
        check.SetIndexFieldNames(column);
        check.Open();
        QStringList rows;
        for (; !check.Eof(); check.Next()) {
            if (check.FieldByName("DEPNO")->AsInteger() != 1)
                continue;
            // Rows inserted by plain SQL carry no REVWHO, so the star means that the engine posted
            // the row. "a=1 b=2*" therefore says that b was written and a was left alone.
            rows << check.FieldByName(column)->AsString() + "=" + check.FieldByName("RANK")->AsString()
                        + (check.FieldByName("REVWHO")->AsString() == "ABC" ? "*" : "");
        }
        return rows.join(' ');
    }
    // Each call builds a new engine on the deposit side, so successive operations in a test share
    // only what dm and the database hold.
    RankEngine engine() { return RankEngine(*dm, depositSide()); }
};

enum class Op { Renumber, Up, Down };

// One fixture: the ranks before, the operation, and everything the user and the database should
// see afterwards. The ranks are listed in ascending order, so a row number is also an index into
// them.
struct RankCase {
    const char* name;
    QList<int> ranks;
    Op op;
    int row;               // 0-based row the operation starts on
    const char* message;   // the plain message shown, or ""
    bool result;
    const char* after;     // stored ranks afterwards, '*' on each stamped row
};

// A move exchanges the two rank values and closes no gap: in UpExchangesWithPrevious row 2 is c
// with rank 9, its neighbour b has 4, so b=9 and c=4 while a keeps -1 without a stamp. Renumbering
// writes only rows whose rank changes: {1, 3} leaves a=1 unstamped and turns b into 2. Being
// lowest is what refuses Up here, not having rank 1: {2, 3} is refused on its row of rank 2.
const RankCase rankCases[] = {
    {"ConsecutiveNeedsNoRenumber", {1, 2, 3}, Op::Renumber, 0, "No need to renumber!", false, "a=1 b=2 c=3"},
    {"GapsClosed", {3, 4, 7}, Op::Renumber, 1, "", true, "a=1* b=2* c=3*"},
    {"StartAtZeroShiftedOnly", {0, 1, 2}, Op::Renumber, 0, "", true, "a=1* b=2* c=3*"},
    {"NegativeShiftedThenClosed", {-2, 0, 5}, Op::Renumber, 2, "", true, "a=1* b=2* c=3*"},
    {"SingleGapKeepsFirst", {1, 3}, Op::Renumber, 0, "", true, "a=1 b=2*"},
    {"DownExchangesWithNext", {1, 3}, Op::Down, 0, "", true, "a=3* b=1*"},
    {"UpExchangesWithPrevious", {-1, 4, 9}, Op::Up, 2, "", true, "a=-1 b=9* c=4*"},
    {"DownOnLastRefused", {1, 2, 3}, Op::Down, 2, "The last record cannot be moved down!", false, "a=1 b=2 c=3"},
    {"UpOnLowestRefused", {2, 3}, Op::Up, 0, "The first record cannot be moved up!", false, "a=2 b=3"},
};

// A suite of its own for the table-driven test. The test parameter is just the database kind; the
// fixtures are looped over in the body, so one database serves them all and each pass has to clear
// the rows of the pass before.
class RankCases : public RankEngineTest {};

TEST_P(RankCases, EachFixture)
{
    for (const RankCase& c : rankCases) {
        SCOPED_TRACE(c.name);
        exec({"DELETE FROM dpname"});
        // Closing makes the Open in names() read the new rows instead of keeping the buffer of the
        // previous case.
        dm->dpname->Close();
        names(c.ranks);
        dm->dpname->First();
        dm->dpname->MoveBy(c.row);
        // Taken before the operation, because a move changes both the rank and the position of the
        // row; the name is what still identifies it afterwards.
        const QString movedName = dm->dpname->FieldByName("DEPNAME")->AsString();
        // Declared inside the loop so that each case starts with an empty script.
        ScriptedDialogs dialogs;
        // Tests the first character: an empty string means that the case expects no message at
        // all.
        if (*c.message)
            dialogs.expectMessage(MessageKind::Plain, c.message);
        RankEngine e = engine();
        const bool result = c.op == Op::Renumber ? e.RenumberRecords(*dm->dpname)
                            : c.op == Op::Up     ? e.MoveRecordUp(*dm->dpname)
                                                 : e.MoveRecordDown(*dm->dpname);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(stored("dpname", "DEPNAME"), c.after);
        // Deposit 2 has its own row of rank 1, which an update by rank alone, without the deposit
        // number, would change too.
        EXPECT_EQ(scalar("SELECT RANK FROM dpname WHERE DEPNO = 2").toInt(), 1);
        // Only a move promises to stay on its row, even when it is refused. Renumbering may end on
        // another one, as OpenDependantsAreReadAgain shows, where it starts on b and ends on a.
        if (c.op != Op::Renumber) {
            EXPECT_EQ(dm->dpname->FieldByName("DEPNAME")->AsString(), movedName);
        }
        // Checked on the refused cases as well: an early return must not leave the controls
        // disabled.
        EXPECT_FALSE(dm->dpname->ControlsDisabled());
    }
}

TEST_P(RankEngineTest, MovedRowsAreShownInRankOrder)
{
    names({1, 2, 3});
    dm->dpname->First();
    engine().MoveRecordDown(*dm->dpname);
    // Row a takes rank 2 and the cursor goes with it to the second place; going to the first row
    // then finds b, so the dataset is in the new order without being reopened by the test.
    EXPECT_EQ(dm->dpname->RecNo(), 2);
    dm->dpname->First();
    EXPECT_EQ(dm->dpname->FieldByName("DEPNAME")->AsString(), "b");
}

// Sub-rows and mineralization-style links point at a rank; they follow it when it moves or is renumbered.
TEST_P(RankEngineTest, DependantsFollowTheirParentsRank)
{
    // Each child's marker names the parent it belongs to, so the checks can tell which child moved
    // and not only which ranks exist.
    exec({"INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, 1, 'r1')",
          "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, 2, 'r2')",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, 1, 1, 'under-r1')",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, 2, 1, 'under-r2')",
          "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 4, 's4')",
          "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 6, 's6')",
          "INSERT INTO dpmetsig (DEPNO, RANK, METSIG) VALUES (1, 1, 'm1')",
          "INSERT INTO dpmetmin (DEPNO, METSIGRK, MINSTLRK) VALUES (1, 1, 4)",
          "INSERT INTO dpmetmin (DEPNO, METSIGRK, MINSTLRK) VALUES (1, 1, 6)",
          "INSERT INTO dpaltmin (DEPNO, ALTSIGRK, MINSTLRK) VALUES (1, 1, 6)"});  // nothing points at 4 here
    Table& rocks = dm->table("dpctryrx");
    rocks.Open();
    // Opened on r1, so r1 goes 1 to 2 and r2 goes 2 to 1. The children have to cross over in the
    // same way: changing 1 to 2 first and then every 2 to 1 would put both children under rank 1.
    engine().MoveRecordDown(rocks);
    EXPECT_EQ(scalar("SELECT DPCRANK FROM dpcproto WHERE PROTOLTH = 'under-r1'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT DPCRANK FROM dpcproto WHERE PROTOLTH = 'under-r2'").toInt(), 1);
    // Carried rows count as changed, so both children bear the user's stamp.
    EXPECT_EQ(scalar("SELECT count(*) FROM dpcproto WHERE REVWHO = 'ABC'").toInt(), 2);

    Table& styles = dm->table("dpminstl");
    styles.Open();
    // Ranks 4 and 6 become 1 and 2. The links in dpmetmin follow both; in dpaltmin the single link
    // goes from 6 to 2, and the change from 4 to 1 finds no row there, which must not disturb the
    // rest.
    EXPECT_TRUE(engine().RenumberRecords(styles));
    EXPECT_EQ(scalar("SELECT count(*) FROM dpmetmin WHERE MINSTLRK IN (1, 2)").toInt(), 2);
    EXPECT_EQ(scalar("SELECT MINSTLRK FROM dpaltmin").toInt(), 2);
    EXPECT_EQ(stored("dpminstl", "MINSTYL"), "s4=1* s6=2*");
}

// A stored row of rank 0 given its first rank takes the rows that point at rank 0 with it.
TEST_P(RankEngineTest, FirstRankOfAStoredRowCarriesItsDependants)
{
    // The same scenario for both editors. Only the table names, the key and the parent-rank column
    // differ.
    const struct { const EditorSide& side; const char* master; const char* parent; const char* child; const char* column; }
        sides[] = {{depositSide(), "dpgeol", "dpctryrx", "dpcproto", "DPCRANK"},
                   {groupSide(), "dggeol", "dgctryrx", "dgcproto", "DGCRANK"}};
    exec({"INSERT INTO dggeol (DGNO) VALUES (1)", "INSERT INTO dggeol (DGNO) VALUES (2)"});
    for (const auto& s : sides) {
        SCOPED_TRACE(s.parent);
        const QString key = s.side.keyColumn;
        // Record 1 has a parent of rank 1 and one of rank 0, record 2 has a parent of rank 0, and
        // each parent gets one child. The child named other proves that the carrying is limited to
        // the record and not done by rank 0 alone.
        for (const auto& [record, rank, name] : {std::tuple{1, 1, "r1"}, {1, 0, "r0"}, {2, 0, "other"}})
            exec({QString("INSERT INTO %1 (%2, RANK) VALUES (%3, %4)").arg(s.parent, key).arg(record).arg(rank),
                  QString("INSERT INTO %1 (%2, %3, RANK, PROTOLTH) VALUES (%4, %5, 1, '%6')")
                      .arg(s.child, key, s.column).arg(record).arg(rank).arg(name)});
        Table& master = dm->table(s.master);
        master.Open();
        Table& rocks = dm->table(s.parent);
        rocks.Open();
        // The test depends on the row of rank 0 being current, since that is the row the
        // initialiser works on.
        ASSERT_EQ(rocks.FieldByName("RANK")->AsInteger(), 0);
        // The highest rank of record 1 is 1, so the current row gets 2. The row is stored already,
        // and the last check of the loop finds the new rank in the database without a Post from
        // the test.
        RankEngine(*dm, s.side).InitDetailRank(rocks, master, key);
        EXPECT_EQ(rocks.FieldByName("RANK")->AsInteger(), 2);
        // The two-argument arg() fills %1 and %2 and leaves %3 open, so one text serves for all
        // three markers.
        const QString childRank = QString("SELECT %1 FROM %2 WHERE PROTOLTH = '%3'").arg(s.column, s.child);
        EXPECT_EQ(scalar(childRank.arg("r0")).toInt(), 2);
        EXPECT_EQ(scalar(childRank.arg("r1")).toInt(), 1);
        EXPECT_EQ(scalar(childRank.arg("other")).toInt(), 0);
        EXPECT_EQ(scalar(QString("SELECT RANK FROM %1 WHERE %2 = 1 AND RANK = 2").arg(s.parent, key)).toInt(), 2);
    }
}

// The rows whose ranks changed are known by their identity, also when the buffer's rows shift under the
// operation (a pending new row, dropped as the renumbering moves the cursor).
TEST_P(RankEngineTest, DependantsFollowTheRowsThatMovedWhateverTheBufferHolds)
{
    for (const auto& [rank, name] : {std::pair{3, "a"}, {4, "b"}, {7, "c"}})
        exec({QString("INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, %1, '%2')").arg(rank).arg(name),
              QString("INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, %1, 1, 'under-%2')")
                  .arg(rank).arg(name)});
    Table& rocks = dm->table("dpctryrx");
    rocks.Open();
    rocks.Next();
    // The pending row goes in at b's place, so positions counted in the buffer no longer match the
    // stored rows. Changes noted by position would then be assigned to the wrong parents.
    rocks.Insert();
    EXPECT_TRUE(engine().RenumberRecords(rocks));
    EXPECT_EQ(stored("dpctryrx", "CTRYROCK"), "a=1* b=2* c=3*");
    // The ranks 3, 4, 7 become 1, 2, 3. Since c ends on the rank that a started from, the children
    // of old rank 3 and new rank 3 must not be mixed up.
    for (const auto& [parentRank, name] : {std::pair{1, "under-a"}, {2, "under-b"}, {3, "under-c"}})
        EXPECT_EQ(scalar(QString("SELECT DPCRANK FROM dpcproto WHERE PROTOLTH = '%1'").arg(name)).toInt(), parentRank)
            << name;
}

// Open datasets on a dependant table hold what the rank change wrote, so that a post from them lands on its
// own row: dpcproto follows the country rock that ends current (the same key it was read for), dpmetmin
// follows another table than the one renumbered.
TEST_P(RankEngineTest, OpenDependantsAreReadAgain)
{
    exec({"INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, 0, 'a')",
          "INSERT INTO dpctryrx (DEPNO, RANK, CTRYROCK) VALUES (1, 1, 'b')",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, 0, 1, 'under-a')",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, 1, 1, 'under-b')",
          "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 4, 's4')",
          "INSERT INTO dpminstl (DEPNO, RANK, MINSTYL) VALUES (1, 6, 's6')",
          "INSERT INTO dpmetsig (DEPNO, RANK, METSIG) VALUES (1, 1, 'm1')",
          "INSERT INTO dpmetmin (DEPNO, METSIGRK, MINSTLRK) VALUES (1, 1, 6)"});
    Table& rocks = dm->table("dpctryrx");
    rocks.Open();
    Table& protoliths = dm->table("dpcproto");
    protoliths.Open();
    // Puts b, of rank 1, in the current place, so the open dpcproto dataset holds the child of b,
    // read for parent rank 1.
    rocks.Last();
    ASSERT_EQ(protoliths.FieldByName("PROTOLTH")->AsString(), "under-b");
    EXPECT_TRUE(engine().RenumberRecords(rocks));  // a 0 -> 1, b 1 -> 2; a ends current
    ASSERT_EQ(rocks.FieldByName("CTRYROCK")->AsString(), "a");
    // Row a now has rank 1, the very value dpcproto was last read for. A reload that waits for the
    // key to change would not happen, and the dataset would go on showing under-b.
    EXPECT_EQ(protoliths.FieldByName("PROTOLTH")->AsString(), "under-a");
    protoliths.Edit();
    protoliths.FieldByName("PROTOLTH")->SetAsString("edited");
    // Posting from a stale buffer would miss its row or hit the wrong one. The edit has to land on
    // the child now under rank 1 and leave the one under rank 2 as it was.
    EXPECT_NO_THROW(protoliths.Post());
    EXPECT_EQ(scalar("SELECT PROTOLTH FROM dpcproto WHERE DPCRANK = 1").toString(), "edited");
    EXPECT_EQ(scalar("SELECT PROTOLTH FROM dpcproto WHERE DPCRANK = 2").toString(), "under-b");

    dm->table("dpmetsig").Open();
    Table& links = dm->table("dpmetmin");
    links.Open();
    Table& styles = dm->table("dpminstl");
    styles.Open();
    EXPECT_TRUE(engine().RenumberRecords(styles));
    // Style s6 went from 6 to 2. The open link shows the new number and still finds the name s6
    // through it, though the test never refreshed it.
    EXPECT_EQ(links.FieldByName("MINSTLRK")->AsInteger(), 2);
    EXPECT_EQ(links.FieldByName("MINSTYL")->AsString(), "s6");
    links.Edit();
    links.FieldByName("MINSTLRK")->SetAsInteger(1);
    EXPECT_NO_THROW(links.Post());
    EXPECT_EQ(scalar("SELECT MINSTLRK FROM dpmetmin").toInt(), 1);
}

// A post that fails part-way through a move rolls the whole move back, in the database and on screen.
TEST_P(RankEngineTest, FailurePartWayLeavesEveryRankAsItWas)
{
    names({1, 2, 3});
    exec({"INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 1)", "INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 2)",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK) VALUES (1, 1, 1)"});
    // One table without dependants here and one with a child row, so the rollback is checked both
    // for the ranks and for what is carried along.
    for (Table* table : {dm->dpname, &dm->table("dpctryrx")}) {
        table->Open();
        table->First();
        // The rules already installed are kept and called from the replacement, so posts behave as
        // usual up to the injected failure.
        auto rules = table->BeforePost;
        int posts = 0;
        table->BeforePost = [&posts, rules](vandra::data::Dataset& d) {
            // Failing on the second post means that one rank has already been written when the
            // error comes, so there is something to roll back.
            if (++posts == 2)
                throw vandra::data::DatabaseError("injected");
            rules(d);
        };
        EXPECT_THROW(engine().MoveRecordDown(*table), vandra::data::DatabaseError);
        // Put back before the pass ends, because the replacement refers to the local counter
        // posts, which does not outlive it.
        table->BeforePost = rules;
        EXPECT_FALSE(dm->Database1.inTransaction());
        // Finds a row left below rank 1 half-way through the exchange, or one still bearing the
        // stamp of the undone post. The count covers the whole table.
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM %1 WHERE RANK < 1 OR REVWHO IS NOT NULL")
                             .arg(table->TableName())).toInt(), 0);
        // The buffer must agree with the database again: still on the row of rank 1, not editing,
        // and with the controls enabled.
        EXPECT_EQ(table->FieldByName("RANK")->AsInteger(), 1);
        EXPECT_EQ(table->State(), DatasetState::Browse);
        EXPECT_FALSE(table->ControlsDisabled());
    }
    EXPECT_EQ(scalar("SELECT DPCRANK FROM dpcproto").toInt(), 1);
    EXPECT_EQ(stored("dpname", "DEPNAME"), "a=1 b=2 c=3");
}

// A rank change inside an open transaction (a delete's) is a level of it: the outer rollback undoes the
// ranks and the carried dependants alike.
TEST_P(RankEngineTest, RankChangeInsideAnOuterTransactionGoesWithIt)
{
    exec({"INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 2)", "INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 4)",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK) VALUES (1, 4, 1)"});
    Table& rocks = dm->table("dpctryrx");
    rocks.Open();
    {
        vandra::data::Transaction outer(dm->Database1);
        EXPECT_TRUE(engine().RenumberRecords(rocks));
        // The engine finishes its own level only. Had it committed the outer transaction, the
        // rollback below would have nothing left to undo.
        EXPECT_TRUE(dm->Database1.inTransaction());
        // Ranks 2 and 4 became 1 and 2, so the child went from 4 to 2; this is visible inside the
        // transaction before the rollback.
        EXPECT_EQ(scalar("SELECT DPCRANK FROM dpcproto").toInt(), 2);
        outer.rollback();
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM dpctryrx WHERE RANK IN (2, 4) AND REVWHO IS NULL").toInt(), 2);
    EXPECT_EQ(scalar("SELECT DPCRANK FROM dpcproto").toInt(), 4);
}

// On sub-detail and citation pages only rank 1 refuses Up; rank 2 first posts three times onto itself.
TEST_P(RankEngineTest, SubDetailMovesWithinTheirParent)
{
    exec({"INSERT INTO dpctryrx (DEPNO, RANK) VALUES (1, 1)",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, 1, 2, 'p')",
          "INSERT INTO dpcproto (DEPNO, DPCRANK, RANK, PROTOLTH) VALUES (1, 1, 3, 'q')"});
    dm->table("dpctryrx").Open();
    Table& protoliths = dm->table("dpcproto");
    protoliths.Open();
    ScriptedDialogs dialogs;
    // Row p is the first under its parent but has rank 2, so the move is not refused. With no row
    // above to exchange with, it ends on its own rank with a new stamp, and q is not written.
    engine().MoveSubRecordUp(protoliths, "DPCRANK");
    EXPECT_EQ(stored("dpcproto", "PROTOLTH"), "p=2* q=3");
    engine().MoveSubRecordDown(protoliths, "DPCRANK");
    EXPECT_EQ(stored("dpcproto", "PROTOLTH"), "p=3* q=2*");
    EXPECT_EQ(protoliths.FieldByName("PROTOLTH")->AsString(), "p");
    // After the move q has rank 2 and p has rank 3; closing up keeps that order, giving q=1 and
    // p=2.
    engine().RenumberSubRecords(protoliths, "DPCRANK");
    EXPECT_EQ(stored("dpcproto", "PROTOLTH"), "p=2* q=1*");
}

TEST_P(RankEngineTest, CitationsRankWithinTheirReference)
{
    exec({"INSERT INTO refmain (REFNO) VALUES (7)", "INSERT INTO dpref (DEPNO, REFNO) VALUES (1, 7)",
          "INSERT INTO dprefx (DEPNO, REFNO, RANK, CHAPTER) VALUES (1, 7, 2, 'x')"});
    Table& links = dm->table("dpref");
    links.Open();
    Table& rows = dm->table("dprefx");
    rows.Open();
    rows.Append();
    RankEngine e = engine();
    // No table is passed: the citation methods work on the data module's own datasets, so dpref
    // must be open on the reference and dprefx must already have its new row. The highest rank is
    // 2, hence 3.
    e.InitRefxRank();
    EXPECT_EQ(rows.FieldByName("RANK")->AsInteger(), 3);
    EXPECT_FALSE(rows.FieldByName("DEPSTATSC")->AsBoolean());
    rows.FieldByName("CHAPTER")->SetAsString("y");
    rows.Post();
    e.RenumberRefx();
    EXPECT_EQ(stored("dprefx", "CHAPTER"), "x=1* y=2*");
    {
        // The script lives only for the refused move. The refusal leaves x current, so the Down
        // after this block exchanges x and y.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MessageKind::Plain, "The first record cannot be moved up!");
        rows.First();
        e.MoveRefxUp();
    }
    e.MoveRefxDown();
    EXPECT_EQ(stored("dprefx", "CHAPTER"), "x=2* y=1*");
}

TEST_P(RankEngineTest, InitialisersGiveTheNextRankUnposted)
{
    // Deposit 1 has no names while deposit 2 has one of rank 1. The first rank must still be 1;
    // counting over the whole table would give 2.
    names({});
    RankEngine e = engine();
    e.InitDetailRank(*dm->dpname, *dm->dpgeol, "DEPNO");
    EXPECT_EQ(dm->dpname->State(), DatasetState::Insert);
    EXPECT_EQ(dm->dpname->FieldByName("RANK")->AsInteger(), 1);
    // Overwrites the given rank, so that the highest stored rank is 0 and the next one is 1 again.
    dm->dpname->FieldByName("RANK")->SetAsInteger(0);
    dm->dpname->FieldByName("DEPNAME")->SetAsString("zero");
    dm->dpname->Post();
    e.InitDetailRank(*dm->dpname, *dm->dpgeol, "DEPNO");
    EXPECT_EQ(dm->dpname->FieldByName("RANK")->AsInteger(), 1);
    dm->dpname->Cancel();

    ScriptedDialogs dialogs;
    dialogs.expectMessage(MessageKind::Warning, "There is no master record for this detail record");
    bool focused = false;
    Table& rocks = dm->table("dpctryrx");
    rocks.Open();
    // The parent table is open but empty, so there is no row to hang a sub-row under. The engine
    // warns and then runs the callback given as its third argument, which lets the editor move the
    // focus.
    RankEngine(*dm, depositSide(), [&] { focused = true; }).InitSubDetailRank(dm->table("dpcproto"), rocks, "DPCRANK");
    EXPECT_TRUE(focused);
}

TEST_P(RankEngineTest, AppendDetailRecordTakesTheNextRank)
{
    exec({"INSERT INTO dpdigitized (DEPNO, RANK) VALUES (1, 1)", "INSERT INTO dpdigitized (DEPNO, RANK) VALUES (1, 2)"});
    Table& digitized = dm->table("dpdigitized");
    digitized.Open();
    engine().AppendDetailRecord(digitized, *dm->dpgeol, "DEPNO");
    // The new row is left unposted for the caller to fill in, with the next rank and the master's
    // key already set.
    EXPECT_EQ(digitized.State(), DatasetState::Insert);
    EXPECT_EQ(digitized.FieldByName("RANK")->AsInteger(), 3);
    EXPECT_EQ(digitized.FieldByName("DEPNO")->AsInteger(), 1);
    digitized.Cancel();

    // The filter matches no deposit, so the master has no current row to take a key from, and the
    // append throws instead of creating a row without an owner.
    dm->dpgeol->SetFilter("DEPNO = 99");
    dm->dpgeol->SetFiltered(true);
    EXPECT_THROW(engine().AppendDetailRecord(digitized, *dm->dpgeol, "DEPNO"), vandra::data::DataError);
}

TEST_P(RankEngineTest, GroupSideUsesItsOwnKey)
{
    exec({"INSERT INTO dggeol (DGNO) VALUES (5)", "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (5, 2, 'g')"});
    dm->dggeol->Open();
    dm->dgname->Open();
    EXPECT_TRUE(RankEngine(*dm, groupSide()).RenumberRecords(*dm->dgname));
    EXPECT_EQ(scalar("SELECT RANK FROM dgname").toInt(), 1);
    // The flag names are reached by position, so the order of the list matters as much as its
    // contents.
    EXPECT_EQ(groupSide().citationFlags.at(5), "DGSTATSC");
}

// Each suite name needs its own instantiation, although RankCases derives from RankEngineTest;
// tests of a parameterised suite without one do not run.
INSTANTIATE_TEST_SUITE_P(Kinds, RankCases, bothKinds(), kindParamName);
INSTANTIATE_TEST_SUITE_P(Kinds, RankEngineTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
