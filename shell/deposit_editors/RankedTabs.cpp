/*
 * Builds, as plain data, the descriptions of the tabs of the deposit and deposit-group editors:
 * the table, fields, buttons and Post checks of each. The deposit list is written out tab by tab
 * through the local builder Tab. The group list is a copy of it with the names converted and a few
 * differences applied afterwards, so a change to a deposit tab reaches the group editor too. Both
 * lists are built once, on first use, and stay unchanged, which lets callers keep pointers into
 * them.
 */
#include "shell/deposit_editors/RankedTabs.h"

#include <stdexcept>
#include <tuple>
#include "shell/deposit_editors/EditorPages.h"
#include "shell/deposit_editors/EditorSide.h"

namespace kolvik {
namespace {

using vandra::ui::NavigateButton;
using K = TabFieldKind;
// Bit mask for fields that run the rank initialiser on entering as well as on a click. The default
// of Tab::add, 0, asks for neither.
constexpr unsigned both = OnEnter | OnClick;

// Gives the start of a control's name by its kind; add() completes it with the table and the
// column. Several kinds share a prefix, so changing a field's kind later need not change its name:
// Rank, TypedRank and ReadOnly are all "dbe".
QString prefix(TabFieldKind kind)
{
    // The switch has no default, so a compiler that warns about unhandled enumerators points out a
    // new kind. Kinds that reach the break, and a kind without a case, get "dbe".
    switch (kind) {
    case K::Memo: return QStringLiteral("dbm");
    case K::AgeData:
    case K::Check: return QStringLiteral("dbcb");
    case K::LinkButton: return QStringLiteral("buLink");
    case K::Lookup:
    case K::LookupNoCheck:
    case K::LookupAddsText:
    case K::Values:
    case K::OwnCombo: return QStringLiteral("cb");
    case K::Rank:
    case K::TypedRank:
    case K::Edit:
    case K::ReadOnly:
    case K::Greyed: break;
    }
    return QStringLiteral("dbe");
}

// A tab under construction: its controls are named after the table and the column (cbDpcomCOMMODITY).
struct Tab {
    // The description being filled. Adding it to a list stores a copy, so changes made after that
    // line do not reach the list.
    RankedTab tab;

