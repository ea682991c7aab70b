/*
 * Fills, completes and checks the combo boxes of an editor window that are bound to record
 * columns. Bind resolves a combo's table, column, list table and exit check, then installs
 * handlers leading back here: a key press is remembered, a change runs TypeAhead with that key,
 * and leaving the combo runs its check and then the tab's own step. Lists come from a lookup table
 * read row by row or from a DISTINCT query on the data module's shared pick-list query. The calls
 * that walk the bound combos see only those bound before them.
 */
#include "shell/deposit_editors/EditorCombos.h"

#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include "platform/data/Errors.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "platform/ui/StatusBar.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"

namespace kolvik {

using vandra::data::DataError;
using vandra::data::Table;
using vandra::ui::ComboBox;

namespace {

const QChar backspace(8);

const QString notInLookupTable = QStringLiteral(
    "The value you entered for %1 is not in the\nlookup table.  Do you wish to add it to the list?");

ExitCheck kindsCheck(ComboKind kind)
{
    switch (kind) {
    case ComboKind::Lookup: return ExitCheck::Lookup;
    case ComboKind::FreeText: return ExitCheck::AddText;
    case ComboKind::Category:
    case ComboKind::Fixed:
    case ComboKind::TabOwn: break;
    }
    return ExitCheck::None;
}

// A stored column of a data-module table in the schema's spelling; refused when the table lacks it.
QString schemaColumn(const Table& table, const QString& column)
{
    // The name is matched without regard to case but returned as the table declares it, because
    // the caller quotes it into SQL and a quoted identifier can be case-sensitive. Fields of
    // another kind than Data are passed over, since a query cannot select them as columns.
    for (const vandra::data::FieldDef& def : table.PersistentFieldDefs())
        if (def.kind == vandra::data::FieldKind::Data && def.name.compare(column, Qt::CaseInsensitive) == 0)
            return def.name;
    throw DataError(QStringLiteral("The table %1 has no column '%2'").arg(table.TableName(), column));
}

} // namespace

EditorCombos::EditorCombos(TdmGlobal& dm, const EditorSide& side, QWidget& editor)
    : m_dm(dm), m_side(side), m_editor(editor)
{
}

EditorCombos::~EditorCombos()
{
    // The handlers capture this object, so a combo that outlives it must lose them. The QPointer
    // is tested because the raw pointer in the description would dangle once the control is
    // deleted.
    for (const Bound& entry : m_bound) {
        if (!entry.combo)
            continue;
        entry.combo->onEnter = {};
        entry.combo->onClick = {};
        entry.combo->onExit = {};
        entry.combo->onChange = {};
        entry.combo->onKeyPress = {};
    }
}

void EditorCombos::Bind(const ComboDescription& description)
{
    vandra::ui::DBComboBox* combo = description.combo;
    auto* dataTable = qobject_cast<Table*>(combo->link().dataset());
    const QString column = combo->link().fieldName();
    // The binding is verified before anything is stored or installed, so a refused combo keeps its
    // own handlers and settings.
    if (!dataTable || column.isEmpty())
        throw DataError(QStringLiteral("The combo box %1 is not bound to a table column").arg(combo->objectName()));
    QString listTable = description.listTable;
    // A free-text combo lists from its own data table; the other kinds take the column name as
    // table name, so a lookup on a column STATUS reads the table status.
    if (listTable.isEmpty())
        listTable = description.kind == ComboKind::FreeText ? dataTable->TableName() : column.toLower();
    m_bound.push_back({description, combo, dataTable, column, listTable,
                       description.exitCheck.value_or(kindsCheck(description.kind))});

    combo->setSorted(description.sorted);
    combo->setAutoComplete(description.ownCompletion);
    if (description.kind == ComboKind::Fixed)
        combo->setItems(description.items);
    // The exit handler keeps the index, not a reference to the entry: a later push_back may move
    // the vector's storage. Entries must therefore never be removed or reordered.
    const size_t index = m_bound.size() - 1;
    combo->onEnter = description.enter;
    combo->onClick = description.enterOnClick ? description.enter : std::function<void()>();
    combo->onExit = [this, index] { exit(m_bound.at(index)); };
    // A fixed list gets no completion, and keys typed in it do not change the last key, which the
    // other combos share.
    if (description.kind == ComboKind::Fixed)
        return;
    combo->onChange = [this, combo] { TypeAhead(*combo); };
    combo->onKeyPress = [this](QChar& key) { SetLastKey(key); };
}

void EditorCombos::FillShowLists(const std::function<bool(const QString& dataTable)>& shown)
{
    for (const Bound& entry : m_bound) {
        if (shown && !shown(entry.dataTable->TableName()))
            continue;
        if (entry.description.kind == ComboKind::Lookup)
            FillLookupCombo(*entry.description.combo, m_dm.table(entry.listTable), entry.column);
        else if (entry.description.kind == ComboKind::Category)
            FillValueCombo(*entry.description.combo, entry.listTable, entry.column);
    }
}

void EditorCombos::FillTabLists(const QString& dataTable)
{
    for (const Bound& entry : m_bound) {
        const QString& shownWith = entry.description.filledOnShowOf;
        // A named table decides alone: such a combo is filled from its data table's column only
        // when that table is shown, even if it is a free-text combo with another list table.
        if (!shownWith.isEmpty()) {
            if (shownWith.compare(dataTable, Qt::CaseInsensitive) == 0)
                FillValueCombo(*entry.description.combo, entry.dataTable->TableName(), entry.column);
        } else if (entry.description.kind == ComboKind::FreeText
                   && entry.dataTable->TableName().compare(dataTable, Qt::CaseInsensitive) == 0) {
            FillValueCombo(*entry.description.combo, entry.listTable, entry.column);
        }
    }
}

void EditorCombos::Exit(const ComboBox& combo)
{
    exit(bound(combo));
}

const EditorCombos::Bound& EditorCombos::bound(const ComboBox& combo) const
{
    for (const Bound& entry : m_bound)
        if (entry.description.combo == &combo)
            return entry;
    throw DataError(QStringLiteral("The combo box %1 is not bound").arg(combo.objectName()));
}

void EditorCombos::exit(const Bound& entry)
{
    ComboBox& combo = *entry.description.combo;
    switch (entry.exitCheck) {
    case ExitCheck::Lookup:
        CheckLookupValue(*entry.dataTable, m_dm.table(entry.listTable), combo, entry.column);
        break;
    case ExitCheck::AddText: AddComboText(combo); break;
    case ExitCheck::None: break;
    }
    // This runs after each kind of check, also when the user declined to add the value; an
    // exception from the check skips it.
    if (entry.description.afterExit)
        entry.description.afterExit();
}

void EditorCombos::FillLookupCombo(ComboBox& combo, Table& lookupTable, const QString& column)
{
    if (!EditingAllowed)
        return;
    combo.clearItems();
    lookupTable.Open();  // an open table keeps its position: the list starts at its current row
    const auto close = qScopeGuard([&] { lookupTable.Close(); });
    const vandra::data::Field* field = lookupTable.FieldByName(column);
    QStringList items;
    for (; !lookupTable.Eof(); lookupTable.Next())
        items << field->AsString();
    combo.setItems(items);
}

void EditorCombos::FillValueCombo(ComboBox& combo, const QString& tableName, const QString& column)
{
    if (!EditingAllowed)
        return;
    const Table& table = m_dm.table(tableName);
    const vandra::data::Connection& connection = m_dm.Database1;
    const QString quotedTable = connection.quoteName(table.TableName());
    const QString quotedColumn = connection.quoteName(schemaColumn(table, column));
    vandra::data::Query& pickList = *m_dm.QPickList;
    // The query object is shared by the pick lists, so it is closed before its SQL is replaced,
    // and the guard below closes it again even if reading a row throws.
    pickList.Close();
    pickList.SetSQL({QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(quotedColumn, quotedTable),
                     QStringLiteral("WHERE NOT %1 IS NULL").arg(quotedColumn),
                     QStringLiteral("ORDER BY %1").arg(quotedColumn)});
    pickList.Open();
    const auto close = qScopeGuard([&] { pickList.Close(); });
    QStringList items;
    for (; !pickList.Eof(); pickList.Next())
        items << pickList.Fields(0)->AsString();
    combo.setItems(items);
}

void EditorCombos::TypeAhead(ComboBox& combo)
{
    if (m_lastKey == backspace)
        return;  // the user may be deleting the completed part
    const QString typed = combo.text();
    const qsizetype length = typed.size();
    // The first item not below the typed text, by the comparison that orders a sorted list; on an
    // unsorted list the scan may stop early, and then nothing is completed.
    QString candidate;
    // Each item is cut to the typed length before comparing. With the items Basalt and Granite and
    // the text "Gr", "Ba" sorts lower and "Gr" matches, so Granite is chosen; the text becomes
    // "Granite" with 5 characters selected from position 2, and the next key typed replaces the
    // "anite".
    for (const QString& item : combo.items())
        if (ComboBox::compareItems(QStringView(item).left(length), typed) >= 0) {
            candidate = item;
            break;
        }
    if (!ComboBox::beginsWith(candidate, typed))
        return;  // the text stays as typed, the caret where the text control put it
    if (combo.text() != candidate)
        combo.setText(candidate);
    combo.setSelection(int(length), int(candidate.size() - length));
}

void EditorCombos::CheckLookupValue(Table& dataTable, Table& lookupTable, ComboBox& combo, const QString& column)
{
    if (!EditingAllowed)
        return;
    const vandra::data::Field* field = dataTable.FieldByName(column);
    const QString value = field->AsString();
    // The value tested is the one stored in the row, not the combo's text. An empty or NULL value
    // needs no lookup entry, and one already selected or listed raises no question.
    if (field->IsNull() || value.isEmpty() || combo.itemIndex() >= 0 || combo.indexOf(value) >= 0)
        return;
    const vandra::ui::ModalResult answer =
        vandra::ui::dialogs().confirm(notInLookupTable.arg(column), vandra::ui::Buttons::YesNo);
    if (answer != vandra::ui::ModalResult::Yes) {
        // Once this focus change is over; the value stays in the row as typed.
        QTimer::singleShot(0, &combo, [focus = QPointer<ComboBox>(&combo)] {
            if (focus)
                focus->setFocus(Qt::OtherFocusReason);
        });
        return;
    }
    lookupTable.Open();
    const auto close = qScopeGuard([&] { lookupTable.Close(); });  // also drops a row that failed to post
    lookupTable.Insert();
    lookupTable.FieldByName(column)->SetAsString(value);
    lookupTable.Post();
    // The list grows only after the post has succeeded, so a refused row does not appear as a
    // choice.
    combo.addItem(value);
}

void EditorCombos::AddComboText(ComboBox& combo)
{
    if (!EditingAllowed)
        return;
    const QString text = combo.text();
    if (!text.isEmpty() && combo.indexOf(text) < 0)
        combo.addItem(text);
}

void EditorCombos::DisplayHint()
{
    // The status bar is found by its name for this side; without one the hint is dropped.
    if (auto* statusBar = m_editor.findChild<vandra::ui::StatusBar*>(m_side.statusBar))
        statusBar->setPanelText(0, vandra::ui::applicationHint());
}

} // namespace kolvik
