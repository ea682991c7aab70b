#pragma once
// The samples of deposit and deposit-group pages: one rank-led line per sample, a nested table of its
// grades and weights with their analytical methods, and the citation of its source.
#include "query/html/citations.h"

namespace tessik {

class SampleSections : public SectionBuilder {
public:
    explicit SampleSections(PageContext& context) : SectionBuilder(context), m_citations(context) {}

    QString FormatSamples(const QString& sampleTable, const QString& keyValue, const QString& keyColumn,
                          const QString& separator);
    QString FormatSampleGrades(const QString& listTable, const QString& keyValue, const QString& keyColumn,
                               const QString& separator, const QString& sampleRank, const QString& parentRankColumn);
    QString FormatSampleWeights(const QString& listTable, const QString& keyValue, const QString& keyColumn,
                                const QString& separator, const QString& sampleRank, const QString& parentRankColumn);

private:
    QString measureList(const char* valueColumn, const char* unitsColumn, const QString& listTable,
                        const QString& keyValue, const QString& keyColumn, const QString& separator,
                        const QString& sampleRank, const QString& parentRankColumn);

    Citations m_citations;
};

} // namespace tessik
