/*
 * Holds two constant records, one per editor, that tell shared code which tables, columns and
 * controls to use. The deposit record is spelled out; the group record starts as its copy, has
 * most of its names passed through groupName, and takes literals where that rule does not reach.
 * Each is built on the first call of its accessor, and groupSide calls depositSide itself, so
 * callers need no set-up order.
 */
#include "shell/deposit_editors/EditorSide.h"


namespace kolvik {
namespace {

EditorSide makeDepositSide()
{
    EditorSide side;
    side.keyColumn = "DEPNO";
    side.masterTable = "dpgeol";
    side.citationTable = "dprefx";
    side.referenceLinkTable = "dpref";
    side.citationFlags = {"DEPTPSC", "HOSTRSC", "CTRYRSC", "TECTSETSC", "GEOLPROVSC", "DEPSTATSC", "LOCSC",
                          "COMMSC", "MINSTYLSC", "CTRYSC", "NAMESC", "MNRLGYSC", "GEOLAGESC", "METSIGSC",
                          "ALTSIGSC", "CFEATSC", "RIGNRSC", "TSTRUCSC", "ASSAYSRC"};
    side.namesTable = "dpname";
    side.nameColumn = "DEPNAME";
    side.countryTable = "dpctry";
    side.mapSheetTable = "dpnts";
    side.typeTable = "dpdeptyp";
    side.statusTable = "dpstatus";
    side.statusColumn = "DEPSTAT";
    side.namesEdit = "edDPNAMES";
    side.showsGroupsOfRecord = true;
    side.statusBar = "stbDeposits";
    return side;
}

// The group side's differences beyond the naming rule.
struct Rename {
    const char* deposit;
    const char* group;
};
// Each left-hand name must occur in the deposit's citationFlags: indexOf gives -1 for a missing
// one, which is no valid index for replace.
const Rename citationFlagDifferences[] = {{"DEPSTATSC", "DGSTATSC"}, {"MINSTYLSC", "HOSTNAMSC"}};

EditorSide makeGroupSide(const EditorSide& deposit)
{
    EditorSide side = deposit;
    for (QString* name : {&side.keyColumn, &side.masterTable, &side.citationTable,
                          &side.referenceLinkTable, &side.namesTable, &side.countryTable, &side.mapSheetTable,
                          &side.typeTable, &side.statusTable, &side.statusColumn})
        *name = groupName(*name);
    for (const Rename& r : citationFlagDifferences)
        side.citationFlags.replace(side.citationFlags.indexOf(r.deposit), r.group);
    // groupName is case-sensitive and matches neither DEPNAME nor the DP in edDPNAMES, so these
    // names are set by hand.
    side.nameColumn = "DGNAME";
    side.namesEdit = "edDGNAMES";
    side.showsGroupsOfRecord = false;
    side.statusBar = "stbDepositGroups";
    return side;
}

} // namespace

QString groupName(const QString& depositName)
{
    // Compares the whole string; without this exit the last replacement would turn the name into
    // dgdg.
    if (depositName == QLatin1String("dpdg"))
        return depositName;
    // Every occurrence is replaced, so SELECT dpnts.DEPNO becomes SELECT dgnts.DGNO.
    QString name = depositName;
    name.replace(QLatin1String("DEPSTAT"), QLatin1String("DGSTAT"));
    name.replace(QLatin1String("depstat"), QLatin1String("dgstat"));
    name.replace(QLatin1String("DEPNO"), QLatin1String("DGNO"));
    name.replace(QLatin1String("Dp"), QLatin1String("Dg"));
    name.replace(QLatin1String("dp"), QLatin1String("dg"));
    return name;
}

QStringList groupNames(const QStringList& depositNames)
{
    QStringList result;
    for (const QString& name : depositNames)
        result << groupName(name);
    return result;
}

const EditorSide& depositSide()
{
    static const EditorSide side = makeDepositSide();
    return side;
}

const EditorSide& groupSide()
{
    static const EditorSide side = makeGroupSide(depositSide());
    return side;
}

} // namespace kolvik
