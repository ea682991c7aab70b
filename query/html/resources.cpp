/*
 * Writes the production records and resource estimates linked to an item as markup: for each
 * record a summary, a nested table of its lists, its citation and its proportion. The callers
 * either pass a finished statement or give table, column and key, which are then run with a bound
 * parameter; both ways meet in productionData or resourceData. The summary also tells whether a
 * tonnage was given, and that decides how the weights are captioned or whether they are shown.
 * Each main estimate is followed by the estimates it contains and those added to it, one level
 * deep.
 */
#include "query/html/resources.h"

#include "platform/text/NumberFormat.h"
#include "query/core/dmglob1.h"
#include "query/html/pagecontext.h"
#include "query/html/pagetext.h"
#include "query/html/skeleton.h"

namespace tessik {
namespace {

const QString semicolon = QStringLiteral("; ");
// Both table names serve to look up captions and labels; the SQL texts spell the tables out
// themselves.
const QString production = QStringLiteral("prodmain");
const QString resources = QStringLiteral("resmain");

// The text is taken as finished markup and not escaped here, since the summaries pass tags in it.
QString span(const QString& text)
{
    return QStringLiteral("<span class=\"all\">") + text + QStringLiteral("</span>");
}

// The tonnage, units and product of a record, joined to the parts before them.
bool addQuantity(Parts& parts, const SectionRow& row)
{
    // Null decides and not the value: a tonnage of 0 is written as 0 and counts as given, which
    // later affects the caption of the weights.
    const bool tonnage = !row.isNull("TONNAGE");
    if (tonnage)
        parts.joined(semicolon, FormatTonnage(row.number("TONNAGE")));
    parts.joined(QStringLiteral(" "), row.text("TONUNITS")).joined(QStringLiteral(" "), row.text("PRODUCT"));
    return tonnage;
}

// The production statement with the key as given (a number, or "?" for a parameter).
QStringList productionLines(const QString& linkTable, const QString& keyColumn, const QString& key)
{
    // The summary and the block builder read these columns by name, so a column removed here must
    // also go there. The inner join drops links whose production record is missing, and the sort
    // puts the latest end of a period first.
    return {QStringLiteral("select d.PRODNO,d.PROPORTION,p.STAYEAR,p.STAMONTH,p.STADAY,"),
            QStringLiteral("p.ENDYEAR,p.ENDMONTH,p.ENDDAY,p.TONNAGE,p.TONUNITS,p.PRODUCT,"),
            QStringLiteral("p.NOTRECMD,p.YEARSUM,p.REFNO"),
            QStringLiteral("from ") + linkTable + QStringLiteral(" d inner join prodmain p"),
            QStringLiteral("on d.PRODNO = p.PRODNO"),
            QStringLiteral("where d.") + keyColumn + QStringLiteral(" = ") + key,
            QStringLiteral("order by p.ENDYEAR desc,p.ENDMONTH desc,p.ENDDAY desc")};
}

} // namespace

QStringList ResourceBlocks::ProductionStatement(const QString& linkTable, const QString& keyColumn,
                                                const QString& keyValue) const
{
    // The key becomes part of the SQL text here, so it goes through SqlInteger first; the linked
    // form binds it as a parameter instead.
    return productionLines(linkTable, keyColumn, SqlInteger(keyValue));
}

QStringList ResourceBlocks::ResourceStatement(const QString& linkTable, const QString& keyColumn,
                                              const QString& keyValue) const
{
    return resourceLines(linkTable, keyColumn, SqlInteger(keyValue));
}

QStringList ResourceBlocks::resourceLines(const QString& linkTable, const QString& keyColumn, const QString& key) const
{
    // The where line ends with an open "and", so NestedEstimateExclusion has to supply a complete
    // condition. COMPONENT is left out by the same level test as in resourceSummary and
    // nestedEstimates; the three must agree, or a summary would ask for a column that was not
    // selected.
    return {QStringLiteral("select d.RESNO,d.PROPORTION,r.ESTYEAR,r.ESTMONTH,r.ESTDAY,"),
            // Estimates of level 3.19 have no component.
            m_ctx.Level319 ? QStringLiteral("r.TONNAGE,r.TONUNITS,r.PRODUCT,r.RESPROD,")
                           : QStringLiteral("r.COMPONENT,r.TONNAGE,r.TONUNITS,r.PRODUCT,r.RESPROD,"),
            QStringLiteral("r.NOTRECMD,r.RESCAT,r.REFNO"),
            QStringLiteral("from ") + linkTable + QStringLiteral(" d inner join resmain r"),
            QStringLiteral("on d.RESNO = r.RESNO"),
            QStringLiteral("where (d.") + keyColumn + QStringLiteral(" = ") + key + QStringLiteral(") and "),
            m_ctx.NestedEstimateExclusion(),
            QStringLiteral("order by d.RESNO")};
}

// ---- lists ----

QString ResourceBlocks::measureList(const ListTable& list, const QString& number, const QString& separator)
{
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // fixed names of the callers below, while the record number is bound. Production grades give
    // "select COMMODITY,GRADVALUE,GRDUNITS from prodgrad where PRODNO = ? order by RANK". The text
    // is the same for every record, so one prepared statement can serve them all.
    Joined joined(separator);
    for (const SectionRow& row :
         ReadRows(m_ctx,
                  QStringLiteral("select COMMODITY,%1,%2 from %3 where %4 = ? order by RANK")
                      .arg(QLatin1String(list.valueColumn), QLatin1String(list.unitsColumn), QLatin1String(list.table),
                           QLatin1String(list.keyColumn)),
                  {SqlKey(number)}))
        joined.add(Measure(row, list.valueColumn, list.unitsColumn));
    return joined.text();
}

QString ResourceBlocks::FormatProductionGrades(const QString& number, const QString& separator)
{
    return measureList({"prodgrad", "GRADVALUE", "GRDUNITS", "PRODNO"}, number, separator);
}

QString ResourceBlocks::FormatProductionWeights(const QString& number, const QString& separator)
{
    return measureList({"prodwgt", "WGTVALUE", "WGTUNITS", "PRODNO"}, number, separator);
}

QString ResourceBlocks::FormatResourceGrades(const QString& number, const QString& separator)
{
    return measureList({"resgrade", "GRADVALUE", "GRDUNITS", "RESNO"}, number, separator);
}

QString ResourceBlocks::FormatResourceCutoffs(const QString& number, const QString& separator)
{
    // Cutoffs have the same column names as the grades; the table alone tells the two lists apart.
    return measureList({"rescut", "GRADVALUE", "GRDUNITS", "RESNO"}, number, separator);
}

QString ResourceBlocks::FormatResourceWeights(const QString& number, const QString& separator)
{
    return measureList({"reswgt", "WGTVALUE", "WGTUNITS", "RESNO"}, number, separator);
}

// ---- parts of a record ----

QString ResourceBlocks::yesNo(const SectionRow& row, const QString& table, const char* column) const
{
    // A null is neither yes nor no: it gives an empty text without even the caption.
    if (row.isNull(column))
        return {};
    const QString value = m_ctx.global.YesNoToBoolean(row.value(column)) ? m_ctx.Word("TKYES", "yes") : QStringLiteral("no");
    return FormatCaption(table, QString::fromLatin1(column)) + QLatin1Char(' ') + value;
}

// Builds the summary line and passes on whether a tonnage was given, which productionData needs
// for the caption of the weights. The parts are written in the order of the calls.
ResourceBlocks::Summary ResourceBlocks::productionSummary(const SectionRow& row) const
{
    Parts parts;
    const QString period = PageSkeleton(m_ctx).FormatPeriod(row.integer("STAYEAR"), row.integer("STAMONTH"),
                                                            row.integer("STADAY"), row.integer("ENDYEAR"),
                                                            row.integer("ENDMONTH"), row.integer("ENDDAY"));
    // The caption is written together with the period, so a record without dates shows no bare
    // caption.
    if (!period.isEmpty())
        parts.add(QStringLiteral("<span class=\"underlined\">") + m_ctx.Word("REPORTPERIOD", "Report&nbsp;period") + QStringLiteral("</span>: ") + period);
    // This call both appends the quantity and reports the tonnage, so it has to stay between the
    // period and the flags.
    const bool tonnage = addQuantity(parts, row);
    parts.joined(semicolon, yesNo(row, production, "NOTRECMD"))
        .joined(semicolon, Labelled(production, row, "YEARSUM"));
    return {span(parts.text()), tonnage};
}

// Serves main and nested estimates alike, so the statements of resourceLines and nestedEstimates
// must both select every column read here.
ResourceBlocks::Summary ResourceBlocks::resourceSummary(const SectionRow& row) const
{
    Parts parts;
    // Estimate dates may be partial: 1998, 6, 0 gives year and month, and without a year the
    // caption is left out too.
    const QString date = FormatPartialDate(row.integer("ESTYEAR"), row.integer("ESTMONTH"), row.integer("ESTDAY"));
    if (!date.isEmpty())
        parts.add(QStringLiteral("<span class=\"underlined\">") + m_ctx.Word("ESTIMATEDATE", "Estimate&nbsp;date") + QStringLiteral("</span>: ") + date);
    if (!m_ctx.Level319)
        parts.joined(semicolon, Labelled(resources, row, "COMPONENT"));
    const bool tonnage = addQuantity(parts, row);
    parts.joined(semicolon, yesNo(row, resources, "RESPROD"))
        .joined(semicolon, yesNo(row, resources, "NOTRECMD"))
        .joined(semicolon, Labelled(resources, row, "RESCAT"));
    return {span(parts.text()), tonnage};
}

// The callers test REFNO for null first; a citation is built here in any case.
QString ResourceBlocks::citation(const QString& table, const SectionRow& row)
{
    return span(FormatCaption(table, QStringLiteral("REFNO")) + QLatin1Char(' ')
                + m_citations.FormatShortCitation(row.decimal("REFNO")));
}

QString ResourceBlocks::proportion(const QString& linkTable, const SectionRow& row) const
{
    // A missing proportion still gives an empty span, so each record ends with the same element.
    if (row.isNull("PROPORTION"))
        return span({});
    // The percent sign is passed as an argument and so needs no escaping in the format. Width 5
    // with one decimal pads 12.5 to " 12.5%" and writes 100 as "100.0%".
    return span(FormatCaption(linkTable, QStringLiteral("PROPORTION")) + QLatin1Char(' ')
                + vandra::text::format(QStringLiteral("%5.1f%s"), {row.number("PROPORTION"), QStringLiteral("%")},
                                       vandra::text::Separator::Locale));
}

// ---- blocks ----

QString ResourceBlocks::FormatProductionData(const QStringList& statement, const QString& linkTable,
                                             const QString& separator)
{
    // The statement carries its key in the text and so runs without parameters.
    return productionData(statement.join(QLatin1Char('\n')), {}, linkTable, separator);
}

QString ResourceBlocks::FormatLinkedProduction(const QString& linkTable, const QString& keyColumn, const QString& keyValue,
                                               const QString& separator)
{
    const QVariant key = SqlKey(keyValue);
    // Ends early when the link table cannot hold the key; the result is the same empty text that a
    // statement without rows would give, but the join is not run.
    if (!MayHaveRows(m_ctx, linkTable, keyColumn, key))
        return {};
    // With "?" in place of the key the text is equal for all keys of a link table, so its prepared
    // statement is used again.
    return productionData(productionLines(linkTable, keyColumn, QStringLiteral("?")).join(QLatin1Char('\n')), {key}, linkTable,
                          separator);
}

QString ResourceBlocks::productionData(const QString& sql, const QVariantList& params, const QString& linkTable,
                                       const QString& separator)
{
    QString fragment;
    for (const SectionRow& row : ReadRows(m_ctx, sql, params)) {
        // The separators go between records and not after the last: two records have one group of
        // three between them.
        if (!fragment.isEmpty())
            fragment += separator.repeated(3);
        const Summary summary = productionSummary(row);
        const QString number = row.decimal("PRODNO");
        const QString grades = FormatProductionGrades(number, separator);
        const QString weights = FormatProductionWeights(number, separator);
        // The grades are read before this choice because it depends on them. When the record has
        // both a tonnage and grades, the weights follow on from them under the lower caption; if
        // either is missing they stand under their full caption.
        const QString weightsCaption = summary.tonnage && !grades.isEmpty() ? FormatLowerCaption(QStringLiteral("prodwgt"), {})
                                                                             : FormatCaption(QStringLiteral("prodwgt"), {});
        // Level 3.19 opens this table as the later levels do, unlike its other detail tables.
        const QString nested =
            NestedTable({TableRow(QStringLiteral("prodgrad"), grades), {weightsCaption, weights}}, Opening::Later);
        fragment += summary.markup + nested;
        // A table breaks the line by itself, so the citation needs a separator before it just when
        // no table was written.
        if (!row.isNull("REFNO"))
            fragment += (nested.isEmpty() ? separator : QString()) + citation(production, row);
        fragment += separator + proportion(linkTable, row);
    }
    return fragment;
}

// Reads the three lists of an estimate and builds their table. The texts are returned beside the
// table because the callers use them to tell whether anything stands between the summary and the
// citation.
ResourceBlocks::EstimateLists ResourceBlocks::estimateLists(const SectionRow& row, const Summary& summary,
                                                            const QString& separator, bool nested)
{
    EstimateLists lists;
    const QString number = row.decimal("RESNO");
    lists.grades = FormatResourceGrades(number, separator);
    lists.cutoffs = FormatResourceCutoffs(number, separator);
    lists.weights = FormatResourceWeights(number, separator);
    // Three cases follow. Without a tonnage or without grades the weights get their usual row.
    // With both, a main estimate shows them under the lower caption, and a nested one leaves them
    // out of its table.
    const bool quantified = summary.tonnage && !lists.grades.isEmpty();
    QList<NestedRow> rows = {TableRow(QStringLiteral("resgrade"), lists.grades), TableRow(QStringLiteral("rescut"), lists.cutoffs)};
    if (!quantified)
        rows.append(TableRow(QStringLiteral("reswgt"), lists.weights));
    else if (!nested)
        rows.append({FormatLowerCaption(QStringLiteral("reswgt"), {}), lists.weights});
    lists.table = NestedTable(rows);
    return lists;
}

// Key value and key column must be those the statement was built with: the nested estimates are
// read by them and not by the statement.
QString ResourceBlocks::FormatResourceData(const QStringList& statement, const QString& linkTable,
                                           const QString& keyValue, const QString& separator, const QString& keyColumn)
{
    return resourceData(statement.join(QLatin1Char('\n')), {}, linkTable, keyValue, separator, keyColumn);
}

QString ResourceBlocks::FormatLinkedResources(const QString& linkTable, const QString& keyColumn, const QString& keyValue,
                                              const QString& separator)
{
    const QVariant key = SqlKey(keyValue);
    // The test covers the nested estimates as well, since they are reached through the rows of the
    // same link table and key.
    if (!MayHaveRows(m_ctx, linkTable, keyColumn, key))
        return {};
    return resourceData(resourceLines(linkTable, keyColumn, QStringLiteral("?")).join(QLatin1Char('\n')), {key}, linkTable,
                        keyValue, separator, keyColumn);
}

QString ResourceBlocks::resourceData(const QString& sql, const QVariantList& params, const QString& linkTable,
                                     const QString& keyValue, const QString& separator, const QString& keyColumn)
{
    // For resmine the nested estimates are selected by MINENO whatever column the caller names;
    // for other link tables the name goes through KeyColumn, and nestedEstimates passes it through
    // there once more.
    const QString nestedKey = linkTable == QLatin1String("resmine") ? QStringLiteral("MINENO") : m_ctx.KeyColumn(keyColumn);
    QString fragment;
    for (const SectionRow& row : ReadRows(m_ctx, sql, params)) {
        if (!fragment.isEmpty())
            fragment += separator.repeated(3);
        const Summary summary = resourceSummary(row);
        // A main estimate keeps its weights in the table in every case, hence false.
        const EstimateLists lists = estimateLists(row, summary, separator, false);
        fragment += summary.markup + lists.table;
        const QString number = row.decimal("RESNO");
        // Each main estimate costs two more reads here, both tied to the item's key as well as to
        // the estimate's number.
        const QString contained = FormatContainedResources(linkTable, keyValue, number, separator, nestedKey);
        const QString added = FormatAddedResources(linkTable, keyValue, number, separator, nestedKey);
        // The captions of the caption set are written as they stand.
        fragment += NestedTable({{m_ctx.Word("ALSOCONTAINING", "Also&nbsp;containing:"), contained}})
                    + NestedTable({{m_ctx.Word("ADDRESOURCES", "Additional&nbsp;resources:"), added}});
        if (!row.isNull("REFNO")) {
            // Any of the five texts puts a table between summary and citation; the separator is
            // added when all of them are empty.
            const bool bare = (lists.grades + lists.cutoffs + lists.weights + contained + added).isEmpty();
            fragment += (bare ? separator : QString()) + citation(resources, row);
        }
        fragment += separator + proportion(linkTable, row);
    }
    return fragment;
}

QString ResourceBlocks::FormatContainedResources(const QString& linkTable, const QString& keyValue,
                                                 const QString& mainNumber, const QString& separator,
                                                 const QString& keyColumn)
{
    // In resinres LGRESNO holds the number of the containing estimate and RESNO that of the
    // contained one.
    return nestedEstimates(QStringLiteral("resinres"), QStringLiteral("LGRESNO"), linkTable, keyValue, mainNumber,
                           separator, keyColumn);
}

QString ResourceBlocks::FormatAddedResources(const QString& linkTable, const QString& keyValue,
                                             const QString& mainNumber, const QString& separator,
                                             const QString& keyColumn)
{
    // Works as for the contained estimates, with RESNOMAIN of resadded2 as the number of the main
    // estimate.
    return nestedEstimates(QStringLiteral("resadded2"), QStringLiteral("RESNOMAIN"), linkTable, keyValue, mainNumber,
                           separator, keyColumn);
}

QString ResourceBlocks::nestedEstimates(const QString& junction, const QString& mainColumn, const QString& linkTable,
                                        const QString& keyValue, const QString& mainNumber, const QString& separator,
                                        const QString& keyColumn)
{
    // The link table is joined too, so a nested estimate appears just when it is linked to the
    // same item, and its proportion is the one of that link. With key 12 and main number 340 the
    // rows need 12 in the key column and 340 in the main column.
    const QString sql =
        QStringLiteral("select d.RESNO,d.PROPORTION,r.ESTYEAR,r.ESTMONTH,r.ESTDAY,%1r.TONNAGE,r.TONUNITS,r.PRODUCT,"
                       "r.RESPROD,r.NOTRECMD,r.RESCAT,r.REFNO from (%2 d inner join %3 i  on d.RESNO = i.RESNO) inner join "
                       "resmain r  on i.RESNO = r.RESNO where (d.%4 = ?) and   (i.%5 = ?) order by d.RESNO")
            .arg(m_ctx.Level319 ? QString() : QStringLiteral("r.COMPONENT,"), linkTable, junction, m_ctx.KeyColumn(keyColumn),
                 mainColumn);
    QString fragment;
    // The parameters follow the order of the question marks: the item's key, then the main
    // estimate's number. Nested estimates of these rows are not read in turn, so estimates that
    // refer to each other cannot cause an endless descent.
    for (const SectionRow& row : ReadRows(m_ctx, sql, {SqlKey(keyValue), SqlKey(mainNumber)})) {
        // Two separators stand between nested estimates, against three between main ones.
        if (!fragment.isEmpty())
            fragment += separator.repeated(2);
        const Summary summary = resourceSummary(row);
        const EstimateLists lists = estimateLists(row, summary, separator, true);
        fragment += summary.markup + lists.table;
        if (!row.isNull("REFNO")) {
            // Weights left out of the table cannot mislead this test: that happens when grades are
            // present, and these alone make the sum non-empty.
            const bool bare = (lists.grades + lists.cutoffs + lists.weights).isEmpty();
            fragment += (bare ? separator : QString()) + citation(resources, row);
        }
        fragment += separator + proportion(linkTable, row);
    }
    return fragment;
}

QString ResourceBlocks::DisclaimerBox()
{
    // The adjacent literals form one string, so the blank at the end of a piece is what keeps its
    // last word apart from the next.
    return QStringLiteral(
        "<table border=\"1\" cellpadding=\"5\"><tr><td><b>Disclaimer - Reserves/Resource Data</b><br /><br />"
        "The owner of these data, through its responsible Minister and Department, makes no warranty or guarantee, "
        "expressed or implied, of the accuracy, completeness or fitness for any purpose of the reserve and resource "
        "information in this database, including its compliance with any securities regulation or reporting "
        "standard, and accepts no liability for any damage or loss that arises from its use."
        "<br /><br />Resource and reserve figures are historical in nature. The Data source provided with each set "
        "of figures should be cited if the Data are re-reported.</td></tr></table>");
}

} // namespace tessik
