#include "query/core/TessikStrings.h"

#include "platform/ui/StringTable.h"

namespace tessik {
namespace {

const vandra::ui::StringTable& table()
{
    static const vandra::ui::StringTable strings{
        {int(Str::ServerCaption), "VNX -- Server Identification"},
        {int(Str::ServerPrompt), "Enter alternate IP:"},
        {int(Str::InitialsRefused), "You did not enter your initials.\nYou cannot use this program!"},

        {int(Str::WarningCaption), "Vandra System -- Information"},
        {int(Str::WarningText),
         "Vandra -- Kandorra\n"
         "\n"
         "This program called Tessik is designed to work with databases built using the Vandra schema, at upgrade\n"
         "levels 19 through 22.  Databases are accessed in read-only mode and are not modified in any way by the\n"
         "program.  Its purpose is to help the user prepare a matrix of data extracted from the database(s) and to\n"
         "be saved as a tab-delimited ASCII file.  This is done by narrowing down the record set through a series\n"
         "of conditions (the rows of the matrix) and loading or building a template describing the fields to be\n"
         "extracted and their format (the columns of the matrix).  Complete data from selected records can also be\n"
         "extracted as HTML pages.\n"
         "\n"
         "There are two versions of Tessik:  TessikClient, works remotely with its companion TessikServer running\n"
         "on a server at Ostmark.  TessikADO connects to databases using Microsoft Data Link files.\n"
         "\n"},
        {int(Str::WarningOK), "OK"},
        {int(Str::WarningAbort), "Abort"},

        {int(Str::ProgressBuildingDataModule), "Building data module..."},
        {int(Str::ProgressBuildingSummary), "Building summary tables ..."},

        {int(Str::MainCaption), "Vandra System -- Data selection and extraction tool"},
        {int(Str::VersionText), "Tessik -- 3.7 %1 (3.19..3.22 -- 2008-12-16)"},
        {int(Str::ButtonExit), "Exit"},
        {int(Str::SelectDatabase), "Select Database"},
        {int(Str::SelectDatabaseHint), "Select database you wish to query"},
        {int(Str::SelectRecords), "Select Records"},
        {int(Str::SelectRecordsHint), "Build query statements to narrow\ndown record selection"},
        {int(Str::PrepareTemplate), "Prepare Template"},
        {int(Str::PrepareTemplateHint), "Select from preset layouts or build your own"},
        {int(Str::GenerateOutput), "Generate Output"},
        {int(Str::GenerateOutputHint), "Print, save or export data from selected records"},
        {int(Str::GenerateHTML), "Generate HTML"},
        {int(Str::GenerateHTMLHint), "Generate a set of HTML pages or an index\nto a set of existing HTML pages"},
        {int(Str::ResetAll), "Reset All"},
        {int(Str::ResetAllHint), "Clear all selections and\nrestart from the beginning"},
        {int(Str::DisplayPage), "HTML Page"},
        {int(Str::StatusDeposits), "Deposits"},
        {int(Str::StatusDepositGroups), "Deposit Groups"},
        {int(Str::StatusSelected), "Selected:  %1 / %2"},
        {int(Str::UpgradeLevelUnknown), "The database upgrade level has not been \nspecified. Tessik will function "
                                        "normally \nexcept that you cannot generate HTML pages."},
        {int(Str::NoEntitiesToQuery), "This database has no deposits or deposit groups to query: tk_recordcount "
                                      "counts no records for either."},

        {int(Str::SelectDBCaption), "VNX - Select Database"},
        {int(Str::SelectDBSelect), "Select"},
        {int(Str::SelectDBAbort), "Abort"},
        {int(Str::DataLinkFilter), "Microsoft Data Link|*.udl"},
        {int(Str::SelectEntityCaption), "Vandra -- Select Entity"},
        {int(Str::SelectEntityOK), "OK"},
        {int(Str::SelectEntityColumn), "ENTITY"},
    };
    return strings;
}

} // namespace

QString text(Str id)
{
    return table().text(int(id));
}

} // namespace tessik
