#pragma once
// A test's client of an automation object in the same process. The object answers on the main thread's
// event loop, so the client sends on a connection of its own and runs the event loop until the reply comes
// (a blocking call would wait out its timeout). gdbus, the standard command-line client, is run the same way.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vandra::test {

// A second connection to the session bus, for the client side of a test.
QDBusConnection clientConnection();

class BusClient {
public:
    BusClient(QDBusConnection connection, QString destination);

    QDBusMessage call(const QString& path, const QString& interface, const QString& member,
                      const QVariantList& arguments = {}) const;
    // org.freedesktop.DBus.Properties.Get; the reply's value unwrapped from its variant.
    QDBusMessage getProperty(const QString& path, const QString& interface, const QString& name) const;

private:
    QDBusConnection m_connection;
    QString m_destination;
};

// The reply's first value, unwrapped when it is a variant.
QVariant replyValue(const QDBusMessage& reply, int index = 0);

struct ProcessResult {
    int exitCode = -1;
    QString output;  // standard output and error
};

// Runs a program to its end while the event loop runs (at most 30 s).
ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// gdbus call --session --dest ... --object-path ... --method interface.member arguments...
ProcessResult gdbusCall(const QString& destination, const QString& path, const QString& method,
                        const QStringList& arguments = {});

} // namespace vandra::test
