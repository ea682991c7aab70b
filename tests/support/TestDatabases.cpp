/*
 * Creates and drops the databases the tests run on, and writes the data-link file that names them.
 * The constructor branches on the kind: SQLite needs only an empty file, while PostgreSQL needs a
 * CREATE DATABASE sent over a short-lived admin connection, which the destructor uses again for
 * the drop. Host, port and login are read from the environment on each use, so the variables must
 * stay set until the last object is destroyed.
 */
#include "TestDatabases.h"

#include <atomic>
#include <stdexcept>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include "platform/datalink/DataLink.h"

namespace vandra::test {
namespace {

// Runs one statement on the server's maintenance database through a connection of its own.
void runOnServer(const QString& sql)
{
    // Qt keys connections by name and replaces one whose name is reused, hence the random part.
    const QString name = "vandra-test-admin-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", name);
        db.setHostName(qEnvironmentVariable("VANDRA_PG_HOST"));
        db.setPort(qEnvironmentVariable("VANDRA_PG_PORT").toInt());
        db.setUserName(qEnvironmentVariable("VANDRA_PG_USER"));
        db.setPassword(qEnvironmentVariable("PGPASSWORD"));
        db.setDatabaseName(qEnvironmentVariable("VANDRA_PG_DATABASE"));
        if (!db.open())
            throw std::runtime_error("cannot reach the test server: " + db.lastError().text().toStdString());
        // No transaction is opened, because PostgreSQL refuses CREATE DATABASE and DROP DATABASE
        // inside one.
        QSqlQuery query(db);
        if (!query.exec(sql))
            throw std::runtime_error(sql.toStdString() + ": " + query.lastError().text().toStdString());
    }
    // Must come after the inner block: Qt warns of a connection still in use while a QSqlDatabase
    // or QSqlQuery on it is alive.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QString kindName(Kind kind)
{
    return kind == Kind::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

bool postgresConfigured()
{
    return !qEnvironmentVariableIsEmpty("VANDRA_PG_HOST") && !qEnvironmentVariableIsEmpty("VANDRA_PG_PORT")
        && !qEnvironmentVariableIsEmpty("VANDRA_PG_USER") && !qEnvironmentVariableIsEmpty("PGPASSWORD");
}

TestDatabase::TestDatabase(Kind kind, ServerTemplate serverTemplate) : m_kind(kind)
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    m_linkFile = m_dir.filePath("vandra_test.udl");
    datalink::DataLink link;
    if (kind == Kind::SQLite) {
        m_sqlitePath = m_dir.filePath("vandra_test.sqlite");
        QFile file(m_sqlitePath);
        if (!file.open(QIODevice::WriteOnly))  // an empty file is an empty SQLite database
            throw std::runtime_error("cannot create " + m_sqlitePath.toStdString());
        link.provider = datalink::Provider::SQLite;
        link.dataSource = "vandra_test.sqlite";
    } else {
        if (!postgresConfigured())
            throw std::runtime_error("no PostgreSQL server configured");
        // Id128 gives bare hex digits, so the name is 3 + 20 = 23 characters, starts with a letter
        // and needs no quoting in SQL.
        m_databaseName = "vt_" + QUuid::createUuid().toString(QUuid::Id128).left(20);
        runOnServer("CREATE DATABASE " + m_databaseName
                    + (serverTemplate == ServerTemplate::Bare ? " TEMPLATE template0" : ""));
        link.provider = datalink::Provider::PostgreSQL;
        link.dataSource = qEnvironmentVariable("VANDRA_PG_HOST") + ":" + qEnvironmentVariable("VANDRA_PG_PORT");
        link.initialCatalog = m_databaseName;
        link.userId = qEnvironmentVariable("VANDRA_PG_USER");
    }
    datalink::writeDataLinkFile(m_linkFile, link);
}

TestDatabase::~TestDatabase()
{
    if (m_kind == Kind::PostgreSQL) {
        try {
            // FORCE ends sessions a test left open, which would otherwise block the drop.
            runOnServer("DROP DATABASE IF EXISTS " + m_databaseName + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The server may already be gone at the end of a failing run; the cluster is thrown away.
        }
    }
}

} // namespace vandra::test
