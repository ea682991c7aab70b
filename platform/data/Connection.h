#pragma once
// One connection to a Vandra database: an SQLite file or a PostgreSQL database, reached through a
// data-link file. Knows its catalogue and runs commands and transactions.
#include <memory>
#include <optional>
#include <QStringList>
#include <QVariant>
#include "platform/datalink/DataLink.h"

namespace vandra::data {

class Dataset;

enum class DatabaseKind { File, Server };

// Declared column types, the same for every database the suite creates, so that the catalogue reports
// widths, memo and yes/no as the schema declares them:
//   column     SQLite declared type              PostgreSQL type
//   int        INTEGER                           integer
//   smallint   SMALLINT                          smallint
//   float      FLOAT                             double precision
//   text(n)    VARCHAR(n) COLLATE NOCASE         domain vtext_<n>: citext CHECK (char_length(VALUE) <= n)
//   memo       LONGTEXT COLLATE NOCASE           domain vmemo: citext
//   bool 0/1   BOOLEAN (below schema level 3.22) -
//   bool T/F   YESNO_TEXT (level 3.22)           domain vyesno: char(1) CHECK (VALUE IN ('T','F'))
// (SQLite gives LONGTEXT and YESNO_TEXT text affinity, BOOLEAN numeric affinity.)

// Declared kind of a column as the catalogue reports it.
enum class ColumnType { Integer, SmallInt, Float, Boolean, Text, Memo, DateTime, Other };

struct ColumnInfo {
    QString name;          // the catalogue's spelling (decision 6 on PostgreSQL)
    ColumnType type = ColumnType::Other;
    int size = 0;          // width of a text column, 0 otherwise
    QString declaredType;  // the type as declared (domain name on PostgreSQL)
    // Yes/no stored as the text 'T'/'F' (server databases, and file databases at level 3.22).
    bool booleanAsText = false;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // "File Name=" + a data-link file, or the data-link text itself. A server database takes the password
    // from libpq's own means (PGPASSWORD, ~/.pgpass), or the one given here (typed at a login prompt),
    // which goes to the driver only.
    void open(const QString& connectionString, const std::optional<QString>& password = std::nullopt);
    void open(const datalink::DataLink& link, const std::optional<QString>& password = std::nullopt);
    // Opens (createIfMissing: creates) an SQLite file directly; for builders and tests.
    void openSqliteFile(const QString& path, bool createIfMissing = false);
    void close();
    bool isOpen() const;
    // Opens later connections read-only: SQLite files with QSQLITE_OPEN_READONLY, PostgreSQL sessions
    // with read-only transactions. A write then fails with a DatabaseError.
    void setReadOnly(bool readOnly);
    bool readOnly() const;
    // The connection string as set, empty before the first open.
    QString connectionString() const;

    DatabaseKind kind() const;
    const datalink::DataLink& link() const;
    // The path of an open file database; empty for a server database or a closed connection.
    QString filePath() const;
    // The provider's full connection string ("Provider=...;Data Source=...;"), no secret in it.
    QString providerConnectionString() const;

    // Catalogue. Names are matched ignoring case and reported in the catalogue's spelling.
    QStringList tableNames(bool includeViews = false) const;  // without system tables
    QStringList viewNames() const;
    bool isView(const QString& table) const;
    std::optional<QString> catalogName(const QString& table) const;  // spelling, or none if absent
    QList<ColumnInfo> columns(const QString& table) const;
    QStringList fieldNames(const QString& table) const;
    QStringList primaryKey(const QString& table) const;
    QStringList indexNames(const QString& table) const;
    QStringList indexColumns(const QString& table, const QString& index) const;
    // Where names that reach SQL need the metadata's spelling (PostgreSQL), the catalogue maps them.
    void setPreferredSpellings(const QStringList& names);

    // Runs a command with positional parameters (?); returns the rows changed. The statement passes
    // through translateJetSql (JetSql.h) first.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs a query and returns its first column of its first row (invalid QVariant when no row).
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Quotes an identifier for this kind: "name" on SQLite; on PostgreSQL, where the schema's names are
    // created unquoted (folded to lower case), the lower-case name in double quotes.
    QString quoteName(const QString& name) const;

    // Transactions nest: a begin inside an open transaction opens a level of it through a savepoint.
    // Committing an inner level releases its savepoint; only the outermost commit commits. Rolling an
    // inner level back returns to its savepoint and dooms the transaction: the outermost commit then
    // rolls everything back and throws, so that the outer operation fails as one unit.
    void beginTransaction();
    void commit();    // of the innermost level
    void rollback();  // of the innermost level; none open: nothing happens
    bool inTransaction() const;
    int transactionLevel() const;  // 0: none; 1: the outermost; each further level one savepoint

    // Datasets on this connection (Dataset::SetConnection registers them); closing the connection
    // closes them first.
    void attachDataset(Dataset* dataset);
    void detachDataset(Dataset* dataset);

private:
    friend class Statement;  // runs on the connection's driver handle
    // Runs "SAVEPOINT %1" and its kin for the savepoint of a transaction level.
    void runSavepointCommand(const QString& command, int level);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Scope guard: begins a transaction (or a level of the open one), rolls its level back unless commit()
// or rollback() was called.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    void rollbackLevel();  // also any level above it still open

    Connection& m_connection;
    int m_level = 0;
    bool m_done = false;
};

} // namespace vandra::data
