/*
 * Turns the geological detail rows of a record into one text per section. Most methods pass
 * JoinRows a column list, the table, the key and a function that formats a single row. The
 * separator argument goes between rows, while the punctuation inside a row is fixed in that
 * function. A column that the function reads must also stand in the column list. The database
 * level in m_ctx changes the columns used for mineralization styles and alterations.
 */
#include "query/html/geology.h"

#include "query/html/pagecontext.h"
#include "query/html/pagetext.h"

namespace tessik {
namespace {

// Divides the items within one row, independently of the separator that the caller chooses between
// rows.
const QString semicolon = QStringLiteral("; ");

// An age with its qualifier: qualifier + " " + age; empty without an age.
QString qualifiedAge(const SectionRow& row, const char* qualifier, const char* age)
{
    // The age decides: a qualifier without an age is dropped. An age with an empty qualifier keeps
    // the blank in front, giving " Eocene", which FormatAgeRanges removes at the start of its
    // text.
    return row.isNull(age) ? QString() : row.text(qualifier) + QLatin1Char(' ') + row.text(age);
}

} // namespace

QString GeologySections::FormatMineralizationStyle(const QString& table, const QString& keyValue,
                                                   const QString& separator, const QString& keyColumn)
{
    // Level 3.19 lists the styles alone.
    if (m_ctx.Level319)
        return FormatRankedList(table, QStringLiteral("MINSTYL"), keyValue, separator, keyColumn);
    // Later levels show the component in brackets with its style.
    return ValueAndBracketed("MINSTYL", "COMPONENT", table, keyValue, separator, keyColumn);
}

// Writes a row as a start age, an end age and the bracketed CTRYHOST text, then trims the front of
// the joined result.
QString GeologySections::FormatAgeRanges(const QString& table, const QString& keyValue, const QString& separator,
                                         const QString& keyColumn)
{
    const QString result = JoinRows(QStringLiteral("STARTAGE,STARTQU,ENDAGE,ENDQU,CTRYHOST"), table, keyValue, separator,
                                    keyColumn, Wrap::None, [](const SectionRow& row) {
                                        const QString start = qualifiedAge(row, "STARTQU", "STARTAGE");
                                        const QString end = qualifiedAge(row, "ENDQU", "ENDAGE");
                                        // The ages are compared with their qualifiers. "Late
                                        // Eocene" and "Early Oligocene" give "Late Eocene - Early
                                        // Oligocene"; "Late Eocene" twice is written once; "Early
                                        // Eocene" and "Late Eocene" remain a range. When both ages
                                        // are null, both texts are empty and equal, so no dash is
                                        // written.
                                        return (start == end ? start : start + QStringLiteral(" - ") + end)
                                               + Bracketed(row.text("CTRYHOST"));
                                    });
    // Only the blanks that begin the whole text go; those after a separator stay.
    qsizetype blanks = 0;
    // The size test comes first, so an empty or entirely blank text ends the loop without reading
    // past the end.
    while (blanks < result.size() && result.at(blanks) == ' ')
        ++blanks;
    // For two unqualified ages joined with "; ", the text " Eocene;  Miocene" becomes "Eocene;
    // Miocene". A text of blanks alone becomes empty.
    return result.mid(blanks);
}

QString GeologySections::FormatTectonicSetting(const QString& table, const QString& keyValue, const QString& separator,
                                               const QString& keyColumn)
{
    return JoinRows(QStringLiteral("SETTINGOF,REALM,DFREGIME,TECTOBJ,TECQUAL,TECTNAME"), table, keyValue, separator,
                    keyColumn, Wrap::NonEmpty, [&](const SectionRow& row) {
                        Parts parts;
                        // The realm and the object form one phrase, divided by a blank; the items
                        // after them are set off with semicolons.
                        parts.add(row.text("REALM")).joined(QStringLiteral(" "), row.text("TECTOBJ"));
                        // The hyphen is added together with the qualifier, so a null TECQUAL
                        // leaves no loose "-". With realm "Pacific", object "arc", qualifier
                        // "back" and regime "extension", the row begins "Pacific arc-back;
                        // extension".
                        if (!row.isNull("TECQUAL"))
                            parts.add(QLatin1Char('-') + row.text("TECQUAL"));
                        parts.joined(semicolon, row.text("DFREGIME"))
                            .joined(semicolon, Labelled(table, row, "TECTNAME"))
                            .add(Bracketed(row.text("SETTINGOF")));
                        return parts.text();
                    });
}

QString GeologySections::FormatCoincidentFeatures(const QString& table, const QString& keyValue,
                                                  const QString& separator, const QString& keyColumn)
{
    return JoinRows(QStringLiteral("CFEAT,CFTQUL,CFTNAM"), table, keyValue, separator, keyColumn, Wrap::NonEmpty,
                    [&](const SectionRow& row) {
                        Parts parts;
                        // The feature and its bracketed qualifier are added as one part, which
                        // keeps the semicolon for the boundary before the name.
                        parts.add(row.text("CFEAT") + Bracketed(row.text("CFTQUL")))
                            .joined(semicolon, Labelled(table, row, "CFTNAM"));
                        return parts.text();
                    });
}

QString GeologySections::FormatTectonicStructures(const QString& table, const QString& keyValue,
                                                  const QString& separator, const QString& keyColumn)
{
    return JoinRows(QStringLiteral("TSTRUC,TSTRCQUL,TSTRCNAM"), table, keyValue, separator, keyColumn, Wrap::NonEmpty,
                    [&](const SectionRow& row) {
                        // A blank precedes the name's caption also when nothing precedes it.
                        const QString name = row.isNull("TSTRCNAM") ? QString() : QLatin1Char(' ') + Labelled(table, row, "TSTRCNAM");
                        // The pieces are put together directly, without Parts, because the blank
                        // built into the name has to stay in place whatever comes before it.
                        return row.text("TSTRUC") + Bracketed(row.text("TSTRCQUL")) + name;
                    });
}

QString GeologySections::FormatAlteration(const QString& table, const QString& keyValue, const QString& separator,
                                          const QString& keyColumn)
{
    // Level 3.19 alterations have no component.
    const bool component = !m_ctx.Level319;
    // The column list and the test in the row function depend on the same flag: COMPONENT is read
    // from a row only when it was selected. A change to one needs the same change in the other.
    return JoinRows(component ? QStringLiteral("ALTCAT,ALTSIG,WHATALT,COMPONENT") : QStringLiteral("ALTCAT,ALTSIG,WHATALT"),
                    table, keyValue, separator, keyColumn, Wrap::Every, [&](const SectionRow& row) {
                        Parts parts;
                        // The category leads and its ALTSIG text follows a colon, as in "Argillic:
                        // strong"; the labelled items come after semicolons.
                        parts.add(row.text("ALTCAT"))
                            .joined(QStringLiteral(": "), row.text("ALTSIG"))
                            .joined(semicolon, Labelled(table, row, "WHATALT"));
                        if (component)
                            parts.joined(semicolon, Labelled(table, row, "COMPONENT"));
                        return parts.text();
                    });
}

// Describes one dating per row, from the dated object through the age and its errors to the
// method, the remarks and the source.
QString GeologySections::FormatRadiometricAges(const QString& table, const QString& keyValue, const QString& separator,
                                               const QString& keyColumn)
{
    // The lead text, a caption or a sign, is returned only together with a number, so a null
    // column yields an empty text and not a lone "+".
    const auto number = [&](const SectionRow& row, const char* column, const QString& lead) {
        return row.isNull(column) ? QString() : lead + FormatTonnage(row.number(column));
    };
    // Rows are long and full of semicolons themselves, so the separator is doubled to set one
    // dating apart from the next.
    return JoinRows(
        QStringLiteral("OBJDATED,OBJRANK,AGEMA,PLUSERR,MINUSERR,METHOD,CONCENTRAT,SOURCEROCK,NAMEDATED,WHATDATED,INTERPCOM,REFNO"),
        table, keyValue, separator + separator, keyColumn, Wrap::None, [&](const SectionRow& row) {
            Parts parts;
            parts.add(Labelled(table, row, "OBJDATED"));
            // The rank belongs to the dated object and is left out when that object is null, even
            // if a rank is stored.
            if (!row.isNull("OBJRANK") && !row.isNull("OBJDATED"))
                parts.add(QLatin1Char('(') + row.decimal("OBJRANK") + QLatin1Char(')'));
            parts.joined(semicolon, number(row, "AGEMA", FormatCaption(table, QStringLiteral("AGEMA")) + QLatin1Char(' ')))
                .joined(semicolon, number(row, "PLUSERR", QStringLiteral("+")))
                .joined(semicolon, number(row, "MINUSERR", QStringLiteral("-")));
            // The order of this list is the order of the items in the text.
            for (const char* column : {"METHOD", "CONCENTRAT", "SOURCEROCK", "NAMEDATED", "WHATDATED", "INTERPCOM"})
                parts.joined(semicolon, Labelled(table, row, column));
            // The test covers the caption as well as the citation, so a row without a reference
            // shows neither and asks for no citation.
            if (!row.isNull("REFNO"))
                parts.joined(semicolon, FormatCaption(table, QStringLiteral("REFNO")) + QLatin1Char(' ')
                                            + m_citations.FormatShortCitation(row.decimal("REFNO")));
            return parts.text();
        });
}

QString GeologySections::FormatGeophysicalSignatures(const QString& table, const QString& keyValue,
                                                     const QString& separator, const QString& keyColumn)
{
    return JoinRows(QStringLiteral("SIGTYPE,RESPONSE"), table, keyValue, separator, keyColumn, Wrap::NonEmpty,
                    [&](const SectionRow& row) {
                        // The "; " before the response stands also when the type is missing.
                        const QString response = row.isNull("RESPONSE") ? QString() : semicolon + Labelled(table, row, "RESPONSE");
                        // Joined directly, so a row with a response and no type begins with "; ".
                        return Labelled(table, row, "SIGTYPE") + response;
                    });
}

} // namespace tessik
