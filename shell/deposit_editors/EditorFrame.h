#pragma once
// The frame of the deposit and deposit-group editors, built from the page description and the side's
// frame description: tool bar, header, master panel, tab pages and status bar; the texts set at
// creation (no database touched, so the hints export can create it without one); showing (the user's
// tab order, the tables, the combo filling, browse-mode hiding), page changes, the OnShow rule of every
// sheet, closing, and the master records (insert, delete, filter, navigation, coordinates).
// TfmDeposit and TfmDepGroup give it their names.
#include <functional>
#include <memory>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Panel.h"
#include "platform/ui/StatusBar.h"
#include "shell/deposit_editors/FrameSide.h"
#include "shell/deposit_editors/coordinates.h"

namespace vandra::data {
class Table;
}

namespace kolvik {

class EditorCombos;
class RankEngine;
class TdmGlobal;

class TfmEditorFrame : public vandra::ui::Form {
    Q_OBJECT
public:
    ~TfmEditorFrame() override;

    const FrameSide& frame() const { return m_frame; }

    // Controls of the frame (the sheets' controls are found by name).
    QFrame* paTop;
    vandra::ui::DBNavigator* masterNavigator;  // dnDpgeol, dnDggeol
    QPushButton* buInsert;
    QPushButton* buDelete;
    QPushButton* buQuery;
    QPushButton* buReport;
    vandra::ui::ComboBox* cbFilter;
    QToolButton* sbLinks;
    QPushButton* buClose;
    QLineEdit* edCOUNTRY;
    vandra::ui::Panel* masterPanel;        // paDpgeol, paDggeol
    vandra::ui::PageControl* pageControl;  // pcDepositDetail, pcDepositGroupDetail
    vandra::ui::StatusBar* statusBar;      // stbDeposits, stbDepositGroups

    // A named control of the window; throws std::logic_error when there is none.
    QWidget& control(const QString& name) const;
    vandra::ui::TabSheet& sheet(const QString& name) const;

    // Page changes and the sheets' OnShow rule.
    void DetailChanging(bool& allowChange);
    void DetailChange();
    void SubDetailChange(const QString& parentSheet);
    void SheetShow(const QString& sheet);
    void ShowOrderedStatus(const QString& tableName);
    void ShowSubOrderedStatus(const QString& tableName);

    // Master records.
    void buInsertClick();
    void buDeleteClick();
    void cbFilterClick();
    void MasterNavigatorClick();
    void buQueryClick();
    void buCloseClick() { close(); }
    // A coordinate field was left: the decimal form from the parts, or the parts from the decimal
    // value. The controls convert only when the user changed their text; called from code (the
    // automation server), the conversion runs whatever the edit's modified flag says.
    void PartsExit(Axis axis, const QString& field);
    void DecimalExit(Axis axis);

    // Header and link buttons of the current record.
    void UpdateHeader();
    void UpdateLinkButtons();
    bool filterActive() const { return m_filtered; }
    // The filter taken off and the list back at its first item ("All deposits"), status panel 3 empty.
    void RemoveFilter();
    // An unposted row of a ranked table with the master's key and the next rank (the automation server).
    void AppendDetailRecord(vandra::data::Table& detail, vandra::data::Table& masterTable, const QString& keyColumn);

    // Hooks of the tabs that add handlers of their own: the link buttons' state (references, types,
    // samples), the lock of the dated-object fields, and a sheet's extra OnShow work (run after the
    // OnShow rule; only on a sheet the description marks as having handlers of its own).
    std::function<void()> onUpdateLinkButtons;
    std::function<void()> onUpdateObjDatedLock;
    void setSheetHook(const QString& sheet, std::function<void()> hook);
    // The exit of a combo whose list and exit its tab's own code provides (TabFieldKind::OwnCombo): run
    // when the combo is left and when its navigator's Post checks it.
    void setComboExit(const QString& combo, std::function<void()> exit);
    // The age-data tabs' hooks: a rank action ("Renumber", "Up", "Down") with the tab's caption as the
    // dated object's name and the plain action to run, and the navigator's BeforeAction. Unset, the
    // plain action runs and nothing precedes a delete.
    std::function<void(const RankedTab& tab, const QString& action, const std::function<void()>& plain)>
        onRankActionWithAgeData;
    std::function<void(const RankedTab& tab, vandra::ui::NavigateButton button, bool& proceed)> onAgeDataBeforeAction;

    // The names, country or status header of the current record.
    void RefreshHeader(HeaderRefresh header);
    // Completes the digitized position (key, rank) just appended and posted: the reference system's name,
    // the user's initials and the time; a later position becomes rank 1, the older ones moving down.
    // Throws vandra::data::DataError when the current record has no such row.
    void StampDigitizedPosition(int key, int rank, int epsg);

protected:
    TfmEditorFrame(const FrameSide& frame, QWidget* parent);

    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    void createControls();
    void createTopBar(QWidget* parent);
    void createHeader(QWidget* parent);
    void createMasterPanel();
    void createSheet(const PageDescription& description, vandra::ui::PageControl& owner);
    void wireRankButtons(const PageDescription& sheet, const SheetTable& table, QWidget& bar);
    void FormCreate();

    TdmGlobal& dm() const;
    vandra::data::Table& table(const QString& name) const;
    vandra::data::Table& master() const;
    const PageDescription* activePage() const;
    void arrangeUserTabs();
    void linkMembership();
    void unlinkMembership();
    void fillCombos();
    void hideEmptyPages();
    void setRecordControlsEnabled(bool enabled);
    void removeFilter();
    void applyFilter(const FilterMode& mode);
    void goToKey();
    void goToName();
    bool locateKey(int key);
    QStringList closingTables() const;
    std::function<void()> rankInitialiser(const SheetTable& table);
    // The ranked tabs (EditorFrameTabs.cpp).
    void wireTabNavigator(const RankedTab& tab, const SheetTable& sheetTable, vandra::ui::DBNavigator& navigator);
    void tabRankActions(const RankedTab& tab, std::function<void()>& renumber, std::function<void()>& up,
                        std::function<void()>& down);
    void createTabControls(const RankedTab& tab, const SheetTable& sheetTable, QWidget& sheet);
    QWidget* createTabField(const TabField& field, const RankedTab& tab, const std::function<void()>& init,
                            QWidget& panel);
    void TabNavigatorClick(const RankedTab& tab, vandra::ui::NavigateButton button,
                           const std::function<void()>& init);
    void MapSheetClick(vandra::ui::NavigateButton button);

    const FrameSide& m_frame;
    std::unique_ptr<EditorCombos> m_combos;
    std::unique_ptr<RankEngine> m_ranks;
    QHash<QString, std::function<void()>> m_sheetHooks;
    QHash<QString, std::function<void()>> m_comboExits;
    QHash<QString, QVariant> m_enteredValues;  // a coordinate field's value when its control was entered
    bool m_filtered = false;
};

} // namespace kolvik
