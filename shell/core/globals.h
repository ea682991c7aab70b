#pragma once
// Program-wide values of the shell: the data module instance, the user's initials, whether the editors
// allow editing, and the program's name.
#include <QString>

namespace kolvik {

class TdmGlobal;

// The data module, created by the main window and living as long as it; nullptr before and after.
extern TdmGlobal* dmGlobal;
// The user's initials as typed at start-up (upper-cased by the main window); stamped into REVWHO.
extern QString UserInitials;
// Whether the editors enable their editing controls (false in browse mode).
extern bool EditingAllowed;
// The name of the running program ("KolvikADO", "KolvikBrowser").
extern QString ProgramName;

} // namespace kolvik
