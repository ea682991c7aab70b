/*
 * Gives a readable caption for a database column name, whatever the case of its letters. The
 * captions stand in a constant array, which the first lookup turns into a hash that later lookups
 * share. columnCaption falls back to the name itself when there is no entry, and hasColumnCaption
 * tells whether there is one.
 */
#include "schema/ColumnCaptions.h"

#include <QHash>

namespace vandra::schema {
namespace {

// Names have to be written in capitals here: the lookups convert the name they are given but not
// these entries, so one in small letters would never be found. A caption belongs to the column
// name alone, whichever table the column is in, so its wording has to suit every table that uses
// the name. Captions may repeat, as "Country rock rank" does for DGCRANK and DPCRANK, and so
// cannot be used to find a column. They are plain text without entities, unlike those of
// tk_captions, which is a separate set: RELDATE is "Release date" here and "Released" there.
const std::pair<const char*, const char*> captions[] = {
    {"ACCURACY", "Location accuracy"}, {"ACTIVITY", "Activity"}, {"ADDEDTO", "Added to another estimate"},
    {"AGECOMBO", "Age"}, {"AGEDATA", "Age data"}, {"AGEDES", "Age designation"}, {"AGEMA", "Age (Ma)"},
    {"AGEQU", "Age qualifier"}, {"ALTCAT", "Alteration category"}, {"ALTSIG", "Alteration signature"},
    {"ALTSIGRK", "Alteration signature rank"}, {"ALTSIGSC", "Source of alteration signatures"},
    {"ANMETHOD", "Analytical method"}, {"APPLIESTO", "Applies to"}, {"AREA_OF_USE", "Area of use"},
    {"ASSAYS", "Assays"}, {"ASSAYSRC", "Source of assays"}, {"ATTRIBS", "Attributes"},
    {"CATEGORY", "Mineral category"}, {"CFEAT", "Coincident feature"}, {"CFEATRK", "Coincident feature rank"},
    {"CFEATSC", "Source of coincident features"}, {"CFTNAM", "Feature name"}, {"CFTQUL", "Feature qualifier"},
    {"CHAPTER", "Chapter"}, {"COMMENTS", "Comments"}, {"COMMODITY", "Commodity"},
    {"COMMSC", "Source of commodities"}, {"COMPBY", "Compiled by"}, {"COMPDESC", "Compiler's description"},
    {"COMPONENT", "Component"}, {"COMPSTAGE", "Compilation stage"}, {"CONCENTRAT", "Concentrate"},
    {"CONTAINED", "Contained in a larger estimate"}, {"CONTINNT", "Continent"}, {"CONTPAGE", "Continued on page"},
    {"COORD_REFSYSNAME", "Coordinate reference system"}, {"COUNTRY", "Country"}, {"CREATDATE", "Created"},
    {"CTRYHOST", "Country or host rock"}, {"CTRYRNAM", "Country rock name"}, {"CTRYROCK", "Country rock"},
    {"CTRYRQUL", "Country rock qualifier"}, {"CTRYRSC", "Source of country rocks"},
    {"CTRYSC", "Source of countries"}, {"DATATYPE", "Data type"}, {"DATUM", "Datum"},
    {"DBAGENCY", "Agency"}, {"DBCODE", "Database"}, {"DBKEYVALUE", "Key in that database"},
    {"DBNAME", "Database name"}, {"DBREL", "Database release"}, {"DEPCLAN", "Deposit clan"},
    {"DEPGROUP", "Deposit groups"}, {"DEPNAME", "Deposit name"}, {"DEPNO", "Deposit number"},
    {"DEPOSIT", "Deposits"}, {"DEPSTAT", "Deposit status"}, {"DEPSTATSC", "Source of deposit status"},
    {"DEPTPSC", "Source of deposit types"}, {"DEPTYPE", "Deposit type"}, {"DESCRIPTION", "Description"},
    {"DFREGIME", "Deformation regime"}, {"DGCRANK", "Country rock rank"}, {"DGHRANK", "Host rock rank"},
    {"DGNAME", "Deposit group name"}, {"DGNO", "Deposit group number"}, {"DGRRANK", "Igneous rock rank"},
    {"DGSRANK", "Parent rank"}, {"DGSTAT", "Deposit group status"},
    {"DGSTATSC", "Source of deposit group status"}, {"DIGITIZED_EPSG", "EPSG code"},
    {"DIGITIZED_X", "Digitized X"}, {"DIGITIZED_Y", "Digitized Y"}, {"DIMCAT", "Dimension category"},
    {"DIMENSION", "Dimension"}, {"DIMUNITS", "Dimension units"}, {"DIRFROM", "Direction from city"},
    {"DPCRANK", "Country rock rank"}, {"DPHRANK", "Host rock rank"}, {"DPRRANK", "Igneous rock rank"},
    {"DPSRANK", "Parent rank"}, {"DSHAPE", "Shape"}, {"ECAPTION", "English caption"}, {"EDATA", "Entity data"},
    {"ENDAGE", "End age"}, {"ENDDAY", "End day"}, {"ENDMA", "End (Ma)"}, {"ENDMONTH", "End month"},
    {"ENDPAGE", "End page"}, {"ENDQU", "End age qualifier"}, {"ENDYEAR", "End year"}, {"ENTITIES", "Entities"},
    {"ENTITY", "Entity"}, {"ESTDAY", "Estimate day"}, {"ESTMONTH", "Estimate month"},
    {"ESTSIZE", "Estimated size"}, {"ESTYEAR", "Estimate year"}, {"EW", "East or west"},
    {"FARUNITS", "Distance units"}, {"FCAPTION", "Caption"}, {"FIELDDESC", "Column description"},
    {"FIELDNAME", "Column name"}, {"FIELDORDER", "Column position"}, {"FIELDSIZE", "Column size"},
    {"FIELDTYPE", "Column type"}, {"FILENAME", "File name"}, {"FIRSTNAME", "First name"},
    {"FKEYS", "Detail keys"}, {"FORMATOS", "Operating system"}, {"FORMATSW", "Software format"},
    {"FTABLE", "Detail table"}, {"GDISTRICT", "Geological district"}, {"GENLITH", "General lithology"},
    {"GEOLAGESC", "Source of geological ages"}, {"GEOLPROV", "Geological province"},
    {"GEOLPROVSC", "Source of geological provinces"}, {"GRADES", "Grades"}, {"GRADVALUE", "Grade"},
    {"GRDUNITS", "Grade units"}, {"GSUBPROV", "Geological subprovince"},
    {"HDEPSET", "Depositional setting"}, {"HFORM", "Host rock form"}, {"HOSTCAT", "Host rock category"},
    {"HOSTNAME", "Host name"}, {"HOSTNAMSC", "Source of host names"}, {"HOSTRNAM", "Host rock unit"},
    {"HOSTROCK", "Host rock"}, {"HOSTROCKID", "Host rock number"}, {"HOSTRQUL", "Host rock qualifier"},
    {"HOSTRSC", "Source of host rocks"}, {"HOWFAR", "Distance"}, {"HOWLOC", "How located"},
    {"HSERIES", "Host rock series"}, {"HSTRUC", "Host rock structure"}, {"IGNCAT", "Igneous rock category"},
    {"INTERPCOM", "Interpretation"}, {"ISBN", "ISBN"}, {"ISSN", "ISSN"}, {"ISSUEDATE", "Issue date"},
    {"JOURNAL", "Journal"}, {"KEYFIELDS", "Key columns"}, {"LASTNAME", "Last name"},
    {"LATDD", "Latitude (decimal degrees)"}, {"LATDEG", "Latitude degrees"}, {"LATMIN", "Latitude minutes"},
    {"LATSEC", "Latitude seconds"}, {"LFIELDNAME", "Lookup column"}, {"LGRESNO", "Larger resource record"},
    {"LITHCOMP", "Lithological component"}, {"LITHQUAL", "Lithology qualifier"},
    {"LLCOMPUTED", "Coordinates computed"}, {"LOCSC", "Source of location"},
    {"LONGDD", "Longitude (decimal degrees)"}, {"LONGDEG", "Longitude degrees"}, {"LONGDESC", "Description"},
    {"LONGMIN", "Longitude minutes"}, {"LONGSEC", "Longitude seconds"}, {"LTABLENAME", "Lookup table"},
    {"MAPID", "Map sheet"}, {"MAPREFNO", "Map number"}, {"MDEPSET", "Igneous depositional setting"},
    {"MEDIUM", "Medium"}, {"METGRADE", "Metamorphic grade"}, {"METHOD", "Dating method"},
    {"METSIG", "Metallic signature"}, {"METSIGRK", "Metallic signature rank"},
    {"METSIGSC", "Source of metallic signatures"}, {"MIDNAME", "Middle name"}, {"MINE", "Mines"},
    {"MINENAME", "Mine name"}, {"MINENO", "Mine number"}, {"MINERAL", "Mineral"},
    {"MINSTLRK", "Mineralization style rank"}, {"MINSTYL", "Mineralization style"},
    {"MINSTYLSC", "Source of mineralization styles"}, {"MINUSERR", "Minus error"},
    {"MNRLGYSC", "Source of mineralogy"}, {"MODULE", "Editor"}, {"MSERIES", "Igneous series"},
    {"NADMAGE", "Age name"}, {"NADMQUAL", "Age name qualifier"}, {"NAMEDATED", "Name of dated unit"},
    {"NAMESC", "Source of names"}, {"NAMETYPE", "Name type"}, {"NEARCITY", "Nearest city"},
    {"NEWSNAME", "Periodical"}, {"NOTRECMD", "Not recommended"}, {"NS", "North or south"},
    {"NTSNAME", "Map sheet name"}, {"NTSP", "Primary quadrangle"}, {"NTSS", "Map area"},
    {"NTST", "Sheet number"}, {"NUMDISKS", "Number of disks"}, {"NUMMAPS", "Number of maps"},
    {"NUMPAGES", "Number of pages"}, {"NUMR", "Issue number"}, {"OBJDATED", "Dated object"},
    {"OBJLOC", "Located object"}, {"OBJRANK", "Dated object rank"}, {"OPERATOR", "Operator"},
    {"ORDERED", "Detail table is ordered"}, {"ORG", "Organization"}, {"ORGORPUB", "Organization or publisher"},
    {"OVRORDER", "Own position"}, {"OVRUSED", "Own use"}, {"OWNER", "Owner"}, {"PART", "Part"},
    {"PKEYS", "Master keys"}, {"PLUSERR", "Plus error"}, {"PRODNO", "Production record number"},
    {"PRODUCT", "Product"}, {"PRODUCTION", "Production"}, {"PROGLEVEL", "Progress level"},
    {"PROPORTION", "Share (%)"}, {"PROTOLTH", "Protolith"}, {"PROTONAM", "Protolith name"},
    {"PROTOQUL", "Protolith qualifier"}, {"PROVSTATE", "Province or state"}, {"PTABLE", "Master table"},
    {"PUBCODE", "Publication code"}, {"PUBLISHER", "Publisher"}, {"PUBTAG", "Published"},
    {"PUBYEAR", "Year published"}, {"QUADRANT", "Quadrant"}, {"RANK", "Rank"}, {"READONLY", "Read only"},
    {"REALM", "Tectonic realm"}, {"REFNO", "Reference number"}, {"RELDATE", "Release date"},
    {"RELNAME", "Relation"}, {"RESCAT", "Resource category"}, {"RESNO", "Resource record number"},
    {"RESNOMAIN", "Main resource record"}, {"RESOURCES", "Resources"}, {"RESPONSE", "Response"},
    {"RESPROD", "Includes production"}, {"REVDATE", "Revision date"}, {"REVWHO", "Revised by"},
    {"RFORM", "Igneous rock form"}, {"RIGNEOUS", "Related igneous rock"},
    {"RIGNEOUSID", "Igneous rock number"}, {"RIGNRNAM", "Igneous rock name"},
    {"RIGNRQUL", "Igneous rock qualifier"}, {"RIGNRSC", "Source of related igneous rocks"},
    {"SAMPASS", "Sample assays"}, {"SAMPDESC", "Sample description"}, {"SAMPSIZE", "Sample size"},
    {"SAMPTYPE", "Sample type"}, {"SAMPWGT", "Sample weight"}, {"SAMPXLINK", "External sample key"},
    {"SAMPXSRC", "External sample source"}, {"SCALE", "Scale"}, {"SCAPTION", "Other caption"},
    {"SCIENCEORG", "Scientific organization"}, {"SECTN", "Section"}, {"SERIESNO", "Series number"},
    {"SETTINGOF", "Setting of"}, {"SHAREPCT", "Share (%)"}, {"SHORTFM", "Short form"},
    {"SIGTYPE", "Signature type"}, {"SOCIETY", "Society"}, {"SOURCEROCK", "Source rock"},
    {"SRCTP", "Source type"}, {"STADAY", "Start day"}, {"STAMONTH", "Start month"}, {"STARTAGE", "Start age"},
    {"STARTMA", "Start (Ma)"}, {"STARTPAGE", "Start page"}, {"STARTQU", "Start age qualifier"},
    {"STAYEAR", "Start year"}, {"STDORDER", "Standard position"}, {"STDUSED", "Standard use"},
    {"STRATLEVEL", "Stratigraphic level"}, {"SUBPROV", "Subprovince"}, {"SUBTITLE", "Subtitle"},
    {"SYMPREFNO", "Symposium volume reference"}, {"TABCAPTION", "Tab caption"},
    {"TABLEDESC", "Table description"}, {"TABLEGROUP", "Table group"}, {"TABLENAME", "Table name"},
    {"TABLEORDER", "Table position"}, {"TABLEPARENT", "Parent table"}, {"TABLETYPE", "Table type"},
    {"TABPAGE", "Tab page"}, {"TECQUAL", "Tectonic qualifier"}, {"TECTNAME", "Tectonic element name"},
    {"TECTOBJ", "Tectonic object"}, {"TECTSETSC", "Source of tectonic settings"}, {"TITLE", "Title"},
    {"TONNAGE", "Tonnage"}, {"TONUNITS", "Tonnage units"}, {"TREPORT", "In reports"},
    {"TSEARCH", "Search kind"}, {"TSTRCNAM", "Structure name"}, {"TSTRCQUL", "Structure qualifier"},
    {"TSTRUC", "Tectonic structure"}, {"TSTRUCSC", "Source of tectonic structures"},
    {"TWOSIGMA", "Two sigma"}, {"USED", "Used"}, {"VOLUME", "Volume"}, {"WEIGHTS", "Weights"},
    {"WGTUNITS", "Weight units"}, {"WGTVALUE", "Weight"}, {"WHATALT", "What is altered"},
    {"WHATDATED", "Dated material"}, {"WHO", "Compiler"}, {"YEARSUM", "Period"},
    {"EKEY", "Entity key"}, {"LANGUAGE", "Language"}, {"CAPTION", "Caption"},
};

// A function rather than a global map, so that the map exists whenever it is first asked for, even
// from the initialization of another source file. The array it reads consists of pointers to
// literals and needs no such care.
const QHash<QString, QString>& captionMap()
{
    // The lambda runs once, when control first passes here; the language makes other threads wait
    // until it has finished. It fills a local hash that can be changed, and the result is constant
    // from then on, so concurrent lookups need no lock.
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        // The order of the array has no effect on lookups, so new entries may stand anywhere, as
        // the last three do. A name entered twice would raise no error: insert replaces the value,
        // and the later caption would win.
        for (const auto& [name, caption] : captions)
            m.insert(name, caption);
        return m;
    }();
    // The reference stays valid until the program ends, since the map is static.
    return map;
}

} // namespace

// "depno" and "DEPNO" both give "Deposit number". The whole name has to match: a qualified one
// such as "d.DEPNO" has no entry and comes back as it is, so a caller can show the result without
// testing it first.
QString columnCaption(const QString& column)
{
    // The fallback is the name as it was passed, not its capitalized form, so an unknown
    // "MyColumn" keeps its spelling. Looking up with value leaves the shared map unchanged when
    // the name is absent, and toUpper does not depend on the user's locale, so the same name finds
    // the same entry on every system.
    return captionMap().value(column.toUpper(), column);
}

// Comparing the result of columnCaption with the name cannot replace this test: ISBN and ISSN have
// captions equal to their names, so for them a found entry looks just like the fallback.
bool hasColumnCaption(const QString& column)
{
    // Capitalizes the name in the same way as columnCaption; if one of the two changed its
    // conversion alone, they could disagree on whether a column has a caption.
    return captionMap().contains(column.toUpper());
}

} // namespace vandra::schema
