/*
 * Describes the production editor as data and hands that description to the shared
 * LinkedRecordEditor base, which is given no other behaviour here. The description joins the
 * production side and links with window texts, buttons, field positions, detail pages, lookup
 * lists and table names. Apart from that, the code keeps the global fmProduction pointing at a
 * live window. The constructor sets the pointer and the destructor clears it.
 */
#include "shell/record_editors/ProductionEditor.h"

namespace kolvik {

TfmProduction* fmProduction = nullptr;

namespace {

using F = FieldControl;

// The static is built on the first call and lives until the program ends, so later windows get the
// same object without building it again. The entries are matched to the members of
// LinkedRecordDescription by position, so a new or moved entry must follow the order of that type.
// The three %d counts in the refusal text stand in the same order as the referrers of
// productionSide(): proddg, proddp, prodmine.
const LinkedRecordDescription& description()
{
    static const LinkedRecordDescription d{
        productionSide(),
        productionLinks(),
        EditorCommand::Production,
        "fmProduction",
        "VNX Kolvik -- Production",
        "Prodmain",
        "dnProduction",
        "paProdmain",
        "pcProductionDetail",
        {
            {"buInsert", "Insert", "Insert new production|Insert a new production record"},
            {"buDelete", "Delete", "Delete production record|Delete record from PRODMAIN and its associated tables"},
            {"buQuery", "Query", ""},
            {"buReport", "Report", ""},
            {"cbFilter", "", "Select record|Select production record to be displayed"},
            {"buClose", "Close", "Close and exit|Exit and return to main form"},
        },
        {"All production", "Go to PRODNO", "Find by deposit", "Find by deposit group", "Find by mine"},
        "Go to specific production record",
        linkFilters("prod", "PRODNO", "Production"),
        "You cannot remove this production record from the database\nbecause these tables point to it at least "
        "once:\n\n\tproddg   : %d times\n\tproddp   : %d times\n\tprodmine : %d times",
        "You are about to permanently remove this production record and\nits associated records from the database.  "
        "Are you sure?",
        {
            {"PRODNO:", "dbeProdmainPRODNO", "PRODNO", F::ReadOnlyEdit, 200, 4, 80},
            {"START DATE (yyyy/mm/dd):", "dbeProdmainSTAYEAR", "STAYEAR", F::Edit, 200, 30, 50},
            {"", "dbeProdmainSTAMONTH", "STAMONTH", F::Edit, 255, 30, 30},
            {"", "dbeProdmainSTADAY", "STADAY", F::Edit, 290, 30, 30},
            {"END DATE (yyyy/mm/dd):", "dbeProdmainENDYEAR", "ENDYEAR", F::Edit, 590, 30, 50},
            {"", "dbeProdmainENDMONTH", "ENDMONTH", F::Edit, 645, 30, 30},
            {"", "dbeProdmainENDDAY", "ENDDAY", F::Edit, 680, 30, 30},
            {"TONNAGE:", "dbeProdmainTONNAGE", "TONNAGE", F::Edit, 200, 56, 100},
            {"TONUNITS:", "cbProdmainTONUNITS", "TONUNITS", F::Combo, 590, 56, 180},
            {"PRODUCT:", "cbProdmainPRODUCT", "PRODUCT", F::Combo, 200, 82, 150},
            {"PROVISIONAL ENTRY:", "dbcbProdmainNOTRECMD", "NOTRECMD", F::Check, 590, 82, 20},
            {"YEARSUM:", "cbProdmainYEARSUM", "YEARSUM", F::Combo, 590, 4, 120},
        },
        {
            rankedPage("tsProdgrad", "Production Grades", "Prodgrad", "GRADE:", "GRADVALUE", "GRDUNITS"),
            rankedPage("tsProdwgt", "Production Weights", "Prodwgt", "WEIGHT:", "WGTVALUE", "WGTUNITS", "dbeProgwgtRANK"),
            citationPage("tsProdref", "Prodrefx"),
        },
        {
            {"cbProdmainTONUNITS", "prodmain", "tonunits", "TONUNITS"},
            {"cbProdmainPRODUCT", "prodmain", "product", "PRODUCT"},
            {"cbProdmainYEARSUM", "prodmain", "yearsum", "YEARSUM"},
            {"cbProdgradCOMMODITY", "prodgrad", "commodity", "COMMODITY"},
            {"cbProdgradGRDUNITS", "prodgrad", "grdunits", "GRDUNITS"},
            {"cbProdwgtCOMMODITY", "prodwgt", "commodity", "COMMODITY"},
            {"cbProdwgtWGTUNITS", "prodwgt", "wgtunits", "WGTUNITS"},
        },
        false,
        {{"NOTRECMD", true}},
        {"prodgrad", "prodwgt", "prodrefx"},
        false,
        110,
    };
    return d;
}

} // namespace

TfmProduction::TfmProduction(QWidget* parent) : LinkedRecordEditor(description(), parent)
{
    // The newest window takes the pointer, even while an older one still exists.
    fmProduction = this;
}

TfmProduction::~TfmProduction()
{
    // Clear the pointer only if it is still ours. If window A is opened, then B, and A is
    // destroyed first, fmProduction must go on pointing at B.
    if (fmProduction == this)
        fmProduction = nullptr;
}

} // namespace kolvik
