/*
 * Moves the cursor of an open dataset to a row by letter or by text, and turns picked values into
 * SQL text or whole numbers. The searches read the dataset's current row through a Field pointer
 * fetched once, so moving the cursor changes what that pointer yields. Both text comparisons
 * upper-case the field through the same helper.
 */
#include "shell/core/pickers/PickSearch.h"

#include <cmath>
#include <limits>

namespace kolvik {

using vandra::data::Dataset;
using vandra::data::Field;

namespace {


QString letterOf(int letterIndex)
{
    return QString(QChar(u'A' + letterIndex));
}

// NULL becomes an empty text, which sorts before every letter.
QString upperValue(const Field& field)
{
    return field.IsNull() ? QString() : field.AsString().toUpper();
}

} // namespace

// Relies on the rows being in ascending order of the upper-cased field; in another order the
// halving discards the wrong part.
void rolodexSearch(Dataset& dataset, const QString& fieldName, int letterIndex)
{
    if (!dataset.Active() || dataset.IsEmpty())
        return;
    const Field* field = dataset.FindField(fieldName);
    if (!field)
        return;
    const QString letter = letterOf(letterIndex);
    vandra::data::ControlsHeld suspended(dataset);
    // Row numbers are 1-based, hence MoveBy(mid - 1) from the first row. With APPLE, BAKER, CAT
    // and letter B, row 2 is greater than "B", so hi = 2; row 1 is not, so lo = 2 and the loop
    // ends.
    int lo = 1;
    int hi = dataset.RecordCount();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        dataset.First();
        dataset.MoveBy(mid - 1);
        if (upperValue(*field) > letter)
            hi = mid;
        else
            lo = mid + 1;
    }
    // The cursor stands on the last row probed, which is either the result or the row before it.
    // In the example it is still on APPLE, and one step reaches BAKER.
    if (upperValue(*field) < letter)
        dataset.Next();
}

bool letterLocate(Dataset& dataset, const QString& fieldName, int letterIndex)
{
    if (!dataset.Active() || !dataset.FindField(fieldName))
        return false;
    return dataset.Locate(fieldName, letterOf(letterIndex), vandra::data::LocateOption::PartialKey);
}

bool findString(Dataset& dataset, const QString& fieldName, const QString& text, bool fromStart)
{
    if (!dataset.Active() || dataset.IsEmpty())
        return false;
    const Field* field = dataset.FindField(fieldName);
    const QString wanted = text.toUpper();
    if (!field || wanted.isEmpty())
        return false;
    // Taken before the first move, so that a failed search can return here.
    const vandra::data::Bookmark start = dataset.GetBookmark();
    vandra::data::ControlsHeld suspended(dataset);
    // Find Next steps off the current row first, otherwise it would find the same row again. It
    // does not wrap round at the end.
    if (fromStart)
        dataset.First();
    else
        dataset.Next();
    for (; !dataset.Eof(); dataset.Next())
        if (!field->IsNull() && upperValue(*field).contains(wanted))
            return true;
    dataset.GotoBookmark(start);
    return false;
}

QString quotedSqlList(const QStringList& values)
{
    QStringList quoted;
    // A copy on purpose, since replace changes the text in place. O'Neil becomes 'O''Neil'; an
    // empty list gives an empty text.
    for (QString value : values)
        quoted << u'\'' + value.replace(u'\'', QLatin1String("''")) + u'\'';
    return quoted.join(u',');
}

// Goes through the text of the value: "12" and "12.0" give 12, while "12.5" and "3000000000" give
// 0.
int wholeNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    bool ok = false;
    const QString text = value.toString().trimmed();
    const qlonglong integer = text.toLongLong(&ok);
    if (ok)
        return integer >= std::numeric_limits<int>::min() && integer <= std::numeric_limits<int>::max()
                   ? int(integer) : 0;
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined.
    const double real = text.toDouble(&ok);
    if (!ok || std::trunc(real) != real || real < std::numeric_limits<int>::min()
        || real > std::numeric_limits<int>::max())
        return 0;
    return int(real);
}

void setSqlLine(vandra::data::Query& query, int index, const QString& line)
{
    QStringList lines = query.SQLText().split(u'\n');
    while (lines.size() <= index)
        lines << QString();
    lines[index] = line;
    query.SetSQL(lines);
}

} // namespace kolvik
