/*
 * Fills the rock combos of an editor's two categorised rock tabs from lookup tables and checks
 * what the user leaves in the category and rock combos. The constructor hooks both exits of each
 * list to the handlers below, and the handlers end in filter(), which reads the lookup table,
 * refills the combo and remembers the category. That remembered category lets a later category
 * exit skip a needless reading. The handlers and filter() do nothing unless EditingAllowed is set.
 */
#include "shell/deposit_editors/RockTabs.h"

#include <stdexcept>
#include <QScopeGuard>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/deposit_editors/AgeData.h"
#include "shell/deposit_editors/EditorFrame.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::ComboBox;

namespace {

const QString categoryWarning = QStringLiteral(
    "The value you entered for CATEGORY is not valid.\nIf you really need to add a new value, you\n"
    "can do so in the Lookup Tables module.");
const QString rockWarning = QStringLiteral(
    "The value you entered for %1 is not valid.\nIf you really need to add a new value, you can\n"
    "do so in the Lookup Tables module.");
const QString currentCategory = QStringLiteral("Current category: ");

// The two categorised rock lists (deposit names).
struct RockList {
    const char* table;
    const char* categoryColumn;
    const char* rockColumn;
    const char* lookupTable;
};
// The position here is the rock number used throughout: 0 for host rocks, 1 for igneous rocks. It
// also indexes m_categories, so the order must not change.
const RockList rockLists[] = {{"dphostrx", "HOSTCAT", "HOSTROCK", "hostrock"},
                              {"dpignrx", "IGNCAT", "RIGNEOUS", "rigneous"}};

QString sideName(const TfmEditorFrame& fm, const QString& depositName)
{
    return sideName(*fm.frame().side, depositName);
}

ComboBox& comboOf(const TfmEditorFrame& fm, const QString& table, const QString& column)
{
    return static_cast<ComboBox&>(fm.control("cb" + componentName(table) + column));
}

} // namespace

RockTabs::RockTabs(TfmEditorFrame& fm) : QObject(&fm), m_fm(fm)
{
    setObjectName(QStringLiteral("RockTabs"));
    for (int i = 0; i < 2; ++i) {
        const QString name = "cb" + componentName(sideName(fm, rockLists[i].table));
        // The handlers capture i by value, because the loop variable is gone by the time a combo
        // is left.
        fm.setComboExit(name + rockLists[i].categoryColumn, [this, i] { CategoryExit(i); });
        fm.setComboExit(name + rockLists[i].rockColumn, [this, i] { RockExit(i); });
    }
}

void RockTabs::FilterHostRocks(const QString& category)
{
    filter(0, category);
}

void RockTabs::FilterIgneousRocks(const QString& category)
{
    filter(1, category);
}

void RockTabs::filter(int rock, const QString& category)
{
    if (!EditingAllowed)
        return;
    const RockList& list = rockLists[rock];
    ComboBox& combo = comboOf(m_fm, sideName(m_fm, list.table), list.rockColumn);
    // Taken before the list is replaced and put back afterwards, so refilling the list does not
    // change what the row's combo shows.
    const QString kept = combo.text();
    Table& lookup = dmGlobal->table(list.lookupTable);
    if (category.isEmpty()) {
        lookup.SetFilter({});
        lookup.SetFiltered(false);
    } else {
        QString literal = category;
        // Quotes are doubled to keep the filter expression whole: a HOSTCAT of O'X gives HOSTCAT =
        // 'O''X'.
        lookup.SetFilter(QStringLiteral("%1 = '%2'").arg(list.categoryColumn, literal.replace(u'\'', QStringLiteral("''"))));
        lookup.SetFiltered(true);
    }
    // However the reading ends, the lookup table is closed and unfiltered for every later use.
    const auto restore = qScopeGuard([&lookup] {
        lookup.Close();
        lookup.SetFilter({});
        lookup.SetFiltered(false);
    });
    lookup.Open();
    QStringList rocks;
    const vandra::data::Field* name = lookup.FieldByName(list.rockColumn);
    for (lookup.First(); !lookup.Eof(); lookup.Next())
        if (!name->IsNull())  // a row without a rock name gives no list text
            rocks << name->AsString();
    combo.setItems(rocks);
    combo.setText(kept);
    vandra::ui::setHint(&combo, currentCategory + category);
    // Set last, so a reading that throws leaves the old category in place and the next category
    // exit tries again.
    m_categories[rock] = category;
}

void RockTabs::CategoryExit(int rock)
{
    if (!EditingAllowed)
        return;
    const RockList& list = rockLists[rock];
    const QString table = sideName(m_fm, list.table);
    const vandra::data::Field* value = dmGlobal->table(table).FieldByName(list.categoryColumn);
    if (value->IsNull())
        return;
    const ComboBox& category = comboOf(m_fm, table, list.categoryColumn);
    // The stored value is accepted when the combo has a selected item or its list contains the
    // value. An unknown one gets the warning and the full rock list; going on would filter by a
    // category that matches nothing known.
    if (!value->AsString().isEmpty() && category.itemIndex() < 0 && category.indexOf(value->AsString()) < 0) {
        vandra::ui::dialogs().warning(categoryWarning);
        filter(rock, {});
        return;
    }
    // Reads the lookup table again just when the category differs from the one the list was built
    // for.
    if (category.text() != m_categories[rock])
        filter(rock, category.text());
}

void RockTabs::RockExit(int rock)
{
    if (!EditingAllowed)
        return;
    const RockList& list = rockLists[rock];
    const QString table = sideName(m_fm, list.table);
    const vandra::data::Field* value = dmGlobal->table(table).FieldByName(list.rockColumn);
    const ComboBox& combo = comboOf(m_fm, table, list.rockColumn);
    // Looks at the field and the combo afresh at each call, so the second call below judges the
    // refilled list.
    const auto listed = [&] {
        return value->IsNull() || value->AsString().isEmpty() || combo.itemIndex() >= 0
            || combo.indexOf(value->AsString()) >= 0;
    };
    if (listed())
        return;
    const ComboBox& category = comboOf(m_fm, table, list.categoryColumn);
    // The list may still belong to another category, so it is rebuilt from the category now shown,
    // or from all rocks when that category is not in its own list. The warning comes if the rock
    // is still missing.
    filter(rock, category.indexOf(category.text()) >= 0 ? category.text() : QString());
    if (!listed())
        vandra::ui::dialogs().warning(rockWarning.arg(list.rockColumn));
}

void installRockTabs(TfmEditorFrame& fm)
{
    new RockTabs(fm);  // the frame's child
}

RockTabs& rockTabsOf(const TfmEditorFrame& fm)
{
    // Found by the object name given in the constructor, so installRockTabs must have run on this
    // editor first.
    auto* tabs = fm.findChild<RockTabs*>(QStringLiteral("RockTabs"), Qt::FindDirectChildrenOnly);
    if (!tabs)
        throw std::logic_error("The editor has no rock tabs");
    return *tabs;
}

} // namespace kolvik
