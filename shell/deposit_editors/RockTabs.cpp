#include "shell/deposit_editors/RockTabs.h"

#include <stdexcept>
#include <QAbstractButton>
#include <QBoxLayout>
#include <QScopeGuard>
#include "platform/data/Field.h"
#include "platform/data/Table.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hints.h"
#include "schema/Schema.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/deposit_editors/AgeData.h"
#include "shell/deposit_editors/AgeDataTabs.h"
#include "shell/deposit_editors/EditorCombos.h"
#include "shell/deposit_editors/EditorFrame.h"
#include "shell/deposit_editors/FrameWidgets.h"
#include "shell/deposit_editors/RankEngine.h"

namespace kolvik {

using vandra::data::Table;
using vandra::ui::ComboBox;
using vandra::ui::DBComboBox;
using vandra::ui::NavigateButton;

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
const RockList rockLists[] = {{"dphostrx", "HOSTCAT", "HOSTROCK", "hostrock"},
                              {"dpignrx", "IGNCAT", "RIGNEOUS", "rigneous"}};

// The three rock tables with their captions and the combos their navigator checks after a Post.
struct RockTable {
    const char* table;
    const char* caption;
    QStringList postChecks;
};
const RockTable rockTables[] = {
    {"dpctryrx", "Country Rocks", {"CTRYROCK", "METGRADE"}},
    {"dphostrx", "Host Rocks", {"HOSTROCK", "METGRADE", "HSERIES", "HDEPSET", "COMPONENT"}},
    {"dpignrx", "Related Igneous Rocks", {"RIGNEOUS", "MSERIES"}},
};

QString sideName(const TfmEditorFrame& fm, const QString& depositName)
{
    return sideName(*fm.frame().side, depositName);
}

ComboBox& comboOf(const TfmEditorFrame& fm, const QString& table, const QString& column)
{
    return static_cast<ComboBox&>(fm.control("cb" + componentName(table) + column));
}

// A rank button runs the age-data rank action in place of the plain one the frame gave it.
void routeRankButton(TfmEditorFrame& fm, const QString& buttonName, const std::function<void()>& action)
{
    auto& button = static_cast<QAbstractButton&>(fm.control(buttonName));
    QObject::disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr);
    vandra::ui::Form::connectHandler(&button, &QAbstractButton::clicked, &fm, action);
}

void routeAgeData(TfmEditorFrame& fm, const RockTable& rock)
{
    const QString tableName = sideName(fm, rock.table);
    const QString name = componentName(tableName);
    const QString caption = QString::fromLatin1(rock.caption);
    const EditorSide& side = *fm.frame().side;
    const auto ranks = std::make_shared<RankEngine>(*dmGlobal, side, [&fm] { fm.masterNavigator->setFocus(); });
    const std::pair<QString, QString> actions[] = {
        {"buRenumber" + name, QStringLiteral("Renumber")}, {"sbUp" + name, QStringLiteral("Up")},
        {"sbDown" + name, QStringLiteral("Down")}};
    for (const auto& [buttonName, action] : actions)
        routeRankButton(fm, buttonName, [&fm, ranks, tableName, caption, action = action] {
            Table& table = dmGlobal->table(tableName);
            ageDataTabsOf(fm).ageData().RankActionWithAgeData(table, caption, action, [&] {
                if (action == QLatin1String("Up"))
                    ranks->MoveRecordUp(table);
                else if (action == QLatin1String("Down"))
                    ranks->MoveRecordDown(table);
                else
                    ranks->RenumberRecords(table);
            });
        });
    auto& navigator = static_cast<vandra::ui::DBNavigator&>(fm.control("dn" + name));
    navigator.setVisibleButtons({NavigateButton::Prior, NavigateButton::Next, NavigateButton::Insert,
                                 NavigateButton::Delete, NavigateButton::Post});
    navigator.beforeAction = [&fm, tableName, caption](NavigateButton button, bool& proceed) {
        if (button != NavigateButton::Delete)
            return;
        proceed = false;  // deleted with the datings pointing at it unlinked
        ageDataTabsOf(fm).ageData().DeleteDatedRow(dmGlobal->table(tableName), caption);
    };
    QStringList checks = rock.postChecks;
    if (tableName == QLatin1String("dgignrx"))  // the group editor checks its component too
        checks << QStringLiteral("COMPONENT");
    navigator.onClick = [&fm, previous = navigator.onClick, tableName, checks](NavigateButton button) {
        if (previous)
            previous(button);
        if (button == NavigateButton::Post)
            for (const QString& column : checks)
                if (const auto& exit = comboOf(fm, tableName, column).onExit)
                    exit();
        static_cast<QWidget&>(fm.control("dn" + componentName(tableName))).setFocus();
    };
}

// The free-text combos of the rock tabs and their Protolith and Stratigraphy pages, by the tab that
// fills them when it is shown.
struct FreeText {
    const char* sheet;
    const char* table;
    const char* column;
};
const FreeText freeTexts[] = {
    {"tsDpctryrx", "dpctryrx", "CTRYRQUL"}, {"tsDpctryrx", "dpctryrx", "CTRYRNAM"},
    {"tsDpctryrx", "dpcproto", "PROTOQUL"}, {"tsDpctryrx", "dpcproto", "PROTONAM"},
    {"tsDphostrx", "dphostrx", "HOSTRQUL"}, {"tsDphostrx", "dphstrat", "HOSTRNAM"},
    {"tsDphostrx", "dphproto", "PROTOQUL"}, {"tsDphostrx", "dphproto", "PROTONAM"},
    {"tsDpignrx", "dpignrx", "RIGNRQUL"},   {"tsDpignrx", "dpignrx", "RIGNRNAM"},
};

} // namespace

