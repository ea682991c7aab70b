#pragma once
// The production and resource data of deposit, deposit-group and mine pages: per record a summary, a
// nested table of its grades, cut-offs and weights, its citation and the share that belongs to the
// page's record; estimates contained in or added to an estimate are shown nested under it.
#include <QStringList>
#include "query/html/citations.h"

namespace tessik {

class ResourceBlocks : public SectionBuilder {
public:
    explicit ResourceBlocks(PageContext& context) : SectionBuilder(context), m_citations(context) {}

    // The statements the page bodies pass: the records linked through a link table (proddg, proddp,
    // prodmine; resdg, resdp, resmine) to the record keyValue in its key column (DGNO, DEPNO, MINENO).
    // The resource statement leaves contained and added estimates out.
    QStringList ProductionStatement(const QString& linkTable, const QString& keyColumn, const QString& keyValue) const;
    QStringList ResourceStatement(const QString& linkTable, const QString& keyColumn, const QString& keyValue) const;

    QString FormatProductionData(const QStringList& statement, const QString& linkTable, const QString& separator);
    QString FormatResourceData(const QStringList& statement, const QString& linkTable, const QString& keyValue,
                               const QString& separator, const QString& keyColumn);
    // The same blocks for the records linked to the record keyValue, the key bound as a parameter (the
    // form of the entity pages, whose statements are prepared once for the generation).
    QString FormatLinkedProduction(const QString& linkTable, const QString& keyColumn, const QString& keyValue,
                                   const QString& separator);
    QString FormatLinkedResources(const QString& linkTable, const QString& keyColumn, const QString& keyValue,
                                  const QString& separator);
    QString FormatContainedResources(const QString& linkTable, const QString& keyValue, const QString& mainNumber,
                                     const QString& separator, const QString& keyColumn);
    QString FormatAddedResources(const QString& linkTable, const QString& keyValue, const QString& mainNumber,
                                 const QString& separator, const QString& keyColumn);

    QString FormatProductionGrades(const QString& number, const QString& separator);
    QString FormatProductionWeights(const QString& number, const QString& separator);
    QString FormatResourceGrades(const QString& number, const QString& separator);
    QString FormatResourceCutoffs(const QString& number, const QString& separator);
    QString FormatResourceWeights(const QString& number, const QString& separator);

    static QString DisclaimerBox();

    struct Summary {
        QString markup;       // the wrapped summary
        bool tonnage = false; // whether the tonnage part was written
    };

private:
    // The resource statement with the key as given (a number, or "?" for a parameter).
    QStringList resourceLines(const QString& linkTable, const QString& keyColumn, const QString& key) const;
    QString productionData(const QString& sql, const QVariantList& params, const QString& linkTable,
                           const QString& separator);
    QString resourceData(const QString& sql, const QVariantList& params, const QString& linkTable,
                         const QString& keyValue, const QString& separator, const QString& keyColumn);
    struct ListTable {
        const char* table;
        const char* valueColumn;
        const char* unitsColumn;
        const char* keyColumn;
    };
    QString measureList(const ListTable& list, const QString& number, const QString& separator);
    Summary productionSummary(const SectionRow& row) const;
    Summary resourceSummary(const SectionRow& row) const;
    QString yesNo(const SectionRow& row, const QString& table, const char* column) const;
    QString citation(const QString& table, const SectionRow& row);
    QString proportion(const QString& linkTable, const SectionRow& row) const;
    // The grades, cut-offs and weights of an estimate and its nested table; nested estimates leave the
    // weights row out where a top-level estimate captions it in lower case.
    struct EstimateLists {
        QString grades, cutoffs, weights, table;
    };
    EstimateLists estimateLists(const SectionRow& row, const Summary& summary, const QString& separator, bool nested);
    QString nestedEstimates(const QString& junction, const QString& mainColumn, const QString& linkTable,
                            const QString& keyValue, const QString& mainNumber, const QString& separator,
                            const QString& keyColumn);

    Citations m_citations;
};

} // namespace tessik
