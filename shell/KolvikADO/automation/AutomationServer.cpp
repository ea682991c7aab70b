/*
 * Puts the deposit and deposit-group automation objects on a D-Bus connection, claims the
 * program's bus name, and takes the objects off again when the server goes. Both objects are built
 * on one shared call gate. The objects are registered before the name is claimed, so a client that
 * sees the name finds them in place. Apart from this, the command-line switches that write or
 * remove the service file are turned into an exit code.
 */
#include "shell/KolvikADO/automation/AutomationServer.h"
#include <cstdio>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include "platform/automation/AutomationErrors.h"
#include "platform/automation/ServiceFile.h"

namespace kolvik {

// The header declares the gate before the two servers, so it is built before they are given a
// reference to it and destroyed after them.
AutomationServer::AutomationServer(Editors editors)
    : m_gate(QStringLiteral("KolvikADO is busy with another automation call; try again when it has finished")),
      m_dp(std::move(editors.deposit), m_gate), m_dg(std::move(editors.group), m_gate)
{
}

AutomationServer::~AutomationServer()
{
    // Empty when registerObjects was never given a connected bus; there is then nothing to take
    // off.
    if (m_connection) {
        m_connection->unregisterObject(m_dp.side().automationClass->objectPath());
        m_connection->unregisterObject(m_dg.side().automationClass->objectPath());
    }
}

bool AutomationServer::registerObjects(const QDBusConnection& connection, QString* problem)
{
    if (!connection.isConnected()) {
        *problem = QStringLiteral("The session bus cannot be reached: %1").arg(connection.lastError().message());
        return false;
    }
    // Stored before the loop, so that when the second path is refused the destructor still takes
    // the first object off the connection.
    m_connection = connection;
    for (EditorServer* server : {static_cast<EditorServer*>(&m_dp), static_cast<EditorServer*>(&m_dg)}) {
        const QString path = server->side().automationClass->objectPath();
        if (!server->registerOn(connection, path)) {
            *problem = QStringLiteral("The object path %1 is taken on the session bus").arg(path);
            return false;
        }
    }
    return true;
}

bool AutomationServer::start(QString* problem)
{
    if (!registerObjects(QDBusConnection::sessionBus(), problem))
        return false;
    // DontQueueService makes a taken name fail at once instead of putting this program in line for
    // it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_connection->interface()->registerService(KolvikBusName(), QDBusConnectionInterface::DontQueueService,
                                                   QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply means that the request itself failed; a valid one with another result means
    // that the name is held elsewhere.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        *problem = reply.isValid() ? QStringLiteral("Another program holds the bus name %1").arg(KolvikBusName())
                                   : QStringLiteral("Cannot claim the bus name %1: %2")
                                         .arg(KolvikBusName(), reply.error().message());
        return false;
    }
    return true;
}

std::optional<int> RunRegistrationSwitch(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const vandra::automation::RegistrationSwitch registration = vandra::automation::registrationSwitch(arguments);
    if (registration == vandra::automation::RegistrationSwitch::None)
        return std::nullopt;
    // Created only once a switch is found, because applicationFilePath() needs an application
    // object and an ordinary run must stay free to create its own.
    QCoreApplication application(argc, argv);
    try {
        if (registration == vandra::automation::RegistrationSwitch::Register)
            vandra::automation::writeServiceFile(KolvikBusName(), QCoreApplication::applicationFilePath());
        else
            vandra::automation::removeServiceFile(KolvikBusName());
    } catch (const vandra::automation::AutomationError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace kolvik
