#pragma once
// Data-link files (*.udl): the text that names a database and how to reach it.
// The Windows format is kept: UTF-16LE with a byte-order mark (UTF-8 is accepted too), a line "[oledb]",
// a comment line, then one line of Key=Value; pairs. A value that holds ';', has blanks at an end or starts
// with a quote is written in ' or " quotes, the quote character doubled inside.
#include <stdexcept>
#include <QString>

namespace vandra::datalink {

enum class Provider { SQLite, PostgreSQL };

struct DataLink {
    Provider provider = Provider::SQLite;
    QString dataSource;      // SQLite: the database file, made absolute; PostgreSQL: host[:port]
    QString initialCatalog;  // PostgreSQL: the database name
    QString userId;          // PostgreSQL: the login; its password never appears in a data link
    QString linkFile;        // the data-link file it was read from; empty when parsed from text

    QString host() const;    // PostgreSQL: the host part of dataSource
    int port() const;        // PostgreSQL: the port part of dataSource, 5432 when absent
    // What reports and status bars show of the link: the provider and data source, never a secret.
    QString displayName() const;
    // The Key=Value; line of the link (no password: none is ever held).
    QString connectionText() const;
};

// A data-link file that cannot be read or understood; the message names the file and what is wrong.
class DataLinkError : public std::runtime_error {
public:
    explicit DataLinkError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Reads a data-link file; anything but a regular file is refused. A relative SQLite data source is
// resolved against the file's folder.
DataLink readDataLinkFile(const QString& path);
// Parses data-link text (the file's content, or just its Key=Value; line). A relative SQLite data source
// is resolved against baseDir; origin names the text in error messages.
DataLink parseDataLinkText(const QString& text, const QString& baseDir, const QString& origin);
// Writes a data-link file in the Windows format (UTF-16LE with byte-order mark, CR LF).
void writeDataLinkFile(const QString& path, const DataLink& link);

} // namespace vandra::datalink
