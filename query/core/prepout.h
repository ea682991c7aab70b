#pragma once
// The template window: the current output template as up to 99 columns (C01 to C99) in a grid, built
// with the column editor, moved and cleared, saved to and loaded from template files.
#include <array>
#include <memory>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include "platform/ui/Form.h"
#include "platform/ui/StatusBar.h"
#include "query/core/tktfile.h"

namespace tessik {

class TdmQuery;
class TfmBuildOutputColumn;
class TfmSelectTemplate;

class TfmPrepareOutput : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmPrepareOutput(TdmQuery& query, QWidget* parent = nullptr);
    ~TfmPrepareOutput() override;

    // The column of a slot (1 to 99), or null for an empty slot.
    TOutputColumn* OutputColumns(int slot) const;
    int ColumnCount() const { return m_columnCount; }
    // The occupied slots in order.
    QList<int> OccupiedSlots() const;
    int CurrentColumn = 1;
    bool UseCaptions() const { return m_useCaptions; }
    // True after a save or a load; false after any shown change of a row.
    bool TemplateSaved = false;

    // Before the window is released: asks whether to save unsaved columns, and saves on Yes.
    void AskToSave();
    // Reads a template file into slots 1 to k. A file that does not follow the format is refused
    // whole with a message naming the line; the current template is then kept. False when refused.
    bool LoadTemplate(const QString& fileName);
    // Shows the slot's row again (after the output gave a column a heading).
    void ShowColumnRow(int slot);

    void buBuildColumnClick();
    void buClearColumnClick();
    void buClearAllColumnsClick();
    void sbUpColumnClick();
    void sbDownColumnClick();
    void sgOutputColumnsClick(int row);
    void cbTablesColumnsChange();
    // Load with the mouse: with Alt held the open dialog lists any template file, else the picker.
    void buLoadTemplateMouseDown(Qt::KeyboardModifiers modifiers);
    // Load without the mouse: the picker.
    void buLoadTemplateClick();
    void buSaveTemplateClick();

    QLabel* laTablesColumns;
    QComboBox* cbTablesColumns;
    QPushButton* buLoadTemplate;
    QPushButton* buSaveTemplate;
    QPushButton* buMainScreen;
    QPushButton* buBuildColumn;
    QPushButton* buEditColumn;
    QPushButton* buClearColumn;
    QPushButton* buClearAllColumns;
    QToolButton* sbUpColumn;
    QToolButton* sbDownColumn;
    QTableWidget* sgOutputColumns;
    vandra::ui::StatusBar* stbMaster;
    TfmBuildOutputColumn* fmBuildOutputColumn = nullptr;
    TfmSelectTemplate* fmSelectTemplate;

private:
    void BuildColumn();
    void ClearColumn(int slot);
    void ClearAllColumns();
    void ShowAllColumns();
    void moveColumn(int by);
    void loadFrom(bool anyFile);

    TdmQuery& m_query;
    std::array<std::unique_ptr<TOutputColumn>, MaxOutputColumns + 1> m_columns;  // slot 0 unused
    int m_columnCount = 0;
    bool m_useCaptions = true;
};

} // namespace tessik
