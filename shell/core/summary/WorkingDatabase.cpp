#include "shell/core/summary/WorkingDatabase.h"

#include "shell/core/summary/SummaryBuilder.h"

namespace kolvik {

void buildWorkingDatabase(vandra::data::Connection& connection, const vandra::schema::BuildOptions& options)
{
    vandra::schema::buildDatabase(connection, options);
    // No posting rules run outside the shell: map-sheet rows the refresh adds carry no revision stamp.
    SummaryBuilder(connection, SummaryPolicy::shell()).Build();
}

} // namespace kolvik
