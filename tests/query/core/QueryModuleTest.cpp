// The query data module: the selected records, the caption set and the run-time datasets.
#include "QueryFixture.h"
#include "platform/data/Errors.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"

namespace tessik::test {

using vandra::data::ColumnType;
using vandra::data::MemDataset;
using vandra::data::memField;

// Loads the data module without a main window: load does by hand what the selection step does
// otherwise, opening the database and setting the level and the entity's globals before the module
// reads its copies.
class QueryModuleTest : public QueryTest {
protected:
    void load() { load(vandra::schema::levelText(GetParam().level)); }
    void load(const QString& upgradeLevel)
    {
        global.OpenDatabase(db->connectionString());
        global.UpgradeLevel = upgradeLevel;
        EntityKeyField = "DEPNO";
        DatabaseName = "Vandra Demo Database";
        query.LoadSummaryAndMetadata("DP", global, nullptr);
    }

    TdmGlobalC global;
    TdmQuery query;
};

TEST_P(QueryModuleTest, FillSelectedTakesEachKeyOnceAndOnlyKnownKeys)
{
    load();
    MemDataset keys;
    keys.SetFieldDefs({memField("DEPNO", ColumnType::Integer), memField("RANK", ColumnType::Integer)});
    keys.SetIndexFieldNames("DEPNO;RANK");
    keys.CreateDataSet();
    // Key 3 comes three times with different ranks, 9 has no summary row and 1 comes once, so two
    // records remain.
    for (const auto& [depno, rank] : {std::pair{3, 1}, {3, 2}, {9, 1}, {1, 1}, {3, 3}})
        keys.AppendRecord({depno, rank});
    query.FillSelected(keys);
    MemDataset& selected = *query.cdsSelected();
    EXPECT_EQ(selected.RecordCount(), 2);
    EXPECT_EQ(selected.IndexFieldNames(), "COUNTRY;ALLNAMES");
    // Filling leaves the cursor on the first row in index order, which is Alpha in 'norway' and
    // not the first key given.
    EXPECT_EQ(selected.RecNo(), 1);
    EXPECT_EQ(selected.FieldByName("ALLNAMES")->AsString(), "Alpha");
    // Select all again.
    query.FillSelected(*query.cdsSummary());
    EXPECT_EQ(selected.RecordCount(), 3);
}

TEST_P(QueryModuleTest, CaptionsCountOnlyWhenTabledocListsTheirTable)
{
    exec("insert into tk_captions (EKEY, FIELDNAME, LANGUAGE, CAPTION) values ('ALL', 'NOSUCHKEY', 'English', 'x')");
    exec("update tk_captions set CAPTION = NULL where FIELDNAME = 'TKIN'");
    exec("update tk_captions set EKEY = 'all' where FIELDNAME = 'TKUNTIL'");  // keys compare case included
    load();
    EXPECT_EQ(query.PageCaption("TKSCALE"), "Map scale");
    // A NULL caption reads as empty text and not as an error.
    EXPECT_EQ(query.PageCaption("TKIN"), "");
    EXPECT_EQ(query.PageCaption("TKUNTIL"), "until");
    // The row added above is in the table, yet a key brought in by the database alone gives no
    // caption.
    EXPECT_EQ(query.PageCaption("NOSUCHKEY"), "");

    // tk_captions keeps its rows and only its entry in tabledoc goes. LoadPageCaptions alone
    // notices this, and TKSCALE falls back from "Map scale" to "Scale".
    exec("delete from tabledoc where TABLENAME = 'tk_captions'");
    query.LoadPageCaptions(global);
    EXPECT_EQ(query.PageCaption("TKSCALE"), "Scale");
    EXPECT_EQ(query.PageCaption("LONGLAT"), "Longitude&nbsp;/&nbsp;Latitude");
}

TEST_P(QueryModuleTest, YesNoColumnsReadTheSameWhenTheLevelIsUnknown)
{
    // The release dialog was cancelled: the database's own form of yes/no still decides.
    for (const QString& level : {vandra::schema::levelText(GetParam().level), QString()}) {
        load(level);
        // One ranked and one unranked table are checked, so a reading that gives the same answer
        // for every row fails on one of them.
        ASSERT_TRUE(query.cdsTabledoc.Locate("TABLENAME", "dpname"));
        EXPECT_TRUE(query.cdsTabledoc.FieldByName("RANKED")->AsBoolean()) << level.toStdString();
        ASSERT_TRUE(query.cdsTabledoc.Locate("TABLENAME", "dpgeol"));
        EXPECT_FALSE(query.cdsTabledoc.FieldByName("RANKED")->AsBoolean()) << level.toStdString();
    }
}

TEST_P(QueryModuleTest, AFailedLoadKeepsWhatWasLoaded)
{
    // The first load must succeed, so that the failing one has copies it could damage.
    load();
    const int columns = query.cdsColumndoc.RecordCount();
    const int entities = query.cdsEntities.RecordCount();
    exec("drop table entities");
    // The summary can still be read here and only a later table is missing, so the load must not
    // replace some of its copies and then stop: all three counts have to stay as they were.
    EXPECT_THROW(query.LoadSummaryAndMetadata("DP", global, nullptr), vandra::data::DatabaseError);
    EXPECT_EQ(query.cdsSummary()->RecordCount(), 3);
    EXPECT_EQ(query.cdsColumndoc.RecordCount(), columns);
    EXPECT_EQ(query.cdsEntities.RecordCount(), entities);
    // Only the two entity codes name a summary table.
    EXPECT_THROW(query.LoadSummaryAndMetadata("DP_summary; drop table x; --", global, nullptr), vandra::data::DataError);
    EXPECT_EQ(summaryTableName("DG"), "dg_summary");
}

TESSIK_ALL_VARIANTS(QueryModuleTest);

// The datasets are held in the order of registration and found by name. Freeing the one at 0 moves
// "dgage_agedata" from 1 to 0, so an index must be looked up again after a dataset is freed; -1
// stands for an unknown name. No database is needed for this.
TEST(TempDataSets, RegisteredByNameAndFreed)
{
    TdmQuery query;
    query.RegisterTempDataSet("dpage_agedata", std::make_unique<MemDataset>());
    query.RegisterTempDataSet("dgage_agedata", std::make_unique<MemDataset>());
    EXPECT_TRUE(query.TempDataSetExists("dgage_agedata"));
    EXPECT_EQ(query.TempDataSetIndex("dgage_agedata"), 1);
    query.FreeTempDataSet("dpage_agedata");
    EXPECT_EQ(query.TempDataSetIndex("dgage_agedata"), 0);
    EXPECT_EQ(query.TempDataSetIndex("dpage_agedata"), -1);
    query.FreeTempDataSets();
    EXPECT_FALSE(query.TempDataSetExists("dgage_agedata"));
}

} // namespace tessik::test
