#include "shell/deposit_editors/EditorSide.h"

#include <QRegularExpression>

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

// The naming rule on one name.
QString groupTwin(const QString& name)
{
    if (name == "DEPNO")
        return "DGNO";
    if (name == "DEPSTAT")
        return "DGSTAT";
    QString twin = name;
    twin.replace(QRegularExpression("^dp"), "dg");
    return twin;
}

// The group side's differences beyond the naming rule.
struct Rename {
    const char* deposit;
    const char* group;
};
const Rename citationFlagDifferences[] = {{"DEPSTATSC", "DGSTATSC"}, {"MINSTYLSC", "HOSTNAMSC"}};

EditorSide makeGroupSide(const EditorSide& deposit)
{
    EditorSide side = deposit;
    for (QString* name : {&side.keyColumn, &side.masterTable, &side.citationTable,
                          &side.referenceLinkTable, &side.namesTable, &side.countryTable, &side.mapSheetTable,
                          &side.typeTable, &side.statusTable, &side.statusColumn})
        *name = groupTwin(*name);
    for (const Rename& r : citationFlagDifferences)
        side.citationFlags.replace(side.citationFlags.indexOf(r.deposit), r.group);
    side.nameColumn = "DGNAME";
    side.namesEdit = "edDGNAMES";
    side.showsGroupsOfRecord = false;
    side.statusBar = "stbDepositGroups";
    return side;
}

} // namespace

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
