#pragma once
// The tools window's string table: its captions, hints, introduction and dialog titles.
#include "platform/ui/StringTable.h"

namespace vnxtools {

enum StringId : int {
    sWindowCaption = 1,
    sConnect,
    sDisconnect,
    sClearReport,
    sSaveReport,
    sExit,
    sOpenDatabase,
    sOpenMasterDatabase,
    sDataLinkFilter,
    sReportFilter,
    sReportHeading,
    sIntroPurpose,
    sIntroButtons,

    // Tool captions and descriptions, in the window's order.
    sMetadataCaption = 100,
    sVersionCaption,
    sSchemaCaption,
    sDataCaption,
    sSetCaptionLanguageCaption,
    sSummaryCaption,
    sReldateCaption,
    sSQLScriptCaption,
    sImportCaption,
    sExportSubsetCaption,

    sMetadataDescription = 200,
    sVersionDescription,
    sSchemaDescription,
    sDataDescription,
    sSetCaptionLanguageDescription,
    sSummaryDescription,
    sReldateDescription,
    sSQLScriptDescription,
    sImportDescription,
    sExportSubsetDescription,

    // Texts of the writing tools.
    sOperationFailed = 300,
    sOperationCancelled,
    sReleaseDateQuestion,
    sSaveSqlScript,
    sSqlScriptFilter,
    sOpenSourceDatabase,
    sOpenKeyValuesFile,
    sKeyValuesFilter,
    sSubsetWarning,
    sSubsetWarningAgain,
};

const vandra::ui::StringTable& strings();
inline QString str(StringId id) { return strings().text(id); }

} // namespace vnxtools
