/*
 * Marks the connection read-only at construction, before a caller can open it.
 */
#include "query/core/dmglob2.h"

namespace tessik {

TdmGlobalS::TdmGlobalS(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmGlobalS"));
    Database1.setReadOnly(true);
}

} // namespace tessik