    // Starts the tab with its rank as field 0. Code below relies on that position to rename the
    // rank, change its kind or drop it. The tabs built with rows 0 set their own navigator
    // buttons.
    Tab(const QString& table, const QString& caption, int rows, int perLine = 3)
    {
        tab.table = table;
        tab.caption = caption;
        tab.rows = rows;
        tab.perLine = perLine;
        add(K::Rank, "RANK", "RANK:");
    }
    // Appends one field and returns the tab for chaining. A chain that goes on to last() yields
    // the field instead, which is why field settings end a statement and the next add starts a new
    // one.
    Tab& add(TabFieldKind kind, const QString& column, const QString& label, unsigned initOn = 0,
             const QString& listTable = {})
    {
        // The control's name is fixed here from the table and column: COMMODITY of dpcom as a
        // Lookup becomes cbDpcomCOMMODITY. Changing the column afterwards does not rename the
        // control, so both must then be set.
        TabField f{prefix(kind) + componentName(tab.table) + column, column, label, kind, initOn, listTable};
        // A lookup without a named list table uses its own column in lower case, so METGRADE lists
        // from metgrade. Values and OwnCombo fields are left without one.
        if ((kind == K::Lookup || kind == K::LookupNoCheck) && f.listTable.isEmpty())
            f.listTable = column.toLower();
        tab.fields << f;
        return *this;
    }
    // Adds controls to be checked on Post. The names are built with the prefix "cb" directly, not
    // taken from the fields, so a column listed here must belong to a kind whose prefix is "cb"
    // and must keep its generated control name.
    Tab& checks(const QStringList& columns)
    {
        for (const QString& column : columns)
            tab.postChecks << "cb" + componentName(tab.table) + column;
        return *this;
    }
    // The field added last. Use the reference before the next add(), which may reallocate the list
    // and leave it dangling.
    TabField& last() { return tab.fields.last(); }
};

// The rock tabs and their sub-pages: one row at a time under a five-button navigator on the rock
// tables, Protolith and Lithology; control grids of two rows on the others. Every combo and the
// lithology's qualifier run the page's rank initialiser on entering.
void addRockTabs(QList<RankedTab>& tabs)
{
    const QList<NavigateButton> walking{NavigateButton::Prior, NavigateButton::Next, NavigateButton::Insert,
                                        NavigateButton::Delete, NavigateButton::Post};
    // Common start of the three main rock tabs: after the rank comes the age data box, and the
    // ageData flag is set along with it. The tab is returned unfinished, so the caller must add
    // its own fields and append it to the list.
    const auto rockTab = [&](const QString& table, const QString& caption, int perLine) {
        Tab t(table, caption, 0, perLine);
        t.add(K::AgeData, "AGEDATA", {});
        t.tab.ageData = true;
        t.tab.buttons = walking;
        return t;
    };
    const auto protolith = [&](const QString& table) {
        Tab t(table, "Protolith", 0, 4);
        t.add(K::Lookup, "PROTOLTH", "PROTOLITH:", OnEnter)
            .add(K::Values, "PROTOQUL", "QUALIFIER:", OnEnter)
            .add(K::Values, "PROTONAM", "NAME:", OnEnter)
            .checks({"PROTOLTH"});
        t.tab.buttons = walking;
        tabs << t.tab;
    };
    // listedOnShowOf names the table of another tab whose showing fills the LITHCOMP list. Left
    // empty, as for dphlith and dprlith, the field has no such tab.
    const auto lithology = [&](const QString& table, const QString& listedOnShowOf = {}) {
        Tab t(table, "Lithology", 0, 4);
        t.add(K::Lookup, "LITHCOMP", "LITHCOMP:", OnEnter).last().filledOnShowOf = listedOnShowOf;
        t.add(K::Edit, "LITHQUAL", "QUALIFIER:", OnEnter)
            .add(K::Lookup, "GENLITH", "GENLITH:", OnEnter)
            .checks({"LITHCOMP"});
        t.tab.buttons = walking;
        tabs << t.tab;
    };
    // Makes a tab with one checked lookup in which the column name serves four times. For dphform,
    // HFORM is the column, gives the label "HFORM:" and the list table hform, and is checked on
    // Post as cbDphformHFORM.
    const auto form = [&](const QString& table, const QString& caption, const QString& column) {
        Tab t(table, caption, 2, 2);
        t.add(K::Lookup, column, column + ':', OnEnter).checks({column});
        tabs << t.tab;
    };

    Tab country = rockTab("dpctryrx", "Country Rocks", 3);
    country.add(K::Lookup, "CTRYROCK", "COUNTRY ROCK:", OnEnter)
        .add(K::Lookup, "METGRADE", "METGRADE:", OnEnter)
        .add(K::Values, "CTRYRQUL", "QUALIFIER:", OnEnter)
        .add(K::Values, "CTRYRNAM", "NAME:", OnEnter)
        .checks({"CTRYROCK", "METGRADE"});
    tabs << country.tab;
    protolith("dpcproto");
    // Showing Country Rocks lists the lithologies stored in dpclith; leaving the combo still checks lithcomp.
    lithology("dpclith", "dpctryrx");

    Tab host = rockTab("dphostrx", "Host Rocks", 5);
    host.add(K::OwnCombo, "HOSTCAT", "CATEGORY:", OnEnter)
        .add(K::OwnCombo, "HOSTROCK", "HOST ROCK:", OnEnter)
        .add(K::Lookup, "METGRADE", "METGRADE:", OnEnter)
        .add(K::Lookup, "HSERIES", "SERIES:", OnEnter)
        .add(K::Lookup, "HDEPSET", "DEPSET:", OnEnter)
        .add(K::Values, "HOSTRQUL", "QUALIFIER:", OnEnter)
        .add(K::Lookup, "COMPONENT", "COMPONENT:", OnEnter)
        .checks({"HOSTROCK", "METGRADE", "HSERIES", "HDEPSET", "COMPONENT"});
    tabs << host.tab;
    protolith("dphproto");
    form("dphform", "External Form", "HFORM");
    form("dphstruc", "Internal Structure", "HSTRUC");
    lithology("dphlith");
    Tab strata("dphstrat", "Stratigraphy", 2, 3);
    // The names are listed when Host Rocks is shown; the levels keep the lookup table's order.
    strata.add(K::Values, "HOSTRNAM", "NAME:", OnEnter).last().filledOnShowOf = QStringLiteral("dphostrx");
    // sorted is switched off for this lookup alone; last() here means STRATLEVEL, since it was
    // just added.
    strata.add(K::Lookup, "STRATLEVEL", "STRATLEVEL:", OnEnter).last().sorted = false;
    strata.checks({"HOSTRNAM", "STRATLEVEL"});
    tabs << strata.tab;

    Tab igneous = rockTab("dpignrx", "Related Igneous Rocks", 5);
    igneous.add(K::OwnCombo, "IGNCAT", "CATEGORY:", OnEnter)
        .add(K::OwnCombo, "RIGNEOUS", "RIGNEOUS:", OnEnter)
        .add(K::Values, "RIGNRQUL", "QUALIFIER:", OnEnter)
        .add(K::Values, "RIGNRNAM", "NAME:", OnEnter)
        .add(K::Lookup, "MSERIES", "MSERIES:", OnEnter)
        .add(K::Lookup, "MDEPSET", "DEPSET:", OnEnter)
        .add(K::Lookup, "COMPONENT", "COMPONENT:", OnEnter)
        .checks({"RIGNEOUS", "MSERIES"});
    tabs << igneous.tab;
    lithology("dprlith");
    form("dprform", "External Form", "RFORM");
}

// The source flags of a citation row in the order of the page, with their check boxes' captions.
const std::pair<const char*, const char*> sourceFlags[] = {
    {"DEPTPSC", "DEPTYP:"},     {"HOSTRSC", "HOSTRX:"},   {"CTRYRSC", "CTRYRX:"},       {"GEOLPROVSC", "GEOLPROV:"},
    {"TECTSETSC", "TECTSET:"},  {"DEPSTATSC", "DEPSTAT:"}, {"LOCSC", "LOCATION:"},      {"COMMSC", "COMMODS:"},
    {"MINSTYLSC", "MINSTYLE:"}, {"CTRYSC", "COUNTRY:"},   {"NAMESC", "NAMES:"},         {"MNRLGYSC", "MNRLGY:"},
    {"GEOLAGESC", "GEOL AGE:"}, {"METSIGSC", "METSIG:"},  {"ALTSIGSC", "ALTSIG:"},      {"CFEATSC", "COIN. FEAT:"},
    {"RIGNRSC", "REL. IGNRX:"}, {"TSTRUCSC", "TECT. STR:"}, {"ASSAYSRC", "ASSAYS:"},
};

// References (the record's reference rows, then the citations of the current one with their source
// flags), Deposit Type, and Sample Data with its grades and weights. A type's or a sample's reference
// shows grey beside its Link button; the handlers of these pages are ReferenceTabs'.
void addReferenceTabs(QList<RankedTab>& tabs)
{
    const QList<NavigateButton> walking{NavigateButton::Prior, NavigateButton::Next, NavigateButton::Insert,
                                        NavigateButton::Delete, NavigateButton::Post};
    // The reference's number and year are short: the authors and the title take the room.
    const auto shortValues = [](Tab& t) {
        // Works on the fields present at the time of the call, so it must come after they are
        // added. The test for Greyed keeps the Link button, whose column is REFNO too, at its own
        // width.
        for (TabField& f : t.tab.fields)
            if (f.kind == K::Greyed && (f.column == QLatin1String("REFNO") || f.column == QLatin1String("PUBYEAR")))
                f.width = 60;
    };
    // Adds four grey values and the Link button to a tab. REFNO then occurs twice as a column, and
    // the prefix keeps the control names apart: dbeDpdeptypREFNO and buLinkDpdeptypREFNO. A search
    // by column finds the grey value first.
    const auto reference = [&](Tab& t) {
        for (const char* column : {"REFNO", "PUBYEAR", "AUTHORS", "TITLE"})
            t.add(K::Greyed, column, QString::fromLatin1(column) + ':');
        t.add(K::LinkButton, "REFNO", {});
        shortValues(t);
    };

    Tab links("dpref", "References", 2, 4);
    // Removes the rank that the constructor added, so field 0 of this tab is AUTHORS.
    links.tab.fields.clear();  // one row per reference, no rank
    for (const char* column : {"AUTHORS", "TITLE", "REFNO", "PUBYEAR"})
        links.add(K::Greyed, column, QString::fromLatin1(column) + ':');
    shortValues(links);
    links.tab.buttons = {NavigateButton::First, NavigateButton::Prior, NavigateButton::Next, NavigateButton::Last};
    links.tab.barButtons = {QStringLiteral("buLinkReference"), QStringLiteral("buUnlinkReference")};
    tabs << links.tab;

    Tab citations("dprefx", "References", 1, 8);
    citations.add(K::Greyed, "REFNO", "REFNO:");
    for (const char* column : {"CHAPTER", "STARTPAGE", "ENDPAGE"})
        citations.add(K::Edit, column, QString::fromLatin1(column) + ':', OnEnter);
    // With the rank, REFNO and the three page edits, the 19 flags bring the tab to 24 fields,
    // three times its perLine of 8.
    for (const auto& [column, caption] : sourceFlags)
        citations.add(K::Check, column, caption, OnEnter);
    tabs << citations.tab;

    Tab types("dpdeptyp", "Deposit Type", 2, 4);
    // afterExit belongs to DEPTYPE, so it has to be set before COMMENTS is added and becomes the
    // last field.
    types.add(K::Lookup, "DEPTYPE", "DEPTYPE:", both).last().afterExit = HeaderRefresh::Types;
    types.add(K::Memo, "COMMENTS", "COMMENTS:", OnEnter).last().maxLength = 200;
    reference(types);
    tabs << types.tab;

    Tab samples("dpsample", "Sample Data", 0, 5);
    samples.add(K::Lookup, "SAMPTYPE", "SAMPTYPE:", both)
        .add(K::Edit, "SAMPWGT", "SAMPWGT:", both)
        .add(K::Lookup, "WGTUNITS", "WGTUNITS:", both);
    for (const char* column : {"SAMPSIZE", "SAMPDESC", "SAMPASS", "SAMPXLINK", "SAMPXSRC"})
        samples.add(K::Edit, column, QString::fromLatin1(column) + ':', both);
    reference(samples);
    samples.checks({"SAMPTYPE", "WGTUNITS"});
    samples.tab.buttons = walking;
    tabs << samples.tab;

    // The first entry spells out std::tuple so that the element type of the list can be deduced;
    // the second is converted to it.
    for (const auto& [table, caption, value, units] :
         {std::tuple{"dpsmpgrade", "Sample Grades", "GRADVALUE", "GRDUNITS"},
          {"dpsmpwgt", "Sample Weights", "WGTVALUE", "WGTUNITS"}}) {
        Tab sub(table, caption, 0, 5);
        // The order matters: the rank is field 0, COMMODITY 1 and the value 2, and the renaming
        // after the loop picks the weight's value by index 2. It also needs dpsmpwgt to be the
        // last tab appended.
        sub.add(K::Lookup, "COMMODITY", "COMMODITY:", both)
            .add(K::Edit, value, QString::fromLatin1(value) + ':', both)
            .add(K::Lookup, units, QString::fromLatin1(units) + ':', both)
            .add(K::Lookup, "ANMETHOD", "ANMETHOD:", both)
            .checks({"COMMODITY", units, "ANMETHOD"});
        sub.tab.buttons = walking;
        tabs << sub.tab;
    }
    // The weight's value edit bears a combo's name.
    tabs.last().fields[2].control = QStringLiteral("cbDpsmpwgtWGTVALUE");
}

QList<RankedTab> makeDepositTabs()
{
    QList<RankedTab> tabs;

    Tab names("dpname", "Names", 6);
    // Sets the rank's control name by hand; the constructor would have left it as dbeDpnameRANK.
    names.tab.fields[0].control = QStringLiteral("dbeDpameRANK");
    names.add(K::Edit, "DEPNAME", "DEPNAME:", both).last().afterExit = HeaderRefresh::Names;
    names.add(K::Lookup, "NAMETYPE", "NAMETYPE:", both).checks({"NAMETYPE"});
    names.tab.afterButtons = HeaderRefresh::Names;
    tabs << names.tab;

    Tab country("dpctry", "Country/Province", 2);
    // The list table is given because the default would be "country". The kind is LookupNoCheck,
    // and COUNTRY is accordingly missing from the Post checks below.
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
    // MINERAL runs the initialiser on entering, unlike its neighbours, which also do so on a
    // click. The group editor's difference table changes it to both.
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
    // Names the link table to be closed while rows of this tab are moved. Coincident Feature and
    // Alteration Signature name theirs in the same way, and makeGroupTabs clears the setting.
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
    // The Comments tab below copies this button set, so a change here changes its navigator as
    // well.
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
    // Keeps the values in the order of the lookup table, as for the stratigraphic levels; the
    // dimension's category and units below do the same.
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
    // Changes the kind of the rank that the constructor added. The control keeps its generated
    // name, since both rank kinds have the prefix "dbe".
    comments.tab.fields[0].kind = K::TypedRank;
    comments.add(K::Lookup, "APPLIESTO", "APPLIES TO:", both);
    comments.add(K::Memo, "COMMENTS", "COMMENTS:").last().maxLength = 4000;
    // No field was added in between, so last() is still the COMMENTS memo.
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
    // The values are read-only and have no rank trigger, and the navigator offers no Post. NTSS
    // and NTST have empty labels, as they continue the map number begun by NTSP.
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
    // Makes the rank read-only like the other fields, so nothing on this tab can be typed into;
    // the navigator accordingly has just Prior and Next.
    digitized.tab.fields[0].kind = K::ReadOnly;
    // Index 4 is COORD_REFSYSNAME: the rank is 0, the two coordinates 1 and 2, the EPSG code 3.
    // Inserting a field before it would give this control name to another field.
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
    addRockTabs(tabs);
    addReferenceTabs(tabs);
    return tabs;
}

// Finds the first field with the column, or null. The callers here use the result without a test,
// so the column must exist in the tab under its converted name. The pointer is valid until a field
// is added to the tab.
TabField* fieldOf(RankedTab& tab, const QString& column)
{
    for (TabField& f : tab.fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

// Where the group editor's tab runs the rank initialiser differently.
struct TriggerDifference {
    // Table and column are written as they stand after conversion to the group editor's names,
    // because they are compared with the converted tabs.
    const char* table;
    const char* column;
    // Replaces the whole mask and is not combined with the deposit tab's value: for DBKEYVALUE, 0
    // removes both triggers.
    unsigned initOn;
};
const TriggerDifference groupTriggers[] = {
    {"dgctry", "SUBPROV", OnEnter},
    {"dgmnrlgy", "MINERAL", both},
    {"dgtstruc", "HOWFAR", both},
    {"dgxlink", "DBKEYVALUE", 0},
};

// Unlike findRankedTab, throws for an unknown table, so a tab removed or renamed in the deposit
// list without adjusting the differences shows up when the group list is first built.
RankedTab& tabOf(QList<RankedTab>& tabs, const QString& table)
{
    for (RankedTab& tab : tabs)
        if (tab.table == table)
            return tab;
    throw std::logic_error("No ranked tab for " + table.toStdString());
}

// The rock tabs of the group editor: the Lithology list keeps its lookup values, a series outside
// mseries is taken as typed and listed, Post also checks the component, the stratigraphic levels
// complete in the list control too; and the Host Names tab.
void addRockGroupDifferences(QList<RankedTab>& tabs)
{
    fieldOf(tabOf(tabs, "dgclith"), "LITHCOMP")->filledOnShowOf.clear();
    RankedTab& igneous = tabOf(tabs, "dgignrx");
    // Only the kind changes. The list table that add() filled in while the field was a Lookup
    // stays in place, which LookupAddsText would not have been given by add().
    fieldOf(igneous, "MSERIES")->kind = K::LookupAddsText;
    igneous.postChecks << QStringLiteral("cbDgignrxCOMPONENT");
    fieldOf(tabOf(tabs, "dghstrat"), "STRATLEVEL")->ownCompletion = true;
    Tab names("dghostnm", "Host Names", 6);
    names.add(K::Edit, "HOSTNAME", "HOSTNAME:", OnEnter);
    // Appended after the other changes, since growing the list may invalidate references into it
    // such as igneous.
    tabs << names.tab;
}

// The reference tabs of the group editor: a citation's host-name flag in place of the style flag, and
// the assays box and the type's comment memo under names of their own.
void addReferenceGroupDifferences(QList<RankedTab>& tabs)
{
    RankedTab& citations = tabOf(tabs, "dgrefx");
    // Fetched once and kept, because the column is changed below and a second search for MINSTYLSC
    // would find nothing.
    TabField& hostNames = *fieldOf(citations, "MINSTYLSC");
    hostNames.control = QStringLiteral("dbcbDgrefxHOSTNAMSC");
    hostNames.column = QStringLiteral("HOSTNAMSC");
    hostNames.label = QStringLiteral("HOSTNAME:");
    fieldOf(citations, "ASSAYSRC")->control = QStringLiteral("dbcbDgrefxASSAYS");
    fieldOf(tabOf(tabs, "dgdeptyp"), "COMMENTS")->control = QStringLiteral("dbmDgdeptypCOMMENT");
}

// Derives the group list in two stages: names and triggers tab by tab, then the differences that
// look tabs up by their group names. The second stage has to wait until the list holds the
// converted tabs.
QList<RankedTab> makeGroupTabs(const QList<RankedTab>& deposit)
{
    QList<RankedTab> tabs;
    // Taken by value on purpose: the loop rewrites the copy and the deposit list stays as it is.
    for (RankedTab tab : deposit) {
        // Comes first, since the caption test and the trigger table below compare against the
        // converted name.
        tab.table = groupName(tab.table);
        tab.postChecks = groupNames(tab.postChecks);
        tab.styleLinkClosedOnMoves.clear();  // the group editor moves without closing the link table
        if (tab.table == QLatin1String("dgstatus"))
            tab.caption = QStringLiteral("Deposit Group Status");
        for (TabField& f : tab.fields) {
            // Includes filledOnShowOf, which refers to another tab by its table and has to follow
            // that tab's new name.
            for (QString* name : {&f.control, &f.column, &f.label, &f.listTable, &f.filledOnShowOf})
                *name = groupName(*name);
            // The name column differs by more than the prefix: DEPNAME becomes DGNAME, and its
            // label "DEPNAME:" becomes "DGNAME:". Post checks are not treated this way, which
            // suffices because the name is not among them.
            for (QString* name : {&f.control, &f.column, &f.label})
                name->replace(QLatin1String("DEPNAME"), QLatin1String("DGNAME"));
        }
        for (const TriggerDifference& d : groupTriggers)
            if (tab.table == QLatin1String(d.table))
                fieldOf(tab, d.column)->initOn = d.initOn;
        tabs << tab;
    }
    addRockGroupDifferences(tabs);
    addReferenceGroupDifferences(tabs);
    return tabs;
}

} // namespace

const QList<RankedTab>& depositRankedTabs()
{
    // Initialised on the first call, once even with several threads. If building throws, the next
    // call tries again.
    static const QList<RankedTab> tabs = makeDepositTabs();
    return tabs;
}

const QList<RankedTab>& groupRankedTabs()
{
    // Calls depositRankedTabs itself, so it does not matter which of the two lists is asked for
    // first.
    static const QList<RankedTab> tabs = makeGroupTabs(depositRankedTabs());
    return tabs;
}

// Searches by table because captions repeat: dpshape and dpsdim are both "General Shape". Returns
// null for an unknown table. The result points into the list passed in, which must therefore
// outlive it; the two lists above do.
const RankedTab* findRankedTab(const QList<RankedTab>& tabs, const QString& table)
{
    for (const RankedTab& tab : tabs)
        if (tab.table == table)
            return &tab;
    return nullptr;
}

} // namespace kolvik
