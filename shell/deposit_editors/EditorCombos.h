#pragma once
// The combo boxes of the deposit and deposit-group editors bound to record columns: one object per
// editor, written once for both sides. An editor binds each combo by description (its kind, its list's
// table, what its tab adds); the combo is a data-aware combo already bound to its column, whose
// dataset and field name give the data table and column. The object then fills the lists, completes
// what the user types (TypeAhead, with the last-key rule), checks a lookup value when the combo is
// left and offers to add it to its lookup table, grows the free-text lists, and shows the hint in the
// editor's status bar. In browse mode (EditingAllowed false) it fills nothing and asks nothing.
#include <functional>
#include <optional>
#include <vector>
#include <QChar>
#include <QPointer>
#include <QString>
#include <QStringList>
#include "platform/ui/DBComboBox.h"
#include "shell/deposit_editors/EditorSide.h"

class QWidget;

namespace vandra::data {
class Table;
}

namespace kolvik {

class TdmGlobal;

enum class ComboKind {
    Lookup,    // list: the column of its lookup table, at the editor's show; leaving it checks the value
    FreeText,  // list: the distinct values stored in its own column, at its tab's show; leaving it adds the text
    Category,  // list: the distinct values of the column in a lookup table (hostrock, rigneous), at the show
    Fixed,     // the form's items; no completion
    TabOwn,    // list and exit (afterExit) given by the combo's tab or page; completion as the others
};

// The check run when a combo is left, before what its tab does after it.
enum class ExitCheck {
    Lookup,   // CheckLookupValue against the list's lookup table
    AddText,  // AddComboText
    None,
};

struct ComboDescription {
    vandra::ui::DBComboBox* combo = nullptr;  // bound to its column through its table's data source
    ComboKind kind = ComboKind::Lookup;
    // Lookup: the lookup table (empty: the column in lower case); category: the lookup table read.
    QString listTable;
    // The kind's own check unless the tab says otherwise (Lookup checks, FreeText adds, others none).
    std::optional<ExitCheck> exitCheck;
    bool sorted = true;
    bool ownCompletion = false;       // the list control's completion on beside TypeAhead
    QStringList items;                // a fixed list's items
    std::function<void()> enter;      // the rank initialiser of the combo's table (OnEnter)
    bool enterOnClick = false;        // the rank initialiser also on OnClick
    std::function<void()> afterExit;  // what the tab does after the check (header, rock filter)
    // The data table whose tab's show fills the list with the column's stored values (FillTabLists):
    // a free-text combo's own table when empty; set on another kind, it replaces that kind's list.
    QString filledOnShowOf{};
};

class EditorCombos {
public:
    // editor: the editor window, holding the status bar that side names.
    EditorCombos(TdmGlobal& dm, const EditorSide& side, QWidget& editor);
    // Removes the handlers it installed from the combos still there.
    ~EditorCombos();
    EditorCombos(const EditorCombos&) = delete;
    EditorCombos& operator=(const EditorCombos&) = delete;

    // Sets the combo's list properties and installs its event handlers (OnEnter, OnClick, OnChange,
    // OnKeyPress, OnExit). Throws vandra::data::DataError when the combo is not bound to a table column.
    void Bind(const ComboDescription& description);

    // The editor is shown: the lookup and category lists of the bound combos whose data table is
    // shown (every one when shown is empty).
    void FillShowLists(const std::function<bool(const QString& dataTable)>& shown = {});
    // A tab is shown: the lists of the combos it fills from their columns' stored values (the free-text
    // combos on this data table unless they name another).
    void FillTabLists(const QString& dataTable);
    // Runs the exit handler of a bound combo, as the tab navigators' Post does.
    void Exit(const vandra::ui::ComboBox& combo);

    // Edit mode only: the list becomes the column's values from the lookup table's current row on.
    void FillLookupCombo(vandra::ui::ComboBox& combo, vandra::data::Table& lookupTable, const QString& column);
    // Edit mode only: the list becomes the distinct non-NULL values of a table's column, ascending.
    void FillValueCombo(vandra::ui::ComboBox& combo, const QString& tableName, const QString& column);
    // Completes the typed text from the list unless the last key was Backspace.
    void TypeAhead(vandra::ui::ComboBox& combo);
    void SetLastKey(QChar key) { m_lastKey = key; }
    QChar LastKey() const { return m_lastKey; }
    // Edit mode only: offers to add the data table's value of the column, missing from the list, to the
    // lookup table; database errors while adding reach the caller.
    void CheckLookupValue(vandra::data::Table& dataTable, vandra::data::Table& lookupTable,
                          vandra::ui::ComboBox& combo, const QString& column);
    // Edit mode only: adds the typed text to the list when it is not there.
    void AddComboText(vandra::ui::ComboBox& combo);
    // Panel 0 of the editor's status bar := the application's hint.
    void DisplayHint();

private:
    struct Bound {
        ComboDescription description;
        QPointer<vandra::ui::DBComboBox> combo;  // the description's, while it lives
        vandra::data::Table* dataTable;
        QString column;
        QString listTable;
        ExitCheck exitCheck;
    };

    const Bound& bound(const vandra::ui::ComboBox& combo) const;
    void exit(const Bound& entry);

    TdmGlobal& m_dm;
    const EditorSide& m_side;
    QWidget& m_editor;
    std::vector<Bound> m_bound;
    QChar m_lastKey = QChar(0);
};

} // namespace kolvik
