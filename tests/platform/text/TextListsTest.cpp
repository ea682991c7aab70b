/*
 * Checks two ways of keeping lists of strings as text: one line of comma-separated items, and text
 * files of one item a line. Both are tested for reading, for the exact text written, and for
 * giving back what was written. File reading passes through decoding the bytes and then splitting
 * the lines, so each stage is also tested alone. Files are made in temporary folders that vanish
 * with the test.
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/text/CommaText.h"
#include "platform/text/TextFile.h"

using namespace vandra::text;

namespace {

TEST(CommaText, ParsesQuotedItemsAndBlankSeparators)
{
    // Outside quotes a blank separates like a comma, but blanks around a comma add no item. Two
    // commas in a row, or one at the end, do add an empty item. An apostrophe is an ordinary
    // character, and an open quote takes the rest of the text.
    const struct { const char* text; QStringList items; } cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a , b  ", {"a", "b"}},
        {"\"New York\",Paris", {"New York", "Paris"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"'1','2'", {"'1'", "'2'"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {}},
        {"\"unterminated", {"unterminated"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseCommaText(QString::fromUtf8(c.text)), c.items) << c.text;
}

TEST(CommaText, WritesWhatItReadsBack)
{
    // The empty item is written as a pair of quotes: a list of just one empty item would otherwise
    // become empty text, which reads back as no items.
    const QStringList items{"plain", "two words", "com,ma", "quo\"te", ""};
    EXPECT_EQ(toCommaText(items), "plain,\"two words\",\"com,ma\",\"quo\"\"te\",\"\"");
    EXPECT_EQ(parseCommaText(toCommaText(items)), items);
}

TEST(TextFile, DecodesByByteOrderMarkElseUtf8ElseWindows1252)
{
    const QString text = QString::fromUtf8("Québec € “x”\r\n");
    // The euro sign and curly quotes lie at 80, 93 and 94 in Windows-1252, where Latin-1 has
    // control codes, so the last case tells the two apart. The literal is split after E9 because
    // the hex escape would otherwise swallow the letters b, e and c.
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", QStringEncoder(QStringConverter::Utf8, QStringConverter::Flag::WriteBom).encode(text)},
        {"UTF-16LE with mark", QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text)},
        {"UTF-16BE with mark", QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom).encode(text)},
        {"Windows-1252", QByteArray("Qu\xE9" "bec \x80 \x93x\x94\r\n")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeText(c.bytes, "file.txt"), text) << c.name;
}

TEST(TextFile, TextThatBreaksItsByteOrderMarkIsRefusedNamingTheFile)
{
    // The lengths are given because these bytes contain zeros, at which QByteArray would stop.
    // D800 needs a low surrogate after it but meets a plain x. In the last case the mark rules out
    // the fall back to Windows-1252.
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"UTF-16LE, odd length", QByteArray("\xFF\xFEx\x00y", 5)},
        {"UTF-16BE, lone surrogate", QByteArray("\xFE\xFF\xD8\x00\x00x", 6)},
        {"UTF-8, invalid byte", QByteArray("\xEF\xBB\xBFQu\xE9" "bec")},
    };
    for (const auto& c : cases) {
        try {
            const QString decoded = decodeText(c.bytes, "/some/file.txt");
            ADD_FAILURE() << c.name << " gave " << decoded.toStdString();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("/some/file.txt")) << e.what();
        }
    }
}

TEST(TextFile, ReadsLinesOfAUtf16File)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keys.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode("first\r\nQuébec\r\n"));
    // Closing writes out the buffer before the path is opened again for reading.
    file.close();
    EXPECT_EQ(readTextLines(path), (QStringList{"first", "Québec"}));
}

TEST(TextFile, SplitsAnyLineEnd)
{
    // A CR LF pair is one line end, not two. An empty line in the middle counts, but a line end at
    // the very end starts no further line.
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(splitLines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(splitLines(""), QStringList{});
}

TEST(TextFile, WritesCrLfAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.txt");
    writeTextLines(path, {"first", "Québec"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without the Text flag, so the CRs stay visible. The last line is ended
    // too, and no byte order mark is written.
    EXPECT_EQ(file.readAll(), QByteArray("first\r\nQu\xC3\xA9" "bec\r\n"));
    EXPECT_EQ(readTextLines(path), (QStringList{"first", "Québec"}));
    EXPECT_THROW(readTextLines(dir.filePath("missing.txt")), std::runtime_error);
    EXPECT_THROW(writeTextLines(dir.filePath("no/such/folder/x.txt"), {"x"}), std::runtime_error);
}

} // namespace
