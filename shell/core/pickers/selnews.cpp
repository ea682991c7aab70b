/*
 * Supplies the newspaper dialog's dataset and result to the base dialog, copying the current row's
 * name into SelectedNewsname.
 */
#include "shell/core/pickers/selnews.h"

namespace kolvik {

QString SelectedNewsname;
TfmSelectNewsname* fmSelectNewsname = nullptr;

namespace {
// No text search, but Insert New and with it an editable table.
const PickDialogTraits traits{"fmSelectNewsname", PickStr::NewsnameCaption, "dsNewsname", false, true};
}

TfmSelectNewsname::TfmSelectNewsname(QWidget* parent) : TfmPickDialog(traits, parent)
{
    fmSelectNewsname = this;
}

TfmSelectNewsname::~TfmSelectNewsname()
{
    if (fmSelectNewsname == this)
        fmSelectNewsname = nullptr;
}

void TfmSelectNewsname::StoreSelection()
{
    SelectedNewsname = pickDataset().FieldByName(QStringLiteral("NEWSNAME"))->AsString();
}

} // namespace kolvik
