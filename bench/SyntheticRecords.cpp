/*
 * Builds the rows of the synthetic references, citations, mines, production and resource records
 * in memory, without touching a database. syntheticRecords creates one Records object, whose make
 * derives the record counts from the deposit range, runs the steps in turn and returns the
 * gathered tables. The steps fill Batch members by position, so the values passed to add must
 * follow that batch's column list. All steps draw from one seeded generator, so adding, removing
 * or moving a draw shifts the values drawn after it.
 */
#include "SyntheticRecords.h"

namespace vandra::bench {
namespace {

const char* const kCommodities[] = {"Gold", "Silver", "Copper", "Zinc", "Lead", "Nickel", "Cobalt", "Molybdenum"};
const char* const kGradeUnits[] = {"g/t", "%", "ppm"};
const char* const kWeightUnits[] = {"kilograms", "troy ounces", "tonnes"};
const char* const kResourceCategories[] = {"Measured and indicated", "Inferred", "Proven and probable"};
const char* const kPeriods[] = {"Annual", "Cumulative", "Quarterly"};
const char* const kProducts[] = {"Ore", "Concentrate", "Dore"};
const char* const kComponents[] = {"Main zone", "North zone", "Deep zone", "South lens", "Open pit"};
const char* const kCompanies[] = {"Kestrel Mining Corp.", "Tamarack Nickel Ltd.", "Redbank Base Metals Inc.",
                                  "Boreal Gold Inc.", "Northern Lynx Resources", "Cedar Ridge Metals"};
const char* const kLastNames[] = {"Halvorsen", "Okafor", "Brandt", "Ferreira", "Nakamura", "Whitcombe", "Dube",
                                  "Ivanova", "Price", "Lindqvist", "Marsh", "Tremblay", "Quispe", "Rojas", "Sato"};
const char* const kFirstNames[] = {"Maren", "Tunde", "Elise", "Luis", "Aiko", "Gareth", "Claire", "Nadia", "Owen"};
const char* const kTopics[] = {"Gold mineralization", "Base-metal sulphides", "Structural controls",
                               "Alteration zoning", "Geochronology", "Resource estimate", "Mineral occurrences"};
const char* const kPlaces[] = {"Kestrel Lake", "Raven Creek", "Birch Hill", "Falcon Ridge", "Otter Bay",
                               "Cedar Mountain", "Lynx Zone", "Heron Lake"};
const char* const kJournals[] = {"Journal of Northern Ore Geology", "Andean Metallogeny Review"};

// Every fortieth reference is a symposium volume and the four after it are articles in it; the rest
// are journal articles, reports, maps and digital data.
constexpr int kSymposiumCycle = 40;
constexpr int kArticlesPerVolume = 4;

// Meant for a single make: the batches only grow, so a second call on the same object would return
// the first call's rows again along with the new ones.
class Records {
public:
    explicit Records(const RecordKeys& keys) : m_keys(keys) {}

    QList<schema::TableRows> make()
    {
        // Both ends count, so 11 to 110 gives 100 deposits. A range that ends before it starts
        // gives 0 and therefore no rows in any table.
        const int deposits = std::max(0, m_keys.lastDeposit - m_keys.firstDeposit + 1);
        // Set before the steps run, since they pick references by this count. The divisions round
        // down: 7 deposits give 10 references, 1 mine and no production or resource records.
        m_references = deposits * 3 / 2;
        makeReferences();
        makeCitations();
        makeMines(deposits / 5);
        makeProduction(deposits / 10, deposits / 5);
        makeResources(deposits / 10, deposits / 5);
        QList<schema::TableRows> tables;
        // The order matters beyond the main tables: the volumes precede the articles whose
        // SYMPREFNO names them, mine precedes the mine links of production and resources, and
        // resmain precedes the two tables that link one resource to another. A batch left out of
        // this list is filled but not returned.
        for (const Batch* batch : {&m_refmain, &m_authors, &m_refx, &m_papers, &m_reports, &m_maps, &m_files,
                                   &m_volumes, &m_articles, &m_citations, &m_mine, &m_owners, &m_operators,
                                   &m_mineRefs, &m_depositMines, &m_prodmain, &m_prodGrades, &m_prodWeights,
                                   &m_prodRefs, &m_prodDeposits, &m_prodMines, &m_prodGroups, &m_resmain,
                                   &m_resGrades, &m_resWeights, &m_resCutoffs, &m_resRefs, &m_resDeposits,
                                   &m_resMines, &m_resGroups, &m_contained, &m_added})
            tables.append(batch->rows);
        return tables;
    }

private:
    // Turns a zero-based index into a stored key: offset 1000000, first 21 and index 4 give
    // 1000025.
    int key(int first, int index) const { return m_keys.offset + first + index; }
    int reference(int index) const { return key(m_keys.firstReference, index); }
    int anyReference() { return reference(below(m_references)); }
    int anyDeposit() { return m_keys.offset + m_keys.firstDeposit + below(m_keys.lastDeposit - m_keys.firstDeposit + 1); }
    // An index from 0 to n - 1. For n of 0 or less it returns 0 without drawing, so a caller that
    // needs an existing target has to check the count itself.
    int below(int n) { return n > 0 ? std::uniform_int_distribution<int>(0, n - 1)(m_random) : 0; }
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }
    template <std::size_t N>
    const char* any(const char* const (&values)[N]) { return values[below(int(N))]; }

