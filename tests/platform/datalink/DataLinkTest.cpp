/*
 * Checks that data-link texts are parsed into DataLink values, that written links read back the
 * same, and that bad input ends in a DataLinkError. The fixture writes raw bytes into a temporary
 * folder of its own, so each test controls the encoding, line ends and faults of its file exactly.
 * A relative SQLite data source is resolved against the folder of the link file, or against the
 * folder handed to the text parser. The tests of malformed files also look at the message: it has
 * to name the path and the fault without repeating a password.
 */
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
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
    // The file object goes out of scope on return, which flushes and closes the file before a test
    // reads it.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Gives the encoding Windows uses for these files: little-endian UTF-16 after the bytes FF FE.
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
    // The file says only "demo.sqlite"; the folder of the link file has been put in front.
    EXPECT_EQ(link.dataSource, m_dir.filePath("demo.sqlite"));
    EXPECT_EQ(link.linkFile, QFileInfo(path).absoluteFilePath());
}

TEST_F(DataLinkFileTest, ReadsUtf8AndServerLinks)
{
    // Plain bytes without a byte order mark, with bare line feeds and no closing semicolon, are
    // read as well. The port is split off the data source at the colon.
    const QString path = write("server.udl",
        "[oledb]\n; comment\nProvider=PostgreSQL;Data Source=db.example.org:5433;Initial Catalog=vandra;User ID=jd\n");
    const DataLink link = readDataLinkFile(path);
    EXPECT_EQ(link.provider, Provider::PostgreSQL);
    EXPECT_EQ(link.host(), "db.example.org");
    EXPECT_EQ(link.port(), 5433);
    EXPECT_EQ(link.initialCatalog, "vandra");
    EXPECT_EQ(link.userId, "jd");
    EXPECT_EQ(link.displayName(), "vandra on db.example.org:5433");

    // The provider name is matched without regard to case, and a server without a port gets
    // PostgreSQL's usual 5432.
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
    // Skips the two mark bytes and reads the rest as 16-bit units. The absolute path went in but
    // "sub/demo.sqlite" is stored, because the database lies below the link file's folder; reading
    // makes it absolute again.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
                    .contains("Data Source=sub/demo.sqlite;\r\n"));
    EXPECT_EQ(readDataLinkFile(path).dataSource, link.dataSource);
}

TEST_F(DataLinkFileTest, BadFilesNameTheFileAndTheFault)
{
    // The binary case passes its length because its zero bytes would otherwise end the string. The
    // truncated one keeps 25 bytes: 2 for the mark, 18 for "[oledb]" and its line end, then "Pr"
    // and half a character, so no "=" is left.
    const struct { const char* name; QByteArray bytes; const char* fault; } cases[] = {
        {"empty.udl", QByteArray(), "empty"},
        {"header.udl", "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n", "no connection settings"},
        {"binary.udl", QByteArray("\x00\x01\x02\xff\xfe\x00", 6), "not text"},
        {"truncated.udl", utf16WithBom("[oledb]\r\nProvider=SQLite;Data Source=x.sqlite").left(25), "no \"=\""},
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
    // A folder may carry the same ending as a link file, so the name alone does not make it
    // readable.
    QDir(m_dir.path()).mkdir("folder.udl");
    EXPECT_THROW(readDataLinkFile(m_dir.filePath("folder.udl")), DataLinkError);
}

TEST_F(DataLinkFileTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const QString fifo = m_dir.filePath("vandra_fifo.udl");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer comes. The read runs on its own
    // thread so that the test can give up after ten seconds.
    auto reading = std::async(std::launch::async, [&] {
        try {
            readDataLinkFile(fifo);
            return QStringLiteral("accepted");
        } catch (const DataLinkError& e) {
            return e.message();
        }
    });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Release the blocked reader so that the test ends.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        // A non-blocking open for writing fails when no reader is there, so the descriptor is
        // checked. Opening and closing the write end wakes the reader with an end of file; without
        // that, the future's destructor would wait for the thread for ever.
        if (writer >= 0)
            ::close(writer);
        reading.wait();
        FAIL() << "reading a FIFO blocked";
    }
    const QString message = reading.get();
    EXPECT_TRUE(message.contains(fifo)) << message.toStdString();
    EXPECT_TRUE(message.contains("not a regular file")) << message.toStdString();
}

