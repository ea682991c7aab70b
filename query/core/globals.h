#pragma once
// The query program's program-wide values: the user's initials, the open database's description and
// the chosen entity, one of each for the run. Select Database writes the database and entity values.
#include <QChar>
#include <QString>

namespace tessik {

extern QString UserInitials;    // as typed; "ZZZ" when the prompt was cancelled
extern QString ServerAddress;   // of the client/server mode; nothing in this program connects to it
extern QString DatabaseName;
extern QString CompiledBy;
extern QString ReleaseDate;     // "yyyy-mm-dd"
extern QString EntityCode;      // "DG" or "DP"
extern QString EntityGroup;     // "Deposit Groups" or "Deposits"
extern QString EntityTable;
extern QString EntityKeyField;  // "DGNO" or "DEPNO"
extern QChar WildcardChar;      // of string conditions

// Maintainers' initials that unlock hidden views, and the server address: deployment settings read
// from the environment (TESSIK_DIAGNOSTIC_INITIALS, TESSIK_CONDITION_TABLE_INITIALS,
// TESSIK_SERVER_PROMPT_INITIALS, TESSIK_SERVER_ADDRESS); empty when not set, so that no initials
// unlock anything by default.
struct Settings {
    QString DiagnosticInitials;
    QString ConditionTableInitials;
    QString ServerPromptInitials;
    QString ServerAddress;
};

Settings readSettings();

// Whether the user's initials, lower-cased, are the configured diagnostic initials (never when none
// are configured), or one of the two values that show the condition table.
bool IsDiagnosticUser();
bool IsConditionTableUser();

} // namespace tessik
