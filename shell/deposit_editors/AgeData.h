#pragma once
// Radiometric ages and the rows they date. A dating (dpradage, dgradage) may point at one row of one of
// six age-data tables: OBJDATED names the category, OBJRANK holds the dated row's RANK under the same
// master key, and the dated row carries AGEDATA = True while a stored dating points at it.
//
// The link is kept by these operations, each one transaction (nested in an open one):
// - a dating's post and delete set AGEDATA of the rows its stored and its new values point at from the
//   stored datings, with the write of the dating, so a linked dating that is cancelled changes nothing;
// - a rank action on an age-data table rewrites the OBJRANK of the datings of that category (exact
//   caption) in the rank change's transaction, so they keep pointing at the same rows;
// - deleting a dated row clears OBJRANK in the datings pointing at it, with the delete.
//
// How the ranked-tab pattern wires it: the frame's onRankActionWithAgeData hook calls
// RankActionWithAgeData(table, tab.caption, action, plain) and its onAgeDataBeforeAction hook, on
// Delete, sets proceed = false and calls DeleteDatedRow(table, tab.caption). installAgeData (AgeDataTabs.h)
// sets both hooks for every editor.
#include <functional>
#include <optional>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/data/Dataset.h"
#include "shell/deposit_editors/EditorSide.h"

namespace vandra::data {
class Table;
}

namespace kolvik {

class TdmGlobal;

// A deposit editor's table or component name as the side names it (the naming rule on the group side).
QString sideName(const EditorSide& side, const QString& depositName);

// One kind of dated object; the list's order is the category index of TdmGlobal::AgeDataCategoryIndex.
struct AgeDataCategory {
    QString caption;    // the OBJDATED value, the caption of the category's page
    QString table;      // dpaltsig (dgaltsig in the group editor)
    QString pickTitle;  // the pick list's title
};
const QList<AgeDataCategory>& ageDataCategories(const EditorSide& side);

// The row a dating points at: its category and rank. None when OBJRANK is NULL or OBJDATED is no category.
struct DatedRow {
    int category = -1;
    int rank = 0;
    bool operator==(const DatedRow&) const = default;
};
std::optional<DatedRow> datedRowOf(const QVariant& objdated, const QVariant& objrank);

class AgeData {
public:
    AgeData(TdmGlobal& dm, const EditorSide& side);
    // Puts the dating table's BeforePost and BeforeEdit back as they were.
    ~AgeData();
    AgeData(const AgeData&) = delete;
    AgeData& operator=(const AgeData&) = delete;

    vandra::data::Table& datings() const;  // dpradage, dgradage
    const AgeDataCategory& category(int index) const { return ageDataCategories(m_side).at(index); }
    // The pick list of the category's rows of the record: RANK first, in rank order.
    QStringList candidateQuery(int category, int key) const;

    // Renumber, Up or Down ("Renumber", "Up", "Down") on an age-data table by the plain rank operation,
    // the datings of the caption following their rows in the same transaction. An empty table: nothing;
    // a table without an AGEDATA row: the plain operation alone. A failure leaves ranks and datings as
    // they were (the table and its open dependants read again) and reaches the caller.
    void RankActionWithAgeData(vandra::data::Table& table, const QString& caption, const QString& action,
                               const std::function<void()>& plain);
    // Clears OBJRANK in the datings of the key whose OBJDATED is the caption exactly and OBJRANK the rank.
    void UnlinkDatings(int key, const QString& caption, int rank);
    // AGEDATA := value in the row (key, rank) of the table; nothing when there is no such row, and no
    // stamp on a row that holds the value already.
    void SetAgeData(const QString& table, int key, int rank, bool value);
    // The navigator's Delete on an age-data table (confirmed): a row marked AGEDATA has the datings of the
    // caption pointing at it unlinked, and is deleted with its style links, in one transaction.
    void DeleteDatedRow(vandra::data::Table& table, const QString& caption);
    // The navigator's Delete on the dating table (confirmed): the dating is deleted and AGEDATA of the
    // row it pointed at set from the remaining datings, in one transaction. A new dating is cancelled.
    void DeleteDating();

private:
    struct StoredDating {
        int rank = 0;
        QString objdated;
        QVariant objrank;
    };
    QList<StoredDating> storedDatings(const QVariant& key) const;
    std::optional<StoredDating> currentDating() const;  // the current row of the dating table as read
    void postDating(vandra::data::Dataset& dataset);
    // AGEDATA of the rows before and after point at, from the stored datings other than the one of
    // storedRank, and after.
    void carryAgeData(const QVariant& key, std::optional<int> storedRank, const std::optional<DatedRow>& before,
                      const std::optional<DatedRow>& after);
    void ApplyRankMap(const QVariant& key, const QString& caption, const QList<QPair<int, int>>& map);
    // Sets the assignment, stamped, in the row (key, rank) of the table, where the condition holds.
    int updateStamped(const QString& table, const QString& assignment, const QVariantList& values,
                      const QVariant& key, int rank, const QString& condition = {},
                      const QVariantList& conditionValues = {});
    void readAgainDatings() const;
    void readAgainCategoryTable(const std::optional<DatedRow>& row) const;

    TdmGlobal& m_dm;
    const EditorSide& m_side;
    vandra::data::Dataset::Event m_postingRules;  // the data module's BeforePost of the dating table
    vandra::data::Dataset::Event m_beforeEdit;
    std::optional<StoredDating> m_editedDating;   // as read when the current dating went into edit
    bool m_posting = false;
    mutable QHash<QString, bool> m_ageDataAsText;  // table -> AGEDATA stored as 'T'/'F'
};

} // namespace kolvik
