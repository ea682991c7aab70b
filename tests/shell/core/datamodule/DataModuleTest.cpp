// The data module's components and services: author lists, the open file's path, next identifiers,
// age-data categories, single-value look-ups, finding the posted row again, and the link queries.
#include <QDir>
#include "DataModuleFixture.h"
#include "platform/data/Errors.h"
#include "schema/Schema.h"
#include "shell/core/posting/PostingTables.h"

using namespace kolvik;
using namespace kolvik::test;
using vandra::data::ColumnType;
using vandra::data::DataError;

// Checks the data module apart from its posting rules. The DataModuleComponents tests need no
// database: they compare the module's fixed wiring, its answers while closed and the posting rule
// tables with exact names and counts, so a component or rule added to the module has to be added
// to the figures here. The DataModuleTest ones get a fresh database of each kind, insert rows with
// exec and then call the module's services or move its own tables and queries.
TEST(DataModuleComponents, HoldsEveryTableQueryAndDataSourceWithoutOpeningAnything)
{
    TdmGlobal dm;
    EXPECT_EQ(dm.tables().size(), 205);
    EXPECT_EQ(dm.queries().size(), 23);
    EXPECT_EQ(dm.findChildren<vandra::data::DataSource*>().size(), 220);
    EXPECT_FALSE(dm.Connected());
    for (const vandra::data::Table* t : dm.tables())
        EXPECT_FALSE(t->Active()) << t->objectName().toStdString();

    EXPECT_EQ(dm.dataSource("dsRmagma").DataSet(), dm.rigneous);
    EXPECT_EQ(dm.dataSource("dsTectset").DataSet(), &dm.table("tectobj"));
    EXPECT_EQ(dm.dataSource("dsEPSG_Canada").DataSet(), dm.EPSG_Canada);
    // findDataSource answers null for a name it does not have, whereas table() below throws.
    EXPECT_EQ(dm.findDataSource("dsFindStuff"), nullptr);
    EXPECT_EQ(dm.findDataSource("dsDatum"), nullptr);

    EXPECT_EQ(dm.dpname->MasterSource(), dm.dsDpgeol);
    EXPECT_EQ(dm.dpname->MasterFields(), "DEPNO");
    EXPECT_EQ(dm.table("dphform").MasterSource(), &dm.dataSource("dsDphostrx"));
    EXPECT_EQ(dm.table("dphform").MasterFields(), "DEPNO;RANK");
    // The links form a chain: prodmain's current record feeds the FindProdlinkDG query, and the
    // query's current row in turn selects the proddg record.
    EXPECT_EQ(dm.table("proddg").MasterSource(), &dm.dataSource("dsFindProdlinkDG"));
    EXPECT_EQ(dm.FindProdlinkDG->GetDataSource(), dm.dsProdmain);
    EXPECT_EQ(dm.QGetSVol->GetDataSource(), &dm.dataSource("dsSymsrc"));
    EXPECT_EQ(dm.dpname->IndexFieldNames(), "DEPNO;RANK");
    EXPECT_TRUE(dm.LookupTable->TableName().isEmpty());
    EXPECT_THROW(dm.table("nosuchtable"), DataError);
}

TEST(DataModuleComponents, AgeDataCategoryIgnoresCase)
{
    EXPECT_EQ(TdmGlobal::AgeDataCategoryIndex("HoSt RoCkS"), 2);
    EXPECT_EQ(TdmGlobal::AgeDataCategoryIndex("alteration signature"), 0);
    EXPECT_EQ(TdmGlobal::AgeDataCategoryIndex("related igneous rocks"), 5);
    // Only case is forgiven. The singular is not a category, so the answer is -1, which no real
    // index can be.
    EXPECT_EQ(TdmGlobal::AgeDataCategoryIndex("host rock"), -1);
}

TEST(DataModuleComponents, ServicesOnAClosedConnection)
{
    TdmGlobal dm;
    EXPECT_TRUE(dm.CurrentMdbPath().isEmpty());
    // An empty value is answered without touching the database.
    EXPECT_TRUE(dm.LookupValue("hostrock", "HOSTROCK", "", "HOSTCAT").isEmpty());
    // With no table to read, NextId throws instead of answering 1, the number an empty table would
    // give.
    EXPECT_THROW(dm.NextId("hostrock", "HOSTROCKID"), DataError);
    EXPECT_THROW(dm.Connect(), DataError);  // no database chosen
}

