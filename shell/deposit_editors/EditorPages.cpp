/*
 * Describes the sheets of the deposit and group editors as plain data: the tables each one opens,
 * the combos it fills, the controls it switches and its rules for entering and leaving. Small
 * builders derive the component names from the table names, and makeDepositPages puts the sheets
 * in order. The group catalogue is made from the deposit one by renaming, with one caption changed
 * and one page added. Both are built once, on first use, and then shared unchanged. The lookups
 * return pointers into the sheets list, so they hold only while that list is left alone.
 */
#include "shell/deposit_editors/EditorPages.h"

#include <algorithm>

namespace kolvik {
namespace {

// A combo named after its table and column ("cbDpcomCOMMODITY": dpcom, COMMODITY); its lookup table
// bears the column's name unless another is given.
ComboFill combo(const QString& name, ComboSource source = ComboSource::Lookup, const QString& listTable = {})
{
    const QString rest = name.mid(2);
    // Looks for the first two capitals in a row, which start the column name; it begins at 1 to
    // pass the table's own capital. "DpcomCOMMODITY" splits at 5 into "dpcom" and "COMMODITY". A
    // column therefore needs at least two leading capitals, otherwise the search runs on to the
    // last letter.
    qsizetype split = 1;
    while (split + 1 < rest.size() && !(rest.at(split).isUpper() && rest.at(split + 1).isUpper()))
        ++split;
    ComboFill fill{name, rest.left(split).toLower(), rest.mid(split), source, listTable};
    if (fill.listTable.isEmpty())
        fill.listTable = fill.column.toLower();
    return fill;
}

QList<ComboFill> combos(const QStringList& names)
{
    QList<ComboFill> fills;
    for (const QString& name : names)
        fills << combo(name);
    return fills;
}

QList<SheetTable> ranked(const QStringList& tables, RankKind kind = RankKind::Detail)
{
    QList<SheetTable> result;
    for (const QString& table : tables)
        result << SheetTable{table, kind};
    return result;
}

// A page over one ranked table, its status table.
PageDescription page(const QString& table, const QString& caption, const QStringList& comboNames = {})
{
    // Members not set here keep their defaults, and callers then change only what differs. For
    // "dpcom" the sheet is "tsDpcom".
    PageDescription p;
    p.sheet = "ts" + componentName(table);
    p.caption = caption;
    p.tables = {table};
    p.statusTable = table;
    p.sheetTables = ranked({table});
    p.combos = combos(comboNames);
    return p;
}

// parent is the sheet name of the page, such as "tsDpctryrx", and not its table, because subSheets
// compares it with that. The combos of a sub-sheet are listed on its parent page, so none are
// given here.
PageDescription subSheet(const QString& parent, const QString& table, const QString& caption)
{
    PageDescription p = page(table, caption);
    p.parent = parent;
    p.sheetTables = ranked({table}, RankKind::SubDetail);
    return p;
}

// A page with sub-sheets: the page's own table first, then each sub-sheet's, in the catalogue's order.
void addParentPage(QList<PageDescription>& sheets, PageDescription p, const QStringList& openOrder,
                   const QList<QPair<QString, QString>>& subs)
{
    p.subPageControl = "pc" + componentName(p.statusTable) + "Detail";
    // The page opens its sub-sheets' tables as well as its own, while sheetTables keeps only its
    // own; each sub-sheet brings its own entry. The page's table must come first, since
    // hidingOrder sorts by it.
    p.tables = openOrder;
    sheets << p;
    for (const auto& [table, caption] : subs)
        sheets << subSheet(p.sheet, table, caption);
}

PageDescription signaturePage(const QString& table, const QString& styleLink, const QString& caption,
                              const QStringList& comboNames)
{
    PageDescription p = page(table, caption, comboNames);
    // The link table goes after the page's own table because styleLinkTables takes everything
    // behind the first entry.
    p.tables << styleLink;
    p.leave = LeaveRule::CloseStyleLinkUnposted;
    p.sheetTables << SheetTable{styleLink, RankKind::None};  // its Link and Unlink work in browse mode too
    p.ownHandlers = true;
    return p;
}

// The order of the appends is the order in which pages and subSheets return the sheets. Settings
// that differ from the plain page are made on a copy before it is appended.
EditorPages makeDepositPages()
{
    QList<PageDescription> s;
    PageDescription names = page("dpname", "Names", {"cbDpnameNAMETYPE"});
    names.leave = LeaveRule::PostKeepOpen;
    names.enter = OpensNothing;
    names.headerAfterMoves = true;
    s << names;
    PageDescription country = page("dpctry", "Country/Province",
                                   {"cbDpctryCOUNTRY", "cbDpctryPROVSTATE", "cbDpctryFARUNITS"});
    // The rule would give "country" as the lookup table. The index relies on cbDpctryCOUNTRY
    // staying first in the list above.
    country.combos[0].listTable = "contctry";
    country.headerAfterMoves = true;
    country.ownHandlers = true;
    s << country;
    s << page("dpcom", "Commodities", {"cbDpcomCOMMODITY"});
    s << page("dpmnrlgy", "Mineralogy", {"cbDpmnrlgyCATEGORY", "cbDpmnrlgyMINERAL", "cbDpmnrlgyCOMPONENT"});

    PageDescription countryRocks = page("dpctryrx", "Country Rocks",
                                        {"cbDpctryrxCTRYROCK", "cbDpctryrxMETGRADE", "cbDpcprotoPROTOLTH",
                                         "cbDpclithLITHCOMP", "cbDpclithGENLITH"});
    countryRocks.ownHandlers = true;
    addParentPage(s, countryRocks, {"dpctryrx", "dpcproto", "dpclith"},
                  {{"dpcproto", "Protolith"}, {"dpclith", "Lithology"}});

    PageDescription hostRocks = page("dphostrx", "Host Rocks",
                                     {"cbDphostrxHOSTCAT", "cbDphostrxMETGRADE", "cbDphostrxHSERIES",
                                      "cbDphostrxHDEPSET", "cbDphostrxCOMPONENT", "cbDphformHFORM",
                                      "cbDphprotoPROTOLTH", "cbDphstrucHSTRUC", "cbDphlithLITHCOMP",
                                      "cbDphlithGENLITH", "cbDphstratSTRATLEVEL"});
    // Source and list table both differ from the defaults, so the whole entry is replaced. HOSTCAT
    // has to remain the first combo for this to hit the right one.
    hostRocks.combos[0] = combo("cbDphostrxHOSTCAT", ComboSource::Values, "hostrock");
    hostRocks.ownHandlers = true;
    // The opening order and the order of the sub-sheets are separate lists and differ here:
    // dphform opens before dphproto, but Protolith comes before External Form.
    addParentPage(s, hostRocks, {"dphostrx", "dphform", "dphproto", "dphstruc", "dphlith", "dphstrat"},
                  {{"dphproto", "Protolith"}, {"dphform", "External Form"}, {"dphstruc", "Internal Structure"},
                   {"dphlith", "Lithology"}, {"dphstrat", "Stratigraphy"}});

    PageDescription ages = page("dpagets", "Geological Age", {"cbDpagetsCTRYHOST"});
    // Written out by hand because the naming rule does not fit: "STARTAGE" would split after its
    // first letter into table "s" and column "TARTAGE".
    ages.combos.prepend(ComboFill{"cbSTARTAGE", {}, "AGECOMBO", ComboSource::AgeCombos, "agetsma"});
    ages.editingControls = {"paDpagetsTool"};
    ages.ownHandlers = true;
    s << ages;

    PageDescription references = page("dpref", "References");
    references.tables = {"dpref", "dprefx"};
    // The ranked table dprefx gives the status although dpref opens first. dpref has no rank and
    // so gets a navigator but no rank buttons.
    references.statusTable = "dprefx";
    references.sheetTables = {SheetTable{"dpref", RankKind::None}, SheetTable{"dprefx", RankKind::Citation}};
    references.editingControls = {"buLinkReference", "buUnlinkReference"};
    references.enter = StatusAfterFirstTable | FocusLinkReference;
    references.ownHandlers = true;
    s << references;

    s << signaturePage("dpmetsig", "dpmetmin", "Metallic Signature", {"cbDpmetsigMETSIG"});
    PageDescription styles = page("dpminstl", "Mineralization Style", {"cbDpminstlMINSTYL", "cbDpminstlCOMPONENT"});
    styles.ownHandlers = true;
    s << styles;
    s << signaturePage("dpcfeat", "dpcftmin", "Coincident Feature", {"cbDpcfeatCFEAT"});
    s << signaturePage("dpaltsig", "dpaltmin", "Alteration Signature", {"cbDpaltsigALTCAT", "cbDpaltsigCOMPONENT"});

    PageDescription igneous = page("dpignrx", "Related Igneous Rocks",
                                   {"cbDpignrxIGNCAT", "cbDpignrxMSERIES", "cbDpignrxMDEPSET", "cbDpignrxCOMPONENT",
                                    "cbDprlithLITHCOMP", "cbDprlithGENLITH", "cbDprformRFORM"});
    igneous.combos[0] = combo("cbDpignrxIGNCAT", ComboSource::Values, "rigneous");
    igneous.ownHandlers = true;
    addParentPage(s, igneous, {"dpignrx", "dprlith", "dprform"},
                  {{"dprlith", "Lithology"}, {"dprform", "External Form"}});

    s << page("dptstruc", "Tectonic Structure", {"cbDptstrucTSTRUC", "cbDptstrucFARUNITS"});
    PageDescription radiometric = page("dpradage", "Radiometric Age",
                                       {"cbDpradageOBJDATED", "cbDpradageMETHOD", "cbDpradageCONCENTRAT",
                                        "cbDpradageSOURCEROCK", "cbDpradageWHATDATED"});
    radiometric.enter = LinkButtonsAfterFirst | ObjDatedLockAfterFirst;
    radiometric.editingControls = {"buLinkDpradageOBJDATED", "buLinkDpradageREFNO"};
    radiometric.ownHandlers = true;
    s << radiometric;
    PageDescription types = page("dpdeptyp", "Deposit Type", {"cbDpdeptypDEPTYPE"});
    types.enter = LinkButtonsAfterFirst;
    types.editingControls = {"buLinkDpdeptypREFNO"};
    types.ownHandlers = true;
    s << types;
    s << page("dpstatus", "Deposit Status", {"cbDpstatusDEPSTAT", "cbDpstatusESTSIZE"});
    s << page("dptecset", "Tectonic Setting",
              {"cbDptecsetSETTINGOF", "cbDptecsetREALM", "cbDptecsetDFREGIME", "cbDptecsetTECTOBJ",
               "cbDptecsetTECQUAL"});
    PageDescription shape = page("dpshape", "General Shape",
                                 {"cbDpshapeDSHAPE", "cbDpshapeCOMPONENT", "cbDpsdimDIMUNITS", "cbDpsdimDIMCAT"});
    // The second table shares the page instead of getting a sub-sheet, so it is added to both
    // lists: tables to be opened and sheetTables for its navigator and rank buttons.
    shape.tables << "dpsdim";
    shape.sheetTables << SheetTable{"dpsdim", RankKind::SubDetail};
    shape.ownHandlers = true;
    s << shape;
    s << page("dpcomment", "Comments", {"cbDpcommentAPPLIESTO"});
    s << page("dpxlink", "Links to Other Databases", {"cbDpxlinkDBCODE"});
    PageDescription sheets = page("dpnts", "NTS Map Data");
    sheets.leave = LeaveRule::PostKeepOpen;
    sheets.ownHandlers = true;
    s << sheets;
    PageDescription digitized = page("dpdigitized", "Digitization Data");
    digitized.sheetTables = {SheetTable{"dpdigitized", RankKind::None}};  // positions are ranked by the stamp
    digitized.ownHandlers = true;
    s << digitized;
    s << page("dpgeosig", "Geophysical-Chemical Signature", {"cbDpgeosigSIGTYPE", "cbDpgeosigRESPONSE"});
    PageDescription progress = page("dpprogress", "Compilation Stage and Progress",
                                    {"cbDpprogressCOMPSTAGE", "cbDpprogressPROGLEVEL"});
    progress.leave = LeaveRule::PostKeepOpen;
    progress.ownHandlers = true;
    s << progress;

    PageDescription samples = page("dpsample", "Sample Data",
                                   {"cbDpsampleSAMPTYPE", "cbDpsampleWGTUNITS", "cbDpsmpgradeCOMMODITY",
                                    "cbDpsmpgradeGRDUNITS", "cbDpsmpgradeANMETHOD", "cbDpsmpwgtCOMMODITY",
                                    "cbDpsmpwgtWGTUNITS", "cbDpsmpwgtANMETHOD"});
    samples.enter = LinkButtonsAfterFirst;
    samples.ownHandlers = true;
    addParentPage(s, samples, {"dpsample", "dpsmpgrade", "dpsmpwgt"},
                  {{"dpsmpgrade", "Sample Grades"}, {"dpsmpwgt", "Sample Weights"}});
    // The last list holds the combos of the master record, which belong to no page.
    return EditorPages{s, combos({"cbDpgeolDEPCLAN", "cbDpgeolOBJLOC", "cbDpgeolHOWLOC", "cbDpgeolDATUM"})};
}

ComboFill groupCombo(ComboFill c)
{
    // c is a copy, so renaming through the pointers leaves the deposit catalogue untouched.
    for (QString* name : {&c.combo, &c.table, &c.column, &c.listTable})
        *name = groupName(*name);
    return c;
}

PageDescription groupRow(const PageDescription& d)
{
    // Starts from a full copy, so captions, flags and rules carry over and only names are
    // rewritten. A new member that holds a table or control name has to be renamed here as well.
    PageDescription g = d;
    for (QString* name : {&g.sheet, &g.parent, &g.subPageControl, &g.statusTable})
        *name = groupName(*name);
    g.tables = groupNames(d.tables);
    g.editingControls = groupNames(d.editingControls);
    for (SheetTable& t : g.sheetTables)
        t.table = groupName(t.table);
    for (ComboFill& c : g.combos)
        c = groupCombo(c);
    return g;
}

// The group editor's differences beyond the naming rule.
EditorPages makeGroupPages(const EditorPages& deposit)
{
    EditorPages group;
    for (const ComboFill& c : deposit.masterCombos)
        group.masterCombos << groupCombo(c);
    for (const PageDescription& d : deposit.sheets) {
        PageDescription g = groupRow(d);
        if (g.sheet == QLatin1String("tsDgstatus"))
            g.caption = QStringLiteral("Deposit Group Status");
        group.sheets << g;
        // This page has no deposit counterpart. It is built straight from its group name, without
        // renaming, and goes directly behind the tectonic structure.
        if (g.sheet == QLatin1String("tsDgtstruc"))
            group.sheets << page("dghostnm", "Host Names");
    }
    return group;
}

} // namespace

QString SheetTable::navigator() const
{
    return "dn" + componentName(table);
}

QString SheetTable::renumberButton() const
{
    return rank == RankKind::None ? QString() : "buRenumber" + componentName(table);
}

namespace {

// The sample grades' Up and Down buttons have always been named with a capital S (SbUpDpsmpgrade).
QString speedButton(const SheetTable& t, const QString& direction)
{
    if (t.rank == RankKind::None)
        return {};
    // Both names are tested because the group catalogue holds the same table under its renamed
    // form.
    const bool capital = t.table == QLatin1String("dpsmpgrade") || t.table == QLatin1String("dgsmpgrade");
    return (capital ? "Sb" : "sb") + direction + componentName(t.table);
}

} // namespace

QString SheetTable::upButton() const
{
    return speedButton(*this, QStringLiteral("Up"));
}

QString SheetTable::downButton() const
{
    return speedButton(*this, QStringLiteral("Down"));
}

// Lists the rank buttons of each ranked table, then the page's extra controls. The shape page
// gives six: Renumber, Up and Down for dpshape and again for dpsdim.
QStringList PageDescription::switchedControls() const
{
    QStringList controls;
    for (const SheetTable& t : sheetTables)
        if (t.rank != RankKind::None)
            controls << t.renumberButton() << t.upButton() << t.downButton();
    return controls + editingControls;
}

QList<const PageDescription*> EditorPages::pages() const
{
    QList<const PageDescription*> result;
    for (const PageDescription& p : sheets)
        if (p.isPage())
            result << &p;
    return result;
}

QList<const PageDescription*> EditorPages::subSheets(const QString& parentSheet) const
{
    QList<const PageDescription*> result;
    for (const PageDescription& p : sheets)
        if (p.parent == parentSheet)
            result << &p;
    return result;
}

const PageDescription* EditorPages::find(const QString& sheet) const
{
    for (const PageDescription& p : sheets)
        if (p.sheet == sheet)
            return &p;
    return nullptr;
}

// Walking the pages alone is enough, since the combos of sub-sheets are kept on their parent page.
QList<ComboFill> EditorPages::allComboFills() const
{
    QList<ComboFill> fills = masterCombos;
    for (const PageDescription* p : pages())
        fills << p->combos;
    return fills;
}

QStringList EditorPages::navigators(const QString& masterTable) const
{
    QStringList names{SheetTable{masterTable}.navigator()};
    // Goes through sub-sheets as well as pages, because a parent page lists only its own table in
    // sheetTables.
    for (const PageDescription& p : sheets)
        for (const SheetTable& t : p.sheetTables)
            names << t.navigator();
    return names;
}

QList<const PageDescription*> EditorPages::hidingOrder() const
{
    QList<const PageDescription*> order = pages();
    // Compares the first table of each page, so a page without tables would break this. In the
    // deposit catalogue dpagets comes out first, although dpname leads the sheets.
    std::sort(order.begin(), order.end(), [](const PageDescription* a, const PageDescription* b) {
        return a->tables.first() < b->tables.first();
    });
    return order;
}

QStringList EditorPages::pageTables() const
{
    QStringList tables;
    for (const PageDescription* p : pages())
        tables << p->tables;
    return tables;
}

QStringList EditorPages::styleLinkTables() const
{
    QStringList tables;
    // In the deposit catalogue this yields dpmetmin, dpcftmin and dpaltmin, the second tables of
    // the signature pages.
    for (const PageDescription* p : pages())
        if (p->leave == LeaveRule::CloseStyleLinkUnposted)
            tables << p->tables.mid(1);
    return tables;
}

// Raises only the first letter, so "dpcom" becomes "Dpcom"; combo relies on this form when it
// turns a control name back into a table. An empty name stays empty.
QString componentName(const QString& table)
{
    return table.left(1).toUpper() + table.mid(1);
}

const EditorPages& depositPages()
{
    // A static inside the function is built on the first call, so the catalogue does not depend on
    // the order in which other global objects are set up.
    static const EditorPages pages = makeDepositPages();
    return pages;
}

const EditorPages& groupPages()
{
    // The call builds the deposit catalogue first if nothing has asked for it yet.
    static const EditorPages pages = makeGroupPages(depositPages());
    return pages;
}

} // namespace kolvik
