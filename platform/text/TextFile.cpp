/*
 * Reads a text file into lines and writes lines back as UTF-8 without a byte-order mark.
 * readTextLines passes the bytes through decodeText, which settles the encoding, and then
 * splitLines. Of the two writers, writeTextLines replaces the target once everything is written,
 * while writeTextLinesInPlace empties and refills the file itself. Failures are thrown as
 * std::runtime_error naming the file.
 */
#include "platform/text/TextFile.h"

#include <stdexcept>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace vandra::text {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; unassigned bytes keep their Latin-1 code.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Each byte gives one character, so this cannot fail and can serve as the last resort of
// decodeText.
QString decodeCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        // char may be signed; without the cast a byte such as 0x93 could be negative and miss the
        // range test instead of reaching table entry 19.
        const auto b = static_cast<unsigned char>(ch);
        text += (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

} // namespace

QString decodeText(const QByteArray& bytes, const QString& origin)
{
    static const struct { QByteArray mark; QStringConverter::Encoding encoding; const char* name; } marked[] = {
        {QByteArrayLiteral("\xEF\xBB\xBF"), QStringConverter::Utf8, "UTF-8"},
        {QByteArrayLiteral("\xFF\xFE"), QStringConverter::Utf16LE, "UTF-16LE"},
        {QByteArrayLiteral("\xFE\xFF"), QStringConverter::Utf16BE, "UTF-16BE"},
    };
    for (const auto& [mark, encoding, name] : marked) {
        if (!bytes.startsWith(mark))
            continue;
        // The mark declares the encoding: text that breaks it is refused, not guessed at.
        // Qt's UTF-16 decoder flags neither a cut last unit nor an unpaired surrogate, so both are checked here.
        const QByteArrayView body = QByteArrayView(bytes).sliced(mark.size());
        QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
        const QString text = decoder.decode(body);
        // UTF-16 units take two bytes, so an odd count means that the last one is incomplete.
        const bool cut = encoding != QStringConverter::Utf8 && body.size() % 2 != 0;
        if (decoder.hasError() || cut || !text.isValidUtf16())
            throw std::runtime_error(
                QStringLiteral("Cannot read %1: it is not valid %2 text").arg(origin, QLatin1String(name)).toStdString());
        return text;
    }
    // Without a mark, UTF-8 is tried first because its multi-byte rules reject most other text: a
    // byte E9 followed by a plain letter is an error, and the whole content is then decoded again
    // as Windows-1252. Plain ASCII reads the same either way.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? decodeCp1252(bytes) : text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString line;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines << line;
            line.clear();
            // CR LF is one line end; without this step it would add an empty line.
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line end: "a\nb" and "a\nb\n" both give two lines, and empty
    // text gives none.
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QStringList readTextLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return splitLines(decodeText(file.readAll(), path));
}

namespace {

// Call it while file still holds the error of the failed step, as the message is taken from there.
[[noreturn]] void cannotWrite(const QString& path, const QFileDevice& file)
{
    throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()).toStdString());
}

} // namespace

void writeTextLines(const QString& path, const QStringList& lines, LineEnd end)
{
    const QByteArray eol = end == LineEnd::CrLf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    // QSaveFile writes to a temporary file that commit puts in the target's place, so the old
    // content stays until then. It also remembers a failed write and makes commit fail, which is
    // why the writes below are not checked one by one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        cannotWrite(path, file);
    for (const QString& line : lines) {
        file.write(line.toUtf8());
        file.write(eol);
    }
    if (!file.commit())
        cannotWrite(path, file);
}

void writeTextLinesInPlace(const QString& path, const QStringList& lines, LineEnd end)
{
    const QLatin1String eol = end == LineEnd::CrLf ? QLatin1String("\r\n") : QLatin1String("\n");
    qsizetype length = 0;
    for (const QString& line : lines)
        length += line.size() + eol.size();
    QString text;
    text.reserve(length);
    for (const QString& line : lines)
        text.append(line).append(eol);
    // The bytes are complete before the open, which already discards the old content.
    const QByteArray bytes = text.toUtf8();
    QFile file(path);
    // Unbuffered, so that the count returned by write tells what the system took, not what went
    // into a buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        cannotWrite(path, file);
    if (file.write(bytes) != bytes.size())
        cannotWrite(path, file);
    // A failed close (a write the file system refused late) is a failed write.
    file.close();
    if (file.error() != QFileDevice::NoError)
        cannotWrite(path, file);
}

} // namespace vandra::text