// Values as the data-link format quotes them: in ' or " when they hold ';', blanks at an end or a
// leading quote, the quote character doubled inside.
TEST_F(DataLinkFileTest, ReadsQuotedValues)
{
    // A quote counts only at the start of a value, so it's and x"y stay as written. Inside quotes
    // a doubled one stands for one: 'o''brien' gives o'brien. Blanks outside the quotes are
    // dropped and those inside are kept.
    const struct { const char* line; const char* dataSource; const char* userId; } cases[] = {
        {R"(Data Source="my db; it's.sqlite";User ID=jd)", "my db; it's.sqlite", "jd"},
        {R"(Data Source='say "hi"; ok';User ID='o''brien')", R"(say "hi"; ok)", "o'brien"},
        {R"(Data Source="a ""b"" c" ; User ID = " padded ")", R"(a "b" c)", " padded "},
        {R"(Data Source=it's;User ID=x"y)", "it's", R"(x"y)"},
        {R"(Data Source=" ";User ID='';)", " ", ""},
    };
    for (const auto& c : cases) {
        const DataLink link = parseDataLinkText(
            QStringLiteral("Provider=PostgreSQL;Initial Catalog=d;") + QString::fromUtf8(c.line), {}, "text");
        EXPECT_EQ(link.dataSource, QString::fromUtf8(c.dataSource)) << c.line;
        EXPECT_EQ(link.userId, QString::fromUtf8(c.userId)) << c.line;
    }
    // The folder is joined to the value after its quotes are removed.
    const DataLink file = parseDataLinkText(R"(Provider=SQLite;Data Source="my db; it's.sqlite")", "/data", "text");
    EXPECT_EQ(file.dataSource, "/data/my db; it's.sqlite");
}

TEST_F(DataLinkFileTest, BadQuotingIsRefusedNamingTheFile)
{
    // An unquoted semicolon ends a value, so the rest of it is taken for a setting of its own that
    // has no "=". In the password case that rest is part of the password, so the message must not
    // quote the piece it complains about.
    const struct { const char* line; const char* fault; } cases[] = {
        {R"(Provider=SQLite;Data Source="my db; it's.sqlite)", "closing quote"},
        {R"(Provider=SQLite;Data Source='a'b;)", "after its closing quote"},
        {R"(Provider=SQLite;Data Source=my db; it's.sqlite)", "no \"=\""},
        {R"(Provider=PostgreSQL;Data Source=h;Initial Catalog=d;Password=top;secretword)", "no \"=\""},
        {R"(Provider=SQLite;=x.sqlite)", "no name"},
    };
    for (const auto& c : cases) {
        const QString path = write("quoting.udl", QByteArray("[oledb]\r\n") + c.line + "\r\n");
        try {
            const DataLink link = readDataLinkFile(path);
            ADD_FAILURE() << c.line << " was accepted as " << link.dataSource.toStdString();
        } catch (const DataLinkError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
            EXPECT_TRUE(e.message().contains(c.fault)) << e.what();
            EXPECT_FALSE(e.message().contains("secretword")) << e.what();
        }
    }
}

TEST_F(DataLinkFileTest, WrittenValuesReadBackUnchanged)
{
    // Each value would be cut, trimmed or misread if it were written without the quoting it needs,
    // apart from "plain" as the control and "a=b", where only the first "=" separates name from
    // value.
    const QStringList awkward{"plain", "my db; it's", R"(say "hi")", R"(both ' and ")", R"("leading quote)",
                              "'leading apostrophe", " leading blank", "trailing blank ", " ; ", "a=b"};
    for (const QString& value : awkward) {
        DataLink file;
        file.provider = Provider::SQLite;
        // The value becomes a file name in the link's own folder and is stored relative to it, so
        // its leading quote or blank comes to the front of the written setting. The ending hides a
        // trailing blank, which the server link below covers.
        file.dataSource = m_dir.filePath(value + ".sqlite");
        const QString filePath = m_dir.filePath("file.udl");
        writeDataLinkFile(filePath, file);
        EXPECT_EQ(readDataLinkFile(filePath).dataSource, file.dataSource) << value.toStdString();

        DataLink server;
        // A server's data source is no path, so the value is written and expected back exactly as
        // it is, in three settings at once.
        server.provider = Provider::PostgreSQL;
        server.dataSource = value;
        server.initialCatalog = value;
        server.userId = value;
        const QString serverPath = m_dir.filePath("server.udl");
        writeDataLinkFile(serverPath, server);
        const DataLink read = readDataLinkFile(serverPath);
        EXPECT_EQ(read.dataSource, value);
        EXPECT_EQ(read.initialCatalog, value);
        EXPECT_EQ(read.userId, value);
    }
}

} // namespace
