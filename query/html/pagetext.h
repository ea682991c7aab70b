#pragma once
// Text of the generated pages: the one escape helper for values written into markup, and the value
// formats of the pages. Numbers and dates follow the default locale (QLocale()).
#include <QChar>
#include <QString>

namespace tessik {

// A value from the database or a window as markup text: & < > " become their entity references.
QString EscapeHtml(const QString& text);

// The date separator of the default locale's short date format ('-' when it has none).
QChar DateSeparator();

// "yyyy<sep>mm<sep>dd", "yyyy<sep>mm", "yyyy" by which parts are above 0; a day without a month and a
// missing year give the empty text.
QString FormatPartialDate(int year, int month, int day);

// The whole part with the locale's thousands separators, then the fraction of the general form with
// at least seven significant digits (up to seven decimals), after the locale's decimal point. A
// negative value is written as its magnitude after a minus sign.
QString FormatTonnage(double value);

// Strips leading blanks, commas and hyphens, collapses doubled commas and points and a comma before a
// comma or point, then drops trailing blanks and then trailing commas. The pages of level 3.19 leave
// doubled points as they are (collapsePoints false).
QString CleanSourceText(const QString& text, bool collapsePoints = true);

} // namespace tessik
