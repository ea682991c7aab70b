/*
 * Holds the table of reference source types and looks entries up in it. The list is built once, on
 * the first call to sourceTypes(), and sourceType() and sourceTypeCodes() both walk it in its
 * written order. Reports and symposium volumes get their fields from one helper, so a change there
 * affects both.
 */
#include "shell/record_editors/SourceTypes.h"

#include <QStringList>

namespace kolvik {
namespace {

using F = SourceField;

// Reports and symposium volumes share their fields; the volume's series edit takes 100 characters.
QList<SourceFieldDescription> reportFields(int seriesLength)
{
    // Only the series edit takes the given length: 0 for reports leaves the column's width, 100
    // for symposium volumes limits it. The other fields keep the defaults, a plain edit with no
    // length of its own.
    return {{"Series:", "SUBTITLE", F::Edit, seriesLength},
            {"Society:", "SOCIETY"},
            {"Publisher:", "PUBLISHER"},
            {"Publication code:", "PUBCODE"},
            {"Number of pages:", "NUMPAGES"},
            {"Number of maps:", "NUMMAPS"},
            {"Number of disks:", "NUMDISKS"},
            {"ISBN:", "ISBN"},
            {"ISSN:", "ISSN"}};
}

} // namespace

const QList<SourceType>& sourceTypes()
{
    // The last two values of an entry belong together: a type has both a link button and a linked
    // column or neither. Each linked column, such as JOURNAL, is also a read-only field of its
    // type, so it is filled by linking rather than typing.
    static const QList<SourceType> types{
        {"V", "Book or volume reference", "volsrc", "VOLSRC",
         {{"Society:", "SOCIETY"}, {"Publisher:", "PUBLISHER"}, {"Number of pages:", "NUMPAGES"},
          {"Number of maps:", "NUMMAPS"}, {"Number of disks:", "NUMDISKS"}, {"ISBN:", "ISBN"}},
         {}, {}},
        {"F", "Digital data reference", "filsrc", "FILSRC",
         {{"Series/Collection: ", "SERIESNO"}, {"File name(s):", "FILENAME"}, {"Organization:", "SCIENCEORG"},
          {"Publisher:", "ORGORPUB"}, {"Data type:", "DATATYPE", F::Combo}, {"Operating system:", "FORMATOS", F::Combo},
          {"Software/Data format:", "FORMATSW", F::Combo}, {"Distribution medium:", "MEDIUM", F::Combo},
          {"Periodical issue?", "ACTIVITY", F::Combo}},
         {}, {}},
        {"P", "Journal article reference", "papsrc", "PAPSRC",
         {{"Journal:", "JOURNAL", F::ReadOnly}, {"Volume:", "VOLUME"}, {"Number:", "NUMR"},
          {"Start page:", "STARTPAGE"}, {"End page:", "ENDPAGE"}, {"ISSN:", "ISSN"}},
         "buLinkJournal", "JOURNAL"},
        {"M", "Map reference", "mapsrc", "MAPSRC",
         {{"Map scale:", "SCALE"}, {"Organization:", "ORG"}, {"Map number/code:", "MAPREFNO"},
          {"Published?", "PUBTAG", F::Check}},
         {}, {}},
        {"NP", "Periodical or news journal reference", "newsrc", "NEWSRC",
         {{"Name:", "NEWSNAME", F::ReadOnly}, {"Issue date:", "ISSUEDATE"}, {"Start page:", "STARTPAGE"},
          {"Continuing page:", "CONTPAGE"}},
         "buLinkNewsname", "NEWSNAME"},
        {"R", "Report reference", "repsrc", "REPSRC", reportFields(0), {}, {}},
        {"SA", "Symposium article reference", "symsrc", "SYMSRC",
         {{"Reference no (vol.):", "SYMPREFNO", F::ReadOnly}, {"Chapter/section:", "CHAPTER", F::Edit, 35},
          {"Section title:", "SECTN", F::Edit, 100}, {"Part:", "PART"}, {"Start page:", "STARTPAGE"},
          {"End page:", "ENDPAGE"}},
         "buLinkSymposiumREFNO", "SYMPREFNO"},
        {"SV", "Symposium volume reference", "svolsrc", "SVOLSRC", reportFields(100), {}, {}},
    };
    return types;
}

// The result points into the static list, so the caller must not delete it and may keep it.
const SourceType* sourceType(const QString& code)
{
    const QString wanted = code.isEmpty() ? QStringLiteral("P") : code;
    // The whole code must match, case included: "SA" is found, while "S" and "sa" give nullptr.
    for (const SourceType& type : sourceTypes())
        if (type.code == wanted)
            return &type;
    return nullptr;
}

// Collected from the table on each call, so a type added there appears here in the same position.
QStringList sourceTypeCodes()
{
    QStringList codes;
    for (const SourceType& type : sourceTypes())
        codes << type.code;
    return codes;
}

} // namespace kolvik
