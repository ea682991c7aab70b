/*
 * Holds the dialogs' wording in one table keyed by the numeric value of PickStr, and looks an
 * entry up by casting the enumerator to int. Callers pass the enumerator and never the number, so
 * entries can stand in any order here.
 */
#include "shell/core/pickers/PickerStrings.h"

#include "platform/ui/StringTable.h"

namespace kolvik {

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const vandra::ui::StringTable& table()
{
    // Keys follow the enum's numbering, which restarts at 20, 40 and 60: NewsnameCaption is 21 and
    // NtsNotFound 66. A new enumerator needs its own row here, and one inserted in the middle of a
    // run shifts the numbers after it.
    static const vandra::ui::StringTable strings{
        {int(PickStr::Select), "Select"},
        {int(PickStr::Cancel), "Cancel"},
        {int(PickStr::InsertNew), "Insert New"},
        {int(PickStr::Find), "Find"},
        {int(PickStr::FindNext), "Find Next"},
        {int(PickStr::Close), "Close"},
        {int(PickStr::StringNotFound), "String not found"},
        {int(PickStr::KeepChanges), "Do you wish to keep the changes just made?"},
        {int(PickStr::JournalCaption), "VNX Kolvik -- Select Journal"},
        {int(PickStr::NewsnameCaption), "VNX Kolvik -- Select Newsname"},
        {int(PickStr::SvolCaption), "VNX Kolvik -- Select Symposium Volume"},
        {int(PickStr::RefCaption), "VNX Kolvik -- Select Reference"},
        {int(PickStr::BySQLCaption), "VNX Kolvik -- Select by Name"},
        {int(PickStr::DPQueriesCaption), "VNX Kolvik -- DP Queries"},
        {int(PickStr::NtsCaption), "VNX Kolvik -- Select NTS Map Data"},
        {int(PickStr::ByAuthor), "By Author"},
        {int(PickStr::ByTitle), "By Title"},
        {int(PickStr::SearchReference), "Search Reference:"},
        {int(PickStr::NoDepnoField), "Field DEPNO is not included in this query!"},
        {int(PickStr::NtsSortBy), "Sort by:"},
        {int(PickStr::NtsSortMapId), "MAPID"},
        {int(PickStr::NtsSortNts), "NTS"},
        {int(PickStr::NtsSortName), "NTS NAME"},
        {int(PickStr::NtsMapIdLabel), "Map id:"},
        {int(PickStr::NtsNotCalculated),
         "An NTS map sheet number could not be calculated from\nthe current values of latitude and longitude.  "
         "These\nare either missing or falling outside the valid range."},
        {int(PickStr::NtsNotFound),
         "The calculated NTS map sheet number was not\nfound in table \"ntsmaps\" of the database."},
    };
    return strings;
}

} // namespace

QString text(PickStr id)
{
    return table().text(int(id));
}

} // namespace kolvik
