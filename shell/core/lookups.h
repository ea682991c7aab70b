#pragma once
// The lookup-table editor: the list of lookup tables from the metadata table `lookup`, and a grid over
// the one chosen (the data module's LookupTable), editable or read-only as its READONLY mark says.
// Only a double-click on the list or a press of the list's navigator changes the table shown.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"

namespace kolvik {

class TfmLookupTables : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmLookupTables(QWidget* parent = nullptr);
    ~TfmLookupTables() override;

    // Shows the lookup table named by the current row of `lookup`.
    void ShowLookupTable();

    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool& canClose) override;
    void FormClose(vandra::ui::CloseAction& action) override;
    void buCloseClick() { close(); }
    void dbgLookupDblClick() { ShowLookupTable(); }
    void dnLookupClick() { ShowLookupTable(); }

    QFrame* paTop;
    QPushButton* buClose;
    vandra::ui::DBNavigator* dnLookup;
    vandra::ui::DBGrid* dbgLookup;
    QLineEdit* edLookupTable;
    QLabel* laReadOnly;
    vandra::ui::DBNavigator* dnLookupTable;
    vandra::ui::DBGrid* dbgLookupTable;

private:
    void createControls();
    void FormCreate();

    bool m_prepared = false;  // connected and showing a table since the window was last closed
};

// The window while it exists.
extern TfmLookupTables* fmLookupTables;

} // namespace kolvik
