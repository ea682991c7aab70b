/*
 * Recognises the registration switches and writes or removes the service file they ask for. Both
 * operations get the path from serviceFilePath, so a removal finds what a registration with the
 * same bus name wrote. Failures are thrown as AutomationError.
 */
#include "platform/automation/ServiceFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include "platform/automation/AutomationErrors.h"

namespace vandra::automation {

namespace {

// The bus splits Exec like a shell: a path with other characters than these goes in single quotes.
QString quotedCommand(const QString& path)
{
    // An empty path does not match either and comes out as ''.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._+-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString quoted = path;
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and reopens them: /opt/it's becomes '/opt/it'\''s'.
    quoted.replace('\'', QStringLiteral("'\\''"));
    return '\'' + quoted + '\'';
}

} // namespace

RegistrationSwitch registrationSwitch(const QStringList& arguments)
{
    static const QRegularExpression pattern(QStringLiteral("^(/|-|--)(un)?regserver$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // The first switch found decides and later ones are ignored. "/UnRegServer" captures "Un" in
    // group 2 and so unregisters.
    for (const QString& argument : arguments) {
        const QRegularExpressionMatch match = pattern.match(argument);
        if (match.hasMatch())
            return match.captured(2).isEmpty() ? RegistrationSwitch::Register : RegistrationSwitch::Unregister;
    }
    return RegistrationSwitch::None;
}

QString serviceFilePath(const QString& busName)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return dataHome + QStringLiteral("/dbus-1/services/") + busName + QStringLiteral(".service");
}

QString serviceFileText(const QString& busName, const QString& executable)
{
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2\n").arg(busName, quotedCommand(executable));
}

void writeServiceFile(const QString& busName, const QString& executable)
{
    // Checked first, so a bad path leaves no folder behind.
    if (!QFileInfo(executable).isAbsolute())
        throw AutomationError(QStringLiteral("The program path %1 is not absolute").arg(executable));
    const QString path = serviceFilePath(busName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw AutomationError(QStringLiteral("Cannot create the folder of %1").arg(path));
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failure leaves
    // an earlier service file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(serviceFileText(busName, executable).toUtf8()) < 0 || !file.commit())
        throw AutomationError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

void removeServiceFile(const QString& busName)
{
    // A file that is not there counts as removed, so unregistering twice is no error.
    QFile file(serviceFilePath(busName));
    if (file.exists() && !file.remove())
        throw AutomationError(QStringLiteral("Cannot remove %1: %2").arg(file.fileName(), file.errorString()));
}

} // namespace vandra::automation
