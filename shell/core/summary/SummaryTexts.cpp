#include "shell/core/summary/SummaryTexts.h"

#include "platform/text/NumberFormat.h"

namespace kolvik {
namespace {

using vandra::text::format;

QString text(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

} // namespace

QString JoinedText(const QVariantList& values, const SummaryPolicy& policy)
{
    QString result;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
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
    const auto number = [](const QVariant& v) { return QVariant(qlonglong(v.toDouble())); };
    const auto seconds = [](const QVariant& v) { return QVariant(qlonglong(vandra::text::roundHalfEven(v.toDouble()))); };
    const QString part = policy.paddedLongitudeParts ? QStringLiteral("%2.2d") : QStringLiteral("%d");
    QString result;
    if (!p.latDeg.isNull())
        result += format(QStringLiteral("%2.2d"), {number(p.latDeg)});
    if (!p.latMin.isNull())
        result += QLatin1Char('.') + format(QStringLiteral("%2.2d"), {number(p.latMin)});
    if (!p.latSec.isNull())
        result += QLatin1Char('.') + format(QStringLiteral("%2.2d"), {seconds(p.latSec)});
    if (!p.ns.isNull())
        result += QLatin1Char(' ') + p.ns.toString();
    if (!p.longDeg.isNull())
        result += QStringLiteral(" -- ") + format(QStringLiteral("%3.3d"), {number(p.longDeg)});
    if (!p.longMin.isNull())
        result += QLatin1Char('.') + format(part, {number(p.longMin)});
    if (!p.longSec.isNull())
        result += QLatin1Char('.') + format(part, {seconds(p.longSec)});
    if (!p.ew.isNull())
        result += QLatin1Char(' ') + p.ew.toString();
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
