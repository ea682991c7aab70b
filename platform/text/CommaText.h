#pragma once
// Comma text: a list written on one line, items separated by commas, blanks or tabs; an item that holds
// such a separator or a double quote is enclosed in double quotes, with its quotes doubled.
#include <QStringList>

namespace vandra::text {

QStringList parseCommaText(const QString& text);
QString toCommaText(const QStringList& items);

} // namespace vandra::text
