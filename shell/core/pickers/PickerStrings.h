#pragma once
// The pick dialogs' captions, button texts and messages, by number.
#include <QString>

namespace kolvik {

enum class PickStr : int {
    Select = 1,
    Cancel,
    InsertNew,
    Find,
    FindNext,
    Close,
    StringNotFound,
    KeepChanges,
    JournalCaption = 20,
    NewsnameCaption,
    SvolCaption,
    RefCaption,
    BySQLCaption,
    DPQueriesCaption,
    NtsCaption,
    ByAuthor = 40,
    ByTitle,
    SearchReference,
    NoDepnoField,
    NtsSortBy = 60,
    NtsSortMapId,
    NtsSortNts,
    NtsSortName,
    NtsMapIdLabel,
    NtsNotCalculated,
    NtsNotFound,
};

// The text of an entry; every PickStr has one.
QString text(PickStr id);

} // namespace kolvik
