#pragma once
// Numbers the user types into the value dialogs. They are read strictly (an optional sign, digits and
// at most one decimal separator in the locale's form; no grouping, exponent, inf or nan) and reach SQL
// and filters in a canonical form with '.', never as typed, so that "1,5" in a comma locale is 1.5.
#include <optional>
#include <QLocale>
#include <QString>

namespace tessik {

// The canonical text ("-1.5", "0.25", "12"), or none when the text is not such a number.
std::optional<QString> canonicalNumber(const QString& typed, const QLocale& locale = QLocale());

// A value as the user would type it in the locale, without grouping, reading back the same double.
QString typedForm(double value, const QLocale& locale = QLocale());

} // namespace tessik
