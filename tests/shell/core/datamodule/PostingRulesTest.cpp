// The posting rules, driven by one table of posting cases run on both database kinds, and the rules
// that need a record's history: unchanged records, defaults, new ages, the run-time lookup table,
// refused posts and calculated author lists.
#include "DataModuleFixture.h"
#include "platform/data/Errors.h"
#include "platform/text/Stamp.h"

using namespace kolvik;
using namespace kolvik::test;
using vandra::data::Table;

namespace {

using Values = QList<std::pair<QString, QVariant>>;
// Runs records through the posting rules and reads the result back with SQL, so what is checked is
// the database and not the dataset's buffer. Each PostCase is combined with both database kinds
// and goes through one test body that inserts the setup rows, appends a record, assigns its
// values, posts and compares. The PostingRulesTest tests below cover situations that need an
// existing row, a changed event handler or a failing post. The stamp takes its initials from the
// global UserInitials, so that must be set before Post.
const QVariant Null;  // an invalid QVariant: NULL

// One new record: rows the test inserts first, the values assigned after the record was inserted, and
// the values the database then holds.
struct PostCase {
    // Becomes part of the gtest parameter name through caseName, so it must be unique among the
    // cases and made of letters, digits and underscores only.
    const char* name;
    QStringList setup;
    const char* table;
    // The test opens no master table, so a detail record has to be given its key columns, such as
    // DEPNO, here.
    Values assigned;
    // Only the columns listed are compared, so one that matters to a case must be named. The stamp
    // columns are checked for every case by the test itself.
    Values stored;
    // Stands last with a default, so a case leaves it out unless the initials matter.
    const char* initials = "ABC";
};

// Objects at namespace scope in one file are initialised in the order they are defined. These
// lists and Null are copied into postCases, so they must stay above it.
const QStringList deposit{"INSERT INTO dpgeol (DEPNO) VALUES (1)"};
const QStringList production{"INSERT INTO prodmain (PRODNO) VALUES (1)", "INSERT INTO dggeol (DGNO) VALUES (1)"};
// Repeats the deposit row because a case takes a single setup list.
const QStringList granite{"INSERT INTO dpgeol (DEPNO) VALUES (1)",
                          "INSERT INTO hostrock (HOSTROCKID, HOSTROCK, HOSTCAT) VALUES (1, 'granite', 'intrusive')"};

// Many cases differ from a neighbour in one point, to show where a rule ends. A HOWFAR of 0
// becomes NULL in dptstruc but stays in dpctry, so the zero rule goes by table as well as column.
// In proddg a NULL PROPORTION clears the initials xy, a PROPORTION of 0.0 with empty initials
// takes the user's ABC, and 0.25 with xy stores XY, so zero counts as a value there and NULL does
// not.
const QList<PostCase> postCases{
    {"EmptyTextIsNullOneBlankStays", deposit, "dpname",
     {{"DEPNO", 1}, {"RANK", 1}, {"DEPNAME", ""}, {"NAMETYPE", " "}},
     {{"DEPNAME", Null}, {"NAMETYPE", " "}}},
    {"EmptyMemoIsNull", deposit, "dpcomment", {{"DEPNO", 1}, {"RANK", 1}, {"COMMENTS", ""}}, {{"COMMENTS", Null}}},
    {"MapIdKeepsEmptyText", {}, "ntsmaps", {{"MAPID", ""}, {"NTSNAME", ""}}, {{"MAPID", ""}, {"NTSNAME", Null}}},
    {"ListedZerosAreNullMissingYesNoFalse", {}, "prodmain",
     {{"PRODNO", 1}, {"TONNAGE", 0.0}, {"STAYEAR", 0}, {"REFNO", 0}, {"ENDYEAR", 1999}},
     {{"TONNAGE", Null}, {"STAYEAR", Null}, {"REFNO", Null}, {"ENDYEAR", 1999}, {"NOTRECMD", false}}},
    {"NonZeroTonnageStays", {}, "prodmain", {{"PRODNO", 1}, {"TONNAGE", 0.5}}, {{"TONNAGE", 0.5}}},
    {"HowfarZeroIsNullInStructures", deposit, "dptstruc", {{"DEPNO", 1}, {"RANK", 1}, {"HOWFAR", 0.0}},
     {{"HOWFAR", Null}}},
    {"HowfarZeroStaysInCountries", deposit, "dpctry", {{"DEPNO", 1}, {"RANK", 1}, {"HOWFAR", 0.0}}, {{"HOWFAR", 0.0}}},
    {"CoordinateZeroStays", {}, "dpgeol", {{"DEPNO", 2}, {"LATDEG", 0}},
     {{"LATDEG", 0}, {"LLCOMPUTED", false}}},
    {"MineStartYearZeroStays", {}, "mine", {{"MINENO", 1}, {"STAYEAR", 0}, {"REFNO", 0}},
     {{"STAYEAR", 0}, {"REFNO", 0}}},
    {"DepositTypeReferenceZeroIsNull", deposit, "dpdeptyp", {{"DEPNO", 1}, {"RANK", 1}, {"REFNO", 0}},
     {{"REFNO", Null}}},
    {"AgeReferenceZeroStays", deposit, "dpradage", {{"DEPNO", 1}, {"RANK", 1}, {"REFNO", 0}},
     {{"REFNO", 0}, {"TWOSIGMA", false}}},
    {"SourceFlagsNullFalseTrueStays", deposit, "dprefx",
     {{"DEPNO", 1}, {"REFNO", 3}, {"RANK", 1}, {"HOSTRSC", true}},
     {{"HOSTRSC", true}, {"DEPTPSC", false}, {"ASSAYSRC", false}}},
    {"ProportionNullClearsInitials", production, "proddg", {{"PRODNO", 1}, {"DGNO", 1}, {"WHO", "xy"}},
     {{"WHO", Null}, {"PROPORTION", Null}}},
    {"ProportionZeroTakesUserInitials", production, "proddg",
     {{"PRODNO", 1}, {"DGNO", 1}, {"PROPORTION", 0.0}, {"WHO", ""}}, {{"WHO", "ABC"}, {"PROPORTION", 0.0}}},
    {"TypedInitialsUpperCased", production, "proddg",
     {{"PRODNO", 1}, {"DGNO", 1}, {"PROPORTION", 0.25}, {"WHO", "xy"}}, {{"WHO", "XY"}}},
    {"LongInitialsCutToTheirColumns", production, "proddg",
     {{"PRODNO", 1}, {"DGNO", 1}, {"PROPORTION", 0.5}}, {{"WHO", "ABCDE"}, {"REVWHO", "ABCDE"}}, "ABCDEFGH"},
    {"RockCategoryFromItsLookup", granite, "dphostrx", {{"DEPNO", 1}, {"RANK", 1}, {"HOSTROCK", "granite"}},
     {{"HOSTCAT", "intrusive"}, {"AGEDATA", false}}},
    {"TypedCategoryStays", granite, "dphostrx",
     {{"DEPNO", 1}, {"RANK", 1}, {"HOSTROCK", "granite"}, {"HOSTCAT", "volcanic"}}, {{"HOSTCAT", "volcanic"}}},
    {"UnlistedRockHasNoCategory", granite, "dphostrx",
     {{"DEPNO", 1}, {"RANK", 1}, {"HOSTROCK", "marble"}, {"HOSTCAT", ""}}, {{"HOSTCAT", Null}}},
    {"EmptyRockIsNullWithNullCategory", granite, "dphostrx", {{"DEPNO", 1}, {"RANK", 1}, {"HOSTROCK", ""}},
     {{"HOSTROCK", Null}, {"HOSTCAT", Null}}},
    {"IgneousRockCategory",
     {"INSERT INTO dggeol (DGNO) VALUES (1)",
      "INSERT INTO rigneous (RIGNEOUSID, RIGNEOUS, IGNCAT) VALUES (1, 'porphyry', 'felsic')"},
     "dgignrx", {{"DGNO", 1}, {"RANK", 1}, {"RIGNEOUS", "porphyry"}}, {{"IGNCAT", "felsic"}}},
    {"NumberedLookupTakesLargestPlusOne", {"INSERT INTO hostrock (HOSTROCKID, HOSTROCK) VALUES (41, 'granite')"},
     "hostrock", {{"HOSTROCK", "basalt"}, {"LONGDESC", ""}}, {{"HOSTROCKID", 42}, {"LONGDESC", Null}}},
    {"NumberedLookupStartsAtOne", {}, "rigneous", {{"RIGNEOUS", "dacite"}}, {{"RIGNEOUSID", 1}}},
    {"NumberedLookupKeepsAGivenId", {}, "hostrock", {{"HOSTROCKID", 7}, {"HOSTROCK", "tuff"}},
     {{"HOSTROCKID", 7}}},
};

// The stored value as the case writes it: yes/no from 0/1 or 'T'/'F', numbers as numbers.
void expectStored(const QVariant& actual, const QVariant& expected, const QString& column)
{
    // An invalid expected value asks for NULL, and empty text in the database does not satisfy it.
    if (!expected.isValid()) {
        EXPECT_TRUE(actual.isNull()) << column.toStdString() << " holds " << actual.toString().toStdString();
        return;
    }
    // A NULL converts to 0, false or empty text, so without this stop it would pass as a stored 0,
    // as in the LATDEG case.
    ASSERT_FALSE(actual.isNull()) << column.toStdString() << " is NULL";
    // The type written in the case picks the comparison, because the two databases may return
    // different types for one column. Writing 0, 0.0 or false in a case is therefore a real
    // choice.
    switch (expected.typeId()) {
    case QMetaType::Bool:
        EXPECT_EQ(actual.toString() == "T" || actual.toString() == "1" || actual.toString() == "true",
                  expected.toBool())
            << column.toStdString();
        break;
    case QMetaType::Int:
        EXPECT_EQ(actual.toInt(), expected.toInt()) << column.toStdString();
        break;
    case QMetaType::Double:
        EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble()) << column.toStdString();
        break;
    default:
        EXPECT_EQ(actual.toString(), expected.toString()) << column.toStdString();
    }
}