    void makeReferences()
    {
        for (int i = 0; i < m_references; ++i) {
            const int refno = reference(i);
            // Index 43 has cycle 3, so it is an article, and i - cycle = 40 is the index of its
            // volume. The volume has always been made earlier in the loop.
            const int cycle = i % kSymposiumCycle;
            const char* type = cycle == 0 ? "SV" : cycle <= kArticlesPerVolume ? "SA" : nullptr;
            if (!type) {
                // The repeats are weights: out of seven equal chances three are P, two are R, and
                // M and F have one each.
                static const char* const kOthers[] = {"P", "P", "P", "R", "R", "M", "F"};
                type = any(kOthers);
            }
            m_refmain.add({refno, 1950 + below(75), QString("%1 of the %2 area").arg(any(kTopics), any(kPlaces)), type});
            for (int rank = 1, authors = 1 + below(3); rank <= authors; ++rank)
                m_authors.add({refno, rank, any(kLastNames), chance(0.8) ? QVariant(any(kFirstNames)) : QVariant()});
            m_refx.add({refno, chance(0.2), chance(0.9), chance(0.2), chance(0.1), chance(0.1), chance(0.05)});
            // Compared as a QString because == on two char pointers would compare addresses.
            // Exactly one branch below runs, so each reference has a row in the one source table
            // that matches its SRCTP; the final else takes SA.
            const QString kind = QString::fromLatin1(type);
            const int page = 1 + below(400);
            if (kind == "P")
                m_papers.add({refno, any(kJournals), QString::number(1 + below(60)), QString::number(1 + below(4)),
                              QString::number(page), QString::number(page + below(40)), "0000-0001"});
            else if (kind == "R")
                m_reports.add({refno, QString("Report %1").arg(refno), any(kCompanies), any(kCompanies),
                               QString("TR-%1").arg(refno % 1000), 20 + below(300), below(8), 0, QVariant(), QVariant()});
            else if (kind == "M")
                m_maps.add({refno, chance(0.5) ? 50000 : 250000, "Western Cordillera Mapping Branch",
                            QString("Map %1").arg(refno % 10000), chance(0.5)});
            else if (kind == "F")
                m_files.add({refno, QString("Open File %1").arg(refno % 10000), QString("occurrences_%1.csv").arg(refno),
                             "Tamarack District Geological Office", "Tamarack District Geological Office", "Table",
                             "Any", "CSV", "Download", "Compilation"});
            else if (kind == "SV")
                m_volumes.add({refno, QString("Proceedings, session %1").arg(refno), "Northern Metals Society",
                               "Northern Metals Society", QString("NMS-%1").arg(refno % 1000), 200 + below(300), 2, 0,
                               QVariant(), QVariant()});
            else
                m_articles.add({refno, reference(i - cycle), any(kTopics), QString("Session %1").arg(cycle), "I",
                                QString::number(page), QString::number(page + below(20))});
        }
    }

    // Two references for every deposit.
    void makeCitations()
    {
        // Needs at least two references: with one, both citations would name the same reference,
        // and with none the remainder below would divide by zero.
        for (int depno = m_keys.firstDeposit; depno <= m_keys.lastDeposit && m_references > 1; ++depno) {
            const int first = below(m_references);
            // Steps 1 to m_references - 1 places on from the first pick and wraps, so the two
            // never coincide. With 150 references, first 149 and a draw of 0 give 150 % 150 = 0,
            // and first 10 and a draw of 148 give 159 % 150 = 9.
            const int second = (first + 1 + below(m_references - 1)) % m_references;
            // depno is a natural key here, so the offset is added by hand, while reference adds it
            // itself.
            m_citations.add({m_keys.offset + depno, reference(first)});
            m_citations.add({m_keys.offset + depno, reference(second)});
        }
    }

