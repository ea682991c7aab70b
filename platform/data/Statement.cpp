/*
 * Runs prepared SQL in one of two ways, chosen once in the constructor: through SQLite's own C
 * calls when the connection exposes an sqlite3 handle, else through a Qt query. A non-null
 * m_statement marks the SQLite way, and bind, exec, next and the value readers branch on it. A
 * read goes bind, exec, optionally columns, then next until it returns false, then finish; run
 * does a whole command in one call. On SQLite exec only rewinds, and m_pendingStep hands a step
 * taken by columns on to next. Failed steps and server queries are thrown as DatabaseError by fail
 * and failQuery.
 */
#include "platform/data/Statement.h"

#include <cstring>
#include <sqlite3.h>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include "platform/data/ConnectionImpl.h"
#include "platform/data/Errors.h"
#include "platform/data/Failure.h"
#include "platform/data/Field.h"

namespace vandra::data {

// The header only declares this type and so needs no Qt SQL include. The inherited constructors
// let make_unique build it straight from a database.
struct Statement::ServerQuery : QSqlQuery {
    using QSqlQuery::QSqlQuery;
};

namespace {

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    // The handle comes as a QVariant. Its type name is checked first because the cast from
    // constData() is unchecked and would misread another driver's handle.
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The type the Qt SQLite driver gives a column: by its declared type, else by its first value.
QMetaType sqliteColumnType(sqlite3_stmt* statement, int column, bool hasRow)
{
    // An expression such as count(*) has no declared type: SQLite returns null, declared stays
    // empty and the first value decides below.
    const QString declared = QString::fromUtf8(sqlite3_column_decltype(statement, column)).toLower();
    if (!declared.isEmpty()) {
        if (declared == QLatin1String("integer") || declared == QLatin1String("int"))
            return QMetaType::fromType<int>();
        if (declared == QLatin1String("double") || declared == QLatin1String("float") || declared == QLatin1String("real")
            || declared.startsWith(QLatin1String("numeric")))
            return QMetaType::fromType<double>();
        if (declared == QLatin1String("blob"))
            return QMetaType::fromType<QByteArray>();
        if (declared == QLatin1String("boolean") || declared == QLatin1String("bool"))
            return QMetaType::fromType<bool>();
        // Other declared types count as text; varchar(30) ends up here.
        return QMetaType::fromType<QString>();
    }
    // SQLite defines a column's type only while a row is current. Without one the column is
    // treated as NULL and gets the invalid QMetaType, which columnType turns into Other.
    switch (hasRow ? sqlite3_column_type(statement, column) : SQLITE_NULL) {
    case SQLITE_INTEGER:
        return QMetaType::fromType<qlonglong>();
    case SQLITE_FLOAT:
        return QMetaType::fromType<double>();
    case SQLITE_BLOB:
        return QMetaType::fromType<QByteArray>();
    case SQLITE_TEXT:
        return QMetaType::fromType<QString>();
    default:
        return QMetaType();
    }
}

// The kind of a column from the value type the Qt driver reports and its length (-1: unknown).
ColumnType columnType(QMetaType type, int length)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ColumnType::Integer;
    case QMetaType::Short:
    case QMetaType::UShort:
        return ColumnType::SmallInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnType::Float;
    case QMetaType::Bool:
        return ColumnType::Boolean;
    case QMetaType::QString:
        // Only a known positive length makes a Text. SQLite columns come with -1, so varchar(30)
        // there becomes a Memo of size 0.
        return length > 0 ? ColumnType::Text : ColumnType::Memo;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return ColumnType::DateTime;
    default:
        return ColumnType::Other;
    }
}

ResultColumn resultColumn(const QString& name, QMetaType type, int length)
{
    const ColumnType kind = columnType(type, length);
    return {name, kind, kind == ColumnType::Text ? length : 0};
}

} // namespace

