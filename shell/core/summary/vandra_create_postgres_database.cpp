// Makes a Vandra database on a PostgreSQL server: in an existing, empty database it creates the citext
// extension when missing, the schema (empty, or with the demo rows) and the derived tables, then writes
// the data-link file that names it. The password comes from ~/.pgpass or PGPASSWORD, never from here.
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <optional>
#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/datalink/DataLink.h"
#include "shell/core/summary/WorkingDatabase.h"

namespace {

using vandra::data::Connection;
using vandra::data::DatabaseError;
using vandra::datalink::DataLink;

constexpr const char* kUsage =
    "usage: vandra_create_postgres_database HOST PORT DATABASE USER [--demo] [LINKFILE]\n"
    "Creates the Vandra schema (--demo: with the demo rows) in the existing, empty DATABASE and writes its\n"
    "data link to LINKFILE (default vandra_DATABASE.udl in the current folder). The password is read from\n"
    "~/.pgpass or PGPASSWORD.\n";

// Values taken from the command line; after a successful parse linkFile is filled even when the
// caller gave none.
struct Arguments {
    DataLink link;
    bool demo = false;
    QString linkFile;
};

// Runs before any connection is made and returns nullopt on misuse, which main answers with the
// usage text. After the four positional values, --demo and one link file may come in either order;
// a repeated --demo, another option or a second file is refused.
std::optional<Arguments> parseArguments(const QStringList& args)
{
    if (args.size() < 4)
        return std::nullopt;
    bool portIsNumber = false;
    const int port = args[1].toInt(&portIsNumber);
    if (!portIsNumber || port < 1 || port > 65535 || args[0].isEmpty() || args[2].isEmpty() || args[3].isEmpty())
        return std::nullopt;
    Arguments parsed;
    parsed.link.provider = vandra::datalink::Provider::PostgreSQL;
    // Host and port travel as one text, such as db:5432. No password is set on the link here.
    parsed.link.dataSource = args[0] + ':' + QString::number(port);
    parsed.link.initialCatalog = args[2];
    parsed.link.userId = args[3];
    for (const QString& arg : args.mid(4)) {
        if (arg == QLatin1String("--demo") && !parsed.demo)
            parsed.demo = true;
        else if (parsed.linkFile.isEmpty() && !arg.startsWith(QLatin1String("--")))
            parsed.linkFile = arg;
        else
            return std::nullopt;
    }
    // For the database geo the default is vandra_geo.udl, a relative name that main resolves
    // against the current folder. An empty link file argument also ends up here.
    if (parsed.linkFile.isEmpty())
        parsed.linkFile = QStringLiteral("vandra_%1.udl").arg(parsed.link.initialCatalog);
    return parsed;
}

// Text columns are domains over citext: the extension must be there before the schema.
void ensureCitext(Connection& connection, const DataLink& link)
{
    // This test comes first because an extension already present needs no further rights: a user
    // without CREATE can then proceed.
    if (connection.scalar(QStringLiteral("select count(*) from pg_extension where extname = 'citext'")).toInt() > 0)
        return;
    // Asking for the right beforehand allows an error that names the missing right and the remedy.
    const bool mayCreate = connection
                               .scalar(QStringLiteral("select rolsuper or has_database_privilege(current_database(), "
                                                      "'CREATE') from pg_roles where rolname = current_user"))
                               .toBool();
    if (!mayCreate)
        throw DatabaseError(QStringLiteral("The database %1 has no citext extension, and the user %2 lacks the right "
                                           "to create it (CREATE on the database). Ask the database's owner or a "
                                           "superuser to run CREATE EXTENSION citext; in it, then run this again.")
                                .arg(link.displayName(), link.userId));
    // The statement can still fail after the check passes, for instance when the server lacks the
    // extension's files; the new error keeps the original message after the advice.
    try {
        connection.execute(QStringLiteral("CREATE EXTENSION citext"));
    } catch (const DatabaseError& e) {
        // Both values go into one arg call, so a percent sign in the database's name is not taken
        // for a place marker.
        throw DatabaseError(QStringLiteral("Cannot create the citext extension in %1 (ask the database's owner or a "
                                           "superuser to run CREATE EXTENSION citext; in it): %2")
                                .arg(link.displayName(), e.message()));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<Arguments> arguments = parseArguments(QCoreApplication::arguments().mid(1));
    if (!arguments) {
        std::fputs(kUsage, stderr);
        // Exit code 2 means wrong usage; 1 means that a later step threw.
        return 2;
    }
    try {
        Connection connection;
        connection.open(arguments->link);
        // Must precede buildWorkingDatabase, whose transactions do not cover it: an extension
        // created here is not rolled back with a failed schema build.
        ensureCitext(connection, arguments->link);
        vandra::schema::BuildOptions options;
        options.withDemoData = arguments->demo;
        kolvik::buildWorkingDatabase(connection, options);
        connection.close();
        const QString linkFile = QFileInfo(arguments->linkFile).absoluteFilePath();
        // The link file comes last, so a failed build writes no link to an incomplete database. If
        // writing the file fails, the database is already built, and a second run would no longer
        // find it empty.
        vandra::datalink::writeDataLinkFile(linkFile, arguments->link);
        std::printf("Created the Vandra schema%s in %s; its data link is %s\n", arguments->demo ? " with the demo rows" : "",
                    qPrintable(arguments->link.displayName()), qPrintable(linkFile));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vandra_create_postgres_database: %s\n", e.what());
        return 1;
    }
    return 0;
}
