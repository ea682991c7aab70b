/*
 * Keeps the ranks of a record's detail and citation rows, and counts and deletes the rows that
 * hang on a record. A rank operation works on a Scope, the columns and values that pick out one
 * rank sequence, which serves both the SQL aggregates and the search for a row in the open table.
 * The aggregates are separate statements that read stored rows, so maxOf posts an edited row
 * before asking. Ranks are then written through RankChange, while moves and renumbering hold the
 * table's controls still. Table and column names come from the RecordSide given at construction,
 * so the same code serves different kinds of record.
 */
#include "shell/record_editors/RankedDetails.h"

#include <algorithm>
#include <QScopeGuard>
#include <QWidget>
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StatusBar.h"
#include "shell/core/dmglobal.h"
#include "shell/deposit_editors/RankChange.h"
#include "shell/record_editors/EditorCommon.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

const QString firstCannotMoveUp = QStringLiteral("The first record cannot be moved up!");
const QString lastCannotMoveDown = QStringLiteral("The last record cannot be moved down!");
const QString nothingToRenumber = QStringLiteral("Nothing to renumber...");
const QString noNeedToRenumber = QStringLiteral("No need to renumber!");
const QString noReference = QStringLiteral("There is no reference for this record");

// A closed table counts as having no row; Active is tested first, so IsEmpty is asked only of an
// open one.
bool hasNoRow(const Table& table)
{
    return !table.Active() || table.IsEmpty();
}

QVariant rankOf(const Table& table)
{
    return table.FieldByName("RANK")->Value();
}

// A stored row being edited is posted; a new one is left alone (it cannot be stored without its rank).
void postEditedRow(Table& table)
{
    if (table.State() == DatasetState::Edit && table.Modified())
        table.Post();
}

// Keeps the table's controls still while an operation walks its rows; reattached however it ends.
// The combo machinery needs only the status bar that shows the hints.
EditorSide comboSide(const RecordSide& side)
{
    EditorSide combos;
    combos.statusBar = side.statusBar;
    return combos;
}

// Keep the result in a named variable: the guard turns the controls on again when it is destroyed,
// so a discarded result would do so at once. It refers to the table, which must outlive it.
auto controlsStill(Table& table)
{
    table.DisableControls();
    return qScopeGuard([&table] { table.EnableControls(); });
}

} // namespace

// For a detail of a mine this gives " where MINENO = ?", for a citation " where MINENO = ? and
// REFNO = ?". The placeholders follow the order of fields, so values must be kept in that same
// order.
QString RankedDetails::Scope::where() const
{
    QStringList conditions;
    for (const QString& field : fields)
        conditions << field + " = ?";
    return " where " + conditions.join(" and ");
}

// Pairs with at(): the fields "MINENO;REFNO;RANK" go with the values {key, reference, rank}, RANK
// last in both.
QString RankedDetails::Scope::locateFields() const
{
    return (fields + QStringList{"RANK"}).join(';');
}

QVariantList RankedDetails::Scope::at(int rank) const
{
    return values + QVariantList{rank};
}

// The side is held by reference and must outlive this object. m_comboSide is declared before
// m_combos in the class, so it is filled in by the time m_combos is built from it.
RankedDetails::RankedDetails(TdmGlobal& dm, const RecordSide& side, QWidget& editor,
                             std::function<void()> focusReference)
    : m_dm(dm), m_side(side), m_editor(editor), m_focusReference(std::move(focusReference)),
      m_comboSide(comboSide(side)), m_combos(dm, m_comboSide, editor)
{
}

Table& RankedDetails::master() const
{
    return m_dm.table(m_side.masterTable);
}

Table& RankedDetails::citations() const
{
    return m_dm.table(m_side.citationTable);
}

int RankedDetails::key() const
{
    const Table& record = master();
    return hasNoRow(record) ? 0 : record.FieldByName(m_side.keyColumn)->AsInteger();
}

// Takes the key from the detail's own current row, so callers check first that there is one.
RankedDetails::Scope RankedDetails::detailScope(const Table& table) const
{
    return {{m_side.keyColumn}, {table.FieldByName(m_side.keyColumn)->AsInteger()}};
}

// Accepts a citation row or the master record, because the key column and REFNO are read by name
// from whichever is passed.
RankedDetails::Scope RankedDetails::citationScope(const Table& rowsOrMaster) const
{
    return {{m_side.keyColumn, "REFNO"},
            {rowsOrMaster.FieldByName(m_side.keyColumn)->AsInteger(), rowsOrMaster.FieldByName("REFNO")->AsInteger()}};
}

