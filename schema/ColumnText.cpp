/*
 * Turns a comma-separated column list into Column records. parseColumns cuts the text into items
 * and words, hands the second word to parseType and the later ones to parseOption, and both fill
 * the same Column. Errors go through fail, which throws, so a caller gets a complete list or none.
 * Because commas and blanks separate, neither can occur inside a type or an option value.
 */
#include "schema/ColumnText.h"

#include <QRegularExpression>

namespace vandra::schema {
namespace {

[[noreturn]] void fail(const QString& table, const QString& item, const QString& what)
{
    throw DescriptionError(QString("table %1, column \"%2\": %3").arg(table, item, what));
}

void parseType(Column& column, const QString& type, const QString& table, const QString& item)
{
    static const QRegularExpression textType("^text\\((\\d+)\\)$");
    if (type == "int")
        column.type = ColumnType::Integer;
    else if (type == "smallint")
        column.type = ColumnType::SmallInt;
    else if (type == "float")
        column.type = ColumnType::Float;
    else if (type == "bool")
        column.type = ColumnType::Boolean;
    else if (type == "memo")
        column.type = ColumnType::Memo;
    else if (const auto m = textType.match(type); m.hasMatch() && m.captured(1).toInt() > 0) {
        // toInt gives 0 for text(0) and also for a number too large for int, so both end as an
        // unknown type and the size stored here is at least 1.
        column.type = ColumnType::Text;
        column.size = m.captured(1).toInt();
    } else
        fail(table, item, "unknown type \"" + type + "\"");
}

void parseOption(Column& column, const QString& option, const QString& table, const QString& item)
{
    static const QRegularExpression range("^(-?[\\d.]+)\\.\\.(-?[\\d.]+)$");
    static const QRegularExpression lookup("^(\\w+)\\.(\\w+)@(\\w+)=(\\w+)$");
    // Only the first '=' splits, so the second one in a lookup stays in the value. Without any
    // '=', left(-1) returns the whole word and the value is empty, which makes a bare "format" an
    // unknown option.
    const int eq = option.indexOf('=');
    const QString key = option.left(eq);
    const QString value = eq < 0 ? QString() : option.mid(eq + 1);
    if (key == "format" && !value.isEmpty()) {
        column.displayFormat = value;
    } else if (key == "range") {
        const auto m = range.match(value);
        if (!m.hasMatch())
            fail(table, item, "bad range \"" + value + "\"");
        column.minValue = m.captured(1).toDouble();
        column.maxValue = m.captured(2).toDouble();
    } else if (key == "width" && value.toInt() > 0) {
        column.displayWidth = value.toInt();
    } else if (key == "lookup") {
        const auto m = lookup.match(value);
        if (!m.hasMatch())
            fail(table, item, "bad lookup \"" + value + "\"");
        column.kind = FieldKind::Lookup;
        column.lookupDataset = m.captured(1);
        column.lookupResultField = m.captured(2);
        column.lookupKeyField = m.captured(3);
        column.keyField = m.captured(4);
    } else if (key == "calc" && !value.isEmpty()) {
        column.kind = FieldKind::Calculated;
        column.calculatedFrom = value;
    } else {
        fail(table, item, "unknown option \"" + option + "\"");
    }
}

} // namespace

QList<Column> parseColumns(const QString& text, const QString& table)
{
    QList<Column> columns;
    const QStringList items = text.split(',', Qt::SkipEmptyParts);
    for (const QString& raw : items) {
        // simplified() turns line breaks and runs of blanks into single blanks, so the split
        // yields no empty words. An item of blanks only is not dropped by SkipEmptyParts; it fails
        // the word count below.
        const QString item = raw.simplified();
        const QStringList words = item.split(' ');
        if (words.size() < 2)
            fail(table, item, "a column needs a name and a type");
        Column column;
        column.name = words[0];
        parseType(column, words[1], table, item);
        for (qsizetype i = 2; i < words.size(); ++i)
            parseOption(column, words[i], table, item);
        columns.append(column);
    }
    return columns;
}

} // namespace vandra::schema
