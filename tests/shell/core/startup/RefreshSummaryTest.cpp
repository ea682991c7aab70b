// Tools > Refresh Summary Tables from the main window.
#include "ShellFixture.h"
#include "platform/data/Connection.h"
#include "shell/core/dmglobal.h"

namespace kolvik::test {
namespace {

// Triggers the summary rebuild from the main window's menu, first cancelled, then confirmed, then
// failing, and counts the resulting rows through a connection of its own. The queued dialogs set
// which of these paths is taken.
class RefreshSummary : public ShellWithDatabase {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which prepares the database; later it would come too late.
        options.withDemoData = true;
        ShellWithDatabase::SetUp();
        reader.open(db.connectionString());
    }
    int count(const QString& sql) { return reader.scalar(sql).toInt(); }

    vandra::data::Connection reader;
};

TEST_F(RefreshSummary, RebuildsAfterTheConfirmationAndStampsTheNewMapSheets)
{
    ASSERT_TRUE(master->miRefreshSummaryTables->isEnabled());
    dialogs->expectMessage(MessageKind::Confirmation, "Build or rebuild summary tables?", ModalResult::Cancel);
    master->miRefreshSummaryTables->trigger();
    EXPECT_EQ(count("select count(*) from dp_summary"), 0);

    // Once dpnts is empty, any rows found there afterwards must come from the rebuild.
    reader.execute("delete from dpnts");
    dialogs->expectMessage(MessageKind::Confirmation, "Build or rebuild summary tables?", ModalResult::Ok);
    dialogs->expectMessage(MessageKind::Information, "The summary tables have been (re)built");
    master->miRefreshSummaryTables->trigger();
    EXPECT_EQ(count("select count(*) from dp_summary"), count("select count(*) from dpgeol"));
    EXPECT_GT(count("select count(*) from dpnts"), 0);
    // Equal counts mean that no row lacks the initials or the date.
    EXPECT_EQ(count("select count(*) from dpnts where REVWHO = 'ABC' and REVDATE is not null"),
              count("select count(*) from dpnts"));
}

TEST_F(RefreshSummary, AFailureShowsTheErrorAndNotTheSuccessMessage)
{
    // This row names a table that does not exist, so the rebuild fails on it.
    reader.execute("insert into tabledoc (TABLENAME) values ('nosuchtable')");
    dialogs->expectMessage(MessageKind::Confirmation, "Build or rebuild summary tables?", ModalResult::Ok);
    dialogs->expectApplicationError("nosuchtable");
    master->miRefreshSummaryTables->trigger();
    // Both tables stay empty, so the failed run left no partial result in them.
    EXPECT_EQ(count("select count(*) from tk_recordcount"), 0);
    EXPECT_EQ(count("select count(*) from dp_summary"), 0);
}

} // namespace
} // namespace kolvik::test
