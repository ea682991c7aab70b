/*
 * Computes keys, counts and deletions for a master record from the table and column names in its
 * FrameSide, so both editors share the same SQL. Reads go through the shared query FindStuff, one
 * at a time; the delete goes straight to the connection.
 */
#include "shell/deposit_editors/MasterRecords.h"

#include <QScopeGuard>
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "shell/core/dmglobal.h"

namespace kolvik {
namespace {

int scratchInteger(TdmGlobal& dm, const QStringList& sql, const QString& column)
{
    vandra::data::Query& query = *dm.FindStuff;
    query.Close();
    query.SetSQL(sql);
    query.Open();
    const auto close = qScopeGuard([&] { query.Close(); });
    return query.FieldByName(column)->AsInteger();
}

} // namespace

// The key is not reserved: with a largest key of 41, every call gives 42 until a row with a higher
// key is stored.
int NextMasterKey(TdmGlobal& dm, const FrameSide& frame)
{
    const QString key = frame.side->keyColumn;
    return scratchInteger(dm, {"select max(" + key + ") ", "as MAX" + key + " from " + frame.side->masterTable},
                          "MAX" + key)
         + 1;
}

std::optional<int> StartingValue(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12; "0", "-3", "1.5" and empty text give none.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

QList<int> CountReferrers(TdmGlobal& dm, const FrameSide& frame, int key)
{
    const QString column = frame.side->keyColumn;
    QList<int> counts;
    for (const QString& table : frame.referrers)
        counts << scratchInteger(dm,
                                 {"select count(" + column + ") as N from " + table + " ",
                                  "where " + column + " = " + QString::number(key)},
                                 "N");
    return counts;
}

void DeleteMasterRecord(TdmGlobal& dm, const FrameSide& frame, int key)
{
    vandra::data::Connection& connection = dm.Database1;
    const QString column = connection.quoteName(frame.side->keyColumn);
    // Leaving before commit(), as when a delete throws, undoes the deletes already made.
    vandra::data::Transaction transaction(connection);
    for (const QString& table : frame.deletionOrder)
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(connection.quoteName(table), column),
                           {key});
    transaction.commit();
}

} // namespace kolvik
