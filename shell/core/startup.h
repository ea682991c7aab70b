#pragma once
// The shell's start before any window: the user's initials and the run's edit flag, and the request
// to end the program that a refused start or a missing database makes.
#include <functional>
#include <optional>
#include <QString>

namespace kolvik {

// Asks for the initials until some are given (Cancel gives "ZZZ"), sets UserInitials and
// EditingAllowed, and creates the hidden progress window fmStartInfo.
void AskUserInitials();
// The title the program block gives the application once the initials are known; message boxes are
// captioned with it. KolvikADO has the shell's title; a build under another program name sets none, so
// its boxes keep the program's name.
std::optional<QString> ApplicationTitle(const QString& programName);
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
