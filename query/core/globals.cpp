/*
 * Holds the program-wide values and decides from the user's initials which hidden views are open;
 * the settings are read from the environment again at each check.
 */
#include "query/core/globals.h"

#include <QtGlobal>

namespace tessik {

QString UserInitials;
QString ServerAddress;
QString DatabaseName;
QString CompiledBy;
QString ReleaseDate;
QString EntityCode;
QString EntityGroup;
QString EntityTable;
QString EntityKeyField;
QChar WildcardChar = u'%';

Settings readSettings()
{
    return {qEnvironmentVariable("TESSIK_DIAGNOSTIC_INITIALS"), qEnvironmentVariable("TESSIK_CONDITION_TABLE_INITIALS"),
            qEnvironmentVariable("TESSIK_SERVER_PROMPT_INITIALS"), qEnvironmentVariable("TESSIK_SERVER_ADDRESS")};
}

namespace {
// Only the typed initials are lower-cased, so the configured value must be in lower case: "AB"
// typed matches "ab". An empty setting matches nobody, not even empty initials.
bool initialsAre(const QString& configured)
{
    return !configured.isEmpty() && UserInitials.toLower() == configured;
}
} // namespace

bool IsDiagnosticUser()
{
    return initialsAre(readSettings().DiagnosticInitials);
}

bool IsConditionTableUser()
{
    const Settings settings = readSettings();
    return initialsAre(settings.DiagnosticInitials) || initialsAre(settings.ConditionTableInitials);
}

} // namespace tessik
