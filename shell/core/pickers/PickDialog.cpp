/*
 * Provides the common behaviour of the dialogs that pick one row from a data module dataset; the
 * traits decide on the dataset, the captions and which controls exist. Each showing clears the old
 * selection and opens the dataset. Select settles a pending edit, has the derived dialog store the
 * current row through StoreSelection and ends with Ok, while Cancel stores nothing. Closing asks
 * about an unsaved row, then closes the dataset.
 */
#include "shell/core/pickers/PickDialog.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/pickers/PickSearch.h"

namespace kolvik {

using vandra::data::DatasetState;
using vandra::ui::ModalResult;

namespace {

bool editing(const vandra::data::Dataset& dataset)
{
    return dataset.State() == DatasetState::Edit || dataset.State() == DatasetState::Insert;
}

QPushButton* makeButton(QWidget* parent, const char* name, PickStr caption, const QRect& geometry)
{
    auto* button = new QPushButton(text(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

TfmPickDialog::TfmPickDialog(const PickDialogTraits& traits, QWidget* parent)
    : Form(parent), m_editable(traits.withInsertNew)
{
    setObjectName(QLatin1String(traits.instance));
    setWindowTitle(text(traits.caption));
    setClientSize(560, 400);
    // Has to follow setClientSize, because it freezes whatever size the window has now.
    setFixedSize(size());

    DBGrid1 = new vandra::ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setGeometry(8, 8, 544, 250);
    // dmGlobal must exist before a dialog is constructed.
    DBGrid1->setDataSource(&dmGlobal->dataSource(QLatin1String(traits.dataSource)));
    DBGrid1->setReadOnly(true);
    Rolodex = new vandra::ui::LetterTabs(this);
    Rolodex->setObjectName(QStringLiteral("Rolodex"));
    Rolodex->setTabWidth(26);
    Rolodex->setGeometry(8, 264, 544, 48);
    // Without the trait these controls are not created, which is why activate tests edStringSearch
    // before clearing it.
    if (traits.withFind) {
        edStringSearch = new QLineEdit(this);
        edStringSearch->setObjectName(QStringLiteral("edStringSearch"));
        edStringSearch->setGeometry(120, 322, 240, 23);
        buStringSearch = makeButton(this, "buStringSearch", PickStr::Find, {368, 321, 80, 25});
        buStringSearchNext = makeButton(this, "buStringSearchNext", PickStr::FindNext, {456, 321, 80, 25});
        connectHandler(buStringSearch, &QPushButton::clicked, this, [this] { buStringSearchClick(); });
        connectHandler(buStringSearchNext, &QPushButton::clicked, this, [this] { buStringSearchNextClick(); });
    }
    buSelect = makeButton(this, "buSelect", PickStr::Select, {8, 364, 80, 25});
    if (traits.withInsertNew) {
        buInsertNew = makeButton(this, "buInsertNew", PickStr::InsertNew, {96, 364, 80, 25});
        connectHandler(buInsertNew, &QPushButton::clicked, this, [this] { buInsertNewClick(); });
    }
    buCancel = makeButton(this, "buCancel", PickStr::Cancel, {472, 364, 80, 25});
    connectHandler(buSelect, &QPushButton::clicked, this, [this] { buSelectClick(); });
    connectHandler(buCancel, &QPushButton::clicked, this, [this] { buCancelClick(); });
    // These two are plain callbacks rather than Qt signals, so they are wrapped in runHandler by
    // hand where the buttons use connectHandler.
    DBGrid1->onDblClick = [this] { vandra::ui::runHandler([this] { buSelectClick(); }); };
    Rolodex->onLetter = [this](int index) { vandra::ui::runHandler([this, index] { RolodexChange(index); }); };
}

vandra::data::Dataset& TfmPickDialog::pickDataset() const
{
    // Taken from the grid, so searching, storing and closing act on the very rows shown. The
    // grid's source must have a dataset, as the pointer is not tested.
    return *DBGrid1->gridModel().dataset();
}

bool TfmPickDialog::hasCurrentRow() const
{
    const vandra::data::Dataset& dataset = pickDataset();
    return dataset.Active() && !dataset.IsEmpty();
}

void TfmPickDialog::FormShow()
{
    // Clearing first means a cancelled dialog leaves no selection from an earlier showing.
    clearSelection();
    activate();
}

void TfmPickDialog::activate()
{
    pickDataset().Open();
    Rolodex->setTabIndex(0);
    if (edStringSearch)
        edStringSearch->clear();
    // Locks the grid again in case buInsertNewClick unlocked it during an earlier showing.
    DBGrid1->setReadOnly(true);
    buCancel->setFocus();
}

void TfmPickDialog::closeDataset()
{
    pickDataset().Close();
}

void TfmPickDialog::FormClose(vandra::ui::CloseAction& action)
{
    closeDataset();
}

void TfmPickDialog::FormCloseQuery(bool& canClose)
{
    vandra::data::Dataset& dataset = pickDataset();
    // With no edit pending, canClose keeps the value it came with. After Select this is the usual
    // path, since buSelectClick has already posted or cancelled.
    if (!m_editable || !editing(dataset))
        return;
    if (!dataset.Modified()) {
        dataset.Cancel();  // a new row with nothing typed in it
        return;
    }
    canClose = false;  // stays open when the post fails
    if (vandra::ui::dialogs().confirm(text(PickStr::KeepChanges), vandra::ui::Buttons::YesNo) == ModalResult::Yes)
        dataset.Post();
    else
        dataset.Cancel();
    canClose = true;
}

void TfmPickDialog::buSelectClick()
{
    vandra::data::Dataset& dataset = pickDataset();
    // Choosing Select counts as consent, so typed changes are posted without a question. If the
    // post throws, nothing is stored and the dialog gets no result.
    if (m_editable && editing(dataset)) {
        if (dataset.Modified())
            dataset.Post();
        else
            dataset.Cancel();
    }
    // With no row to take, the result is still Ok but the selection stays cleared, so callers must
    // not read Ok as proof of a choice.
    if (hasCurrentRow())
        StoreSelection();
    setModalResult(ModalResult::Ok);
}

void TfmPickDialog::buCancelClick()
{
    setModalResult(ModalResult::Cancel);
}

void TfmPickDialog::buInsertNewClick()
{
    // The row is inserted before the grid is unlocked, so typing goes into the new row.
    pickDataset().Insert();
    DBGrid1->setReadOnly(false);
    DBGrid1->setFocus();
}

void TfmPickDialog::RolodexChange(int index)
{
    const QString field = searchField();
    // A dialog that names no search field ignores the letter tabs.
    if (field.isEmpty())
        return;
    if (m_editable)
        letterLocate(pickDataset(), field, index);
    else
        rolodexSearch(pickDataset(), field, index);
}

void TfmPickDialog::buStringSearchClick()
{
    search(true);
}

void TfmPickDialog::buStringSearchNextClick()
{
    search(false);
}

// Find passes true to search from the first row and Find Next passes false to go on from the
// current one. Only those two buttons lead here, and they exist only together with edStringSearch.
void TfmPickDialog::search(bool fromStart)
{
    if (!findString(pickDataset(), searchField(), edStringSearch->text(), fromStart))
        vandra::ui::dialogs().showMessage(text(PickStr::StringNotFound));
}

} // namespace kolvik
