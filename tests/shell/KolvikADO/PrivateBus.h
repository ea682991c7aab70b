#pragma once
// A session bus of the test's own: a dbus-daemon whose user data folder (XDG_DATA_HOME) is the test's,
// so that a service file registered there lets the bus start the program, and no other test sees the
// bus name. When it goes, the programs owning names on it (which the bus or the test started) are ended,
// by their process id, before the daemon.
#include <QDBusConnection>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace kolvik::test {

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool started() const { return !m_address.isEmpty(); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    // For programs on this bus: its address, the data folder, the offscreen platform.
    QProcessEnvironment environment() const;
    QDBusConnection connection() const;

    QStringList wellKnownNames() const;  // the names owned on the bus, unique names left out
    qint64 ownerProcess(const QString& name) const;  // 0 when nobody owns the name
    // Waits (at most 20 s, the event loop running) until the name is owned; its owner's process id.
    qint64 waitForOwner(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
    QString m_connectionName;
};

} // namespace kolvik::test
