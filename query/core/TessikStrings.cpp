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

        {int(Str::ButtonNext), "Next >>"},
        {int(Str::ButtonCancel), "Cancel"},
        {int(Str::ButtonSelect), "Select"},

        {int(Str::TreeCaption), "VNX -- Database Tree View"},
        {int(Str::TreeSelectByKeyValues), "Select by Key Values"},
        {int(Str::TreeSelectMostRecent), "Select Most Recent"},
        {int(Str::TreeBuilding), "Building tree view..."},
        {int(Str::TreeTableEmpty), "This table is empty."},
        {int(Str::TreeTooManyColumns), "At most %1 columns can be chosen at once.\nPlease mark fewer columns."},
        {int(Str::GridCellCondition), "Condition No."},
        {int(Str::GridCellKeys), "Keys"},
        {int(Str::GridCellTables), "Tables"},
        {int(Str::GridCellCaptions), "Captions"},

        {int(Str::SelectBySQLCaption), "VNX -- Select by SQL"},
        {int(Str::SearchLabel), "Search:"},
        {int(Str::NumericCaption), "VNX -- Select Numeric Value"},
        {int(Str::NumericValues), "Values in database"},
        {int(Str::NumericMinimum), "Minimum"},
        {int(Str::NumericMaximum), "Maximum"},
        {int(Str::NumericAnd), "AND"},
        {int(Str::NumericInvalid), "The test value is\nnot a valid number."},
        {int(Str::NumericSecondInvalid), "The second test value is\nnot a valid number."},
        {int(Str::StringCaption), "VNX -- String Search"},
        {int(Str::StringHint), "You may use %1 as a wild card."},
        {int(Str::NullCaption), "VNX -- Null Search"},
        {int(Str::IsNull), "Is Null"},
        {int(Str::IsNotNull), "Is Not Null"},
        {int(Str::OrderedCaption), "VNX -- Ordered Tables"},
        {int(Str::OrderedLabel), "The records of this table are ordered by RANK."},
        {int(Str::OrderedGroup), "Which records should be searched?"},
        {int(Str::OrderedItems), "The first one\nThe first two\nThe first three\nAll of them"},

        {int(Str::AgeCaption), "VNX -- Select by Geological Age"},
        {int(Str::AgeFeature), "Age of which feature?"},
        {int(Str::AgeAny), "Any feature"},
        {int(Str::AgeSelectOne), "Select from combo box"},
        {int(Str::AgeRelation), "Relationship of age ranges"},
        {int(Str::AgeWithin), "Data age fits entirely within user specified range"},
        {int(Str::AgeOverhang), "Part(s) of data age range falls outside specified range"},
        {int(Str::AgeRange), "User specified range"},
        {int(Str::AgeStartLabel), "Start Age (MY)"},
        {int(Str::AgeEndLabel), "End Age (MY)"},
        {int(Str::AgeStartButton), "Start Age"},
        {int(Str::AgeEndButton), "End Age"},
        {int(Str::AgeStartInvalid), "The value of Start Age\nis not a valid number."},
        {int(Str::AgeEndInvalid), "The value of End Age\nis not a valid number."},
        {int(Str::AgeOrder), "The value of Start Age must be\nlarger than the value of End Age."},
        {int(Str::AgeLookupProgress), "Populating geologic age lookup table..."},
        {int(Str::AgeDataProgress), "Populating geologic age data table..."},
        {int(Str::AgeUnreferenced), "There are unreferenced values in the \"%1\" table.  Text file \n\"%2\" contains "
                                    "the list of %3 values for those records."},

        {int(Str::SelectRecordsCaption), "VNX -- Select Records"},
        {int(Str::TablesColumnsLabel), "Tables And Colums:"},
        {int(Str::CurrentSelectionLabel), "Current Selection:"},
        {int(Str::BuildCondition), "Build Condition"},
        {int(Str::CombineConditions), "Combine Conditions"},
        {int(Str::ClearCondition), "Clear Condition"},
        {int(Str::ClearAllConditions), "Clear All Conditions"},
        {int(Str::MainScreen), "Main Screen"},
        {int(Str::ShowTableHint), "Display condition table"},
        {int(Str::ZoomInHint), "Display auxiliary form"},
        {int(Str::ZoomOutHint), "Hide auxiliary form"},
        {int(Str::UseNames), "Use table/column names"},
        {int(Str::UseCaptions), "Use English captions"},
        {int(Str::SelectAllRecords), "Select all records"},
        {int(Str::FilterWithCondition), "Filter with condition"},
        {int(Str::ConditionalExpression), "Conditional Expression"},
        {int(Str::Hits), "Hits"},
        {int(Str::OverwriteCondition), "Overwrite the current condition?"},
        {int(Str::ConditionFailed), "The condition could not be evaluated; the slot stays empty.\n\n%1"},
    };
    return strings;
}

} // namespace

QString text(Str id)
{
    return table().text(int(id));
}

} // namespace tessik
