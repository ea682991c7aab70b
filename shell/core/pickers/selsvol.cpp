/*
 * Supplies the shared pick dialog with the traits for FindSvol and, when a row is chosen, copies
 * its SVOLREFNO into the program-wide SelectedSvolRefNo.
 */
#include "shell/core/pickers/selsvol.h"

namespace kolvik {

int SelectedSvolRefNo = 0;
TfmSelectSvol* fmSelectSvol = nullptr;

namespace {
const PickDialogTraits traits{"fmSelectSvol", PickStr::SvolCaption, "dsFindSvol", true, false};
}

TfmSelectSvol::TfmSelectSvol(QWidget* parent) : TfmPickDialog(traits, parent)
{
    fmSelectSvol = this;
}

TfmSelectSvol::~TfmSelectSvol()
{
    if (fmSelectSvol == this)
        fmSelectSvol = nullptr;
}

void TfmSelectSvol::StoreSelection()
{
    SelectedSvolRefNo = pickDataset().FieldByName(QStringLiteral("SVOLREFNO"))->AsInteger();
}

} // namespace kolvik
