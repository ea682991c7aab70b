/*
 * Keeps the program's user-visible texts in one table, keyed by the integer value of a Str
 * enumerator, and gives them out through text(). The table is private to this file and is built on
 * the first lookup, so code elsewhere works with enumerators and does not see the numbers or the
 * table. Texts come back exactly as written here: filling %1 markers and taking apart entries that
 * hold several texts is left to the caller.
 */
#include "query/core/TessikStrings.h"

#include "platform/ui/StringTable.h"

namespace tessik {
namespace {

// Gives access to the one table of the program. A function-local static is built when control
// first reaches it, and the language guarantees that this happens once even if several threads
// arrive together. It also avoids depending on the order in which globals of different source
// files are initialised. The StringTable constructor rejects a repeated number, so a duplicate
// entry does not show at compile time: it throws at the first lookup of any text, even an
// unrelated one, and again at the next, since a static whose construction failed is tried anew.
const vandra::ui::StringTable& table()
{
    // Some entries carry structure that an edit must keep. Several hold a list in one string,
    // separated by \n or commas, where position matters: CombineBooleanItems and
    // CombineBooleanForms run in parallel, so their third lines are "A AND (NOT B)" and "%1 AND
    // (NOT %2)". File filters put a label before the | and a pattern after it. The numbers in %1
    // to %6 say which value goes where, so a reworded text may move them but not renumber them.
    // Adjacent literals are joined with nothing between them, so a space or \n at a break has to
    // be written out.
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

        {int(Str::CombineCaption), "VNX -- Combine Conditions"},
        {int(Str::CombineStep1), "Select conditions to combine and test to perform"},
        {int(Str::CombineAll), "All selected conditions must be satisfied (Boolean 'AND')"},
        {int(Str::CombineAny), "At least one of the selected condition must be satisfied (Boolean 'OR')"},
        {int(Str::CombineNot), "Complement of selected condition (Boolean 'NOT')"},
        {int(Str::CombineBoolean), "Boolean relationship between two selected conditions"},
        {int(Str::CombineBooleanItems), "A AND B\nA OR B\nA AND (NOT B)\n(NOT A) AND B"},
        {int(Str::CombineBooleanForms), "%1 AND %2\n%1 OR %2\n%1 AND (NOT %2)\n(NOT %1) AND %2"},
        {int(Str::JoinDepthLabel), "Join depth: "},
        {int(Str::NoConditionsToCombine), "There are no conditions to combine!"},
        {int(Str::NoOperation), "You have not selected an operation.\nDo you wish to continue?"},
        {int(Str::JoinDepthCaption), "VNX -- Join Depth"},
        {int(Str::JoinDepthMessage), "The tables associated with the selected conditions\nare joined by more than one key.\n\n"
                                     "In the box below, select the deepest table at\nwhich the joint should occur."},
        {int(Str::ConditionTableCaption), "VNX -- Condition Table"},
        {int(Str::NavigatorHints), "First,Prior,Next,Last,Insert,Delete,Edit,Post,Cancel,Refresh"},
        {int(Str::ButtonClose), "Close"},
        {int(Str::CombineMessage), "%1\n\nShort Text: %2\n\nLong Text: %3\n\nCaptions: %4\n\nKeys: %5\n\nTables: %6"},

        {int(Str::BuildColumnCaption), "VNX -- Build Output Column"},
        {int(Str::HeadingGroup), "Output column heading, prefix and suffix"},
        {int(Str::StyleGroup), "Output column style"},
        {int(Str::HeadingLabel), "Heading"},
        {int(Str::PrefixLabel), "Prefix"},
        {int(Str::SuffixLabel), "Suffix"},
        {int(Str::SourceTableLabel), "Source table"},
        {int(Str::FieldsLabel), "Field(s)"},
        {int(Str::SeparatorsLabel), "Separator(s) ( _ = space)"},
        {int(Str::ConcatSeparatorLabel), "Separator ( _ = space)"},
        {int(Str::PreviewLabel), "Preview output"},
        {int(Str::SelectTableAndFields), "Select Table And Fields"},
        {int(Str::AddField), "Add"},
        {int(Str::RemoveField), "Remove"},
        {int(Str::ResetColumn), "Reset"},
        {int(Str::SeparatorsHint), "Enter each field separator on a separate line.  Use [Enter] to go to the next line."},
        {int(Str::PreviewHint), "Preview output column"},
        {int(Str::StyleSingleText), "One column per selected record (master table)"},
        {int(Str::StyleRepeatedText), "Spread data over several columns for each selected record (detail table)"},
        {int(Str::StyleConcatenatedText), "Concatenated data for each selected record (detail table)"},
        {int(Str::StyleSingle), "Single"},
        {int(Str::StyleRepeated), "Repeated"},
        {int(Str::StyleConcatenated), "Concatenated"},
        {int(Str::AddOtherTable), "You must select the current table in the\ntree in order to add fields to the list!"},
        {int(Str::NoFieldsToPreview), "There are no fields in the field list!"},
        {int(Str::NoFieldsSelected), "No field(s) have been selected!"},
        {int(Str::NoHeading), "No column heading has been entered."},
        {int(Str::NoConcatSeparator), "No concatenation separator has been entered.  Consecutive\nvalues will be adjacent to "
                                      "one another."},
        {int(Str::TooFewSeparators), "There are too few separators to place between output\nfields.  The program will add "
                                     "'|'(s) as default value(s)."},
        {int(Str::ProceedOrRetry), "Click OK to proceed anyway or Retry to fix problem(s)."},

        {int(Str::PrepareOutputCaption), "VNX -- Prepare Template"},
        {int(Str::LoadTemplate), "Load"},
        {int(Str::SaveTemplate), "Save"},
        {int(Str::BuildColumn), "Build Column"},
        {int(Str::ClearColumn), "Clear Column"},
        {int(Str::ClearAllColumns), "Clear All Columns"},
        {int(Str::EditColumn), "Edit Column"},
        {int(Str::MoveUpHint), "Move record up|Click to move current record up in list"},
        {int(Str::MoveDownHint), "Move record down|Click to move current record down in list"},
        {int(Str::ColumnHeadings), "Column Heading\nSource Table\nStyle\nFormat String\nField(s)"},
        {int(Str::OverwriteColumn), "Overwrite the current output column?"},
        {int(Str::NothingToMoveUp), "Nothing to move or already in first position!"},
        {int(Str::NothingToMoveDown), "Nothing to move or already in last position!"},
        {int(Str::TemplateNotSaved), "Current template is not saved.  Do you wish to save it?"},
        {int(Str::TemplateFilter), "Template files (*.tkt)|*.TKT"},
        {int(Str::TemplateDescriptionCaption), "VNX -- Template Description"},
        {int(Str::TemplateDescriptionPrompt), "Description:"},
        {int(Str::TemplateRefused), "The template file \"%1\" cannot be loaded: %2\nThe current template is kept."},
        {int(Str::SelectTemplateCaption), "VNX -- Select Template"},
        {int(Str::TemplateColumns), "Creation Date\nDescription"},
        {int(Str::NoTemplateFiles), "No template files found in this directory!"},
        {int(Str::NoEntityTemplates), "No template files found for the current entity!"},
        {int(Str::SelectNonEmptyRow), "Select a row that is not empty!"},

        {int(Str::GenerateOutputCaption), "VNX -- Generate Output"},
        {int(Str::FromTemplate), "From Template"},
        {int(Str::FromSummary), "From Summary"},
        {int(Str::OutputFilter), "Text files (*.txt)|*.TXT"},
        {int(Str::NoRecordsSelected), "No records selected for output!"},
        {int(Str::NoOutputColumns), "No output columns defined!"},
        {int(Str::GeneratingOutput), "Generating output matrix ..."},
        {int(Str::OutputGenerated), "%1 columns and %2 rows of data were generated."},
        {int(Str::SummarySaved), "The ASCII file saved as "},
        {int(Str::ColumnRefused), "The output column \"%1\" cannot be written: %2\nNothing was written."},
        {int(Str::OutputFailed), "The output file could not be written; no file was saved.\n\n%1"},
    };
    // Returns a reference to the static, so no lookup copies the table. It stays valid until
    // static objects are destroyed at program exit; a destructor of another static that asks for a
    // text could run after that. The table is const and is not changed once built, so lookups from
    // several threads do not disturb each other.
    return strings;
}

} // namespace

// Looks up one text by its enumerator: Str::IsNull gives "Is Null". An enumerator without an entry
// in the table still compiles and throws std::out_of_range only when its text is asked for, so a
// new enumerator and its entry belong in the same change. Markers are returned unfilled:
// Str::StatusSelected gives "Selected:  %1 / %2", and a caller that applies arg(5).arg(20) gets
// "Selected:  5 / 20".
QString text(Str id)
{
    // The cast mirrors the int(...) in the table's entries; both sides must convert the same way
    // for the number to be found. Two enumerators with equal values would count as one number here
    // and be refused as a duplicate when the table is built. The result is a QString of its own,
    // so a caller can fill in or change it without touching the stored text.
    return table().text(int(id));
}

} // namespace tessik
