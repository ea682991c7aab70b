/*
 * Lists the stored queries in a combo box, opens the chosen one as a read-only table in the grid,
 * and on a double-click looks the row's DEPNO up in the deposit table. The list is refilled
 * whenever the data module connects, while the table is opened only by a choice in the box.
 * SelectedQueryDepno carries the last result out and is reset at each showing.
 */
#include "shell/core/pickers/dpqueries.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/PickSearch.h"
#include "shell/core/pickers/PickerStrings.h"

namespace kolvik {

int SelectedQueryDepno = 0;
TfmDPQueries* fmDPQueries = nullptr;

// The prefix is compared in upper case but the name is returned as it stands: "q_gold" is listed,
// "QGOLD" is not.
QStringList storedQueryNames(const vandra::data::Connection& connection)
{
    QStringList names;
    for (const QString& name : connection.tableNames(true))
        if (name.left(2).toUpper() == QLatin1String("Q_"))
            names << name;
    return names;
}

TfmDPQueries::TfmDPQueries(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("fmDPQueries"));
    setWindowTitle(text(PickStr::DPQueriesCaption));
    setClientSize(560, 360);
    setFixedSize(size());

    ADODataSet1 = new vandra::data::Table(this);
    ADODataSet1->setObjectName(QStringLiteral("ADODataSet1"));
    ADODataSet1->SetConnection(&dmGlobal->Database1);
    ADODataSet1->SetReadOnly(true);
    DataSource1 = new vandra::data::DataSource(ADODataSet1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(8, 8, 260, 23);
    DBNavigator1 = new vandra::ui::DBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setGeometry(280, 7, 150, 25);
    using vandra::ui::NavigateButton;
    DBNavigator1->setVisibleButtons({NavigateButton::First, NavigateButton::Prior, NavigateButton::Next,
                                     NavigateButton::Last, NavigateButton::Refresh});
    DBNavigator1->setDataSource(DataSource1);
    DBGrid1 = new vandra::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 40, 544, 276);
    DBGrid1->setDataSource(DataSource1);
    DBGrid1->setReadOnly(true);
    buClose = new QPushButton(text(PickStr::Close), this);
    buClose->setObjectName(QStringLiteral("buClose"));
    buClose->setGeometry(472, 326, 80, 25);

    // activated comes from the user's choice alone, so refilling the box in code opens no table.
    // It also comes when the same entry is picked again, which reopens that table.
    connectHandler(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connectHandler(buClose, &QPushButton::clicked, this, [this] { buCloseClick(); });
    DBGrid1->onDblClick = [this] { vandra::ui::runHandler([this] { DBGrid1DblClick(); }); };
    // A connection made after construction fills the list through this signal; one that is already
    // open is served by FormCreate.
    connect(dmGlobal, &TdmGlobal::AfterConnect, this, &TfmDPQueries::ListStoredQueries);
    fmDPQueries = this;
    FormCreate();
}

TfmDPQueries::~TfmDPQueries()
{
    // A browser created later may have taken over the global pointer, which must then survive this
    // one's end.
    if (fmDPQueries == this)
        fmDPQueries = nullptr;
}

void TfmDPQueries::FormCreate()
{
    ListStoredQueries();
}

// Clearing comes first, so names from an earlier connection do not remain when the database is
// closed.
void TfmDPQueries::ListStoredQueries()
{
    ComboBox1->clear();
    if (dmGlobal->Connected())
        ComboBox1->addItems(storedQueryNames(dmGlobal->Database1));
}

void TfmDPQueries::FormShow()
{
    SelectedQueryDepno = 0;
}

// The table is closed before its name changes, and stays closed when nothing is chosen.
void TfmDPQueries::ComboBox1Change()
{
    ADODataSet1->Close();
    if (ComboBox1->currentIndex() < 0)
        return;
    ADODataSet1->SetTableName(ComboBox1->currentText());
    ADODataSet1->Open();
}

// The column is looked for, ignoring case, before its value is read, because a stored query may
// have any set of columns. Without it the user gets a warning and the result is 0.
void TfmDPQueries::DBGrid1DblClick()
{
    if (!ADODataSet1->Active())
        return;
    const QStringList fields = dmGlobal->Database1.fieldNames(ADODataSet1->TableName());
    if (!fields.contains(QLatin1String("DEPNO"), Qt::CaseInsensitive)) {
        SelectedQueryDepno = 0;
        vandra::ui::dialogs().warning(text(PickStr::NoDepnoField));
        return;
    }
    // An empty table, a NULL or a value such as 12.5 gives 0, and the deposit table then stays
    // where it is.
    SelectedQueryDepno = ADODataSet1->IsEmpty() ? 0 : wholeNumber(ADODataSet1->FieldByName(QStringLiteral("DEPNO"))->Value());
    if (SelectedQueryDepno > 0 && dmGlobal->dpgeol->Active())
        dmGlobal->dpgeol->Locate(QStringLiteral("DEPNO"), SelectedQueryDepno);
}

void TfmDPQueries::buCloseClick()
{
    close();
}

// Closing only releases the rows; the form and its list remain for the next showing.
void TfmDPQueries::FormClose(vandra::ui::CloseAction& action)
{
    ADODataSet1->Close();
}

} // namespace kolvik
