/*
 * Runs a dbus-daemon on a socket in a temporary folder and answers questions about who owns names
 * on it. The constructor starts the daemon and stores the address it prints; that address stays
 * empty on failure, which is what started() tests. The queries go through one named connection, so
 * a caller checks started() first. The destructor needs that connection too, to find the owners it
 * kills, and so closes it before stopping the daemon.
 */
#include "PrivateBus.h"
#include <csignal>
#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace kolvik::test {

PrivateBus::PrivateBus()
{
    QDir().mkpath(dataHome());
    const QString address = QStringLiteral("unix:path=") + m_dir.path() + QStringLiteral("/bus");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The daemon looks for service files under this folder, and the programs it starts inherit
    // this environment.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_daemon.setProcessEnvironment(environment);
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--address=") + address, QStringLiteral("--print-address=1")});
    // The daemon prints its address once it listens.
    if (m_daemon.waitForStarted(10000) && m_daemon.waitForReadyRead(10000))
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    // Qt keeps connections by name within the process, so the object's own address keeps two buses
    // apart.
    m_connectionName = QStringLiteral("vandra-private-bus-") + QString::number(quintptr(this));
}

PrivateBus::~PrivateBus()
{
    if (started()) {
        for (const QString& name : wellKnownNames()) {
            const qint64 pid = ownerProcess(name);
            // The bus's own name and names held by the test process are passed over, or the test
            // would kill itself.
            if (name != QLatin1String("org.freedesktop.DBus") && pid != 0 && pid != QCoreApplication::applicationPid())
                ::kill(pid_t(pid), SIGKILL);
        }
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000))
        m_daemon.kill();
    // After a kill this waits for the daemon to end, before the QProcess is destroyed.
    m_daemon.waitForFinished();
}

QProcessEnvironment PrivateBus::environment() const
{
    QProcessEnvironment environment = m_daemon.processEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    return environment;
}

QDBusConnection PrivateBus::connection() const
{
    return QDBusConnection::connectToBus(m_address, m_connectionName);
}

QStringList PrivateBus::wellKnownNames() const
{
    QStringList names = connection().interface()->registeredServiceNames().value();
    // Unique names, such as :1.5, begin with a colon.
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString& name) { return name.startsWith(':'); }),
                names.end());
    return names;
}

qint64 PrivateBus::ownerProcess(const QString& name) const
{
    const QDBusReply<uint> pid = connection().interface()->servicePid(name);
    return pid.isValid() ? pid.value() : 0;
}

qint64 PrivateBus::waitForOwner(const QString& name) const
{
    QElapsedTimer timer;
    timer.start();
    qint64 pid = ownerProcess(name);
    // Asks every 50 ms, with an event loop in between so that this process's own events are still
    // handled. After 20 s without an owner the result is 0.
    while (pid == 0 && timer.elapsed() < 20000) {
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
        pid = ownerProcess(name);
    }
    return pid;
}

} // namespace kolvik::test
