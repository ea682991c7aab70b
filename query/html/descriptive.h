#pragma once
// The descriptive sections of deposit, deposit-group and mine pages: names, country and province, map
// sheets, deposit type, status, mineralogy, shape with its dimensions, comments, links to other
// databases, the linked deposits, groups and mines, and a mine's owners.
#include <QStringList>
#include "query/html/citations.h"

namespace tessik {

class DescriptiveSections : public SectionBuilder {
public:
    explicit DescriptiveSections(PageContext& context) : SectionBuilder(context), m_citations(context) {}

    QString FormatNames(const QString& table, const QString& keyValue, const QString& separator, const QString& keyColumn);
    QString FormatCountryProvince(const QString& table, const QString& keyValue, const QString& separator,
                                  const QString& keyColumn);
    QString FormatMapSheets(const QString& table, const QString& keyValue, const QString& separator,
                            const QString& keyColumn);
    QString FormatDepositType(const QString& table, const QString& keyValue, const QString& separator,
                              const QString& keyColumn);
    QString FormatDepositStatus(const QString& table, const QString& keyValue, const QString& separator,
                                const QString& keyColumn);
    QString FormatMineralogy(const QString& table, const QString& keyValue, const QString& separator,
                             const QString& keyColumn);
    QString FormatGeneralShape(const QString& table, const QString& keyValue, const QString& separator,
                               const QString& keyColumn);
    QString FormatShapeDimensions(const QString& table, const QString& keyValue, const QString& parentRankColumn,
                                  const QString& parentRank, const QString& separator, const QString& keyColumn);
    QString FormatComments(const QString& table, const QString& keyValue, const QString& separator,
                           const QString& keyColumn);
    QString FormatCrossLinks(const QString& table, const QString& keyValue, const QString& separator,
                             const QString& keyColumn);

    // Append one entry per linked record with a rank-1 name row to the caller's parallel lists, in
    // ascending number; the lists are never cleared.
    void ListLinkedDeposits(const QString& linkTable, const QString& keyValue, QStringList& numbers,
                            QStringList& locations, QStringList& names, const QString& keyColumn);
    void ListLinkedGroups(const QString& linkTable, const QString& keyValue, QStringList& numbers,
                          QStringList& locations, QStringList& names, const QString& keyColumn);
    void ListLinkedMines(const QString& keyValue, QStringList& numbers, QStringList& names);

    QString FormatMineOwners(const QString& keyValue, const QString& separator);

private:
    void listLinked(const char* key, const char* name, const QString& nameTable, const QString& geolTable,
                    const QString& linkTable, const QString& keyValue, QStringList& numbers, QStringList& locations,
                    QStringList& names, const QString& keyColumn);

    Citations m_citations;
};

} // namespace tessik
