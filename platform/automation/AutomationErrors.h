#pragma once
// Errors an automation member raises on purpose. Each becomes a D-Bus error carrying its text; any other
// exception becomes the object's "Failed" error with its text.
#include <stdexcept>
#include <QString>

namespace vandra::automation {

class AutomationError : public std::runtime_error {
public:
    explicit AutomationError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// An argument the member cannot take (a coordinate out of range, a value that is not a number):
// org.freedesktop.DBus.Error.InvalidArgs.
class ArgumentError : public AutomationError {
public:
    using AutomationError::AutomationError;
};

// The call cannot run now (another call is running, a dialog is open): the object's "Busy" error.
class BusyError : public AutomationError {
public:
    using AutomationError::AutomationError;
};

} // namespace vandra::automation