int columnIndex(const QList<ResultColumn>& columns, const QString& name)
{
    // With duplicate names the leftmost column wins.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Statement::Statement(const Connection& connection, const QString& sql)
    : m_database(connection.link().displayName())
{
    const QSqlDatabase database = connection.d->database();
    if (sqlite3* handle = sqliteHandle(database)) {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
            // A constructor that throws runs no destructor, so the statement is released here;
            // finalizing null does nothing. The message was copied first because later SQLite
            // calls can overwrite it.
            sqlite3_finalize(m_statement);
            throw DatabaseError(message + QLatin1Char('\n') + sql);
        }
        return;
    }
    // Not forward-only: the PostgreSQL driver streams forward-only results row by row, and a second
    // statement on the connection would then cut the first one short.
    m_query = std::make_unique<ServerQuery>(database);
    if (!m_query->prepare(sql))
        throw DatabaseError(driverText(m_query->lastError()) + QLatin1Char('\n') + sql);
}

void Statement::fail(int resultCode) const
{
    // The text is copied before the reset, since later SQLite calls may change the message buffer.
    // The reset leaves the statement ready for another exec after the throw.
    const QString text = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    sqlite3_reset(m_statement);
    throw DatabaseError(failureText(sqliteFailureKind(resultCode), m_database, text));
}

void Statement::failQuery() const
{
    const QSqlError error = m_query->lastError();
    throw DatabaseError(failureText(serverFailureKind(error.nativeErrorCode()), m_database, driverText(error)));
}

// Defined here, where ServerQuery is a complete type, as unique_ptr needs to delete it. On other
// connections m_statement is null and finalizing it does nothing.
Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

// SQLite refuses a bind on a statement that has been stepped and not reset, so a read must be
// finished before new values are bound. Parameters not bound again keep their last value, because
// a reset does not clear them.
void Statement::bind(int index, const QVariant& value)
{
    if (!m_statement) {
        m_query->bindValue(index, value);
        return;
    }
    // SQLite numbers parameters from 1, so index 0 is position 1.
    const int position = index + 1;
    // A null text counts as NULL, as the Qt drivers bind it.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull())) {
        sqlite3_bind_null(m_statement, position);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
        sqlite3_bind_int64(m_statement, position, value.toLongLong());
        break;
    case QMetaType::Bool:
        sqlite3_bind_int64(m_statement, position, value.toBool() ? 1 : 0);
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_statement, position, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy; bytes is destroyed at the end of this
        // block, before the statement runs.
        sqlite3_bind_blob(m_statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    // Types without a case of their own go in as the text QVariant makes of them, again copied by
    // SQLite.
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(m_statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

void Statement::exec()
{
    if (!m_statement) {
        if (!m_query->exec())
            failQuery();
        return;
    }
    // Nothing runs yet on SQLite: the first step is taken by columns() or next(), and an execution
    // error is thrown there. Clearing the pending step drops a row left over from an earlier read.
    sqlite3_reset(m_statement);
    m_pendingStep = 0;
}

QList<ResultColumn> Statement::columns()
{
    QList<ResultColumn> columns;
    if (!m_statement) {
        const QSqlRecord record = m_query->record();
        for (int column = 0; column < record.count(); ++column) {
            const QSqlField field = record.field(column);
            columns.append(resultColumn(field.name(), field.metaType(), field.length()));
        }
        return columns;
    }
    // Zero can mean "no step taken" because sqlite3_step returns SQLITE_ROW, SQLITE_DONE or an
    // error code, none of them 0. A second columns() before next() reuses the step instead of
    // losing a row.
    if (m_pendingStep == 0)
        m_pendingStep = sqlite3_step(m_statement);
    if (m_pendingStep != SQLITE_ROW && m_pendingStep != SQLITE_DONE)
        fail(m_pendingStep);
    for (int column = 0; column < sqlite3_column_count(m_statement); ++column) {
        // Double quotes are stripped so that columnIndex finds the column by its plain name.
        const QString name = QString::fromUtf8(sqlite3_column_name(m_statement, column)).remove(QLatin1Char('"'));
        columns.append(resultColumn(name, sqliteColumnType(m_statement, column, m_pendingStep == SQLITE_ROW), -1));
    }
    return columns;
}

bool Statement::next()
{
    if (!m_statement) {
        if (m_query->next())
            return true;
        // QSqlQuery::next() returns false both at the end and on an error; lastError tells them
        // apart.
        if (m_query->lastError().isValid())
            failQuery();
        return false;
    }
    // The step is taken over and cleared, so the row columns() looked at is returned once. A
    // pending SQLITE_DONE ends the read without another sqlite3_step, which would start the
    // statement over; for the same reason callers must stop at the first false.
    int result = m_pendingStep;
    m_pendingStep = 0;
    if (result == 0)
        result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    fail(result);
}

QVariant Statement::value(int column) const
{
    if (!m_statement)
        return m_query->value(column);
    // The type is asked before the value is read, because SQLite's accessors may convert the value
    // in place and leave its type undefined.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    default: {
        // The text is fetched before its byte count, so that the count is that of the UTF-8 form.
        // With an explicit length, a text with a zero character inside stays whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)));
    }
    }
}

void Statement::store(RowBuilder& row, int slot, int column) const
{
    if (!m_statement) {
        row.set(slot, m_query->value(column));
        return;
    }
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        row.setLongLong(slot, sqlite3_column_int64(m_statement, column));
        break;
    case SQLITE_FLOAT:
        row.setDouble(slot, sqlite3_column_double(m_statement, column));
        break;
    case SQLITE_NULL:
        row.set(slot, QVariant());
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        // The view points into SQLite's own memory, which lasts at most until the next step, reset
        // or finalize.
        row.setUtf8(slot, QByteArrayView(text, sqlite3_column_bytes(m_statement, column)));
        break;
    }
    default:
        row.set(slot, value(column));
    }
}