    // Gives each mine one owner, one operator, one citation and one deposit. The owner is also the
    // operator, and the minerefx row cites the same reference as the mine row.
    void makeMines(int mines)
    {
        for (int i = 0; i < mines; ++i) {
            const int mineno = key(m_keys.firstMine, i);
            // Gives 1900 to 2019. Half the mines have no end year; the others end 0 to 39 years
            // after the start.
            const int start = 1900 + below(120);
            const int refno = anyReference();
            const char* owner = any(kCompanies);
            m_mine.add({mineno, QString("%1 Mine %2").arg(any(kPlaces)).arg(i + 1), start,
                        chance(0.5) ? QVariant(start + below(40)) : QVariant(), refno});
            m_owners.add({mineno, 1, owner, 100});
            m_operators.add({mineno, 1, owner});
            m_mineRefs.add({mineno, refno, 1, QString::number(1 + below(50)), QString::number(51 + below(50))});
            m_depositMines.add({anyDeposit(), mineno});
        }
    }

    // The mines count must be the one makeMines was given, because mine keys are picked from it.
    // Reference and commodity are drawn once per record, so prodrefx cites the main row's REFNO,
    // and the first grade and the weight name the same commodity.
    void makeProduction(int records, int mines)
    {
        for (int i = 0; i < records; ++i) {
            const int prodno = key(m_keys.firstProduction, i);
            const int start = 1950 + below(70);
            const int refno = anyReference();
            const char* commodity = any(kCommodities);
            m_prodmain.add({prodno, start, start + below(20), between(1e4, 5e7), "tonnes", any(kProducts), false,
                            any(kPeriods), refno});
            for (int rank = 1, grades = 1 + below(2); rank <= grades; ++rank)
                m_prodGrades.add({prodno, rank, rank == 1 ? commodity : any(kCommodities), between(0.1, 20.0),
                                  any(kGradeUnits)});
            m_prodWeights.add({prodno, 1, commodity, between(1e3, 1e6), any(kWeightUnits)});
            m_prodRefs.add({prodno, refno, 1, "18", "19", true, true, true, false});
            m_prodDeposits.add({prodno, anyDeposit(), 100.0, "RTS"});
            // Without the check below(0) would return 0 and the link would name a mine that was
            // not made.
            if (mines > 0)
                m_prodMines.add({prodno, key(m_keys.firstMine, below(mines)), 100.0, "RTS"});
            // The chance is drawn only when there are groups, so a run without groups consumes
            // fewer numbers and its later values differ.
            if (m_keys.groups > 0 && chance(0.3))
                m_prodGroups.add({prodno, key(m_keys.firstGroup, below(m_keys.groups)), 100.0, "RTS"});
        }
    }

    // A tenth of the resources lie in the one before them, and a tenth are added to it.
    void makeResources(int records, int mines)
    {
        for (int i = 0; i < records; ++i) {
            const int resno = key(m_keys.firstResource, i);
            const int refno = anyReference();
            const char* commodity = any(kCommodities);
            const bool contained = i > 0 && chance(0.1);
            // Drawn only when contained is false, so a record never has both flags; that makes it
            // a tenth of the remaining nine tenths, about 9 in 100. The first record has no
            // predecessor and gets neither flag.
            const bool added = i > 0 && !contained && chance(0.1);
            // The two flags are settled before this row is added, so that CONTAINED and ADDEDTO
            // agree with the link rows at the end of the loop.
            m_resmain.add({resno, 1980 + below(45), between(1e5, 2e8), "tonnes", "Ore", false, false,
                           any(kResourceCategories), contained, added, refno, any(kComponents)});
            for (int rank = 1, grades = 1 + below(2); rank <= grades; ++rank)
                m_resGrades.add({resno, rank, rank == 1 ? commodity : any(kCommodities), between(0.1, 20.0),
                                 any(kGradeUnits)});
            if (chance(0.3))
                m_resWeights.add({resno, 1, commodity, between(1e3, 1e6), any(kWeightUnits)});
            if (chance(0.2))
                m_resCutoffs.add({resno, 1, commodity, between(0.05, 1.0), any(kGradeUnits)});
            m_resRefs.add({resno, refno, 1, QString::number(1 + below(100)), true, true, false, false});
            m_resDeposits.add({resno, anyDeposit(), 100.0, "RTS"});
            if (mines > 0 && chance(0.3))
                m_resMines.add({resno, key(m_keys.firstMine, below(mines)), 100.0, "RTS"});
            if (m_keys.groups > 0 && chance(0.2))
                m_resGroups.add({resno, key(m_keys.firstGroup, below(m_keys.groups)), 100.0, "RTS"});
            // Keys run without gaps, so resno - 1 is the record made in the previous pass: 5001
            // lies in 5000.
            if (contained)
                m_contained.add({resno, resno - 1});
            if (added)
                m_added.add({resno, resno - 1});
        }
    }