RockTabs::~RockTabs() = default;

void RockTabs::addFreeTextCombo(const QString& tableName, const QString& column)
{
    auto& navigator = static_cast<QWidget&>(m_fm.control("dn" + componentName(tableName)));
    QWidget* bar = navigator.parentWidget();
    auto* combo = named<DBComboBox>("cb" + componentName(tableName) + column, bar);
    combo->setDataSource(&dmGlobal->dataSource("ds" + componentName(tableName)));
    combo->setDataField(column);
    auto* line = static_cast<QBoxLayout*>(bar->layout());
    line->insertWidget(line->count() - 1, combo);  // before the closing stretch
    ComboDescription description;
    description.combo = combo;
    description.kind = ComboKind::FreeText;
    const vandra::schema::Table& schema = vandra::schema::vandraSchema().at(tableName);
    const EditorSide& side = *m_fm.frame().side;
    if (schema.master == side.masterTable)
        description.enter = [this, tableName, &side] {
            m_ranks->InitDetailRank(dmGlobal->table(tableName), dmGlobal->table(side.masterTable), side.keyColumn);
        };
    else
        description.enter = [this, tableName, parent = schema.master, rank = schema.indexFieldNames.value(1)] {
            m_ranks->InitSubDetailRank(dmGlobal->table(tableName), dmGlobal->table(parent), rank);
        };
    m_freeText->Bind(description);
}

void RockTabs::RockTabShow(const QString& sheet)
{
    if (!dmGlobal->Connected())
        return;  // shown while the editor arranges its pages, before it connects
    for (const FreeText& f : freeTexts)
        if (sideName(m_fm, f.sheet) == sheet)
            m_freeText->FillTabLists(sideName(m_fm, f.table));
    // The deposit editor lists the lithologies stored in dpclith; leaving the combo still checks lithcomp.
    if (sheet == QLatin1String("tsDpctryrx"))
        m_freeText->FillValueCombo(comboOf(m_fm, "dpclith", "LITHCOMP"), "dpclith", "LITHCOMP");
}

RockTabs::RockTabs(TfmEditorFrame& fm)
    : QObject(&fm), m_fm(fm), m_freeText(std::make_unique<EditorCombos>(*dmGlobal, *fm.frame().side, fm)),
      m_ranks(std::make_unique<RankEngine>(*dmGlobal, *fm.frame().side, [&fm] { fm.masterNavigator->setFocus(); }))
{
    setObjectName(QStringLiteral("RockTabs"));
    for (const FreeText& f : freeTexts)
        addFreeTextCombo(sideName(fm, f.table), f.column);
    for (const char* sheet : {"tsDpctryrx", "tsDphostrx", "tsDpignrx"})
        fm.setSheetHook(sideName(fm, sheet), [this, name = sideName(fm, sheet)] { RockTabShow(name); });
    for (const RockTable& rock : rockTables)
        routeAgeData(fm, rock);
    for (int i = 0; i < 2; ++i) {
        const QString table = sideName(fm, rockLists[i].table);
        // The rock combo sits beside its category combo, bound to the rock column.
        ComboBox& category = comboOf(fm, table, rockLists[i].categoryColumn);
        auto* rockCombo = named<DBComboBox>("cb" + componentName(table) + rockLists[i].rockColumn, category.parentWidget());
        rockCombo->setDataSource(&dmGlobal->dataSource("ds" + componentName(table)));
        rockCombo->setDataField(rockLists[i].rockColumn);
        rockCombo->setSorted(true);
        rockCombo->setAutoComplete(false);
        auto* line = static_cast<QBoxLayout*>(category.parentWidget()->layout());
        line->insertWidget(line->indexOf(&category) + 1, rockCombo);
        rockCombo->onEnter = category.onEnter;  // the tab's rank initialiser
        rockCombo->onExit = [this, i] { RockExit(i); };
        category.onExit = [this, i, previous = category.onExit] {
            if (previous)
                previous();
            CategoryExit(i);
        };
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
    const QString kept = combo.text();
    Table& lookup = dmGlobal->table(list.lookupTable);
    if (category.isEmpty()) {
        lookup.SetFilter({});
        lookup.SetFiltered(false);
    } else {
        QString literal = category;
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
    if (!value->AsString().isEmpty() && category.itemIndex() < 0 && category.indexOf(value->AsString()) < 0) {
        vandra::ui::dialogs().warning(categoryWarning);
        filter(rock, {});
        return;
    }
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
    const auto listed = [&] {
        return value->IsNull() || value->AsString().isEmpty() || combo.itemIndex() >= 0
            || combo.indexOf(value->AsString()) >= 0;
    };
    if (listed())
        return;
    const ComboBox& category = comboOf(m_fm, table, list.categoryColumn);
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
    auto* tabs = fm.findChild<RockTabs*>(QStringLiteral("RockTabs"), Qt::FindDirectChildrenOnly);
    if (!tabs)
        throw std::logic_error("The editor has no rock tabs");
    return *tabs;
}

} // namespace kolvik