// Goes through the fields in the listed order, after the record exists, so even an empty text or a
// zero counts as a change made by the user and not as a default.
void assign(Table& table, const Values& values)
{
    for (const auto& [column, value] : values) {
        if (value.isValid())
            table.FieldByName(column)->SetValue(value);
        else
            table.FieldByName(column)->Clear();
    }
}

// Derives from DataModuleFixture and not from DataModuleTest, whose parameter is a bare Kind. Here
// the kind is one half of a pair with the case.
class PostingCases : public DataModuleFixture,
                     public ::testing::WithParamInterface<std::tuple<Kind, PostCase>> {
protected:
    Kind kindUnderTest() const override { return std::get<0>(GetParam()); }
};

// The kind comes first in the name because every case runs once for each kind, and gtest requires
// the names to differ.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Kind, PostCase>>& info)
{
    return vandra::test::kindName(std::get<0>(info.param)).toStdString() + "_" + std::get<1>(info.param).name;
}

} // namespace

TEST_P(PostingCases, NewRecordIsWrittenByTheRules)
{
    const PostCase& c = std::get<1>(GetParam());
    exec(c.setup);
    // Replaces the initials set by the fixture. It has to come before Post, which is when the
    // stamp is written.
    UserInitials = QString::fromLatin1(c.initials);
    Table& table = dm->table(c.table);
    table.Open();
    table.Append();
    assign(table, c.assigned);
    // One stamp is taken on each side of the post, and REVDATE has to lie between them. Comparing
    // with a single stamp would fail whenever the clock moved on to the next value during Post.
    const QString before = vandra::text::revisionStampNow();
    table.Post();
    const QString after = vandra::text::revisionStampNow();

    // The posted row, found by its first key column.
    const QString key = table.IndexFieldNames().split(';').first();
    // Read from the record after Post and not from the assigned list, since a rule may fill in or
    // change a column while posting.
    const QVariant keyValue = table.FieldByName(key)->Value();
    const auto stored = [&](const QString& column) {
        // The names are put into the text and only the key value is bound. The first key column is
        // enough because the database is fresh and holds few rows.
        return dm->Database1.scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, c.table, key), {keyValue});
    };
    for (const auto& [column, value] : c.stored)
        expectStored(stored(column), value, column);
    // The stamp column takes five characters: ABCDEFGH is stored as ABCDE, while ABC stays whole.
    EXPECT_EQ(stored("REVWHO").toString(), QString::fromLatin1(c.initials).left(5));
    const QString stamp = stored("REVDATE").toString();
    // Compared as text, which works because the stamps have a fixed length and sort in order of
    // time.
    EXPECT_TRUE(stamp >= before && stamp <= after) << stamp.toStdString();
    EXPECT_TRUE(stored("RELDATE").isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, PostingCases, ::testing::Combine(bothKinds(), ::testing::ValuesIn(postCases)),
                         caseName);

