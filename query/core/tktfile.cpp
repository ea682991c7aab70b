/*
 * Writes output columns as the lines of a template file and reads such lines back into new
 * columns. Nothing but its position, the style and the field count tells what a line means, so
 * TemplateLines and ReadTemplate have to keep exactly the same order. The reader counts the lines
 * it takes, so that a TemplateError can name the place; an error ends the whole read and no
 * columns are returned.
 */
#include "query/core/tktfile.h"

#include "query/core/TessikStrings.h"

namespace tessik {
namespace {

// Stands for an empty heading, prefix or suffix. Enclosers and separators are written without it
// and may be blank lines.
const QString None = QStringLiteral("[none]");

QString stored(QString text)
{
    return text.replace(' ', '_');
}

QString orNone(const QString& text)
{
    return text.isEmpty() ? None : text;
}

QString fromNone(const QString& text)
{
    return text == None ? QString() : text;
}

// Hands out the lines of a file one by one; the end of the file inside a column is an error.
class Lines {
public:
    // firstNumber: the line number of the first line given.
    Lines(const QStringList& lines, int firstNumber) : m_lines(lines), m_first(firstNumber) {}
    bool atEnd() const { return m_next >= m_lines.size(); }
    // The number in the file of the line take() would return next.
    int number() const { return int(m_next) + m_first; }
    QString take()
    {
        if (atEnd())
            throw TemplateError(QStringLiteral("line %1: the file ends inside column %2.").arg(number()).arg(m_column));
        return m_lines.at(m_next++);
    }
    void startColumn(int column) { m_column = column; }

private:
    // Held as a copy, not a reference, since ReadTemplate passes the temporary result of mid().
    const QStringList m_lines;
    int m_first;
    qsizetype m_next = 0;
    int m_column = 0;
};

} // namespace

QStringList TemplateLines(const TemplateHeader& header, const QList<const TOutputColumn*>& columns)
{
    QStringList lines{header.entityCode, header.stamp, header.description};
    const QString concatenated = text(Str::StyleConcatenated);
    for (const TOutputColumn* column : columns) {
        lines.append(orNone(column->Heading()));
        lines.append(column->SourceTable());
        lines.append(column->Style());
        if (column->Style() == concatenated)
            lines.append(column->StoredConcatSeparator());
        lines.append(QString::number(column->FieldCount()));
        for (int i = 0; i < column->FieldCount(); ++i) {
            lines.append(column->FieldName(i));
            // value() gives an empty string for a missing encloser, so each field still fills the
            // two lines the reader expects.
            lines.append(column->Enclosers().value(i));
        }
        lines.append(orNone(stored(column->Prefix())));
        // Separators stand only between fields: three fields write two lines, a single field none.
        for (int i = 1; i < column->FieldCount(); ++i)
            lines.append(stored(column->Separators().value(i - 1)));
        lines.append(orNone(stored(column->Suffix())));
    }
    return lines;
}

TemplateFile ReadTemplate(const QStringList& lines, vandra::data::MemDataset& tabledoc, vandra::data::MemDataset& columndoc)
{
    if (lines.size() < 3)
        throw TemplateError(QStringLiteral("line %1: the file ends before its three header lines.").arg(lines.size() + 1));
    TemplateFile file;
    file.header = {lines.at(0), lines.at(1), lines.at(2)};
    Lines reader(lines.mid(3), 4);
    const QString concatenated = text(Str::StyleConcatenated);
    // A line left after a complete column, even a blank one, starts another column.
    while (!reader.atEnd()) {
        const int number = int(file.columns.size()) + 1;
        // number is the column about to be read, so a file with exactly MaxOutputColumns columns
        // passes.
        if (number > MaxOutputColumns)
            throw TemplateError(QStringLiteral("line %1: the file holds more than %2 columns.")
                                    .arg(reader.number()).arg(MaxOutputColumns));
        reader.startColumn(number);
        auto column = std::make_unique<TOutputColumn>();
        column->SetHeading(fromNone(reader.take()));
        column->SetSourceTable(reader.take(), tabledoc);
        column->SetStyle(reader.take());
        // The file holds the style as this text. If the text changed, a column saved under the old
        // one would be read without its separator line, and the lines after it would be taken for
        // the wrong items.
        if (column->Style() == concatenated)
            column->SetConcatSeparator(reader.take());
        // Noted before take(), which moves number() on to the following line.
        const int countLine = reader.number();
        bool whole = false;
        const int count = reader.take().trimmed().toInt(&whole);
        // Text that is no number leaves whole false. A count larger than the file can fill passes
        // here and ends in the error of take().
        if (!whole || count < 1)
            throw TemplateError(QStringLiteral("line %1: the field count of column %2 is not a whole number of 1 or more.")
                                    .arg(countLine).arg(number));
        QStringList names, enclosers;
        for (int i = 0; i < count; ++i) {
            names.append(reader.take());
            enclosers.append(reader.take());
        }
        column->SetFieldNames(names);
        column->SetEnclosers(enclosers);
        column->SetPrefix(fromNone(reader.take()));
        QStringList separators;
        for (int i = 1; i < count; ++i)
            separators.append(reader.take());
        column->SetSeparators(separators);
        column->SetSuffix(fromNone(reader.take()));
        // Looks the captions up by source table and field names, so both have to be set by now.
        column->FillCaptions(tabledoc, columndoc);
        file.columns.push_back(std::move(column));
    }
    return file;
}

} // namespace tessik