    RecordKeys m_keys;
    int m_references = 0;
    // The fixed seed makes runs repeatable with the same standard library. The C++ standard fixes
    // the numbers of mt19937 but leaves the distributions' method to the library.
    std::mt19937 m_random{20261226};
    // In this and the following batches the column order is a contract with the add calls: Batch
    // checks neither the number nor the order of the values.
    Batch m_refmain{"refmain", {"REFNO", "PUBYEAR", "TITLE", "SRCTP"}};
    Batch m_authors{"authors", {"REFNO", "RANK", "LASTNAME", "FIRSTNAME"}};
    Batch m_refx{"refx", {"REFNO", "DEPGROUP", "DEPOSIT", "MINE", "PRODUCTION", "RESOURCES", "ASSAYS"}};
    Batch m_papers{"papsrc", {"REFNO", "JOURNAL", "VOLUME", "NUMR", "STARTPAGE", "ENDPAGE", "ISSN"}};
    Batch m_reports{"repsrc", {"REFNO", "SUBTITLE", "SOCIETY", "PUBLISHER", "PUBCODE", "NUMPAGES", "NUMMAPS",
                               "NUMDISKS", "ISBN", "ISSN"}};
    Batch m_maps{"mapsrc", {"REFNO", "SCALE", "ORG", "MAPREFNO", "PUBTAG"}};
    Batch m_files{"filsrc", {"REFNO", "SERIESNO", "FILENAME", "SCIENCEORG", "ORGORPUB", "DATATYPE", "FORMATOS",
                             "FORMATSW", "MEDIUM", "ACTIVITY"}};
    Batch m_volumes{"svolsrc", {"REFNO", "SUBTITLE", "SOCIETY", "PUBLISHER", "PUBCODE", "NUMPAGES", "NUMMAPS",
                                "NUMDISKS", "ISBN", "ISSN"}};
    Batch m_articles{"symsrc", {"REFNO", "SYMPREFNO", "CHAPTER", "SECTN", "PART", "STARTPAGE", "ENDPAGE"}};
    Batch m_citations{"dpref", {"DEPNO", "REFNO"}};
    Batch m_mine{"mine", {"MINENO", "MINENAME", "STAYEAR", "ENDYEAR", "REFNO"}};
    Batch m_owners{"mineowner", {"MINENO", "RANK", "OWNER", "SHAREPCT"}};
    Batch m_operators{"mineoper", {"MINENO", "RANK", "OPERATOR"}};
    Batch m_mineRefs{"minerefx", {"MINENO", "REFNO", "RANK", "STARTPAGE", "ENDPAGE"}};
    Batch m_depositMines{"dpmine", {"DEPNO", "MINENO"}};
    Batch m_prodmain{"prodmain", {"PRODNO", "STAYEAR", "ENDYEAR", "TONNAGE", "TONUNITS", "PRODUCT", "NOTRECMD",
                                  "YEARSUM", "REFNO"}};
    Batch m_prodGrades{"prodgrad", {"PRODNO", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS"}};
    Batch m_prodWeights{"prodwgt", {"PRODNO", "RANK", "COMMODITY", "WGTVALUE", "WGTUNITS"}};
    Batch m_prodRefs{"prodrefx", {"PRODNO", "REFNO", "RANK", "STARTPAGE", "ENDPAGE", "TONNAGE", "GRADES", "WEIGHTS",
                                  "ENTITIES"}};
    Batch m_prodDeposits{"proddp", {"PRODNO", "DEPNO", "PROPORTION", "WHO"}};
    Batch m_prodMines{"prodmine", {"PRODNO", "MINENO", "PROPORTION", "WHO"}};
    Batch m_prodGroups{"proddg", {"PRODNO", "DGNO", "PROPORTION", "WHO"}};
    Batch m_resmain{"resmain", {"RESNO", "ESTYEAR", "TONNAGE", "TONUNITS", "PRODUCT", "RESPROD", "NOTRECMD", "RESCAT",
                                "CONTAINED", "ADDEDTO", "REFNO", "COMPONENT"}};
    Batch m_resGrades{"resgrade", {"RESNO", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS"}};
    Batch m_resWeights{"reswgt", {"RESNO", "RANK", "COMMODITY", "WGTVALUE", "WGTUNITS"}};
    Batch m_resCutoffs{"rescut", {"RESNO", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS"}};
    Batch m_resRefs{"resrefx", {"RESNO", "REFNO", "RANK", "STARTPAGE", "TONNAGE", "GRADES", "WEIGHTS", "ENTITIES"}};
    Batch m_resDeposits{"resdp", {"RESNO", "DEPNO", "PROPORTION", "WHO"}};
    Batch m_resMines{"resmine", {"RESNO", "MINENO", "PROPORTION", "WHO"}};
    Batch m_resGroups{"resdg", {"RESNO", "DGNO", "PROPORTION", "WHO"}};
    Batch m_contained{"resinres", {"RESNO", "LGRESNO"}};
    Batch m_added{"resadded2", {"RESNO", "RESNOMAIN"}};
};

} // namespace

QList<schema::TableRows> syntheticRecords(const RecordKeys& keys)
{
    return Records(keys).make();
}

} // namespace vandra::bench
