/*
 * Holds the tables' departures from the common posting pass as constant look-ups and gathers them
 * into one TableRules for a given name. The look-ups are built on first use and shared from then
 * on. A name found in none of them gets empty rules, so a new table needs an entry only when it
 * departs from the common frame. Names are compared exactly, case included.
 */
#include "shell/core/posting/PostingTables.h"

#include <QHash>

namespace kolvik::posting {

namespace {

// The only number columns whose zero means "not given".
const QHash<QString, QStringList>& zeroColumns()
{
    static const QHash<QString, QStringList> columns{
        {"dptstruc", {"HOWFAR"}},
        {"dgtstruc", {"HOWFAR"}},
        {"prodmain", {"ENDDAY", "ENDMONTH", "ENDYEAR", "REFNO", "STADAY", "STAMONTH", "STAYEAR", "TONNAGE"}},
        {"prodgrad", {"GRADVALUE"}},
        {"prodwgt", {"WGTVALUE"}},
        {"rescut", {"GRADVALUE"}},
        {"resgrade", {"GRADVALUE"}},
        {"resmain", {"ESTDAY", "ESTMONTH", "ESTYEAR", "REFNO", "TONNAGE"}},
        {"reswgt", {"WGTVALUE"}},
        {"dpdeptyp", {"REFNO"}},
        {"dgdeptyp", {"REFNO"}},
        {"mineowner", {"SHAREPCT"}},
        {"dpdigitized", {"DIGITIZED_EPSG", "DIGITIZED_X", "DIGITIZED_Y"}},
        {"dgdigitized", {"DIGITIZED_EPSG", "DIGITIZED_X", "DIGITIZED_Y"}},
        {"dpsample", {"REFNO", "SAMPWGT"}},
        {"dgsample", {"REFNO", "SAMPWGT"}},
        {"dpsmpgrade", {"GRADVALUE"}},
        {"dgsmpgrade", {"GRADVALUE"}},
        {"dpsmpwgt", {"WGTVALUE"}},
        {"dgsmpwgt", {"WGTVALUE"}},
        {"EPSG_Canada", {"DIGITIZED_EPSG"}},
    };
    return columns;
}

const QStringList& proportionTables()
{
    static const QStringList tables{"proddg", "proddp", "prodmine", "resdg", "resdp", "resmine"};
    return tables;
}

const QHash<QString, RockCategory>& rockTables()
{
    // Column and lookup table differ in case alone: HOSTROCK is the column of the rock row,
    // hostrock the table that is searched.
    static const RockCategory host{"HOSTROCK", "hostrock", "HOSTCAT"};
    static const RockCategory igneous{"RIGNEOUS", "rigneous", "IGNCAT"};
    static const QHash<QString, RockCategory> tables{
        {"dphostrx", host}, {"dghostrx", host}, {"dpignrx", igneous}, {"dgignrx", igneous}};
    return tables;
}

} // namespace

std::optional<Numbering> numberingOf(const QString& table)
{
    if (table == QLatin1String("hostrock"))
        return Numbering{"hostrock", "HOSTROCKID"};
    if (table == QLatin1String("rigneous"))
        return Numbering{"rigneous", "RIGNEOUSID"};
    return std::nullopt;
}

TableRules tableRules(const QString& table)
{
    TableRules rules;
    // An unlisted table gets an empty list, so its zeros are stored as they are.
    rules.zeroToNull = zeroColumns().value(table);
    rules.numbering = numberingOf(table);
    if (table == QLatin1String("ntsmaps"))
        rules.keepText << "MAPID";  // map-sheet ids keep an empty text
    if (proportionTables().contains(table)) {
        // WHO has its own rule, which settles between NULL and initials after the pass over the
        // fields, so the empty text rule passes it by.
        rules.proportionInitials = true;
        rules.keepText << "WHO";
    }
    if (const auto rock = rockTables().constFind(table); rock != rockTables().constEnd()) {
        // The rock rule itself fills or clears an empty category once the fields are done, which
        // is why the category column also joins the kept texts.
        rules.rockCategory = *rock;
        rules.keepText << rock->categoryColumn;
    }
    return rules;
}

} // namespace kolvik::posting
