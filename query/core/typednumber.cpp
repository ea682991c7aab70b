/*
 * Works on characters throughout: the typed digits are copied, never converted to a double, so a
 * long number keeps its digits.
 */
#include "query/core/typednumber.h"

namespace tessik {

std::optional<QString> canonicalNumber(const QString& typed, const QLocale& locale)
{
    const QString text = typed.trimmed();
    const QString point = locale.decimalPoint();
    qsizetype at = 0;
    QString sign;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+' || text.mid(at, 1) == locale.negativeSign())) {
        if (text.at(at) != u'+')
            sign = QStringLiteral("-");
        ++at;
    }
    QString whole, fraction;
    bool seenPoint = false;
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c >= u'0' && c <= u'9') {
            (seenPoint ? fraction : whole) += c;
        } else if (!seenPoint && text.mid(at, point.size()) == point) {
            seenPoint = true;
            // Steps over all but the last character of the separator; the loop's own increment
            // takes that one.
            at += point.size() - 1;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator has no digits and is refused, while ",5" and "5," pass in a comma
    // locale.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // "1,50" becomes "1.5", and "3,00" loses its whole fraction and becomes "3".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString result = sign + whole;
    if (!fraction.isEmpty())
        result += '.' + fraction;
    return result;
}

QString typedForm(double value, const QLocale& locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace tessik
