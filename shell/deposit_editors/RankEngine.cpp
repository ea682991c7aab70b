/*
 * Gives detail, sub-detail and citation rows their ranks, moves a row one place and renumbers a
 * list. A Scope, made of key columns and their values, says which rows form one list, and serves
 * both the SQL aggregates and the Locate calls. The aggregates run through the shared query
 * FindStuff and see only stored rows, so pending edits are posted before they are relied on.
 * Changes to stored ranks go through RankChange, which carries dependants along and rolls back on
 * error; message boxes report moves and renumberings that cannot or need not be done.
 */
#include "shell/deposit_editors/RankEngine.h"

#include "platform/data/Errors.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "shell/core/dmglobal.h"
#include "shell/deposit_editors/RankChange.h"

namespace kolvik {

using vandra::data::Dataset;
using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

const QString lastCannotMoveDown = QStringLiteral("The last record cannot be moved down!");
const QString firstCannotMoveUp = QStringLiteral("The first record cannot be moved up!");
const QString nothingToRenumber = QStringLiteral("Nothing to renumber...");
const QString noNeedToRenumber = QStringLiteral("No need to renumber!");
const QString noMasterRecordText = QStringLiteral("There is no master record for this detail record");


// Runs FindStuff over the lines and reads the named columns of its first row; closed again however it ends.
QVariantList readFindStuff(vandra::data::Query& findStuff, const QStringList& lines, const QStringList& columns)
{
    findStuff.Close();
    findStuff.SQL().clear();
    findStuff.SQL() << lines;
    struct Closer {
        vandra::data::Query& query;
        // In place before Open, so the query is closed also when opening or reading throws. The
        // values are copied out before that.
        ~Closer() { query.Close(); }
    } closer{findStuff};
    findStuff.Open();
    QVariantList values;
    // With no row, each column gives a null value, so the result has as many entries as were asked
    // for.
    for (const QString& column : columns)
        values << (findStuff.IsEmpty() ? QVariant() : findStuff.FieldByName(column)->Value());
    return values;
}

// An edit without changes is left as it is, neither posted nor cancelled.
void postIfModified(Dataset& dataset)
{
    if ((dataset.State() == DatasetState::Edit || dataset.State() == DatasetState::Insert) && dataset.Modified())
        dataset.Post();
}

bool hasNoRow(const Dataset& dataset)
{
    return !dataset.Active() || dataset.IsEmpty();
}

int rankOf(const Dataset& dataset)
{
    return dataset.FieldByName("RANK")->AsInteger();
}

// A master key that names a record: not NULL and not 0.
bool hasKey(const Dataset& master, const QString& keyColumn)
{
    if (hasNoRow(master))
        return false;
    const vandra::data::Field* key = master.FieldByName(keyColumn);
    return !key->IsNull() && key->AsInteger() != 0;
}

// A rank of 0 counts as none, so the Init methods for detail and sub-detail rows replace it.
bool hasRank(const Dataset& dataset)
{
    if (dataset.IsEmpty())
        return false;
    const vandra::data::Field* rank = dataset.FieldByName("RANK");
    return !rank->IsNull() && rank->AsInteger() != 0;
}

} // namespace

// RANK goes last, and locateValues adds the rank last as well; the two lists must stay in step.
QString RankEngine::Scope::locateFields() const
{
    return (fields + QStringList{"RANK"}).join(';');
}

QVariant RankEngine::Scope::locateValues(int rank) const
{
    QVariantList values;
    for (int value : this->values)
        values << value;
    values << rank;
    return values;
}

// For DEPNO 7 and REFNO 3 this gives "where DEPNO = 7" and " and REFNO = 3". The values are
// integers, so they need no quoting.
QStringList RankEngine::Scope::condition() const
{
    QStringList lines{"where " + fields.at(0) + " = " + QString::number(values.at(0))};
    for (int i = 1; i < fields.size(); ++i)
        lines << " and " + fields.at(i) + " = " + QString::number(values.at(i));
    return lines;
}

RankEngine::RankEngine(TdmGlobal& dm, const EditorSide& side, std::function<void()> focusMasterNavigator)
    : m_dm(dm), m_side(side), m_focusMasterNavigator(std::move(focusMasterNavigator))
{
}

