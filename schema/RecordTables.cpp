// Reference, mine, production and resource tables, with their link tables.
#include "schema/TableEntry.h"

namespace vandra::schema {
namespace {

// These aliases keep each entry below to a few lines. Only refmain, refx and resmain use the
// static cursor; the other tables here use the keyset one.
constexpr auto K = Cursor::Keyset;
constexpr auto S = Cursor::Static;
constexpr auto Data = Role::Data;
constexpr auto Junction = Role::Junction;
// R and RS are both Area values, so swapping them still compiles; the table would then merely
// appear under the wrong group in tabledoc.
constexpr auto R = Area::References;
constexpr auto M = Area::Mines;
constexpr auto P = Area::Production;
constexpr auto RS = Area::Resources;

// The reference columns shared by mine, prodmain and resmain: REFNO is stored, PUBYEAR and TITLE
// are looked up in refmain through it, and AUTHORS is calculated from it. It is a macro because
// neighbouring string literals are joined at compile time, so the argument must itself be a
// literal: "200" gives AUTHORS text(200). Text placed before it must end with a comma and space. A
// table using it has the event letter C, which makeTable turns into CalcFields.
#define VANDRA_REFERENCE_FIELDS(authors)                                                   \
    "REFNO int, PUBYEAR int lookup=refmain.PUBYEAR@REFNO=REFNO, AUTHORS text(" authors ") " \
    "calc=REFNO, TITLE text(254) lookup=refmain.TITLE@REFNO=REFNO"

// Each entry gives name, area, role, caption, key, master, link columns, cursor, event letters and
// columns; resmain alone adds trailing columns. Names in a list are separated by semicolons,
// columns by commas. Link columns pair with the leading key columns by position: minerefx, keyed
// MINENO;REFNO;RANK, follows mine on MINENO;REFNO, which works because mine stores its own REFNO.
// The order of entries matters too, since it becomes the table order of the schema and numbers the
// details of each master in tabledoc.
const TableEntry entries[] = {
    {"refmain", R, Data, "References", "REFNO", "", "", S, "BA",
     "REFNO int, PUBYEAR smallint, TITLE text(254), SRCTP text(10)"},
    {"authors", R, Data, "Reference authors", "REFNO;RANK", "refmain", "REFNO", K, "BA",
     "REFNO int, RANK int, LASTNAME text(50), FIRSTNAME text(35)"},
    {"refx", R, Data, "Reference record kinds", "REFNO", "refmain", "REFNO", S, "B",
     "REFNO int, DEPGROUP bool, DEPOSIT bool, MINE bool, PRODUCTION bool, RESOURCES bool, ASSAYS bool"},
    {"filsrc", R, Data, "Digital data sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, SERIESNO text(50), FILENAME text(70), SCIENCEORG text(254), ORGORPUB text(80), "
     "DATATYPE text(50), FORMATOS text(50), FORMATSW text(50), MEDIUM text(50), ACTIVITY text(50)"},
    {"mapsrc", R, Data, "Map sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, SCALE int, ORG text(254), MAPREFNO text(15), PUBTAG bool"},
    {"newsrc", R, Data, "Periodical sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, NEWSNAME text(50), ISSUEDATE text(20), STARTPAGE text(10), CONTPAGE text(10)"},
    {"papsrc", R, Data, "Journal article sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, JOURNAL text(200), VOLUME text(5), NUMR text(20), STARTPAGE text(10), ENDPAGE text(10), "
     "ISSN text(20)"},
    {"repsrc", R, Data, "Report sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, SUBTITLE text(200), SOCIETY text(200), PUBLISHER text(200), PUBCODE text(10), "
     "NUMPAGES smallint, NUMMAPS smallint, NUMDISKS smallint, ISBN text(20), ISSN text(20)"},
    {"svolsrc", R, Data, "Symposium volume sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, SUBTITLE text(200), SOCIETY text(200), PUBLISHER text(200), PUBCODE text(10), "
     "NUMPAGES smallint, NUMMAPS smallint, NUMDISKS smallint, ISBN text(20), ISSN text(20)"},
    {"symsrc", R, Data, "Symposium article sources", "REFNO", "refmain", "REFNO", K, "BAC",
     "REFNO int, SYMPREFNO int, CHAPTER text(200), SECTN text(200), PART text(15), STARTPAGE text(10), "
     "ENDPAGE text(10), AUTHORS text(200) calc=SYMPREFNO"},
    {"volsrc", R, Data, "Book and volume sources", "REFNO", "refmain", "REFNO", K, "BA",
     "REFNO int, SOCIETY text(200), PUBLISHER text(200), NUMPAGES smallint, NUMMAPS smallint, "
     "NUMDISKS smallint, ISBN text(20)"},

    {"mine", M, Data, "Mines", "MINENO", "", "", K, "BC",
     "MINENO int, MINENAME text(50), STAYEAR smallint, STAMONTH smallint, STADAY smallint, ENDYEAR smallint, "
     "ENDMONTH smallint, ENDDAY smallint, " VANDRA_REFERENCE_FIELDS("200")},
    {"mineowner", M, Data, "Mine owners", "MINENO;RANK", "mine", "MINENO", K, "BA",
     "MINENO int, RANK int, OWNER text(50), SHAREPCT int"},
    {"mineoper", M, Data, "Mine operators", "MINENO;RANK", "mine", "MINENO", K, "BA",
     "MINENO int, RANK int, OPERATOR text(50)"},
    {"minerefx", M, Data, "Mine citations", "MINENO;REFNO;RANK", "mine", "MINENO;REFNO", K, "BA",
     "MINENO int, REFNO int, RANK int, CHAPTER text(35), STARTPAGE text(10), ENDPAGE text(10)"},
    {"dpmine", M, Junction, "Deposits of mines", "DEPNO;MINENO", "", "", K, "B", "DEPNO int, MINENO int"},

    {"prodmain", P, Data, "Production records", "PRODNO", "", "", K, "BC",
     "PRODNO int, STAYEAR smallint, STAMONTH smallint, STADAY smallint, ENDYEAR smallint, ENDMONTH smallint, "
     "ENDDAY smallint, TONNAGE float format=#0.######, TONUNITS text(30), PRODUCT text(15), NOTRECMD bool, "
     "YEARSUM text(12), " VANDRA_REFERENCE_FIELDS("200")},
    {"prodgrad", P, Data, "Production grades", "PRODNO;RANK", "prodmain", "PRODNO", K, "BA",
     "PRODNO int, RANK int, COMMODITY text(15), GRADVALUE float format=#0.####, GRDUNITS text(30)"},
    {"prodwgt", P, Data, "Production weights", "PRODNO;RANK", "prodmain", "PRODNO", K, "BA",
     "PRODNO int, RANK int, COMMODITY text(15), WGTVALUE float format=#0.######, WGTUNITS text(30)"},
    {"prodrefx", P, Data, "Production citations", "PRODNO;REFNO;RANK", "prodmain", "PRODNO;REFNO", K, "BA",
     "PRODNO int, REFNO int, RANK int, CHAPTER text(35), STARTPAGE text(10), ENDPAGE text(10), TONNAGE bool, "
     "GRADES bool, WEIGHTS bool, ENTITIES bool"},
    {"proddg", P, Junction, "Production of deposit groups", "PRODNO;DGNO", "FindProdlinkDG", "PRODNO;DGNO", K,
     "B", "PRODNO int, DGNO int, PROPORTION float, WHO text(5)"},
    {"proddp", P, Junction, "Production of deposits", "PRODNO;DEPNO", "FindProdlinkDP", "PRODNO;DEPNO", K, "B",
     "PRODNO int, DEPNO int, PROPORTION float, WHO text(5)"},
    {"prodmine", P, Junction, "Production of mines", "PRODNO;MINENO", "FindProdlinkMN", "PRODNO;MINENO", K, "B",
     "PRODNO int, MINENO int, PROPORTION float, WHO text(5)"},

    {"resmain", RS, Data, "Resource records", "RESNO", "", "", S, "BC",
     "RESNO int, ESTYEAR smallint, ESTMONTH smallint, ESTDAY smallint, TONNAGE float format=#0.######, "
     "TONUNITS text(30), PRODUCT text(15), RESPROD bool, NOTRECMD bool, RESCAT text(100), CONTAINED bool, "
     "ADDEDTO bool, " VANDRA_REFERENCE_FIELDS("200"),
     "COMPONENT text(50)"},
    {"resgrade", RS, Data, "Resource grades", "RESNO;RANK", "resmain", "RESNO", K, "BA",
     "RESNO int, RANK int, COMMODITY text(15), GRADVALUE float format=#0.####, GRDUNITS text(30)"},
    {"reswgt", RS, Data, "Resource weights", "RESNO;RANK", "resmain", "RESNO", K, "BA",
     "RESNO int, RANK int, COMMODITY text(15), WGTVALUE float format=#0.######, WGTUNITS text(30)"},
    {"rescut", RS, Data, "Resource cut-off grades", "RESNO;RANK", "resmain", "RESNO", K, "BA",
     "RESNO int, RANK int, COMMODITY text(15), GRADVALUE float format=#0.####, GRDUNITS text(30)"},
    {"resrefx", RS, Data, "Resource citations", "RESNO;REFNO;RANK", "resmain", "RESNO;REFNO", K, "BA",
     "RESNO int, REFNO int, RANK int, CHAPTER text(35), STARTPAGE text(10), ENDPAGE text(10), TONNAGE bool, "
     "GRADES bool, WEIGHTS bool, ENTITIES bool"},
    {"resdg", RS, Junction, "Resources of deposit groups", "RESNO;DGNO", "FindReslinkDG", "RESNO;DGNO", K, "B",
     "RESNO int, DGNO int, PROPORTION float, WHO text(5)"},
    {"resdp", RS, Junction, "Resources of deposits", "RESNO;DEPNO", "FindReslinkDP", "RESNO;DEPNO", K, "B",
     "RESNO int, DEPNO int, PROPORTION float, WHO text(5)"},
    {"resmine", RS, Junction, "Resources of mines", "RESNO;MINENO", "FindReslinkMN", "RESNO;MINENO", K, "B",
     "RESNO int, MINENO int, PROPORTION float, WHO text(5)"},
    {"resadded2", RS, Data, "Resources added to other records", "RESNO;RESNOMAIN", "resmain", "RESNO", K, "B",
     "RESNO int, RESNOMAIN int"},
    {"resinres", RS, Data, "Resources contained in larger records", "RESNO;LGRESNO", "resmain", "RESNO", K, "B",
     "RESNO int, LGRESNO int"},
};

#undef VANDRA_REFERENCE_FIELDS

} // namespace

// Parses the descriptions anew on each call and returns an independent list. An error in an entry
// surfaces at run time: makeTable throws DescriptionError on an unknown event letter, while wrong
// masters or keys are found later, by Schema::validate.
QList<Table> recordTables()
{
    QList<Table> tables;
    // Keeps the order of the entries; makeTable adds the stamp columns, which is why no entry
    // lists them.
    for (const TableEntry& s : entries)
        tables << makeTable(s);
    return tables;
}

// Describes the queries that the production and resource junction tables name as master.
// Schema::problems looks here when a master is not a table, so a junction naming a query absent
// from this list fails validation. The query name must match exactly, including case, whereas its
// fields are compared ignoring case. dpmine has no master and so needs no entry.
QList<QueryMaster> linkQueryMasters()
{
    // Each list must contain the link columns of the table that follows the query: resmine links
    // on RESNO;MINENO, and both stand in FindReslinkMN. The name column, such as MINENAME, is not
    // among the columns of the junction table itself.
    return {
        {"FindProdlinkDG", {"PRODNO", "DGNO", "DGNAME", "PROPORTION", "WHO"}},
        {"FindProdlinkDP", {"PRODNO", "DEPNO", "DEPNAME", "PROPORTION", "WHO"}},
        {"FindProdlinkMN", {"PRODNO", "MINENO", "MINENAME", "PROPORTION", "WHO"}},
        {"FindReslinkDG", {"RESNO", "DGNO", "DGNAME", "PROPORTION", "WHO"}},
        {"FindReslinkDP", {"RESNO", "DEPNO", "DEPNAME", "PROPORTION", "WHO"}},
        {"FindReslinkMN", {"RESNO", "MINENO", "MINENAME", "PROPORTION", "WHO"}},
    };
}

} // namespace vandra::schema
