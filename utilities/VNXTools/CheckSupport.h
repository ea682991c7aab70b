#pragma once
// What every check of the tools shares: the report it writes to, the progress of a step over n items,
// the result of one check block, and reading the rows of a fixed query.
#include <QList>
#include <QStringList>
#include <QVariantList>
#include "platform/data/Connection.h"
#include "platform/ui/Progress.h"

namespace vnxtools {

// Where a tool writes its lines; the window appends them to its report and repaints.
class Report {
public:
    virtual ~Report() = default;
    virtual void write(const QStringList& lines) = 0;
    void write(const QString& line) { write(QStringList{line}); }
};

// One check block: its finding lines, ending with its "Errors found" line (and "Extras found" for a
// comparison), and the counts behind them.
struct CheckResult {
    QStringList lines;
    int errors = 0;
    int extras = 0;
};

// A step over n items on a progress bar: maximum n - 1 (unchanged for n = 0), position 0, one step per
// item, and position 0 again when the step ends, also when it fails.
class ProgressSteps {
public:
    ProgressSteps(vandra::ui::Progress& progress, int items);
    ~ProgressSteps();
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;
    void advance() { m_progress.stepIt(); }

private:
    vandra::ui::Progress& m_progress;
};

// The rows of a query as texts (NULL as empty text); sql lines are joined by line breaks, parameters
// ":name" are bound from params in order of first appearance.
QList<QStringList> queryRows(vandra::data::Connection& connection, const QStringList& sql,
                             const QVariantList& params = {});
// The first column of queryRows.
QStringList queryColumn(vandra::data::Connection& connection, const QStringList& sql,
                        const QVariantList& params = {});

// Format("Errors found: %d", count).
QString errorsFoundLine(int count);

} // namespace vnxtools
