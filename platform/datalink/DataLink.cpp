/*
 * Turns data-link text into a DataLink and back. On reading, readDataLinkFile checks the path,
 * decode makes text of the bytes, settingsLine picks one line, parseSettings splits it into pairs,
 * and parseDataLinkText checks those by provider and fills the link. On writing, connectionText
 * quotes values through formatValue in the form that parseSettings undoes, and writeDataLinkFile
 * adds the header and comment. Whatever is refused on the way is thrown as a DataLinkError built
 * by failure.
 */
#include "platform/datalink/DataLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vandra::datalink {
namespace {

const QString kHeader = QStringLiteral("[oledb]");
// The leading ';' is what makes settingsLine pass over this line on reading.
const QString kComment = QStringLiteral("; Everything after this line is an OLE DB initstring");

DataLinkError failure(const QString& origin, const QString& what)
{
    return DataLinkError(QStringLiteral("Data link %1: %2").arg(origin, what));
}

// Decodes the file's bytes: UTF-16LE or UTF-8, by byte-order mark or by the zero bytes of UTF-16.
QString decode(const QByteArray& bytes, const QString& origin)
{
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
    if (!encoding) {
        // The header shows the difference: "[o" is 5B 00 6F 00 in UTF-16LE but 5B 6F in UTF-8, so
        // a zero second byte after a nonzero first one is taken as UTF-16LE.
        const bool looksUtf16 = bytes.size() >= 2 && bytes.at(0) != 0 && bytes.at(1) == 0;
        encoding = looksUtf16 ? QStringConverter::Utf16LE : QStringConverter::Utf8;
    }
    QStringDecoder decoder(*encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar(0)))
        throw failure(origin, QStringLiteral("the file is not text"));
    // A mark left in front would keep the first line from matching the header, and settingsLine
    // would return that line as the settings.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// The Key=Value; line: the first line that is neither the header nor a comment.
QString settingsLine(const QString& text)
{
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        // The header is skipped but not demanded, so a bare Key=Value; line parses too; what
        // follows the settings line is ignored.
        if (line.isEmpty() || line.startsWith(';') || line.compare(kHeader, Qt::CaseInsensitive) == 0)
            continue;
        return line;
    }
    return {};
}

bool isQuote(QChar c)
{
    return c == '"' || c == '\'';
}

qsizetype skipBlanks(const QString& line, qsizetype at)
{
    while (at < line.size() && line.at(at).isSpace())
        ++at;
    return at;
}

// The Key=Value; pairs of the settings line, keys in lower case. A value in ' or " ends at its closing
// quote, a doubled quote standing for one; an unquoted value ends at the next ';' and loses its blanks.
// Nothing of a value goes into a message: it may be a password.
QHash<QString, QString> parseSettings(const QString& line, const QString& origin)
{
    QHash<QString, QString> settings;
    qsizetype at = 0;
    // number counts the settings for the messages, which can then point at a faulty one without
    // quoting it.
    for (int number = 1;; ++number) {
        // Passes over blanks and empty settings: "a=1;; b=2;" holds two settings, and the final
        // ';' starts no third.
        while ((at = skipBlanks(line, at)) < line.size() && line.at(at) == ';')
            ++at;
        if (at >= line.size())
            return settings;
        const qsizetype eq = line.indexOf('=', at);
        // A ';' before the next '=' means this setting has none: in "Data Source=a;b;User ID=x"
        // the second setting is "b" and is refused as setting 2.
        const qsizetype semicolon = line.indexOf(';', at);
        if (eq < 0 || (semicolon >= 0 && semicolon < eq))
            throw failure(origin, QStringLiteral("setting %1 has no \"=\" (a value that holds \";\" must be in quotes)")
                                      .arg(number));
        const QString key = line.mid(at, eq - at).trimmed();
        if (key.isEmpty())
            throw failure(origin, QStringLiteral("setting %1 has no name").arg(number));

        QString value;
        at = skipBlanks(line, eq + 1);
        if (at < line.size() && isQuote(line.at(at))) {
            const QChar quote = line.at(at++);
            for (;; ++at) {
                if (at >= line.size())
                    throw failure(origin, QStringLiteral("the value of %1 has no closing quote").arg(key));
                // The text "a""b" gives a"b: at the first inner quote the position moves on to its
                // twin, which is added; a quote without a twin ends the value.
                if (line.at(at) == quote) {
                    if (at + 1 < line.size() && line.at(at + 1) == quote)
                        ++at;
                    else
                        break;
                }
                value += line.at(at);
            }
            at = skipBlanks(line, at + 1);
            if (at < line.size() && line.at(at) != ';')
                throw failure(origin, QStringLiteral("the value of %1 has text after its closing quote").arg(key));
        } else {
            // The check above puts any semicolon found after the '=', so it ends this value, which
            // may be empty.
            const qsizetype end = semicolon < 0 ? line.size() : semicolon;
            value = line.mid(at, end - at).trimmed();
            at = end;
        }
        // A key given twice keeps its last value.
        settings.insert(key.toLower(), value);
    }
}

