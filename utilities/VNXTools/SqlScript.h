#pragma once
// "Generate SQL insert script": the whole database as insert statements, table by table in the export
// order, for loading a server database of the same schema; lines that hold "&" also go to a side file.
#include <functional>
#include <optional>
#include <QVariant>
#include "utilities/VNXTools/CheckSupport.h"

namespace vnxtools {

// The tables in the order they are exported: tabledoc's EXPORT_ORDER when it has that column, else the
// built-in list.
QStringList exportOrder(vandra::data::Connection& connection);

// The side file beside the script: its folder, its file name up to the first ".", then "_&.txt".
QString sideFilePath(const QString& scriptPath);

// How a column's values are written, from the first letter of its columndoc FIELDTYPE.
enum class ValueKind { Number, Text, YesNo };
std::optional<ValueKind> valueKind(const QString& fieldType);

// One value as the script writes it: a number with '.' and the shortest digits that read back the same
// value; a text whole, with CR a blank, LF and TAB removed and quotes doubled, in quotes; a yes/no as
// 'T' or 'F' (NULL as 'F'). Throws data::DataError for a number column holding something that is not a
// number, which could not be written safely.
QString scriptValue(const QVariant& value, ValueKind kind);
// The same appended to a line in UTF-8.
void appendScriptValue(QByteArray& line, const QVariant& value, ValueKind kind);

// Writes "Exporting data to SQL script ...", asks choosePath for the file (none: "Operation cancelled."
// and an empty line), rebuilds the summary tables and writes the script and its side file. Everything
// runs in one transaction, and the files are written under temporary names and put in place only
// when the whole export has succeeded: a failure leaves the database and any earlier files as they
// were, writes the failure line and an empty line and throws the error on. On success writes
// "Records exported: %d." and an empty line. Returns the chosen path.
std::optional<QString> generateSqlScript(vandra::data::Connection& connection,
                                         const std::function<std::optional<QString>()>& choosePath,
                                         vandra::ui::Progress& progress, Report& report);

} // namespace vnxtools
