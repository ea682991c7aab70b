#pragma once
// A prepared SELECT read forward, row by row. On an SQLite connection it reads through SQLite's own
// statement API on the driver's handle, which skips the driver's per-row cache and its UTF-16 copies of
// every text; on other connections it is a QSqlQuery. Several can be read at once on one connection.
// Values come as the driver gives them:
// qlonglong, double, QString, or a null QVariant.
#include <memory>
#include <QSqlQuery>
#include <QVariant>

struct sqlite3_stmt;

namespace vandra::data {

class Connection;

class RowSelect {
public:
    // Throws DatabaseError with the driver's text when the statement does not prepare.
    RowSelect(const Connection& connection, const QString& sql);
    ~RowSelect();
    RowSelect(const RowSelect&) = delete;
    RowSelect& operator=(const RowSelect&) = delete;

    void bind(int index, const QVariant& value);  // 0-based positional parameter
    void exec();                                   // throws DatabaseError
    bool next();                                   // throws DatabaseError
    QVariant value(int column) const;
    void finish();                                 // ends the read, keeps the statement for another exec

private:
    sqlite3_stmt* m_statement = nullptr;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_pending = false;  // SQLite: exec() ran, the first step is still to come
};

} // namespace vandra::data
