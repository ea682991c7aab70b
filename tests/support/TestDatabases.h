#pragma once
// Databases for tests: a fresh SQLite file in a temporary folder, or a fresh database on the throwaway
// PostgreSQL server that scripts/with-postgres starts. Both are removed when the object goes.
#include <memory>
#include <QString>
#include <QTemporaryDir>

namespace vandra::test {

enum class Kind { SQLite, PostgreSQL };
QString kindName(Kind kind);

// Whether a PostgreSQL server was given to the tests (VANDRA_PG_* and PGPASSWORD).
bool postgresConfigured();
// Under CI=true a test that needs PostgreSQL fails when none is configured; otherwise it skips.
#define VANDRA_REQUIRE_POSTGRES()                                                          \
    do {                                                                                   \
        if (!::vandra::test::postgresConfigured()) {                                       \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                       \
                FAIL() << "no PostgreSQL server configured (run under scripts/with-postgres)"; \
            GTEST_SKIP() << "no PostgreSQL server configured";                             \
        }                                                                                  \
    } while (0)

// What a new server database starts from: the test server's template (which has citext), or nothing.
enum class ServerTemplate { WithCitext, Bare };

// An empty database of one kind, with a data-link file in the Windows format that names it.
class TestDatabase {
public:
    explicit TestDatabase(Kind kind, ServerTemplate serverTemplate = ServerTemplate::WithCitext);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Kind kind() const { return m_kind; }
    QString folder() const { return m_dir.path(); }
    QString linkFile() const { return m_linkFile; }            // vandra_test.udl in folder()
    QString connectionString() const { return "File Name=" + m_linkFile; }
    QString sqlitePath() const { return m_sqlitePath; }        // SQLite only
    QString databaseName() const { return m_databaseName; }    // PostgreSQL only

private:
    Kind m_kind;
    QTemporaryDir m_dir;
    QString m_linkFile;
    QString m_sqlitePath;
    QString m_databaseName;
};

} // namespace vandra::test
