/*
 * Converts a position between degrees, minutes, seconds with a letter and signed decimal degrees,
 * and writes the result to the master table's current row. The two pure conversions check ranges
 * and throw FieldValueError; computeDecimal and computeParts wrap them with the reading and
 * writing of fields. Undoing works in two layers: assignAll restores the columns it wrote, then
 * convertOrPutBack restores the field the user typed.
 */
#include "shell/deposit_editors/coordinates.h"

#include <cfenv>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>
#include "platform/data/Dataset.h"
#include "platform/data/Errors.h"

namespace kolvik {
namespace {

struct AxisColumns {
    const char* degrees;
    const char* minutes;
    const char* seconds;
    const char* letter;
    const char* decimal;
    const char* positive;
    const char* negative;
    double limit;  // degrees either way
};

// Minutes and seconds of a position: 0 to 59 as their fields hold them.
constexpr double partLimit = 59;

const AxisColumns& columnsOf(Axis axis)
{
    static const AxisColumns latitude{"LATDEG", "LATMIN", "LATSEC", "NS", "LATDD", "N", "S", 90};
    static const AxisColumns longitude{"LONGDEG", "LONGMIN", "LONGSEC", "EW", "LONGDD", "E", "W", 180};
    return axis == Axis::Latitude ? latitude : longitude;
}

vandra::data::FieldValueError refusal(double value, const char* field, double low, double high)
{
    // Seventeen digits show a value barely over the limit as such; fewer could print it as 90 and
    // make the message contradict itself.
    return vandra::data::FieldValueError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                             .arg(QString::number(value, 'g', 17), QString::fromLatin1(field),
                                                  QString::number(low), QString::number(high)));
}

// Rounds to the nearest whole number, halves to the even neighbour (the default rounding mode).
long double roundHalfEven(long double value)
{
    // The caller's rounding mode is put back afterwards. Under the mode set here 2.5 gives 2 and
    // 3.5 gives 4.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(value);
    std::fesetround(saved);
    return rounded;
}

// A part above 0 counts as a whole number, anything else as 0; a part that is no number of its range is refused.
long double wholePart(const QVariant& value, const char* field, double limit)
{
    if (value.isNull())
        return 0;
    const double number = value.toDouble();
    // Checked before rounding, so 59.4 minutes is refused and not taken as 59. The finite test is
    // needed because NaN compares false with any limit.
    if (!std::isfinite(number) || number > limit)
        throw refusal(number, field, 0, limit);
    return number > 0 ? roundHalfEven(number) : 0;
}

// Assigns the values to the current row; when one is refused the ones already assigned are put back.
void assignAll(vandra::data::Dataset& master, const std::vector<std::pair<const char*, QVariant>>& values)
{
    std::vector<std::pair<vandra::data::Field*, QVariant>> previous;
    try {
        for (const auto& [name, value] : values) {
            vandra::data::Field* field = master.FieldByName(name);
            // The old value is noted before the assignment, so a field that refuses its value is
            // restored along with the earlier ones.
            previous.emplace_back(field, field->Value());
            field->SetValue(value);
        }
    } catch (...) {
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            it->first->SetValue(it->second);
        throw;
    }
}

// Runs a conversion after the typed field was written; a refusal puts that field back before it is reported.
void convertOrPutBack(vandra::data::Dataset& master, const QString& typedField, const QVariant& typedBefore,
                      const std::function<void()>& convert)
{
    master.Edit();
    try {
        convert();
    } catch (const vandra::data::FieldValueError&) {
        master.FieldByName(typedField)->SetValue(typedBefore);
        throw;
    }
}

} // namespace

double decimalDegrees(Axis axis, const QVariant& degrees, const QVariant& minutes, const QVariant& seconds,
                      const QVariant& letter)
{
    const AxisColumns& c = columnsOf(axis);
    // 45 degrees, 30 minutes, 30 seconds give 45 + 0.5 + 0.008333, about 45.508333, and the letter
    // S makes it negative.
    long double dd = wholePart(degrees, c.degrees, c.limit) + wholePart(minutes, c.minutes, partLimit) / 60.0L
                     + wholePart(seconds, c.seconds, partLimit) / 3600.0L;
    // Parts that each pass can still exceed the axis together: 90 degrees and 1 second is about
    // 90.000278.
    if (dd > c.limit)
        throw refusal(double(dd), c.decimal, -c.limit, c.limit);
    if (!letter.isNull() && letter.toString() == QLatin1String(c.negative))
        dd = -dd;
    return static_cast<double>(dd);
}

Dms degreesMinutesSeconds(Axis axis, double decimal)
{
    const double limit = columnsOf(axis).limit;
    if (!std::isfinite(decimal) || std::fabs(decimal) > limit)
        throw refusal(decimal, columnsOf(axis).decimal, -limit, limit);
    Dms result;
    long double x = decimal;
    // The sign is kept apart because whole degrees cannot hold it: -0.5 becomes 0 degrees, 30
    // minutes, negative.
    if (x < 0) {
        result.negative = true;
        x = -x;
    }
    const long double d = std::trunc(x);
    const long double m = std::trunc((x - d) * 60.0L);
    long double s = roundHalfEven((x - d - m / 60.0L) * 3600.0L);
    result.degrees = static_cast<int>(d);
    result.minutes = static_cast<int>(m);
    // Rounding can yield 60 seconds, which must carry. The double nearest 10.1 lies slightly below
    // it, so the minutes truncate to 5 and the seconds round to 60; the carry gives 10 degrees, 6
    // minutes, 0 seconds. Minutes that reach 60 carry into degrees the same way.
    if (s > 59) {
        s -= 60;
        ++result.minutes;
    }
    if (result.minutes > 59) {
        result.minutes -= 60;
        ++result.degrees;
    }
    result.seconds = static_cast<int>(s);
    return result;
}

void computeDecimal(vandra::data::Dataset& master, Axis axis, const QString& typedField, const QVariant& typedBefore)
{
    const AxisColumns& c = columnsOf(axis);
    convertOrPutBack(master, typedField, typedBefore, [&] {
        // The fields are read after the typed one was written, so the new value takes part.
        const double dd = decimalDegrees(axis, master.FieldByName(c.degrees)->Value(),
                                         master.FieldByName(c.minutes)->Value(), master.FieldByName(c.seconds)->Value(),
                                         master.FieldByName(c.letter)->Value());
        assignAll(master, {{c.decimal, dd}});
    });
}

void computeParts(vandra::data::Dataset& master, Axis axis, const QVariant& decimalBefore)
{
    const AxisColumns& c = columnsOf(axis);
    convertOrPutBack(master, QString::fromLatin1(c.decimal), decimalBefore, [&] {
        const vandra::data::Field* decimal = master.FieldByName(c.decimal);
        if (decimal->IsNull())
            throw vandra::data::FieldValueError(QStringLiteral("%1 has no value to convert").arg(c.decimal));
        const Dms dms = degreesMinutesSeconds(axis, decimal->AsFloat());
        // The four columns change together or not at all; a letter is written even for zero, which
        // counts as positive.
        assignAll(master, {{c.degrees, dms.degrees},
                           {c.minutes, dms.minutes},
                           {c.seconds, double(dms.seconds)},
                           {c.letter, QString::fromLatin1(dms.negative ? c.negative : c.positive)}});
    });
}

} // namespace kolvik
