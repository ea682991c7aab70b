#pragma once
// The composed texts of a summary row, from a record's detail rows in RANK order.
#include <QList>
#include <QVariant>
#include "shell/core/summary/SummaryPolicy.h"

namespace kolvik {

struct CountryRow {
    QVariant country;
    QVariant province;
};

// Names and commodities: values joined by "; ".
QString JoinedText(const QVariantList& values, const SummaryPolicy& policy);
// Countries: "Canada (Quebec) / United States".
QString CountryText(const QList<CountryRow>& rows, const SummaryPolicy& policy);

struct Position {
    QVariant latDeg, latMin, latSec, ns, longDeg, longMin, longSec, ew;
};
// "49.18.00 N -- 123.06.30 W", each part only when its column is not NULL; seconds rounded halves to even.
QString LocationText(const Position& position, const SummaryPolicy& policy);

// Appends the integer's digits, zero-padded to `digits` places, after a '-' when it is negative (as the
// format directive "%2.2d" writes it, without building a pattern).
void AppendPadded(QString& out, qlonglong value, int digits);

// dbversion.RELDATE "yyyymmdd..." as "yyyy-mm-dd"; empty when NULL.
QString ReleaseDateText(const QVariant& releaseDate);

} // namespace kolvik
