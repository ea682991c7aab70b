#pragma once
// Texts the tools window derives from its inputs: wrapped hints, the data source shown for a connection,
// the base name of a data-link file, and the date and time of the report heading.
#include <QString>

class QDateTime;
class QLocale;

namespace vnxtools {

// Breaks a long description into lines for a hint: from position 50 on (1-based), a blank becomes a line
// feed and the search jumps 50 positions further; the last character is never examined.
QString wrapHint(const QString& text);

// The "Data Source=..." part of a provider connection string, up to (not including) the next ";"; the
// text from its start when it names no data source.
QString dataSourceText(const QString& connectionString);

// The file name of a path without its folder, cut before its first "." (whole when it has none).
QString databaseBaseName(const QString& path);

// The time in the locale's short date and long time format, the long time without its time-zone field
// ("3/5/24 2:05:09 PM").
QString reportTimestamp(const QDateTime& when, const QLocale& locale);

} // namespace vnxtools
