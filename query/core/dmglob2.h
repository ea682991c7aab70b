#pragma once
// The connection data module: the one connection of the query program. It is always opened
// read-only, since the program never writes to a database.
#include <QObject>
#include "platform/data/Connection.h"

namespace tessik {

class TdmGlobalS : public QObject {
    Q_OBJECT
public:
    explicit TdmGlobalS(QObject* parent = nullptr);

    vandra::data::Connection Database1;
};

} // namespace tessik
