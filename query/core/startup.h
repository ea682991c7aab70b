#pragma once
// The start of the query program before its main window: the initials, the server prompt and the
// progress window; and the end of the run.
#include <QString>

namespace tessik {

struct Settings;

// Asks for the initials until some are given (Cancel gives "ZZZ") and sets UserInitials, then sets
// ServerAddress (AskServerAddress) and creates the hidden progress window fmStartInfo.
void AskUserInitials(const Settings& settings);
// The configured server address, or, for the server-prompt initials (case included), the address
// typed at the prompt (empty when cancelled). Nothing connects to it.
QString AskServerAddress(const QString& userInitials, const Settings& settings);
// Releases fmStartInfo and clears the program-wide values, so that a new run in the same process
// (as tests make) starts from nothing.
void FinishRun();

} // namespace tessik
