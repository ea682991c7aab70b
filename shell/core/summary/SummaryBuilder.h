#pragma once
// Rebuilds the derived tables of a Vandra database: tk_recordcount (rows per documented table) and
// dg_summary / dp_summary (one row per deposit group and deposit), then, where the policy says so, adds
// map-sheet rows to Canadian records that have none. Everything runs on the builder's connection in one
// transaction: a failure leaves the database as it was.
#include <functional>
#include <optional>
#include <QString>
#include "platform/ui/Progress.h"
#include "shell/core/summary/SummaryPolicy.h"

namespace vandra::data {
class Connection;
class Table;
}

namespace kolvik {

class SummaryBuilder {
public:
    // Stamps a new map-sheet row before it is posted (the shell's posting rules); may be empty.
    using RowStamp = std::function<void(vandra::data::Table&)>;

    SummaryBuilder(vandra::data::Connection& connection, const SummaryPolicy& policy,
                   vandra::ui::Progress* progress = nullptr, RowStamp stamp = {});

    // Called with the derived table's name as the step that creates and fills it begins.
    void setStepStart(std::function<void(const QString& table)> stepStart) { m_stepStart = std::move(stepStart); }

    // The whole rebuild, in one transaction. Throws the data layer's errors.
    void Build();

    // The steps, for callers that run them inside their own transaction.
    void BuildRecordCount();
    void BuildSummaryTables();

private:
    struct Entity;
    void dropIfPresent(const QString& table);
    void createSummaryTable(const Entity& entity);
    void FillSummaryTable(const Entity& entity);
    void FillNtsRecords(const Entity& entity);
    // A step over the items that the function counts, when there is a progress to show it.
    std::optional<vandra::ui::ProgressSteps> progressSteps(const std::function<int()>& items) const;

    vandra::data::Connection& m_connection;
    SummaryPolicy m_policy;
    vandra::ui::Progress* m_progress;
    RowStamp m_stamp;
    std::function<void(const QString&)> m_stepStart;
};

} // namespace kolvik
