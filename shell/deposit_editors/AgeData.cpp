/*
 * Keeps a dating's OBJDATED and OBJRANK in step with the RANK and the AGEDATA mark of the row it
 * dates. The constructor hooks the dating table: BeforeEdit notes the link as stored, and
 * BeforePost compares it with the new one and corrects the marks together with the write. Deletes
 * and rank changes arrive as direct calls instead. The links and marks are changed by SQL that
 * goes past the open datasets, so the operations read the affected tables again afterwards. One
 * side description selects deposit or group tables and the key column throughout.
 */
#include "shell/deposit_editors/AgeData.h"

#include <QScopedValueRollback>
#include "platform/data/Connection.h"
#include "platform/data/Field.h"
#include "platform/data/Statement.h"
#include "platform/data/Table.h"
#include "platform/text/Stamp.h"
#include "platform/ui/Cursors.h"
#include "schema/Relations.h"
#include "schema/Schema.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/deposit_editors/StyleLinks.h"

namespace kolvik {

using vandra::data::Dataset;
using vandra::data::DatasetState;
using vandra::data::Table;

namespace {

struct CategoryRow {
    const char* caption;
    const char* table;
    const char* title;
};
// The position of a row here is the category index used everywhere else, so the order must agree
// with TdmGlobal::AgeDataCategoryIndex and with candidateColumns below.
const CategoryRow categoryRows[] = {
    {"Alteration Signature", "dpaltsig", "VNX -- Select Alteration by Rank"},
    {"Country Rocks", "dpctryrx", "VNX -- Select Country Rock by Rank"},
    {"Host Rocks", "dphostrx", "VNX -- Select Host Rock by Rank"},
    {"Metallic Signature", "dpmetsig", "VNX -- Select Metallic Signature by Rank"},
    {"Mineralogy", "dpmnrlgy", "VNX -- Select Mineralogy by Rank"},
    {"Related Igneous Rocks", "dpignrx", "VNX -- Select Related Igneous Rock by Rank"},
};
// The candidate list's column line per category.
const char* const candidateColumns[] = {
    "SELECT RANK,ALTSIG,WHATALT",
    "SELECT RANK,CTRYROCK,CTRYRQUL,CTRYRNAM,METGRADE",
    "SELECT H.RANK,H.HOSTROCK,H.HOSTRQUL,S.HOSTRNAM,H.HSERIES,H.HDEPSET,H.METGRADE",
    "SELECT RANK,METSIG",
    "SELECT RANK,CATEGORY,MINERAL",
    "SELECT RANK,RIGNEOUS,IGNCAT,RIGNRQUL,RIGNRNAM,MSERIES",
};
// The index of the host rocks in both arrays above; it has to move with them. This category needs
// a join, so candidateQuery treats it apart.
constexpr int hostRocks = 2;

bool isGroup(const EditorSide& side)
{
    return side.keyColumn != QLatin1String("DEPNO");
}

QList<AgeDataCategory> makeCategories(const EditorSide& side)
{
    QList<AgeDataCategory> list;
    for (const CategoryRow& row : categoryRows)
        list << AgeDataCategory{row.caption, sideName(side, row.table), row.title};
    return list;
}

// Ranks in the dataset's row order, read by row number. RankActionWithAgeData pairs two such lists
// by position.
QList<int> ranksOf(Dataset& table)
{
    const int rank = table.FieldByName(QStringLiteral("RANK"))->Index();
    QList<int> ranks;
    for (int row = 0; row < table.RecordCount(); ++row)
        ranks << table.valueAt(row, rank).toInt();
    return ranks;
}

bool anyAgeData(Dataset& table)
{
    const int ageData = table.FieldByName(QStringLiteral("AGEDATA"))->Index();
    for (int row = 0; row < table.RecordCount(); ++row)
        if (table.valueAt(row, ageData).toBool())
            return true;
    return false;
}

// The table and the open datasets on the tables pointing at its ranks, read again after a rollback.
void readAgainWithDependants(const TdmGlobal& dm, Table& table)
{
    // The table comes first, then its dependants, whose rows hang on its ranks. Dependants that
    // are not open are passed over.
    table.Refresh();
    for (const vandra::schema::Relation& link : vandra::schema::rankLinks(vandra::schema::vandraSchema())) {
        if (link.parent.compare(table.TableName(), Qt::CaseInsensitive) != 0)
            continue;
        if (Table* dependant = dm.findTable(link.child); dependant && dependant->Active())
            dependant->Refresh();
    }
}

// A table that is missing, closed or in the middle of an edit or insert is left alone, so that a
// user's unposted entry is not disturbed.
void refreshIfBrowsing(Table* table)
{
    if (table && table->Active() && table->State() == DatasetState::Browse)
        table->Refresh();
}

} // namespace

QString sideName(const EditorSide& side, const QString& depositName)
{
    return isGroup(side) ? groupName(depositName) : depositName;
}

// Each list is built once, on first use, and lives until the program ends, so references to its
// entries stay valid.
const QList<AgeDataCategory>& ageDataCategories(const EditorSide& side)
{
    static const QList<AgeDataCategory> deposit = makeCategories(depositSide());
    static const QList<AgeDataCategory> group = makeCategories(groupSide());
    return isGroup(side) ? group : deposit;
}

// Two links are equal when category and rank are equal, which lets callers compare datings without
// regard to how OBJDATED was spelled, as far as AgeDataCategoryIndex accepts the spelling.
std::optional<DatedRow> datedRowOf(const QVariant& objdated, const QVariant& objrank)
{
    const int category = TdmGlobal::AgeDataCategoryIndex(objdated.toString());
    if (category < 0 || objrank.isNull())
        return std::nullopt;
    return DatedRow{category, objrank.toInt()};
}

// Keeps references to both arguments, so they must outlive this object. The previous handlers are
// saved because they still have to run: BeforeEdit calls its predecessor first, postDating runs
// the posting rules.
AgeData::AgeData(TdmGlobal& dm, const EditorSide& side) : m_dm(dm), m_side(side)
{
    Table& table = datings();
    m_postingRules = table.BeforePost;
    m_beforeEdit = table.BeforeEdit;
    table.BeforeEdit = [this](Dataset& dataset) {
        if (m_beforeEdit)
            m_beforeEdit(dataset);
        // Taken before the edit begins, while the fields still hold the values as read; by the
        // time of the post they hold the user's new values.
        m_editedDating = currentDating();
    };
    table.BeforePost = [this](Dataset& dataset) { postDating(dataset); };
}

// The handlers capture this object, so they must be gone before it is. Handlers that others set on
// the table in the meantime are overwritten here.
AgeData::~AgeData()
{
    Table& table = datings();
    table.BeforePost = m_postingRules;
    table.BeforeEdit = m_beforeEdit;
}

Table& AgeData::datings() const
{
    return m_dm.table(sideName(m_side, QStringLiteral("dpradage")));
}

// For category 3 and key 12 on the deposit side this gives SELECT RANK,METSIG / FROM dpmetsig /
// WHERE DEPNO = 12 / ORDER BY RANK. RANK has to stay the first column, since the picker's number
// is stored as OBJRANK.
QStringList AgeData::candidateQuery(int index, int key) const
{
    const QString keyLine = QString::number(key);
    if (index != hostRocks)
        return {candidateColumns[index], "FROM " + category(index).table,
                "WHERE " + m_side.keyColumn + " = " + keyLine, QStringLiteral("ORDER BY RANK")};
    // The outer join keeps host rocks that have no matching row in dphstrat; their HOSTRNAM is
    // then empty.
    QStringList lines{candidateColumns[index], QStringLiteral("FROM dphostrx H LEFT OUTER JOIN dphstrat S"),
                      QStringLiteral("ON S.DEPNO=H.DEPNO AND S.DPHRANK=H.RANK"), "WHERE H.DEPNO = " + keyLine,
                      QStringLiteral("ORDER BY H.RANK")};
    if (isGroup(m_side))
        for (QString& line : lines)
            line = groupName(line).replace(QLatin1String("DPHRANK"), QLatin1String("DGHRANK"));
    return lines;
}

// Reads the database and not the dataset, so an unposted edit does not show. The rows are
// collected and the statement finished before the callers start to update the same table.
QList<AgeData::StoredDating> AgeData::storedDatings(const QVariant& key) const
{
    vandra::data::Statement read(m_dm.Database1, QStringLiteral("SELECT RANK, OBJDATED, OBJRANK FROM %1 WHERE %2 = ?")
                                                     .arg(datings().TableName(), m_side.keyColumn));
    read.bind(0, key);
    read.exec();
    QList<StoredDating> rows;
    while (read.next())
        rows << StoredDating{read.value(0).toInt(), read.value(1).toString(), read.value(2)};
    read.finish();
    return rows;
}

// None for a closed or empty table and for a row being inserted, which has no stored counterpart.
std::optional<AgeData::StoredDating> AgeData::currentDating() const
{
    const Table& table = datings();
    if (!table.Active() || table.IsEmpty() || table.State() == DatasetState::Insert)
        return std::nullopt;
    return StoredDating{table.FieldByName(QStringLiteral("RANK"))->AsInteger(),
                        table.FieldByName(QStringLiteral("OBJDATED"))->AsString(),
                        table.FieldByName(QStringLiteral("OBJRANK"))->Value()};
}

// The placeholders are positional, so values must be appended in the order the text is built:
// assignment, stamp, key, rank, condition. SetAgeData on a table with REVWHO thus binds mark,
// initials, date, key, rank, mark. Returns what execute returns.
int AgeData::updateStamped(const QString& table, const QString& assignment, const QVariantList& values,
                           const QVariant& key, int rank, const QString& condition, const QVariantList& conditionValues)
{
    const vandra::schema::Column* revwho = vandra::schema::vandraSchema().at(table).field(QStringLiteral("REVWHO"));
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, assignment);
    QVariantList params = values;
    if (revwho) {
        sql += QStringLiteral(", REVWHO = ?, REVDATE = ?");
        // Cut to the column's width: a size of 3 turns the initials "ABCD" into "ABC". A size of 0
        // means no cut.
        params << (revwho->size > 0 ? UserInitials.left(revwho->size) : UserInitials)
               << vandra::text::revisionStampNow();
    }
    sql += QStringLiteral(" WHERE %1 = ? AND RANK = ?").arg(m_side.keyColumn);
    params << key << rank;
    if (!condition.isEmpty()) {
        sql += QStringLiteral(" AND ") + condition;
        params << conditionValues;
    }
    return m_dm.Database1.execute(sql, params);
}

