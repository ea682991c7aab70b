/*
 * Holds the table and column names that let shared editor code work on references, mines,
 * production and resources. Each kind has a make function that fills a RecordSide and a public
 * accessor that keeps the result in a static, built on first use and unchanged afterwards.
 * RankedDetails takes these names for its ranks, counts and deletes, so a wrong entry here changes
 * which rows are touched.
 */
#include "shell/record_editors/RecordSide.h"

namespace kolvik {
namespace {

// Columns that InitRefxRank sets to false on a new citation row; production and resource share
// them.
const QStringList sourceFlags{"TONNAGE", "GRADES", "WEIGHTS", "ENTITIES"};

// The rows of each table whose key column holds the record's key, counted by that column.
QList<Referrer> byKey(const QString& keyColumn, const QStringList& tables)
{
    QList<Referrer> referrers;
    for (const QString& table : tables)
        referrers << Referrer{table, keyColumn, keyColumn};
    return referrers;
}

RecordSide makeReferences()
{
    RecordSide side;
    side.keyColumn = "REFNO";
    side.masterTable = "refmain";
    side.statusBar = "stbReferences";
    side.quietWhenNothingToRenumber = true;
    side.moveDownPostsAnyChange = true;
    const std::pair<const char*, const char*> citing[] = {
        {"dgdeptyp", "DGNO"}, {"dgradage", "DGNO"}, {"dgref", "DGNO"},     {"dgsample", "DGNO"},
        {"dpdeptyp", "DEPNO"}, {"dpradage", "DEPNO"}, {"dpref", "DEPNO"},  {"dpsample", "DEPNO"},
        {"mine", "MINENO"},    {"prodmain", "PRODNO"}, {"resmain", "RESNO"},
    };
    // Rows are matched on REFNO, but the column counted is the key of the citing record, such as
    // DGNO or MINENO.
    for (const auto& [table, counted] : citing)
        side.referrers << Referrer{table, counted, "REFNO"};
    side.referrers << Referrer{"symsrc", "REFNO", "SYMPREFNO"};
    // Deletion follows this order, and refmain must stay last because its current row supplies the
    // key for the tables before it.
    side.deleteTables = {"refx",   "filsrc", "mapsrc", "newsrc", "papsrc",
                         "repsrc", "svolsrc", "symsrc", "volsrc", "refmain"};
    // DeleteRecord clears these by REFNO with direct SQL, ahead of the tables above.
    side.citingTables = {"dprefx", "dgrefx", "minerefx", "prodrefx", "resrefx"};
    return side;
}

RecordSide makeMine()
{
    RecordSide side;
    side.keyColumn = "MINENO";
    side.masterTable = "mine";
    side.citationTable = "minerefx";
    side.statusBar = "stbMines";
    side.citationMoveReopens = true;
    side.referrers = byKey("MINENO", {"dpmine", "prodmine", "resmine"});
    side.deleteTables = {"minerefx", "mine"};
    return side;
}

RecordSide makeProduction()
{
    RecordSide side;
    side.keyColumn = "PRODNO";
    side.masterTable = "prodmain";
    side.citationTable = "prodrefx";
    side.citationFlags = sourceFlags;
    side.statusBar = "stbProduction";
    side.referrers = byKey("PRODNO", {"proddg", "proddp", "prodmine"});
    side.deleteTables = {"prodgrad", "prodwgt", "prodrefx", "prodmain"};
    return side;
}

RecordSide makeResource()
{
    RecordSide side;
    side.keyColumn = "RESNO";
    side.masterTable = "resmain";
    side.citationTable = "resrefx";
    side.citationFlags = sourceFlags;
    side.statusBar = "stbResource";
    side.referrers = byKey("RESNO", {"resdg", "resdp", "resmine"});
    // Other resources contained in this one or added to it.
    side.referrers << Referrer{"resinres", "RESNO", "LGRESNO"} << Referrer{"resadded2", "RESNO", "RESNOMAIN"};
    // Here resinres and resadded2 are cleared by RESNO, the record's own rows, while the referrers
    // above look for its key in LGRESNO and RESNOMAIN.
    side.deleteTables = {"resgrade", "rescut", "reswgt", "resrefx", "resinres", "resadded2", "resmain"};
    return side;
}

} // namespace

const RecordSide& referencesSide()
{
    static const RecordSide side = makeReferences();
    return side;
}

const RecordSide& mineSide()
{
    static const RecordSide side = makeMine();
    return side;
}

const RecordSide& productionSide()
{
    static const RecordSide side = makeProduction();
    return side;
}

const RecordSide& resourceSide()
{
    static const RecordSide side = makeResource();
    return side;
}

} // namespace kolvik
