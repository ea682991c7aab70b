/*
 * Turns numbers into text by printf-like directives, by significant digits or by a display mask,
 * and rounds numbers. The digits come from QString::number, which writes '.' in every locale;
 * withSeparator or decimalPoint then puts in the separator asked for. Thousands separators come
 * from the default locale whichever Separator is given. format hands %g to formatGeneral, while
 * formatMask and roundHalfEven each round by their own rule for halves.
 */
#include "platform/text/NumberFormat.h"

#include <cmath>
#include <stdexcept>
#include <QLocale>

namespace vandra::text {
namespace {

QChar decimalPoint(Separator separator)
{
    return separator == Separator::Locale ? QLocale().decimalPoint().at(0) : QChar('.');
}

QString withSeparator(QString text, Separator separator)
{
    const QChar point = decimalPoint(separator);
    if (point != '.')
        text.replace('.', point);
    return text;
}

// width is a minimum: longer text is returned whole, not cut.
QString pad(const QString& text, int width, bool left)
{
    if (text.size() >= width)
        return text;
    return left ? text.leftJustified(width) : text.rightJustified(width);
}

// Inserts thousands separators into the integer digits of a number's text.
QString groupThousands(const QString& digits)
{
    const QChar group = QLocale().groupSeparator().at(0);
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        out += digits.at(i);
        // In "1234567" six digits remain after the 1 and three after the 4, so a separator follows
        // each. A sign would be counted as a digit, so callers pass the text without one.
        const int remaining = n - i - 1;
        if (remaining > 0 && remaining % 3 == 0)
            out += group;
    }
    return out;
}

} // namespace

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The decimal text of the scaled value decides the half: 0.125 * 100 is 12.5 exactly in its shortest text.
    const double scaled = QString::number(value * scale, 'g', 15).toDouble();
    // floor goes down for negative values too, so diff lies from 0 up to 1 and one test serves
    // both signs: -2.5 gives floor -3 and diff 0.5, and as -3 is odd the result is -2.
    const double floor = std::floor(scaled);
    const double diff = scaled - floor;
    double rounded;
    if (diff > 0.5)
        rounded = floor + 1;
    else if (diff < 0.5)
        rounded = floor;
    else
        rounded = std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    return rounded / scale;
}

QString formatGeneral(double value, int significant, Separator separator)
{
    // Zero is answered first because it has no logarithm.
    if (value == 0)
        return QStringLiteral("0");
    if (significant < 1)
        significant = 15;
    // The power of ten of the first significant digit: 3 for 1234.5, -2 for 0.05.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    QString text;
    // With 3 significant digits, 123456 has exponent 5 and is written "1.23E+5"; below 0.00001 the
    // exponent form is used whatever the digits.
    if (exponent >= significant || value != 0 && std::fabs(value) < 0.00001) {
        text = QString::number(value, 'E', significant - 1);
        // Drop trailing zeros of the mantissa, keep the exponent as E+N.
        const int e = text.indexOf('E');
        QString mantissa = text.left(e);
        if (mantissa.contains('.')) {
            while (mantissa.endsWith('0'))
                mantissa.chop(1);
            if (mantissa.endsWith('.'))
                mantissa.chop(1);
        }
        // Going through a number drops the zero padding of the exponent: "E-06" becomes "E-6".
        const int exp = text.mid(e + 1).toInt();
        text = mantissa + (exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) + QString::number(std::abs(exp));
    } else {
        // 1234.5678 with 6 significant digits has exponent 3, which leaves 2 decimals: "1234.57".
        const int decimals = std::max(0, significant - 1 - exponent);
        text = QString::number(value, 'f', decimals);
        // Zeros are dropped after a point only, so that 1200 stays "1200".
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
        }
    }
    return withSeparator(text, separator);
}

