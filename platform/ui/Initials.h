#pragma once
// The user's initials, which a program asks for before any of its windows exists.
#include <QLatin1String>
#include <QString>

namespace vandra::ui {

// The initials a cancelled prompt gives; the programs refuse a run with them (compared exactly).
inline constexpr QLatin1String CancelledInitials("ZZZ");

// Asks for the initials in the input box "VNX -- User Identification" until an answer is not empty:
// an empty answer is reminded of and the box comes again; Cancel gives CancelledInitials. The answer
// is kept as typed, neither trimmed nor shortened.
QString askInitials();

} // namespace vandra::ui
