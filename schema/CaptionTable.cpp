/*
 * Defines the optional caption table and the English texts that fill it. captionTable gives the
 * structure, from which the table is created and against which the widths of its rows are checked;
 * captionRows gives the contents in the form that insertRows takes.
 */
#include "schema/CaptionTable.h"

#include "schema/TableEntry.h"

namespace vandra::schema {

const Table& captionTable()
{
    // Built at the first call and kept for the life of the program, so callers may hold its
    // address, as the width check does.
    static const Table table = makeTable({"tk_captions", Area::Metadata, Role::Service, "Page captions",
                                          "EKEY;FIELDNAME", "", "", Cursor::Keyset, "",
                                          "EKEY text(10), FIELDNAME text(24), LANGUAGE text(24), CAPTION text(100)"});
    return table;
}

TableRows captionRows()
{
    // Key, name and caption; the name alone is not unique, as SELECTED stands under both DG and
    // DP. Captions are markup, and an entity counts with its full length towards the 100
    // characters: "Linked&nbsp;deposits" takes 20.
    static const char* const captions[][3] = {
        {"ALL", "DESCRIPTION", "Summary"},
        {"DG", "SELECTED", "Deposit groups in this set"},
        {"DP", "SELECTED", "Deposits in this set"},
        {"DG", "DGNO", "Group no."},
        {"DP", "DEPNO", "Deposit no."},
        {"DP", "DPNAMES", "Names of the deposit"},
        {"DG", "DGNAMES", "Names of the group"},
        {"ALL", "LONGLAT", "Long.&nbsp;/&nbsp;Lat."},
        {"ALL", "COUNTRY", "Country and province"},
        {"ALL", "LOCATION", "Position"},
        {"ALL", "ALLNAMES", "All names"},
        {"ALL", "COMMODITIES", "Commodities present"},
        {"ALL", "ASSOCIATEDDP", "Linked&nbsp;deposits"},
        {"ALL", "ASSOCIATEDDG", "Linked&nbsp;groups"},
        {"ALL", "ASSOCIATEDMN", "Linked&nbsp;mines"},
        {"ALL", "REFERENCES", "Sources"},
        {"ALL", "PRODUCTIONDATA", "Production&nbsp;figures"},
        {"ALL", "RESOURCEDATA", "Resource&nbsp;estimates"},
        {"ALL", "ADDRESOURCES", "Further&nbsp;resources"},
        {"ALL", "ALSOCONTAINING", "Also&nbsp;holding"},
        {"ALL", "DISKS", "disk(s)"},
        {"ALL", "EDITEDBY", "Editor"},
        {"ALL", "EDITORS", "Editors"},
        {"ALL", "ESTIMATEDATE", "Date&nbsp;of&nbsp;estimate"},
        {"ALL", "TKFROM", "from"},
        {"ALL", "TKIN", "in"},
        {"ALL", "ISSUE", "no."},
        {"ALL", "MAPS", "map(s)"},
        {"ALL", "NONAME", "Unnamed"},
        {"ALL", "PUBLICATIONCODE", "Code"},
        {"ALL", "RELDATE", "Released"},
        {"ALL", "REPORTPERIOD", "Period"},
        {"ALL", "TKSCALE", "Map scale"},
        {"ALL", "TKSECTION", "Section"},
        {"ALL", "SYMPOSIUMVOLUME", "Proceedings volume"},
        {"ALL", "TKUNTIL", "to"},
        {"ALL", "VOLUME", "Vol."},
        {"ALL", "TKYES", "yes"},
    };
    TableRows rows{"tk_captions", {"EKEY", "FIELDNAME", "LANGUAGE", "CAPTION"}, {}};
    // The language is put in as the third value, so three texts become the four values that the
    // column list above demands in this order.
    for (const auto& c : captions)
        rows.rows << QVariantList{c[0], c[1], "English", c[2]};
    return rows;
}

} // namespace vandra::schema
