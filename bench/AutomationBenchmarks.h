#pragma once
// The automation server's round trips: a server process over the shown deposit editor, and a client
// that times its calls against the bus's own Ping on the same connection.
#include <QString>

namespace vandra::bench {

// Serves DPServer and DGServer under the shell's bus name on the session bus, the deposit editor shown
// in edit mode on the database, until the process is ended. Prints "ready" once the name is claimed.
void automationServe(const QString& connection);
// Waits for the server's name, then times `calls` round trips each of org.freedesktop.DBus.Peer.Ping,
// GetDPLatLong and UpdateDPLatLong, the deposits firstKey on; each update sets a position of its
// own (another in each run), which the getter must then give back. Prints "<get ms> <update ms> <ping ms> <md5>", the md5 over
// the positions read back after the updates, one "DEPNO|LATDD|LONGDD" line a deposit in key order.
void automationCalls(int calls, int firstKey, int run);

} // namespace vandra::bench
