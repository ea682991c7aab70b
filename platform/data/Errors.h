#pragma once
// Errors of the data layer. Handlers that the user drives catch them at their boundary and show them
// through the Dialogs service; anything uncaught reaches the application's default error box.
#include <stdexcept>
#include <QString>

namespace vandra::data {

class DataError : public std::runtime_error {
public:
    explicit DataError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A statement, connection or transaction failed; carries the driver's text.
class DatabaseError : public DataError {
public:
    using DataError::DataError;
};

// A field name that the dataset does not have, or a declared column that the database lacks.
class FieldNotFoundError : public DataError {
public:
    using DataError::DataError;
};

// An assignment the field refuses: out of its range, too long, or of the wrong kind.
class FieldValueError : public DataError {
public:
    using DataError::DataError;
};

// An operation that the dataset's state does not allow (Edit on a closed table, a write to a read-only one).
class DatasetStateError : public DataError {
public:
    using DataError::DataError;
};

} // namespace vandra::data
