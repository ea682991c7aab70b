/*
 * Makes D-Bus calls and runs command-line programs for tests whose served object lives in the same
 * process. Each wait runs a local event loop instead of blocking, so that the object can receive
 * and answer the request meanwhile. Property reads and gdbus calls are built on the two general
 * functions, call and runProcess, and both of those have a time limit.
 */
#include "BusClient.h"
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace vandra::test {

QDBusConnection clientConnection()
{
    // A connection of its own, apart from sessionBus(), so client and object have different unique
    // names. Later calls with this name return the same connection.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("vandra-test-client"));
}

BusClient::BusClient(QDBusConnection connection, QString destination)
    : m_connection(std::move(connection)), m_destination(std::move(destination))
{
}

QDBusMessage BusClient::call(const QString& path, const QString& interface, const QString& member,
                             const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(m_destination, path, interface, member);
    message.setArguments(arguments);
    // After 20 seconds without an answer the watcher finishes with an error reply, so the loop
    // below ends in that case too.
    QDBusPendingCallWatcher watcher(m_connection.asyncCall(message, 20000));
    // A call that is already finished needs no loop.
    if (!watcher.isFinished()) {
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return watcher.reply();
}

QDBusMessage BusClient::getProperty(const QString& path, const QString& interface, const QString& name) const
{
    return call(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
}

QVariant replyValue(const QDBusMessage& reply, int index)
{
    // An index past the end gives an invalid QVariant. Properties.Get wraps its value in a
    // variant, which is removed here; other values are returned as they are.
    const QVariant value = reply.arguments().value(index);
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

ProcessResult runProcess(const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started never emits finished, so the error signal has to end the
    // wait as well.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    // If the start has already failed, its quit came before the loop ran and had no effect;
    // entering the loop would then last until the 30-second timer.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    ProcessResult result;
    // Still running here means the time ran out. The process is killed and waited for before its
    // QProcess is destroyed, and what it had printed follows the "(timed out)" mark.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("(timed out) ");
    } else if (process.exitStatus() == QProcess::NormalExit) {
        // Set only after a normal exit, so a crash or a timeout leaves the result's initial exit
        // code.
        result.exitCode = process.exitCode();
    }
    result.output += QString::fromUtf8(process.readAll());
    return result;
}

ProcessResult gdbusCall(const QString& destination, const QString& path, const QString& method,
                        const QStringList& arguments)
{
    // The method's arguments come last, where gdbus expects them, each as its own list item, so no
    // shell quoting is needed.
    return runProcess(QStringLiteral("gdbus"), QStringList{QStringLiteral("call"), QStringLiteral("--session"),
                                                           QStringLiteral("--dest"), destination,
                                                           QStringLiteral("--object-path"), path,
                                                           QStringLiteral("--method"), method}
                                                   + arguments);
}

} // namespace vandra::test
