/*
 * Turns paths, connection strings, locale formats and long descriptions into the short texts the
 * window shows. The functions share no state and return new strings, so they can be called in any
 * order.
 */
#include "utilities/VNXTools/ToolTexts.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace vnxtools {

QString wrapHint(const QString& text)
{
    QString wrapped = text;
    qsizetype position = 50;  // 1-based
    // With blanks at 48, 53 and 104, the one at 48 is passed over, 53 becomes a line feed, the
    // search resumes at 103 and breaks again at 104. Words are never split, so a line can run past
    // 50.
    while (position < wrapped.size()) {
        if (wrapped.at(position - 1) == QLatin1Char(' ')) {
            wrapped[position - 1] = QLatin1Char('\n');
            position += 50;
        } else {
            ++position;
        }
    }
    return wrapped;
}

QString dataSourceText(const QString& connectionString)
{
    static const QString key = QStringLiteral("Data Source=");
    const qsizetype start = connectionString.indexOf(key, 0, Qt::CaseInsensitive);
    // "Provider=P;Data Source=D;Mode=M" is cut at the front first; otherwise the search for ";"
    // would stop at the one after P.
    const QString rest = start < 0 ? connectionString : connectionString.mid(start);
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return end < 0 ? rest : rest.left(end);
}

QString databaseBaseName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // The first point counts, not the last: "north.v2.udl" gives "north".
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    return point < 0 ? name : name.left(point);
}

namespace {

// A time format without its time-zone field: the unquoted run of 't' goes, with the brackets around it
// and the blanks or comma that part it from the rest ("h:mm:ss AP t", "H:mm:ss (t)", "t HH:mm:ss").
QString withoutTimeZone(const QString& format)
{
    const auto separator = [](QChar c) { return c.isSpace() || c == QLatin1Char(','); };
    QString kept;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // A doubled quote flips the flag twice and so leaves it as it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t')) {
            kept += c;
            continue;
        }
        while (i + 1 < format.size() && format.at(i + 1) == QLatin1Char('t'))
            ++i;
        // In "H:mm:ss (t)" kept ends with the opening bracket here; it is dropped and the closing
        // one skipped.
        if (kept.endsWith(QLatin1Char('(')) || kept.endsWith(QLatin1Char('['))) {
            kept.chop(1);
            if (i + 1 < format.size() && (format.at(i + 1) == QLatin1Char(')') || format.at(i + 1) == QLatin1Char(']')))
                ++i;
        }
        // Separators before the field go only when it ends the format; elsewhere they must stay to
        // part its neighbours.
        if (i + 1 == format.size()) {
            while (!kept.isEmpty() && separator(kept.back()))
                kept.chop(1);
        }
        while (i + 1 < format.size() && separator(format.at(i + 1)))
            ++i;
    }
    return kept;
}

} // namespace

QString reportTimestamp(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ')
                                     + withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace vnxtools
