// The two shell programs as built: KolvikADO's registration switches, its start by the bus for a client
// (the name claimed before the initials prompt), and KolvikBrowser, which carries no automation server.
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "BusClient.h"
#include "PrivateBus.h"

namespace kolvik::test {
namespace {

const QString kolvikADO = QStringLiteral(KOLVIKADO_PROGRAM);
const QString kolvikBrowser = QStringLiteral(KOLVIKBROWSER_PROGRAM);
const QString busName = QStringLiteral("org.vandra.KolvikADO");

// An environment without any display, so that a window could not open.
QProcessEnvironment withoutDisplay(const QString& dataHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    return environment;
}

QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no file)");
}

TEST(KolvikADOProgramTest, RegistrationSwitchesWriteAndRemoveTheServiceFileWithoutAWindow)
{
    QTemporaryDir home;
    const QString serviceFile = home.path() + "/dbus-1/services/org.vandra.KolvikADO.service";
    const vandra::test::ProcessResult registered =
        vandra::test::runProcess(kolvikADO, {"/RegServer"}, withoutDisplay(home.path()));
    EXPECT_EQ(registered.exitCode, 0) << registered.output.toStdString();
    EXPECT_EQ(readAll(serviceFile), "[D-BUS Service]\nName=org.vandra.KolvikADO\nExec="
                                        + QFileInfo(kolvikADO).canonicalFilePath() + "\n");

    const vandra::test::ProcessResult unregistered =
        vandra::test::runProcess(kolvikADO, {"--unregserver"}, withoutDisplay(home.path()));
    EXPECT_EQ(unregistered.exitCode, 0) << unregistered.output.toStdString();
    EXPECT_FALSE(QFile::exists(serviceFile));

    QFile blocker(home.path() + "/blocked");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const vandra::test::ProcessResult refused =
        vandra::test::runProcess(kolvikADO, {"-regserver"}, withoutDisplay(blocker.fileName()));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.output.contains(blocker.fileName() + "/dbus-1/services")) << refused.output.toStdString();
}

TEST(KolvikADOProgramTest, TheBusStartsTheShellForAClientWhichIsAnsweredWhileTheInitialsAreAsked)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.started());
    const vandra::test::ProcessResult registered = vandra::test::runProcess(kolvikADO, {"--regserver"}, bus.environment());
    ASSERT_EQ(registered.exitCode, 0) << registered.output.toStdString();

    // No shell runs: the call makes the bus start one, which answers with no database and no editor.
    const vandra::test::BusClient client(bus.connection(), busName);
    const QDBusMessage file = client.getProperty("/DPServer", "KolvikADO.IDPServer", "CurrentMDBFileName");
    ASSERT_EQ(file.type(), QDBusMessage::ReplyMessage) << file.errorMessage().toStdString();
    EXPECT_EQ(vandra::test::replyValue(file), QString());
    EXPECT_EQ(client.call("/DGServer", "KolvikADO.IDGServer", "GetDGLatLong", {7}).arguments(), (QVariantList{0.0, 0.0}));
    EXPECT_EQ(client.call("/DPServer", "KolvikADO.IDPServer", "AddDPRecord", {52.25, -110.5}).arguments(), QVariantList{0});
    // The shell still waits for its initials.
    const qint64 owner = bus.ownerProcess(busName);
    EXPECT_NE(owner, 0);

    // A second shell finds the name taken, says so and runs without the server.
    QProcess second;
    second.setProcessEnvironment(bus.environment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(kolvikADO, {});
    QString output;
    while (!output.contains("Another program") && second.waitForReadyRead(20000))
        output += QString::fromUtf8(second.readAll());
    EXPECT_TRUE(output.contains("KolvikADO runs without its automation server: Another program holds the bus name "
                                "org.vandra.KolvikADO"))
        << output.toStdString();
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_EQ(bus.ownerProcess(busName), owner);
    second.kill();
    second.waitForFinished();
}

// Whether the program file holds the text, in the 8-bit or in the UTF-16 form Qt keeps string literals in.
bool containsText(const QString& program, const QString& text)
{
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes.contains(text.toLatin1()) || bytes.contains(utf16);
}

TEST(KolvikBrowserProgramTest, CarriesNoAutomationServerAndClaimsNoBusName)
{
    for (const QString text : {busName, QStringLiteral("{8A275A8A-6CD6-44BD-A9C1-DCAF3A3EDA14}"),
                              QStringLiteral("Dispatch interface for DGServer Object")}) {
        EXPECT_TRUE(containsText(kolvikADO, text)) << text.toStdString();  // the check can see a server
        EXPECT_FALSE(containsText(kolvikBrowser, text)) << text.toStdString();
    }

    // Both shells on one bus, at their initials prompts: only KolvikADO has claimed a name, which it
    // does before its prompt, so by then the browser (started first) has had its chance.
    PrivateBus bus;
    ASSERT_TRUE(bus.started());
    QProcess browser;
    browser.setProcessEnvironment(bus.environment());
    browser.start(kolvikBrowser, {});
    ASSERT_TRUE(browser.waitForStarted());
    QProcess shell;
    shell.setProcessEnvironment(bus.environment());
    shell.start(kolvikADO, {});
    ASSERT_TRUE(shell.waitForStarted());
    EXPECT_EQ(bus.waitForOwner(busName), shell.processId());
    EXPECT_EQ(browser.state(), QProcess::Running);
    QStringList names = bus.wellKnownNames();
    names.sort();
    EXPECT_EQ(names, (QStringList{"org.freedesktop.DBus", busName}));
    browser.kill();
    shell.kill();
    browser.waitForFinished();
    shell.waitForFinished();
}

} // namespace
} // namespace kolvik::test
