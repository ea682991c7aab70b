/*
 * Builds the deposit editor by installing its tab features on the finished base frame, then
 * publishes the window in fmDeposit.
 */
#include "shell/deposit_editors/deposits.h"

#include "shell/deposit_editors/AgeDataTabs.h"
#include "shell/deposit_editors/ReferenceLinks.h"
#include "shell/deposit_editors/RockTabs.h"

namespace kolvik {

TfmDeposit* fmDeposit = nullptr;

TfmDeposit::TfmDeposit(QWidget* parent)
    : TfmEditorFrame(depositFrame(), parent), dnDpgeol(masterNavigator), paDpgeol(masterPanel),
      pcDepositDetail(pageControl), stbDeposits(statusBar)
{
    installStyleLinks(*this);
    installGroupMembership(*this);
    installAgeData(*this);
    installReferenceLinks(*this);
    installRockTabs(*this);
    fmDeposit = this;
}

TfmDeposit::~TfmDeposit()
{
    // A newer window may have taken over the pointer, so it is cleared just when it still names
    // this one.
    if (fmDeposit == this)
        fmDeposit = nullptr;
}

} // namespace kolvik