// A value as the settings line holds it: quoted when it holds ';', has blanks at an end or starts with a
// quote. Double quotes unless the value holds one and no apostrophe; the quote character is doubled inside.
QString formatValue(const QString& value)
{
    // A quote further inside needs no quoting, since parseSettings looks for an opening quote just
    // at the start of a value: a"b is written and read as it stands.
    const bool needsQuotes =
        value.contains(';') || value.trimmed() != value || (!value.isEmpty() && isQuote(value.front()));
    if (!needsQuotes)
        return value;
    // The value "x", quotes included, becomes '"x"' with nothing doubled; "it's" holds both kinds
    // and becomes """it's""".
    const QChar quote = value.contains('"') && !value.contains('\'') ? QChar('\'') : QChar('"');
    QString quoted = value;
    quoted.replace(quote, QString(2, quote));
    return quote + quoted + quote;
}

} // namespace

QString DataLink::host() const
{
    const int colon = dataSource.lastIndexOf(':');
    return colon < 0 ? dataSource : dataSource.left(colon);
}

// Text after the last ':' that is not a number gives 0, as toInt does on failure.
int DataLink::port() const
{
    const int colon = dataSource.lastIndexOf(':');
    return colon < 0 ? 5432 : dataSource.mid(colon + 1).toInt();
}

QString DataLink::displayName() const
{
    if (provider == Provider::SQLite)
        return dataSource;
    return initialCatalog + QStringLiteral(" on ") + dataSource;
}

QString DataLink::connectionText() const
{
    if (provider == Provider::SQLite)
        return QStringLiteral("Provider=SQLite;Data Source=%1;").arg(formatValue(dataSource));
    // One arg call fills the three places in a single pass, so a "%2" inside a value is not taken
    // for a place marker.
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1;Initial Catalog=%2;User ID=%3;")
        .arg(formatValue(dataSource), formatValue(initialCatalog), formatValue(userId));
}

DataLink parseDataLinkText(const QString& text, const QString& baseDir, const QString& origin)
{
    const QString line = settingsLine(text);
    if (line.isEmpty())
        throw failure(origin, QStringLiteral("it holds no connection settings"));

    const QHash<QString, QString> settings = parseSettings(line, origin);

    const QString provider = settings.value(QStringLiteral("provider"));
    if (provider.isEmpty())
        throw failure(origin, QStringLiteral("it names no provider"));

    DataLink link;
    link.dataSource = settings.value(QStringLiteral("data source"));
    if (link.dataSource.isEmpty())
        throw failure(origin, QStringLiteral("it names no data source"));

    if (provider.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0) {
        link.provider = Provider::SQLite;
        // With baseDir "/data/links", "../db/main.db" becomes "/data/links/../db/main.db", which
        // cleanPath shortens to "/data/db/main.db". An empty baseDir leaves the path relative.
        if (QDir::isRelativePath(link.dataSource) && !baseDir.isEmpty())
            link.dataSource = QDir(baseDir).absoluteFilePath(link.dataSource);
        link.dataSource = QDir::cleanPath(link.dataSource);
    } else if (provider.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        link.provider = Provider::PostgreSQL;
        link.initialCatalog = settings.value(QStringLiteral("initial catalog"));
        link.userId = settings.value(QStringLiteral("user id"));
        if (link.initialCatalog.isEmpty())
            throw failure(origin, QStringLiteral("it names no database (Initial Catalog)"));
        // An empty password setting passes; the login may be missing too, and userId is then
        // empty.
        if (!settings.value(QStringLiteral("password")).isEmpty())
            throw failure(origin, QStringLiteral("it holds a password; give it through ~/.pgpass or PGPASSWORD instead"));
    } else {
        throw failure(origin, QStringLiteral("the provider \"%1\" is not supported (SQLite or PostgreSQL)").arg(provider));
    }
    return link;
}

DataLink readDataLinkFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw failure(path, QStringLiteral("the file does not exist"));
    if (info.isDir())
        throw failure(path, QStringLiteral("it is a folder, not a file"));
    // A FIFO or a device would block the read or never end.
    if (!info.isFile())
        throw failure(path, QStringLiteral("it is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw failure(path, QStringLiteral("the file cannot be read: %1").arg(file.errorString()));
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        throw failure(path, QStringLiteral("the file is empty"));
    DataLink link = parseDataLinkText(decode(bytes, path), info.absolutePath(), path);
    link.linkFile = info.absoluteFilePath();
    return link;
}

void writeDataLinkFile(const QString& path, const DataLink& link)
{
    // An absolute database path is written relative to the link file's folder, the base
    // readDataLinkFile resolves it against: for "/data/links/a.udl", "/data/db/main.db" is stored
    // as "../db/main.db".
    QString dataSource = link.dataSource;
    if (link.provider == Provider::SQLite && !QDir::isRelativePath(dataSource))
        dataSource = QFileInfo(path).absoluteDir().relativeFilePath(dataSource);
    // A copy, since connectionText reads the link's own dataSource and the caller's link must keep
    // its path.
    DataLink written = link;
    written.dataSource = dataSource;
    const QString text = kHeader + "\r\n" + kComment + "\r\n" + written.connectionText() + "\r\n";

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw failure(path, QStringLiteral("the file cannot be written: %1").arg(file.errorString()));
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = encoder.encode(text);
    if (file.write(bytes) != bytes.size())
        throw failure(path, QStringLiteral("the file cannot be written: %1").arg(file.errorString()));
}

} // namespace vandra::datalink
