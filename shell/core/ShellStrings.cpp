/*
 * Keeps the shell's wording in one table and looks it up by Str value. The table is built on the
 * first request and stays unchanged afterwards, so every later call to text reads the same
 * entries. Some entries are more than plain captions: they hold lists, hint pairs, a file filter
 * or places for values, and the code that uses them depends on that form being kept when the
 * wording is edited.
 */
#include "shell/core/ShellStrings.h"

#include "platform/ui/StringTable.h"

namespace kolvik {
namespace {

// Entries are keyed by the number of the Str value, and text makes the same conversion when it
// looks one up. Their order in the table therefore need not follow the enumeration, and
// renumbering Str does no harm as long as everything is built together. Texts that read alike,
// such as MenuExit and ButtonExit, are separate entries and can be changed one at a time.
const vandra::ui::StringTable& table()
{
    // The tab captions are quoted items parted by commas, and a split literal must keep the comma
    // at its end. The deposit list has 26 captions and the group list 27: "Host Names" comes in
    // after "Tectonic Structure", so "Radiometric Age" is fifteenth in one and sixteenth in the
    // other, and a position in one list does not serve for the other. In the navigator hints a bar
    // parts the short hint from the long one within each item. BrowseModeSuffix begins with two
    // spaces, which set it off from the text it is added to.
    static const vandra::ui::StringTable strings{
        {int(Str::ApplicationTitle), "VNX -- Kolvik ADO"},
        {int(Str::InitialsCancelled),
         "You have pressed CANCEL when prompted for your\ninitials.  Kolvik execution will now terminate."},
        {int(Str::BrowseQuestion), "Browse mode only (no editing)?"},
        {int(Str::BrowseModeSuffix), "  BROWSE MODE ONLY"},
        {int(Str::VersionText), "Kolvik -- 3.7 ADO (3.21 -- 2006-08-02)"},

        {int(Str::ProgressBuildingDataModule), "Building data module..."},
        {int(Str::ProgressPreparingMainForm), "Preparing main form..."},
        {int(Str::ProgressPreparingModules), "Preparing modules and forms.  Please wait..."},
        {int(Str::ProgressBuildingForm), "Building form..."},
        {int(Str::ProgressCaption), "fmStartInfo"},

        {int(Str::MainCaption), "Vandra System -- Data entry, editing and browsing application"},
        {int(Str::MenuFile), "File"},
        {int(Str::MenuSelectDatabase), "Select Database"},
        {int(Str::MenuExit), "Exit"},
        {int(Str::MenuEdit), "Edit"},
        {int(Str::MenuBrowse), "Browse"},
        {int(Str::MenuDepositGroup), "Deposit Group"},
        {int(Str::MenuDeposit), "Deposit"},
        {int(Str::MenuMine), "Mine"},
        {int(Str::MenuProduction), "Production"},
        {int(Str::MenuResource), "Resource"},
        {int(Str::MenuReferences), "References"},
        {int(Str::MenuLookupTables), "Lookup Tables"},
        {int(Str::MenuCustomizeTabs), "Customize Tabs"},
        {int(Str::MenuTools), "Tools"},
        {int(Str::MenuRefreshSummaryTables), "Refresh Summary Tables"},
        {int(Str::MenuHelp), "Help"},
        {int(Str::MenuHints), "Hints"},
        {int(Str::MenuAbout), "About"},
        {int(Str::ButtonExit), "Exit"},
        {int(Str::AboutText), "Kolvik -- data entry, editing and browsing of the Vandra mineral deposit "
                              "database.\n\nDesigned and built by the Vandra project, 1998-2006."},
        {int(Str::HintsSaved), "Hints files saved"},
        {int(Str::RefreshSummaryQuestion), "Build or rebuild summary tables?"},
        {int(Str::SummaryTablesRebuilt), "The summary tables have been (re)built"},

        {int(Str::SelectDBCaption), "VNX - Select Database"},
        {int(Str::SelectDBSelect), "Select"},
        {int(Str::SelectDBAbort), "Abort"},
        {int(Str::DataLinkFilter), "Microsoft Data Link|*.udl"},
        {int(Str::NoDatabaseSelected), "No Vandra databases selected\nHalting the program!"},
        {int(Str::NotAVandraDatabase), "%1 does not hold a Vandra database: its version record cannot be read "
                                       "(%2)"},

        {int(Str::DepositTabCaptions),
         "\"Names\",\"Country/Province\",\"Commodities\",\"Mineralogy\",\"Country Rocks\",\"Host Rocks\","
         "\"Geological Age\",\"References\",\"Metallic Signature\",\"Mineralization Style\","
         "\"Coincident Feature\",\"Alteration Signature\",\"Related Igneous Rocks\",\"Tectonic Structure\","
         "\"Radiometric Age\",\"Deposit Type\",\"Deposit Status\",\"Tectonic Setting\",\"General Shape\","
         "\"Comments\",\"Links to Other Databases\",\"NTS Map Data\",\"Digitization Data\","
         "\"Geophysical-Chemical Signature\",\"Compilation Stage and Progress\",\"Sample Data\""},
        {int(Str::GroupTabCaptions),
         "\"Names\",\"Country/Province\",\"Commodities\",\"Mineralogy\",\"Country Rocks\",\"Host Rocks\","
         "\"Geological Age\",\"References\",\"Metallic Signature\",\"Mineralization Style\","
         "\"Coincident Feature\",\"Alteration Signature\",\"Related Igneous Rocks\",\"Tectonic Structure\","
         "\"Host Names\",\"Radiometric Age\",\"Deposit Type\",\"Deposit Group Status\",\"Tectonic Setting\","
         "\"General Shape\",\"Comments\",\"Links to Other Databases\",\"NTS Map Data\",\"Digitization Data\","
         "\"Geophysical-Chemical Signature\",\"Compilation Stage and Progress\",\"Sample Data\""},
        {int(Str::TabConfigurationWarning),
         "When the main program form appears, \nyou should run Customize Tabs\nfrom the Edit / Browse menu item."},
        {int(Str::TabConfigurationMalformed),
         "The tab configuration file %1 lacks its section lines \"[Deposits Module]\" and "
         "\"[Deposit Groups Module]\".\nThe standard tab pages are shown; Customize Tabs can save a new choice."},
        {int(Str::TabConfigurationUnreadable),
         "%1\nThe standard tab pages are shown; Customize Tabs can save a new choice."},
        {int(Str::CustomizeCaption), "VNX Kolvik -- Customize Tab Pages"},
        {int(Str::CustomizeSave), "Save"},
        {int(Str::CustomizeCancel), "Cancel"},
        {int(Str::CustomizeDepositPage), "Deposit Module Tab Pages"},
        {int(Str::CustomizeGroupPage), "Deposit Groups Module Tab Pages"},
        {int(Str::CustomizeCompleteSet), "Complete Set"},
        {int(Str::CustomizeCustomSet), "Custom Set"},
        {int(Str::CustomizeAddAll), "Add All"},
        {int(Str::CustomizeAdd), "Add"},
        {int(Str::CustomizeRemove), "Remove"},
        {int(Str::CustomizeClearAll), "Clear All"},

        {int(Str::PlaceholderText), "This window is not available yet."},
        {int(Str::PlaceholderClose), "Close"},
        {int(Str::PlaceholderCloseHint), "Close|Close this window"},

        {int(Str::LookupTablesCaption), "VNX Kolvik -- Lookup Tables"},
        {int(Str::LookupTablesClose), "Close"},
        {int(Str::LookupTablesReadOnly), "Read Only"},
        {int(Str::LookupTablesNavigatorHints),
         "\"First|First record\",\"Prior|Prior record\",\"Next|Next record\",\"Last|Last record\","
         "\"Insert|Insert record\",\"Delete|Delete record\",\"Edit|Edit record\",\"Post|Post edit\","
         "\"Cancel|Cancel edit\",\"Refresh|Refresh data\""},
    };
    return strings;
}

} // namespace

// Only the id is passed on, so markers such as %1 are still in the result and the caller fills
// them in. NotAVandraDatabase takes two values, the second being the reason shown in brackets.
// TabConfigurationMalformed takes the file within its sentence, whereas TabConfigurationUnreadable
// gives %1 a line of its own and needs a complete message there. A marker removed from the wording
// would lose its value from the message.
QString text(Str id)
{
    return table().text(int(id));
}

} // namespace kolvik
