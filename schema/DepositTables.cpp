// Deposit tables, and the deposit-group tables derived from them by the naming rule.
#include <QRegularExpression>
#include "schema/TableEntry.h"

namespace vandra::schema {
namespace {

// Turns one array of deposit table entries into schema tables for two sides. The deposit side is a
// plain conversion through makeTable; the group side starts from copies of the finished deposit
// tables and rewrites their names, keys, masters, lookups, captions and cursors. A general naming
// rule runs first, and a short list of per-table exceptions is then applied to the renamed copy,
// so the exceptions see group-side names. Both sides keep the order of their input, and the tables
// that exist on one side only are built separately.
constexpr auto K = Cursor::Keyset;
constexpr auto S = Cursor::Static;
constexpr auto D = Area::Deposits;
constexpr auto Data = Role::Data;

// The deposit entry is complete in itself. Of the group side only the cursor is stored here,
// because it follows no rule; the rest is derived.
struct Twin {
    TableEntry deposit;
    // Replaces the cursor that groupTables() copies from the deposit table. The two can differ:
    // dpmetsig is Keyset, its twin dgmetsig is Static.
    Cursor groupCursor;
};

// One row per deposit table; its group twin follows by the rule in groupTables(). Captions name the deposit
// side; the group side reads "Deposit group" for "Deposit".
const Twin twins[] = {
    {{"dpgeol", D, Data, "Deposits", "DEPNO", "", "", S, "B",
      "DEPNO int, DEPCLAN text(70), GEOLPROV text(50), GSUBPROV text(50), GDISTRICT text(50), "
      "LONGDEG smallint range=0..180, LONGMIN smallint format=00 range=0..59, LONGSEC float format=00 range=0..59, "
      "EW text(1), LATDEG smallint range=0..90, LATMIN smallint format=00 range=0..59, "
      "LATSEC float format=00 range=0..59, NS text(1), LONGDD float format=#0.00000, LATDD float format=#0.00000, "
      "DATUM text(35), OBJLOC text(30), HOWLOC text(25), ACCURACY text(20), LLCOMPUTED bool"}, S},
    {{"dpname", D, Data, "Deposit names", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, DEPNAME text(50), NAMETYPE text(50)"}, S},
    {{"dpctry", D, Data, "Deposit countries", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, COUNTRY text(35), PROVSTATE text(50), SUBPROV text(50), NEARCITY text(50), "
      "HOWFAR float, FARUNITS text(20), DIRFROM text(10)"}, K},
    {{"dpcom", D, Data, "Deposit commodities", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, COMMODITY text(15)"}, K},
    {{"dpmnrlgy", D, Data, "Deposit mineralogy", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, CATEGORY text(50), MINERAL text(50), AGEDATA bool, COMPONENT text(50)"}, S},
    {{"dpctryrx", D, Data, "Deposit country rocks", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, CTRYROCK text(60), CTRYRQUL text(150), CTRYRNAM text(50), METGRADE text(50), "
      "AGEDATA bool"}, K},
    {{"dpcproto", D, Data, "Deposit country-rock protoliths", "DEPNO;DPCRANK;RANK", "dpctryrx", "DEPNO;RANK", K,
      "BA", "DEPNO int, DPCRANK int, RANK int, PROTOLTH text(50), PROTOQUL text(150), PROTONAM text(50)"}, K},
    {{"dpclith", D, Data, "Deposit country-rock lithologies", "DEPNO;DPCRANK;RANK", "dpctryrx", "DEPNO;RANK", K,
      "BA", "DEPNO int, DPCRANK int, RANK int, LITHCOMP text(35), LITHQUAL text(150), GENLITH text(50)"}, K},
    {{"dphostrx", D, Data, "Deposit host rocks", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, HOSTROCK text(75), HOSTCAT text(30), HOSTRQUL text(150), HSERIES text(50), "
      "HDEPSET text(50), METGRADE text(50), AGEDATA bool, COMPONENT text(50)"}, S},
    {{"dphform", D, Data, "Deposit host-rock forms", "DEPNO;DPHRANK;RANK", "dphostrx", "DEPNO;RANK", K, "BA",
      "DEPNO int, DPHRANK int, RANK int, HFORM text(50)"}, K},
    {{"dphproto", D, Data, "Deposit host-rock protoliths", "DEPNO;DPHRANK;RANK", "dphostrx", "DEPNO;RANK", K,
      "BA", "DEPNO int, DPHRANK int, RANK int, PROTOLTH text(50), PROTOQUL text(150), PROTONAM text(50)"}, K},
    {{"dphstruc", D, Data, "Deposit host-rock structures", "DEPNO;DPHRANK;RANK", "dphostrx", "DEPNO;RANK", K,
      "BA", "DEPNO int, DPHRANK int, RANK int, HSTRUC text(50)"}, K},
    {{"dphlith", D, Data, "Deposit host-rock lithologies", "DEPNO;DPHRANK;RANK", "dphostrx", "DEPNO;RANK", K,
      "BA", "DEPNO int, DPHRANK int, RANK int, LITHCOMP text(35), LITHQUAL text(150), GENLITH text(50)"}, K},
    {{"dphstrat", D, Data, "Deposit host-rock stratigraphy", "DEPNO;DPHRANK;RANK", "dphostrx", "DEPNO;RANK", S,
      "BA", "DEPNO int, DPHRANK int, RANK int, HOSTRNAM text(50), STRATLEVEL text(50)"}, S},
    {{"dpagets", D, Data, "Deposit geological ages", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, STARTAGE text(30), STARTQU text(10), ENDAGE text(30), ENDQU text(10), "
      "CTRYHOST text(30)"}, K},
    {{"dpref", D, Data, "Deposit references", "DEPNO;REFNO", "dpgeol", "DEPNO", K, "BAC",
      "DEPNO int, REFNO int, PUBYEAR int lookup=refmain.PUBYEAR@REFNO=REFNO, AUTHORS text(200) calc=REFNO, "
      "TITLE text(254) lookup=refmain.TITLE@REFNO=REFNO"}, K},
    {{"dprefx", D, Data, "Deposit citations", "DEPNO;REFNO;RANK", "dpref", "DEPNO;REFNO", S, "BA",
      "DEPNO int, REFNO int, RANK int, CHAPTER text(35), STARTPAGE text(10), ENDPAGE text(10), DEPTPSC bool, "
      "HOSTRSC bool, CTRYRSC bool, TECTSETSC bool, GEOLPROVSC bool, DEPSTATSC bool, LOCSC bool, COMMSC bool, "
      "MINSTYLSC bool, CTRYSC bool, NAMESC bool, MNRLGYSC bool, GEOLAGESC bool, METSIGSC bool, ALTSIGSC bool, "
      "CFEATSC bool, RIGNRSC bool, TSTRUCSC bool, ASSAYSRC bool"}, S},
    {{"dpmetsig", D, Data, "Deposit metallic signatures", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, METSIG text(50), AGEDATA bool"}, S},
    {{"dpminstl", D, Data, "Deposit mineralization styles", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, MINSTYL text(50), COMPONENT text(50)"}, S},
    {{"dpcfeat", D, Data, "Deposit coincident features", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, CFEAT text(50), CFTQUL text(150), CFTNAM text(50)"}, S},
    {{"dpaltsig", D, Data, "Deposit alteration signatures", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, ALTCAT text(35), ALTSIG text(50), WHATALT text(50), AGEDATA bool, "
      "COMPONENT text(50)"}, S},
    {{"dpaltmin", D, Data, "Deposit alteration style links", "DEPNO;ALTSIGRK;MINSTLRK", "dpaltsig",
      "DEPNO;RANK", S, "B",
      "DEPNO int, ALTSIGRK int, MINSTLRK int, MINSTYL text(35) lookup=dpminstl.MINSTYL@RANK=MINSTLRK"}, S},
    {{"dpcftmin", D, Data, "Deposit feature style links", "DEPNO;CFEATRK;MINSTLRK",
      "dpcfeat", "DEPNO;RANK", K, "B",
      "DEPNO int, CFEATRK int, MINSTLRK int, MINSTYL text(35) lookup=dpminstl.MINSTYL@RANK=MINSTLRK"}, S},
    {{"dpmetmin", D, Data, "Deposit metallic signature style links", "DEPNO;METSIGRK;MINSTLRK",
      "dpmetsig", "DEPNO;RANK", K, "B",
      "DEPNO int, METSIGRK int, MINSTLRK int, MINSTYL text(35) lookup=dpminstl.MINSTYL@RANK=MINSTLRK"}, S},
    {{"dpignrx", D, Data, "Deposit related igneous rocks", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, RIGNEOUS text(100), IGNCAT text(30), RIGNRQUL text(150), RIGNRNAM text(50), "
      "MSERIES text(50), MDEPSET text(50), AGEDATA bool, COMPONENT text(50)"}, S},
    {{"dprlith", D, Data, "Deposit igneous-rock lithologies", "DEPNO;DPRRANK;RANK", "dpignrx", "DEPNO;RANK", K,
      "BA", "DEPNO int, DPRRANK int, RANK int, LITHCOMP text(35), LITHQUAL text(150), GENLITH text(50)"}, K},
    {{"dprform", D, Data, "Deposit igneous-rock forms", "DEPNO;DPRRANK;RANK", "dpignrx", "DEPNO;RANK", S, "BA",
      "DEPNO int, DPRRANK int, RANK int, RFORM text(50)"}, S},
    {{"dptstruc", D, Data, "Deposit tectonic structures", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, TSTRUC text(100), TSTRCQUL text(150), TSTRCNAM text(50), HOWFAR float, "
      "FARUNITS text(20)"}, S},
    {{"dpradage", D, Data, "Deposit radiometric ages", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BACI",
      "DEPNO int, RANK int, OBJDATED text(30), OBJRANK int, AGEMA float, PLUSERR float, MINUSERR float, "
      "TWOSIGMA bool, METHOD text(30), CONCENTRAT text(25), SOURCEROCK text(50), NAMEDATED text(50), "
      "WHATDATED text(70), INTERPCOM text(100), REFNO int, PUBYEAR int lookup=refmain.PUBYEAR@REFNO=REFNO, "
      "AUTHORS text(255) calc=REFNO, TITLE text(254) lookup=refmain.TITLE@REFNO=REFNO"}, K},
    {{"dpdeptyp", D, Data, "Deposit types", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BAC",
      "DEPNO int, RANK int, DEPTYPE text(70), COMMENTS text(200), REFNO int, "
      "PUBYEAR int lookup=refmain.PUBYEAR@REFNO=REFNO, AUTHORS text(255) calc=REFNO, "
      "TITLE text(254) lookup=refmain.TITLE@REFNO=REFNO"}, K},
    {{"dpstatus", D, Data, "Deposit status", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, DEPSTAT text(20), ESTSIZE text(35), COMMENTS text(200)"}, K},
    {{"dptecset", D, Data, "Deposit tectonic settings", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, SETTINGOF text(30), REALM text(30), DFREGIME text(30), TECTOBJ text(50), "
      "TECQUAL text(35), TECTNAME text(50)"}, K},
    {{"dpshape", D, Data, "Deposit shapes", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, DSHAPE text(50), COMPONENT text(50)"}, S},
    {{"dpsdim", D, Data, "Deposit shape dimensions", "DEPNO;DPSRANK;RANK", "dpshape", "DEPNO;RANK", K, "BA",
      "DEPNO int, DPSRANK int, RANK int, DIMENSION float, DIMUNITS text(30), DIMCAT text(30)"}, K},
    {{"dpcomment", D, Data, "Deposit comments", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, APPLIESTO text(50), COMMENTS memo"}, S},
    {{"dpxlink", D, Data, "Deposit links to other databases", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, DBCODE text(50), DBKEYVALUE text(50)"}, S},
    {{"dpnts", D, Data, "Deposit NTS map sheets", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, MAPID text(20), NTSP text(3), NTSS text(1), NTST text(2), QUADRANT text(2), "
      "NTSNAME text(100)"}, S},
    {{"dpdigitized", D, Data, "Deposit digitized positions", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, DIGITIZED_X float, DIGITIZED_Y float, DIGITIZED_EPSG int, "
      "COORD_REFSYSNAME text(80), WHO text(5), CREATDATE text(12)"}, S},
    {{"dpgeosig", D, Data, "Deposit geophysical signatures", "DEPNO;RANK", "dpgeol", "DEPNO", S, "BA",
      "DEPNO int, RANK int, SIGTYPE text(50), RESPONSE text(50)"}, S},
    {{"dpprogress", D, Data, "Deposit compilation progress", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BA",
      "DEPNO int, RANK int, COMPSTAGE text(50), PROGLEVEL text(50)"}, K},
    {{"dpsample", D, Data, "Deposit samples", "DEPNO;RANK", "dpgeol", "DEPNO", K, "BAC",
      "DEPNO int, RANK int, SAMPTYPE text(50), SAMPWGT float, WGTUNITS text(30), SAMPSIZE text(254), "
      "SAMPDESC text(254), SAMPASS text(254), SAMPXLINK text(50), SAMPXSRC text(200), REFNO int, "
      "PUBYEAR int lookup=refmain.PUBYEAR@REFNO=REFNO, AUTHORS text(254) calc=REFNO, "
      "TITLE text(254) lookup=refmain.TITLE@REFNO=REFNO"}, K},
    {{"dpsmpgrade", D, Data, "Deposit sample grades", "DEPNO;DPSRANK;RANK", "dpsample", "DEPNO;RANK", K, "BA",
      "DEPNO int, DPSRANK int, RANK int, COMMODITY text(15), GRADVALUE float, GRDUNITS text(30), "
      "ANMETHOD text(50)"}, K},
    {{"dpsmpwgt", D, Data, "Deposit sample weights", "DEPNO;DPSRANK;RANK", "dpsample", "DEPNO;RANK", K, "BA",
      "DEPNO int, DPSRANK int, RANK int, COMMODITY text(15), WGTVALUE float, WGTUNITS text(30), "
      "ANMETHOD text(50)"}, K},
};

// Column names that the naming rule changes on the group side.
const std::pair<const char*, const char*> groupColumnNames[] = {
    {"DEPNO", "DGNO"}, {"DPCRANK", "DGCRANK"}, {"DPHRANK", "DGHRANK"}, {"DPRRANK", "DGRRANK"}, {"DPSRANK", "DGSRANK"},
};

// The listed differences between twins, beyond the naming rule. dgsdim is read by its whole key like
// dpsdim, so that its rows come in rank order within a shape.
enum class Difference { RenameColumn, FieldOrder };
// An entry is matched by the deposit table's name but applied to the group copy. A FieldOrder
// entry must list the same columns in both strings, since the second is written into the places
// found for the first.
struct TwinDifference {
    const char* depositTable;
    Difference kind;
    const char* from;  // RenameColumn: the deposit column; FieldOrder: the columns as the deposit orders them
    const char* to;    // RenameColumn: the group column; FieldOrder: the group's order
};
// A table may have several entries, as dprefx does; they are applied in this order, so a later one
// sees the names left by an earlier one. A rename says nothing of type or size: HOSTNAMSC stays a
// bool in the place of MINSTYLSC.
const TwinDifference twinDifferences[] = {
    {"dpname", Difference::RenameColumn, "DEPNAME", "DGNAME"},
    {"dpstatus", Difference::RenameColumn, "DEPSTAT", "DGSTAT"},
    {"dprefx", Difference::RenameColumn, "DEPSTATSC", "DGSTATSC"},
    {"dprefx", Difference::RenameColumn, "MINSTYLSC", "HOSTNAMSC"},
    {"dpctry", Difference::FieldOrder, "SUBPROV;NEARCITY", "NEARCITY;SUBPROV"},
};

// Compares whole names without regard to case and returns the spelling of the list, so "depno"
// gives "DGNO". A name that merely begins like a listed one, such as DEPNAME, comes back
// unchanged, as does an empty name.
QString groupName(const QString& name)
{
    for (const auto& [deposit, group] : groupColumnNames)
        if (name.compare(deposit, Qt::CaseInsensitive) == 0)
            return group;
    return name;
}

// Keeps the count and order of the names, so that a composite key still lines up column by column:
// DEPNO;DPCRANK;RANK becomes DGNO;DGCRANK;RANK.
QStringList groupNames(const QStringList& names)
{
    QStringList result;
    for (const QString& n : names)
        result << groupName(n);
    return result;
}

// dpXXX -> dgXXX for the tables of the deposit side; other names unchanged.
QString groupTableName(const QString& name, const QStringList& depositNames)
{
    // The first two characters are dropped without a look at what they are, so the membership test
    // alone keeps names such as refmain, or the empty master of dpgeol, from being altered. The
    // test is case-sensitive; dpgeol gives dggeol.
    return depositNames.contains(name) ? "dg" + name.mid(2) : name;
}

// The match is exact, including case. It throws instead of returning -1 because applyDifference()
// uses the result directly as an index into the fields.
qsizetype columnIndex(const Table& table, const QString& name)
{
    for (qsizetype i = 0; i < table.fields.size(); ++i)
        if (table.fields[i].name == name)
            return i;
    throw DescriptionError("a twin difference names column " + name + ", which " + table.name + " lacks");
}

// Takes the deposit-side name. An empty result means that the table is not in the twins array, and
// groupTables() then keeps the cursor it copied.
std::optional<Cursor> groupCursorOf(const QString& depositTable)
{
    for (const Twin& twin : twins)
        if (depositTable == twin.deposit.name)
            return twin.groupCursor;
    return std::nullopt;
}

// Changes the table in place and expects the naming rule to have run on it already. A column that
// cannot be found ends the whole derivation with a DescriptionError.
void applyDifference(Table& group, const TwinDifference& d)
{
    switch (d.kind) {
    case Difference::RenameColumn: {
        // The entry names the deposit column, but the fields already carry group names, so the
        // rule is applied here too: DEPNO would have to be sought as DGNO. A name the rule does
        // not cover, such as DEPSTAT, is sought as it stands.
        const QString from = groupName(d.from);
        // Only the name changes. In dgstatus, DGSTAT keeps the text(20) and the position of
        // DEPSTAT.
        group.fields[columnIndex(group, from)].name = d.to;
        // The key lists refer to columns by name, so a renamed key column has to change there as
        // well. The anchors confine the replacement to whole names; without them a change of
        // DEPSTAT would also alter a DEPSTATSC.
        for (QStringList* list : {&group.indexFieldNames, &group.primaryKey})
            list->replaceInStrings(QRegularExpression("^" + from + "$"), d.to);
        break;
    }
    case Difference::FieldOrder: {
        // Unlike a rename, these names do not pass through groupName(), so an entry must use the
        // names as they are on the group side. SUBPROV and NEARCITY are the same on both.
        const QStringList from = splitNames(d.from);
        const QStringList to = splitNames(d.to);
        // The places that the listed columns occupy now; other columns are not moved. In dgctry
        // SUBPROV is at index 4 and NEARCITY at 5, so positions is {4, 5}.
        QList<qsizetype> positions;
        for (const QString& name : from)
            positions << columnIndex(group, name);
        // The columns are copied out before any place is written. Writing straight into the table
        // would put NEARCITY over SUBPROV at index 4, and SUBPROV would be lost before it reached
        // index 5.
        QList<Column> moved;
        for (const QString& name : to)
            moved << group.fields[columnIndex(group, name)];
        // Index 4 receives NEARCITY and index 5 SUBPROV. The loop runs over positions but also
        // indexes moved, so both lists of an entry need the same length, and a column left out of
        // the second would vanish from the table.
        for (qsizetype i = 0; i < positions.size(); ++i)
            group.fields[positions[i]] = moved[i];
        break;
    }
    }
}

} // namespace

// Builds a new list on each call, in array order. The group cursor does not travel with the Table,
// which is why groupTables() goes back to the array for it by name.
QList<Table> depositTables()
{
    QList<Table> tables;
    for (const Twin& twin : twins)
        tables << makeTable(twin.deposit);
    return tables;
}

// The result matches the input index for index, and the input is left untouched. Pass the deposit
// tables together: a master or looked-up table that is not in the list keeps its deposit-side name
// in the group tables.
QList<Table> groupTables(const QList<Table>& deposits)
{
    // Collected before the main loop so that a reference to another table is renamed whether that
    // table comes earlier or later in the list.
    QStringList depositNames;
    for (const Table& t : deposits)
        depositNames << t.name;
    QList<Table> groups;
    for (qsizetype i = 0; i < deposits.size(); ++i) {
        // From here on g.name is the group name, so the steps below that need the deposit name
        // read it from deposits[i].
        Table g = deposits[i];
        g.name = groupTableName(g.name, depositNames);
        g.area = Area::DepositGroups;
        // replace() works in place, hence the copy. The anchor limits the change to the leading
        // word: "Deposits" becomes "Deposit groups", and "Deposit names" becomes "Deposit group
        // names".
        g.caption = QString(g.caption).replace(QRegularExpression("^Deposit"), "Deposit group");
        g.master = groupTableName(g.master, depositNames);
        g.masterFields = groupNames(g.masterFields);
        g.indexFieldNames = groupNames(g.indexFieldNames);
        g.primaryKey = groupNames(g.primaryKey);
        // Must be asked with the deposit name, because the twins array does not know the group
        // name.
        if (const auto cursor = groupCursorOf(deposits[i].name))
            g.cursor = *cursor;
        // In dgaltmin the lookup of MINSTYL moves from dpminstl to dgminstl, while lookups in
        // refmain stay shared by both sides. The looked-up table's key and result columns are not
        // renamed, so a lookup on the deposit side should use columns that groupColumnNames does
        // not list, as RANK, REFNO, MINSTYL and TITLE are.
        for (Column& c : g.fields) {
            c.name = groupName(c.name);
            c.keyField = groupName(c.keyField);
            c.lookupDataset = groupTableName(c.lookupDataset, depositNames);
        }
        // Comes after the renaming loop because applyDifference() searches for group-side names.
        for (const TwinDifference& d : twinDifferences)
            if (deposits[i].name == d.depositTable)
                applyDifference(g, d);
        groups << g;
    }
    return groups;
}

// These stay out of the twins array because the naming rule does not suit them. It would turn dpdg
// into dgdg and its DEPNO into a second DGNO, and dghostnm is on the group side already.
QList<Table> untwinnedDepositAreaTables()
{
    static const TableEntry entries[] = {
        {"dghostnm", Area::DepositGroups, Data, "Deposit group host names", "DGNO;RANK", "dggeol", "DGNO", K, "BA",
         "DGNO int, RANK int, HOSTNAME text(50)"},
        {"dpdg", D, Role::Junction, "Deposits in deposit groups", "DEPNO;DGNO", "", "", K, "B",
         "DEPNO int, DGNO int"},
    };
    QList<Table> tables;
    for (const TableEntry& s : entries)
        tables << makeTable(s);
    return tables;
}

} // namespace vandra::schema