void Statement::storeAs(RowBuilder& row, int slot, int column, ColumnType type) const
{
    if (m_statement) {
        const int kind = sqlite3_column_type(m_statement, column);
        const bool integer = type == ColumnType::Integer || type == ColumnType::SmallInt;
        if (kind == SQLITE_NULL) {
            row.set(slot, QVariant());
            return;
        }
        if (kind == SQLITE_INTEGER && integer) {
            const qlonglong value = sqlite3_column_int64(m_statement, column);
            // Takes the short way only if the value survives narrowing: 3000000000 becomes
            // -1294967296 as an int, differs, and falls through to asFieldType below.
            if (value == qlonglong(int(value))) {
                row.setInt(slot, int(value));
                return;
            }
        } else if ((kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) && type == ColumnType::Float) {
            // A Float column may hold a whole number as an integer; SQLite converts it on reading,
            // 5 to 5.0.
            row.setDouble(slot, sqlite3_column_double(m_statement, column));
            return;
        } else if (kind == SQLITE_TEXT && (type == ColumnType::Text || type == ColumnType::Memo)) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
            row.setUtf8(slot, QByteArrayView(text, sqlite3_column_bytes(m_statement, column)));
            return;
        }
    }
    // Reached by server values, blobs, integers too wide for an int and kinds that do not fit the
    // field type.
    row.set(slot, asFieldType(value(column), type));
}

// The stored kind counts and nothing is converted: the text '12' or the real 12.0 gives nullopt.
std::optional<qlonglong> Statement::integer(int column) const
{
    if (!m_statement || sqlite3_column_type(m_statement, column) != SQLITE_INTEGER)
        return std::nullopt;
    return qlonglong(sqlite3_column_int64(m_statement, column));
}

std::optional<QByteArrayView> Statement::textBytes(int column) const
{
    if (!m_statement || sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

int Statement::run()
{
    if (!m_statement) {
        if (!m_query->exec())
            failQuery();
        // Qt gives -1 when the count is unknown, so callers compare with zero by order, not by
        // equality.
        return m_query->numRowsAffected();
    }
    m_pendingStep = 0;
    sqlite3_reset(m_statement);
    // Rows the command returns are discarded; the loop ends at SQLITE_DONE or by fail throwing.
    while (true) {
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_DONE)
            break;
        if (result != SQLITE_ROW)
            fail(result);
    }
    // This is the count of the connection's last completed INSERT, UPDATE or DELETE, so it is read
    // right after the last step, before another statement can replace it.
    const int changed = sqlite3_changes(sqlite3_db_handle(m_statement));
    sqlite3_reset(m_statement);
    return changed;
}

void Statement::finish()
{
    m_pendingStep = 0;
    if (m_statement)
        sqlite3_reset(m_statement);
    else
        m_query->finish();
}

} // namespace vandra::data