// One row of aggregates over RANK ("min", "max", "count") of the scope's rows.
QVariantList RankedDetails::aggregate(const Table& table, const Scope& scope, const QStringList& functions)
{
    QStringList columns;
    for (const QString& function : functions)
        columns << function + "(RANK)";
    vandra::data::Statement statement(m_dm.Database1,
                                      "select " + columns.join(", ") + " from " + table.TableName() + scope.where());
    for (int i = 0; i < scope.values.size(); ++i)
        statement.bind(i, scope.values.at(i));
    statement.exec();
    // The result has one value per function even if no row was read, so callers may index it
    // directly. In SQL, min and max over no ranks give null, and count(RANK) leaves out rows whose
    // rank is null.
    QVariantList values;
    const bool read = statement.next();
    for (int i = 0; i < functions.size(); ++i)
        values << (read ? statement.value(i) : QVariant());
    statement.finish();
    return values;
}

// The edited row is posted first, or the query would miss a rank changed but not yet stored.
// Without any rank the answer is 0, which makes the first rank handed out 1.
int RankedDetails::maxOf(Table& table, const Scope& scope)
{
    postEditedRow(table);
    const QVariant max = aggregate(table, scope, {"max"}).at(0);
    return max.isNull() ? 0 : max.toInt();
}

int RankedDetails::GetMaxRank(Table& table, int key)
{
    return maxOf(table, {{m_side.keyColumn}, {key}});
}

void RankedDetails::initRank(Table& table, int maxRank)
{
    RankChange::giveRank(m_dm, table, maxRank + 1);
}

void RankedDetails::InitDetailRank(Table& detail, const QString& keyColumn, Table& master)
{
    if (hasNoRow(master) || !detail.Active())
        return;
    const vandra::data::Field* masterKey = master.FieldByName(keyColumn);
    if (masterKey->IsNull() || masterKey->AsInteger() == 0)
        return;
    // A rank of 0 counts as missing here and is replaced; InitRefxRank below replaces only a null
    // rank.
    if (!detail.IsEmpty() && !rankOf(detail).isNull() && rankOf(detail).toInt() != 0)
        return;
    initRank(detail, GetMaxRank(detail, masterKey->AsInteger()));
}

void RankedDetails::InitRefxRank()
{
    const Table& record = master();
    // A citation's rank sequence is defined by the record's REFNO, so without one there is nothing
    // to number within. The user is told and, if a callback was given, sent to the reference
    // button.
    if (hasNoRow(record) || record.FieldByName("REFNO")->IsNull()) {
        vandra::ui::dialogs().warning(noReference);
        if (m_focusReference)
            m_focusReference();
        return;
    }
    Table& rows = citations();
    if (!rows.Active() || (!rows.IsEmpty() && !rankOf(rows).isNull()))
        return;
    // The scope comes from the master record, not from the citation row that is still being filled
    // in.
    initRank(rows, maxOf(rows, citationScope(record)));
    for (const QString& flag : m_side.citationFlags)
        rows.FieldByName(flag)->SetAsBoolean(false);
}

void RankedDetails::locate(Table& table, const Scope& scope, int rank)
{
    // Throwing leaves the caller before it reaches commit, so a half-done exchange is not kept.
    if (!table.Locate(scope.locateFields(), scope.at(rank)))
        throw vandra::data::DataError(
            QStringLiteral("%1: the row of rank %2 is no longer there").arg(table.TableName()).arg(rank));
}

// Steps the cursor one row, reads the rank and steps back. An unchanged bookmark means the cursor
// could not move, and gives nullopt. A neighbour that exists but has no rank gives a null QVariant
// instead, so callers must test for both.
std::optional<QVariant> RankedDetails::neighbourRank(Table& table, bool below)
{
    const vandra::data::Bookmark here = table.GetBookmark();
    if (below)
        table.Next();
    else
        table.Prior();
    const bool moved = table.GetBookmark() != here;
    const QVariant rank = rankOf(table);
    table.GotoBookmark(here);
    if (!moved)
        return std::nullopt;
    return rank;
}

// Exchanges the current row's rank with its neighbour's. The moving row waits at a rank below every
// rank of the list, so that the key stays unique at every step whatever ranks the list holds.
void RankedDetails::exchange(Table& table, const Scope& scope, int neighbour, bool locateMoved)
{
    RankChange change(m_dm, table);
    const int rank = rankOf(table).toInt();
    const QVariant lowest = aggregate(table, scope, {"min"}).at(0);
    // The parking rank is below both 0 and the lowest stored rank: a lowest of 1 gives min(1, 0) -
    // 1 = -1, and a lowest of -4 gives -5.
    const int parking = std::min(lowest.isNull() ? 0 : lowest.toInt(), 0) - 1;
    change.setRank(parking);
    // Moving rank 3 up past rank 2 in a list starting at 1: the moving row goes to -1, the
    // neighbour from 2 to 3, then the parked row from -1 to 2. Each row is found by the rank it
    // holds at that moment, so the order of these steps matters.
    locate(table, scope, neighbour);
    change.setRank(rank);
    locate(table, scope, parking);
    change.setRank(neighbour);
    change.commit();
    if (locateMoved)
        table.Locate(scope.locateFields(), scope.at(neighbour));
}

