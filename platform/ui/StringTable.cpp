/*
 * Fills a hash from number to text once, in the constructor, and afterwards only reads it. Both
 * failures name the number in the exception text.
 */
#include "platform/ui/StringTable.h"

#include <stdexcept>
#include <string>

namespace vandra::ui {

StringTable::StringTable(std::initializer_list<Entry> entries)
{
    for (const Entry& entry : entries) {
        // Checked first because insert() would silently replace the earlier text.
        if (m_texts.contains(entry.id))
            throw std::invalid_argument("string " + std::to_string(entry.id) + " occurs twice");
        // Makes an own QString, so the table does not depend on the entry's pointer later.
        m_texts.insert(entry.id, QString::fromUtf8(entry.text));
    }
}

QString StringTable::text(int id) const
{
    const auto it = m_texts.constFind(id);
    if (it == m_texts.constEnd())
        throw std::out_of_range("no string " + std::to_string(id) + " in the string table");
    return *it;
}

} // namespace vandra::ui
