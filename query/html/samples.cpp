/*
 * Writes the sample lines of a record by combining three tables: the samples themselves and,
 * matched by parent rank, their grades and weights. FormatSamples derives the names of the two
 * measure tables and of the parent-rank column from the sample table, then passes each sample's
 * RANK to FormatSampleGrades and FormatSampleWeights. Both go through measureList and differ only
 * in the value and units columns they name. The nested table is built before the citation is
 * written, because its presence decides how the citation is attached.
 */
#include "query/html/samples.h"

#include "platform/text/NumberFormat.h"
#include "query/html/pagecontext.h"

namespace tessik {

QString SampleSections::FormatSamples(const QString& sampleTable, const QString& keyValue, const QString& keyColumn,
                                      const QString& separator)
{
    // Only the exact name "dgsample" selects the group tables; the grades, weights and parent-rank
    // names must switch together, since SubQuery selects that column from those tables.
    const bool group = sampleTable == QLatin1String("dgsample");
    const QString gradesTable = group ? QStringLiteral("dgsmpgrade") : QStringLiteral("dpsmpgrade");
    const QString weightsTable = group ? QStringLiteral("dgsmpwgt") : QStringLiteral("dpsmpwgt");
    const QString parentRankColumn = group ? QStringLiteral("DGSRANK") : QStringLiteral("DPSRANK");
    const QString semicolon = QStringLiteral("; ");
    QString fragment;
    for (const SectionRow& row : SectionQuery(QStringLiteral("RANK,SAMPTYPE,SAMPWGT,WGTUNITS,SAMPSIZE,SAMPDESC, SAMPASS,"
                                                             "SAMPXLINK,SAMPXSRC,REFNO"),
                                              sampleTable, keyValue, keyColumn)) {
        if (!fragment.isEmpty())
            fragment += separator;
        Parts parts;
        parts.add(Labelled(sampleTable, row, "SAMPTYPE"));
        // A weight of zero counts as not recorded, so neither caption nor number is written for
        // it.
        if (!row.isNull("SAMPWGT") && row.number("SAMPWGT") != 0)
            parts.joined(semicolon, FormatCaption(sampleTable, QStringLiteral("SAMPWGT")) + QLatin1Char(' ')
                                        + vandra::text::formatGeneral(row.number("SAMPWGT"), 15, vandra::text::Separator::Locale));
        // The units follow the weight's place even when the weight itself is left out.
        if (!row.isNull("WGTUNITS"))
            parts.add(QLatin1Char(' ') + row.text("WGTUNITS"));
        for (const char* column : {"SAMPSIZE", "SAMPDESC", "SAMPASS", "SAMPXLINK", "SAMPXSRC"})
            parts.joined(semicolon, Labelled(sampleTable, row, column));
        // SubQuery needs this as a number: a NULL rank becomes empty text and makes it throw.
        const QString rank = row.decimal("RANK");
        fragment += QStringLiteral("<span class=\"all\">(") + rank + QStringLiteral(") ") + parts.text() + QStringLiteral("</span>");

        const QString nested =
            NestedTable({TableRow(gradesTable, FormatSampleGrades(gradesTable, keyValue, keyColumn, separator, rank, parentRankColumn)),
                         TableRow(weightsTable,
                                  FormatSampleWeights(weightsTable, keyValue, keyColumn, separator, rank, parentRankColumn))});
        fragment += nested;
        // A REFNO of 0 is treated like NULL. After a nested table the citation follows directly;
        // without one the separator has to keep it apart from the sample line.
        if (!row.isNull("REFNO") && row.integer("REFNO") != 0)
            fragment += (nested.isEmpty() ? separator : QString()) + QStringLiteral("<span class=\"all\">")
                        + FormatCaption(sampleTable, QStringLiteral("REFNO")) + QLatin1Char(' ')
                        + m_citations.FormatShortCitation(row.decimal("REFNO")) + QStringLiteral("</span>");
    }
    return fragment;
}

QString SampleSections::FormatSampleGrades(const QString& listTable, const QString& keyValue, const QString& keyColumn,
                                           const QString& separator, const QString& sampleRank,
                                           const QString& parentRankColumn)
{
    return measureList("GRADVALUE", "GRDUNITS", listTable, keyValue, keyColumn, separator, sampleRank, parentRankColumn);
}

QString SampleSections::FormatSampleWeights(const QString& listTable, const QString& keyValue, const QString& keyColumn,
                                            const QString& separator, const QString& sampleRank,
                                            const QString& parentRankColumn)
{
    return measureList("WGTVALUE", "WGTUNITS", listTable, keyValue, keyColumn, separator, sampleRank, parentRankColumn);
}

QString SampleSections::measureList(const char* valueColumn, const char* unitsColumn, const QString& listTable,
                                    const QString& keyValue, const QString& keyColumn, const QString& separator,
                                    const QString& sampleRank, const QString& parentRankColumn)
{
    Joined joined(separator);
    // COMMODITY is read by Measure and ANMETHOD below, so both must stay in the list; a missing
    // column throws.
    const QString columns = QStringLiteral("COMMODITY,%1,%2,ANMETHOD").arg(QLatin1String(valueColumn), QLatin1String(unitsColumn));
    for (const SectionRow& row : SubQuery(columns, listTable, keyValue, keyColumn, parentRankColumn, sampleRank)) {
        const QString measure = Measure(row, valueColumn, unitsColumn);
        // A row with commodity "Au", no value, units "g/t" and method "fire assay" gives "Au g/t
        // (fire assay)"; with the measure empty it gives "(fire assay)".
        joined.add(measure + Qualifier(row.text("ANMETHOD"), !measure.isEmpty()));
    }
    return joined.text();
}

} // namespace tessik
