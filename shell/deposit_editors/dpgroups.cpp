/*
 * Builds the group editor by installing its tab features on the finished base frame, then
 * publishes the window in fmDepGroup.
 */
#include "shell/deposit_editors/dpgroups.h"

#include "shell/deposit_editors/AgeDataTabs.h"
#include "shell/deposit_editors/ReferenceLinks.h"
#include "shell/deposit_editors/RockTabs.h"

namespace kolvik {

TfmDepGroup* fmDepGroup = nullptr;

TfmDepGroup::TfmDepGroup(QWidget* parent)
    : TfmEditorFrame(groupFrame(), parent), dnDggeol(masterNavigator), paDggeol(masterPanel),
      pcDepositGroupDetail(pageControl), stbDepositGroups(statusBar)
{
    installStyleLinks(*this);
    installGroupMembership(*this);
    installAgeData(*this);
    installReferenceLinks(*this);
    installRockTabs(*this);
    fmDepGroup = this;
}

TfmDepGroup::~TfmDepGroup()
{
    // Destroying an older window must not clear the pointer once a newer one has set it.
    if (fmDepGroup == this)
        fmDepGroup = nullptr;
}

} // namespace kolvik