// Adds nothing to the fixture. Its own suite name lets these tests be instantiated here, apart
// from those of DataModuleTest.
class PostingRulesTest : public DataModuleTest {};

TEST_P(PostingRulesTest, UnchangedRecordIsWrittenUntouched)
{
    exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)",
          "INSERT INTO dpname (DEPNO, RANK, DEPNAME, REVWHO, REVDATE) VALUES (1, 1, '', 'OLD', '200001010000')"});
    dm->dpgeol->Open();
    dm->dpname->Open();
    // Edit and Post with nothing assigned between them. The stored row has an empty DEPNAME and an
    // old stamp, both of which the rules would replace if they ran.
    dm->dpname->Edit();
    dm->dpname->Post();
    EXPECT_EQ(scalar("SELECT DEPNAME FROM dpname").toString(), "");
    // Needed beside the check above, because a NULL also converts to empty text.
    EXPECT_FALSE(scalar("SELECT DEPNAME FROM dpname").isNull());
    EXPECT_EQ(scalar("SELECT REVWHO FROM dpname").toString(), "OLD");
    EXPECT_EQ(scalar("SELECT REVDATE FROM dpname").toString(), "200001010000");
}

TEST_P(PostingRulesTest, RecordSetOnlyByItsDefaultsHasNoStamp)
{
    exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)"});
    dm->dpgeol->Open();
    dm->dpname->Open();
    // Values set in this handler are defaults and do not mark the record as modified, so the rules
    // leave it alone: the empty DEPNAME does not become NULL and no stamp is written.
    dm->dpname->OnNewRecord = [](vandra::data::Dataset& d) {
        d.FieldByName("RANK")->SetAsInteger(1);
        d.FieldByName("DEPNAME")->SetAsString("");
    };
    dm->dpname->Insert();
    dm->dpname->Post();
    // The test never sets DEPNO. The new record takes it from the current dpgeol row through the
    // master link.
    EXPECT_EQ(scalar("SELECT DEPNO FROM dpname").toInt(), 1);
    EXPECT_FALSE(scalar("SELECT DEPNAME FROM dpname").isNull());
    EXPECT_TRUE(scalar("SELECT REVWHO FROM dpname").isNull());
    EXPECT_TRUE(scalar("SELECT REVDATE FROM dpname").isNull());
}

