#include "shell/deposit_editors/deposits.h"

namespace kolvik {

TfmDeposit* fmDeposit = nullptr;

TfmDeposit::TfmDeposit(QWidget* parent)
    : TfmEditorFrame(depositFrame(), parent), dnDpgeol(masterNavigator), paDpgeol(masterPanel),
      pcDepositDetail(pageControl), stbDeposits(statusBar)
{
    fmDeposit = this;
}

TfmDeposit::~TfmDeposit()
{
    if (fmDeposit == this)
        fmDeposit = nullptr;
}

} // namespace kolvik
