#pragma once
// What the before-post rule does beyond its common frame, table by table: the number columns whose zero
// is stored as NULL, the text columns written unchanged, the proportion initials, the rock category
// filled from its lookup table and the numbering of the numbered lookup tables.
#include <optional>
#include <QString>
#include <QStringList>

namespace kolvik::posting {

// The category of a rock row, looked up by its rock name.
struct RockCategory {
    QString rockColumn;      // HOSTROCK
    QString lookupTable;     // hostrock
    QString categoryColumn;  // HOSTCAT (in both tables)
};

// An identifier column numbered with the largest value plus one when posted empty.
struct Numbering {
    QString table;
    QString idColumn;
};

struct TableRules {
    QStringList zeroToNull;    // number columns set to NULL when zero
    QStringList keepText;      // text columns left out of the empty text rule
    bool proportionInitials = false;  // WHO follows PROPORTION
    std::optional<RockCategory> rockCategory;
    std::optional<Numbering> numbering;
};

// The rules of one table of the schema (names as the schema spells them).
TableRules tableRules(const QString& table);
// The numbering of a table named exactly so ("hostrock", "rigneous"); none for any other name.
std::optional<Numbering> numberingOf(const QString& table);

} // namespace kolvik::posting