TEST_P(PostingRulesTest, NewRadiometricAgePostedAtOnceIsStamped)
{
    exec({"INSERT INTO dggeol (DGNO) VALUES (1)"});
    dm->dggeol->Open();
    Table& ages = dm->table("dgradage");
    ages.Open();
    ages.OnNewRecord = [](vandra::data::Dataset& d) { d.FieldByName("RANK")->SetAsInteger(1); };
    ages.Insert();
    EXPECT_FALSE(ages.FieldByName("TWOSIGMA")->AsBoolean());
    // The test has assigned nothing since Insert, yet the record counts as modified, unlike the
    // one in the test before. Setting TWOSIGMA to false on a new age is a change and not a
    // default, so the post is stamped.
    EXPECT_TRUE(ages.Modified());
    ages.Post();
    expectStored(scalar("SELECT TWOSIGMA FROM dgradage"), false, "TWOSIGMA");
    EXPECT_EQ(scalar("SELECT REVWHO FROM dgradage").toString(), "ABC");
    EXPECT_EQ(scalar("SELECT REVDATE FROM dgradage").toString().size(), 12);
}

TEST_P(PostingRulesTest, RunTimeLookupTableNumbersByExactNameAndOnlyStamps)
{
    exec({"INSERT INTO hostrock (HOSTROCKID, HOSTROCK, REVWHO) VALUES (3, 'granite', 'OLD')"});
    Table& lookupTable = *dm->LookupTable;
    lookupTable.SetTableName("hostrock");
    lookupTable.Open();
    lookupTable.Append();
    lookupTable.FieldByName("HOSTROCK")->SetAsString("basalt");
    lookupTable.FieldByName("LONGDESC")->SetAsString("");
    lookupTable.Post();
    // The largest number stored is 3, so the new row gets 3 + 1 = 4.
    EXPECT_EQ(scalar("SELECT HOSTROCKID FROM hostrock WHERE HOSTROCK = 'basalt'").toInt(), 4);
    EXPECT_EQ(scalar("SELECT LONGDESC FROM hostrock WHERE HOSTROCK = 'basalt'").toString(), "");
    // The module's own hostrock table turns an empty LONGDESC into NULL, as one of the posting
    // cases shows. Through LookupTable the same column keeps its empty text.
    EXPECT_FALSE(scalar("SELECT LONGDESC FROM hostrock WHERE HOSTROCK = 'basalt'").isNull());
    EXPECT_EQ(scalar("SELECT REVWHO FROM hostrock WHERE HOSTROCK = 'basalt'").toString(), "ABC");

    ASSERT_TRUE(lookupTable.Locate("HOSTROCK", "granite"));
    lookupTable.Edit();
    lookupTable.FieldByName("LONGDESC")->SetAsString("coarse");
    lookupTable.Post();
    // An existing row keeps its number when changed. Only the stamp moves from OLD to ABC.
    EXPECT_EQ(scalar("SELECT HOSTROCKID FROM hostrock WHERE HOSTROCK = 'granite'").toInt(), 3);
    EXPECT_EQ(scalar("SELECT REVWHO FROM hostrock WHERE HOSTROCK = 'granite'").toString(), "ABC");
    lookupTable.Close();

    // Named in another case: no numbering, only the stamp. (The rule is run by hand: what the database
    // then does with the NULL key differs between the kinds.)
    lookupTable.SetTableName("HOSTROCK");
    lookupTable.Open();
    lookupTable.Append();
    lookupTable.FieldByName("HOSTROCK")->SetAsString("shale");
    lookupTable.BeforePost(lookupTable);
    EXPECT_TRUE(lookupTable.FieldByName("HOSTROCKID")->IsNull());
    EXPECT_EQ(lookupTable.FieldByName("REVWHO")->AsString(), "ABC");
    // Only the rule has run so far, so the record is still pending and is dropped here without
    // reaching the database.
    lookupTable.Cancel();
}

