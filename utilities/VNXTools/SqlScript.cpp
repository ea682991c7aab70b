#include "utilities/VNXTools/SqlScript.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include "platform/data/Errors.h"
#include "platform/data/Statement.h"
#include "platform/text/NumberFormat.h"
#include "utilities/VNXTools/CatalogueNames.h"
#include "utilities/VNXTools/SummaryTables.h"
#include "utilities/VNXTools/TableOrder.h"
#include "utilities/VNXTools/VnxStrings.h"

namespace vnxtools {

using vandra::data::Connection;
using vandra::data::DataError;

namespace {

// One column of an exported table: its name in the script and how its values are written.
struct ScriptColumn {
    QString name;
    ValueKind kind;
};

// The derived tables are described here rather than by rows in tabledoc and columndoc, so that the
// export writes nothing into the database's metadata.
QList<ScriptColumn> derivedColumns(const QString& table)
{
    if (table.compare(QLatin1String("tk_recordcount"), Qt::CaseInsensitive) == 0)
        return {{QStringLiteral("TABLENAME"), ValueKind::Text}, {QStringLiteral("RECORDCOUNT"), ValueKind::Number}};
    QString key;
    if (table.compare(QLatin1String("dg_summary"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("DGNO");
    else if (table.compare(QLatin1String("dp_summary"), Qt::CaseInsensitive) == 0)
        key = QStringLiteral("DEPNO");
    else
        return {};
    const ValueKind n = ValueKind::Number;
    const ValueKind t = ValueKind::Text;
    return {{key, n},
            {QStringLiteral("COUNTRY"), t},
            {QStringLiteral("LOCATION"), t},
            {QStringLiteral("ALLNAMES"), t},
            {QStringLiteral("COMMODITIES"), t},
            {QStringLiteral("DEPCLAN"), t},
            {QStringLiteral("LONGDD"), n},
            {QStringLiteral("LATDD"), n},
            {QStringLiteral("DBNAME"), t},
            {QStringLiteral("COMPBY"), t},
            {QStringLiteral("RELDATE"), t}};
}

// A name goes into the script bare, so it must be a plain identifier.
const QString& plainName(const QString& name, const QString& table)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw DataError(QStringLiteral("The name \"%1\" of table \"%2\" cannot be written into an SQL script.")
                            .arg(name, table));
    return name;
}

// The columns of a table from columndoc, in FIELDORDER order.
QList<ScriptColumn> documentedColumns(Connection& connection, const QString& table)
{
    QList<ScriptColumn> columns;
    forEachRow(
        connection, QStringLiteral("select fieldname,fieldtype,fieldorder from columndoc where tablename = ? "
                                   "order by fieldorder"),
        [&](const vandra::data::Statement& row) {
            const QString name = row.value(0).toString();
            const QString type = row.value(1).toString();
            const std::optional<ValueKind> kind = valueKind(type);
            if (!kind)
                throw DataError(QStringLiteral("Column \"%1\" of table \"%2\" has the type \"%3\" in columndoc, "
                                               "which an SQL script cannot write.")
                                    .arg(name, table, type));
            columns.append({name, *kind});
        },
        {table});
    if (columns.isEmpty())
        throw DataError(QStringLiteral("Table \"%1\" has no columns in columndoc.").arg(table));
    return columns;
}

// A file written under a temporary name and put in place by commit(); dropped when it is not committed.
class OutputFile {
public:
    explicit OutputFile(const QString& path) : m_file(path)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            fail();
    }
    // The buffer a line is built in; endLine() ends it.
    QByteArray& buffer() { return m_buffer; }
    void endLine()
    {
        m_buffer += "\r\n";
        if (m_buffer.size() >= 1 << 20)
            flush();
    }
    // Writes out what is buffered, so that a full disk shows before anything is put in place.
    void flush()
    {
        if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            fail();
        m_buffer.resize(0);  // keeps its room for the next lines
        if (!m_file.flush())
            fail();
    }
    void commit()
    {
        flush();
        if (!m_file.commit())
            fail();
    }

private:
    [[noreturn]] void fail() const
    {
        throw DataError(QStringLiteral("Cannot write the file \"%1\": %2").arg(m_file.fileName(), m_file.errorString()));
    }
    QSaveFile m_file;
    QByteArray m_buffer;
};

// The script and, from the first line that holds "&", its side file.
class ScriptWriter {
public:
    explicit ScriptWriter(const QString& path) : m_script(path), m_sidePath(sideFilePath(path)) {}
    // A line is built in place, in UTF-8, between beginLine() and endLine().
    QByteArray& beginLine()
    {
        m_lineStart = m_script.buffer().size();
        return m_script.buffer();
    }
    void endLine()
    {
        const QByteArrayView line = QByteArrayView(m_script.buffer()).sliced(m_lineStart);
        if (line.contains('&')) {
            if (!m_side)
                m_side = std::make_unique<OutputFile>(m_sidePath);
            m_side->buffer() += line;
            m_side->endLine();
        }
        m_script.endLine();
    }
    void writeLine(QByteArrayView line)
    {
        beginLine() += line;
        endLine();
    }
    void flush()
    {
        m_script.flush();
        if (m_side)
            m_side->flush();
    }
    void commit()
    {
        if (m_side)
            m_side->commit();
        try {
            m_script.commit();
        } catch (...) {
            if (m_side)
                QFile::remove(m_sidePath);
            throw;
        }
    }

private:
    OutputFile m_script;
    qsizetype m_lineStart = 0;
    QString m_sidePath;
    std::unique_ptr<OutputFile> m_side;
};

// A text in quotes, in UTF-8, with CR a blank, LF and TAB removed and quotes doubled; these are
// single bytes in UTF-8, so the bytes are rewritten as they are copied.
void appendText(QByteArray& line, QByteArrayView text)
{
    const qsizetype start = line.size();
    line.resize(start + 2 * text.size() + 2);  // room for every byte doubled, and the quotes
    char* out = line.data() + start;
    *out++ = '\'';
    for (const char c : text) {
        switch (c) {
        case '\r':
            *out++ = ' ';
            break;
        case '\n':
        case '\t':
            break;
        case '\'':
            *out++ = '\'';
            *out++ = '\'';
            break;
        default:
            *out++ = c;
        }
    }
    *out++ = '\'';
    line.truncate(out - line.constData());
}

// Writes one table's insert lines and its "commit;"; returns the number of insert lines.
int exportTable(Connection& connection, const QString& table, ScriptWriter& writer)
{
    const CatalogueTable catalogue(connection, table, QStringLiteral("the export order"));
    QList<ScriptColumn> columns = derivedColumns(table);
    if (columns.isEmpty())
        columns = documentedColumns(connection, table);
    QStringList names;
    QStringList selected;
    for (const ScriptColumn& column : columns) {
        names.append(plainName(column.name, table));
        selected.append(catalogue.quotedColumn(column.name));
    }
    const QByteArray head =
        QStringLiteral("insert into %1 (%2) values (").arg(plainName(table, table), names.join(',')).toUtf8();
    int lines = 0;
    forEachRow(connection, QStringLiteral("select %1 from %2").arg(selected.join(','), catalogue.quoted()),
               [&](const vandra::data::Statement& row) {
                   QByteArray& line = writer.beginLine();
                   line += head;
                   for (int i = 0; i < columns.size(); ++i) {
                       if (i > 0)
                           line += ',';
                       const ValueKind kind = columns.at(i).kind;
                       // A text straight from SQLite's bytes, without a QString in between.
                       const std::optional<QByteArrayView> text =
                           kind == ValueKind::Text ? row.textBytes(i) : std::nullopt;
                       if (text)
                           appendText(line, *text);
                       else
                           appendScriptValue(line, row.value(i), kind);
                   }
                   line += ");";
                   writer.endLine();
                   ++lines;
               });
    writer.writeLine("commit;");
    return lines;
}

// The shortest text that reads back the same double; with more than 15 significant digits, 17 digits
// instead: the sqlite3 shell reads some 16-digit texts one unit in the last place off, never 17 digits.
QString scriptNumber(double number)
{
    const QString shortest = QString::number(number, 'g', QLocale::FloatingPointShortest);
    int digits = 0;
    bool leading = true;
    for (const QChar c : shortest) {
        if (c == QLatin1Char('e'))
            break;
        if (!c.isDigit() || (leading && c == QLatin1Char('0')))
            continue;
        leading = false;
        ++digits;
    }
    return digits > 15 ? QString::number(number, 'g', 17) : shortest;
}

QString numberText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!qIsFinite(number))
            throw DataError(QStringLiteral("The number \"%1\" cannot be written into an SQL script.")
                                .arg(value.toString()));
        return scriptNumber(number);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    default:
        break;
    }
    // A text in a number column (SQLite keeps what it is given): written only as the number it reads as.
    const QString text = value.toString().trimmed();
    bool ok = false;
    const qlonglong integer = text.toLongLong(&ok);
    if (ok)
        return QString::number(integer);
    const double number = text.toDouble(&ok);
    if (ok && qIsFinite(number))
        return scriptNumber(number);
    throw DataError(QStringLiteral("The value \"%1\" of a number column cannot be written into an SQL script.")
                        .arg(value.toString()));
}

