// The record summaries and header texts on both database kinds, with no editor open.
#include <gtest/gtest.h>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "shell/deposit_editors/RecordSummaries.h"
#include "tests/shell/core/datamodule/DataModuleFixture.h"

namespace kolvik::test {
namespace {

// Each test inserts its own rows through exec, then compares the exact strings or counts that the
// summaries build from them. The fixture supplies two bare deposits (1 and 2) and two bare groups
// (10 and 20), so a test adds only the names, links, sheets or statuses it needs. The summaries
// are read again after each batch of inserts, so they must reflect the tables as they stand at the
// call.
class RecordSummariesTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // inserts would still run.
        if (IsSkipped())
            return;
        exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO dpgeol (DEPNO) VALUES (2)",
              "INSERT INTO dggeol (DGNO) VALUES (10)", "INSERT INTO dggeol (DGNO) VALUES (20)"});
    }
    RecordSummaries deposits() { return RecordSummaries(*dm, depositSide()); }
};

TEST_P(RecordSummariesTest, NamesJoinedInRankOrder)
{
    EXPECT_EQ(DepositNames(*dm, 1), "");
    // Rank 2 goes in before rank 1, so insertion order cannot give "A / B". The NULL at rank 3
    // must not leave a trailing separator.
    exec({"INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 2, 'B')",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 1, 'A')",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 3, NULL)",
          "INSERT INTO dpname (DEPNO, RANK) VALUES (2, 1)",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (2, 2, 'B')",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (10, 1, 'G1')"});
    EXPECT_EQ(DepositNames(*dm, 1), "A / B");
    EXPECT_EQ(DepositNames(*dm, 2), " / B");  // a NULL first name leaves its separator
    EXPECT_EQ(GroupNames(*dm, 10), "G1");
    // The name lookups must leave this shared dataset closed.
    EXPECT_FALSE(dm->FindStuff->Active());
}

TEST_P(RecordSummariesTest, GroupsOfADepositLowerNumberFirst)
{
    // Group 20 is named and linked first, and group 10's ranks are reversed, so the expected text
    // needs sorting by DGNO and then by RANK.
    exec({"INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (20, 1, 'Y1')",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (20, 2, 'Y2')",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (10, 2, 'X2')",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (10, 1, 'X1')",
          "INSERT INTO dpdg (DEPNO, DGNO) VALUES (1, 20)", "INSERT INTO dpdg (DEPNO, DGNO) VALUES (1, 10)"});
    EXPECT_EQ(deposits().GroupNamesOfDeposit(1), "X1 / X2 / Y1 / Y2");
}

TEST_P(RecordSummariesTest, CountriesAndSheets)
{
    RecordSummaries s = deposits();
    EXPECT_EQ(s.CountriesAndSheets(1), "");
    exec({"INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (1, 1, 'S1')",
          "INSERT INTO dpnts (DEPNO, RANK, MAPID) VALUES (1, 2, 'S2')"});
    // Sheets stand without brackets until a country precedes them.
    EXPECT_EQ(s.CountriesAndSheets(1), "S1 / S2");
    exec({"INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (1, 1, 'C1')",
          "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (1, 2, 'C2')",
          "INSERT INTO dpctry (DEPNO, RANK, COUNTRY) VALUES (2, 1, 'C3')"});
    EXPECT_EQ(s.CountriesAndSheets(1), "C1 / C2 (S1 / S2)");
    EXPECT_EQ(s.CountriesAndSheets(2), "C3");
}

TEST_P(RecordSummariesTest, HeaderTextsOfTheCurrentRecord)
{
    exec({"INSERT INTO dpdeptyp (DEPNO, RANK, DEPTYPE) VALUES (1, 1, 'T')",
          "INSERT INTO dpstatus (DEPNO, RANK, DEPSTAT) VALUES (1, 1, 'St')",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 1, 'N')",
          "INSERT INTO dgstatus (DGNO, RANK, DGSTAT) VALUES (10, 1, 'GS')"});
    dm->dpgeol->Open();
    dm->dggeol->Open();
    // Flattening to edit=text pairs lets one comparison check the entries, their order and the
    // empty texts.
    auto texts = [](const QList<HeaderText>& header) {
        QStringList lines;
        for (const HeaderText& h : header)
            lines << h.edit + "=" + h.text;
        return lines.join(';');
    };
    EXPECT_EQ(texts(deposits().UpdateHeader()), "edCOUNTRY=;edDPNAMES=N;edDGNAMES=;edDEPTYPE=T;edSTATUS=St");
    EXPECT_EQ(texts(RecordSummaries(*dm, groupSide()).UpdateHeader()), "edCOUNTRY=;edDGNAMES=;edDEPTYPE=;edSTATUS=GS");
    // No deposit matches, so there is no current record, yet every edit is still listed with an
    // empty text.
    dm->dpgeol->SetFilter("DEPNO = 99");
    dm->dpgeol->SetFiltered(true);
    EXPECT_EQ(texts(deposits().UpdateHeader()), "edCOUNTRY=;edDPNAMES=;edDGNAMES=;edDEPTYPE=;edSTATUS=");
}

TEST_P(RecordSummariesTest, TableRowCountCountsEveryRecord)
{
    // The two names belong to different deposits, so a count limited to one deposit would give 1.
    exec({"INSERT INTO dpname (DEPNO, RANK) VALUES (1, 1)", "INSERT INTO dpname (DEPNO, RANK) VALUES (2, 1)"});
    RecordSummaries s = deposits();
    EXPECT_EQ(s.TableRowCount("dpname"), 2);
    EXPECT_EQ(s.TableRowCount("dpgeol"), 2);
    EXPECT_THROW(s.TableRowCount("nosuchtable"), vandra::data::DataError);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordSummariesTest, bothKinds(), kindParamName);

} // namespace
} // namespace kolvik::test