TEST_P(PostingRulesTest, EmptyLookupKeyBecomesNullAndTheDatabaseRefusesIt)
{
    Table& commodity = dm->table("commodity");
    commodity.Open();
    commodity.Append();
    commodity.FieldByName("COMMODITY")->SetAsString("");
    commodity.FieldByName("LONGDESC")->SetAsString("nothing");
    EXPECT_THROW(commodity.Post(), vandra::data::DatabaseError);
    // The rule's change stays in the record after the refusal: the field now holds NULL and not
    // the empty text that was typed.
    EXPECT_TRUE(commodity.FieldByName("COMMODITY")->IsNull());
    // The dataset is still inserting after the failed post, so the record can be corrected or, as
    // here, cancelled.
    EXPECT_EQ(commodity.State(), vandra::data::DatasetState::Insert);
    commodity.Cancel();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM commodity").toInt(), 0);
}

// EPSG_Canada has no key: a code of 0 is stored as NULL, and the row can still be found and changed.
TEST_P(PostingRulesTest, EpsgCodeZeroIsStoredAsNull)
{
    Table& epsg = *dm->EPSG_Canada;
    epsg.Open();
    epsg.Append();
    epsg.FieldByName("DIGITIZED_EPSG")->SetAsInteger(0);
    epsg.FieldByName("COORD_REFSYSNAME")->SetAsString("unknown system");
    // ASSERT, because the second half edits the row this post stores.
    ASSERT_NO_THROW(epsg.Post());
    EXPECT_TRUE(scalar("SELECT DIGITIZED_EPSG FROM EPSG_Canada WHERE COORD_REFSYSNAME = 'unknown system'").isNull());
    EXPECT_EQ(scalar("SELECT REVWHO FROM EPSG_Canada").toString(), "ABC");

    // Edit follows without a Locate, so the cursor must still be on the row just posted, although
    // its code is NULL.
    epsg.Edit();
    epsg.FieldByName("LONGDESC")->SetAsString("no code");
    ASSERT_NO_THROW(epsg.Post());
    // Still one row: the second post changed the stored record and did not add another.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EPSG_Canada").toInt(), 1);
    EXPECT_EQ(scalar("SELECT LONGDESC FROM EPSG_Canada").toString(), "no code");
}

