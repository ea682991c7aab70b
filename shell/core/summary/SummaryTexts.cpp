/*
 * Turns the detail values of one record into the display texts of a summary row. The functions
 * keep no state; where a policy is passed, it decides how NULLs and separators are treated or
 * whether longitude parts are padded. Rows are joined in the order given, so callers must sort
 * them first. LocationText writes its numbers through AppendPadded, rounding only the seconds.
 */
#include "shell/core/summary/SummaryTexts.h"

#include <cmath>
#include "platform/text/NumberFormat.h"

namespace kolvik {
namespace {

using vandra::text::format;

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

// Seconds rounded halves to even, as roundHalfEven gives them. That reads the value's 15-digit text to
// find a half; a value of moderate size well away from a half rounds the same without the text.
double roundedSeconds(double value)
{
    // floor keeps the fraction between 0 and 1 for negative values too: -1.3 gives whole -2 and
    // fraction 0.7, hence -1. A near-half such as 30.5 goes to roundHalfEven, which gives 30.
    const double whole = std::floor(value);
    const double fraction = value - whole;
    if (std::fabs(value) < 1e6 && std::fabs(fraction - 0.5) > 1e-6)
        return fraction > 0.5 ? whole + 1 : whole;
    return vandra::text::roundHalfEven(value);
}

} // namespace

void AppendPadded(QString& out, qlonglong value, int digits)
{
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* begin = end;
    // Negating as unsigned keeps the lowest qlonglong defined, where a signed negation would
    // overflow.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        *--begin = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // Padding stops one place short of the buffer's start so that a minus sign still fits. The
    // sign is not counted in the width: -5 with two digits gives "-05".
    while (end - begin < digits && begin > buffer + 1)
        *--begin = '0';
    if (value < 0)
        *--begin = '-';
    out.append(QLatin1String(begin, end - begin));
}

QString JoinedText(const QVariantList& values, const SummaryPolicy& policy)
{
    QString result;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        // With separatorsForNulls the first value is taken even when NULL, so NULL then "Gold"
        // gives "; Gold"; without it the result is "Gold". Later NULLs add nothing either way.
        if (policy.separatorsForNulls && i == 0) {
            result = text(value);
            continue;
        }
        if (value.isNull())
            continue;
        if (policy.separatorsForNulls || !result.isEmpty())
            result += QStringLiteral("; ");
        result += value.toString();
    }
    return result;
}

QString CountryText(const QList<CountryRow>& rows, const SummaryPolicy& policy)
{
    QString result;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CountryRow& row = rows.at(i);
        if (i > 0 && (policy.separatorsForNulls || (!row.country.isNull() && !result.isEmpty())))
            result += QStringLiteral(" / ");
        result += text(row.country);
        if (!row.province.isNull()) {
            // Parentheses need text before them: a first row with a NULL country and Quebec gives
            // plain "Quebec".
            if (result.isEmpty())
                result = row.province.toString();
            else
                result += QStringLiteral(" (") + row.province.toString() + QLatin1Char(')');
        }
    }
    return result;
}

QString LocationText(const Position& p, const SummaryPolicy& policy)
{
    const auto number = [](const QVariant& v) { return qlonglong(v.toDouble()); };
    const auto seconds = [](const QVariant& v) { return qlonglong(roundedSeconds(v.toDouble())); };
    // Width 0 means no padding; AppendPadded still writes one digit for a zero.
    const int part = policy.paddedLongitudeParts ? 2 : 0;
    QString result;
    result.reserve(32);
    if (!p.latDeg.isNull())
        AppendPadded(result, number(p.latDeg), 2);
    if (!p.latMin.isNull())
        AppendPadded(result.append(QLatin1Char('.')), number(p.latMin), 2);
    if (!p.latSec.isNull())
        AppendPadded(result.append(QLatin1Char('.')), seconds(p.latSec), 2);
    if (!p.ns.isNull())
        result.append(QLatin1Char(' ')).append(p.ns.toString());
    if (!p.longDeg.isNull())
        AppendPadded(result.append(QLatin1String(" -- ")), number(p.longDeg), 3);
    if (!p.longMin.isNull())
        AppendPadded(result.append(QLatin1Char('.')), number(p.longMin), part);
    if (!p.longSec.isNull())
        AppendPadded(result.append(QLatin1Char('.')), seconds(p.longSec), part);
    if (!p.ew.isNull())
        result.append(QLatin1Char(' ')).append(p.ew.toString());
    return result;
}

QString ReleaseDateText(const QVariant& releaseDate)
{
    if (releaseDate.isNull())
        return {};
    const QString stamp = releaseDate.toString();
    return format(QStringLiteral("%s-%s-%s"), {stamp.mid(0, 4), stamp.mid(4, 2), stamp.mid(6, 2)});
}

} // namespace kolvik
