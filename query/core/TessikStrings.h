#pragma once
// TessikADO's string table: its captions, hints and messages, by number.
#include <QString>

namespace tessik {

enum class Str : int {
    // Start-up
    ServerCaption = 1,
    ServerPrompt,
    InitialsRefused,
    // Information window
    WarningCaption = 20,
    WarningText,
    WarningOK,
    WarningAbort,
    // Progress window
    ProgressBuildingDataModule = 40,
    ProgressBuildingSummary,
    // Main window
    MainCaption = 60,
    VersionText,
    ButtonExit,
    SelectDatabase,
    SelectDatabaseHint,
    SelectRecords,
    SelectRecordsHint,
    PrepareTemplate,
    PrepareTemplateHint,
    GenerateOutput,
    GenerateOutputHint,
    GenerateHTML,
    GenerateHTMLHint,
    ResetAll,
    ResetAllHint,
    DisplayPage,
    StatusDeposits,
    StatusDepositGroups,
    StatusSelected,
    UpgradeLevelUnknown,
    NoEntitiesToQuery,
    // Database and entity choosers
    SelectDBCaption = 100,
    SelectDBSelect,
    SelectDBAbort,
    DataLinkFilter,
    SelectEntityCaption,
    SelectEntityOK,
    SelectEntityColumn,
};

// The text of an entry; every Str has one.
QString text(Str id);

} // namespace tessik
