// The Vandra data-link files of a folder, as the database choosers list them.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/datalink/LinkFolder.h"

namespace {

using vandra::datalink::vandraLinkFiles;

TEST(VandraLinkFiles, AreTheRegularUdlFilesWhoseNamesBeginWithVandraInAnyCaseSortedIgnoringCase)
{
    QTemporaryDir dir;
    for (const char* name : {"vandra_b.udl", "VANDRA_c.UDL", "VanDra_a.udl", "vandra c.udl", "VANDRAa.UDL",
                             "vandr.udl", "vand.udl", "myvandra.udl", "other.udl", "vandra_x.txt", ".vandra_h.udl"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    // Only regular files: reading a folder fails, and a FIFO would block the chooser.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Vandra_dir.udl"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("vandra_fifo.udl")).constData(), 0600), 0);
    EXPECT_EQ(vandraLinkFiles(dir.path()),
              QStringList({"vandra c.udl", "VanDra_a.udl", "vandra_b.udl", "VANDRA_c.UDL", "VANDRAa.UDL"}));
}

} // namespace