TEST(DataModuleComponents, RuleTablesNameNumberAndTextColumnsOfTheSchema)
{
    int zeroTables = 0, proportionTables = 0, rockTables = 0;
    for (const vandra::schema::Table& t : vandra::schema::vandraSchema().tables()) {
        const posting::TableRules rules = posting::tableRules(t.name);
        // The bool adds 0 or 1, so this counts tables that have the rule, not the columns it
        // lists.
        zeroTables += !rules.zeroToNull.isEmpty();
        for (const QString& column : rules.zeroToNull) {
            const vandra::schema::Column* c = t.field(column);
            // ASSERT rather than EXPECT, because the next check dereferences the column.
            ASSERT_NE(c, nullptr) << t.name.toStdString() << "." << column.toStdString();
            EXPECT_TRUE(c->stored() && c->type != ColumnType::Text && c->type != ColumnType::Memo &&
                        c->type != ColumnType::Boolean)
                << t.name.toStdString() << "." << column.toStdString();
        }
        // A column the schema lacks is given the type Other, so a misspelt name fails the
        // comparison instead of dereferencing null.
        for (const QString& column : rules.keepText)
            EXPECT_EQ(t.field(column) ? t.field(column)->type : ColumnType::Other, ColumnType::Text)
                << t.name.toStdString() << "." << column.toStdString();
        if (rules.proportionInitials) {
            ++proportionTables;
            EXPECT_TRUE(t.hasField("PROPORTION")) << t.name.toStdString();
        }
        if (rules.rockCategory) {
            ++rockTables;
            EXPECT_TRUE(t.hasField(rules.rockCategory->rockColumn)) << t.name.toStdString();
            EXPECT_TRUE(vandra::schema::vandraSchema().at(rules.rockCategory->lookupTable).hasField(
                rules.rockCategory->categoryColumn));
        }
        if (rules.numbering) {
            EXPECT_TRUE(t.hasField(rules.numbering->idColumn)) << t.name.toStdString();
        }
    }
    // The loop visits only tables of the schema, so rules filed under a misspelt table name would
    // never be looked at. They would show up only as a total that is too low.
    EXPECT_EQ(zeroTables, 21);
    EXPECT_EQ(proportionTables, 6);
    EXPECT_EQ(rockTables, 4);
}

TEST_P(DataModuleTest, ConnectionStringStaysForTheNextConnect)
{
    dm->dpgeol->Open();
    // The string cannot be changed while connected. The refused value must not replace the old one
    // either, which the comparison after Disconnect confirms.
    EXPECT_THROW(dm->SetConnectionString("File Name=other.udl"), vandra::data::DatasetStateError);
    dm->Disconnect();
    EXPECT_FALSE(dm->dpgeol->Active());
    EXPECT_EQ(dm->ConnectionString(), db->connectionString());
    dm->Connect();
    dm->Connect();  // already connected: nothing happens
    dm->dpgeol->Open();
    EXPECT_TRUE(dm->dpgeol->Active());
}

TEST_P(DataModuleTest, EveryFixedQueryRunsOnTheSchema)
{
    for (vandra::data::Query* q : dm->queries()) {
        if (q->SQLText().isEmpty())
            continue;
        // The tables are empty, so this shows that each database accepts the SQL with its names
        // and parameters, not that the rows are right.
        EXPECT_NO_THROW(q->Open()) << q->objectName().toStdString();
        q->Close();
    }
}

