#pragma once
// The private state of a Connection, shared by its two source files (commands and catalogue).
#include <QHash>
#include <QSqlDatabase>
#include "platform/data/Connection.h"

namespace vandra::data {

struct Connection::Impl {
    QString name;  // the QSqlDatabase connection name, unique per Connection
    QString connectionString;
    datalink::DataLink link;
    bool open = false;
    // Open transaction levels: 0 none, 1 the transaction, each further level a savepoint in it.
    int transactionLevel = 0;
    // A nested level was rolled back: the outermost commit refuses and rolls everything back.
    bool innerLevelFailed = false;
    bool readOnly = false;
    QHash<QString, QString> preferredSpellings;  // lower case -> spelling
    QList<Dataset*> datasets;

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
    // The driver's connection, for the data layer's own statements; DatabaseError when closed.
    QSqlDatabase database() const;
    QString origin() const
    {
        return link.linkFile.isEmpty() ? QStringLiteral("connection") : QStringLiteral("Data link ") + link.linkFile;
    }
};

} // namespace vandra::data
