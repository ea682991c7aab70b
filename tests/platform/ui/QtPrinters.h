/*
 * Lets GoogleTest print a QString in quotes and a QStringList in brackets, through PrintTo
 * overloads found by argument-dependent lookup.
 */
#pragma once
// Readable Qt strings in GoogleTest's failure messages.
#include <ostream>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(", ").toStdString() << ']';
}
QT_END_NAMESPACE