// Up refuses on rank 1, and also next to a row of rank 0 or below or without a rank: such a row
// cannot give its rank to the moving row. A first row of a higher rank stays as it is.
bool RankedDetails::moveUp(Table& table, const Scope& scope, bool locateMoved)
{
    if (rankOf(table).toInt() == 1) {
        vandra::ui::dialogs().showMessage(firstCannotMoveUp);
        return false;
    }
    const std::optional<QVariant> above = neighbourRank(table, false);
    if (!above)
        return false;
    if (above->isNull() || above->toInt() <= 0) {
        vandra::ui::dialogs().showMessage(firstCannotMoveUp);
        return false;
    }
    exchange(table, scope, above->toInt(), locateMoved);
    return true;
}

bool RankedDetails::MoveRecordUp(Table& table)
{
    if (hasNoRow(table) || rankOf(table).isNull())
        return false;
    postIfModified(table);
    const auto still = controlsStill(table);
    return moveUp(table, detailScope(table), true);
}

bool RankedDetails::MoveRecordDown(Table& table)
{
    if (hasNoRow(table) || rankOf(table).isNull())
        return false;
    // Scope and rank are taken before the posting below and stay fixed for the rest of the move.
    const Scope scope = detailScope(table);
    const int rank = rankOf(table).toInt();
    // With the flag off, maxOf below still posts an edited stored row, but leaves a newly inserted
    // one alone.
    if (m_side.moveDownPostsAnyChange)
        postIfModified(table);
    // The end of the list is judged by the largest stored rank, not by the cursor's position.
    if (rank == maxOf(table, scope)) {
        vandra::ui::dialogs().showMessage(lastCannotMoveDown);
        return false;
    }
    const auto still = controlsStill(table);
    const std::optional<QVariant> below = neighbourRank(table, true);
    if (!below || below->isNull())
        return false;
    exchange(table, scope, below->toInt(), true);
    return true;
}

bool RankedDetails::MoveRefxUp()
{
    Table& rows = citations();
    if (hasNoRow(rows) || rankOf(rows).isNull())
        return false;
    postIfModified(rows);
    const auto still = controlsStill(rows);
    // Declared after the controls guard and therefore run before it: the table is closed and
    // reopened while the controls are still off. It also runs when moveUp refuses the move.
    const auto reopen = qScopeGuard([this, &rows] {
        if (m_side.citationMoveReopens) {
            rows.Close();
            rows.Open();
        }
    });
    return moveUp(rows, citationScope(rows), false);
}

bool RankedDetails::MoveRefxDown()
{
    Table& rows = citations();
    if (hasNoRow(rows) || rankOf(rows).isNull())
        return false;
    const Scope scope = citationScope(rows);
    const int rank = rankOf(rows).toInt();
    postIfModified(rows);
    if (rank == maxOf(rows, scope)) {
        vandra::ui::dialogs().showMessage(lastCannotMoveDown);
        return false;
    }
    const auto still = controlsStill(rows);
    // Set up only after the check for the last row, so that refusal leaves the table open as it
    // was.
    const auto reopen = qScopeGuard([this, &rows] {
        if (m_side.citationMoveReopens) {
            rows.Close();
            rows.Open();
        }
    });
    const std::optional<QVariant> below = neighbourRank(rows, true);
    if (!below || below->isNull())
        return false;
    exchange(rows, scope, below->toInt(), false);
    return true;
}

// The scope's rows to 1..N, by the rank change's renumbering walk. Rows without a rank are not counted.
bool RankedDetails::renumber(Table& table, const Scope& scope)
{
    const QVariantList found = aggregate(table, scope, {"min", "max", "count"});
    if (found.at(0).isNull() || found.at(1).isNull()) {
        if (!m_side.quietWhenNothingToRenumber)
            vandra::ui::dialogs().showMessage(nothingToRenumber);
        return false;
    }
    int low = found.at(0).toInt();
    int high = found.at(1).toInt();
    const int count = found.at(2).toInt();
    // Ranks are unique within a scope, so a lowest of 1 and a highest equal to the count mean
    // exactly 1..N. Ranks 1, 2, 4 give a highest of 4 but a count of 3, and are renumbered.
    if (low == 1 && high == count) {
        vandra::ui::dialogs().showMessage(noNeedToRenumber);
        return false;
    }
    // The walk gets two callbacks, one that goes to the row of a given rank within this scope and
    // one that reads the current row's rank.
    RankChange(m_dm, table).renumber(low, high, count, [&](int rank) { locate(table, scope, rank); },
                                     [&] { return rankOf(table).toInt(); });
    return true;
}

