// The schema description: its tables as listed, the twin rule, and the self-check.
#include <gtest/gtest.h>

#include "platform/ui/QtPrinters.h"

#include "schema/ColumnCaptions.h"
#include "schema/ColumnText.h"
#include "schema/FieldDefs.h"
#include "schema/Metadata.h"
#include "schema/Relations.h"
#include "schema/Schema.h"

using namespace vandra::schema;

namespace {

// Lists all declared fields in order, including lookup and calculated ones, which have no column
// in the database.
QStringList fieldNames(const Table& t)
{
    QStringList names;
    for (const Column& c : t.fields)
        names << c.name;
    return names;
}

// Splits on spaces and drops empty parts, so the long lists below can be written as several joined
// literals without care for a doubled or trailing space.
QStringList names(const QString& list)
{
    return list.split(' ', Qt::SkipEmptyParts);
}

} // namespace

TEST(SchemaDescription, HoldsTheDataModulesTablesWithTheirCursorsAndEvents)
{
    const Schema& s = vandraSchema();
    int statics = 0, beforePost = 0, afterPost = 0, calc = 0, lookups = 0, metadata = 0;
    QStringList afterInsert;
    for (const Table& t : s.tables()) {
        // A comparison counts as 0 or 1, so the counters add up how many tables have each
        // property. Events are bit flags, and one table can be counted under several of them.
        statics += t.cursor == Cursor::Static;
        beforePost += (t.events & BeforePost) != 0;
        afterPost += (t.events & AfterPost) != 0;
        calc += (t.events & CalcFields) != 0;
        lookups += t.role == Role::Lookup;
        metadata += t.role == Role::Service;
        if (t.events & AfterInsert)
            afterInsert << t.name;
    }
    // These totals guard the whole description: adding or removing a table, or changing its
    // cursor, role or events, must be matched here. The 204 tables and 76 lookups also return as
    // row counts in the database tests.
    EXPECT_EQ(s.tables().size(), 204);
    EXPECT_EQ(statics, 75);
    EXPECT_EQ(beforePost, 197);  // and LookupTable, which is no table of the schema
    EXPECT_EQ(afterPost, 99);
    EXPECT_EQ(calc, 12);
    // The names appear in the order of the schema's table list, so the deposit table stands before
    // its group twin.
    EXPECT_EQ(afterInsert, QStringList({"dpradage", "dgradage"}));
    EXPECT_EQ(lookups, 76);
    EXPECT_EQ(metadata, 7);
}

