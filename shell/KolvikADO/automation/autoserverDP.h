#pragma once
// DPServer: the automation object of the deposit editor (IDPServer at /DPServer).
#include "shell/KolvikADO/automation/EditorServer.h"

namespace kolvik {

using TDPServer = SideServer<depositServerSide>;

} // namespace kolvik
