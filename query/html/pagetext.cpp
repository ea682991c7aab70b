/*
 * Turns stored values into page text: markup escaping, dates, tonnages and the clean-up of source
 * texts. The functions share no state and can be called in any order; FormatPartialDate takes its
 * separator from DateSeparator. The default locale is looked up again in each call that needs it,
 * so a change of locale shows in the next value.
 */
#include "query/html/pagetext.h"

#include <cmath>
#include <QLocale>
#include "platform/text/NumberFormat.h"

namespace tessik {

QString EscapeHtml(const QString& text)
{
    // One pass over the source keeps the ampersands of the added references from being escaped
    // again.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

QChar DateSeparator()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QChar c : format) {
        // Apostrophes quote literal text in a Qt date format and are no separator; dd.MM.yyyy
        // gives the point.
        if (!c.isLetter() && !c.isSpace() && c != '\'')
            return c;
    }
    return QChar('-');
}

QString FormatPartialDate(int year, int month, int day)
{
    const QChar separator = DateSeparator();
    const auto digits = [](int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar('0')); };
    // The tests run from the fullest date down: 1998, 6, 0 gives year and month, and 1998, 0, 5
    // the year alone.
    if (year > 0 && month > 0 && day > 0)
        return digits(year, 4) + separator + digits(month, 2) + separator + digits(day, 2);
    if (year > 0 && month > 0)
        return digits(year, 4) + separator + digits(month, 2);
    if (year > 0)
        return digits(year, 4);
    return {};
}

QString FormatTonnage(double value)
{
    if (!std::isfinite(value))
        return {};
    const QLocale locale;
    const double magnitude = std::fabs(value);
    // The logarithm counts the whole digits; zero is kept apart because its logarithm is infinite.
    // For 1234.5 it gives 4, raised to 7, which leaves room for three decimals.
    const int digits = std::max(magnitude == 0 ? 0 : int(std::trunc(std::log10(magnitude))) + 1, 7);
    // The fraction of the general form; an exponent form (very small values) gives none.
    const QString general = vandra::text::formatGeneral(magnitude, digits, vandra::text::Separator::Point);
    const qsizetype point = general.indexOf('.');
    const QString fraction = point < 0 || general.contains('E') ? QString() : general.mid(point + 1, 7);
    // The whole part as a double: no integer type overflows on a large value.
    const QString whole = locale.toString(std::trunc(magnitude), 'f', 0);
    const QString text = fraction.isEmpty() ? whole : whole + locale.decimalPoint() + fraction;
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString CleanSourceText(const QString& text, bool collapsePoints)
{
    QString out = text;
    qsizetype start = 0;
    while (start < out.size() && (out.at(start) == ' ' || out.at(start) == ',' || out.at(start) == '-'))
        ++start;
    out.remove(0, start);
    for (const auto& [from, to] : {std::pair{",,", ","}, {"..", "."}, {", ,", ","}, {", .", ","}}) {
        if (!collapsePoints && QLatin1String(from) == QLatin1String(".."))
            continue;
        // One replace turns four commas into two, so it is repeated until no pair is left; each
        // pass shortens the text, so the loop ends.
        while (out.contains(QLatin1String(from)))
            out.replace(QLatin1String(from), QLatin1String(to));
    }
    while (out.endsWith(' '))
        out.chop(1);
    while (out.endsWith(','))
        out.chop(1);
    return out;
}

} // namespace tessik
