#pragma once
// The second half of a complete page set: a page for every selected record and, when wanted, for the
// deposits that the group pages link to and the mines that the deposit pages link to. Which linked
// pages will be written is settled (both questions asked) before any page is written, so that a page
// links only to pages of the set.
#include <functional>
#include <QHash>
#include <QList>
#include <QString>
#include "query/html/sectionkit.h"

class QWidget;

namespace tessik {

class PageContext;
class PageWorkers;

class EntityPages {
public:
    EntityPages(PageContext& context, const QWidget* progressOwner) : m_ctx(context), m_owner(progressOwner) {}

    // Writes every entity page into PageSetDirectory. linkedPages: pages for linked deposits and
    // mines are offered (and linked to once accepted). Throws on a page that cannot be written.
    void GenerateEntityPages(bool linkedPages);

    // Append the body of one page to PageLines.
    void BuildDepositGroupPage(const QString& number);
    void BuildDepositPage(const QString& number, const QString& location, bool linked);
    void BuildMinePage(const QString& number);

private:
    void collectLinkedRecords(bool linkedPages, const QList<qlonglong>& selected);
    // The pages of the same records and links, built on another context (a page thread's).
    EntityPages(const EntityPages& pages, PageContext& context);
    // A page for each key, in batches: the records of a batch, and the references that the cited select
    // gives for them (its REFNO column), are read together; the batches spread over the workers.
    using Page = std::function<void(EntityPages&, qsizetype)>;
    void writePages(PageWorkers& workers, const QString& caption, const QList<qlonglong>& keys, const KeyedSelect& cited,
                    const Page& page);
    void startBatch(const QList<qlonglong>& keys, const KeyedSelect& cited);
    // At the first key of each batch of the keys: that batch is the records whose rows are read together.
    void recordBatchAt(const QList<qlonglong>& keys, qsizetype i);
    void writePage(const QString& fileName, const std::function<void()>& body);
    void summaryTable(const QString& number);
    void contentTable(bool group, const QString& number, const QString& location, bool linked);
    void referenceRow(const QString& caption, const QStringList& refnos);
    // The production and resource rows of the record; a mine page shows no disclaimer at level 3.19.
    void productionAndResourceRows(const QString& productionTable, const QString& resourceTable,
                                   const QString& keyColumn, const QString& number, bool minePage);
    // The caption line and the value cell, when the value is not empty.
    void sectionRow(const QString& captionLine, const QString& value);

    PageContext& m_ctx;
    const QWidget* m_owner;
    bool m_linkDeposits = false;
    bool m_linkMines = false;
    QHash<qlonglong, int> m_selectedRows;  // selected record key -> its row
};

} // namespace tessik
