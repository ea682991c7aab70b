/*
 * Builds stamps precise to the minute, largest unit first, so they sort by time.
 */
#include "platform/text/Stamp.h"

namespace vandra::text {

QString revisionStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyyMMddHHmm"));
}

QString revisionStampNow()
{
    return revisionStamp(QDateTime::currentDateTime());
}

} // namespace vandra::text
