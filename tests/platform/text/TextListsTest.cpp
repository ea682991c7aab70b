#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/text/CommaText.h"
#include "platform/text/TextFile.h"

using namespace vandra::text;

namespace {

TEST(CommaText, ParsesQuotedItemsAndBlankSeparators)
{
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
    const QStringList items{"plain", "two words", "com,ma", "quo\"te", ""};
    EXPECT_EQ(toCommaText(items), "plain,\"two words\",\"com,ma\",\"quo\"\"te\",\"\"");
    EXPECT_EQ(parseCommaText(toCommaText(items)), items);
}

TEST(TextFile, DecodesUtf8AndFallsBackToWindows1252)
{
    EXPECT_EQ(decodeText(QByteArray("Qu\xC3\xA9" "bec")), QString::fromUtf8("Québec"));
    EXPECT_EQ(decodeText(QByteArray("\xEF\xBB\xBFplain")), "plain");
    EXPECT_EQ(decodeText(QByteArray("Qu\xE9" "bec \x80 \x93x\x94")), QString::fromUtf8("Québec € “x”"));
}

TEST(TextFile, SplitsAnyLineEnd)
{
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
    EXPECT_EQ(file.readAll(), QByteArray("first\r\nQu\xC3\xA9" "bec\r\n"));
    EXPECT_EQ(readTextLines(path), (QStringList{"first", "Québec"}));
    EXPECT_THROW(readTextLines(dir.filePath("missing.txt")), std::runtime_error);
    EXPECT_THROW(writeTextLines(dir.filePath("no/such/folder/x.txt"), {"x"}), std::runtime_error);
}

} // namespace
