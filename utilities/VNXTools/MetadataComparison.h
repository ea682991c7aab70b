#pragma once
// The comparison of a database's metadata tables with those of a master database: for entities,
// tabledoc, columndoc and links, the rows whose compared columns differ, the master rows the target
// lacks and the target rows the master lacks. Reads both databases, writes to neither.
#include <QList>
#include <QStringList>
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// How one metadata table is compared. The line patterns take %s arguments: the mismatch line the
// column, the shownKey values, the master and the target value; the missing and extra lines the key.
struct ComparedTable {
    QString table;
    QStringList key;        // the columns rows are matched by
    QStringList shownKey;   // the key columns a mismatch line names
    QStringList columns;    // compared, in this order
    QString mismatchLine;
    QString missingLine;
    QString extraLine;
};

// entities, tabledoc, columndoc and links, in the order they are compared.
const QList<ComparedTable>& comparedTables();

// One table compared row by row: values as text (NULL as empty), exact, case included; keys matched
// exactly too. Ends with "Errors found: %d" and "Extras found: %d". Throws data::DataError when either
// database lacks the table or one of its columns.
CheckResult compareTable(vandra::data::Connection& target, vandra::data::Connection& master,
                         const ComparedTable& table, vandra::ui::Progress& progress);

// All four comparisons, each block introduced by "Comparing %s against master database ..." and
// followed by an empty line.
void compareMetadata(vandra::data::Connection& target, vandra::data::Connection& master,
                     vandra::ui::Progress& progress, Report& report);

} // namespace vnxtools
