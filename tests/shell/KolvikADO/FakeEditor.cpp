/*
 * Carries out the editor handlers directly on the data module's tables, with the table and key
 * names taken from the ServerSide given at construction. A handler that changes or reloads
 * something first adds its name to the log, so even one that then throws has left its trace. The
 * two coordinate exits share splitDecimal, and they and the position stamp call failHere once
 * fields have been set, so a chosen failure finds a half-done edit.
 */
#include "FakeEditor.h"
#include <cmath>
#include "platform/data/Errors.h"
#include "platform/data/Table.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"

namespace kolvik::test {

using vandra::data::Table;

Table& FakeEditor::master() const
{
    return m_dm.table(m_side.masterTable);
}

void FakeEditor::failHere(const QString& handler) const
{
    if (failIn == handler)
        throw vandra::data::DatabaseError(QStringLiteral("disk I/O error in %1").arg(handler));
}

bool FakeEditor::InsertRecord()
{
    log << QStringLiteral("InsertRecord");
    // The hook runs before cancelInsert is read, so it can itself set the switch. The key is asked
    // for only after both, so a cancelled insert takes none and leaves the table alone.
    if (duringInsert)
        duringInsert();
    if (cancelInsert)
        return false;
    const int key = m_dm.NextId(m_side.masterTable, m_side.keyColumn);
    Table& table = master();
    table.Append();
    table.FieldByName(m_side.keyColumn)->SetAsInteger(key);
    table.Post();
    return true;
}

void FakeEditor::DeleteRecord()
{
    // The key has to be read before the delete, while the record is still the current one.
    log << QStringLiteral("DeleteRecord %1").arg(master().FieldByName(m_side.keyColumn)->AsInteger());
    master().Delete();
}

void FakeEditor::RefreshRecord()
{
    log << QStringLiteral("RefreshRecord");
    master().Refresh();
}

bool FakeEditor::FilterActive() const
{
    return master().Filtered();
}

void FakeEditor::RemoveFilter()
{
    log << QStringLiteral("RemoveFilter");
    master().SetFiltered(false);
}

// The sign goes into the letter alone: -110.5 with letters "EW" gives 110 and W, while 52.25 with
// "NS" gives 52 and N. Zero takes the first letter. There is no Edit or Post here, both are left
// to the caller.
void FakeEditor::splitDecimal(const QString& decimal, const QString& degrees, const QString& letter,
                              const QString& letters)
{
    Table& table = master();
    const double value = table.FieldByName(decimal)->AsFloat();
    table.FieldByName(degrees)->SetAsInteger(int(std::trunc(std::abs(value))));
    table.FieldByName(letter)->SetAsString(letters.at(value < 0 ? 1 : 0));
}

void FakeEditor::LongitudeExit()
{
    log << QStringLiteral("LongitudeExit");
    splitDecimal(QStringLiteral("LONGDD"), QStringLiteral("LONGDEG"), QStringLiteral("EW"), QStringLiteral("EW"));
    failHere(QStringLiteral("LongitudeExit"));
}

void FakeEditor::LatitudeExit()
{
    log << QStringLiteral("LatitudeExit");
    splitDecimal(QStringLiteral("LATDD"), QStringLiteral("LATDEG"), QStringLiteral("NS"), QStringLiteral("NS"));
    failHere(QStringLiteral("LatitudeExit"));
}

// The next rank is one above the highest stored for this key; with no rows yet the maximum
// converts to 0 and the first rank is 1. The new row is left unposted for the caller to fill in.
void FakeEditor::AppendDetailRecord(Table& table, Table& master, const QString& keyColumn)
{
    log << QStringLiteral("AppendDetailRecord %1").arg(table.TableName());
    const QVariant key = master.FieldByName(keyColumn)->Value();
    const int maxRank = m_dm.Database1
                            .scalar(QStringLiteral("select max(RANK) from %1 where %2 = ?").arg(table.TableName(), keyColumn),
                                    {key})
                            .toInt();
    table.Append();
    table.FieldByName(keyColumn)->SetValue(key);
    table.FieldByName(QStringLiteral("RANK"))->SetAsInteger(maxRank + 1);
}

void FakeEditor::StampDigitizedPosition(int key, int rank, int epsg)
{
    log << QStringLiteral("StampDigitizedPosition %1 %2 %3").arg(key).arg(rank).arg(epsg);
    const QString name =
        m_dm.Database1.scalar(QStringLiteral("select COORD_REFSYSNAME from EPSG_Canada where DIGITIZED_EPSG = ?"), {epsg})
            .toString();
    Table& digitized = m_dm.table(m_side.digitizedTable);
    // A missing position throws before Edit, so nothing is left half changed.
    if (!digitized.Locate(m_side.keyColumn + QStringLiteral(";RANK"), QVariantList{key, rank}))
        throw vandra::data::DataError(QStringLiteral("no position %1/%2").arg(key).arg(rank));
    digitized.Edit();
    // A position that isn't first is moved to the front: it takes rank 0 here, and the renumbering
    // below makes that 1.
    if (rank > 1)
        digitized.FieldByName(QStringLiteral("RANK"))->SetAsInteger(0);
    digitized.FieldByName(QStringLiteral("COORD_REFSYSNAME"))->SetAsString(name);
    digitized.FieldByName(QStringLiteral("WHO"))->SetAsString(UserInitials);
    // Throwing here skips both the Post and the renumbering, with the record still in edit.
    failHere(QStringLiteral("StampDigitizedPosition"));
    digitized.Post();
    if (rank > 1) {  // 0, 1, 2... become 1, 2, 3...
        const QString sql = QStringLiteral("update %1 set RANK = %3 where %2 = ?").arg(m_side.digitizedTable, m_side.keyColumn);
        // Two passes through negative numbers, so that no row takes a rank another still holds: 0,
        // 1, 2 become -1, -2, -3 and then 1, 2, 3. The row must be posted by now, because the
        // updates work on the database, and the Refresh brings their result back into the table.
        m_dm.Database1.execute(sql.arg(QStringLiteral("-(RANK + 1)")), {key});
        m_dm.Database1.execute(sql.arg(QStringLiteral("-RANK")), {key});
        digitized.Refresh();
    }
}

} // namespace kolvik::test