Table& RankEngine::citations() const
{
    return m_dm.table(m_side.citationTable);
}

Table& RankEngine::referenceLinks() const
{
    return m_dm.table(m_side.referenceLinkTable);
}

RankEngine::Scope RankEngine::detailScope(const Table& table) const
{
    return {{m_side.keyColumn}, {table.FieldByName(m_side.keyColumn)->AsInteger()}};
}

// Sub-detail ranks start anew under each parent rank, so the list is fixed by the master key and
// the parent's rank together.
RankEngine::Scope RankEngine::subScope(const Table& table, const QString& parentRankColumn) const
{
    return {{m_side.keyColumn, parentRankColumn},
            {table.FieldByName(m_side.keyColumn)->AsInteger(), table.FieldByName(parentRankColumn)->AsInteger()}};
}

// The citation rows of the current reference link.
RankEngine::Scope RankEngine::citationScope(const Table& links) const
{
    return {{m_side.keyColumn, "REFNO"},
            {links.FieldByName(m_side.keyColumn)->AsInteger(), links.FieldByName("REFNO")->AsInteger()}};
}

// An existing row being changed is posted first, so that the aggregate sees it; a new row is left alone.
int RankEngine::extremeRank(Table& table, const QString& function, const Scope& scope)
{
    // FindStuff reads the stored rows, not the table's edit buffer.
    if (table.State() == DatasetState::Edit && table.Modified())
        table.Post();
    const QString column = function.toUpper() + "RANK";
    const QVariantList result = readFindStuff(
        *m_dm.FindStuff,
        QStringList{"select " + function + "(RANK) as " + column + ", ",
                    "count(RANK) as NORANK from " + table.TableName() + " "}
            + scope.condition(),
        {column, "NORANK"});
    // count(RANK) leaves out NULL ranks. With none counted the result is 0, which makes the first
    // rank given 1.
    return result.at(1).toInt() != 0 ? result.at(0).toInt() : 0;
}

int RankEngine::maxOf(Table& table, const Scope& scope)
{
    return extremeRank(table, "max", scope);
}

int RankEngine::GetMaxRank(Table& table, int key)
{
    return maxOf(table, {{m_side.keyColumn}, {key}});
}

int RankEngine::GetMinRank(Table& table, int key)
{
    return extremeRank(table, "min", {{m_side.keyColumn}, {key}});
}

int RankEngine::GetMaxSubRank(Table& table, const QString& parentRankColumn, int parentRank, int key)
{
    return maxOf(table, {{m_side.keyColumn, parentRankColumn}, {key, parentRank}});
}

// Entering a control of an empty page starts the page's first row here (Edit appends). A stored row that
// dependants point at is posted with them carried (see RankChange::giveRank); any other stays unposted.
void RankEngine::initRank(Table& table, int maxRank)
{
    // The highest rank plus one puts the row at the end: after 4 comes 5, and in an empty list 1.
    RankChange::giveRank(m_dm, table, maxRank + 1);
}

bool RankEngine::noMasterRecord()
{
    vandra::ui::dialogs().warning(noMasterRecordText);
    if (m_focusMasterNavigator)
        m_focusMasterNavigator();
    return true;
}

void RankEngine::InitDetailRank(Table& table, Table& master, const QString& keyColumn)
{
    // Without a master record this returns silently, unlike InitSubDetailRank, which warns.
    if (!hasKey(master, keyColumn) || !table.Active() || hasRank(table))
        return;
    initRank(table, GetMaxRank(table, master.FieldByName(keyColumn)->AsInteger()));
}

void RankEngine::InitSubDetailRank(Table& table, Table& parent, const QString& parentRankColumn)
{
    // The parent is posted first because the new row's rank is worked out from the parent's key
    // and rank, which must be stored ones.
    if (parent.State() == DatasetState::Edit || parent.State() == DatasetState::Insert)
        parent.Post();
    if (!hasKey(parent, m_side.keyColumn)) {
        noMasterRecord();
        return;
    }
    if (!table.Active() || hasRank(table))
        return;
    initRank(table, GetMaxSubRank(table, parentRankColumn, parent.FieldByName("RANK")->AsInteger(),
                                  parent.FieldByName(m_side.keyColumn)->AsInteger()));
}

