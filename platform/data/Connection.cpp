/*
 * Runs one database connection, to an SQLite file or a PostgreSQL server, behind a common set of
 * calls. The string form of open resolves a data link and hands it to the link form, which starts
 * the server session itself or passes a file on to openSqliteFile. From then on commands fetch the
 * driver handle by the connection's name from the shared Impl, whose open flag and transaction
 * level decide what is allowed. Nested transactions are savepoints counted by that level, and
 * Transaction wraps one level in a scope. Closing shuts the attached datasets first, then rolls
 * back and drops the driver connection.
 */
#include "platform/data/Connection.h"

#include <atomic>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include "platform/data/ConnectionImpl.h"
#include "platform/data/Dataset.h"
#include "platform/data/Errors.h"
#include "platform/data/Failure.h"
#include "platform/data/JetSql.h"
#include "platform/data/Statement.h"

namespace vandra::data {

namespace {

QString uniqueConnectionName()
{
    // Atomic, so that connections created on different threads cannot draw the same number;
    // addDatabase would replace a connection whose name is used twice.
    static std::atomic<int> counter{0};
    return QStringLiteral("vandra-data-%1").arg(++counter);
}

void bindAll(QSqlQuery& query, const QVariantList& params)
{
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
}

} // namespace

Connection::Connection() : d(std::make_unique<Impl>())
{
    d->name = uniqueConnectionName();
}

Connection::~Connection()
{
    // SetConnection(nullptr) closes the dataset and calls detachDataset, which changes
    // d->datasets, so the loop walks a copy.
    for (Dataset* dataset : QList<Dataset*>(d->datasets)) {
        try {
            dataset->SetConnection(nullptr);
        } catch (const DataError&) {
            // A close handler failed while the connection goes away; the dataset is closed regardless.
        }
    }
    close();
}

void Connection::attachDataset(Dataset* dataset)
{
    if (!d->datasets.contains(dataset))
        d->datasets.append(dataset);
}

void Connection::detachDataset(Dataset* dataset)
{
    d->datasets.removeAll(dataset);
}

void Connection::open(const QString& connectionString, const std::optional<QString>& password)
{
    static const QString prefix = QStringLiteral("File Name=");
    datalink::DataLink link;
    try {
        const QString trimmed = connectionString.trimmed();
        // Given "file name= app.udl;", the prefix matches whatever its case, the rest is trimmed
        // to "app.udl;" and one closing semicolon is cut, which leaves app.udl.
        if (trimmed.startsWith(prefix, Qt::CaseInsensitive)) {
            QString path = trimmed.mid(prefix.size()).trimmed();
            if (path.endsWith(';'))
                path.chop(1);
            link = datalink::readDataLinkFile(path);
        } else {
            link = datalink::parseDataLinkText(trimmed, QDir::currentPath(), QStringLiteral("connection string"));
        }
    } catch (const datalink::DataLinkError& error) {
        throw DatabaseError(error.message());
    }
    open(link, password);
    // Set last, since the link overload stores the link's own text; connectionString() then gives
    // back what the caller passed.
    d->connectionString = connectionString;
}

void Connection::open(const datalink::DataLink& link, const std::optional<QString>& password)
{
    // The old driver connection is removed before one is added under the same name. The link is
    // stored before origin() is asked, as origin() reads it.
    close();
    d->link = link;
    d->connectionString = link.connectionText();
    const QString origin = d->origin();

    if (link.provider == datalink::Provider::SQLite) {
        // Checked first: the driver would create an empty database in place of a missing file.
        const QFileInfo info(link.dataSource);
        if (!info.exists())
            throw DatabaseError(QStringLiteral("%1: the database file %2 does not exist").arg(origin, link.dataSource));
        if (info.isDir())
            throw DatabaseError(QStringLiteral("%1: %2 is a folder, not a database file").arg(origin, link.dataSource));
        openSqliteFile(link.dataSource, false);
        // openSqliteFile replaced d->link with a bare one holding just the provider and the path;
        // this puts back the full link, with its link file name.
        d->link = link;
        return;
    }

    {
        // The handle lives in this block because removeDatabase expects no QSqlDatabase or
        // QSqlQuery to refer to the connection any more. Failure paths therefore read the error
        // text first, then empty their handles, then remove the name.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d->name);
        db.setHostName(link.host());
        db.setPort(link.port());
        db.setDatabaseName(link.initialCatalog);
        db.setUserName(link.userId);
        // Without a password libpq takes it from PGPASSWORD or ~/.pgpass.
        if (password)
            db.setPassword(*password);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        if (!db.open()) {
            const QString text = driverText(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->name);
            throw DatabaseError(QStringLiteral("%1: cannot connect to the database %2: %3")
                                    .arg(origin, link.displayName(), text));
        }
        // A row locked by another session makes a write wait 5 s at most, then fail with a message.
        QStringList settings{QStringLiteral("SET client_min_messages = warning"), QStringLiteral("SET lock_timeout = '5s'")};
        if (d->readOnly)
            settings.append(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        QSqlQuery query(db);
        for (const QString& setting : std::as_const(settings)) {
            if (query.exec(setting))
                continue;
            const QString text = driverText(query.lastError());
            query = QSqlQuery();
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->name);
            throw DatabaseError(QStringLiteral("%1: cannot set up the session on the database %2: %3")
                                    .arg(origin, link.displayName(), text));
        }
    }
    d->open = true;
}

void Connection::openSqliteFile(const QString& path, bool createIfMissing)
{
    close();
    const QString origin = d->link.linkFile.isEmpty() ? path : QStringLiteral("Data link ") + d->link.linkFile;
    const QFileInfo info(path);
    if (!createIfMissing && !info.exists())
        throw DatabaseError(QStringLiteral("%1: the database file %2 does not exist").arg(origin, path));
    if (info.isDir())
        throw DatabaseError(QStringLiteral("%1: %2 is a folder, not a database file").arg(origin, path));
    {
        // Unless it opens read-only, the driver creates a file that is missing, which is what
        // createIfMissing relies on; without that flag the check above has already thrown. The
        // busy timeout is in milliseconds, so a locked file is retried for up to 5 s.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name);
        db.setDatabaseName(path);
        db.setConnectOptions(d->readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                                         : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        QString failure;
        if (!db.open()) {
            failure = driverText(db.lastError());
        } else {
            // Reading the schema is what tells a database file from any other file.
            QSqlQuery query(db);
            // The second command is needed at each opening: SQLite keeps foreign key checks off by
            // default, and the setting belongs to the connection, not to the file.
            if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
                failure = driverText(query.lastError());
            else if (!query.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
                failure = driverText(query.lastError());
        }
        if (!failure.isEmpty()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(d->name);
            // A writer that was stopped leaves a journal that the next opening must play back, which a
            // read-only opening cannot do.
            if (d->readOnly && QFileInfo::exists(path + QStringLiteral("-journal")))
                throw DatabaseError(QStringLiteral("%1: the database %2 needs recovery: a program that was writing to it "
                                                   "stopped before it finished. Open it once in KolvikADO or VNXTools, "
                                                   "which recovers it, then try again. (%3)").arg(origin, path, failure));
            throw DatabaseError(QStringLiteral("%1: %2 cannot be opened as a database: %3").arg(origin, path, failure));
        }
    }
    d->link = datalink::DataLink{};
    d->link.provider = datalink::Provider::SQLite;
    d->link.dataSource = QFileInfo(path).absoluteFilePath();
    d->connectionString = d->link.connectionText();
    d->open = true;
}

void Connection::close()
{
    if (!d->open)
        return;
    // The connection still counts as open here, so the datasets can release their cursors through
    // it. A copy is walked because a close handler may attach or detach datasets.
    for (Dataset* dataset : QList<Dataset*>(d->datasets)) {
        try {
            dataset->Close();
        } catch (const DataError&) {
            // A close handler failed; the dataset is closed regardless, and closing goes on.
        }
    }
    {
        QSqlDatabase db = d->db();
        if (d->transactionLevel > 0)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(d->name);
    d->open = false;
    d->transactionLevel = 0;
    d->innerLevelFailed = false;
}

void Connection::setReadOnly(bool readOnly)
{
    d->readOnly = readOnly;
}

bool Connection::readOnly() const
{
    return d->readOnly;
}

bool Connection::isOpen() const
{
    return d->open;
}

QString Connection::connectionString() const
{
    return d->connectionString;
}

DatabaseKind Connection::kind() const
{
    return d->link.provider == datalink::Provider::SQLite ? DatabaseKind::File : DatabaseKind::Server;
}

const datalink::DataLink& Connection::link() const
{
    return d->link;
}

QString Connection::filePath() const
{
    return d->open && kind() == DatabaseKind::File ? d->link.dataSource : QString();
}

QString Connection::providerConnectionString() const
{
    return d->open ? d->link.connectionText() : QString();
}

void Connection::setPreferredSpellings(const QStringList& names)
{
    d->preferredSpellings.clear();
    for (const QString& name : names)
        d->preferredSpellings.insert(name.toLower(), name);
}

// The count returned for a server can be -1, which Qt gives when the number of changed rows is not
// known.
int Connection::execute(const QString& sql, const QVariantList& params)
{
    const QString statement = translateJetSql(sql, kind());
    if (kind() == DatabaseKind::File) {
        // Stepped to its end, so that an autocommit's error (locked, disk full) is the command's error.
        try {
            Statement command(*this, statement);
            for (int i = 0; i < params.size(); ++i)
                command.bind(i, params.at(i));
            return command.run();
        } catch (const DatabaseError& e) {
            // Keeps the first line of the message and adds the SQL as the caller wrote it, not the
            // translated text. Both go into one arg call, so a %1 inside the SQL, as in LIKE '%1',
            // is not taken for a placeholder.
            throw DatabaseError(QStringLiteral("%1\n%2").arg(e.message().section('\n', 0, 0), sql));
        }
    }
    QSqlQuery query(d->database());
    bool ok;
    if (params.isEmpty()) {
        ok = query.exec(statement);  // unprepared: PostgreSQL cannot prepare DDL
    } else {
        ok = query.prepare(statement);
        if (ok) {
            bindAll(query, params);
            ok = query.exec();
        }
    }
    if (!ok) {
        const QSqlError error = query.lastError();
        throw DatabaseError(QStringLiteral("%1\n%2").arg(
            failureText(serverFailureKind(error.nativeErrorCode()), d->link.displayName(), driverText(error)), sql));
    }
    return query.numRowsAffected();
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery query(d->database());
    query.setForwardOnly(true);
    const QString statement = translateJetSql(sql, kind());
    bool ok = query.prepare(statement);
    if (ok) {
        bindAll(query, params);
        ok = query.exec();
    }
    if (!ok)
        throw DatabaseError(QStringLiteral("%1\n%2").arg(driverText(query.lastError()), sql));
    return query.next() ? query.value(0) : QVariant();
}

QString Connection::quoteName(const QString& name) const
{
    QString quoted = kind() == DatabaseKind::Server ? name.toLower() : name;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

// The first begin uses the driver's transaction; a second one, at level 1, issues SAVEPOINT
// vandra_level_2 and raises the level to 2. The level is raised last, so a begin that fails leaves
// it unchanged.
void Connection::beginTransaction()
{
    QSqlDatabase db = d->database();
    if (d->transactionLevel == 0) {
        if (!db.transaction())
            throw DatabaseError(QStringLiteral("Cannot begin a transaction: %1").arg(driverText(db.lastError())));
        d->innerLevelFailed = false;
    } else {
        runSavepointCommand(QStringLiteral("SAVEPOINT %1"), d->transactionLevel + 1);
    }
    ++d->transactionLevel;
}

// When this throws for an open transaction, the level has been left as well, so the caller must
// not roll the same level back again.
void Connection::commit()
{
    if (d->transactionLevel == 0)
        throw DatabaseError(QStringLiteral("No transaction to commit"));
    if (d->transactionLevel > 1) {
        try {
            runSavepointCommand(QStringLiteral("RELEASE SAVEPOINT %1"), d->transactionLevel);
        } catch (const DatabaseError&) {
            // On PostgreSQL a failed statement of this level refuses the release; the level is undone.
            try {
                rollback();
            } catch (const DatabaseError&) {
                // The release's error is the one to report; the transaction is doomed either way.
            }
            throw;
        }
        --d->transactionLevel;
        return;
    }
    QSqlDatabase db = d->database();
    // A level rolled back earlier lost part of the work, so the rest is undone too instead of
    // being committed in part.
    if (d->innerLevelFailed) {
        d->transactionLevel = 0;
        d->innerLevelFailed = false;
        const bool rolledBack = db.rollback();
        throw DatabaseError(QStringLiteral("Cannot commit the transaction: an inner step failed, so nothing was changed%1")
                                .arg(rolledBack ? QString() : QStringLiteral(" (") + driverText(db.lastError()) + ')'));
    }
    if (!db.commit()) {
        // Read before the rollback, which may overwrite the driver's last error. The rollback is
        // needed because SQLite keeps the transaction open when a commit fails on a lock.
        const QSqlError error = db.lastError();
        const QString text = kind() == DatabaseKind::File
            ? failureText(sqliteFailureKind(error.nativeErrorCode().toInt()), d->link.displayName(), driverText(error))
            : failureText(serverFailureKind(error.nativeErrorCode()), d->link.displayName(), driverText(error));
        db.rollback();
        d->transactionLevel = 0;
        throw DatabaseError(QStringLiteral("Cannot commit the transaction: %1").arg(text));
    }
    d->transactionLevel = 0;
}

void Connection::rollback()
{
    if (d->transactionLevel == 0)
        return;
    if (d->transactionLevel > 1) {
        // The level is left whatever happens, and the transaction it belongs to can no longer commit.
        const int level = d->transactionLevel--;
        d->innerLevelFailed = true;
        // Rolling back to a savepoint undoes the work after it but keeps the savepoint itself, so
        // a release has to follow.
        runSavepointCommand(QStringLiteral("ROLLBACK TO SAVEPOINT %1"), level);
        runSavepointCommand(QStringLiteral("RELEASE SAVEPOINT %1"), level);
        return;
    }
    // Cleared before the driver is asked, so that a failed rollback does not leave the connection
    // counting a transaction that later calls would join.
    d->transactionLevel = 0;
    d->innerLevelFailed = false;
    QSqlDatabase db = d->database();
    if (!db.rollback())
        throw DatabaseError(QStringLiteral("Cannot roll back the transaction: %1").arg(driverText(db.lastError())));
}

bool Connection::inTransaction() const
{
    return d->transactionLevel > 0;
}

int Connection::transactionLevel() const
{
    return d->transactionLevel;
}

// Level 3 turns "SAVEPOINT %1" into SAVEPOINT vandra_level_3. The name depends on the level alone,
// so begin, commit and rollback agree on it without storing it.
void Connection::runSavepointCommand(const QString& command, int level)
{
    const QString sql = command.arg(QStringLiteral("vandra_level_%1").arg(level));
    QSqlQuery query(d->database());
    if (!query.exec(sql))
        throw DatabaseError(QStringLiteral("%1: %2").arg(sql, driverText(query.lastError())));
}

QSqlDatabase Connection::Impl::database() const
{
    if (!open)
        throw DatabaseError(QStringLiteral("The database connection is not open"));
    return db();
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.beginTransaction();
    // Read after the begin, so it is the level this guard owns: 1 for a fresh transaction, 2
    // inside one that stood at level 1.
    m_level = m_connection.transactionLevel();
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    try {
        rollbackLevel();
    } catch (const DataError&) {
        // Nothing more can be done while unwinding; the server drops the transaction with the session.
    }
}

void Transaction::commit()
{
    // Set before the commit, because Connection::commit undoes the level itself when it fails. It
    // ends the innermost level, so levels begun inside this guard have to be finished first.
    m_done = true;
    m_connection.commit();
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    rollbackLevel();
}

// With m_level 2 and the connection at level 4 it rolls back 4, 3 and 2 and stops at 1. If the
// level was already ended elsewhere, the loop does nothing.
void Transaction::rollbackLevel()
{
    while (m_connection.transactionLevel() >= m_level && m_connection.inTransaction())
        m_connection.rollback();
}

} // namespace vandra::data
