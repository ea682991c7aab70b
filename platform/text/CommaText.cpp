/*
 * Writes a list as one line and reads it back. toCommaText quotes an item when it is empty or
 * holds a blank, comma or quote, so that parseCommaText returns the same list.
 */
#include "platform/text/CommaText.h"

namespace vandra::text {
namespace {

// Control characters count as blanks too, line breaks among them.
bool isBlank(QChar c)
{
    return c.unicode() <= ' ';
}

} // namespace

QStringList parseCommaText(const QString& text)
{
    QStringList items;
    const int n = text.size();
    int i = 0;
    while (i < n && isBlank(text.at(i)))
        ++i;
    while (i < n) {
        QString item;
        if (text.at(i) == '"') {
            ++i;
            while (i < n) {
                if (text.at(i) == '"') {
                    if (i + 1 < n && text.at(i + 1) == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            // A blank ends an unquoted item just as a comma does: "a b,c" is three items.
            while (i < n && text.at(i) != ',' && !isBlank(text.at(i)))
                item += text.at(i++);
        }
        items << item;
        // Blanks around a comma belong to one separator, so "a , b" is two items, while "a,,b" has
        // an empty one between.
        while (i < n && isBlank(text.at(i)))
            ++i;
        if (i < n && text.at(i) == ',') {
            ++i;
            // A comma that ends the text still separates an empty last item.
            if (i == n)
                items << QString();
            while (i < n && isBlank(text.at(i)))
                ++i;
        }
    }
    return items;
}

QString toCommaText(const QStringList& items)
{
    QStringList parts;
    for (const QString& item : items) {
        // Unquoted, a list of one empty item would read back as no items.
        bool quote = item.isEmpty();
        for (const QChar c : item)
            if (isBlank(c) || c == ',' || c == '"')
                quote = true;
        if (quote)
            parts << '"' + QString(item).replace('"', QStringLiteral("\"\"")) + '"';
        else
            parts << item;
    }
    return parts.join(',');
}

} // namespace vandra::text
