#include "shell/deposit_editors/RankedTabs.h"

#include "shell/deposit_editors/EditorPages.h"
#include "shell/deposit_editors/EditorSide.h"

namespace kolvik {
namespace {

using vandra::ui::NavigateButton;
using K = TabFieldKind;
constexpr unsigned both = OnEnter | OnClick;

QString prefix(TabFieldKind kind)
{
    switch (kind) {
    case K::Memo: return QStringLiteral("dbm");
    case K::AgeData: return QStringLiteral("dbcb");
    case K::Lookup:
    case K::LookupNoCheck:
    case K::Values: return QStringLiteral("cb");
    case K::Rank:
    case K::TypedRank:
    case K::Edit:
    case K::ReadOnly: break;
    }
    return QStringLiteral("dbe");
}

// A tab under construction: its controls are named after the table and the column (cbDpcomCOMMODITY).
struct Tab {
    RankedTab tab;

    Tab(const QString& table, const QString& caption, int rows, int perLine = 3)
    {
        tab.table = table;
        tab.caption = caption;
        tab.rows = rows;
        tab.perLine = perLine;
        add(K::Rank, "RANK", "RANK:");
    }
    Tab& add(TabFieldKind kind, const QString& column, const QString& label, unsigned initOn = 0,
             const QString& listTable = {})
    {
        TabField f{prefix(kind) + componentName(tab.table) + column, column, label, kind, initOn, listTable};
        if ((kind == K::Lookup || kind == K::LookupNoCheck) && f.listTable.isEmpty())
            f.listTable = column.toLower();
        tab.fields << f;
        return *this;
    }
    Tab& checks(const QStringList& columns)
    {
        for (const QString& column : columns)
            tab.postChecks << "cb" + componentName(tab.table) + column;
        return *this;
    }
    TabField& last() { return tab.fields.last(); }
};

QList<RankedTab> makeDepositTabs()
{
    QList<RankedTab> tabs;

    Tab names("dpname", "Names", 6);
    names.tab.fields[0].control = QStringLiteral("dbeDpameRANK");
    names.add(K::Edit, "DEPNAME", "DEPNAME:", both).last().afterExit = HeaderRefresh::Names;
    names.add(K::Lookup, "NAMETYPE", "NAMETYPE:", both).checks({"NAMETYPE"});
    names.tab.afterButtons = HeaderRefresh::Names;
    tabs << names.tab;

    Tab country("dpctry", "Country/Province", 2);
    country.add(K::LookupNoCheck, "COUNTRY", "COUNTRY:", both, "contctry").last().afterExit = HeaderRefresh::Country;
    country.add(K::Lookup, "PROVSTATE", "PROVSTATE:", both)
        .add(K::Edit, "SUBPROV", "SUBPROV:", both)
        .add(K::Edit, "NEARCITY", "NEAR CITY:", both)
        .add(K::Edit, "HOWFAR", "HOW FAR:", both)
        .add(K::Lookup, "FARUNITS", "FARUNITS:", both)
        .add(K::Edit, "DIRFROM", "DIRFROM:", both)
        .checks({"PROVSTATE", "FARUNITS"});
    country.tab.afterDelete = HeaderRefresh::Country;
    tabs << country.tab;

    Tab commodities("dpcom", "Commodities", 5, 2);
    commodities.tab.columns = 2;
    commodities.add(K::Lookup, "COMMODITY", "COMMODITY:", both).checks({"COMMODITY"});
    tabs << commodities.tab;

    Tab mineralogy("dpmnrlgy", "Mineralogy", 3);
    mineralogy.add(K::AgeData, "AGEDATA", {})
        .add(K::Lookup, "CATEGORY", "CATEGORY:", both)
        .add(K::Lookup, "MINERAL", "MINERAL:", OnEnter)
        .add(K::Lookup, "COMPONENT", "COMPONENT:", both)
        .checks({"CATEGORY", "MINERAL", "COMPONENT"});
    mineralogy.tab.ageData = true;
    tabs << mineralogy.tab;

    Tab metallic("dpmetsig", "Metallic Signature", 4);
    metallic.add(K::AgeData, "AGEDATA", {}).add(K::Lookup, "METSIG", "METSIG:", both).checks({"METSIG"});
    metallic.tab.ageData = true;
    metallic.tab.styleLinkClosedOnMoves = QStringLiteral("dpmetmin");
    tabs << metallic.tab;

    Tab styles("dpminstl", "Mineralization Style", 6);
    styles.add(K::Lookup, "MINSTYL", "MINSTYL:", both).add(K::Lookup, "COMPONENT", "COMPONENT:", both);
    tabs << styles.tab;

    Tab features("dpcfeat", "Coincident Feature", 2, 2);
    features.add(K::Lookup, "CFEAT", "CFEAT:", both)
        .add(K::Values, "CFTQUL", "QUALIFIER:", OnEnter)
        .add(K::Values, "CFTNAM", "NAME:", OnEnter)
        .checks({"CFEAT"});
    features.tab.styleLinkClosedOnMoves = QStringLiteral("dpcftmin");
    tabs << features.tab;

    Tab alteration("dpaltsig", "Alteration Signature", 2, 3);
    alteration.add(K::AgeData, "AGEDATA", {})
        .add(K::Values, "ALTSIG", "ALTSIG:", both)
        .add(K::Edit, "WHATALT", "WHATALT:", both)
        .add(K::Lookup, "ALTCAT", "ALTCAT:", both)
        .add(K::Lookup, "COMPONENT", "COMPONENT:", both)
        .checks({"ALTSIG", "COMPONENT"});
    alteration.tab.ageData = true;
    alteration.tab.styleLinkClosedOnMoves = QStringLiteral("dpaltmin");
    tabs << alteration.tab;

    Tab structure("dptstruc", "Tectonic Structure", 0);
    structure.add(K::Lookup, "TSTRUC", "TSTRUC:", both)
        .add(K::Values, "TSTRCNAM", "NAME:", OnEnter)
        .add(K::Values, "TSTRCQUL", "QUALIFIER:", OnEnter)
        .add(K::Edit, "HOWFAR", "HOW FAR:")
        .add(K::Lookup, "FARUNITS", "FARUNITS:", both)
        .checks({"TSTRUC", "FARUNITS"});
    structure.tab.buttons = {NavigateButton::Prior, NavigateButton::Next, NavigateButton::Insert,
                             NavigateButton::Delete, NavigateButton::Post};
    tabs << structure.tab;

    Tab status("dpstatus", "Deposit Status", 2);
    status.add(K::Lookup, "DEPSTAT", "DEPSTAT:", both).last().afterExit = HeaderRefresh::Status;
    status.add(K::Memo, "COMMENTS", "COMMENT:", both).last().maxLength = 200;
    status.add(K::Lookup, "ESTSIZE", "ESTSIZE:", both).checks({"DEPSTAT", "ESTSIZE"});
    status.tab.afterButtons = HeaderRefresh::Status;
    tabs << status.tab;

    Tab setting("dptecset", "Tectonic Setting", 2);
    for (const char* column : {"SETTINGOF", "TECQUAL", "DFREGIME", "REALM", "TECTOBJ"})
        setting.add(K::Lookup, column, QString::fromLatin1(column) + ':', both);
    setting.add(K::Edit, "TECTNAME", "TECTNAME:", both).checks({"SETTINGOF", "REALM", "DFREGIME", "TECTOBJ"});
    tabs << setting.tab;

    Tab shape("dpshape", "General Shape", 2);
    shape.add(K::Lookup, "DSHAPE", "SHAPE:", both).last().sorted = false;
    shape.add(K::Lookup, "COMPONENT", "COMPONENT:", both).checks({"DSHAPE", "COMPONENT"});
    shape.tab.initOnGridEnter = true;
    tabs << shape.tab;

    Tab dimensions("dpsdim", "General Shape", 4, 4);
    dimensions.add(K::Edit, "DIMENSION", "DIMENSION:", both).last().setsLastKey = true;
    dimensions.tab.initOnGridEnter = true;
    dimensions.add(K::Lookup, "DIMCAT", "CATEGORY:", both).last().sorted = false;
    dimensions.add(K::Lookup, "DIMUNITS", "UNITS:", both).last().sorted = false;
    dimensions.checks({"DIMUNITS", "DIMCAT"});
    tabs << dimensions.tab;

    Tab comments("dpcomment", "Comments", 0);
    comments.tab.fields[0].kind = K::TypedRank;
    comments.add(K::Lookup, "APPLIESTO", "APPLIES TO:", both);
    comments.add(K::Memo, "COMMENTS", "COMMENTS:").last().maxLength = 4000;
    comments.last().enterBreaksLine = false;
    comments.checks({"APPLIESTO"});
    comments.tab.buttons = structure.tab.buttons;
    tabs << comments.tab;

    Tab links("dpxlink", "Links to Other Databases", 6);
    links.add(K::Lookup, "DBCODE", "DATABASE CODE:", both)
        .add(K::Edit, "DBKEYVALUE", "KEY VALUE:", both)
        .checks({"DBCODE"});
    tabs << links.tab;

    Tab sheets("dpnts", "NTS Map Data", 3);
    for (const auto& [column, label] : {std::pair{"NTSP", "NTS MAP NUMBER:"}, {"NTSS", ""}, {"NTST", ""},
                                        {"QUADRANT", "QUADRANT:"}, {"NTSNAME", "NTS MAP NAME:"}})
        sheets.add(K::ReadOnly, column, label);
    sheets.tab.buttons = {NavigateButton::Insert, NavigateButton::Delete};
    sheets.tab.afterButtons = HeaderRefresh::Country;
    sheets.tab.picksMapSheet = true;
    tabs << sheets.tab;

    Tab digitized("dpdigitized", "Digitization Data", 2);
    for (const auto& [column, label] :
         {std::pair{"DIGITIZED_X", "DIGITIZED_X:"}, {"DIGITIZED_Y", "DIGITIZED_Y:"}, {"DIGITIZED_EPSG", "EPSG_CODE:"},
          {"COORD_REFSYSNAME", "COORD_SYSTEM:"}, {"WHO", "WHO:"}, {"CREATDATE", "DATE:"}})
        digitized.add(K::ReadOnly, column, label);
    digitized.tab.fields[0].kind = K::ReadOnly;
    digitized.tab.fields[4].control = QStringLiteral("dbeDpdigitizedCOORD_SYSREFNAME");
    digitized.tab.buttons = {NavigateButton::Prior, NavigateButton::Next};
    tabs << digitized.tab;

    Tab geophysics("dpgeosig", "Geophysical-Chemical Signature", 6);
    geophysics.add(K::Lookup, "SIGTYPE", "SIGTYPE:", both)
        .add(K::Lookup, "RESPONSE", "RESPONSE:", both)
        .checks({"SIGTYPE", "RESPONSE"});
    tabs << geophysics.tab;

    Tab progress("dpprogress", "Compilation Stage and Progress", 6);
    progress.add(K::Lookup, "COMPSTAGE", "COMPSTAGE:", both)
        .add(K::Lookup, "PROGLEVEL", "PROGLEVEL:", both)
        .checks({"COMPSTAGE", "PROGLEVEL"});
    tabs << progress.tab;
    return tabs;
}

TabField* fieldOf(RankedTab& tab, const QString& column)
{
    for (TabField& f : tab.fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

// Where the group editor's tab runs the rank initialiser differently.
struct TriggerDifference {
    const char* table;
    const char* column;
    unsigned initOn;
};
const TriggerDifference groupTriggers[] = {
    {"dgctry", "SUBPROV", OnEnter},
    {"dgmnrlgy", "MINERAL", both},
    {"dgtstruc", "HOWFAR", both},
    {"dgxlink", "DBKEYVALUE", 0},
};

QList<RankedTab> makeGroupTabs(const QList<RankedTab>& deposit)
{
    QList<RankedTab> tabs;
    for (RankedTab tab : deposit) {
        tab.table = groupName(tab.table);
        tab.postChecks = groupNames(tab.postChecks);
        tab.styleLinkClosedOnMoves.clear();  // the group editor moves without closing the link table
        if (tab.table == QLatin1String("dgstatus"))
            tab.caption = QStringLiteral("Deposit Group Status");
        for (TabField& f : tab.fields) {
            for (QString* name : {&f.control, &f.column, &f.label, &f.listTable})
                *name = groupName(*name);
            for (QString* name : {&f.control, &f.column, &f.label})
                name->replace(QLatin1String("DEPNAME"), QLatin1String("DGNAME"));
        }
        for (const TriggerDifference& d : groupTriggers)
            if (tab.table == QLatin1String(d.table))
                fieldOf(tab, d.column)->initOn = d.initOn;
        tabs << tab;
    }
    return tabs;
}

} // namespace

const QList<RankedTab>& depositRankedTabs()
{
    static const QList<RankedTab> tabs = makeDepositTabs();
    return tabs;
}

const QList<RankedTab>& groupRankedTabs()
{
    static const QList<RankedTab> tabs = makeGroupTabs(depositRankedTabs());
    return tabs;
}

const RankedTab* findRankedTab(const QList<RankedTab>& tabs, const QString& table)
{
    for (const RankedTab& tab : tabs)
        if (tab.table == table)
            return &tab;
    return nullptr;
}

} // namespace kolvik