void AgeData::SetAgeData(const QString& table, int key, int rank, bool value)
{
    // How the column stores its booleans is looked up once per table and remembered for the life
    // of this object.
    auto asText = m_ageDataAsText.find(table);
    if (asText == m_ageDataAsText.end()) {
        bool text = false;
        for (const vandra::data::ColumnInfo& column : m_dm.Database1.columns(table))
            if (column.name.compare(QLatin1String("AGEDATA"), Qt::CaseInsensitive) == 0)
                text = column.booleanAsText;
        asText = m_ageDataAsText.insert(table, text);
    }
    const QVariant stored = *asText ? QVariant(QString(value ? QStringLiteral("T") : QStringLiteral("F")))
                                    : QVariant(value ? 1 : 0);
    // A row holding the value already is left unstamped.
    updateStamped(table, QStringLiteral("AGEDATA = ?"), {stored}, key, rank,
                  QStringLiteral("(AGEDATA IS NULL OR AGEDATA <> ?)"), {stored});
}

void AgeData::UnlinkDatings(int key, const QString& caption, int rank)
{
    // OBJDATED stays, so the dating keeps its category and loses just the pointer to the row.
    for (const StoredDating& dating : storedDatings(key))
        if (dating.objdated == caption && !dating.objrank.isNull() && dating.objrank.toInt() == rank)
            updateStamped(datings().TableName(), QStringLiteral("OBJRANK = NULL"), {}, key, dating.rank);
}

