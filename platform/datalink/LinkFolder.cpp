#include "platform/datalink/LinkFolder.h"

#include <QDir>

namespace vandra::datalink {

bool isVandraLinkName(const QString& fileName)
{
    return fileName.startsWith(QLatin1String("vandra"), Qt::CaseInsensitive);
}

QStringList vandraLinkFiles(const QString& folder)
{
    // Regular files only: a folder cannot be read, and a FIFO or a device would block the read.
    // Name filters ignore case unless QDir::CaseSensitive is given.
    const QStringList entries = QDir(folder).entryList({QStringLiteral("*.udl")}, QDir::Files | QDir::Hidden);
    QStringList names;
    for (const QString& name : entries)
        if (isVandraLinkName(name))
            names << name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace vandra::datalink
