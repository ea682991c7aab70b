#pragma once
// Connecting through a data-link file, with the login prompt for a server database.
#include <QString>

namespace vandra::data {
class Connection;
}

namespace scribo {

// Opens the connection named by a data-link file. A PostgreSQL database is tried first with libpq's own
// means (~/.pgpass, PGPASSWORD); while the server refuses the login, the password prompt asks for the
// password, until the server accepts it or the user cancels. The password goes to the driver only.
// Returns false when the prompt was cancelled (nothing is then open); any other failure is thrown.
bool openWithLogin(vandra::data::Connection& connection, const QString& linkFile);

} // namespace scribo
