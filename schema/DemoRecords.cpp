// The demo's mines, production records and resource records, with their links.
#include "schema/DemoSet.h"

namespace vandra::schema {
namespace {

// A mine with the one deposit it works and the one reference that describes it. owner is used
// twice, for the mineowner and the mineoper row, so a mine run by another company would need a
// further field.
struct DemoMine {
    int mineno;
    const char* name;
    int startYear;
    int endYear;  // 0: still open
    int refno;
    const char* owner;
    int depno;
};
// The production rows below repeat a mine's number together with its deposit, so (3, 5) here must
// agree with mineno 3 and depno 5 there.
const DemoMine mines[] = {
    {1, "Kestrel Lake Mine", 1986, 0, 10, "Kestrel Mining Corp.", 1},
    {2, "Birchmount Mine", 1994, 0, 10, "Kestrel Mining Corp.", 2},
    {3, "Tamarack Mine", 2001, 2019, 3, "Tamarack Nickel Ltd.", 5},
    {4, "Cerro Azul Mine", 1999, 0, 9, "Minera Cerro Azul S.A.", 20},
    {5, "Redbank Mine", 1968, 2003, 2, "Redbank Base Metals Inc.", 13},
};

// One production figure for one commodity. tonnage is in tonnes, as the unit is fixed when the row
// is added, while grade and weight bring their own units.
struct DemoProduction {
    int prodno;
    int startYear;
    int endYear;
    double tonnage;
    // "Annual" goes with equal start and end years, "Cumulative" with a span such as 2001 to 2019.
    const char* period;
    int refno;
    const char* commodity;
    double grade;
    const char* gradeUnits;
    // Entered, not calculated, and lower than tonnage times grade: 14200000 t at 1.9 % hold 269800
    // t of nickel, and the row states 231000.
    double weight;
    const char* weightUnits;
    int depno;
    int mineno;
    // Repeats the group that lists the deposit among its members, so both must be changed
    // together. Deposit 13 is in no group and has 0.
    int dgno;  // 0: none
};
const DemoProduction production[] = {
    {1, 2021, 2021, 612000, "Annual", 10, "Gold", 6.1, "g/t", 112500, "troy ounces", 1, 1, 1},
    {2, 2021, 2021, 410000, "Annual", 10, "Gold", 4.8, "g/t", 59100, "troy ounces", 2, 2, 1},
    {3, 2001, 2019, 14200000, "Cumulative", 3, "Nickel", 1.9, "%", 231000, "tonnes", 5, 3, 4},
    {4, 2020, 2020, 52000000, "Annual", 9, "Copper", 0.62, "%", 290000, "tonnes", 20, 4, 3},
    {5, 1968, 2003, 21500000, "Cumulative", 2, "Zinc", 7.4, "%", 1400000, "tonnes", 13, 5, 0},
};

struct DemoResource {
    int resno;
    int year;
    double tonnage;
    const char* category;
    int refno;
    const char* component;
    const char* commodity;
    double grade;
    const char* gradeUnits;
    int depno;
    // True for resource 2 only, which needs the matching resinres row at the end.
    bool contained;
    // True for resource 4 only, which is matched by the resadded2 row at the end.
    bool added;
};
const DemoResource resources[] = {
    {1, 2017, 8200000, "Measured and indicated", 6, "Main zone", "Silver", 145, "g/t", 9, false, false},
    {2, 2017, 1100000, "Inferred", 6, "North zone", "Silver", 98, "g/t", 9, true, false},
    {3, 2019, 210000000, "Measured and indicated", 5, "Main zone", "Copper", 0.31, "%", 8, false, false},
    {4, 2019, 45000000, "Inferred", 5, "Deep zone", "Copper", 0.27, "%", 8, false, true},
    {5, 2021, 3100000, "Proven and probable", 10, "Main zone", "Gold", 5.9, "g/t", 1, false, false},
};

// Turns the 0 of an open mine into a null value, so that no year 0 is stored; 2019 stays 2019.
QVariant yearOrNull(int year)
{
    return year ? QVariant(year) : QVariant();
}

} // namespace

void addDemoMinesProductionResources(DemoSet& set)
{
    for (const DemoMine& m : mines) {
        set.add("mine", {"MINENO", "MINENAME", "STAYEAR", "ENDYEAR", "REFNO"},
                {m.mineno, m.name, m.startYear, yearOrNull(m.endYear), m.refno});
        // One owner at rank 1 holds the full 100 per cent. Joint owners would need several ranks
        // whose shares add up to 100.
        set.add("mineowner", {"MINENO", "RANK", "OWNER", "SHAREPCT"}, {m.mineno, 1, m.owner, 100});
        set.add("mineoper", {"MINENO", "RANK", "OPERATOR"}, {m.mineno, 1, m.owner});
        set.add("minerefx", {"MINENO", "REFNO", "RANK", "STARTPAGE", "ENDPAGE"}, {m.mineno, m.refno, 1, "3", "7"});
        set.add("dpmine", {"DEPNO", "MINENO"}, {m.depno, m.mineno});
    }
    for (const DemoProduction& p : production) {
        set.add("prodmain", {"PRODNO", "STAYEAR", "ENDYEAR", "TONNAGE", "TONUNITS", "PRODUCT", "NOTRECMD", "YEARSUM",
                             "REFNO"},
                {p.prodno, p.startYear, p.endYear, p.tonnage, "tonnes", "Ore", false, p.period, p.refno});
        set.add("prodgrad", {"PRODNO", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS"},
                {p.prodno, 1, p.commodity, p.grade, p.gradeUnits});
        set.add("prodwgt", {"PRODNO", "RANK", "COMMODITY", "WGTVALUE", "WGTUNITS"},
                {p.prodno, 1, p.commodity, p.weight, p.weightUnits});
        set.add("prodrefx", {"PRODNO", "REFNO", "RANK", "STARTPAGE", "ENDPAGE", "TONNAGE", "GRADES", "WEIGHTS",
                             "ENTITIES"},
                {p.prodno, p.refno, 1, "18", "19", true, true, true, false});
        // The whole tonnage is assigned to one deposit, and in the next rows to one mine and, if
        // there is one, one group.
        set.add("proddp", {"PRODNO", "DEPNO", "PROPORTION", "WHO"}, {p.prodno, p.depno, 100.0, "RTS"});
        set.add("prodmine", {"PRODNO", "MINENO", "PROPORTION", "WHO"}, {p.prodno, p.mineno, 100.0, "RTS"});
        if (p.dgno)
            set.add("proddg", {"PRODNO", "DGNO", "PROPORTION", "WHO"}, {p.prodno, p.dgno, 100.0, "RTS"});
    }
    for (const DemoResource& r : resources) {
        set.add("resmain", {"RESNO", "ESTYEAR", "TONNAGE", "TONUNITS", "PRODUCT", "RESPROD", "NOTRECMD", "RESCAT",
                            "CONTAINED", "ADDEDTO", "REFNO", "COMPONENT"},
                {r.resno, r.year, r.tonnage, "tonnes", "Ore", false, false, r.category, r.contained, r.added, r.refno,
                 r.component});
        set.add("resgrade", {"RESNO", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS"},
                {r.resno, 1, r.commodity, r.grade, r.gradeUnits});
        set.add("resrefx", {"RESNO", "REFNO", "RANK", "STARTPAGE", "TONNAGE", "GRADES", "WEIGHTS", "ENTITIES"},
                {r.resno, r.refno, 1, "54", true, true, false, false});
        set.add("resdp", {"RESNO", "DEPNO", "PROPORTION", "WHO"}, {r.resno, r.depno, 100.0, "RTS"});
    }
    // The rows from here on belong to single resources. This weight fits resource 5: 3100000 t at
    // 5.9 g/t are 18.29 million grams, about 588000 troy ounces.
    set.add("reswgt", {"RESNO", "RANK", "COMMODITY", "WGTVALUE", "WGTUNITS"}, {5, 1, "Gold", 588000.0, "troy ounces"});
    // A second grade for resource 3, lower than the 0.31 % in its main row.
    set.add("rescut", {"RESNO", "RANK", "COMMODITY", "GRADVALUE", "GRDUNITS"}, {3, 1, "Copper", 0.15, "%"});
    // Resource 5 lies in deposit 1, which mine 1 works and group 1 lists, hence the two links.
    // Deposits 8 and 9 of the other resources have neither in this demo.
    set.add("resmine", {"RESNO", "MINENO", "PROPORTION", "WHO"}, {5, 1, 100.0, "RTS"});
    set.add("resdg", {"RESNO", "DGNO", "PROPORTION", "WHO"}, {5, 1, 100.0, "RTS"});
    // Resource 2 is the part and 1 the larger one; both belong to deposit 9.
    set.add("resinres", {"RESNO", "LGRESNO"}, {2, 1});
    // Resource 4 comes first, then the main resource 3 to which it is added; both belong to
    // deposit 8.
    set.add("resadded2", {"RESNO", "RESNOMAIN"}, {4, 3});
}

} // namespace vandra::schema
