#pragma once
// The ranked-detail helpers of the record editors, one instance per editor, bound to its side (key
// column, master table, citation table, status bar): the next rank for a new row, moving a row one
// place up or down by exchanging ranks with its neighbour, renumbering a record's rows to 1..n, the
// ordered status, the lookup combos, counting what points at a record and deleting a record's rows.
//
// Every rank operation is one transaction through RankChange (a level of an open one), so a failure
// part-way leaves every rank as it was. The aggregates run as statements of their own with bound
// values, not on the shared scratch query, which a calculated field may be reading at the time.
#include <functional>
#include <optional>
#include <QStringList>
#include <QVariantList>
#include "shell/deposit_editors/EditorCombos.h"
#include "shell/deposit_editors/EditorSide.h"
#include "shell/record_editors/RecordSide.h"

class QWidget;

namespace vandra::data {
class Table;
}

namespace kolvik {

class TdmGlobal;

class RankedDetails {
public:
    // editor: the window holding the side's status bar; focusReference gives the focus to the editor's
    // reference button (after "There is no reference for this record").
    RankedDetails(TdmGlobal& dm, const RecordSide& side, QWidget& editor, std::function<void()> focusReference = {});

    const RecordSide& side() const { return m_side; }
    vandra::data::Table& master() const;
    vandra::data::Table& citations() const;

    // Rank initialisers: give the current row the next rank when it has none (unposted).
    void InitDetailRank(vandra::data::Table& detail, const QString& keyColumn, vandra::data::Table& master);
    void InitRefxRank();
    // The largest rank of the key's rows, 0 when none has one; an edited stored row is posted first.
    int GetMaxRank(vandra::data::Table& table, int key);

    // False when refused with a message or when nothing was done; true after a move or renumbering.
    bool MoveRecordUp(vandra::data::Table& table);
    bool MoveRecordDown(vandra::data::Table& table);
    bool RenumberRecords(vandra::data::Table& table);
    bool MoveRefxUp();
    bool MoveRefxDown();
    bool RenumberRefx();

    // Status bar panel 1: "name is ordered" or "name is not ordered" (also when tabledoc has no row).
    void ShowOrderedStatus(const QString& name);

    // Lookup combos (edit mode only, as in the deposit editors).
    void FillLookupCombo(vandra::ui::ComboBox& combo, vandra::data::Table& lookupTable, const QString& column);
    void CheckLookupValue(vandra::data::Table& detail, vandra::data::Table& lookupTable, vandra::ui::ComboBox& combo,
                          const QString& column);
    void TypeAhead(vandra::ui::ComboBox& combo);
    void SetLastKey(QChar key);

    // The current record's key (its master's current row), 0 without one.
    int key() const;
    // Rows of the referrer's table whose compared column holds the current record's key.
    int CountReferrers(const Referrer& referrer);
    int CountReferrers(const QString& keyColumn, const QString& table);
    // Deletes the rows of the table with the current record's key; a closed table is opened for it and
    // closed again. On a detail only the rows under its master's current row are found.
    void DeleteByKey(vandra::data::Table& table);
    // The side's deletes (and the citation rows naming a deleted reference) in one transaction; a failure
    // rolls everything back, reads the tables again and the record stays current.
    void DeleteRecord();
    // Panel 0 of the status bar := the application's hint.
    void DisplayHint();

private:
    // The rows sharing one rank sequence: the key, then REFNO for citation rows.
    struct Scope {
        QStringList fields;
        QVariantList values;
        QString where() const;
        QString locateFields() const;
        QVariantList at(int rank) const;
    };
    Scope detailScope(const vandra::data::Table& table) const;
    Scope citationScope(const vandra::data::Table& rowsOrMaster) const;
    QVariantList aggregate(const vandra::data::Table& table, const Scope& scope, const QStringList& functions);
    int maxOf(vandra::data::Table& table, const Scope& scope);
    void initRank(vandra::data::Table& table, int maxRank);
    void locate(vandra::data::Table& table, const Scope& scope, int rank);
    // The neighbour's rank above or below the current row; none at the end of the list.
    std::optional<QVariant> neighbourRank(vandra::data::Table& table, bool below);
    void exchange(vandra::data::Table& table, const Scope& scope, int neighbour, bool locateMoved);
    bool moveUp(vandra::data::Table& table, const Scope& scope, bool locateMoved);
    bool renumber(vandra::data::Table& table, const Scope& scope);

    TdmGlobal& m_dm;
    const RecordSide& m_side;
    QWidget& m_editor;
    std::function<void()> m_focusReference;
    EditorSide m_comboSide;  // the status bar the combo machinery shows hints in
    EditorCombos m_combos;
};

} // namespace kolvik
