#include "shell/deposit_editors/coordinates.h"

#include <cfenv>
#include <cmath>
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
};

const AxisColumns& columnsOf(Axis axis)
{
    static const AxisColumns latitude{"LATDEG", "LATMIN", "LATSEC", "NS", "LATDD", "N", "S"};
    static const AxisColumns longitude{"LONGDEG", "LONGMIN", "LONGSEC", "EW", "LONGDD", "E", "W"};
    return axis == Axis::Latitude ? latitude : longitude;
}

// Rounds to the nearest whole number, halves to the even neighbour (the default rounding mode).
long double roundHalfEven(long double value)
{
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyintl(value);
    std::fesetround(saved);
    return rounded;
}

long double wholePart(const QVariant& value)
{
    if (value.isNull())
        return 0;
    const double number = value.toDouble();
    return number > 0 ? roundHalfEven(number) : 0;
}

// Assigns the values to the current row; when one is refused the ones already assigned are put back.
void assignAll(vandra::data::Dataset& master, const std::vector<std::pair<const char*, QVariant>>& values)
{
    std::vector<std::pair<vandra::data::Field*, QVariant>> previous;
    try {
        for (const auto& [name, value] : values) {
            vandra::data::Field* field = master.FieldByName(name);
            previous.emplace_back(field, field->Value());
            field->SetValue(value);
        }
    } catch (...) {
        for (auto it = previous.rbegin(); it != previous.rend(); ++it)
            it->first->SetValue(it->second);
        throw;
    }
}

} // namespace

double decimalDegrees(const QVariant& degrees, const QVariant& minutes, const QVariant& seconds,
                      const QVariant& letter, const QString& negativeLetter)
{
    long double dd = wholePart(degrees) + wholePart(minutes) / 60.0L + wholePart(seconds) / 3600.0L;
    if (!letter.isNull() && letter.toString() == negativeLetter)
        dd = -dd;
    return static_cast<double>(dd);
}

Dms degreesMinutesSeconds(double decimal)
{
    Dms result;
    long double x = decimal;
    if (x < 0) {
        result.negative = true;
        x = -x;
    }
    const long double d = std::trunc(x);
    const long double m = std::trunc((x - d) * 60.0L);
    long double s = roundHalfEven((x - d - m / 60.0L) * 3600.0L);
    result.degrees = static_cast<int>(d);
    result.minutes = static_cast<int>(m);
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

void computeDecimal(vandra::data::Dataset& master, Axis axis)
{
    const AxisColumns& c = columnsOf(axis);
    master.Edit();
    const double dd = decimalDegrees(master.FieldByName(c.degrees)->Value(), master.FieldByName(c.minutes)->Value(),
                                     master.FieldByName(c.seconds)->Value(), master.FieldByName(c.letter)->Value(),
                                     QString::fromLatin1(c.negative));
    assignAll(master, {{c.decimal, dd}});
}

void computeParts(vandra::data::Dataset& master, Axis axis)
{
    const AxisColumns& c = columnsOf(axis);
    master.Edit();
    const vandra::data::Field* decimal = master.FieldByName(c.decimal);
    if (decimal->IsNull())
        throw vandra::data::FieldValueError(QStringLiteral("%1 has no value to convert").arg(c.decimal));
    const Dms dms = degreesMinutesSeconds(decimal->AsFloat());
    assignAll(master, {{c.degrees, dms.degrees},
                       {c.minutes, dms.minutes},
                       {c.seconds, double(dms.seconds)},
                       {c.letter, QString::fromLatin1(dms.negative ? c.negative : c.positive)}});
}

} // namespace kolvik
