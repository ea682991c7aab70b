/*
 * Maps the ids of StringId to the window's English wording, which callers fetch through str(). The
 * ids come in blocks: window texts from 1, tool captions from 100, tool descriptions from 200 and
 * the texts of the writing tools from 300. A caption and its description are 100 apart, for
 * example sSummaryCaption 105 and sSummaryDescription 205, but the tools list of the window pairs
 * them by name and does not count on that distance.
 */
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

// The table is built on the first call and the same one is returned afterwards, so callers may
// keep the reference. A new text needs an enum value and a row here. A value inserted inside a
// block shifts the numbers behind it, which code that uses the names does not notice.
const vandra::ui::StringTable& strings()
{
    // Some wordings carry rules. sConnect and sDisconnect must differ, because the connect
    // button's text tells whether a database is open. The %s in sReportHeading takes the timestamp
    // and must survive a rewording. The tool descriptions appear unbroken in the introduction and
    // wrapped as hints, so they hold no line feeds of their own, while sSubsetWarning brings its
    // own for the message box. The releases named in sVersionDescription repeat the list in
    // releaseIn and have to change with it.
    static const vandra::ui::StringTable table{
        {sWindowCaption, "Vandra System -- Database Verification and Maintenance Tools"},
        {sConnect, "Connect"},
        {sDisconnect, "Disconnect"},
        {sClearReport, "Clear report"},
        {sSaveReport, "Save report"},
        {sExit, "Exit"},
        {sOpenDatabase, "Open database"},
        {sOpenMasterDatabase, "Open master database"},
        {sDataLinkFilter, "Microsoft Data Link (*.udl)|*.udl"},
        {sReportFilter, "Text File (*.txt)|*.txt"},
        {sReportHeading, "Vandra System -- Database verification (%s)"},
        {sIntroPurpose, "This software tool is designed to help guarantee the conformity of a database to the "
                        "Vandra System schema and that data values are valid."},
        {sIntroButtons, "The buttons on the left make the following verifications:"},

        {sMetadataCaption, "Compare metadata against master"},
        {sVersionCaption, "Verify database version"},
        {sSchemaCaption, "Verify schema conformity"},
        {sDataCaption, "Verify data values"},
        {sSetCaptionLanguageCaption, "Set caption language"},
        {sSummaryCaption, "Build summary tables"},
        {sReldateCaption, "Set database release date"},
        {sSQLScriptCaption, "Generate SQL insert script"},
        {sImportCaption, "Import database"},
        {sExportSubsetCaption, "Export subset database"},

        {sMetadataDescription, "Compare metadata against master: compares tables \"tabledoc\" and \"columndoc\" "
                               "against a standard (such as the seed Vandra empty database)."},
        {sVersionDescription, "Verify database version: looks for the occurrence of string \"3.19\", \"3.20\" or "
                              "\"3.21\" in field dbversion.DBREL. This is required by Tessik."},
        {sSchemaDescription, "Verify schema conformity: verifies primary key fields for each table defined in "
                             "\"tabledoc\", that each field defined in table \"columndoc\" is present in the "
                             "database and that its characteristics (field type, size and position) correspond "
                             "to the Vandra standard."},
        {sDataDescription, "Verify data values: verifies data values of the database (primary key values, data "
                           "values not found in corresponding lookup tables, problems with foreign keys, orphaned "
                           "reference detail records, empty records, gaps in detail record numbering and "
                           "extraneous reference detail records)."},
        {sSetCaptionLanguageDescription, "Sets values of ECAPTION to English in tabledoc and columndoc."},
        {sSummaryDescription, "Build summary tables: builds or rebuilds the summary tables used by Tessik."},
        {sReldateDescription, "Set database release date: sets release date for every record in the database."},
        {sSQLScriptDescription, "Generate SQL insert script: generates SQL insert statements necessary to populate "
                                "a server based database and saves the script to a file."},
        {sImportDescription, "Import database: imports entire content of a Vandra database into the one that is "
                             "currently connected."},
        {sExportSubsetDescription, "Export subset database: produces a subset database from the currently "
                                   "connected database using a file of DGNO or DEPNO values."},

        {sOperationFailed, "The operation failed and nothing was changed."},
        {sOperationCancelled, "Operation cancelled."},
        {sReleaseDateQuestion, "Value of RELDATE will be set to \"%s\"."},
        {sSaveSqlScript, "Save SQL insert script"},
        {sSqlScriptFilter, "SQL script (*.sql)|*.sql"},
        {sOpenSourceDatabase, "Open source database"},
        {sOpenKeyValuesFile, "Open key values file"},
        {sKeyValuesFilter, "Text files (*.txt)|*.txt"},
        {sSubsetWarning, "A subset database will be created by deleting from the current\ndatabase all records whose "
                         "values of %s are not in the key\nvalues file.\n\nWARNING: the deleted records cannot be "
                         "recovered.  If you\ndo not have a backup copy of this database, click Cancel\nnow!  If you "
                         "wish to proceed, click OK."},
        {sSubsetWarningAgain, "If you really want to continue, click OK, otherwise, click Cancel!"},
    };
    return table;
}

} // namespace vnxtools
