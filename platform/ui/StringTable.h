#pragma once
// A program's string table: its captions, hints and messages by number, loaded from a table in code.
#include <initializer_list>
#include <QHash>
#include <QString>

namespace vandra::ui {

class StringTable {
public:
    struct Entry {
        int id;
        const char* text;  // UTF-8
    };
    // Throws std::invalid_argument when a number occurs twice.
    StringTable(std::initializer_list<Entry> entries);

    bool contains(int id) const { return m_texts.contains(id); }
    // Throws std::out_of_range for a number the table lacks: a missing text is a fault of the program.
    QString text(int id) const;

private:
    QHash<int, QString> m_texts;
};

} // namespace vandra::ui
