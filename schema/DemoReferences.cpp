// The demo's references: one or more of every source type, each with its authors and record kinds.
#include "schema/DemoSet.h"

namespace vandra::schema {
namespace {

// What all references have in common, whatever their source type. The details that depend on the
// type are not held here but written out one by one at the end of addDemoReferences.
struct DemoReference {
    int refno;
    int year;
    const char* title;
    // Decides which source table the reference needs: P papsrc, V volsrc, F filsrc, M mapsrc, NP
    // newsrc, R repsrc, SV svolsrc and SA symsrc. The code does not check this, so a new reference
    // needs its source row added by hand.
    const char* sourceType;
    QStringList authors;  // "Last, First" or "Last"
    // Must hold exactly six flags in this order, as they are read by index from 0 to 5 without a
    // check of the length.
    QList<bool> kinds;    // DEPGROUP, DEPOSIT, MINE, PRODUCTION, RESOURCES, ASSAYS
};

const DemoReference references[] = {
    {1, 2011, "Gold mineralization along the Kestrel Lake shear zone", "P", {"Halvorsen, Maren", "Okafor, Tunde"},
     {false, true, true, false, false, true}},
    {2, 1998, "Mineral deposits of the northern Superior craton", "V", {"Brandt, Elise"},
     {true, true, false, false, false, false}},
    {3, 2015, "Digital compilation of mineral occurrences, Tamarack district", "F", {"Ferreira, Luis", "Nakamura, Aiko"},
     {true, true, false, false, false, false}},
    {4, 2004, "Geology of the Glacier Spur area", "M", {"Whitcombe, Gareth"}, {false, true, false, false, false, false}},
    {5, 2019, "New drill results at Copper Bench", "NP", {"Dube, Claire"}, {false, true, false, false, true, false}},
    {6, 2017, "Technical report on the Silverfall resource estimate", "R", {"Ivanova, Nadia", "Price, Owen"},
     {false, true, false, false, true, false}},
    {7, 2009, "Proceedings of the Northern Metals Symposium", "SV", {"Lindqvist, Anders", "Marsh, Joan"},
     {true, false, false, false, false, false}},
    {8, 2009, "Nickel sulphides of the Loon Narrows intrusion", "SA", {"Tremblay, Olivier", "Quispe, Rosa", "Keller"},
     {false, true, false, false, false, true}},
    {9, 2020, "Porphyry systems of the Atacama belt revisited", "P", {"Rojas, Ignacio"},
     {true, true, false, false, false, false}},
    {10, 2021, "Annual production report, Birchmount and Kestrel Lake mines", "R", {"Sato, Rei"},
     {false, false, true, true, true, false}},
};

} // namespace

// Adds the common rows of each reference in a loop, then one source row per reference, tied to it
// by the number alone.
void addDemoReferences(DemoSet& set)
{
    for (const DemoReference& r : references) {
        set.add("refmain", {"REFNO", "PUBYEAR", "TITLE", "SRCTP"}, {r.refno, r.year, r.title, r.sourceType});
        int rank = 0;
        for (const QString& author : r.authors) {
            // The separator includes the space. An entry without it gives a single part, which
            // becomes the last name, and the first name is then null. Parts after the second would
            // be dropped, so a suffix can't be set off by another comma.
            const QStringList parts = author.split(", ");
            set.add("authors", {"REFNO", "RANK", "LASTNAME", "FIRSTNAME"},
                    {r.refno, ++rank, parts[0], parts.size() > 1 ? QVariant(parts[1]) : QVariant()});
        }
        // For reference 1 the flags give true for DEPOSIT, MINE and ASSAYS and false for the rest.
        set.add("refx", {"REFNO", "DEPGROUP", "DEPOSIT", "MINE", "PRODUCTION", "RESOURCES", "ASSAYS"},
                {r.refno, r.kinds[0], r.kinds[1], r.kinds[2], r.kinds[3], r.kinds[4], r.kinds[5]});
    }
    // Journal and ISSN repeat a row of the journal lookup. Volume, number and pages are text, so a
    // page such as "A12" would fit too.
    set.add("papsrc", {"REFNO", "JOURNAL", "VOLUME", "NUMR", "STARTPAGE", "ENDPAGE", "ISSN"},
            {1, "Journal of Northern Ore Geology", "42", "3", "211", "239", "0000-0001"});
    set.add("papsrc", {"REFNO", "JOURNAL", "VOLUME", "NUMR", "STARTPAGE", "ENDPAGE", "ISSN"},
            {9, "Andean Metallogeny Review", "17", "1", "1", "48", "0000-0002"});
    set.add("volsrc", {"REFNO", "SOCIETY", "PUBLISHER", "NUMPAGES", "NUMMAPS", "NUMDISKS", "ISBN"},
            {2, "Northern Geological Society", "Borealis Press", 412, 6, 0, "978-0-00-000001-1"});
    // The last five values are keys of the lookup tables named like their columns, from "Table" in
    // datatype to "Compilation" in activity.
    set.add("filsrc", {"REFNO", "SERIESNO", "FILENAME", "SCIENCEORG", "ORGORPUB", "DATATYPE", "FORMATOS", "FORMATSW",
                       "MEDIUM", "ACTIVITY"},
            {3, "Open File 2015-07", "tamarack_occurrences.csv", "Tamarack District Geological Office",
             "Tamarack District Geological Office", "Table", "Any", "CSV", "Download", "Compilation"});
    set.add("mapsrc", {"REFNO", "SCALE", "ORG", "MAPREFNO", "PUBTAG"},
            {4, 50000, "Western Cordillera Mapping Branch", "Map 2004-12", true});
    // The issue date is written year first, and its year agrees with the 2019 given for reference
    // 5 above.
    set.add("newsrc", {"REFNO", "NEWSNAME", "ISSUEDATE", "STARTPAGE", "CONTPAGE"},
            {5, "Northern Prospector News", "2019-06-14", "3", "9"});
    // Both reports share the page, map and disk counts and the null ISBN and ISSN, so only the
    // differing fields are listed. The two tuples must have the same types, an int and four
    // character pointers, or the braced list would not compile.
    for (const auto& [refno, subtitle, society, publisher, code] :
         {std::tuple{6, "Silverfall project, Yukon", "Silverfall Resources Ltd.", "Silverfall Resources Ltd.", "TR-17"},
          std::tuple{10, "Operations of the year 2021", "Kestrel Mining Corp.", "Kestrel Mining Corp.", "AR-21"}})
        set.add("repsrc", {"REFNO", "SUBTITLE", "SOCIETY", "PUBLISHER", "PUBCODE", "NUMPAGES", "NUMMAPS", "NUMDISKS",
                           "ISBN", "ISSN"},
                {refno, subtitle, society, publisher, code, 120, 4, 0, QVariant(), QVariant()});
    set.add("svolsrc", {"REFNO", "SUBTITLE", "SOCIETY", "PUBLISHER", "PUBCODE", "NUMPAGES", "NUMMAPS", "NUMDISKS",
                        "ISBN", "ISSN"},
            {7, "Held at Thunder Inlet, May 2009", "Northern Metals Society", "Northern Metals Society", "NMS-9", 388,
             2, 1, "978-0-00-000007-3", QVariant()});
    // The second number is the reference of the symposium volume that contains this article.
    // Reference 7 is that volume, with type SV and the same year 2009, so renumbering it means
    // changing this row as well.
    set.add("symsrc", {"REFNO", "SYMPREFNO", "CHAPTER", "SECTN", "PART", "STARTPAGE", "ENDPAGE"},
            {8, 7, "Magmatic sulphides", "Session 4", "II", "145", "163"});
}

} // namespace vandra::schema
