// The demo's deposit groups and their member deposits.
#include <cmath>
#include "schema/DemoSet.h"

namespace vandra::schema {
namespace {

// One row of the table below, from which addDemoGroups fills the group tables. Latitude and
// longitude are signed decimal degrees, negative for south and west. commodities is split at ';'
// and needs at least one name, since an empty string would still give one blank commodity.
// mapSheet may be empty but not null, because its first character is read. members holds deposit
// numbers.
struct DemoGroup {
    int dgno;
    const char* name;
    const char* country;
    const char* province;
    double lat;
    double lon;
    const char* commodities;
    const char* type;
    const char* status;
    int refno;
    const char* mapSheet;
    QList<int> members;
};

const DemoGroup groups[] = {
    {1, "Kestrel-Birchmount gold camp", "Canada", "Ontario", 48.40, -80.70, "Gold;Silver", "Orogenic gold",
     "Active camp", 2, "042A07", {1, 2}},
    {2, "Amberline massive sulphide district", "Canada", "Quebec", 48.90, -78.30, "Copper;Zinc;Silver",
     "Volcanogenic massive sulphide", "Historic camp", 2, "032D16", {3, 4}},
    {3, "Atacama porphyry belt", "Chile", "Antofagasta", -23.70, -69.30, "Copper;Molybdenum;Gold", "Porphyry copper",
     "Active camp", 9, "", {20, 21}},
    {4, "Tamarack nickel belt", "Canada", "Manitoba", 55.30, -99.90, "Nickel;Copper;Cobalt",
     "Magmatic nickel-copper sulphide", "Active camp", 3, "063O05", {5, 6}},
};

} // namespace

void addDemoGroups(DemoSet& set)
{
    for (const DemoGroup& g : groups) {
        // Degrees and minutes come from the absolute values and the sign goes into the letter:
        // -80.70 becomes 80 degrees 42 minutes W. Adding 0.5 before the cast keeps 0.3 * 60 at 18
        // even when the subtraction leaves slightly less than 0.3. The coordinates above are whole
        // tenths of a degree, so zero seconds lose nothing.
        const double alat = std::abs(g.lat), alon = std::abs(g.lon);
        set.add("dggeol", {"DGNO", "DEPCLAN", "LONGDEG", "LONGMIN", "LONGSEC", "EW", "LATDEG", "LATMIN", "LATSEC",
                           "NS", "LONGDD", "LATDD", "DATUM", "LLCOMPUTED"},
                {g.dgno, "Hydrothermal", int(alon), int((alon - int(alon)) * 60 + 0.5), 0.0, g.lon < 0 ? "W" : "E",
                 int(alat), int((alat - int(alat)) * 60 + 0.5), 0.0, g.lat < 0 ? "S" : "N", g.lon, g.lat, "NAD83",
                 true});
        set.add("dgname", {"DGNO", "RANK", "DGNAME", "NAMETYPE"}, {g.dgno, 1, g.name, "Primary name"});
        set.add("dgctry", {"DGNO", "RANK", "COUNTRY", "PROVSTATE"}, {g.dgno, 1, g.country, g.province});
        int rank = 0;
        // Ranks follow the order in the string and start again for each group: "Gold;Silver" gives
        // Gold 1 and Silver 2.
        for (const QString& commodity : QString(g.commodities).split(';'))
            set.add("dgcom", {"DGNO", "RANK", "COMMODITY"}, {g.dgno, ++rank, commodity});
        set.add("dgstatus", {"DGNO", "RANK", "DGSTAT", "ESTSIZE"}, {g.dgno, 1, g.status, "Large"});
        set.add("dgdeptyp", {"DGNO", "RANK", "DEPTYPE", "REFNO"}, {g.dgno, 1, g.type, g.refno});
        set.add("dgref", {"DGNO", "REFNO"}, {g.dgno, g.refno});
        // The last flag is true for group 1 alone, the one group that gets dghostnm rows below.
        set.add("dgrefx", {"DGNO", "REFNO", "RANK", "STARTPAGE", "ENDPAGE", "DEPTPSC", "DGSTATSC", "HOSTNAMSC"},
                {g.dgno, g.refno, 1, "30", "41", true, true, g.dgno == 1});
        // An empty mapSheet, as for the group in Chile, means no dgnts row.
        if (*g.mapSheet) {
            const QStringList sheet = demoMapSheet(g.mapSheet);
            set.add("dgnts", {"DGNO", "RANK", "MAPID", "NTSP", "NTSS", "NTST", "QUADRANT", "NTSNAME"},
                    {g.dgno, 1, sheet[0], sheet[1], sheet[2], sheet[3], sheet[4], sheet[5]});
        }
    }
    // The first group's detail pages.
    set.add("dghostnm", {"DGNO", "RANK", "HOSTNAME"}, {1, 1, "Kestrel assemblage"});
    set.add("dghostnm", {"DGNO", "RANK", "HOSTNAME"}, {1, 2, "Porcupine group"});
    set.add("dgagets", {"DGNO", "RANK", "STARTAGE", "STARTQU", "ENDAGE", "ENDQU", "CTRYHOST"},
            {1, 1, "Archean", "Late", "Archean", "Late", "Mineralization"});
    set.add("dghostrx", {"DGNO", "RANK", "HOSTROCK", "HOSTCAT", "METGRADE", "AGEDATA"},
            {1, 1, "Pillowed basalt", "Volcanic", "Greenschist", false});
    // The DGSRANK of the dgsdim rows repeats this RANK, so a second shape would need its own rank
    // in both tables.
    set.add("dgshape", {"DGNO", "RANK", "DSHAPE"}, {1, 1, "Irregular"});
    // Two dimensions of one group shape, written rank 2 first: the group side reads them in no fixed order.
    set.add("dgsdim", {"DGNO", "DGSRANK", "RANK", "DIMENSION", "DIMUNITS", "DIMCAT"}, {1, 1, 2, 12.0, "km", "Width"});
    set.add("dgsdim", {"DGNO", "DGSRANK", "RANK", "DIMENSION", "DIMUNITS", "DIMCAT"}, {1, 1, 1, 40.0, "km", "Length"});
    set.add("dgminstl", {"DGNO", "RANK", "MINSTYL"}, {1, 1, "Vein"});
    set.add("dgaltsig", {"DGNO", "RANK", "ALTCAT", "ALTSIG", "AGEDATA"}, {1, 1, "Carbonate", "regional ankerite", false});
    // Both ranks point to rows just added: dgaltsig rank 1 and dgminstl rank 1 of the same group.
    set.add("dgaltmin", {"DGNO", "ALTSIGRK", "MINSTLRK"}, {1, 1, 1});
    for (const DemoGroup& g : groups)
        for (int depno : g.members)
            set.add("dpdg", {"DEPNO", "DGNO"}, {depno, g.dgno});
}

} // namespace vandra::schema