TEST_P(DataModuleTest, AuthorListJoinsAuthorsInRankOrder)
{
    // Reference 1 gets its authors in the order 2, 1, 3, so a list in insertion order would
    // wrongly start with Jones.
    exec({"INSERT INTO refmain (REFNO) VALUES (1)", "INSERT INTO refmain (REFNO) VALUES (2)",
          "INSERT INTO refmain (REFNO) VALUES (3)",
          "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (1, 2, 'Jones')",
          "INSERT INTO authors (REFNO, RANK, LASTNAME, FIRSTNAME) VALUES (1, 1, 'Smith', 'J.')",
          "INSERT INTO authors (REFNO, RANK, LASTNAME, FIRSTNAME) VALUES (1, 3, 'Brown', '')",
          "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (2, 1, 'Jones')"});
    // An empty first name is not NULL: it keeps its comma.
    EXPECT_EQ(dm->AuthorList(1), "Smith, J.; Jones; Brown, ");
    // Here FIRSTNAME is NULL, so neither a comma nor a blank follows the last name.
    EXPECT_EQ(dm->AuthorList(2), "Jones");
    EXPECT_EQ(dm->AuthorList(3), "");
    // A reference that does not exist gives the same empty list as one without authors, so callers
    // cannot tell the two apart.
    EXPECT_EQ(dm->AuthorList(0), "");
    // A read that holds the shared query open keeps it, at its row.
    dm->FindStuff->SetSQL({"select REFNO from refmain order by REFNO"});
    dm->FindStuff->Open();
    dm->FindStuff->Next();
    EXPECT_EQ(dm->AuthorList(2), "Jones");
    ASSERT_TRUE(dm->FindStuff->Active());
    // Next moved the cursor from reference 1 to 2. Finding 2 here shows that AuthorList neither
    // closed the query, replaced its SQL nor moved it.
    EXPECT_EQ(dm->FindStuff->FieldByName("REFNO")->AsInteger(), 2);
    dm->FindStuff->Close();

    exec({"INSERT INTO authors (REFNO, RANK, FIRSTNAME) VALUES (3, 1, 'A.')"});
    // This author has a first name but a NULL last name. The list is refused with an exception,
    // not built without the entry.
    EXPECT_THROW(dm->AuthorList(3), vandra::data::FieldValueError);
}

TEST_P(DataModuleTest, CurrentMdbPathIsTheOpenFileDatabase)
{
    // Both paths are normalised first, so a difference in separators or redundant parts does not
    // count.
    if (GetParam() == Kind::SQLite)
        EXPECT_EQ(QDir::cleanPath(dm->CurrentMdbPath()), QDir::cleanPath(db->sqlitePath()));
    else
        EXPECT_TRUE(dm->CurrentMdbPath().isEmpty());
    dm->Disconnect();
    EXPECT_TRUE(dm->CurrentMdbPath().isEmpty());
}

TEST_P(DataModuleTest, NextIdIsTheLargestPlusOneAndChecksNames)
{
    EXPECT_EQ(dm->NextId("hostrock", "HOSTROCKID"), 1);
    exec({"INSERT INTO hostrock (HOSTROCKID, HOSTROCK) VALUES (41, 'granite')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK) VALUES (7, 'basalt')"});
    // The largest number decides, not the last one inserted or the first gap: 41 and 7 are stored,
    // so the next is 41 + 1 = 42.
    EXPECT_EQ(dm->NextId("hostrock", "HOSTROCKID"), 42);
    EXPECT_EQ(dm->NextId("HOSTROCK", "hostrockid"), 42);
    // SQL cannot bind a table or column name as a parameter, so NextId has to reject text that is
    // more than a name. The count at the end shows that both rows are still there.
    EXPECT_THROW(dm->NextId("hostrock; DROP TABLE hostrock", "HOSTROCKID"), DataError);
    EXPECT_THROW(dm->NextId("hostrock", "HOSTROCKID) FROM hostrock; --"), DataError);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM hostrock").toInt(), 2);
}