bool yesNoValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        return text.size() == 1 && (text.front() == QLatin1Char('T') || text.front() == QLatin1Char('t'));
    }
    return value.toLongLong() != 0 || value.toBool();
}

} // namespace

void appendScriptValue(QByteArray& line, const QVariant& value, ValueKind kind)
{
    if (kind == ValueKind::YesNo) {
        line += yesNoValue(value) ? "'T'" : "'F'";
        return;
    }
    if (value.isNull()) {
        line += "NULL";
        return;
    }
    if (kind == ValueKind::Text) {
        appendText(line, value.toString().toUtf8());
        return;
    }
    if (value.typeId() == QMetaType::LongLong) {
        char digits[24];
        const auto end = std::to_chars(std::begin(digits), std::end(digits), value.toLongLong()).ptr;
        line.append(digits, end - digits);
        return;
    }
    line += numberText(value).toUtf8();
}

QStringList exportOrder(Connection& connection)
{
    const CatalogueTable tabledoc(connection, QStringLiteral("tabledoc"), QStringLiteral("the export"));
    const bool ordered = std::any_of(tabledoc.columns().begin(), tabledoc.columns().end(), [](const auto& column) {
        return column.name.compare(QLatin1String("EXPORT_ORDER"), Qt::CaseInsensitive) == 0;
    });
    if (!ordered)
        return builtInExportOrder();
    return queryColumn(connection, {QStringLiteral("select TABLENAME from TABLEDOC order by EXPORT_ORDER")});
}

