/*
 * Reads the rows of one record and turns their values into fragments of markup for the section
 * builders. SectionQuery and SubQuery check the key, ask MayHaveRows whether a read can be skipped
 * and go through KeyedRows, which uses the statements held by the page context when there are any
 * and otherwise runs the query once. SectionRow then gives the values by column name, escaped in
 * their text form. Labelled and NestedTable return an empty string when there is nothing to show,
 * which lets callers leave out captions, separators and tables.
 */
#include "query/html/sectionkit.h"

#include "platform/data/Errors.h"
#include "query/html/pagecontext.h"
#include "query/html/pagestatements.h"
#include "query/html/pagetext.h"
#include "query/html/skeleton.h"

namespace tessik {

// Matches without regard to letter case and throws for a column that was not selected, so a
// misspelt name fails at once instead of reading as NULL.
QVariant SectionRow::value(const char* column) const
{
    // A row has a few columns: a scan without a copy of the name beats a hash of upper-cased copies.
    // Of two columns of one name the last counts.
    for (qsizetype i = m_columns->size() - 1; i >= 0; --i) {
        if (qstricmp(m_columns->at(i).constData(), column) == 0)
            return m_values.at(i);
    }
    throw vandra::data::FieldNotFoundError(QStringLiteral("Field '%1' not found").arg(QLatin1String(column)));
}

// The result is already HTML-escaped and goes into markup as it is; escaping it again would show
// entities to the reader. NULL becomes an empty string.
QString SectionRow::text(const char* column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : EscapeHtml(v.toString());
}

// Gives plain digits without grouping, since ranks written here are also parsed again by SqlKey.
// NULL becomes an empty string, which SqlKey rejects.
QString SectionRow::decimal(const char* column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// NULL reads as 0, so callers for whom the two differ must test isNull first.
double SectionRow::number(const char* column) const
{
    return value(column).toDouble();
}

int SectionRow::integer(const char* column) const
{
    return value(column).toInt();
}

SectionRows ReadRows(PageContext& context, const QString& sql, const QVariantList& params)
{
    if (context.Statements)
        return context.Statements->rows(sql, params);
    return PageStatements::runOnce(context, sql, params);
}

// For three keys, the select "select HFORM from dghform", key column DGNO, order RANK, no
// condition and orderAcrossKeys off, the keyed form is "select DGNO as BATCHKEY,HFORM from dghform
// where DGNO in (?,?,?) order by DGNO,RANK". BATCHKEY tells which key a row belongs to.
QString KeyedSelect::sql(qsizetype keys, bool keyed) const
{
    // mid(7) cuts off the leading "select ", so the text must begin with exactly these seven
    // characters.
    QString text = keyed ? QStringLiteral("select ") + keyColumn + QStringLiteral(" as BATCHKEY,") + select.mid(7) : select;
    text += QStringLiteral(" where ");
    const QString key = keys == 1 ? keyColumn + QStringLiteral(" = ?")
                                  : keyColumn + QStringLiteral(" in (") + QStringList(keys, QStringLiteral("?")).join(QLatin1Char(','))
                                        + QLatin1Char(')');
    // The brackets keep an "or" inside the condition from reaching rows of other keys.
    text += condition.isEmpty() ? key : QLatin1Char('(') + key + QStringLiteral(") and (") + condition + QLatin1Char(')');
    // Sorting by the key first keeps the rows of one key together; orderAcrossKeys gives that up
    // for a single order over all keys.
    if (keyed && !orderAcrossKeys)
        text += QStringLiteral(" order by ") + keyColumn + (order.isEmpty() ? QString() : QLatin1Char(',') + order);
    else if (!order.isEmpty())
        text += QStringLiteral(" order by ") + order;
    return text;
}

SectionRows KeyedRows(PageContext& context, const KeyedSelect& select, PageBatch batch, const QList<qlonglong>& keys)
{
    // No keys means no rows; without this return the statement would contain "in ()".
    if (keys.isEmpty())
        return {};
    if (context.Statements)
        return context.Statements->keyedRows(select, batch, keys);
    return PageStatements::runOnce(context, select.sql(keys.size()), QVariantList(keys.cbegin(), keys.cend()));
}

bool MayHaveRows(PageContext& context, const QString& table, const QString& keyColumn, const QVariant& key)
{
    // Without prepared statements the answer is true, so the callers go on to run their query.
    return !context.Statements || context.Statements->mayHaveRows(table, keyColumn, key.toLongLong());
}

// Surrounding blanks are accepted, but empty or non-numeric text throws, so a bad key stops a
// section before its query is run.
QVariant SqlKey(const QString& value)
{
    bool ok = false;
    const qlonglong number = value.trimmed().toLongLong(&ok);
    if (!ok)
        throw vandra::data::DataError(QStringLiteral("\"%1\" is not a record number").arg(value));
    return number;
}

// The text " 0042 " becomes "42": the round trip through a number leaves only digits and a
// possible minus sign.
QString SqlInteger(const QString& value)
{
    return QString::number(SqlKey(value).toLongLong());
}

QString Wrapped(const QString& fragment, Wrap wrap)
{
    // In the remaining mode an empty fragment is wrapped too and yields an empty span.
    if (wrap == Wrap::None || (wrap == Wrap::NonEmpty && fragment.isEmpty()))
        return fragment;
    return QStringLiteral("<span class=\"all\">") + fragment + QStringLiteral("</span>");
}

QString Bracketed(const QString& text)
{
    return Qualifier(text, true);
}

QString Qualifier(const QString& text, bool afterText)
{
    if (text.isEmpty())
        return {};
    return (afterText ? QStringLiteral(" (") : QStringLiteral("(")) + text + QLatin1Char(')');
}

QString Measure(const SectionRow& row, const char* valueColumn, const char* unitsColumn)
{
    QString text = row.text("COMMODITY");
    // Only NULL leaves the value out; a stored 0 is still written.
    if (!row.isNull(valueColumn))
        text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + FormatTonnage(row.number(valueColumn));
    if (!row.isNull(unitsColumn))
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + row.text(unitsColumn);
    return text;
}

QString SectionBuilder::LookupCaption(const QString& table, const QString& column) const
{
    return m_ctx.captions.LookupCaption(table, column);
}

QString SectionBuilder::FormatCaption(const QString& table, const QString& column, bool bold) const
{
    return m_ctx.captions.FormatCaption(table, column, bold);
}

QString SectionBuilder::FormatLowerCaption(const QString& table, const QString& column) const
{
    return m_ctx.captions.FormatLowerCaption(table, column);
}

// Columns, table and order become part of the SQL text and only the key is bound, so they must be
// names fixed in code.
SectionRows SectionBuilder::SectionQuery(const QString& columns, const QString& table, const QString& keyValue,
                                         const QString& keyColumn, const QString& order)
{
    const QVariant key = SqlKey(keyValue);
    const QString column = m_ctx.KeyColumn(keyColumn);
    if (!MayHaveRows(m_ctx, table, column, key))
        return {};
    return KeyedRows(m_ctx, {QStringLiteral("select ") + columns + QStringLiteral(" from ") + table, column, {}, order},
                     PageBatch::Records, {key.toLongLong()});
}

SectionRows SectionBuilder::SubQuery(const QString& columns, const QString& table, const QString& keyValue,
                                     const QString& keyColumn, const QString& parentRankColumn,
                                     const QString& parentRank)
{
    const QVariant key = SqlKey(keyValue);
    const qlonglong rank = SqlKey(parentRank).toLongLong();
    const QString column = m_ctx.KeyColumn(keyColumn);
    if (!MayHaveRows(m_ctx, table, column, key))
        return {};
    // The rows under every parent row of the record are read together, those of this parent kept.
    SectionRows rows = KeyedRows(m_ctx,
                                 {QStringLiteral("select ") + parentRankColumn + QStringLiteral(" as PARENTRANK,") + columns
                                      + QStringLiteral(" from ") + table,
                                  column, {}, QStringLiteral("RANK")},
                                 PageBatch::Records, {key.toLongLong()});
    // The NULL test comes first because a NULL parent rank would convert to 0 and match a parent
    // of rank 0. Removal keeps the RANK order of the rest.
    rows.removeIf([rank](const SectionRow& row) { return row.isNull("PARENTRANK") || row.value("PARENTRANK").toLongLong() != rank; });
    return rows;
}

QString SectionBuilder::JoinRows(const QString& columns, const QString& table, const QString& keyValue,
                                 const QString& separator, const QString& keyColumn, Wrap wrap,
                                 const std::function<QString(const SectionRow&)>& fragment)
{
    Joined joined(separator);
    for (const SectionRow& row : SectionQuery(columns, table, keyValue, keyColumn))
        joined.add(Wrapped(fragment(row), wrap));
    return joined.text();
}

QString SectionBuilder::ValueAndBracketed(const char* value, const char* bracketed, const QString& table,
                                          const QString& keyValue, const QString& separator, const QString& keyColumn)
{
    return JoinRows(QLatin1String(value) + QLatin1Char(',') + QLatin1String(bracketed), table, keyValue, separator, keyColumn,
                    Wrap::NonEmpty, [&](const SectionRow& row) { return row.text(value) + Bracketed(row.text(bracketed)); });
}

QString SectionBuilder::Labelled(const QString& table, const SectionRow& row, const char* column) const
{
    if (row.isNull(column))
        return {};
    return FormatCaption(table, QString::fromLatin1(column)) + QLatin1Char(' ') + row.text(column);
}

// Rows with an empty list are dropped together with their captions. Captions and lists are
// inserted as finished markup, so they must arrive escaped.
QString SectionBuilder::NestedTable(const QList<NestedRow>& rows, Opening opening) const
{
    QString body;
    for (const auto& [caption, list] : rows) {
        if (!list.isEmpty())
            body += QStringLiteral("<tr><td class=\"righttop\">") + caption + QStringLiteral("</td><td class=\"lefttop\">")
                    + list + QStringLiteral("</td></tr>");
    }
    if (body.isEmpty())
        return {};
    return DetailTableOpening(m_ctx.TableBorder, opening == Opening::OfLevel && m_ctx.Level319) + body
           + QStringLiteral("</table>");
}

QString SectionBuilder::FormatRankedList(const QString& table, const QString& column, const QString& keyValue,
                                         const QString& separator, const QString& keyColumn)
{
    QString list;
    // Holds the Latin-1 copy for the whole loop, since constData() points into it.
    const QByteArray name = column.toLatin1();
    for (const SectionRow& row : SectionQuery(column, table, keyValue, keyColumn)) {
        if (row.isNull(name.constData()))
            continue;
        if (!list.isEmpty())
            list += separator;
        list += row.text(name.constData());
    }
    return list;
}

QString SectionBuilder::FormatSubListColumn(const QString& table, const QString& column, const QString& keyValue,
                                            const QString& parentRankColumn, const QString& parentRank,
                                            const QString& separator, const QString& keyColumn)
{
    Joined joined(separator);
    const QByteArray name = column.toLatin1();
    for (const SectionRow& row : SubQuery(column, table, keyValue, keyColumn, parentRankColumn, parentRank))
        joined.add(row.text(name.constData()));
    return joined.text();
}

QString SectionBuilder::FormatHostForms(const QString& table, const QString& keyValue,
                                        const QString& parentRankColumn, const QString& parentRank,
                                        const QString& separator, const QString& keyColumn)
{
    return FormatSubListColumn(table, QStringLiteral("HFORM"), keyValue, parentRankColumn, parentRank, separator,
                               keyColumn);
}

QString SectionBuilder::FormatInternalStructures(const QString& table, const QString& keyValue,
                                                 const QString& parentRankColumn, const QString& parentRank,
                                                 const QString& separator, const QString& keyColumn)
{
    return FormatSubListColumn(table, QStringLiteral("HSTRUC"), keyValue, parentRankColumn, parentRank, separator,
                               keyColumn);
}

QString SectionBuilder::FormatParenthesized(const QString& first, const QString& second, const QString& third)
{
    QString text = first;
    for (const QString& extra : {second, third}) {
        if (!extra.isEmpty())
            text += QLatin1Char(' ') + extra;
    }
    // Emptiness is judged after cleaning, so text that cleaning reduces to nothing produces no
    // brackets. The parts "a", "" and "c" are joined as "a c" beforehand.
    text = CleanSourceText(text);
    return text.isEmpty() ? QString() : QStringLiteral(" (") + text + QLatin1Char(')');
}

} // namespace tessik
