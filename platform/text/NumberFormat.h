#pragma once
// Number and text formatting in the forms the programs' messages, pages and files quote.
#include <QString>
#include <QVariantList>

namespace vandra::text {

// Which decimal separator a number takes: '.' in text meant for programs, the locale's in text for people.
enum class Separator { Point, Locale };

// printf-like formatting with the directives the programs use: %d %u %x %s %f %e %g %n %%, with an optional
// '-' (left-justify), width and precision ("%2.2d" pads an integer to two digits, "%5.1f" gives one
// decimal in five places, "%s-%s-%s" joins texts). Fewer arguments than directives is an error.
QString format(const QString& pattern, const QVariantList& args, Separator separator = Separator::Point);

// The general number format: at most `significant` significant digits, trailing zeros dropped, fixed
// notation unless the number is too large or too small for it.
QString formatGeneral(double value, int significant, Separator separator = Separator::Point);

// A display mask of '0' (digit always shown), '#' (digit shown when significant), '.' and ',' (thousands):
// "00", "#0.00000", "#0.######". Halves round away from zero, as display masks do.
QString formatMask(double value, const QString& mask, Separator separator = Separator::Locale);

// Rounds to `decimals` places, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, 0.125 -> 0.12).
double roundHalfEven(double value, int decimals = 0);

} // namespace vandra::text