// A citation row of rank 0 keeps it; only a row without a rank is given one.
void RankEngine::InitRefxRank()
{
    Table& links = referenceLinks();
    if (!links.Active() || links.Eof()) {
        noMasterRecord();
        return;
    }
    Table& rows = citations();
    // Goes on only for an empty list or a current row whose rank is NULL. hasRank would not do,
    // since it treats 0 as no rank.
    if (!rows.Active() || (!rows.IsEmpty() && !rows.FieldByName("RANK")->IsNull()))
        return;
    // maxOf posts an existing row with changes first; a new row without a rank could not be stored yet.
    initRank(rows, maxOf(rows, citationScope(links)));
    // The row had no rank, so giveRank left it unposted and the flags are stored in the same post.
    for (const QString& flag : m_side.citationFlags)
        rows.FieldByName(flag)->SetAsBoolean(false);
}

void RankEngine::AppendDetailRecord(Table& table, Table& master, const QString& keyColumn)
{
    if (!hasKey(master, keyColumn))
        throw vandra::data::DataError(noMasterRecordText);
    const int key = master.FieldByName(keyColumn)->AsInteger();
    // Read before Append, because it may post a pending edit of the current row, and Append moves
    // to a new one. The new row is left unposted for the caller to fill in.
    const int maxRank = GetMaxRank(table, key);
    table.Append();
    table.FieldByName(keyColumn)->SetAsInteger(key);
    initRank(table, maxRank);
}

// Exchanges the current row's rank with its neighbour's through the neighbour's rank negated. When there
// is no neighbour (the first row moved up), the row is posted three times and keeps its rank.
void RankEngine::exchange(Table& table, const Scope& scope, Direction direction, bool locateMoved)
{
    // Posted first, so that RankChange reads the identity and rank of the stored row.
    table.CheckBrowseMode();
    // Declared before the rank change and so released after it: the controls stay still during a
    // rollback too.
    vandra::data::ControlsHeld still(table);
    RankChange change(m_dm, table);
    const int rank = rankOf(table);
    const vandra::data::Bookmark here = table.GetBookmark();
    if (direction == Direction::Down)
        table.Next();
    else
        table.Prior();
    const int neighbour = rankOf(table);
    table.GotoBookmark(here);
    // With ranks 2 and 3 moved down: the current row goes from 2 to -3, the neighbour from 3 to 2,
    // and the first row from -3 to 3. At no step do the two hold the same rank, which a key
    // containing RANK would refuse.
    change.setRank(-neighbour);
    table.Locate(scope.locateFields(), scope.locateValues(neighbour));
    change.setRank(rank);
    table.Locate(scope.locateFields(), scope.locateValues(-neighbour));
    change.setRank(neighbour);
    change.commit();
    // The commit has refreshed the table, so the moved row is looked up again by its new rank.
    // Callers passing false leave the position to that refresh.
    if (locateMoved)
        table.Locate(scope.locateFields(), scope.locateValues(neighbour));
}

// True also when there is no row to move; false only after the message that the row is already
// last.
bool RankEngine::MoveRecordDown(Table& table)
{
    if (hasNoRow(table))
        return true;
    const Scope scope = detailScope(table);
    if (rankOf(table) == GetMaxRank(table, scope.values.at(0))) {
        vandra::ui::dialogs().showMessage(lastCannotMoveDown);
        return false;
    }
    exchange(table, scope, Direction::Down, true);
    return true;
}

bool RankEngine::MoveRecordUp(Table& table)
{
    if (hasNoRow(table))
        return true;
    // Posted before the scope and rank are read, so both describe the stored row.
    postIfModified(table);
    const Scope scope = detailScope(table);
    if (rankOf(table) == GetMinRank(table, scope.values.at(0))) {
        vandra::ui::dialogs().showMessage(firstCannotMoveUp);
        return false;
    }
    exchange(table, scope, Direction::Up, true);
    return true;
}

void RankEngine::MoveSubRecordDown(Table& table, const QString& parentRankColumn)
{
    if (hasNoRow(table))
        return;
    const Scope scope = subScope(table, parentRankColumn);
    // The order of arguments differs from the scope's: values hold the key first and the parent
    // rank second, while GetMaxSubRank takes the parent rank first.
    if (rankOf(table) == GetMaxSubRank(table, parentRankColumn, scope.values.at(1), scope.values.at(0))) {
        vandra::ui::dialogs().showMessage(lastCannotMoveDown);
        return;
    }
    exchange(table, scope, Direction::Down, false);
}

