#pragma once
// The query program's program-wide values: the user's initials, the open database's description and
// the chosen entity. One instance for the run; Select Database writes the database and entity values.
#include <QChar>
#include <QString>

namespace tessik {

struct ProgramValues {
    QString UserInitials;    // as typed; "ZZZ" when the prompt was cancelled
    QString ServerAddress;   // of the client/server mode; nothing in this program connects to it
    QString DatabaseName;
    QString CompiledBy;
    QString ReleaseDate;     // "yyyy-mm-dd"
    QString EntityCode;      // "DG" or "DP"
    QString EntityGroup;     // "Deposit Groups" or "Deposits"
    QString EntityTable;
    QString EntityKeyField;  // "DGNO" or "DEPNO"
    QChar WildcardChar = '%';
};

ProgramValues& program();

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

// The initials that mean the prompt was cancelled (compared case-sensitively).
inline const QString CancelledInitials = QStringLiteral("ZZZ");

} // namespace tessik
