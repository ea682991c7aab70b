#pragma once
// The rock sections of deposit and deposit-group pages: country rocks, host rocks and related igneous
// rocks, one rank-led entry per rock followed by a nested table of its third-level lists.
#include "query/html/sectionkit.h"

namespace tessik {

class RockSections : public SectionBuilder {
public:
    using SectionBuilder::SectionBuilder;

    QString FormatCountryRocks(const QString& table, const QString& keyValue, const QString& separator,
                               const QString& keyColumn);
    QString FormatHostRocks(const QString& table, const QString& keyValue, const QString& separator,
                            const QString& keyColumn);
    QString FormatIgneousRocks(const QString& table, const QString& keyValue, const QString& separator,
                               const QString& keyColumn);

    QString FormatProtolith(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                            const QString& parentRank, const QString& separator, const QString& keyColumn);
    QString FormatLithology(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                            const QString& parentRank, const QString& separator, const QString& keyColumn);
    // Entries joined by ", " whatever the separator.
    QString FormatStratigraphy(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                               const QString& parentRank, const QString& separator, const QString& keyColumn);

    struct Description;

private:
    QString rockSection(const Description& rock, const QString& table, const QString& keyValue,
                        const QString& separator, const QString& keyColumn);
};

} // namespace tessik