void AgeData::ApplyRankMap(const QVariant& key, const QString& caption, const QList<QPair<int, int>>& map)
{
    // The list is read once and each dating is rewritten at most once, from its old rank. With the
    // pairs 2 to 3 and 3 to 2, a dating moved from 2 to 3 is therefore not sent back to 2.
    for (const StoredDating& dating : storedDatings(key)) {
        if (dating.objdated != caption || dating.objrank.isNull())
            continue;
        for (const auto& [from, to] : map) {
            if (from != dating.objrank.toInt())
                continue;
            updateStamped(datings().TableName(), QStringLiteral("OBJRANK = ?"), {to}, key, dating.rank);
            break;
        }
    }
}

void AgeData::RankActionWithAgeData(Table& table, const QString& caption, const QString& action,
                                    const std::function<void()>& plain)
{
    if (!table.Active() || table.IsEmpty())
        return;
    bool dated = false;
    {
        const vandra::data::ControlsHeld still(table);
        dated = anyAgeData(table);
    }
    if (!dated) {
        plain();
        return;
    }
    const vandra::ui::WaitCursor hourglass;
    // Key, ranks and current rank are taken before the plain operation, because afterwards the old
    // ranks can no longer be read.
    const QVariant key = table.FieldByName(m_side.keyColumn)->Value();
    const QList<int> before = ranksOf(table);
    const int movedFrom = table.FieldByName(QStringLiteral("RANK"))->AsInteger();
    vandra::data::Transaction transaction(m_dm.Database1);
    try {
        plain();
        QList<QPair<int, int>> map;
        if (action == QLatin1String("Renumber")) {
            // Both rank lists come from the same dataset, so this one reflects what the plain
            // operation has just done.
            const QList<int> after = ranksOf(table);
            // Rows are paired by position, which relies on the renumbering keeping their order: 1,
            // 3, 7 becoming 1, 2, 3 yields 1 to 1, 3 to 2 and 7 to 3. Unchanged ranks leave the
            // map empty and no dating is written.
            if (after != before && after.size() == before.size())
                for (int i = 0; i < before.size(); ++i)
                    map << qMakePair(before.at(i), after.at(i));
        } else if (const int movedTo = table.FieldByName(QStringLiteral("RANK"))->AsInteger(); movedTo != movedFrom) {
            // The moved row and its neighbour exchanged ranks; every other row keeps its own.
            for (int rank : before)
                map << qMakePair(rank, rank == movedFrom ? movedTo : rank == movedTo ? movedFrom : rank);
        }
        ApplyRankMap(key, caption, map);
        transaction.commit();
    } catch (...) {
        // Rolled back before reading again, or the datasets would show the ranks being undone.
        transaction.rollback();
        readAgainWithDependants(m_dm, table);
        throw;
    }
    refreshIfBrowsing(&datings());
}

