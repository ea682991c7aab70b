#pragma once
// The shell's start before any window: the user's initials and the run's edit flag, and the request
// to end the program that a refused start or a missing database makes.
#include <functional>

namespace kolvik {

// Asks for the initials until some are given (Cancel gives "ZZZ"), sets UserInitials and
// EditingAllowed, and creates the hidden progress window fmStartInfo.
void AskUserInitials();
// Releases fmStartInfo and clears DataLinkFileName and UserInitials: the end of the run.
void FinishRun();

// Asks the program to end. The program block installs how (leaving the message loop); until then,
// and in tests, only the request is recorded.
void RequestTermination();
bool TerminationRequested();
void SetTerminationHandler(std::function<void()> handler);
// Forgets a request (a new run in the same process, as tests make).
void ResetTermination();

} // namespace kolvik
