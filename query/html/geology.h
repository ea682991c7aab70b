#pragma once
// The geology sections of deposit and deposit-group pages other than the rocks: mineralization style,
// age ranges, tectonic setting, coincident features, tectonic structures, alteration, radiometric ages
// and geophysical and geochemical signatures.
#include "query/html/citations.h"

namespace tessik {

class GeologySections : public SectionBuilder {
public:
    explicit GeologySections(PageContext& context) : SectionBuilder(context), m_citations(context) {}

    QString FormatMineralizationStyle(const QString& table, const QString& keyValue, const QString& separator,
                                      const QString& keyColumn);
    QString FormatAgeRanges(const QString& table, const QString& keyValue, const QString& separator,
                            const QString& keyColumn);
    QString FormatTectonicSetting(const QString& table, const QString& keyValue, const QString& separator,
                                  const QString& keyColumn);
    QString FormatCoincidentFeatures(const QString& table, const QString& keyValue, const QString& separator,
                                     const QString& keyColumn);
    QString FormatTectonicStructures(const QString& table, const QString& keyValue, const QString& separator,
                                     const QString& keyColumn);
    QString FormatAlteration(const QString& table, const QString& keyValue, const QString& separator,
                             const QString& keyColumn);
    // Dated entries stand apart by the separator written twice.
    QString FormatRadiometricAges(const QString& table, const QString& keyValue, const QString& separator,
                                  const QString& keyColumn);
    QString FormatGeophysicalSignatures(const QString& table, const QString& keyValue, const QString& separator,
                                        const QString& keyColumn);

private:
    Citations m_citations;
};

} // namespace tessik
