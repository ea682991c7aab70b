#include "query/core/globals.h"

#include <QtGlobal>

namespace tessik {

ProgramValues& program()
{
    static ProgramValues values;
    return values;
}

Settings readSettings()
{
    return {qEnvironmentVariable("TESSIK_DIAGNOSTIC_INITIALS"), qEnvironmentVariable("TESSIK_CONDITION_TABLE_INITIALS"),
            qEnvironmentVariable("TESSIK_SERVER_PROMPT_INITIALS"), qEnvironmentVariable("TESSIK_SERVER_ADDRESS")};
}

} // namespace tessik
