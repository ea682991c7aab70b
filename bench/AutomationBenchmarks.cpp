/*
 * Holds the two ends of a bus conversation. One end shows the deposit editor, starts the server
 * over it and stays in the event loop; the other waits for the bus name, warms up, times loops of
 * blocking calls and reads the updated deposits back. The run number goes into both the written
 * and the expected positions, so the read-back shows whether this run's updates arrived. Failures
 * are thrown as std::runtime_error, on either end.
 */
#include "AutomationBenchmarks.h"

#include <cstdio>
#include <stdexcept>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QThread>
#include "EditorSession.h"
#include "shell/KolvikADO/automation/AutomationServer.h"
#include "shell/KolvikADO/automation/EditorAdapter.h"
#include "shell/deposit_editors/deposits.h"

namespace vandra::bench {
namespace {

// Both the wait and the method calls go to this name, so it has to equal the one the server claims
// when it starts.
const QString kService = QStringLiteral("org.vandra.KolvikADO");

class Client {
public:
    Client() : m_bus(QDBusConnection::sessionBus())
    {
        // sessionBus() returns an object even when no bus can be reached. waitForServer()
        // dereferences interface(), which is null on an unconnected bus, so the connection is
        // checked here first.
        if (!m_bus.isConnected())
            throw std::runtime_error("no session bus: " + m_bus.lastError().message().toStdString());
    }

    void waitForServer() const
    {
        QElapsedTimer waited;
        waited.start();
        // Polls every 50 ms and gives up after 60000 ms, so a server that never comes up ends the
        // client with an error instead of a hang.
        while (!m_bus.interface()->isServiceRegistered(kService).value()) {
            if (waited.elapsed() > 60000)
                throw std::runtime_error("the automation server did not claim its bus name");
            QThread::msleep(50);
        }
    }

    // Blocks until the reply is in, so one call is one full round trip. An error reply, a timeout
    // included, is thrown and cannot pass for a quick success in a timing.
    QVariantList call(const QString& interface, const QString& member, const QVariantList& arguments = {}) const
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, QStringLiteral("/DPServer"), interface, member);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(message);
        if (reply.type() != QDBusMessage::ReplyMessage)
            throw std::runtime_error((member + ": " + reply.errorName() + ": " + reply.errorMessage()).toStdString());
        return reply.arguments();
    }
    QVariantList dp(const QString& member, const QVariantList& arguments) const
    {
        return call(QStringLiteral("KolvikADO.IDPServer"), member, arguments);
    }
    // The D-Bus library in the receiving process answers the Peer interface, so this costs a round
    // trip without the server's own work.
    void ping() const { call(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")); }

private:
    QDBusConnection m_bus;
};

// The position an update of a run gives the i-th deposit: inside the valid ranges, a different one
// for each deposit and each run, so that every update changes its record.
struct Positions {
    int run;
    // For run 2 and i = 3 the latitude is 40 + 0.03 + 0.002 = 40.032 and the longitude -100 + 0.03
    // - 0.002 = -99.972. At i = 5000 the latitude reaches 90, so a run has to stay below that many
    // calls.
    double latitude(int i) const { return 40.0 + i * 0.01 + run * 0.001; }
    double longitude(int i) const { return -100.0 + i * 0.01 - run * 0.001; }
};

// A number as the sqlite3 shell lists it ("%!.15g": an integral value keeps ".0").
QString listText(double value)
{
    QString text = QString::number(value, 'g', 15);
    // 40 comes out of QString::number as "40" and becomes "40.0"; 40.032 already has its point,
    // and a text with an exponent is left alone.
    if (!text.contains('.') && !text.contains('e'))
        text += QStringLiteral(".0");
    return text;
}

// Gives the milliseconds of the whole loop, not of one call. The index passed on lets the caller
// take another deposit each time.
template <typename Call>
qint64 timed(int calls, const Call& call)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calls; ++i)
        call(i);
    return timer.elapsed();
}

} // namespace

void automationServe(const QString& connection)
{
    // The session comes first because the editor reads the program-wide state it sets; as the
    // first local it is also destroyed last.
    EditorSession session(connection);
    kolvik::EditorAdapters adapters;
    kolvik::AutomationServer server(adapters.locators());
    kolvik::TfmDeposit editor;
    editor.show();
    QString problem;
    if (!server.start(&problem))
        throw std::runtime_error("the automation server did not start: " + problem.toStdString());
    std::printf("ready\n");
    // Output to a pipe is buffered and exec() does not return while the server runs, so without
    // the flush a waiting parent would not see the line. The event loop must then run for incoming
    // calls to be answered.
    std::fflush(stdout);
    QCoreApplication::exec();
}

// The steps depend on their order: wait, warm up, time the three kinds, then check. The warm-up
// reads ten deposits from firstKey on even when `calls` is smaller.
void automationCalls(int calls, int firstKey, int run)
{
    const Positions set{run};
    const Client client;
    client.waitForServer();
    // A few calls of each kind first, so that no first-call set-up is timed.
    for (int i = 0; i < 10; ++i) {
        client.ping();
        client.dp(QStringLiteral("GetDPLatLong"), {firstKey + i});
    }
    const qint64 ping = timed(calls, [&](int) { client.ping(); });
    const qint64 get = timed(calls, [&](int i) { client.dp(QStringLiteral("GetDPLatLong"), {firstKey + i}); });
    const qint64 update = timed(calls, [&](int i) {
        client.dp(QStringLiteral("UpdateDPLatLong"), {firstKey + i, set.latitude(i), set.longitude(i)});
    });

    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int i = 0; i < calls; ++i) {
        const QVariantList position = client.dp(QStringLiteral("GetDPLatLong"), {firstKey + i});
        const double latitude = position.value(0).toDouble();
        const double longitude = position.value(1).toDouble();
        // Exact comparison works because D-Bus carries doubles unrounded and both sides come from
        // the same expression. A reply with too few values fails too: the missing one converts to
        // 0, while the latitudes start at 40.
        if (latitude != set.latitude(i) || longitude != set.longitude(i))
            throw std::runtime_error(QStringLiteral("deposit %1 reads %2, %3 after its update to %4, %5")
                                         .arg(firstKey + i)
                                         .arg(latitude)
                                         .arg(longitude)
                                         .arg(set.latitude(i))
                                         .arg(set.longitude(i))
                                         .toStdString());
        // With firstKey 100, i = 3 and run 2 the line is "103|40.032|-99.972".
        hash.addData(QStringLiteral("%1|%2|%3\n")
                         .arg(firstKey + i)
                         .arg(listText(latitude), listText(longitude))
                         .toUtf8());
    }
    // The printed order is get, update, ping, which is not the order of measuring.
    std::printf("%lld %lld %lld %s\n", static_cast<long long>(get), static_cast<long long>(update),
                static_cast<long long>(ping), hash.result().toHex().constData());
}

} // namespace vandra::bench
