// Build-time tool: checks the schema description and writes the demo database, with its derived tables,
// and its data link, vandra_demo.sqlite and vandra_demo.udl, into the folder given. Any failure fails
// the build.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include "platform/data/Errors.h"
#include "platform/datalink/DataLink.h"
#include "schema/Builder.h"
#include "shell/core/summary/WorkingDatabase.h"

// Returns 2 when the argument count is wrong, 1 when a step fails and 0 otherwise, so a caller can
// tell a wrong call from a failed build.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vandra_demo_builder OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString database = folder.filePath("vandra_demo.sqlite");
    // The database grows under this side name, so a build that breaks off halfway leaves no
    // half-filled file under the final name.
    const QString partial = database + ".partial";
    try {
        vandra::schema::vandraSchema().validate();
        if (!folder.mkpath("."))
            throw std::runtime_error("cannot create " + folder.path().toStdString());
        // The build has to start from no file, and a run that was stopped may have left one
        // behind.
        QFile::remove(partial);
        {
            vandra::data::Connection connection;
            connection.openSqliteFile(partial, true);
            vandra::schema::BuildOptions options;
            options.withDemoData = true;
            kolvik::buildWorkingDatabase(connection, options);
            // Closed before the rename, since some platforms refuse to rename an open file.
            connection.close();
        }
        // QFile::rename does not overwrite, so an earlier database has to go first.
        QFile::remove(database);
        if (!QFile::rename(partial, database))
            throw std::runtime_error("cannot write " + database.toStdString());
        vandra::datalink::DataLink link;
        link.provider = vandra::datalink::Provider::SQLite;
        // The bare name, so the link carries no path of the folder it was built in.
        link.dataSource = "vandra_demo.sqlite";
        vandra::datalink::writeDataLinkFile(folder.filePath("vandra_demo.udl"), link);
    } catch (const vandra::schema::DescriptionError& e) {
        std::fprintf(stderr, "vandra_demo_builder: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        QFile::remove(partial);
        std::fprintf(stderr, "vandra_demo_builder: %s\n", e.what());
        return 1;
    }
    return 0;
}
