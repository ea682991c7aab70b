#pragma once
// Rows to write into one table: column names and, per row, the values in that order. Yes/no values are
// held as bool and stored in the database's own form when written.
#include <QList>
#include <QStringList>
#include <QVariant>

namespace vandra::schema {

struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

} // namespace vandra::schema