void RankEngine::MoveSubRecordUp(Table& table, const QString& parentRankColumn)
{
    if (hasNoRow(table))
        return;
    postIfModified(table);
    // The top is taken to be rank 1 here, without a query; MoveRecordUp asks for the lowest rank
    // instead.
    if (rankOf(table) == 1) {
        vandra::ui::dialogs().showMessage(firstCannotMoveUp);
        return;
    }
    exchange(table, subScope(table, parentRankColumn), Direction::Up, false);
}

void RankEngine::MoveRefxDown()
{
    Table& rows = citations();
    if (hasNoRow(rows))
        return;
    postIfModified(rows);
    // Taken from the citation row itself, which carries the master key and REFNO as a link row
    // does.
    const Scope scope = citationScope(rows);
    if (rankOf(rows) == maxOf(rows, scope)) {
        vandra::ui::dialogs().showMessage(lastCannotMoveDown);
        return;
    }
    exchange(rows, scope, Direction::Down, false);
}

void RankEngine::MoveRefxUp()
{
    Table& rows = citations();
    if (hasNoRow(rows))
        return;
    postIfModified(rows);
    if (rankOf(rows) == 1) {
        vandra::ui::dialogs().showMessage(firstCannotMoveUp);
        return;
    }
    exchange(rows, citationScope(rows), Direction::Up, false);
}

// Renumbers the scope's rows to 1..N by the rank change's renumbering walk.
bool RankEngine::renumber(Table& table, const Scope& scope)
{
    QStringList lines{"select ", "min(RANK) as LORANK, ", "max(RANK) as HIRANK, ", "count(RANK) as NORANK ",
                      "from " + table.TableName() + " where " + scope.fields.at(0) + " = ",
                      QString::number(scope.values.at(0))};
    for (int i = 1; i < scope.fields.size(); ++i)
        lines << " and " + scope.fields.at(i) + " = " << QString::number(scope.values.at(i));
    const QVariantList result = readFindStuff(*m_dm.FindStuff, lines, {"LORANK", "HIRANK", "NORANK"});
    // min and max are NULL when no row of the scope has a rank.
    if (result.at(0).isNull() || result.at(1).isNull()) {
        vandra::ui::dialogs().showMessage(nothingToRenumber);
        return false;
    }
    int low = result.at(0).toInt();
    int high = result.at(1).toInt();
    const int count = result.at(2).toInt();
    // Distinct ranks from 1 up to their own count have no gaps. Ranks 1, 2, 4 have high 4 and
    // count 3, so they go on to be renumbered.
    if (low == 1 && high == count) {
        vandra::ui::dialogs().showMessage(noNeedToRenumber);
        return false;
    }
    // The temporary lives until the statement ends. Its renumber() commits; if a step throws, its
    // destructor rolls back.
    RankChange(m_dm, table).renumber(low, high, count,
                                     [&](int rank) { table.Locate(scope.locateFields(), scope.locateValues(rank)); },
                                     [&] { return rankOf(table); });
    return true;
}

bool RankEngine::RenumberRecords(Table& table)
{
    // Posted before the ranks are counted, so that a new row is included in the limits read by the
    // query.
    postIfModified(table);
    vandra::data::ControlsHeld still(table);
    if (hasNoRow(table))
        return true;
    return renumber(table, detailScope(table));
}

void RankEngine::RenumberSubRecords(Table& table, const QString& parentRankColumn)
{
    postIfModified(table);
    vandra::data::ControlsHeld still(table);
    if (hasNoRow(table))
        return;
    renumber(table, subScope(table, parentRankColumn));
}

void RankEngine::RenumberRefx()
{
    Table& rows = citations();
    postIfModified(rows);
    vandra::data::ControlsHeld still(rows);
    if (hasNoRow(rows))
        return;
    // The list is that of the current reference link, so the link row supplies the scope, not the
    // citation row.
    renumber(rows, citationScope(referenceLinks()));
}

} // namespace kolvik