TEST(SchemaDescription, OrdersColumnsAsListedWithTheStampAfterTheStoredColumns)
{
    const Schema& s = vandraSchema();
    struct Case {
        const char* table;
        const char* fields;
    };
    // In each list the stamp REVWHO, REVDATE, RELDATE follows the stored columns, and lookup or
    // calculated fields such as PUBYEAR, AUTHORS and TITLE come after it. COMPONENT in resmain is
    // the exception.
    const Case cases[] = {
        {"dpname", "DEPNO RANK DEPNAME NAMETYPE REVWHO REVDATE RELDATE"},
        {"dpref", "DEPNO REFNO REVWHO REVDATE RELDATE PUBYEAR AUTHORS TITLE"},
        {"resmain", "RESNO ESTYEAR ESTMONTH ESTDAY TONNAGE TONUNITS PRODUCT RESPROD NOTRECMD RESCAT CONTAINED ADDEDTO "
                    "REFNO REVWHO REVDATE RELDATE PUBYEAR AUTHORS TITLE COMPONENT"},
        {"symsrc", "REFNO SYMPREFNO CHAPTER SECTN PART STARTPAGE ENDPAGE REVWHO REVDATE RELDATE AUTHORS"},
        {"contctry", "CONTINNT COUNTRY LONGDESC REVWHO REVDATE RELDATE"},
        {"commodity", "COMMODITY LONGDESC REVWHO REVDATE RELDATE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fieldNames(s.at(c.table)), names(c.fields)) << c.table;
    // The stored COMPONENT of resmain follows the lookup and calculated fields.
    EXPECT_TRUE(s.at("resmain").fields.last().stored());
}

TEST(SchemaDescription, CarriesTypesFormatsRangesAndLookups)
{
    const Table& dpgeol = vandraSchema().at("dpgeol");
    const Column* latmin = dpgeol.field("LATMIN");
    // field() gives a null pointer for an unknown name, so this must hold before the pointer is
    // used.
    ASSERT_TRUE(latmin);
    EXPECT_EQ(latmin->type, ColumnType::SmallInt);
    EXPECT_EQ(latmin->displayFormat, "00");
    // Minutes run from 0 to 59, while degrees of longitude may reach 180.
    EXPECT_EQ(latmin->minValue, 0.0);
    EXPECT_EQ(latmin->maxValue, 59.0);
    EXPECT_EQ(dpgeol.field("LONGDEG")->maxValue, 180.0);
    EXPECT_EQ(dpgeol.field("LLCOMPUTED")->type, ColumnType::Boolean);

    // MINSTYL has no column of its own. Its value is found by taking MINSTLRK from the current row
    // and searching dgminstl for the row with that RANK.
    const Column* style = vandraSchema().at("dgcftmin").field("MINSTYL");
    EXPECT_EQ(style->kind, FieldKind::Lookup);
    EXPECT_EQ(style->lookupDataset, "dgminstl");
    EXPECT_EQ(style->lookupKeyField, "RANK");
    EXPECT_EQ(style->keyField, "MINSTLRK");
    EXPECT_EQ(style->size, 35);

    // fieldDefs turns the description into the definitions used by the data layer. The kind and
    // size of a calculated field have to survive that step.
    const auto defs = fieldDefs("dpradage");
    const auto authors = std::find_if(defs.begin(), defs.end(), [](const auto& d) { return d.name == "AUTHORS"; });
    // Checks that the search found something before the iterator is dereferenced; end() points at
    // no element.
    ASSERT_NE(authors, defs.end());
    EXPECT_EQ(authors->kind, FieldKind::Calculated);
    EXPECT_EQ(authors->size, 255);
}

// The display widths as the lookup tables list them, and no others.
TEST(SchemaDescription, GivesDisplayWidthsExactlyWhereListed)
{
    // Builds the full expected list as text, such as "method.LONGDESC=254". Comparing whole lists
    // finds a missing width as well as one set where none belongs.
    QStringList listed{"contctry.COUNTRY=35"};
    for (const char* table : {"method", "minstyl", "metgrade", "mineral", "hstruc", "objloc", "metsig", "protolth",
                              "mdepset", "mseries"})
        listed << QString(table) + ".LONGDESC=254";
    QStringList found;
    // A width of 0 means that the description gives none, so such columns are left out.
    for (const Table& t : vandraSchema().tables())
        for (const Column& c : t.fields)
            if (c.displayWidth > 0)
                found << QString("%1.%2=%3").arg(t.name, c.name).arg(c.displayWidth);
    // Both lists are sorted because the order of the tables does not matter for this check.
    listed.sort();
    found.sort();
    EXPECT_EQ(found, listed);

    const auto defs = fieldDefs("contctry");
    const auto country = std::find_if(defs.begin(), defs.end(), [](const auto& d) { return d.name == "COUNTRY"; });
    ASSERT_NE(country, defs.end());
    // The display width is separate from the storage size: COUNTRY is shown 35 wide but can hold
    // 255 characters.
    EXPECT_EQ(country->displayWidth, 35);
    EXPECT_EQ(country->size, 255);
}

TEST(SchemaDescription, ReadsByTheKeyAndLeavesEpsgWithoutOne)
{
    const Schema& s = vandraSchema();
    // dgsdim is read in rank order within a shape, like dpsdim.
    EXPECT_EQ(s.at("dgsdim").indexFieldNames, QStringList({"DGNO", "DGSRANK", "RANK"}));
    // The primary key equals the read order, so the dimensions of one shape are told apart by RANK
    // and read in that order.
    EXPECT_EQ(s.at("dgsdim").primaryKey, QStringList({"DGNO", "DGSRANK", "RANK"}));
    EXPECT_EQ(s.at("dpsdim").indexFieldNames, QStringList({"DEPNO", "DPSRANK", "RANK"}));
    // EPSG_Canada has no key: its rows are identified by the database's row identity.
    EXPECT_TRUE(s.at("EPSG_Canada").indexFieldNames.isEmpty());
    EXPECT_TRUE(s.at("EPSG_Canada").primaryKey.isEmpty());
    const Table& digitized = s.at("dgdigitized");
    // Resolves the lookup of DIGITIZED_EPSG to the table and column its values come from. It works
    // for EPSG_Canada although that table has no key.
    const auto [lookupTable, lookupColumn] = lookupSource(s, digitized, *digitized.field("DIGITIZED_EPSG"));
    EXPECT_EQ(lookupTable, "EPSG_Canada");
    EXPECT_EQ(lookupColumn, "DIGITIZED_EPSG");
    // The read order follows the key and not the column order: contctry lists CONTINNT first but
    // is read by COUNTRY.
    EXPECT_EQ(s.at("contctry").indexFieldNames, QStringList({"COUNTRY"}));
    // EPSG_Canada is the single exception; any other table without a read order is an error.
    for (const Table& t : s.tables()) {
        if (t.name != "EPSG_Canada")
            EXPECT_FALSE(t.indexFieldNames.isEmpty()) << t.name.toStdString();
    }
}

TEST(SchemaDescription, LinksDetailsToTheirMasters)
{
    const Schema& s = vandraSchema();
    struct Case {
        const char* table;
        const char* master;
        QStringList masterFields;
    };
    // masterFields names the columns on the master's side. For dpcproto that means DEPNO and RANK
    // of dpctryrx, although its own column is called DPCRANK. dpdg and dpmine have no master, so
    // both entries are empty.
    const Case cases[] = {
        {"dpcproto", "dpctryrx", {"DEPNO", "RANK"}}, {"dghstrat", "dghostrx", {"DGNO", "RANK"}},
        {"dprefx", "dpref", {"DEPNO", "REFNO"}},     {"dgsdim", "dgshape", {"DGNO", "RANK"}},
        {"prodrefx", "prodmain", {"PRODNO", "REFNO"}}, {"resdp", "FindReslinkDP", {"RESNO", "DEPNO"}},
        {"svolsrc", "refmain", {"REFNO"}},             {"dghostnm", "dggeol", {"DGNO"}},
        {"dpdg", "", {}},                              {"dpmine", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s.at(c.table).master, c.master) << c.table;
        EXPECT_EQ(s.at(c.table).masterFields, c.masterFields) << c.table;
    }
}

TEST(SchemaDescription, EveryStoredColumnHasACaption)
{
    // Captions are looked up by column name alone, so a column name used in several tables needs
    // one caption for all of them.
    for (const Table& t : vandraSchema().tables())
        for (const Column& c : t.storedColumns())
            EXPECT_TRUE(hasColumnCaption(c.name)) << t.name.toStdString() << "." << c.name.toStdString();
}

// The group tables as the schema lists them, written out here independently of the naming rule.
TEST(TwinRule, ReproducesTheGroupTables)
{
    const Schema& s = vandraSchema();
    struct Case {
        const char* table;
        const char* fields;
        const char* key;
        Cursor cursor;
    };
    // Each case gives a group table's complete field list, its read order and its cursor. The
    // texts are written by hand because deriving them from the deposit tables would only compare
    // the naming rule with itself.
    const Case cases[] = {
        {"dggeol",
         "DGNO DEPCLAN GEOLPROV GSUBPROV GDISTRICT LONGDEG LONGMIN LONGSEC EW LATDEG LATMIN LATSEC NS LONGDD LATDD "
         "DATUM OBJLOC HOWLOC ACCURACY LLCOMPUTED REVWHO REVDATE RELDATE", "DGNO", Cursor::Static},
        {"dgname", "DGNO RANK DGNAME NAMETYPE REVWHO REVDATE RELDATE", "DGNO RANK", Cursor::Static},
        {"dgctry", "DGNO RANK COUNTRY PROVSTATE NEARCITY SUBPROV HOWFAR FARUNITS DIRFROM REVWHO REVDATE RELDATE",
         "DGNO RANK", Cursor::Keyset},
        {"dgstatus", "DGNO RANK DGSTAT ESTSIZE COMMENTS REVWHO REVDATE RELDATE", "DGNO RANK", Cursor::Keyset},
        {"dgrefx",
         "DGNO REFNO RANK CHAPTER STARTPAGE ENDPAGE DEPTPSC HOSTRSC CTRYRSC TECTSETSC GEOLPROVSC DGSTATSC LOCSC "
         "COMMSC HOSTNAMSC CTRYSC NAMESC MNRLGYSC GEOLAGESC METSIGSC ALTSIGSC CFEATSC RIGNRSC TSTRUCSC ASSAYSRC "
         "REVWHO REVDATE RELDATE", "DGNO REFNO RANK", Cursor::Static},
        {"dgsdim", "DGNO DGSRANK RANK DIMENSION DIMUNITS DIMCAT REVWHO REVDATE RELDATE", "DGNO DGSRANK RANK",
         Cursor::Keyset},
        {"dgcproto", "DGNO DGCRANK RANK PROTOLTH PROTOQUL PROTONAM REVWHO REVDATE RELDATE", "DGNO DGCRANK RANK",
         Cursor::Keyset},
        {"dgcftmin", "DGNO CFEATRK MINSTLRK REVWHO REVDATE RELDATE MINSTYL", "DGNO CFEATRK MINSTLRK",
         Cursor::Static},
        {"dgmetsig", "DGNO RANK METSIG AGEDATA REVWHO REVDATE RELDATE", "DGNO RANK", Cursor::Static},
        {"dgradage",
         "DGNO RANK OBJDATED OBJRANK AGEMA PLUSERR MINUSERR TWOSIGMA METHOD CONCENTRAT SOURCEROCK NAMEDATED "
         "WHATDATED INTERPCOM REFNO REVWHO REVDATE RELDATE PUBYEAR AUTHORS TITLE", "DGNO RANK", Cursor::Keyset},
    };
    for (const Case& c : cases) {
        const Table& t = s.at(c.table);
        EXPECT_EQ(t.area, Area::DepositGroups) << c.table;
        EXPECT_EQ(fieldNames(t), names(c.fields)) << c.table;
        EXPECT_EQ(t.indexFieldNames, names(c.key)) << c.table;
        EXPECT_EQ(t.cursor, c.cursor) << c.table;
    }
    // The rule has to rename the master as well: dgcproto belongs to dgctryrx, not to the deposit
    // table dpctryrx.
    EXPECT_EQ(s.at("dgcproto").master, "dgctryrx");
    EXPECT_EQ(s.at("dgcproto").masterFields, QStringList({"DGNO", "RANK"}));
    // Compares the complete set of flags, so an event too many fails just like a missing one.
    EXPECT_EQ(s.at("dgradage").events, unsigned(BeforePost | AfterPost | CalcFields | AfterInsert));
    EXPECT_EQ(s.at("dgname").caption, "Deposit group names");

    int twins = 0;
    // A pair is found by exchanging the first two letters: dpgeol becomes "dg" + "geol" = dggeol.
    // Many names have no such partner, so this uses table(), whose result can be tested, instead
    // of at().
    for (const Table& t : s.tables())
        if (t.name.startsWith("dp") && s.table("dg" + t.name.mid(2)))
            ++twins;
    EXPECT_EQ(twins, 43);
}

TEST(SelfCheck, AcceptsTheVandraSchema)
{
    // Comparing with an empty list rather than calling isEmpty() makes a failure print the
    // problems found.
    EXPECT_EQ(vandraSchema().problems(), QStringList());
}

TEST(SelfCheck, FindsContradictions)
{
    // Works on a copy of the schema's tables and adds one, so each case has a single table that
    // differs from the accepted schema. The query masters are passed on because tables may name
    // them as their master.
    auto withTable = [](Table t) {
        QList<Table> tables = vandraSchema().tables();
        tables << t;
        return Schema(tables, vandraSchema().queryMasters());
    };
    // A small table whose read order and primary key name columns it has. Each copy below changes
    // it in one respect, so the expected message can be traced to that change.
    Table base;
    base.name = "xtest";
    base.fields = parseColumns("XNO int, RANK int, NAME text(10)", "xtest");
    base.indexFieldNames = {"XNO", "RANK"};
    base.primaryKey = base.indexFieldNames;

    Table noMaster = base;
    noMaster.master = "nosuchtable";
    noMaster.masterFields = {"XNO"};
    // RNK is a misspelt RANK. Only the read order is changed; the primary key still names the
    // right columns.
    Table badKey = base;
    badKey.indexFieldNames = {"XNO", "RNK"};
    // The master exists and xtest does have XNO, but dpgeol does not, so the fault lies in the
    // link column alone.
    Table badLink = base;
    badLink.master = "dpgeol";
    badLink.masterFields = {"XNO"};
    Table badLookup = base;
    badLookup.fields << parseColumns("TITLE text(254) lookup=nosuch.TITLE@REFNO=REFNO", "xtest");
    // The name differs from dpgeol only in case and must still count as the same table.
    Table twice = base;
    twice.name = "DPGEOL";

    struct Case {
        Table table;
        const char* expected;
    };
    const Case cases[] = {
        {noMaster, "has master nosuchtable, which does not exist"},
        {badKey, "key column RNK of table xtest is not a column"},
        {badLink, "link column XNO of table xtest is not a column of its master dpgeol"},
        {badLookup, "reads table nosuch, which does not exist"},
        {twice, "table DPGEOL is described twice"},
    };
    for (const Case& c : cases) {
        const Schema schema = withTable(c.table);
        // The messages are joined and searched because one wrong table may lead to more than one
        // message; the test asks only for the expected one.
        const QString found = schema.problems().join('\n');
        EXPECT_TRUE(found.contains(c.expected)) << c.expected << " / " << found.toStdString();
        // validate() must refuse the same schema by throwing, where problems() only lists what it
        // found.
        EXPECT_THROW(schema.validate(), DescriptionError);
    }
}

TEST(SelfCheck, RefusesColumnTextItCannotRead)
{
    // In order: a type word that is not known, a text of width 0, a format without a value, a
    // column without a type, a range with a single bound, and a lookup without its key part.
    for (const char* text : {"A integer", "A text(0)", "A int format", "B", "A int range=5", "A int lookup=x.y"})
        EXPECT_THROW(parseColumns(text, "t"), DescriptionError) << text;
}

TEST(Relations, ForeignKeysExactlyWhereTheyCascade)
{
    // Each foreign key is written as text, for instance "dpname(DEPNO)>dpgeol", so it can be
    // compared at a glance and is printed readably on failure.
    QStringList keys;
    for (const Relation& r : foreignKeys(vandraSchema()))
        keys << QString("%1(%2)>%3").arg(r.child, r.childColumns.join(','), r.parent);
    for (const char* expected : {"dpname(DEPNO)>dpgeol", "dpcproto(DEPNO)>dpgeol", "dgsdim(DGNO)>dggeol",
                                 "dpref(DEPNO)>dpgeol", "dpdg(DEPNO)>dpgeol", "dpdg(DGNO)>dggeol",
                                 "dpmine(MINENO)>mine", "proddp(DEPNO)>dpgeol", "resmine(MINENO)>mine",
                                 "resadded2(RESNO)>resmain", "resinres(RESNO)>resmain", "authors(REFNO)>refmain",
                                 "symsrc(REFNO)>refmain", "refx(REFNO)>refmain", "columndoc(TABLENAME)>tabledoc",
                                 "minerefx(MINENO)>mine", "prodrefx(PRODNO)>prodmain"})
        EXPECT_TRUE(keys.contains(expected)) << expected;
    // These links exist in the data but must not be foreign keys. A dpref row, for example, may
    // carry REFNO 0, which has no reference, and dpcproto must outlive the parent rank it names.
    for (const char* absent : {"dpcproto(DEPNO,DPCRANK)>dpctryrx", "dprefx(DEPNO,REFNO)>dpref",
                               "dpref(REFNO)>refmain", "resadded2(RESNOMAIN)>resmain", "dpgeol(DEPNO)>dpgeol"})
        EXPECT_FALSE(keys.contains(absent)) << absent;
    // The filter matches the parent part of the text, so this counts the foreign keys that lead to
    // refmain.
    EXPECT_EQ(keys.filter(">refmain").size(), 10);
    // Removing duplicates must not shorten the list; if it did, the schema would yield the same
    // foreign key twice.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), foreignKeys(vandraSchema()).size());
}

TEST(Relations, RankLinksOnParentRankAndStyleRank)
{
    QStringList links;
    for (const Relation& r : rankLinks(vandraSchema()))
        links << QString("%1(%2)>%3(%4)").arg(r.child, r.childColumns.join(','), r.parent, r.parentColumns.join(','));
    // In these links a column such as DPCRANK or MINSTLRK holds the RANK of a row in another table
    // for the same record. A table can have several: dpaltmin points at dpaltsig through ALTSIGRK
    // and at dpminstl through MINSTLRK.
    for (const char* expected : {"dpcproto(DEPNO,DPCRANK)>dpctryrx(DEPNO,RANK)", "dgsdim(DGNO,DGSRANK)>dgshape(DGNO,RANK)",
                                 "dpaltmin(DEPNO,ALTSIGRK)>dpaltsig(DEPNO,RANK)",
                                 "dpaltmin(DEPNO,MINSTLRK)>dpminstl(DEPNO,RANK)",
                                 "dgsmpwgt(DGNO,DGSRANK)>dgsample(DGNO,RANK)"})
        EXPECT_TRUE(links.contains(expected)) << expected;
    // dprefx is tied to dpref by DEPNO and REFNO and not by a rank, so it may appear neither as
    // child nor as parent. Joining the list lets one search cover both.
    EXPECT_FALSE(links.join(' ').contains("dprefx"));
}