TEST_P(DataModuleTest, LookupValueBindsTheValue)
{
    exec({"INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (1, 'granite', 'intrusive')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (2, 'O''Brien tuff', 'volcanic')",
          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK) VALUES (3, 'shale')"});
    EXPECT_EQ(dm->LookupValue("hostrock", "HOSTROCK", "granite", "HOSTCAT"), "intrusive");
    EXPECT_EQ(dm->LookupValue("hostrock", "HOSTROCK", "O'Brien tuff", "HOSTCAT"), "volcanic");
    // A row whose category is NULL and a value with no row at all, as in the next check, both
    // answer with empty text.
    EXPECT_EQ(dm->LookupValue("hostrock", "HOSTROCK", "shale", "HOSTCAT"), "");
    EXPECT_EQ(dm->LookupValue("hostrock", "HOSTROCK", "marble", "HOSTCAT"), "");
    // The quotes are part of the value, so it is compared as a whole with HOSTROCK and matches no
    // row.
    EXPECT_EQ(dm->LookupValue("hostrock", "HOSTROCK", "x' OR '1'='1", "HOSTCAT"), "");
    EXPECT_THROW(dm->LookupValue("hostrock", "NOCOLUMN", "granite", "HOSTCAT"), DataError);
    // The lookup just before this threw, and the query must be closed even then.
    EXPECT_FALSE(dm->QPickList->Active());
}

TEST_P(DataModuleTest, RelocateAfterPostFindsTheRowByItsKeyColumns)
{
    exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 1, 'Alpha')",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME) VALUES (1, 2, 'Beta')"});
    dm->dpgeol->Open();
    dm->dpname->Open();
    dm->dpname->Last();
    dm->dpname->Edit();
    dm->dpname->FieldByName("RANK")->SetAsInteger(0);  // now first in key order
    // The key changes from (1, 2) to (1, 0), so Beta now sorts before Alpha at (1, 1). A cursor
    // that kept its row number would end up on the wrong record.
    dm->dpname->Post();
    EXPECT_EQ(dm->dpname->FieldByName("DEPNAME")->AsString(), "Beta");
    EXPECT_EQ(dm->dpname->FieldByName("RANK")->AsInteger(), 0);

    // No key columns: the cursor stays where the post left it.
    dm->LookupTable->SetTableName("hostrock");
    exec({"INSERT INTO hostrock (HOSTROCKID, HOSTROCK) VALUES (1, 'granite')"});
    dm->LookupTable->Open();
    const int before = dm->LookupTable->RecNo();
    // Called directly, without a post, so RecNo can change only through the relocation itself.
    dm->RelocateAfterPost(*dm->LookupTable);
    EXPECT_EQ(dm->LookupTable->RecNo(), before);
}

TEST_P(DataModuleTest, ProductionLinksFollowTheCurrentRecordInNameOrder)
{
    exec({"INSERT INTO prodmain (PRODNO) VALUES (5)", "INSERT INTO dggeol (DGNO) VALUES (1)",
          "INSERT INTO dggeol (DGNO) VALUES (2)",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (1, 1, 'Zeta belt')",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (1, 2, 'Alpha alias')",
          "INSERT INTO dgname (DGNO, RANK, DGNAME) VALUES (2, 1, 'Kappa camp')",
          "INSERT INTO proddg (PRODNO, DGNO, PROPORTION, WHO) VALUES (5, 1, 0.25, 'XY')",
          "INSERT INTO proddg (PRODNO, DGNO, PROPORTION, WHO) VALUES (5, 2, 0.75, 'XY')"});
    dm->prodmain->Open();
    dm->FindProdlinkDG->Open();
    dm->table("proddg").Open();
    // Three names are stored for the two linked groups, but each group appears once, under its
    // name of rank 1.
    ASSERT_EQ(dm->FindProdlinkDG->RecordCount(), 2);
    // Kappa camp comes before Zeta belt although its DGNO is the higher one. If names of rank 2
    // counted, Alpha alias would be first.
    EXPECT_EQ(dm->FindProdlinkDG->FieldByName("DGNAME")->AsString(), "Kappa camp");
    EXPECT_EQ(dm->table("proddg").RecordCount(), 1);
    EXPECT_EQ(dm->table("proddg").FieldByName("DGNO")->AsInteger(), 2);
    // Moving the query is enough: proddg follows from DGNO 2 to DGNO 1 without being reopened.
    dm->FindProdlinkDG->Next();
    EXPECT_EQ(dm->FindProdlinkDG->FieldByName("DGNAME")->AsString(), "Zeta belt");
    EXPECT_EQ(dm->table("proddg").FieldByName("DGNO")->AsInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataModuleTest, bothKinds(), kindParamName);
