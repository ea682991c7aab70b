// Two users editing one record: through the data module the posting rules' stamp makes the second post
// a conflict, so the first user's values are kept; through bare tables both users' fields stay.
#include "DataModuleFixture.h"
#include "platform/data/Errors.h"
#include "platform/data/Table.h"

using namespace kolvik;
using namespace kolvik::test;
using vandra::data::DatabaseError;
using vandra::data::Table;

namespace {

// Sets two data modules on one database against each other over dpgeol record 1. SetUp inserts
// that record before either module opens a table, so both read the same starting values.
// UserInitials is one global for both modules, so the test must switch it before a post to change
// who is posting.
class ConcurrentEditTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // A skip or fatal failure leaves only the base SetUp, so without this check exec would go
        // on to use a null dm.
        if (HasFatalFailure() || IsSkipped())
            return;
        exec({"INSERT INTO dpgeol (DEPNO, DEPCLAN) VALUES (1, 'old class')"});
        second = std::make_unique<TdmGlobal>();
        second->Connect(db->connectionString());
    }
    void TearDown() override
    {
        second.reset();
        DataModuleTest::TearDown();
    }

    static void edit(Table& table, const char* field, const QVariant& value)
    {
        table.Edit();
        table.FieldByName(field)->SetValue(value);
    }

    std::unique_ptr<TdmGlobal> second;  // the other user's data module
};

TEST_P(ConcurrentEditTest, TheSecondPostOfOneRecordIsRefusedAndTheFirstUsersValuesStay)
{
    dm->dpgeol->Open();
    second->dpgeol->Open();
    UserInitials = QStringLiteral("ABC");
    edit(*dm->dpgeol, "DEPCLAN", "first class");
    dm->dpgeol->Post();
    UserInitials = QStringLiteral("XYZ");
    // This module still holds the row as read before the first post, with REVWHO NULL, while the
    // database now has ABC.
    edit(*second->dpgeol, "LATDEG", 45);
    try {
        second->dpgeol->Post();
        ADD_FAILURE() << "the second post was not refused";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("The record has been changed by another user")) << e.message().toStdString();
    }
    EXPECT_EQ(scalar("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 1").toString(), "first class");
    EXPECT_EQ(scalar("SELECT REVWHO FROM dpgeol WHERE DEPNO = 1").toString(), "ABC");
    EXPECT_TRUE(scalar("SELECT LATDEG FROM dpgeol WHERE DEPNO = 1").isNull());

    // Read again, the second user's edit goes through.
    second->dpgeol->Cancel();
    // Without reading the new stamp, the next post would carry the same stale values into the same
    // conflict.
    second->dpgeol->Refresh();
    edit(*second->dpgeol, "LATDEG", 45);
    second->dpgeol->Post();
    EXPECT_EQ(scalar("SELECT LATDEG FROM dpgeol WHERE DEPNO = 1").toInt(), 45);
    EXPECT_EQ(scalar("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 1").toString(), "first class");
}

TEST_P(ConcurrentEditTest, BareTablesKeepBothUsersFields)
{
    Table first, other;
    // Tables made here lack the modules' posting rules, so nothing is stamped and each post
    // changes only its own column. Each uses a different module's connection.
    for (auto [table, module] : {std::pair{&first, dm.get()}, std::pair{&other, second.get()}}) {
        table->SetConnection(&module->Database1);
        table->SetTableName("dpgeol");
        table->Open();
    }
    edit(first, "DEPCLAN", "first class");
    first.Post();
    edit(other, "LATDEG", 45);
    other.Post();
    EXPECT_EQ(scalar("SELECT DEPCLAN FROM dpgeol WHERE DEPNO = 1").toString(), "first class");
    EXPECT_EQ(scalar("SELECT LATDEG FROM dpgeol WHERE DEPNO = 1").toInt(), 45);
}

TEST_P(ConcurrentEditTest, DestroyingTheModuleAfterADetailPostFailedNeitherPostsNorThrows)
{
    dm->dpgeol->Open();
    dm->dpname->Open();
    // No dpname row was inserted, so this edits a record that was never stored.
    edit(*dm->dpname, "RANK", 1);
    dm->dpname->FieldByName("DEPNO")->Clear();  // a key the database refuses
    EXPECT_THROW(dm->dpname->Post(), DatabaseError);
    EXPECT_NO_THROW(dm.reset());
    // Counted through the second module, because scalar() would use the dm just destroyed.
    EXPECT_EQ(second->Database1.scalar("SELECT count(*) FROM dpname").toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConcurrentEditTest, bothKinds(), kindParamName);

} // namespace
