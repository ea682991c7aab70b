#pragma once
// A prepared statement, run again with new parameters: a SELECT read forward row by row, or a command
// run to its end (a write whose RETURNING rows are read is stepped to its end by next() returning false:
// on SQLite the autocommit happens at that last step, and its error is the write's error). On an SQLite connection it runs through SQLite's own
// statement API on the driver's handle, which skips the driver's per-row cache and its UTF-16 copies of
// every text; on other connections it is a Qt SQL query. Several can be read at once on one connection.
// Values come as the driver gives them:
// qlonglong, double, QString, or a null QVariant.
#include <memory>
#include <optional>
#include <QByteArrayView>
#include <QList>
#include <QVariant>
#include "platform/data/Connection.h"
#include "platform/data/RowValues.h"

struct sqlite3_stmt;

namespace vandra::data {

// A column of a statement's result: its name as the statement gives it, the kind of its values and,
// for a text of known width, that width (0 otherwise).
struct ResultColumn {
    QString name;
    ColumnType type = ColumnType::Other;
    int size = 0;
};

// The position of the column named so, ignoring case; -1 when there is none.
int columnIndex(const QList<ResultColumn>& columns, const QString& name);

class Statement {
public:
    // Throws DatabaseError with the driver's text when the statement does not prepare.
    Statement(const Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index, const QVariant& value);  // 0-based positional parameter
    void exec();                                   // throws DatabaseError
    bool next();                                   // throws DatabaseError
    QVariant value(int column) const;
    // An integer value as SQLite holds it; none for other values, or on a connection that is not SQLite.
    std::optional<qlonglong> integer(int column) const;
    // Sets a row's slot to the column's value, as value() gives it, without a QString on SQLite.
    void store(RowBuilder& row, int slot, int column) const;
    // The same with the value in a field type's form, as asFieldType(value(column), type) gives it.
    void storeAs(RowBuilder& row, int slot, int column, ColumnType type) const;
    // A text value's UTF-8 bytes as SQLite holds them, without a QString copy; valid until the next
    // step. None for a value that is not a text, or on a connection that is not SQLite.
    std::optional<QByteArrayView> textBytes(int column) const;
    // The result's columns after exec, typed as the Qt driver reports them. On SQLite a column without
    // a declared type takes the type of its first value, so the first row is read here and next()
    // returns it.
    QList<ResultColumn> columns();
    void finish();                                 // ends the read, keeps the statement for another exec
    int run();                                     // runs a command to its end; the rows changed

private:
    [[noreturn]] void fail(int resultCode) const;  // SQLite
    [[noreturn]] void failQuery() const;           // other connections

    QString m_database;  // names the database in errors
    sqlite3_stmt* m_statement = nullptr;
    int m_pendingStep = 0;  // a step taken by columns() that next() has not returned yet (0: none)
    struct ServerQuery;  // the Qt SQL query of a connection that is not SQLite
    std::unique_ptr<ServerQuery> m_query;
};

} // namespace vandra::data
