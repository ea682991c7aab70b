#pragma once
// KolvikADO's automation server: the DPServer and DGServer objects on the user's session bus under the
// name org.vandra.KolvikADO, and the registration switches that write or remove the service file through
// which the bus starts the shell for a client.
#include <optional>
#include <QDBusConnection>
#include <QString>
#include "platform/automation/CallGate.h"
#include "shell/KolvikADO/automation/autoserverDG.h"
#include "shell/KolvikADO/automation/autoserverDP.h"

namespace kolvik {

class AutomationServer {
public:
    // The locators give the open deposit and deposit-group editors; an empty one finds none.
    struct Editors {
        EditorLocator deposit;
        EditorLocator group;
    };

    explicit AutomationServer(Editors editors);
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    TDPServer& dpServer() { return m_dp; }
    TDGServer& dgServer() { return m_dg; }

    // Registers /DPServer and /DGServer on the connection; false, with the reason, when it cannot.
    bool registerObjects(const QDBusConnection& connection, QString* problem);
    // Registers the objects on the session bus and claims the bus name, so that calls (also a waiting
    // client's that started the program) are answered from the next run of the event loop. False, with
    // the reason, when the bus cannot be reached or another shell holds the name: the shell then runs
    // without its server.
    bool start(QString* problem);

private:
    vandra::automation::CallGate m_gate;
    TDPServer m_dp;
    TDGServer m_dg;
    std::optional<QDBusConnection> m_connection;  // where the objects are registered
};

// The registration switches: with one among the arguments, writes (or removes) the service file whose
// Exec is this program's absolute path and gives the exit code (a failure is said on standard error);
// none when there is no switch and the program runs as usual. Needs no display.
std::optional<int> RunRegistrationSwitch(int& argc, char** argv);

} // namespace kolvik
