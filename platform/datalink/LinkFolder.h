#pragma once
// The Vandra data-link files of a folder, which the database choosers offer.
#include <QStringList>

namespace vandra::datalink {

// Whether a file name begins with the six letters "vandra", in any case.
bool isVandraLinkName(const QString& fileName);

// The names of the regular files of a folder that match "*.udl" in any case (hidden ones included)
// and whose names begin with "vandra" in any case, sorted ignoring case.
QStringList vandraLinkFiles(const QString& folder);

} // namespace vandra::datalink