bool RankedDetails::RenumberRecords(Table& table)
{
    postIfModified(table);
    const auto still = controlsStill(table);
    if (hasNoRow(table))
        return false;
    return renumber(table, detailScope(table));
}

bool RankedDetails::RenumberRefx()
{
    Table& rows = citations();
    postIfModified(rows);
    const auto still = controlsStill(rows);
    if (hasNoRow(rows) || hasNoRow(master()))
        return false;
    // The sequence is that of the master's current record and reference, which is why the master
    // must have a row too.
    return renumber(rows, citationScope(master()));
}

void RankedDetails::ShowOrderedStatus(const QString& name)
{
    Table& doc = *m_dm.tabledoc;
    const bool wasOpen = doc.Active();
    doc.Open();
    const auto restore = qScopeGuard([&] {
        if (!wasOpen)
            doc.Close();
    });
    // The name as the metadata spells it: an exact, case-sensitive match.
    const bool ordered = doc.Locate("TABLENAME", name) && doc.FieldByName("ORDERED")->AsBoolean();
    if (auto* bar = m_editor.findChild<vandra::ui::StatusBar*>(m_side.statusBar))
        bar->setPanelText(1, name + (ordered ? " is ordered" : " is not ordered"));
}

void RankedDetails::FillLookupCombo(vandra::ui::ComboBox& combo, Table& lookupTable, const QString& column)
{
    m_combos.FillLookupCombo(combo, lookupTable, column);
}

void RankedDetails::CheckLookupValue(Table& detail, Table& lookupTable, vandra::ui::ComboBox& combo,
                                     const QString& column)
{
    m_combos.CheckLookupValue(detail, lookupTable, combo, column);
}

void RankedDetails::TypeAhead(vandra::ui::ComboBox& combo)
{
    m_combos.TypeAhead(combo);
}

void RankedDetails::SetLastKey(QChar key)
{
    m_combos.SetLastKey(key);
}

void RankedDetails::DisplayHint()
{
    m_combos.DisplayHint();
}

// Names go into the SQL text, while the key is bound as a value. The referrer {symsrc, REFNO,
// SYMPREFNO} becomes "select count(REFNO) as N from symsrc where SYMPREFNO = ?".
int RankedDetails::CountReferrers(const Referrer& referrer)
{
    return m_dm.Database1
        .scalar(QStringLiteral("select count(%1) as N from %2 where %3 = ?")
                    .arg(referrer.countedColumn, referrer.table, referrer.comparedColumn),
                {key()})
        .toInt();
}

int RankedDetails::CountReferrers(const QString& keyColumn, const QString& table)
{
    return CountReferrers(Referrer{table, keyColumn, m_side.keyColumn});
}

void RankedDetails::DeleteByKey(Table& table)
{
    // Read once, before anything is deleted: when the table is the master itself, deleting its row
    // changes what key() returns.
    const int record = key();
    const bool wasOpen = table.Active();
    table.Open();
    const auto restore = qScopeGuard([&] {
        if (!wasOpen)
            table.Close();
    });
    // Each pass searches again from the key, so the loop does not depend on where the cursor lands
    // after a delete.
    while (table.Locate(m_side.keyColumn, record))
        table.Delete();
}

void RankedDetails::DeleteRecord()
{
    // Kept for the rollback path, which must find the record again after the cursors have moved.
    const int record = key();
    QList<Table*> tables;
    for (const QString& name : m_side.deleteTables)
        tables << &m_dm.table(name);
    vandra::data::Transaction transaction(m_dm.Database1);
    try {
        for (const QString& citing : m_side.citingTables)
            m_dm.Database1.execute(QStringLiteral("delete from %1 where REFNO = ?").arg(citing), {record});
        // DeleteByKey asks the master's current row for the key, so the master has to stay until
        // the end; the sides list it last in deleteTables.
        for (Table* table : std::as_const(tables))
            DeleteByKey(*table);
        transaction.commit();
    } catch (...) {
        try {
            transaction.rollback();
            // The rollback restores the stored rows but not the open tables, so pending edits are
            // cancelled and the rows read again before the master returns to the record.
            for (Table* table : std::as_const(tables)) {
                if (table->State() != DatasetState::Browse && table->Active())
                    table->Cancel();
                if (table->Active())
                    table->Refresh();
            }
            master().Locate(m_side.keyColumn, record);
        } catch (const vandra::data::DataError&) {
            // The error that stopped the delete is the one to report.
        }
        throw;
    }
}

} // namespace kolvik