void AgeData::carryAgeData(const QVariant& key, std::optional<int> storedRank, const std::optional<DatedRow>& before,
                           const std::optional<DatedRow>& after)
{
    QList<DatedRow> rows;
    // Old and new row are each handled once; a post that leaves the link unchanged gives a single
    // entry.
    for (const std::optional<DatedRow>& row : {before, after})
        if (row && !rows.contains(*row))
            rows << *row;
    if (rows.isEmpty())
        return;
    const QList<StoredDating> stored = storedDatings(key);
    for (const DatedRow& row : rows) {
        // A row stays marked if the new link points at it or if another dating does. Say dating 2
        // moves from host rock 1 to host rock 4: 4 is marked, and 1 loses its mark unless, for
        // instance, dating 5 still points there. For a new dating storedRank is empty and differs
        // from every stored rank, so all stored datings count.
        bool dated = after == row;
        for (const StoredDating& other : stored)
            if (other.rank != storedRank && datedRowOf(other.objdated, other.objrank) == row)
                dated = true;
        SetAgeData(category(row.category).table, key.toInt(), row.rank, dated);
    }
}

void AgeData::postDating(Dataset& dataset)
{
    // The Post further down comes back into this handler; that inner pass runs the posting rules
    // and lets the write happen.
    if (m_posting) {
        if (m_postingRules)
            m_postingRules(dataset);
        return;
    }
    // Restores the flag on leaving by an exception too; a flag left set would make later posts
    // skip the marks.
    const QScopedValueRollback posting(m_posting, true);
    std::optional<int> storedRank;
    std::optional<DatedRow> before;
    // An inserted dating has no earlier link, and a note left from a previous edit must not be
    // taken for one.
    if (dataset.State() == DatasetState::Edit && m_editedDating) {
        storedRank = m_editedDating->rank;
        before = datedRowOf(m_editedDating->objdated, m_editedDating->objrank);
    }
    const std::optional<DatedRow> after = datedRowOf(dataset.FieldByName(QStringLiteral("OBJDATED"))->Value(),
                                                     dataset.FieldByName(QStringLiteral("OBJRANK"))->Value());
    const QVariant key = dataset.FieldByName(m_side.keyColumn)->Value();
    // Neither the old nor the new values point at a row, or there is no master key, so there are
    // no marks to change and no transaction is opened.
    if ((!before && !after) || key.isNull()) {
        if (m_postingRules)
            m_postingRules(dataset);
        return;  // the post goes on as usual
    }
    vandra::data::Transaction transaction(m_dm.Database1);
    carryAgeData(key, storedRank, before, after);
    dataset.Post();  // the write, with the posting rules, inside this transaction
    try {
        transaction.commit();
    } catch (...) {
        // The inner Post has already put the dataset in its posted state, while the database did
        // not keep the row.
        dataset.Refresh();  // the dating is not stored: show what is
        throw;
    }
    m_editedDating.reset();
    // After the commit, so that the marks shown are the stored ones. If both links lie in one
    // category, its table is read twice.
    readAgainCategoryTable(before);
    readAgainCategoryTable(after);
}

