#pragma once
// The statements of one generation: each prepared once and run again, with new parameters, for every
// page. The generation holds it inside its read transaction and ends it before that transaction ends;
// while it lives, the builders of its context run their statements through it.
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include "query/html/sectionkit.h"

namespace tessik {

class PageContext;

class PageStatements {
public:
    explicit PageStatements(PageContext& context);  // attaches itself to the context
    ~PageStatements();                              // detaches itself
    PageStatements(const PageStatements&) = delete;
    PageStatements& operator=(const PageStatements&) = delete;

    // The rows of a statement with positional parameters (?), prepared on its first run; those of a
    // statement without parameters are read once for the generation.
    SectionRows rows(const QString& sql, const QVariantList& params);

    // The keys of a batch, replacing its last keys and the rows read for them. At most MaxBatchKeys
    // are kept: the rows of the others are read alone.
    static constexpr qsizetype MaxBatchKeys = 4096;
    void setBatch(PageBatch batch, const QList<qlonglong>& keys);
    // The rows of the keys in the statement's order (see KeyedRows).
    SectionRows keyedRows(const KeyedSelect& select, PageBatch batch, const QList<qlonglong>& keys);

    // False when no row of the table holds the key in the key column, so that a statement that selects
    // by that key would read none. The keys of a table are read on its first use: the read
    // transaction keeps them as they are for the whole generation.
    bool mayHaveRows(const QString& table, const QString& keyColumn, qlonglong key);

    // The rows of a statement prepared for this run alone (builders used outside a generation).
    static SectionRows runOnce(PageContext& context, const QString& sql, const QVariantList& params);

private:
    struct Prepared;

    // The keys of a table's key column.
    class KeySet {
    public:
        explicit KeySet(std::vector<qlonglong> keys);
        bool contains(qlonglong key) const;

    private:
        std::vector<qlonglong> m_sorted;  // sparse keys
        qlonglong m_first = 0;            // dense keys: a bit per number from the first
        std::vector<bool> m_bits;
    };

    // The rows of one keyed select for every key of a batch: all of them in the statement's order and
    // the positions of each key's rows among them.
    struct BatchRows {
        SectionRows rows;
        QHash<qlonglong, QList<qsizetype>> positions;
    };
    struct Batch {
        QList<qlonglong> keys;
        QSet<qlonglong> members;
        std::unordered_map<QString, BatchRows> rows;  // by the parts of the keyed select
    };

    Prepared& prepared(const QString& sql);

    PageContext& m_ctx;
    std::unordered_map<QString, std::unique_ptr<Prepared>> m_prepared;
    std::array<Batch, 2> m_batches;
    std::unordered_map<QString, std::unordered_map<QString, KeySet>> m_keys;  // by table, key column
};

} // namespace tessik
