#pragma once
// The searches of the pick lists, on the cursor of an open dataset, and the texts their results give.
// None of them touches SQL: a search text is compared in code, so quotes and wildcards are plain text.
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/data/Dataset.h"
#include "platform/data/Query.h"

namespace kolvik {

// The rolodex of the lists ordered in the database: a binary search over the rows comparing the
// upper-cased value of the field with the letter ("A" + letterIndex) by plain character order. It
// ends on the first row that begins with the letter, else the first row of a later letter, else the
// last row. A closed or empty dataset, or an unknown field, is left alone.
void rolodexSearch(vandra::data::Dataset& dataset, const QString& fieldName, int letterIndex);

// The rolodex of the editable tables: the first row whose field begins with the upper-case letter
// (case counts); when none does the cursor stays. Returns whether a row was found.
bool letterLocate(vandra::data::Dataset& dataset, const QString& fieldName, int letterIndex);

// Find (fromStart) and Find Next: the first row, from the first row or after the current one, whose
// field holds the text anywhere, ignoring case; NULL never matches and an empty text matches
// nothing. Without a match the cursor goes back to where it was and the result is false.
bool findString(vandra::data::Dataset& dataset, const QString& fieldName, const QString& text, bool fromStart);

// Values in single quotes, inner quotes doubled, joined by "," without spaces: an SQL IN list.
QString quotedSqlList(const QStringList& values);

// A value as a whole number, or 0 when it is NULL, not a number, not whole or out of range.
int wholeNumber(const QVariant& value);

// Rewrites one line (0-based) of a query's SQL, whose lines are its text split at line breaks.
void setSqlLine(vandra::data::Query& query, int index, const QString& line);

} // namespace kolvik
