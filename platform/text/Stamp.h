#pragma once
// The revision stamp of a record: local date and time as "yyyymmddhhnn" (12 characters).
#include <QDateTime>
#include <QString>

namespace vandra::text {

QString revisionStamp(const QDateTime& when);
QString revisionStampNow();

} // namespace vandra::text
