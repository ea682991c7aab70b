/*
 * Holds the fixed list of caption keys together with the text each one has by default.
 * pageCaptionKeys hands out a reference to one shared, read-only table, so callers may keep
 * pointers into it for the life of the program.
 */
#include "query/core/pagecaptions.h"

namespace tessik {

const std::array<PageCaptionKey, PageCaptionCount>& pageCaptionKeys()
{
    // fieldName alone does not identify an entry: SELECTED stands under both DG and DP with
    // different texts. The list and PageCaptionCount must change together, since an entry too many
    // does not compile and one too few leaves null pointers at the end. Some texts already carry
    // HTML entities for no-break spaces, so escaping them again would show the entity on the page.
    static const std::array<PageCaptionKey, PageCaptionCount> keys = {{
        {"ALL", "DESCRIPTION", "Description"},
        {"DG", "SELECTED", "Selected Deposit Groups Records"},
        {"DP", "SELECTED", "Selected Deposits Records"},
        {"DG", "DGNO", "Deposit group number"},
        {"DP", "DEPNO", "Deposit number"},
        {"DP", "DPNAMES", "Deposit name(s)"},
        {"DG", "DGNAMES", "Deposit group name(s)"},
        {"ALL", "LONGLAT", "Longitude&nbsp;/&nbsp;Latitude"},
        {"ALL", "COUNTRY", "Country"},
        {"ALL", "LOCATION", "Location"},
        {"ALL", "ALLNAMES", "Names"},
        {"ALL", "COMMODITIES", "Commodities"},
        {"ALL", "ASSOCIATEDDP", "Associated&nbsp;deposit(s)"},
        {"ALL", "ASSOCIATEDDG", "Associated&nbsp;group(s)"},
        {"ALL", "ASSOCIATEDMN", "Associated&nbsp;mine(s)"},
        {"ALL", "REFERENCES", "References"},
        {"ALL", "PRODUCTIONDATA", "Production&nbsp;data"},
        {"ALL", "RESOURCEDATA", "Resource&nbsp;data"},
        {"ALL", "ADDRESOURCES", "Additional&nbsp;resources"},
        {"ALL", "ALSOCONTAINING", "Also&nbsp;containing"},
        {"ALL", "DISKS", "disks"},
        {"ALL", "EDITEDBY", "Edited by"},
        {"ALL", "EDITORS", "Editor(s)"},
        {"ALL", "ESTIMATEDATE", "Estimate&nbsp;date"},
        {"ALL", "TKFROM", "from"},
        {"ALL", "TKIN", "in"},
        {"ALL", "ISSUE", "issue"},
        {"ALL", "MAPS", "maps"},
        {"ALL", "NONAME", "No name"},
        {"ALL", "PUBLICATIONCODE", "Publication code"},
        {"ALL", "RELDATE", "Release date"},
        {"ALL", "REPORTPERIOD", "Report&nbsp;period"},
        {"ALL", "TKSCALE", "Scale"},
        {"ALL", "TKSECTION", "Section"},
        {"ALL", "SYMPOSIUMVOLUME", "Symposium volume"},
        {"ALL", "TKUNTIL", "until"},
        {"ALL", "VOLUME", "Volume"},
        {"ALL", "TKYES", "yes"},
    }};
    return keys;
}

} // namespace tessik
