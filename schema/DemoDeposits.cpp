// The demo's deposits: thirty records, fourteen of them in Canada inside the NTS map-sheet area.
#include "schema/DemoCoordinates.h"
#include "schema/DemoSet.h"

namespace vandra::schema {
namespace {

// One deposit in compact form, which addDeposit spreads over the detail tables. Absent texts are
// "" and must not be null, because addDeposit reads their first character to decide whether to
// write a row or a value.
struct DemoDeposit {
    // The key written into each row of the deposit. The age lists in addDemoDeposits and the
    // literals in addKestrelLakeDetails repeat some of these numbers, so a renumbering has to be
    // carried over there.
    int depno;
    const char* name;
    const char* otherName;   // "" for none
    const char* country;     // "" for a deposit without a country row
    const char* province;    // "" for none
    double lat;              // north positive
    double lon;              // east positive, so west is negative
    const char* commodities; // ";"-separated, in rank order
    const char* type;
    const char* clan;
    const char* status;
    const char* province2;   // geological province
    // Also the index into hostRockNames and hostRockCategories, used without a range check, so it
    // must lie between 1 and 8.
    int hostRock;            // hostrock.HOSTROCKID
    // The one reference behind the deposit, written to dpdeptyp, dpref and dprefx.
    int refno;
    const char* mapSheet;    // "" outside Canada, or to leave the sheet to the summary refresh
};

// Values are matched to the fields by position. Swapping two neighbouring texts, such as type and
// clan, still compiles and puts them in the wrong columns. The view in demoViewStatements selects
// on country and commodity; of these rows it finds deposits 1, 2, 3, 7, 10 and 11, so editing
// either text can change its result.
const DemoDeposit deposits[] = {
    {1, "Kestrel Lake", "Kestrel No. 2", "Canada", "Ontario", 48.62, -81.35, "Gold;Silver", "Orogenic gold",
     "Hydrothermal", "Producer", "Superior Province", 1, 1, "042A11"},
    {2, "Birchmount", "", "Canada", "Ontario", 48.15, -80.05, "Gold", "Orogenic gold", "Hydrothermal",
     "Producer", "Superior Province", 3, 2, "042A01"},
    {3, "Amberline", "Amber Zone", "Canada", "Quebec", 48.27, -78.95, "Copper;Zinc;Silver;Gold",
     "Volcanogenic massive sulphide", "Hydrothermal", "Past producer", "Superior Province", 2, 2, "032D07"},
    {4, "Coldwater Ridge", "", "Canada", "Quebec", 49.80, -77.60, "Zinc;Copper", "Volcanogenic massive sulphide",
     "Hydrothermal", "Developed prospect", "Superior Province", 2, 2, "032F13"},
    {5, "Tamarack Flats", "", "Canada", "Manitoba", 54.75, -101.85, "Nickel;Copper;Cobalt",
     "Magmatic nickel-copper sulphide", "Magmatic", "Producer", "Churchill Province", 6, 3, "063K13"},
    {6, "Loon Narrows", "Loon East", "Canada", "Manitoba", 55.85, -97.90, "Nickel;Copper;Platinum;Palladium",
     "Magmatic nickel-copper sulphide", "Magmatic", "Prospect", "Churchill Province", 6, 8, "063P13"},
    {7, "Glacier Spur", "", "Canada", "British Columbia", 56.45, -129.65, "Copper;Gold;Molybdenum",
     "Porphyry copper", "Magmatic", "Developed prospect", "Cordillera", 5, 4, "104A05"},
    {8, "Copper Bench", "", "Canada", "British Columbia", 50.45, -120.55, "Copper;Molybdenum", "Porphyry copper",
     "Magmatic", "Past producer", "Cordillera", 5, 5, "092I07"},
    {9, "Silverfall", "", "Canada", "Yukon", 63.95, -135.80, "Silver;Lead;Zinc", "Epithermal gold-silver",
     "Hydrothermal", "Developed prospect", "Cordillera", 2, 6, "105M13"},
    {10, "Whitestone", "", "Canada", "Northwest Territories", 62.50, -114.30, "Gold", "Orogenic gold",
     "Hydrothermal", "Past producer", "Slave Province", 8, 2, "085J09"},
    {11, "Snowgoose", "", "Canada", "Nunavut", 68.40, -105.40, "Gold", "Orogenic gold", "Hydrothermal", "Showing",
     "Slave Province", 4, 2, "077A07"},
    {12, "Ironhead", "", "Canada", "Newfoundland and Labrador", 52.90, -66.85, "Iron", "Iron formation",
     "Sedimentary", "Producer", "Grenville Province", 4, 2, "023B15"},
    {13, "Redbank", "Redbank Main", "Canada", "New Brunswick", 47.40, -66.10, "Zinc;Lead;Copper;Silver",
     "Volcanogenic massive sulphide", "Hydrothermal", "Past producer", "Appalachian Orogen", 2, 2, "021O08"},
    // On the southern and eastern edges of its sheet; the summary refresh adds the sheet and its neighbours.
    {14, "Larchwood", "", "Canada", "British Columbia", 49.25, -121.50, "Tungsten;Molybdenum", "Tungsten skarn",
     "Hydrothermal", "Showing", "Cordillera", 7, 4, ""},
    {15, "Sable Point", "", "Canada", "Nova Scotia", 45.10, -62.20, "Tin;Tungsten", "Tin greisen", "Magmatic",
     "Prospect", "Appalachian Orogen", 5, 2, "011E01"},
    {16, "Dry Wash", "", "United States", "Nevada", 40.85, -116.75, "Gold;Silver", "Epithermal gold-silver",
     "Hydrothermal", "Producer", "Basin and Range", 2, 9, ""},
    {17, "Copper Mesa", "", "United States", "Arizona", 33.05, -110.80, "Copper;Molybdenum", "Porphyry copper",
     "Magmatic", "Producer", "Basin and Range", 5, 9, ""},
    {18, "Ptarmigan Creek", "", "United States", "Alaska", 64.30, -146.10, "Gold", "Orogenic gold", "Hydrothermal",
     "Prospect", "Yukon-Tanana terrane", 8, 2, ""},
    {19, "Sierra Parda", "", "Mexico", "Sonora", 29.40, -110.20, "Silver;Gold", "Epithermal gold-silver",
     "Hydrothermal", "Producer", "Sierra Madre", 2, 9, ""},
    {20, "Cerro Azul", "Azul Norte", "Chile", "Antofagasta", -23.10, -69.05, "Copper;Molybdenum;Gold",
     "Porphyry copper", "Magmatic", "Producer", "Andes", 5, 9, ""},
    {21, "Quebrada Honda", "", "Chile", "Antofagasta", -24.35, -69.60, "Copper", "Porphyry copper", "Magmatic",
     "Developed prospect", "Andes", 5, 9, ""},
    {22, "Pampa Roja", "", "Peru", "", -15.80, -72.40, "Copper;Gold", "Porphyry copper", "Magmatic", "Prospect",
     "Andes", 5, 9, ""},
    {23, "Serra Clara", "", "Brazil", "", -6.05, -50.15, "Iron", "Iron formation", "Sedimentary", "Producer",
     "Amazon craton", 4, 2, ""},
    {24, "Red Gum Well", "", "Australia", "Western Australia", -28.75, 121.40, "Gold", "Orogenic gold",
     "Hydrothermal", "Producer", "Yilgarn craton", 1, 2, ""},
    {25, "Bluebush", "", "Australia", "Queensland", -20.70, 139.50, "Zinc;Lead;Silver", "Sediment-hosted zinc-lead",
     "Sedimentary", "Producer", "Mount Isa inlier", 7, 2, ""},
    {26, "Marula Hill", "", "South Africa", "Limpopo", -24.20, 29.45, "Platinum;Palladium;Nickel",
     "Magmatic nickel-copper sulphide", "Magmatic", "Producer", "Kaapvaal craton", 6, 2, ""},
    {27, "Akwaaba", "", "Ghana", "", 6.30, -2.05, "Gold", "Orogenic gold", "Hydrothermal", "Producer",
     "West African craton", 3, 2, ""},
    {28, "Kuusivaara", "", "Finland", "Lapland", 67.80, 25.90, "Gold;Copper", "Orogenic gold", "Hydrothermal",
     "Developed prospect", "Fennoscandian shield", 8, 2, ""},
    {29, "Tsagaan Khad", "", "Mongolia", "", 43.20, 106.80, "Copper;Gold", "Porphyry copper", "Magmatic",
     "Developed prospect", "Central Asian orogen", 5, 9, ""},
    // No country row yet: the summary lists it without a country.
    {30, "Unnamed showing 30", "", "", "", 58.10, -94.60, "Uranium", "Unconformity uranium", "Sedimentary",
     "Showing", "Churchill Province", 3, 2, ""},
};

// The empty first entry lets a host rock number serve directly as the index: deposit 12 has number
// 4 and gets "Banded iron formation".
const char* const hostRockNames[] = {"", "Pillowed basalt", "Rhyolite tuff", "Greywacke", "Banded iron formation",
                                     "Granodiorite", "Peridotite", "Dolostone", "Quartz-mica schist"};
// Runs parallel to hostRockNames and needs the same length and order. Deposit 10 with number 8
// gets "Quartz-mica schist" from the one and "Metamorphic" from the other.
const char* const hostRockCategories[] = {"", "Volcanic", "Volcanic", "Sedimentary", "Sedimentary", "Intrusive",
                                          "Intrusive", "Sedimentary", "Metamorphic"};

// Writes the rows that the deposits have in common, starting with dpgeol, the master of the
// others. Rows that depend on an optional text are left out when it is empty. Detail rows are
// numbered by RANK from 1 within the deposit, and addKestrelLakeDetails relies on those ranks when
// it attaches further rows.
void addDeposit(DemoSet& set, const DemoDeposit& d)
{
    // dms drops the sign and rounds to whole seconds before splitting, so 60 seconds cannot
    // appear. For deposit 1, latitude 48.62 is 175032 seconds, which gives 48 degrees, 37 minutes
    // and 12 seconds; longitude -81.35 is 292860 seconds, which gives 81, 21 and 0.
    const Dms lat = dms(d.lat), lon = dms(d.lon);
    // Columns and values pair up by position, so both lists must change together. The sign lost in
    // the degree columns is kept by the letters in EW and NS, while LONGDD and LATDD store the
    // signed value: deposit 1 has 81 with "W" and also -81.35.
    set.add("dpgeol", {"DEPNO", "DEPCLAN", "GEOLPROV", "LONGDEG", "LONGMIN", "LONGSEC", "EW", "LATDEG", "LATMIN",
                       "LATSEC", "NS", "LONGDD", "LATDD", "DATUM", "OBJLOC", "HOWLOC", "ACCURACY", "LLCOMPUTED"},
            {d.depno, d.clan, d.province2, lon.degrees, lon.minutes, lon.seconds, d.lon < 0 ? "W" : "E",
             lat.degrees, lat.minutes, lat.seconds, d.lat < 0 ? "S" : "N", d.lon, d.lat, "NAD83", "Shaft", "Map",
             "500 m", true});
    set.add("dpname", {"DEPNO", "RANK", "DEPNAME", "NAMETYPE"}, {d.depno, 1, d.name, "Primary name"});
    if (*d.otherName)
        set.add("dpname", {"DEPNO", "RANK", "DEPNAME", "NAMETYPE"}, {d.depno, 2, d.otherName, "Alternate name"});
    // An empty province, as for deposit 22 in Peru, becomes NULL instead of an empty text. The
    // unused columns are still listed, with null values.
    if (*d.country)
        set.add("dpctry", {"DEPNO", "RANK", "COUNTRY", "PROVSTATE", "SUBPROV", "NEARCITY", "HOWFAR", "FARUNITS",
                           "DIRFROM"},
                {d.depno, 1, d.country, *d.province ? QVariant(d.province) : QVariant(), QVariant(), QVariant(),
                 QVariant(), QVariant(), QVariant()});
    // Incremented before use, so the first commodity gets rank 1. "Copper;Zinc;Silver;Gold" of
    // deposit 3 gives four rows, with gold at rank 4.
    int rank = 0;
    for (const QString& commodity : QString(d.commodities).split(';'))
        set.add("dpcom", {"DEPNO", "RANK", "COMMODITY"}, {d.depno, ++rank, commodity});
    set.add("dpstatus", {"DEPNO", "RANK", "DEPSTAT", "ESTSIZE", "COMMENTS"},
            {d.depno, 1, d.status, "Medium", QVariant()});
    set.add("dpdeptyp", {"DEPNO", "RANK", "DEPTYPE", "COMMENTS", "REFNO"}, {d.depno, 1, d.type, QVariant(), d.refno});
    // The deposit's only host rock row, at rank 1. The third-level rows of deposit 1 refer to it
    // by that rank.
    set.add("dphostrx", {"DEPNO", "RANK", "HOSTROCK", "HOSTCAT", "HOSTRQUL", "METGRADE", "AGEDATA"},
            {d.depno, 1, hostRockNames[d.hostRock], hostRockCategories[d.hostRock], QVariant(), "Greenschist",
             false});
    // The plain link between deposit and reference comes first; the dprefx row after it repeats
    // the same pair and adds the pages and what the reference is the source for.
    set.add("dpref", {"DEPNO", "REFNO"}, {d.depno, d.refno});
    // CTRYSC is true exactly when a dpctry row was written above, so deposit 30 gets false.
    set.add("dprefx", {"DEPNO", "REFNO", "RANK", "CHAPTER", "STARTPAGE", "ENDPAGE", "DEPTPSC", "LOCSC", "COMMSC",
                       "NAMESC", "CTRYSC"},
            {d.depno, d.refno, 1, QVariant(), "12", "14", true, true, true, true, *d.country != 0});
    // An empty sheet writes no dpnts row. Any other text must be listed in demoMapSheets, since
    // demoMapSheet throws a logic_error for an unknown one.
    if (*d.mapSheet) {
        // The sheet's texts are in the order of the columns from MAPID to NTSNAME, and at least
        // six are needed. The first equals the text looked up.
        const QStringList sheet = demoMapSheet(d.mapSheet);
        set.add("dpnts", {"DEPNO", "RANK", "MAPID", "NTSP", "NTSS", "NTST", "QUADRANT", "NTSNAME"},
                {d.depno, 1, sheet[0], sheet[1], sheet[2], sheet[3], sheet[4], sheet[5]});
    }
}

// Deposit 1 shows every tab page with rows, third-level rows and mineralization-style links included.
void addKestrelLakeDetails(DemoSet& set)
{
    // The two country rock rows take ranks 1 and 2, and the rows below name them through DPCRANK.
    // They have to be added before those rows, so that masters precede their details.
    set.add("dpctryrx", {"DEPNO", "RANK", "CTRYROCK", "CTRYRQUL", "CTRYRNAM", "METGRADE", "AGEDATA"},
            {1, 1, "Mafic volcanic rocks", "pillowed flows", "Kestrel assemblage", "Greenschist", true});
    set.add("dpctryrx", {"DEPNO", "RANK", "CTRYROCK", "CTRYRQUL", "CTRYRNAM", "METGRADE", "AGEDATA"},
            {1, 2, "Clastic sedimentary rocks", QVariant(), "Porcupine group", "Greenschist", false});
    // A third-level row is identified by the deposit, the rank of its parent row and its own rank,
    // in that order.
    set.add("dpcproto", {"DEPNO", "DPCRANK", "RANK", "PROTOLTH", "PROTOQUL", "PROTONAM"},
            {1, 1, 1, "Basalt", QVariant(), QVariant()});
    set.add("dpclith", {"DEPNO", "DPCRANK", "RANK", "LITHCOMP", "LITHQUAL", "GENLITH"},
            {1, 1, 1, "Basalt", "massive", "Volcanic"});
    // The middle number attaches this greywacke to country rock 2, the clastic sedimentary rocks.
    // Its own rank starts again at 1 because ranks count separately under each parent.
    set.add("dpclith", {"DEPNO", "DPCRANK", "RANK", "LITHCOMP", "LITHQUAL", "GENLITH"},
            {1, 2, 1, "Greywacke", QVariant(), "Sedimentary"});
    // DPHRANK 1 in this and the following rows means the dphostrx row that addDeposit wrote for
    // deposit 1, "Pillowed basalt". No host rock is added here, so these rows depend on addDeposit
    // having run first.
    set.add("dphform", {"DEPNO", "DPHRANK", "RANK", "HFORM"}, {1, 1, 1, "Flow"});
    set.add("dphstruc", {"DEPNO", "DPHRANK", "RANK", "HSTRUC"}, {1, 1, 1, "Pillowed"});
    set.add("dphlith", {"DEPNO", "DPHRANK", "RANK", "LITHCOMP", "LITHQUAL", "GENLITH"},
            {1, 1, 1, "Basalt", "carbonatized", "Volcanic"});
    set.add("dphproto", {"DEPNO", "DPHRANK", "RANK", "PROTOLTH", "PROTOQUL", "PROTONAM"},
            {1, 1, 1, "Basalt", QVariant(), QVariant()});
    set.add("dphstrat", {"DEPNO", "DPHRANK", "RANK", "HOSTRNAM", "STRATLEVEL"}, {1, 1, 1, "Kestrel formation", "Formation"});
    // This igneous rock is the parent of the dprlith and dprform rows, through DPRRANK 1, and the
    // object of the dated age further down.
    set.add("dpignrx", {"DEPNO", "RANK", "RIGNEOUS", "IGNCAT", "RIGNRNAM", "MSERIES", "MDEPSET", "AGEDATA"},
            {1, 1, "Feldspar porphyry dyke", "Felsic intrusive", "Kestrel porphyry", "Calc-alkaline", "Intrusive", true});
    set.add("dprlith", {"DEPNO", "DPRRANK", "RANK", "LITHCOMP", "LITHQUAL", "GENLITH"},
            {1, 1, 1, "Granodiorite", "porphyritic", "Intrusive"});
    set.add("dprform", {"DEPNO", "DPRRANK", "RANK", "RFORM"}, {1, 1, 1, "Dyke"});
    // Ranks 1 (vein) and 2 (disseminated) are the targets of MINSTLRK in dpaltmin, dpcftmin and
    // dpmetmin. Changing the ranks here would redirect those links.
    set.add("dpminstl", {"DEPNO", "RANK", "MINSTYL", "COMPONENT"}, {1, 1, "Vein", "Main zone"});
    set.add("dpminstl", {"DEPNO", "RANK", "MINSTYL", "COMPONENT"}, {1, 2, "Disseminated", "North zone"});
    set.add("dpaltsig", {"DEPNO", "RANK", "ALTCAT", "ALTSIG", "WHATALT", "AGEDATA", "COMPONENT"},
            {1, 1, "Carbonate", "ankerite-sericite", "wall rock", true, "Main zone"});
    // A pure link row: it joins alteration 1 to mineralization style 1 by their ranks and has no
    // rank of its own.
    set.add("dpaltmin", {"DEPNO", "ALTSIGRK", "MINSTLRK"}, {1, 1, 1});
    set.add("dpcfeat", {"DEPNO", "RANK", "CFEAT", "CFTQUL", "CFTNAM"}, {1, 1, "Shear zone", "ductile", "Kestrel shear"});
    set.add("dpcftmin", {"DEPNO", "CFEATRK", "MINSTLRK"}, {1, 1, 1});
    set.add("dpmetsig", {"DEPNO", "RANK", "METSIG", "AGEDATA"}, {1, 1, "Au-As-W", false});
    // Metal signature 1 is linked to both styles, one row for each, which shows that a signature
    // may belong to several styles.
    set.add("dpmetmin", {"DEPNO", "METSIGRK", "MINSTLRK"}, {1, 1, 1});
    set.add("dpmetmin", {"DEPNO", "METSIGRK", "MINSTLRK"}, {1, 1, 2});
    set.add("dpmnrlgy", {"DEPNO", "RANK", "CATEGORY", "MINERAL", "AGEDATA", "COMPONENT"},
            {1, 1, "Ore mineral", "Native gold", false, "Main zone"});
    set.add("dpmnrlgy", {"DEPNO", "RANK", "CATEGORY", "MINERAL", "AGEDATA", "COMPONENT"},
            {1, 2, "Gangue mineral", "Quartz", false, "Main zone"});
    set.add("dpshape", {"DEPNO", "RANK", "DSHAPE", "COMPONENT"}, {1, 1, "Tabular", "Main zone"});
    // Both dimensions belong to shape 1 and differ only in their own rank: a length of 850 m and a
    // width of 4.5 m.
    set.add("dpsdim", {"DEPNO", "DPSRANK", "RANK", "DIMENSION", "DIMUNITS", "DIMCAT"}, {1, 1, 1, 850.0, "m", "Length"});
    set.add("dpsdim", {"DEPNO", "DPSRANK", "RANK", "DIMENSION", "DIMUNITS", "DIMCAT"}, {1, 1, 2, 4.5, "m", "Width"});
    set.add("dptecset", {"DEPNO", "RANK", "SETTINGOF", "REALM", "DFREGIME", "TECTOBJ", "TECQUAL", "TECTNAME"},
            {1, 1, "Deposit", "Continental", "Compressional", "Greenstone belt", "Late", "Kestrel belt"});
    set.add("dptstruc", {"DEPNO", "RANK", "TSTRUC", "TSTRCQUL", "TSTRCNAM", "HOWFAR", "FARUNITS"},
            {1, 1, "Regional fault", "second-order splay", "Kestrel break", 2.5, "km"});
    // OBJDATED and OBJRANK together point to the dated row, here rank 1 in dpignrx, and NAMEDATED
    // repeats that row's RIGNRNAM. The age of 2687 with errors of 3 either way spans 2684 to 2690.
    set.add("dpradage", {"DEPNO", "RANK", "OBJDATED", "OBJRANK", "AGEMA", "PLUSERR", "MINUSERR", "TWOSIGMA", "METHOD",
                         "CONCENTRAT", "SOURCEROCK", "NAMEDATED", "WHATDATED", "INTERPCOM", "REFNO"},
            {1, 1, "related igneous rocks", 1, 2687.0, 3.0, 3.0, true, "U-Pb", "Zircon", "Granodiorite",
             "Kestrel porphyry", "Zircon from the host intrusion", "Maximum age of the veins", 1});
    set.add("dpcomment", {"DEPNO", "RANK", "APPLIESTO", "COMMENTS"},
            {1, 1, "History", "Discovered by prospectors in 1931; underground mining since 1986."});
    set.add("dpxlink", {"DEPNO", "RANK", "DBCODE", "DBKEYVALUE"}, {1, 1, "GEOINDEX", "ON-042A-0117"});
    // X is the longitude and Y the latitude, the reverse of the order in the deposits table. The
    // values repeat those of deposit 1 and must follow any change there. EPSG code 4269 is NAD83
    // in degrees, in agreement with the name beside it and with DATUM in dpgeol.
    set.add("dpdigitized", {"DEPNO", "RANK", "DIGITIZED_X", "DIGITIZED_Y", "DIGITIZED_EPSG", "COORD_REFSYSNAME", "WHO",
                            "CREATDATE"},
            {1, 1, -81.35, 48.62, 4269, "NAD83", "JDM", "202402121415"});
    set.add("dpgeosig", {"DEPNO", "RANK", "SIGTYPE", "RESPONSE"}, {1, 1, "Magnetic", "Low"});
    set.add("dpprogress", {"DEPNO", "RANK", "COMPSTAGE", "PROGLEVEL"}, {1, 1, "Checked", "Complete"});
    set.add("dpsample", {"DEPNO", "RANK", "SAMPTYPE", "SAMPWGT", "WGTUNITS", "SAMPSIZE", "SAMPDESC", "REFNO"},
            {1, 1, "Channel", 12.5, "kilograms", "1.2 m channel", "Quartz-carbonate vein with visible gold", 1});
    // DPSRANK means the dpsample row here, whereas in dpsdim the column of the same name means the
    // shape.
    set.add("dpsmpgrade", {"DEPNO", "DPSRANK", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS", "ANMETHOD"},
            {1, 1, 1, "Gold", 18.4, "g/t", "Fire assay"});
    set.add("dpsmpwgt", {"DEPNO", "DPSRANK", "RANK", "COMMODITY", "WGTVALUE", "WGTUNITS", "ANMETHOD"},
            {1, 1, 1, "Gold", 0.23, "kilograms", "Fire assay"});
    // A second reference for deposit 1, besides number 1 from addDeposit. It gets no dprefx row,
    // so the demo also has a link without details.
    set.add("dpref", {"DEPNO", "REFNO"}, {1, 10});
}

} // namespace

// Writes the common rows of all deposits first, then the extra rows of deposit 1, which refer to
// ranks from the first step, and last the ages.
void addDemoDeposits(DemoSet& set)
{
    for (const DemoDeposit& d : deposits)
        addDeposit(set, d);
    addKestrelLakeDetails(set);
    // Geological ages of the greenstone-hosted deposits, as named ages of the age scale.
    for (int depno : {1, 2, 3, 10})
        set.add("dpagets", {"DEPNO", "RANK", "STARTAGE", "STARTQU", "ENDAGE", "ENDQU", "CTRYHOST"},
                {depno, 1, "Archean", "Late", "Archean", "Late", "Host rock"});
    // These ages describe the mineralization and leave the end age and both qualifiers null.
    // Deposits 7 and 8 are Jurassic, deposit 20 is Paleogene. Both loops write rank 1, which stays
    // unique per deposit only as long as no number is in both lists.
    for (int depno : {7, 8, 20})
        set.add("dpagets", {"DEPNO", "RANK", "STARTAGE", "STARTQU", "ENDAGE", "ENDQU", "CTRYHOST"},
                {depno, 1, depno == 20 ? "Paleogene" : "Jurassic", QVariant(), QVariant(), QVariant(), "Mineralization"});
}

} // namespace vandra::schema
