#pragma once
// The D-Bus service file that lets a client start a program by asking for its bus name, and the
// command-line switches of an automation server that write or remove it. The file is the user's own:
// $XDG_DATA_HOME/dbus-1/services/<bus name>.service (XDG_DATA_HOME defaults to ~/.local/share), read by
// the user's session bus.
#include <QString>
#include <QStringList>

namespace vandra::automation {

enum class RegistrationSwitch { None, Register, Unregister };

// "/regserver", "-regserver" or "--regserver" (any case) registers; "unregserver" likewise removes.
RegistrationSwitch registrationSwitch(const QStringList& arguments);

QString serviceFilePath(const QString& busName);
// The file's text: the bus name and the command that starts the program (quoted where the path needs it).
QString serviceFileText(const QString& busName, const QString& executable);
// Writes the file (and its folder); throws AutomationError naming the file when it cannot. executable
// must be an absolute path, since the bus starts the program from its own folder.
void writeServiceFile(const QString& busName, const QString& executable);
// Removes the file when it is there; throws AutomationError when it stays.
void removeServiceFile(const QString& busName);

} // namespace vandra::automation
