#pragma once
// The query data module: what the query program keeps in memory about the open database once an
// entity is chosen: the entity's summary rows, the selected records of the main grid, copies of the
// metadata tables, the geological age list, the run-time datasets and the page captions.
#include <array>
#include <memory>
#include <utility>
#include <vector>
#include <QObject>
#include <QString>
#include "platform/data/DataSource.h"
#include "platform/data/MemDataset.h"
#include "query/core/pagecaptions.h"
#include "query/core/searchtree.h"

namespace vandra::ui {
class Progress;
}

namespace tessik {

class TdmGlobalC;

class TdmQuery : public QObject {
    Q_OBJECT
public:
    explicit TdmQuery(QObject* parent = nullptr);
    ~TdmQuery() override;

    // Fills the module for the chosen entity ("DG" or "DP", key field and database name from the
    // program values). On an error nothing of the module changes.
    void LoadSummaryAndMetadata(const QString& entityCode, TdmGlobalC& global, vandra::ui::Progress* progress);
    // Replaces the selected records by the summary rows whose keys occur in keySet (its first index
    // field, else its first field, holds the entity key); each key once; ordered by country and names.
    void FillSelected(vandra::data::Dataset& keySet);
    // Sets the page captions: the defaults, replaced by the rows of tk_captions when tabledoc lists it.
    void LoadPageCaptions(TdmGlobalC& global);
    // Reset All: frees the run-time datasets, the summary and selected records, the search tree and
    // the age lookup (so that the next database is not read with this one's ages).
    void FreeSummary();
    // The entity's tables as the database tree shows them, built from the metadata copies on first use
    // after each load (entity values from the program values).
    const SearchTree& SearchTables();

    // The caption of a key; ekey "ALL" for most. Empty for a key the set lacks.
    QString PageCaption(const QString& fieldName, const QString& ekey = QStringLiteral("ALL")) const;

    vandra::data::MemDataset* cdsSummary() const { return m_summary.get(); }
    vandra::data::MemDataset* cdsSelected() const { return m_selected.get(); }
    int SelectedCount() const { return m_selectedCount; }
    void SetSelectedCount(int count) { m_selectedCount = count; }
    int SummaryRecordCount() const { return m_summaryRecordCount; }

    // Run-time datasets by name; the module owns them.
    void RegisterTempDataSet(const QString& name, std::unique_ptr<vandra::data::MemDataset> dataset);
    bool TempDataSetExists(const QString& name) const { return TempDataSetIndex(name) >= 0; }
    int TempDataSetIndex(const QString& name) const;
    vandra::data::MemDataset& TempDataSet(int index) const { return *m_tempDataSets.at(size_t(index)).second; }
    void FreeTempDataSet(const QString& name);
    void FreeTempDataSets();

    vandra::data::MemDataset cdsEntities, cdsTabledoc, cdsColumndoc, cdsAgetsma;
    vandra::data::DataSource dsColumndoc, dsAgetsma, dsQSummary, dsConditionTable;

private:
    std::unique_ptr<vandra::data::MemDataset> m_summary;
    std::unique_ptr<vandra::data::MemDataset> m_selected;
    int m_selectedCount = 0;
    int m_summaryRecordCount = 0;
    std::unique_ptr<SearchTree> m_searchTree;
    std::array<QString, PageCaptionCount> m_pageCaptions;
    std::vector<std::pair<QString, std::unique_ptr<vandra::data::MemDataset>>> m_tempDataSets;
};

// "dg_summary" or "dp_summary"; DataError for any other entity code.
QString summaryTableName(const QString& entityCode);

} // namespace tessik
