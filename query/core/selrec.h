#pragma once
// The record selection window: twenty condition slots, Q01 to Q20. Build Condition fills the current
// slot from a table and columns chosen in the database tree and the answers of one value dialog per
// column, evaluated at once into the condition's key set. On close it decides the selection: all
// records, or the records of the current slot's condition.
#include <array>
#include <memory>
#include <optional>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include "platform/ui/Form.h"
#include "query/core/tkclasses.h"

namespace vandra::data {
class MemDataset;
}

namespace tessik {

class ConditionSql;
class SqlNames;
class TdmGlobalC;
class TdmQuery;
class TfmCombineConditions;
class TfmDBTree;
class TfmDisplayConditionTable;
class TfmDisplayGridCell;
class TfmOrdered;
class TfmSelectAge;
class TfmSelectBySQL;
class TfmSelectNull;
class TfmSelectNumeric;
class TfmSelectString;

class TfmSelectRecords : public vandra::ui::Form {
    Q_OBJECT
public:
    static constexpr int SlotCount = 20;

    TfmSelectRecords(TdmGlobalC& global, TdmQuery& query, QWidget* parent = nullptr);
    ~TfmSelectRecords() override;

    int CurrentSlot = 1;
    // Decided when the window closes.
    bool SelectAllRecords = true;
    bool UseCaptions() const { return m_useCaptions; }
    // The condition of a slot (1 to 20), or null for an empty slot.
    TCondition* Conditions(int slot) const;
    int ConditionCount() const { return m_conditionCount; }

    void sgSelectRecordsClick(int row);
    void cbCurrentSelectionChange();
    void cbTablesColumnsChange();
    void buDBTreeClick();
    void buCombineConditionsClick();
    void sbShowTableClick();
    void buClearConditionClick();
    void buClearAllConditionsClick();
    void sbZoomInClick();
    void sbZoomOutClick();
    void buMainScreenClick();
    void buCancelClick();

    QTableWidget* sgSelectRecords;
    QLabel* laTablesColumns;
    QComboBox* cbTablesColumns;
    QLabel* laCurrentSelection;
    QComboBox* cbCurrentSelection;
    QPushButton* buDBTree;
    QPushButton* buCombineConditions;
    QPushButton* buClearCondition;
    QPushButton* buClearAllConditions;
    QToolButton* sbShowTable;
    QToolButton* sbZoomIn;
    QToolButton* sbZoomOut;
    QPushButton* buMainScreen;
    QPushButton* buCancel;

    // The dialogs, made on the first Build Condition (null before).
    TfmSelectBySQL* fmSelectBySQL = nullptr;
    TfmSelectNumeric* fmSelectNumeric = nullptr;
    TfmSelectString* fmSelectString = nullptr;
    TfmSelectNull* fmSelectNull = nullptr;
    TfmSelectAge* fmSelectAge = nullptr;
    TfmOrdered* fmOrdered = nullptr;
    TfmDisplayGridCell* fmDisplayGridCell = nullptr;
    // Made on first use.
    TfmCombineConditions* fmCombineConditions = nullptr;
    TfmDisplayConditionTable* fmDisplayConditionTable = nullptr;
    // The key rows a combination built, until they are copied into the new condition.
    std::unique_ptr<vandra::data::MemDataset> CombinedKeys;

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    struct Part {
        QString names, captions, sql;
    };

    void createDialogs();
    void BuildCondition(const TfmDBTree& tree);
    std::optional<Part> askField(const TSearchField& field, const TSearchTable& table, ConditionSql& sql,
                                 SqlNames& names);
    std::optional<Part> AskAgeCondition(const TSearchTable& table, SqlNames& names);
    // Kinds K, R and T: the picked values as an equality or an in-list.
    std::optional<QString> AskPickedCondition(const TSearchField& field, const QString& column, const ConditionSql& sql);
    void FillConditionPath(TCondition& condition, const QString& table);
    void ClearCondition(int slot);
    void ClearAllConditions();
    void ShowConditionRow(int slot);
    void TakeCombinedCondition();
    void ShowAllConditionRows();
    void RefreshAuxiliaryWindow();
    QString groupCaption(const TSearchTable& table, const TSearchField& field) const;

    TdmGlobalC& m_global;
    TdmQuery& m_query;
    std::array<std::unique_ptr<TCondition>, SlotCount + 1> m_conditions;  // slot 0 unused
    int m_conditionCount = 0;
    bool m_useCaptions = true;
};

} // namespace tessik
