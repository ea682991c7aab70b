// Nested transactions: levels inside an open transaction are savepoints; a level that fails dooms the
// outermost commit, which then rolls everything back; only the outermost commit stores.
#include <functional>
#include "DataFixture.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"

namespace vandra::data::test {
namespace {

// Runs each entry of a case table inside an outer transaction that has already stored row 1, ends
// that transaction as the entry says, and compares the rows left in the table. The inner step
// receives the connection and an insert function and opens further levels itself, through
// Transaction guards or direct calls. A guard that goes out of scope without a commit undoes its
// level. After each case a fresh transaction must store a row normally, which shows that no state
// is left on the shared connection.
class NestedTransactionTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        if (IsSkipped())
            return;
        createTable("t", "ID int");
    }
    void insert(int id) { connection.execute("INSERT INTO t (ID) VALUES (?)", {id}); }
    // Reads through a newly opened table, so the result comes from the database and not from rows
    // held earlier. The index on ID makes the order fit for comparing with a list.
    QList<int> stored()
    {
        Table table;
        table.SetConnection(&connection);
        table.SetTableName("t");
        table.SetIndexFieldNames("ID");
        table.Open();
        QList<int> ids;
        for (; !table.Eof(); table.Next())
            ids << table.FieldByName("ID")->AsInteger();
        return ids;
    }
};

enum class End { Commit, Rollback };

struct NestingCase {
    const char* name;
    // Runs inside the outer transaction, which has stored row 1.
    std::function<void(Connection&, const std::function<void(int)>& insert)> inner;
    End end;
    // Looked at just when end is Commit; a rollback of the outer level is expected to succeed.
    bool commitRefused;
    QList<int> stored;
};

const NestingCase nestingCases[] = {
    {"InnerAndOuterCommitStoreBoth",
     [](Connection& c, const auto& insert) {
         Transaction inner(c);
         EXPECT_EQ(c.transactionLevel(), 2);
         insert(2);
         inner.commit();
         EXPECT_EQ(c.transactionLevel(), 1);
     },
     End::Commit, false, {1, 2}},
    {"InnerGuardGoneWithoutCommitRefusesOuterCommit",
     [](Connection& c, const auto& insert) {
         {
             Transaction inner(c);
             insert(2);
         }
         insert(3);  // the outer level goes on after its inner level was undone
     },
     End::Commit, true, {}},
    {"InnerStatementFailureLeavesTheOuterLevelUsable",
     [](Connection& c, const auto& insert) {
         try {
             // The guard is declared inside the try block, so its level is rolled back while the
             // exception unwinds, before the insert after the catch runs.
             Transaction inner(c);
             insert(2);
             c.execute("INSERT INTO no_such_table VALUES (1)");
             inner.commit();
         } catch (const DatabaseError&) {
         }
         insert(3);  // on PostgreSQL only a rollback to the savepoint lets this run
         // Rows 1 and 3 are visible at this point; row 2 went with the inner level.
         EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 2);
     },
     End::Commit, true, {}},
    {"InnerRollbackRefusesOuterCommit",
     [](Connection& c, const auto& insert) {
         c.beginTransaction();
         insert(2);
         c.rollback();
         EXPECT_EQ(c.transactionLevel(), 1);
     },
     End::Commit, true, {}},
    {"OuterRollbackAfterInnerCommitStoresNothing",
     [](Connection& c, const auto& insert) {
         Transaction inner(c);
         // The inner commit does not make row 2 permanent. It still belongs to the outer
         // transaction and goes with its rollback.
         insert(2);
         inner.commit();
     },
     End::Rollback, false, {}},
    {"ThreeLevelsCommitted",
     [](Connection& c, const auto& insert) {
         Transaction middle(c);
         insert(2);
         {
             Transaction innermost(c);
             EXPECT_EQ(c.transactionLevel(), 3);
             insert(3);
             innermost.commit();
         }
         middle.commit();
     },
     End::Commit, false, {1, 2, 3}},
    {"ThreeLevelsInnermostFailsMiddleCommits",
     [](Connection& c, const auto& insert) {
         Transaction middle(c);
         insert(2);
         {
             Transaction innermost(c);
             insert(3);
             innermost.rollback();
         }
         insert(4);
         // The middle level commits without an exception although a level inside it was rolled
         // back. The refusal comes at the outermost commit, and rows 1, 2 and 4 are lost with it.
         middle.commit();
     },
     End::Commit, true, {}},
};

} // namespace

TEST_P(NestedTransactionTest, Cases)
{
    // The case table lies outside the fixture and cannot reach its insert, so the member is passed
    // in as a function.
    const auto add = [this](int id) { insert(id); };
    for (const NestingCase& c : nestingCases) {
        SCOPED_TRACE(c.name);
        // The case before has left its own rows and row 9 behind.
        connection.execute("DELETE FROM t");
        {
            // The block ends the guard's life before the checks below, so a refused commit has
            // been rolled back by then.
            Transaction outer(connection);
            insert(1);
            c.inner(connection, add);
            if (c.end == End::Rollback) {
                outer.rollback();
            } else if (c.commitRefused) {
                try {
                    outer.commit();
                    ADD_FAILURE() << "the outer commit reported success";
                } catch (const DatabaseError& error) {
                    EXPECT_TRUE(error.message().contains("inner step failed")) << error.message().toStdString();
                }
            } else {
                outer.commit();
            }
        }
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(stored(), c.stored);
        // A refusal is not carried into the next transaction.
        Transaction next(connection);
        insert(9);
        next.commit();
        EXPECT_EQ(stored(), c.stored + QList<int>{9});
    }
}

VANDRA_DATA_TEST_BOTH_KINDS(NestedTransactionTest);

} // namespace vandra::data::test