TEST_P(PostingRulesTest, AuthorsAreCalculatedFromTheReferenceAndCutToWidth)
{
    exec({"INSERT INTO dpgeol (DEPNO) VALUES (1)", "INSERT INTO refmain (REFNO) VALUES (5)",
          "INSERT INTO refmain (REFNO) VALUES (6)", "INSERT INTO refmain (REFNO) VALUES (9)",
          "INSERT INTO authors (REFNO, RANK, LASTNAME, FIRSTNAME) VALUES (5, 1, 'Smith', 'J.')",
          "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (9, 1, 'Volume')",
          "INSERT INTO dpref (DEPNO, REFNO) VALUES (1, 5)", "INSERT INTO dpref (DEPNO, REFNO) VALUES (1, 6)",
          "INSERT INTO symsrc (REFNO, SYMPREFNO) VALUES (5, 9)", "INSERT INTO mine (MINENO) VALUES (1)"});
    // QString::arg fills both places marked %1, so rank 7 becomes Author7. The full list has 9
    // names of 11 characters, 21 of 12 and 29 separators of 2, which makes 99 + 252 + 58 = 409
    // characters, meant to exceed the field.
    for (int rank = 1; rank <= 30; ++rank)
        exec({QString("INSERT INTO authors (REFNO, RANK, LASTNAME, FIRSTNAME) VALUES (6, %1, 'Author%1', 'A.')")
                  .arg(rank)});
    dm->dpgeol->Open();
    Table& dpref = dm->table("dpref");
    dpref.Open();
    EXPECT_EQ(dpref.FieldByName("AUTHORS")->AsString(), "Smith, J.");
    dpref.Next();
    const QString cut = dpref.FieldByName("AUTHORS")->AsString();
    EXPECT_EQ(cut.size(), dpref.FieldByName("AUTHORS")->Size());
    // The size check alone would accept any text of that length. This one shows that the end was
    // cut off and the beginning kept.
    EXPECT_TRUE(dm->AuthorList(6).startsWith(cut));

    dm->refmain->Open();
    Table& symsrc = dm->table("symsrc");
    symsrc.Open();
    // The symsrc row has REFNO 5 and SYMPREFNO 9. Volume is the author of 9, so the list follows
    // SYMPREFNO; REFNO would have given Smith, J.
    EXPECT_EQ(symsrc.FieldByName("AUTHORS")->AsString(), "Volume");

    // A NULL REFNO is looked up as reference 0, which has no authors.
    exec({"INSERT INTO refmain (REFNO) VALUES (0)",
          "INSERT INTO authors (REFNO, RANK, LASTNAME) VALUES (0, 1, 'Nobody')"});
    // Reference 0 was given an author so that the lookup shows. Otherwise the list would be empty
    // whether NULL was read as 0 or skipped.
    dm->mine->Open();
    EXPECT_EQ(dm->mine->FieldByName("AUTHORS")->AsString(), "Nobody");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PostingRulesTest, bothKinds(), kindParamName);
