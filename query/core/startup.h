#pragma once
// The start of the query program before its main window: the initials and the server prompt.
#include <QString>

namespace tessik {

struct Settings;

// Asks until initials are given; Cancel gives "ZZZ". No length limit is enforced.
QString AskUserInitials();
// The configured server address, or, for the server-prompt initials (case included), the address
// typed at the prompt (empty when cancelled). Nothing connects to it.
QString AskServerAddress(const QString& userInitials, const Settings& settings);

} // namespace tessik