QString sideFilePath(const QString& scriptPath)
{
    const QFileInfo info(scriptPath);
    const QString name = info.fileName();
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    const QString base = point < 0 ? name : name.left(point);
    return info.dir().filePath(base + QStringLiteral("_&.txt"));
}

std::optional<ValueKind> valueKind(const QString& fieldType)
{
    if (fieldType.startsWith(QLatin1Char('N')))
        return ValueKind::Number;
    if (fieldType.startsWith(QLatin1Char('T')))
        return ValueKind::Text;
    if (fieldType.startsWith(QLatin1Char('Y')))
        return ValueKind::YesNo;
    return std::nullopt;
}

QString scriptValue(const QVariant& value, ValueKind kind)
{
    QByteArray text;
    appendScriptValue(text, value, kind);
    return QString::fromUtf8(text);
}

std::optional<QString> generateSqlScript(Connection& connection,
                                         const std::function<std::optional<QString>()>& choosePath,
                                         vandra::ui::Progress& progress, Report& report)
{
    const QStringList order = exportOrder(connection);
    report.write(QStringLiteral("Exporting data to SQL script ..."));
    const std::optional<QString> path = choosePath();
    if (!path) {
        report.write({str(sOperationCancelled), QString()});
        return path;
    }
    int exported = 0;
    try {
        ScriptWriter writer(*path);
        vandra::data::Transaction transaction(connection);
        buildSummaryTables(connection, progress, report, false);
        const QStringList tables = connection.tableNames();
        QSet<QString> present;  // tables and views, lower case
        for (const QString& name : connection.tableNames(true))
            present.insert(name.toLower());
        ProgressSteps steps(progress, int(tables.size()));
        for (const QString& table : order) {
            if (!present.contains(table.toLower()))
                continue;
            exported += exportTable(connection, table, writer);
            steps.advance();
        }
        writer.flush();
        transaction.commit();
        writer.commit();
    } catch (...) {
        report.write({str(sOperationFailed), QString()});
        throw;
    }
    report.write({vandra::text::format(QStringLiteral("Records exported: %d."), {exported}), QString()});
    return path;
}

} // namespace vnxtools
