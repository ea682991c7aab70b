#pragma once
// A prepared statement, run again with new parameters: a SELECT read forward row by row, or a command
// run to its end (a write whose RETURNING rows are read is stepped to its end by next() returning false:
// on SQLite the autocommit happens at that last step, and its error is the write's error). On an SQLite connection it runs through SQLite's own
// statement API on the driver's handle, which skips the driver's per-row cache and its UTF-16 copies of
// every text; on other connections it is a QSqlQuery. Several can be read at once on one connection.
// Values come as the driver gives them:
// qlonglong, double, QString, or a null QVariant.
#include <memory>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

struct sqlite3_stmt;

namespace vandra::data {

class Connection;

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
    // The result's columns after exec: names and the types the Qt driver would report. On SQLite a
    // column without a declared type takes the type of its first value, so the first row is read
    // here and next() returns it.
    QSqlRecord record();
    void finish();                                 // ends the read, keeps the statement for another exec
    int run();                                     // runs a command to its end; the rows changed

private:
    [[noreturn]] void fail(int resultCode) const;  // SQLite
    [[noreturn]] void failQuery() const;           // other connections

    QString m_database;  // names the database in errors
    sqlite3_stmt* m_statement = nullptr;
    int m_pendingStep = 0;  // a step taken by record() that next() has not returned yet (0: none)
    std::unique_ptr<QSqlQuery> m_query;
};

} // namespace vandra::data
