#pragma once
// The data module's shared queries: name, the data source their parameters come from, and fixed SQL
// (empty where the users set it).
#include <QList>
#include <QString>

namespace kolvik {

struct QueryDescription {
    const char* name;
    const char* parameterSource;  // data source name, "" for none
    const char* sql;              // "" when set by its users
};

const QList<QueryDescription>& dataModuleQueries();

} // namespace kolvik
