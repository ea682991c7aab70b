#pragma once
// The shell's string table: its captions, hints and messages, by number.
#include <QString>

namespace kolvik {

enum class Str : int {
    // Start-up and program modes
    ApplicationTitle = 1,
    InitialsCancelled,
    BrowseQuestion,
    BrowseModeSuffix,
    VersionText,
    // Progress window
    ProgressBuildingDataModule = 20,
    ProgressPreparingMainForm,
    ProgressPreparingModules,
    ProgressBuildingForm,
    ProgressCaption,
    // Main window
    MainCaption = 40,
    MenuFile,
    MenuSelectDatabase,
    MenuExit,
    MenuEdit,
    MenuBrowse,
    MenuDepositGroup,
    MenuDeposit,
    MenuMine,
    MenuProduction,
    MenuResource,
    MenuReferences,
    MenuLookupTables,
    MenuCustomizeTabs,
    MenuTools,
    MenuRefreshSummaryTables,
    MenuHelp,
    MenuHints,
    MenuAbout,
    ButtonExit,
    AboutText,
    HintsSaved,
    RefreshSummaryQuestion,
    SummaryTablesRebuilt,
    // Database chooser
    SelectDBCaption = 80,
    SelectDBSelect,
    SelectDBAbort,
    DataLinkFilter,
    NoDatabaseSelected,
    NotAVandraDatabase,
    // Tab-page configuration
    DepositTabCaptions = 100,
    GroupTabCaptions,
    TabConfigurationWarning,
    TabConfigurationMalformed,
    TabConfigurationUnreadable,
    CustomizeCaption,
    CustomizeSave,
    CustomizeCancel,
    CustomizeDepositPage,
    CustomizeGroupPage,
    CustomizeCompleteSet,
    CustomizeCustomSet,
    CustomizeAddAll,
    CustomizeAdd,
    CustomizeRemove,
    CustomizeClearAll,
    // Windows that later work replaces
    PlaceholderText = 140,
    PlaceholderClose,
    PlaceholderCloseHint,
    // Lookup-table editor
    LookupTablesCaption = 160,
    LookupTablesClose,
    LookupTablesReadOnly,
    LookupTablesNavigatorHints,
};

// The text of an entry; every Str has one.
QString text(Str id);

} // namespace kolvik