QString formatMask(double value, const QString& mask, Separator separator)
{
    const int point = mask.indexOf('.');
    const QString integerMask = point < 0 ? mask : mask.left(point);
    const QString fractionMask = point < 0 ? QString() : mask.mid(point + 1);
    // The mask is reduced to counts, so the order of its characters on either side of the point
    // does not matter, and a '#' before the point has no effect.
    const int minIntegers = static_cast<int>(integerMask.count('0'));
    const int minDecimals = static_cast<int>(fractionMask.count('0'));
    const int maxDecimals = minDecimals + static_cast<int>(fractionMask.count('#'));
    const bool thousands = integerMask.contains(',');

    // Halves away from zero, on the decimal text of the value.
    const double scale = std::pow(10.0, maxDecimals);
    // 1.005 * 100 is 100.49999999999999 in binary; its 15-digit text gives 100.5, so mask "0.00"
    // yields 1.01 rather than 1.00.
    const double scaled = QString::number(std::fabs(value) * scale, 'g', 15).toDouble();
    const double rounded = std::floor(scaled + 0.5) / scale;
    QString digits = QString::number(rounded, 'f', maxDecimals);
    QString integers = digits.section('.', 0, 0);
    QString fraction = digits.section('.', 1);
    // Removes zeros from the '#' places only: 2.5 under "0.0##" goes from "2.500" to "2.5".
    while (fraction.size() > minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // Without a '0' before the point a lone zero is dropped: 0.5 under "#.00" is ".50".
    if (integers == QLatin1String("0") && minIntegers == 0)
        integers.clear();
    integers = integers.rightJustified(minIntegers, '0');
    // Grouping comes after the padding, so padded zeros are grouped too: 7 under "0,000" is first
    // "0007".
    if (thousands)
        integers = groupThousands(integers);
    QString text = integers;
    if (!fraction.isEmpty())
        text += decimalPoint(separator) + fraction;
    if (text.isEmpty())
        text = QStringLiteral("0");
    // The rounded value is tested as well, so -0.001 under "0.00" gives "0.00" without a sign.
    const bool negative = value < 0 && (rounded != 0);
    return negative ? QLatin1Char('-') + text : text;
}

QString format(const QString& pattern, const QVariantList& args, Separator separator)
{
    QString out;
    // Index of the next unused argument; "%%" takes none, and surplus arguments are ignored.
    int next = 0;
    const int n = pattern.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c != '%') {
            out += c;
            continue;
        }
        if (i + 1 < n && pattern.at(i + 1) == '%') {
            out += '%';
            ++i;
            continue;
        }
        int j = i + 1;
        const bool left = j < n && pattern.at(j) == '-';
        if (left)
            ++j;
        int width = 0;
        while (j < n && pattern.at(j).isDigit())
            width = width * 10 + pattern.at(j++).digitValue();
        // -1 stands for no precision given, which lets each directive choose its default; a '.'
        // without digits means 0.
        int precision = -1;
        if (j < n && pattern.at(j) == '.') {
            precision = 0;
            ++j;
            while (j < n && pattern.at(j).isDigit())
                precision = precision * 10 + pattern.at(j++).digitValue();
        }
        if (j >= n)
            throw std::invalid_argument("format: incomplete directive in " + pattern.toStdString());
        const QChar type = pattern.at(j).toLower();
        if (next >= args.size())
            throw std::invalid_argument("format: too few arguments for " + pattern.toStdString());
        const QVariant& arg = args.at(next++);
        QString text;
        switch (type.unicode()) {
        case 'd':
        case 'u': {
            const qlonglong v = arg.toLongLong();
            text = QString::number(std::llabs(v));
            // Zeros go in before the sign, so "%.3d" of -5 is "-005".
            if (precision > 0)
                text = text.rightJustified(precision, '0');
            if (v < 0)
                text.prepend('-');
            break;
        }
        case 'x':
            text = QString::number(arg.toLongLong(), 16).toUpper();
            if (precision > 0)
                text = text.rightJustified(precision, '0');
            break;
        case 'f':
            text = withSeparator(QString::number(arg.toDouble(), 'f', precision < 0 ? 2 : precision), separator);
            break;
        case 'n': {
            // The sign is taken off for groupThousands and put back at the end.
            const QString fixed = QString::number(std::fabs(arg.toDouble()), 'f', precision < 0 ? 2 : precision);
            const QString fraction = fixed.section('.', 1);
            text = groupThousands(fixed.section('.', 0, 0));
            if (!fraction.isEmpty())
                text += decimalPoint(separator) + fraction;
            if (arg.toDouble() < 0)
                text.prepend('-');
            break;
        }
        case 'e':
            // The precision counts significant digits, one of them before the point: "%.3e" of
            // 1234.5 is "1.23E+03".
            text = withSeparator(QString::number(arg.toDouble(), 'E', precision < 0 ? 14 : std::max(0, precision - 1)),
                                 separator);
            break;
        case 'g':
            text = formatGeneral(arg.toDouble(), precision < 0 ? 15 : precision, separator);
            break;
        case 's':
            text = arg.toString();
            // For text the precision is a greatest length: "%.3s" of "abcdef" is "abc".
            if (precision >= 0)
                text = text.left(precision);
            break;
        default:
            throw std::invalid_argument("format: unknown directive in " + pattern.toStdString());
        }
        out += pad(text, width, left);
        // j is at the type letter; the loop's own step moves past it.
        i = j;
    }
    return out;
}

} // namespace vandra::text
