#pragma once
// The deposit editor's browser of stored queries: the database's tables and views whose names begin
// with "Q_" in any case; a double-click on a row of one that has a DEPNO column moves the deposit
// table to that deposit. Shown without being modal, beside the editor.
#include <QComboBox>
#include <QPushButton>
#include "platform/data/DataSource.h"
#include "platform/data/Table.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/Form.h"

namespace kolvik {

extern int SelectedQueryDepno;  // DEPNO of the last double-clicked row; 0: none

class TfmDPQueries : public vandra::ui::Form {
    Q_OBJECT
public:
    // Needs the data module (dmGlobal). Lists the stored queries whenever it connects: the main window
    // creates the browser while the database is closed, before the deposit editor connects it.
    explicit TfmDPQueries(QWidget* parent = nullptr);
    ~TfmDPQueries() override;

    vandra::data::Table* ADODataSet1;
    vandra::data::DataSource* DataSource1;
    QComboBox* ComboBox1;
    vandra::ui::DBGrid* DBGrid1;
    vandra::ui::DBNavigator* DBNavigator1;
    QPushButton* buClose;

    void FormCreate();
    void ListStoredQueries();
    void ComboBox1Change();
    void DBGrid1DblClick();
    void buCloseClick();

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;
};

extern TfmDPQueries* fmDPQueries;

// The names of a database's tables and views (system tables excluded) whose first two letters,
// upper-cased, are "Q_", in the connection's order.
QStringList storedQueryNames(const vandra::data::Connection& connection);

} // namespace kolvik
