#pragma once
// What every check of the tools shares: the report it writes to, the result of one check block, and
// reading the rows of a fixed query.
#include <functional>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include "platform/data/Connection.h"
#include "platform/ui/Progress.h"

namespace vandra::data {
class Statement;
}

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

using vandra::ui::ProgressSteps;

// The rows of a query as texts (NULL as empty text); sql lines are joined by line breaks, parameters
// ":name" are bound from params in order of first appearance.
QList<QStringList> queryRows(vandra::data::Connection& connection, const QStringList& sql,
                             const QVariantList& params = {});
// The first column of queryRows.
QStringList queryColumn(vandra::data::Connection& connection, const QStringList& sql,
                        const QVariantList& params = {});

// Calls onRow for each row of the query as it is read; params bind its positional parameters (?).
void forEachRow(const vandra::data::Connection& connection, const QString& sql,
                const std::function<void(const vandra::data::Statement&)>& onRow, const QVariantList& params = {});
// Whether the query gives a row.
bool hasRow(const vandra::data::Connection& connection, const QString& sql, const QVariantList& params = {});
// The first column of the query's last row as a number (a count); 0 when there is no row.
qlonglong countOf(const vandra::data::Connection& connection, const QString& sql, const QVariantList& params = {});

// Format("Errors found: %d", count).
QString errorsFoundLine(int count);

} // namespace vnxtools
