#include "shell/deposit_editors/dpgroups.h"

namespace kolvik {

TfmDepGroup* fmDepGroup = nullptr;

TfmDepGroup::TfmDepGroup(QWidget* parent)
    : TfmEditorFrame(groupFrame(), parent), dnDggeol(masterNavigator), paDggeol(masterPanel),
      pcDepositGroupDetail(pageControl), stbDepositGroups(statusBar)
{
    fmDepGroup = this;
}

TfmDepGroup::~TfmDepGroup()
{
    if (fmDepGroup == this)
        fmDepGroup = nullptr;
}

} // namespace kolvik
