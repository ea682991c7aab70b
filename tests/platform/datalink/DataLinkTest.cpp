#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/datalink/DataLink.h"

using namespace vandra::datalink;

namespace {

class DataLinkFileTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray utf16WithBom(const QString& text)
    {
        QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        return encoder.encode(text);
    }
    QTemporaryDir m_dir;
};

TEST_F(DataLinkFileTest, ReadsTheWindowsFormat)
{
    const QString path = write("vandra2.udl", utf16WithBom(
        "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\nProvider=SQLite;Data Source=demo.sqlite;\r\n"));
    const DataLink link = readDataLinkFile(path);
    EXPECT_EQ(link.provider, Provider::SQLite);
    EXPECT_EQ(link.dataSource, m_dir.filePath("demo.sqlite"));
    EXPECT_EQ(link.linkFile, QFileInfo(path).absoluteFilePath());
}

TEST_F(DataLinkFileTest, ReadsUtf8AndServerLinks)
{
    const QString path = write("server.udl",
        "[oledb]\n; comment\nProvider=PostgreSQL;Data Source=db.example.org:5433;Initial Catalog=vandra;User ID=jd\n");
    const DataLink link = readDataLinkFile(path);
    EXPECT_EQ(link.provider, Provider::PostgreSQL);
    EXPECT_EQ(link.host(), "db.example.org");
    EXPECT_EQ(link.port(), 5433);
    EXPECT_EQ(link.initialCatalog, "vandra");
    EXPECT_EQ(link.userId, "jd");
    EXPECT_EQ(link.displayName(), "vandra on db.example.org:5433");

    const DataLink noPort = parseDataLinkText("Provider=postgresql;Data Source=localhost;Initial Catalog=x", {}, "text");
    EXPECT_EQ(noPort.port(), 5432);
}

TEST_F(DataLinkFileTest, WritesWhatItReads)
{
    DataLink link;
    link.provider = Provider::SQLite;
    link.dataSource = m_dir.filePath("sub/demo.sqlite");
    const QString path = m_dir.filePath("out.udl");
    writeDataLinkFile(path, link);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .contains("Data Source=sub/demo.sqlite;\r\n"));
    EXPECT_EQ(readDataLinkFile(path).dataSource, link.dataSource);
}

TEST_F(DataLinkFileTest, BadFilesNameTheFileAndTheFault)
{
    const struct { const char* name; QByteArray bytes; const char* fault; } cases[] = {
        {"empty.udl", QByteArray(), "empty"},
        {"header.udl", "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n", "no connection settings"},
        {"binary.udl", QByteArray("\x00\x01\x02\xff\xfe\x00", 6), "not text"},
        {"truncated.udl", utf16WithBom("[oledb]\r\nProvider=SQLite;Data Source=x.sqlite").left(25), "no provider"},
        {"noprovider.udl", "[oledb]\r\nData Source=x.sqlite;\r\n", "no provider"},
        {"unknown.udl", "[oledb]\r\nProvider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb;\r\n", "not supported"},
        {"nosource.udl", "[oledb]\r\nProvider=SQLite;\r\n", "no data source"},
        {"nocatalog.udl", "[oledb]\r\nProvider=PostgreSQL;Data Source=localhost;\r\n", "no database"},
        {"password.udl", "[oledb]\r\nProvider=PostgreSQL;Data Source=h;Initial Catalog=d;Password=secret;\r\n", "password"},
    };
    for (const auto& c : cases) {
        const QString path = write(c.name, c.bytes);
        try {
            readDataLinkFile(path);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const DataLinkError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
            EXPECT_TRUE(e.message().contains(c.fault)) << e.what();
            EXPECT_FALSE(e.message().contains("secret")) << e.what();
        }
    }
}

TEST_F(DataLinkFileTest, MissingFileAndFolderAreRefused)
{
    EXPECT_THROW(readDataLinkFile(m_dir.filePath("missing.udl")), DataLinkError);
    QDir(m_dir.path()).mkdir("folder.udl");
    EXPECT_THROW(readDataLinkFile(m_dir.filePath("folder.udl")), DataLinkError);
}

} // namespace