void AgeData::DeleteDating()
{
    Table& table = datings();
    // Otherwise the link read below would be the user's unposted one, and the mark of the row
    // really pointed at would stay behind.
    if (table.State() == DatasetState::Edit)
        table.Cancel();  // the dating is deleted as stored
    const std::optional<StoredDating> stored = currentDating();
    if (!stored) {
        table.Delete();  // a new dating is cancelled; an empty table refuses
        return;
    }
    const std::optional<DatedRow> row = datedRowOf(stored->objdated, stored->objrank);
    const QVariant key = table.FieldByName(m_side.keyColumn)->Value();
    {
        vandra::data::Transaction transaction(m_dm.Database1);
        // No new link is passed, so the row keeps its mark only if a dating other than this one
        // points at it.
        carryAgeData(key, stored->rank, row, std::nullopt);
        table.Delete();
        try {
            transaction.commit();
        } catch (...) {
            table.Refresh();
            throw;
        }
    }
    readAgainCategoryTable(row);
}

void AgeData::DeleteDatedRow(Table& table, const QString& caption)
{
    // Tested first because the AGEDATA and rank of a row being inserted describe nothing stored
    // yet.
    if (table.State() == DatasetState::Insert) {
        deleteWithStyleLinks(m_dm, table);  // a row never stored: nothing points at it
        return;
    }
    if (table.State() == DatasetState::Edit)
        table.Cancel();  // the row is deleted as stored
    // The mark decides whether datings are looked for, which is why the other operations must keep
    // it right.
    if (!table.Active() || table.IsEmpty() || !table.FieldByName(QStringLiteral("AGEDATA"))->AsBoolean()) {
        deleteWithStyleLinks(m_dm, table);
        return;
    }
    const QVariant key = table.FieldByName(m_side.keyColumn)->Value();
    const int rank = table.FieldByName(QStringLiteral("RANK"))->AsInteger();
    {
        vandra::data::Transaction transaction(m_dm.Database1);
        // Runs before the delete, while key and rank still name an existing row; both are undone
        // together if the transaction fails.
        UnlinkDatings(key.toInt(), caption, rank);
        deleteWithStyleLinks(m_dm, table);
        try {
            transaction.commit();
        } catch (...) {
            table.Refresh();
            throw;
        }
    }
    readAgainDatings();
}

void AgeData::readAgainDatings() const
{
    refreshIfBrowsing(&datings());
}

// Takes the result of datedRowOf as it is: without a link there is nothing to read, and findTable
// may give no table.
void AgeData::readAgainCategoryTable(const std::optional<DatedRow>& row) const
{
    if (row)
        refreshIfBrowsing(m_dm.findTable(category(row->category).table));
}

} // namespace kolvik
