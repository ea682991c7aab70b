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

} // namespace tessik
