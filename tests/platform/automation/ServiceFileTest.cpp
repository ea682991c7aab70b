// The registration switches and the service file they write and remove.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/automation/AutomationErrors.h"
#include "platform/automation/ServiceFile.h"

namespace vandra::automation {
namespace {

TEST(RegistrationSwitchTest, RecognisesTheServerSwitchesInAnySpelling)
{
    // The first argument is the program's own name. A switch needs a slash, one hyphen or two in
    // front and is compared as a whole word in any case, so a bare word and a longer one such as
    // --regserver2 both give None.
    const QList<std::pair<QStringList, RegistrationSwitch>> cases{
        {{"KolvikADO"}, RegistrationSwitch::None},
        {{"KolvikADO", "/regserver"}, RegistrationSwitch::Register},
        {{"KolvikADO", "-RegServer"}, RegistrationSwitch::Register},
        {{"KolvikADO", "--regserver"}, RegistrationSwitch::Register},
        {{"KolvikADO", "/UNREGSERVER"}, RegistrationSwitch::Unregister},
        {{"KolvikADO", "--unregserver"}, RegistrationSwitch::Unregister},
        {{"KolvikADO", "regserver"}, RegistrationSwitch::None},
        {{"KolvikADO", "--regserver2"}, RegistrationSwitch::None},
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(registrationSwitch(arguments), expected) << arguments.join(' ').toStdString();
}

TEST(ServiceFileTest, WritesTheUsersServiceFileAndRemovesIt)
{
    QTemporaryDir home;
    // Points the per-user data folder at the temporary one, so the user's own registrations stay
    // untouched. It must be set before the path is asked for.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString path = home.path() + "/dbus-1/services/org.vandra.Test.service";
    EXPECT_EQ(serviceFilePath("org.vandra.Test"), path);

    // The new home is empty, so the write has to make dbus-1/services as well as the file.
    writeServiceFile("org.vandra.Test", "/opt/vandra/bin/KolvikADO");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[D-BUS Service]\nName=org.vandra.Test\nExec=/opt/vandra/bin/KolvikADO\n");
    // Closed before the removal, because some platforms refuse to delete an open file.
    file.close();

    removeServiceFile("org.vandra.Test");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_NO_THROW(removeServiceFile("org.vandra.Test"));  // nothing registered: nothing to do
}

TEST(ServiceFileTest, QuotesAPathTheBusWouldSplitAndRefusesARelativeOne)
{
    // The space forces single quotes, and an apostrophe cannot stand inside them. The quotes are
    // therefore closed, an escaped apostrophe is added and they are opened again, so o'brien
    // becomes o'\''brien.
    EXPECT_EQ(serviceFileText("a.b", "/home/o'brien/my apps/KolvikADO"),
              "[D-BUS Service]\nName=a.b\nExec='/home/o'\\''brien/my apps/KolvikADO'\n");
    EXPECT_THROW(writeServiceFile("a.b", "bin/KolvikADO"), AutomationError);
}

TEST(ServiceFileTest, AFolderThatCannotBeMadeIsAClearError)
{
    QTemporaryDir home;
    QFile blocker(home.path() + "/dbus-1");
    // This makes creating the folder fail whatever rights the test runs with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    try {
        writeServiceFile("org.vandra.Test", "/usr/bin/true");
        FAIL() << "written";
    } catch (const AutomationError& error) {
        // The message must give the full path of the service file, not only the part that blocked
        // it.
        EXPECT_TRUE(error.message().contains(home.path() + "/dbus-1/services/org.vandra.Test.service"))
            << error.what();
    }
}

} // namespace
} // namespace vandra::automation
