// Lookup tables (permitted values of one kind of column) and metadata tables.
#include "schema/TableEntry.h"

namespace vandra::schema {
namespace {

// Describes the lookup and metadata tables and turns them into schema tables through makeTable.
// Most lookups share one shape, so only their name, key size and caption are stored, and
// lookupTables() composes the rest of the entry, with two lists of names choosing the cursor and
// the display width. Tables that do not fit that shape are written out in full and converted as
// they stand.
constexpr auto K = Cursor::Keyset;
constexpr auto S = Cursor::Static;

// The standard lookup tables: a key column named like the table in upper case, text(n), and LONGDESC.
struct StandardLookup {
    // Written in lower case. Its upper-case form serves both as the key column and as the index
    // field, so a table whose key has another name belongs in otherLookups.
    const char* name;
    // Length of the key's text column. For commodity it is 15, the same as the COMMODITY column of
    // dpcom that holds such values.
    int keySize;
    const char* caption;
};
// The order here is the order in which lookupTables() returns these tables.
const StandardLookup standardLookups[] = {
    {"srctp", 2, "Reference source types"},
    {"yearsum", 12, "Production periods"},
    {"commodity", 15, "Commodities"},
    {"product", 15, "Products"},
    {"dgstat", 20, "Deposit group status values"},
    {"depstat", 20, "Deposit status values"},
    {"farunits", 20, "Distance units"},
    {"concentrat", 25, "Dated concentrates"},
    {"howloc", 25, "Location methods"},
    {"ctryhost", 30, "Country or host rock ages"},
    {"method", 30, "Dating methods"},
    {"objloc", 30, "Located objects"},
    {"dfregime", 30, "Deformation regimes"},
    {"realm", 30, "Tectonic realms"},
    {"settingof", 30, "Settings"},
    {"dimcat", 30, "Dimension categories"},
    {"dimunits", 30, "Dimension units"},
    {"objdated", 30, "Dated objects"},
    {"altcat", 35, "Alteration categories"},
    {"estsize", 35, "Estimated sizes"},
    {"tecqual", 35, "Tectonic qualifiers"},
    {"datum", 35, "Geodetic datums"},
    {"lithcomp", 35, "Lithological components"},
    {"activity", 50, "Digital data activities"},
    {"hform", 50, "Host rock forms"},
    {"cfeat", 50, "Coincident features"},
    {"datatype", 50, "Digital data types"},
    {"formatos", 50, "Operating systems"},
    {"formatsw", 50, "Software formats"},
    {"medium", 50, "Media"},
    {"minstyl", 50, "Mineralization styles"},
    {"category", 50, "Mineral categories"},
    {"hdepset", 50, "Host rock depositional settings"},
    {"metgrade", 50, "Metamorphic grades"},
    {"hseries", 50, "Host rock series"},
    {"mineral", 50, "Minerals"},
    {"hstruc", 50, "Host rock structures"},
    {"newsname", 50, "Periodicals"},
    {"metsig", 50, "Metallic signatures"},
    {"sourcerock", 50, "Source rocks"},
    {"tectobj", 50, "Tectonic objects"},
    {"protolth", 50, "Protoliths"},
    {"mdepset", 50, "Igneous depositional settings"},
    {"mseries", 50, "Igneous series"},
    {"genlith", 50, "General lithologies"},
    {"dshape", 50, "Deposit shapes"},
    {"appliesto", 50, "Comment subjects"},
    {"provstate", 50, "Provinces and states"},
    {"rform", 50, "Igneous rock forms"},
    {"nametype", 50, "Name types"},
    {"dbcode", 50, "External databases"},
    {"component", 50, "Deposit components"},
    {"response", 50, "Geophysical responses"},
    {"sigtype", 50, "Geophysical signature types"},
    {"stratlevel", 50, "Stratigraphic levels"},
    {"anmethod", 50, "Analytical methods"},
    {"compstage", 50, "Compilation stages"},
    {"proglevel", 50, "Progress levels"},
    {"samptype", 50, "Sample types"},
    {"ctryrock", 60, "Country rocks"},
    {"deptype", 70, "Deposit types"},
    {"depclan", 70, "Deposit clans"},
    {"whatdated", 70, "Dated materials"},
    {"rescat", 100, "Resource categories"},
    {"tstruc", 100, "Tectonic structures"},
};

// Tables named here are opened with a Static cursor, the other standard lookups with Keyset. The
// list is consulted only for standardLookups; tables in otherLookups state their own cursor. A
// name that matches no table is ignored without an error, so spelling counts.
const char* const staticStandardLookups[] = {
    "activity", "datatype", "formatos", "formatsw", "medium", "commodity", "product", "newsname", "appliesto",
    "objdated", "provstate", "rform", "nametype", "dbcode", "lithcomp", "farunits", "component", "response",
    "sigtype", "stratlevel",
};

// Tables whose LONGDESC is shown 254 characters wide.
const char* const wideDescriptionLookups[] = {
    "method", "minstyl", "metgrade", "mineral", "hstruc", "objloc", "metsig", "protolth", "mdepset", "mseries",
};

// The array is taken by reference so that its length is deduced, and a list can grow without a
// count to maintain. The comparison is exact, including case.
template <size_t N>
bool listed(const char* const (&list)[N], const QString& name)
{
    for (const char* entry : list)
        if (name == entry)
            return true;
    return false;
}

constexpr auto L = Area::Lookup;
constexpr auto Lookup = Role::Lookup;

// These differ from the standard shape in their key or their columns: contctry is keyed by
// COUNTRY, hostrock by an integer HOSTROCKID, and the unit tables carry a SHORTFM beside LONGDESC.
const TableEntry otherLookups[] = {
    {"contctry", L, Lookup, "Countries and continents", "COUNTRY", "", "", S, "B",
     "CONTINNT text(50), COUNTRY text(255) width=35, LONGDESC text(254)"},
    {"who", L, Lookup, "Compilers", "WHO", "", "", S, "B",
     "WHO text(5), LASTNAME text(50), FIRSTNAME text(35), MIDNAME text(35), LONGDESC text(254)"},
    {"journal", L, Lookup, "Journals", "JOURNAL", "", "", S, "B",
     "JOURNAL text(200), ISSN text(20), LONGDESC text(254)"},
    {"agetsma", L, Lookup, "Geological age scale", "AGECOMBO", "", "", S, "B",
     "AGEDES text(25), AGEQU text(10), STARTMA float format=#0.###, ENDMA float format=#0.###, AGECOMBO text(50), "
     "NADMAGE text(25), NADMQUAL text(10), LONGDESC text(254)"},
    {"hostrock", L, Lookup, "Host rocks", "HOSTROCKID", "", "", K, "B",
     "HOSTROCKID int, HOSTROCK text(75), HOSTCAT text(30), LONGDESC text(254)"},
    {"rigneous", L, Lookup, "Related igneous rocks", "RIGNEOUSID", "", "", K, "B",
     "RIGNEOUSID int, RIGNEOUS text(100), IGNCAT text(30), LONGDESC text(254)"},
    {"tonunits", L, Lookup, "Tonnage units", "TONUNITS", "", "", S, "B",
     "TONUNITS text(30), SHORTFM text(30), LONGDESC text(254)"},
    {"wgtunits", L, Lookup, "Weight units", "WGTUNITS", "", "", S, "B",
     "WGTUNITS text(30), SHORTFM text(30), LONGDESC text(254)"},
    {"grdunits", L, Lookup, "Grade units", "GRDUNITS", "", "", S, "B",
     "GRDUNITS text(30), SHORTFM text(30), LONGDESC text(254)"},
    {"ntsmaps", L, Lookup, "NTS map sheets", "MAPID", "", "", S, "B",
     "MAPID text(20), NTSP text(3), NTSS text(1), NTST text(2), QUADRANT text(2), NTSNAME text(100), "
     "LONGDESC text(254)"},
    // No key: rows are read in the database's order and identified by its row identity, so a code of 0,
    // which the posting rules store as NULL, can be written.
    {"EPSG_Canada", L, Lookup, "Coordinate reference systems", "", "", "", S, "B",
     "DIGITIZED_EPSG int, COORD_REFSYSNAME text(80), AREA_OF_USE text(254), LONGDESC text(254)"},
};

constexpr auto Md = Area::Metadata;
constexpr auto Service = Role::Service;

// Keys vary too much here for a rule. Thus columndoc needs both TABLENAME and FIELDNAME, because a
// field name such as RANK occurs in many tables, and entities adds RANK to ENTITY.
const TableEntry metadataEntries[] = {
    {"lookup", Md, Service, "Editable lookup tables", "TABLENAME", "", "", K, "",
     "TABLENAME text(16), DESCRIPTION text(200), READONLY bool"},
    {"tabledoc", Md, Service, "Table documentation", "TABLENAME", "", "", S, "",
     "TABLENAME text(16), ECAPTION text(50), FCAPTION text(50), SCAPTION text(50), TABLEDESC text(200), "
     "TABLETYPE text(16), TABLEGROUP text(24), TABLEPARENT text(16), KEYFIELDS text(24), TABLEORDER smallint, "
     "TSEARCH text(10), READONLY bool, USED bool, ORDERED bool, COMPDESC text(200)"},
    {"columndoc", Md, Service, "Column documentation", "TABLENAME;FIELDNAME", "", "", S, "",
     "TABLENAME text(16), FIELDNAME text(16), ECAPTION text(50), FCAPTION text(50), SCAPTION text(50), "
     "FIELDTYPE text(24), FIELDSIZE text(16), FIELDDESC text(200), FIELDORDER smallint, LTABLENAME text(16), "
     "LFIELDNAME text(16), TSEARCH text(10), TREPORT bool, READONLY bool, USED bool, COMPDESC text(200)"},
    {"dbversion", Md, Service, "Database version", "DBNAME", "", "", S, "",
     "DBNAME text(100), DBREL text(200), COMPBY text(200), DBAGENCY text(200)"},
    {"entities", Md, Service, "Entities and their links", "ENTITY;RANK", "", "", K, "",
     "ENTITY text(24), RANK int, TABLENAME text(16), TABLEGROUP text(24), EDATA text(16), ECAPTION text(50)"},
    {"links", Md, Service, "Relations between tables", "RELNAME", "", "", K, "",
     "RELNAME text(24), PTABLE text(50), PKEYS text(50), FTABLE text(50), FKEYS text(50), ATTRIBS text(50)"},
    {"tabpages", Md, Service, "Editor tab pages", "TABPAGE", "", "", K, "",
     "MODULE text(2), TABPAGE text(50), TABCAPTION text(50), STDUSED bool, STDORDER int, OVRUSED bool, "
     "OVRORDER int"},
};

} // namespace

// Returns the standard tables first and the irregular ones after them, each in array order, as a
// new list on each call.
QList<Table> lookupTables()
{
    QList<Table> tables;
    for (const StandardLookup& l : standardLookups) {
        const QString name = l.name;
        const QString key = name.toUpper();
        // For srctp this gives "SRCTP text(2), LONGDESC text(254)", and for method, which is in
        // the wide list, "METHOD text(30), LONGDESC text(254) width=254". The suffix brings its
        // own leading space, so that the option stays apart from the type.
        const QString columns = QString("%1 text(%2), LONGDESC text(254)%3")
                                    .arg(key)
                                    .arg(l.keySize)
                                    .arg(listed(wideDescriptionLookups, name) ? " width=254" : "");
        // The entry below is filled with bare character pointers into these arrays. They are named
        // locals so that they outlive the makeTable call; a pointer taken from a temporary
        // toUtf8() result would dangle as soon as its statement ended.
        const QByteArray nameText = name.toUtf8(), keyText = key.toUtf8(), columnText = columns.toUtf8();
        // The two empty strings stand where entries of detail tables name their master and its
        // fields; a lookup table has none. The cursor comes from the list of static tables:
        // commodity gets Static, srctp Keyset. The entry must not be kept beyond this pass of the
        // loop, since its text goes away with the arrays above.
        const TableEntry entry{nameText.constData(), Area::Lookup, Role::Lookup, l.caption, keyText.constData(),
                             "", "", listed(staticStandardLookups, name) ? S : K, "B", columnText.constData()};
        tables << makeTable(entry);
    }
    // These entries are string literals with their columns spelled out, so neither the static nor
    // the wide list applies to them.
    for (const TableEntry& s : otherLookups)
        tables << makeTable(s);
    return tables;
}

// Converts the entries unchanged and in array order; any cursor, key or column of a metadata table
// is therefore set in metadataEntries alone.
QList<Table> metadataTables()
{
    QList<Table> tables;
    for (const TableEntry& s : metadataEntries)
        tables << makeTable(s);
    return tables;
}

} // namespace vandra::schema
