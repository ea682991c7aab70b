// The demo's lookup values.
#include "schema/DemoSet.h"

namespace vandra::schema {
namespace {

// Standard lookup tables: the key value, then its description after '|'. One entry without '|' is its
// own description.
struct StandardValues {
    // Names the table and, in upper case, its key column, so "srctp" is filled through SRCTP. A
    // table whose key column has another name, or which needs further columns, can't be listed
    // here and is filled separately in addDemoLookups.
    const char* table;
    // Each entry becomes one row. The part before the '|' is the key that other demo rows repeat,
    // so a key should occur once per table.
    QStringList values;
};

// The other demo records store these keys as plain text, for instance "Active camp" as a group's
// status, "Ore" as a product or "P" as a source type. Changing a key's spelling here without
// changing those records leaves them with a value that has no lookup row. The description after
// the '|' can change freely as far as these records are concerned.
const StandardValues standardValues[] = {
    {"srctp", {"V|Book or volume", "F|Digital data", "P|Journal article", "M|Map", "NP|Periodical or news",
               "R|Report", "SA|Symposium article", "SV|Symposium volume"}},
    {"yearsum", {"Annual|Production of one year", "Cumulative|Production over several years",
                 "Quarterly|Production of one quarter"}},
    {"commodity", {"Gold", "Silver", "Copper", "Zinc", "Lead", "Nickel", "Cobalt", "Molybdenum", "Uranium",
                   "Iron", "Platinum", "Palladium", "Tungsten", "Lithium", "Tin"}},
    {"product", {"Ore|Run-of-mine ore", "Concentrate|Mill concentrate", "Dore|Gold-silver bullion",
                 "Cathode|Refined copper cathode"}},
    {"dgstat", {"Active camp|At least one member deposit is mined", "Historic camp|Mining has ended",
                "Exploration camp|No member deposit has been mined"}},
    {"depstat", {"Producer", "Past producer", "Developed prospect", "Prospect", "Showing"}},
    {"farunits", {"km|Kilometres", "mi|Miles"}},
    {"concentrat", {"Zircon", "Monazite", "Muscovite", "Whole rock"}},
    {"howloc", {"GPS|Satellite positioning", "Map|Read from a map", "Report|Given in a report"}},
    {"ctryhost", {"Country rock", "Host rock", "Mineralization"}},
    {"method", {"U-Pb|Uranium-lead", "Ar-Ar|Argon-argon", "Re-Os|Rhenium-osmium", "K-Ar|Potassium-argon"}},
    {"objloc", {"Shaft|Main shaft", "Pit|Centre of the open pit", "Outcrop|Discovery outcrop",
                "Drill hole|Collar of the discovery hole"}},
    {"dfregime", {"Compressional", "Extensional", "Transpressional"}},
    {"realm", {"Continental", "Oceanic", "Continental margin"}},
    {"settingof", {"Deposit", "Host rocks", "Region"}},
    {"dimcat", {"Length", "Width", "Thickness", "Depth extent"}},
    {"dimunits", {"m|Metres", "km|Kilometres"}},
    {"objdated", {"alteration signature", "country rocks", "host rocks", "metallic signature", "mineralogy",
                  "related igneous rocks"}},
    {"altcat", {"Potassic", "Phyllic", "Propylitic", "Carbonate", "Silicification"}},
    {"estsize", {"Small", "Medium", "Large", "Giant"}},
    {"tecqual", {"Early", "Late", "Syn-tectonic"}},
    {"datum", {"NAD83|North American Datum 1983", "NAD27|North American Datum 1927",
               "WGS84|World Geodetic System 1984"}},
    {"lithcomp", {"Basalt", "Andesite", "Rhyolite", "Granodiorite", "Greywacke", "Peridotite", "Dolostone",
                  "Iron formation", "Quartz monzonite", "Schist"}},
    {"activity", {"Compilation|Compilation of existing data", "Survey|New survey data"}},
    {"hform", {"Flow", "Sill", "Dyke", "Stock", "Bed"}},
    {"cfeat", {"Shear zone", "Fold hinge", "Breccia pipe", "Fault intersection"}},
    {"datatype", {"Vector|Points, lines and areas", "Table|Tables of values", "Raster|Gridded values"}},
    {"formatos", {"Linux", "Windows", "Any"}},
    {"formatsw", {"CSV|Comma-separated values", "Shapefile|Vector data files", "GeoTIFF|Gridded image"}},
    {"medium", {"Download|File from a web site", "DVD|Optical disc"}},
    {"minstyl", {"Vein", "Disseminated", "Stockwork", "Massive", "Replacement"}},
    {"category", {"Ore mineral", "Gangue mineral", "Alteration mineral"}},
    {"hdepset", {"Submarine", "Subaerial", "Shallow marine"}},
    {"metgrade", {"Greenschist", "Amphibolite", "Granulite", "Unmetamorphosed"}},
    {"hseries", {"Tholeiitic", "Calc-alkaline", "Alkaline"}},
    {"mineral", {"Pyrite", "Chalcopyrite", "Sphalerite", "Galena", "Pentlandite", "Pyrrhotite", "Native gold",
                 "Molybdenite", "Magnetite", "Uraninite", "Quartz", "Sericite", "Spodumene", "Cassiterite"}},
    {"hstruc", {"Pillowed", "Foliated", "Brecciated", "Massive"}},
    {"newsname", {"Northern Prospector News|Weekly news of exploration and mining"}},
    {"metsig", {"Au-As-W", "Cu-Mo-Au", "Zn-Pb-Ag", "Ni-Cu-Co-PGE"}},
    {"sourcerock", {"Granodiorite", "Quartz vein", "Rhyolite"}},
    {"tectobj", {"Greenstone belt", "Magmatic arc", "Rift basin", "Craton margin"}},
    {"protolth", {"Basalt", "Greywacke", "Rhyolite", "Granite"}},
    {"mdepset", {"Intrusive", "Subvolcanic"}},
    {"mseries", {"Calc-alkaline", "Tholeiitic", "Alkaline"}},
    {"genlith", {"Volcanic", "Sedimentary", "Intrusive", "Metamorphic"}},
    {"dshape", {"Tabular", "Lenticular", "Pipe", "Irregular", "Stratabound"}},
    {"appliesto", {"Deposit", "Geology", "History", "Location"}},
    {"provstate", {"Ontario", "Quebec", "Manitoba", "British Columbia", "Yukon", "Northwest Territories",
                   "Nunavut", "Newfoundland and Labrador", "New Brunswick", "Nova Scotia", "Nevada", "Arizona",
                   "Alaska", "Sonora", "Antofagasta", "Western Australia", "Queensland", "Limpopo", "Lapland"}},
    {"rform", {"Stock", "Dyke", "Batholith", "Sill"}},
    {"nametype", {"Primary name|Name in current use", "Alternate name|Other name in use",
                  "Historic name|Name no longer in use"}},
    {"dbcode", {"GEOINDEX|Regional occurrence index", "CLAIMS|Mineral claims register"}},
    {"component", {"Main zone", "North zone", "South zone", "Deep zone"}},
    {"response", {"High", "Low", "Moderate"}},
    {"sigtype", {"Magnetic", "Electromagnetic", "Gravity", "Induced polarization"}},
    {"stratlevel", {"Group", "Formation", "Member"}},
    {"anmethod", {"Fire assay", "ICP-MS", "XRF"}},
    {"compstage", {"Entered", "Checked", "Released"}},
    {"proglevel", {"Basic", "Intermediate", "Complete"}},
    {"samptype", {"Grab", "Channel", "Drill core", "Bulk"}},
    {"ctryrock", {"Mafic volcanic rocks", "Felsic volcanic rocks", "Clastic sedimentary rocks",
                  "Granitoid rocks", "Carbonate rocks"}},
    {"deptype", {"Orogenic gold", "Porphyry copper", "Volcanogenic massive sulphide",
                 "Magmatic nickel-copper sulphide", "Sediment-hosted zinc-lead", "Iron formation",
                 "Unconformity uranium", "Epithermal gold-silver", "Tungsten skarn", "Lithium pegmatite",
                 "Tin greisen"}},
    {"depclan", {"Hydrothermal", "Magmatic", "Sedimentary", "Metamorphic"}},
    {"whatdated", {"Zircon from the host intrusion", "Molybdenite from veins", "Sericite from alteration"}},
    {"rescat", {"Measured and indicated|Resources of the higher confidence classes",
                "Inferred|Resources of the lowest confidence class", "Proven and probable|Reserves"}},
    {"tstruc", {"Regional fault", "Shear zone", "Thrust fault", "Anticline"}},
};

} // namespace

// Builds the list anew on each call. A row holds the full sheet number, its three parts, the
// quadrant and the sheet name, and callers pick these by index, so the order of the six fields is
// fixed. The full number is the three parts joined: "042", "A" and "07" give "042A07".
QList<QStringList> demoMapSheets()
{
    // The parts are text because the leading zeros belong to them; as a number, "07" would no
    // longer join up to the full sheet number. The quadrant is listed and not worked out from the
    // last part: 042A07 has SW while 092I07 has SE. A new row must therefore state it.
    return {
        {"011E01", "011", "E", "01", "SE", "Sable Point"},
        {"021O08", "021", "O", "08", "NE", "Redbank"},
        {"023B15", "023", "B", "15", "NW", "Ironhead Lake"},
        {"032D07", "032", "D", "07", "SW", "Amberline"},
        {"032D16", "032", "D", "16", "NW", "Amber Lake"},
        {"032F13", "032", "F", "13", "NW", "Coldwater River"},
        {"042A01", "042", "A", "01", "SE", "Birchmount"},
        {"042A07", "042", "A", "07", "SW", "Porcupine Hills"},
        {"042A11", "042", "A", "11", "NW", "Kestrel Lake"},
        {"063K13", "063", "K", "13", "NW", "Tamarack Flats"},
        {"063O05", "063", "O", "05", "NE", "Nickel Belt North"},
        {"063P13", "063", "P", "13", "NW", "Loon Narrows"},
        {"077A07", "077", "A", "07", "SW", "Snowgoose Inlet"},
        {"085J09", "085", "J", "09", "NE", "Whitestone Bay"},
        {"092H03", "092", "H", "03", "SW", "Cedar Creek"},
        {"092H04", "092", "H", "04", "SW", "Harrow Pass"},
        {"092H05", "092", "H", "05", "NE", "Larchwood"},
        {"092H06", "092", "H", "06", "NE", "Fenwick Ridge"},
        {"092I07", "092", "I", "07", "SE", "Copper Bench"},
        {"104A05", "104", "A", "05", "NE", "Glacier Spur"},
        {"105M13", "105", "M", "13", "NW", "Silverfall"},
    };
}

// Fills the plain key and description tables in one loop, then the tables with extra columns from
// local arrays. Each row added here gets a LONGDESC, either written out, copied from the key or
// built from the other columns. Column names and values are matched by position, so a column added
// to one list needs its value at the same place in the other.
void addDemoLookups(DemoSet& set)
{
    for (const StandardValues& s : standardValues) {
        // The conversion to upper case turns the table name into the column name, "depstat" into
        // DEPSTAT, and is done once per table because all its rows share that column.
        const QString key = QString(s.table).toUpper();
        for (const QString& entry : s.values) {
            // indexOf gives -1 when there is no '|', which selects the whole entry as both key and
            // description. "km|Kilometres" has its bar at 2, so left(2) is "km" and mid(3) is
            // "Kilometres"; "Gold" gives "Gold" twice. Only the first bar splits, so a later one
            // would stay in the description.
            const int bar = entry.indexOf('|');
            const QString value = bar < 0 ? entry : entry.left(bar);
            set.add(s.table, {key, "LONGDESC"}, {value, bar < 0 ? entry : entry.mid(bar + 1)});
        }
    }
    // Continent first, then country. The continent is repeated on each line because every pair
    // becomes a row of its own.
    const char* const countries[][2] = {
        {"North America", "Canada"}, {"North America", "United States"}, {"North America", "Mexico"},
        {"South America", "Chile"}, {"South America", "Peru"}, {"South America", "Brazil"},
        {"Oceania", "Australia"}, {"Africa", "South Africa"}, {"Africa", "Ghana"}, {"Europe", "Finland"},
        {"Europe", "Sweden"}, {"Asia", "Mongolia"}, {"Asia", "China"},
    };
    // The description reverses the pair, as in "Canada, North America". Wrapping c[1] in a QString
    // is what makes the + join text, since two plain character pointers can't be added.
    for (const auto& c : countries)
        set.add("contctry", {"CONTINNT", "COUNTRY", "LONGDESC"}, {c[0], c[1], QString(c[1]) + ", " + c[0]});
    // The first field is the short code that other rows use for a person: the links of production
    // and resource records carry "RTS" in their WHO column. Changing that code here means changing
    // it there too.
    const char* const compilers[][4] = {
        {"JDM", "Marsh", "Joan", "Deposit compiler"},
        {"AKL", "Lindqvist", "Anders", "Reference compiler"},
        {"RTS", "Sato", "Rei", "Production and resource compiler"},
    };
    for (const auto& w : compilers)
        set.add("who", {"WHO", "LASTNAME", "FIRSTNAME", "LONGDESC"}, {w[0], w[1], w[2], w[3]});
    // The papsrc rows of the references repeat both the journal's name and its ISSN, so the two
    // values must stay the same in both places.
    set.add("journal", {"JOURNAL", "ISSN", "LONGDESC"},
            {"Journal of Northern Ore Geology", "0000-0001", "Quarterly journal of ore deposit studies"});
    set.add("journal", {"JOURNAL", "ISSN", "LONGDESC"},
            {"Andean Metallogeny Review", "0000-0002", "Annual review of the metallogeny of the Andes"});
    // A span of geological time, counted in millions of years before the present. start is thus
    // the larger number: the Archean runs from 4000 to 2500.
    struct Age {
        const char* des;
        // Empty for the whole age, otherwise the part of it that the row covers.
        const char* qualifier;
        double start;
        double end;
    };
    // Spans overlap on purpose of the scale: 50 lies in both the Paleogene (66 to 23.03) and the
    // Eocene (56 to 33.9), so a date alone does not select one row. Where one age follows another,
    // the end of the older equals the start of the younger, as with 541 for the Proterozoic and
    // the Cambrian; a changed boundary has to be changed in both rows and in their subdivisions.
    const Age ages[] = {
        {"Archean", "", 4000, 2500}, {"Archean", "Middle", 3200, 2800}, {"Archean", "Late", 2800, 2500},
        {"Proterozoic", "", 2500, 541}, {"Proterozoic", "Early", 2500, 1600}, {"Proterozoic", "Middle", 1600, 1000},
        {"Proterozoic", "Late", 1000, 541}, {"Cambrian", "", 541, 485.4}, {"Ordovician", "", 485.4, 443.8},
        {"Silurian", "", 443.8, 419.2}, {"Devonian", "", 419.2, 358.9}, {"Carboniferous", "", 358.9, 298.9},
        {"Permian", "", 298.9, 251.9}, {"Triassic", "", 251.9, 201.3}, {"Jurassic", "", 201.3, 145},
        {"Cretaceous", "", 145, 66}, {"Cretaceous", "Late", 100.5, 66}, {"Paleogene", "", 66, 23.03},
        {"Eocene", "", 56, 33.9}, {"Neogene", "", 23.03, 2.58}, {"Miocene", "", 23.03, 5.333},
    };
    for (const Age& a : ages) {
        const QString qualifier = a.qualifier;
        // Joins age and qualifier for display: "Archean" and "Late" give "Archean, Late", while an
        // age without a qualifier stays "Archean" with no trailing comma.
        const QString combo = qualifier.isEmpty() ? QString(a.des) : QString(a.des) + ", " + qualifier;
        // A missing qualifier is passed as a null value and not as an empty string, so the row
        // says that there is none.
        const QVariant q = qualifier.isEmpty() ? QVariant() : QVariant(qualifier);
        // Age and qualifier go in twice, once as AGEDES and AGEQU and once as NADMAGE and
        // NADMQUAL, with the same q so that both pairs are null together. The description adds a
        // word to the joined name, as in "Archean, Late time".
        set.add("agetsma", {"AGEDES", "AGEQU", "STARTMA", "ENDMA", "AGECOMBO", "NADMAGE", "NADMQUAL", "LONGDESC"},
                {a.des, q, a.start, a.end, combo, a.des, q, combo + " time"});
    }
    // Name and category. The categories are keys of the genlith table above, and "Pillowed basalt"
    // with "Volcanic" is the pair that the first group's dghostrx row repeats.
    const char* const hostRocks[][2] = {
        {"Pillowed basalt", "Volcanic"}, {"Rhyolite tuff", "Volcanic"}, {"Greywacke", "Sedimentary"},
        {"Banded iron formation", "Sedimentary"}, {"Granodiorite", "Intrusive"}, {"Peridotite", "Intrusive"},
        {"Dolostone", "Sedimentary"}, {"Quartz-mica schist", "Metamorphic"},
    };
    // Ids are positions in the array counted from 1, so "Pillowed basalt" is 1 and "Quartz-mica
    // schist" is 8. Inserting a rock in the middle shifts the ids after it; adding it at the end
    // does not.
    int id = 0;
    for (const auto& h : hostRocks)
        set.add("hostrock", {"HOSTROCKID", "HOSTROCK", "HOSTCAT", "LONGDESC"}, {++id, h[0], h[1], h[0]});
    const char* const igneous[][2] = {
        {"Quartz monzonite porphyry", "Felsic intrusive"}, {"Gabbro", "Mafic intrusive"},
        {"Feldspar porphyry dyke", "Felsic intrusive"}, {"Peridotite sill", "Ultramafic intrusive"},
    };
    // The counter is shared with the loop above and stands at 8 here. Without the reset the first
    // igneous rock would get id 9 and not 1.
    id = 0;
    for (const auto& r : igneous)
        set.add("rigneous", {"RIGNEOUSID", "RIGNEOUS", "IGNCAT", "LONGDESC"}, {++id, r[0], r[1], r[0]});
    // Table, key, short form and description. "tonnes" is listed for two tables because tonnages
    // and metal weights have separate unit lists. Records store the key, not the short form: "troy
    // ounces", never "oz".
    const char* const units[][4] = {
        {"tonunits", "tonnes", "t", "Metric tonnes"}, {"tonunits", "short tons", "st", "Short tons"},
        {"wgtunits", "kilograms", "kg", "Kilograms"}, {"wgtunits", "troy ounces", "oz", "Troy ounces"},
        {"wgtunits", "tonnes", "t", "Metric tonnes"}, {"grdunits", "g/t", "g/t", "Grams per tonne"},
        {"grdunits", "%", "%", "Per cent"}, {"grdunits", "ppm", "ppm", "Parts per million"},
    };
    // As in the first loop, the key column is the table name in upper case, so a row for
    // "grdunits" goes to GRDUNITS. These tables are kept apart from standardValues because they
    // also have a SHORTFM column.
    for (const auto& u : units)
        set.add(u[0], {QString(u[0]).toUpper(), "SHORTFM", "LONGDESC"}, {u[1], u[2], u[3]});
    // Takes the sheets from demoMapSheets, so the lookup table needs no second list to be kept in
    // step. The indexes follow the field order there, and s[5], the sheet name, also forms the
    // description, as in "Kestrel Lake map sheet".
    for (const QStringList& s : demoMapSheets())
        set.add("ntsmaps", {"MAPID", "NTSP", "NTSS", "NTST", "QUADRANT", "NTSNAME", "LONGDESC"},
                {s[0], s[1], s[2], s[3], s[4], s[5], s[5] + " map sheet"});
    // The code is written as text so that a row can be a plain array of character pointers, and is
    // turned into a number when the row is added.
    const char* const systems[][3] = {
        {"4326", "WGS 84", "World"},
        {"4269", "NAD83", "North America, onshore and offshore"},
        {"4267", "NAD27", "North America, onshore"},
        {"26917", "NAD83 / UTM zone 17N", "Canada between 84 and 78 degrees west"},
        {"3978", "NAD83 / Canada Atlas Lambert", "Canada"},
    };
    // toInt gives 0 for text that is not a number, so the first field of each row must consist of
    // digits only.
    for (const auto& c : systems)
        set.add("EPSG_Canada", {"DIGITIZED_EPSG", "COORD_REFSYSNAME", "AREA_OF_USE", "LONGDESC"},
                {QString(c[0]).toInt(), c[1], c[2], QString(c[1]) + " coordinates"});
}

} // namespace vandra::schema
