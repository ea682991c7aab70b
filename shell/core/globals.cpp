/*
 * Defines the shell-wide values, which start out null, empty or false.
 */
#include "shell/core/globals.h"

namespace kolvik {

TdmGlobal* dmGlobal = nullptr;
QString UserInitials;
bool EditingAllowed = false;
QString ProgramName;

} // namespace kolvik
