#pragma once
// Text files as the programs read and write them: read by their byte-order mark (UTF-8, UTF-16LE or
// UTF-16BE), else in UTF-8, falling back to Windows-1252 for files that are not valid UTF-8, with any line
// end; written in UTF-8 without a byte-order mark.
#include <QByteArray>
#include <QStringList>

namespace vandra::text {

// Throws std::runtime_error naming origin when the text breaks the encoding its byte-order mark declares.
QString decodeText(const QByteArray& bytes, const QString& origin);
QStringList splitLines(const QString& text);   // CR LF, LF or CR; no empty last line for a final line end
QStringList readTextLines(const QString& path); // throws std::runtime_error naming the file

enum class LineEnd { CrLf, Lf };
// Each line followed by the line end. Throws std::runtime_error naming the file.
void writeTextLines(const QString& path, const QStringList& lines, LineEnd end = LineEnd::CrLf);
// The same bytes, put together in one buffer and written to the file in place with one plain write: no
// temporary file and no flush to disk, for the many files of a folder that is written anew (a page set),
// where a cut file is simply written again. Throws std::runtime_error naming the file.
void writeTextLinesInPlace(const QString& path, const QStringList& lines, LineEnd end = LineEnd::CrLf);

} // namespace vandra::text
