#pragma once
// The extra-tables program's data module: the connection to the chosen database, open only while
// Add Tables runs. The builder's statements and datasets run on it.
#include "platform/data/Connection.h"

namespace tessikplus {

class Tdm {
public:
    vandra::data::Connection Connection1;
};

} // namespace tessikplus
