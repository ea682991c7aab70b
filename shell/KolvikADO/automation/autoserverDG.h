#pragma once
// DGServer: the automation object of the deposit-group editor (IDGServer at /DGServer).
#include "shell/KolvikADO/automation/EditorServer.h"

namespace kolvik {

using TDGServer = SideServer<groupServerSide>;

} // namespace kolvik
