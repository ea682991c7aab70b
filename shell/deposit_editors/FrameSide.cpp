/*
 * Supplies what differs between the two editor frames as two constant records. The deposit record
 * is written out in full, with its filters from depositFilters. The group record begins as a copy
 * of it: names and SQL that follow the naming rule are converted, while captions, header controls
 * and other texts are replaced by literals. Both hold addresses of the side, page, tab and
 * user-list objects, not copies. Each accessor builds its record on first use, and groupFrame
 * obtains the deposit record first.
 */
#include "shell/deposit_editors/FrameSide.h"

#include "shell/core/tabconfig.h"

namespace kolvik {
namespace {

QList<FilterMode> depositFilters()
{
    // The first three key queries stop at an open parenthesis, so the chosen values and the
    // closing one must be appended before they can run. The continent filter joins contctry to
    // turn countries into continents and binds a single :CONTINENT, the alias of its pick-list
    // column, hence the final false for multiple choice. HITS counts detail rows: a deposit with
    // two dpctry rows for one country adds 2.
    return {
        {{"SELECT dpnts.MAPID, count(dpnts.DEPNO) as HITS ", "FROM dpnts ", "GROUP by dpnts.MAPID"},
         "VNX -- Select Deposits by NTS",
         {"SELECT dpnts.DEPNO ", "FROM dpnts ", "WHERE dpnts.MAPID in ("},
         "Filtered by NTS"},
        {{"SELECT dpctry.PROVSTATE, count(dpctry.DEPNO) as HITS ", "FROM dpctry ", "GROUP by dpctry.PROVSTATE"},
         "VNX -- Select Deposits by Province/State",
         {"SELECT dpctry.DEPNO ", "FROM dpctry ", "WHERE dpctry.PROVSTATE in ("},
         "Filtered by PROVSTATE"},
        {{"SELECT dpctry.COUNTRY, count(dpctry.DEPNO) as HITS ", "FROM dpctry ", "GROUP by dpctry.COUNTRY"},
         "VNX -- Select Deposits by Country",
         {"SELECT dpctry.DEPNO ", "FROM dpctry ", "WHERE dpctry.COUNTRY in ("},
         "Filtered by COUNTRY"},
        {{"SELECT contctry.CONTINNT as CONTINENT, count(dpctry.DEPNO) as HITS ", "FROM contctry,dpctry ",
          "WHERE contctry.COUNTRY = dpctry.COUNTRY", "GROUP by contctry.CONTINNT"},
         "VNX -- Select Deposits by Continent",
         {"SELECT dpctry.DEPNO ", "FROM dpctry,contctry ",
          "WHERE contctry.COUNTRY = dpctry.COUNTRY AND contctry.CONTINNT = :CONTINENT"},
         "Filtered by CONTINENT",
         false},
    };
}

FrameSide makeDepositFrame()
{
    FrameSide f;
    f.side = &depositSide();
    f.pages = &depositPages();
    f.tabs = &depositRankedTabs();
    f.command = EditorCommand::Deposit;
    f.instance = "fmDeposit";
    f.caption = "VNX Kolvik -- Deposits";
    f.pageControl = "pcDepositDetail";
    f.masterPanel = "paDpgeol";
    f.masterNavigator = "dnDpgeol";
    f.masterSource = "dsDpgeol";
    f.keepsSubStatus = {"dpctryrx", "dphostrx"};
    f.namesPanel = "paDPNAMES";
    f.linksPanel = "paDGNAMES";
    f.headerControls = {
        {"laDPNAMES", "NAME(S):", {}},
        {"edDPNAMES", {}, "Name(s)|Name(s) for this deposit"},
        {"laDGNAMES", "GROUP:", {}},
        {"edDGNAMES", {}, "Deposit group(s)|Name(s) of deposit group(s) to which this deposit is associated"},
        {"buLinkGroup", "Link", "Link|Link this deposit to a deposit group"},
        {"buUnlinkGroup", "Unlink", "Unlink|Unlink this deposit from a deposit group"},
    };
    f.linkButtons = {"buLinkGroup", "buUnlinkGroup"};
    f.topTexts = {
        {"buInsert", "Insert", "Insert new deposit|Insert a new deposit record"},
        {"buDelete", "Delete", "Delete deposit record|Delete record from DPGEOL and its associated tables"},
        {"buQuery", "Query", {}},
        {"buReport", "Report", {}},
        {"cbFilter", {}, "Select record|Select deposit to be displayed"},
        {"sbLinks", {}, "Current links|What is this deposit linked to?"},
        {"buClose", "Close", "Close and exit|Exit and return to main form"},
        {"edDEPTYPE", {}, "Deposit type(s)|Deposit type(s) for this deposit"},
        {"edSTATUS", {}, "Deposit status|Deposit status for this deposit"},
    };
    // Counting from 0, the first three entries are the go-to items and entry n after them belongs
    // to filters[n - 3]: Filter by NTS is entry 3 and filters[0], Filter by continent is entry 6
    // and filters[3]. A reordering has to be made here, in the group's list and in depositFilters
    // together.
    f.filterItems = {"All deposits",    "Go to DEPNO",              "Go to deposit name", "Filter by NTS",
                     "Filter by province/state", "Filter by country", "Filter by continent"};
    f.llComputedHint = "Computed?|Latitude and longitude computed from NEARCITY and HOWFAR in dpgeol?";
    // Only the address is stored, so a reader sees the list as it is at the time of reading, not
    // as it was when this record was built.
    f.userTabs = &UserDepositTabs;
    f.tabSheets = &DepositTabSheets;
    f.tabCaptions = &DepositTabCaptions;
    // The order matters: %1 to %4 in the refusal text stand for these tables in this sequence, so
    // a new referrer needs its own placeholder and line there.
    f.referrers = {"dpdg", "dpmine", "proddp", "resdp"};
    f.refusal = "You cannot remove this deposit record from the database\nbecause these tables point to it at "
                "least once:\n\n\tdpdg : %1 times\n\tdpmine : %2 times\n\tproddp : %3 times\n\tresdp : %4 times";
    f.confirmation = "You are about to permanently remove this deposit record and\nits associated records from "
                     "the database.  Are you sure?";
    // The style-link tables go with their signatures, so that no link row outlives its deposit.
    f.deletionOrder = {"dpname",    "dpctry",   "dpcom",    "dpmnrlgy", "dpcproto", "dpclith",    "dpctryrx",
                       "dphproto",  "dphform",  "dphstruc", "dphlith",  "dphstrat", "dphostrx",   "dpagets",
                       "dprefx",    "dpref",    "dpmetmin", "dpcftmin", "dpaltmin", "dpmetsig",   "dpminstl",
                       "dpcfeat",   "dpaltsig", "dprform",  "dprlith",  "dpignrx",  "dptstruc",   "dpradage",
                       "dpdeptyp",  "dpstatus", "dptecset", "dpsdim",   "dpshape",  "dpcomment",  "dpxlink",
                       "dpnts",     "dpdigitized", "dpgeosig", "dpprogress", "dpsmpgrade", "dpsmpwgt", "dpsample",
                       "dpgeol"};
    f.startingCaption = "Starting DEPNO";
    f.startingPrompt = "Enter starting value for DEPNO: ";
    f.goToCaption = "Go to specific deposit";
    f.goToPrompt = "Enter value for DEPNO";
    // The inner join gives a row per name: a deposit with three names is listed three times, and
    // one without a dpname row does not appear.
    f.byNameQuery = {"SELECT dpgeol.DEPNO as DEPNUMBER,RANK,DEPNAME ", "FROM dpgeol,dpname ",
                     "WHERE dpname.DEPNO = dpgeol.DEPNO ", "ORDER BY DEPNAME"};
    f.byNameCaption = "VNX -- Select Deposit by Name";
    f.filters = depositFilters();
    return f;
}

// A field not assigned here keeps the deposit's value, so a new FrameSide field that names a
// deposit table, control or text must also be set or renamed here.
FrameSide makeGroupFrame(const FrameSide& deposit)
{
    FrameSide f = deposit;
    f.side = &groupSide();
    f.pages = &groupPages();
    f.tabs = &groupRankedTabs();
    f.command = EditorCommand::DepositGroup;
    f.instance = "fmDepGroup";
    f.caption = "VNX Kolvik -- Deposit Groups";
    f.pageControl = "pcDepositGroupDetail";
    // The rule fits these mixed-case names, paDpgeol giving paDggeol; pcDepositDetail and
    // paDPNAMES contain no Dp, so their counterparts are literals.
    for (QString* name : {&f.masterPanel, &f.masterNavigator, &f.masterSource})
        *name = groupName(*name);
    f.keepsSubStatus = groupNames(deposit.keepsSubStatus);
    f.namesPanel = "paDGNAMES";
    f.linksPanel = "paDEPOSITS";
    f.headerControls = {
        {"laDGNAMES", "NAME(S):", {}},
        {"edDGNAMES", {}, "Name(s)|Name(s) for this deposit group"},
        {"laDeposits", "DEPOSITS:", {}},
        {"buLinkDeposit", "Link", "Link|Link a deposit to this deposit group"},
        {"buUnlinkDeposit", "Unlink", "Unlink|Unlink a deposit from this deposit group"},
        {"buDisplayDeposits", "Display", "Display|Display the deposits linked to this deposit group"},
    };
    // buDisplayDeposits is left out, so it is not tied to edit mode as the two buttons that change
    // links are.
    f.linkButtons = {"buLinkDeposit", "buUnlinkDeposit"};
    f.topTexts = {
        {"buInsert", "Insert", "Insert new deposit group|Insert a new deposit group record"},
        {"buDelete", "Delete", "Delete deposit group record|Delete record from DGGEOL and its associated tables"},
        {"buQuery", "Query", {}},
        {"buReport", "Report", {}},
        {"cbFilter", {}, "Select record|Select deposit group to be displayed"},
        {"sbLinks", {}, "Current links|What is this deposit group linked to?"},
        {"buClose", "Close", "Close and exit|Exit and return to main form"},
        {"edDEPTYPE", {}, "Deposit type(s)|Deposit type(s) for this deposit group"},
        {"edSTATUS", {}, "Deposit status|Deposit status for this deposit group"},
    };
    f.filterItems = {"All deposit groups", "Go to DGNO",        "Go to deposit group name", "Filter by NTS",
                     "Filter by province/state", "Filter by country", "Filter by continent"};
    f.llComputedHint = "Computed?|Latitude and longitude computed from NEARCITY and HOWFAR in dggeol?";
    f.queryButton = false;
    f.userTabs = &UserGroupTabs;
    f.tabSheets = &GroupTabSheets;
    f.tabCaptions = &GroupTabCaptions;
    // Written out because the rule would turn dpmine into dgmine, which is not among the group's
    // referrers; dpdg is the same table on both sides. The three entries match %1 to %3 below.
    f.referrers = {"dpdg", "proddg", "resdg"};
    f.refusal = "You cannot remove this deposit group record from the database\nbecause these tables point to it "
                "at least once:\n\n\tdpdg : %1 times\n\tproddg : %2 times\n\tresdg : %3 times";
    f.confirmation = "You are about to permanently remove this deposit group record\nand its associated records "
                     "from the database.  Are you sure?";
    f.deletionOrder = groupNames(deposit.deletionOrder);
    // dghostnm is not derived from the deposit list, so it is added after the renaming, when
    // dptstruc already reads dgtstruc. The + 1 puts it right behind that entry and ahead of
    // dggeol, the master, which has to stay last.
    f.deletionOrder.insert(f.deletionOrder.indexOf("dgtstruc") + 1, "dghostnm");
    f.startingCaption = "Starting DGNO";
    f.startingPrompt = "Enter starting value for DGNO: ";
    f.goToCaption = "Go to specific deposit group";
    f.goToPrompt = "Enter value for DGNO";
    // Not derived with groupNames, which would leave the alias DEPNUMBER and the column DEPNAME
    // unchanged.
    f.byNameQuery = {"SELECT dggeol.DGNO as DGNUMBER,RANK,DGNAME ", "FROM dggeol,dgname ",
                     "WHERE dgname.DGNO = dggeol.DGNO ", "ORDER BY DGNAME"};
    f.byNameCaption = "VNX -- Select Deposit Group by Name";
    // The copied filters are edited in place, leaving the deposit's own list untouched. In the
    // SQL, count(dpnts.DEPNO) becomes count(dgnts.DGNO) while contctry passes through unchanged;
    // status and multipleChoice are the same for both sides and are kept.
    for (FilterMode& mode : f.filters) {
        mode.listQuery = groupNames(mode.listQuery);
        mode.keyQuery = groupNames(mode.keyQuery);
        mode.caption.replace(QLatin1String("Deposits"), QLatin1String("Deposit Groups"));
    }
    return f;
}

} // namespace

const FrameSide& depositFrame()
{
    static const FrameSide frame = makeDepositFrame();
    return frame;
}

const FrameSide& groupFrame()
{
    static const FrameSide frame = makeGroupFrame(depositFrame());
    return frame;
}

} // namespace kolvik
