/*
 * Writes the selected records to tab-delimited UTF-8 files, either through the columns of a
 * template or with a fixed set of summary fields. For a template, PrepareColumns checks each
 * column against the metadata and builds one statement for it; Write then runs every statement
 * once per record through cell and joins the results into lines. Both writers collect their lines
 * in an OutputFile, which replaces the target only on commit. The template path shares the
 * FindStuff query of the global module, so it must not be in use elsewhere meanwhile.
 */
#include "query/core/outputwriter.h"

#include <QRandomGenerator>
#include <QSaveFile>
#include "platform/data/Errors.h"
#include "platform/data/MemDataset.h"
#include "platform/data/Query.h"
#include "platform/text/NumberFormat.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmglob1.h"
#include "query/core/dmquery1.h"
#include "query/core/globals.h"
#include "query/core/outputcell.h"
#include "query/core/sqlnames.h"
#include "query/core/steps.h"
#include "query/core/tkclasses.h"

namespace tessik {

using vandra::data::MemDataset;

namespace {

const QChar Tab = u'\t';

// The lines of one output file, written when complete.
class OutputFile {
public:
    // QSaveFile writes to a temporary file. If an exception ends the run before commit, that file
    // is dropped and an existing target keeps its old content.
    explicit OutputFile(const QString& fileName) : m_file(fileName)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw vandra::data::DataError(QStringLiteral("The file \"%1\" cannot be written: %2")
                                              .arg(fileName, m_file.errorString()));
    }
    // The result of write is not tested here, because QSaveFile remembers a failed write and
    // commit then fails.
    void line(const QStringList& cells) { m_file.write((cells.join(Tab) + QStringLiteral("\r\n")).toUtf8()); }
    void commit()
    {
        if (!m_file.commit())
            throw vandra::data::DataError(QStringLiteral("The file \"%1\" cannot be written: %2")
                                              .arg(m_file.fileName(), m_file.errorString()));
    }

private:
    QSaveFile m_file;
};

// Names a column in refusals: slot 3 with the heading "Grade" gives "C03 (Grade)", and without a
// heading just "C03".
QString columnName(const SlotColumn& column)
{
    const QString slot = QStringLiteral("C%1").arg(column.slot, 2, 10, QLatin1Char('0'));
    return column.column->Heading().isEmpty() ? slot : slot + QStringLiteral(" (") + column.column->Heading() + ')';
}

// The text of one row of a column's statement: the first value, then each further non-empty value
// after its separator; a non-empty text between the prefix and the suffix.
QString rowText(vandra::data::Query& rows, const TOutputColumn& column, const TdmGlobalC& global)
{
    QString result;
    for (int i = 0; i < column.FieldCount(); ++i) {
        // Type, encloser and value are matched by position, so the field types must be in the
        // order of the selected fields, as PrepareColumns sets them.
        const QString value = OutputValue(rows.Fields(i)->Value(), column.FieldType(i), column.Enclosers().value(i), global);
        if (i == 0)
            result = value;
        else if (!value.isEmpty())
            result += column.Separators().value(i - 1) + value;
    }
    // Cleaned last, so that a tab or line break in a separator, prefix or suffix can't split the
    // cell either.
    return OutputCell(result.isEmpty() ? result : column.Prefix() + result + column.Suffix());
}

} // namespace

// Gives the letter that OutputValue switches on. The match is exact, including case.
QChar OutputFieldType(const QString& fieldType)
{
    if (fieldType == QLatin1String("Number (Long)") || fieldType == QLatin1String("Number (Integer)"))
        return u'I';
    if (fieldType == QLatin1String("Number (Single)") || fieldType == QLatin1String("Number (Double)"))
        return u'F';
    // Only a declared yes/no column reads as one; any other unknown type is text.
    if (fieldType == QLatin1String("Yes/No"))
        return u'B';
    return u'S';
}

QString OutputValue(const QVariant& value, QChar type, const QString& encloser, const TdmGlobalC& global)
{
    // Without this a null would come out as 0 in a number column; it also gets no encloser.
    if (value.isNull())
        return {};
    QString result;
    switch (type.unicode()) {
    case 'B':
        result = global.YesNoToBoolean(value) ? QStringLiteral("Yes") : QStringLiteral("No");
        break;
    case 'F':
        result = vandra::text::formatGeneral(value.toDouble(), 7, vandra::text::Separator::Locale);
        break;
    case 'I':
        result = QString::number(value.toLongLong());
        break;
    default:
        result = value.toString();
    }
    if (!result.isEmpty() && !encloser.isEmpty())
        result = encloser.left(1) + result + encloser.mid(2, 1);
    return result;
}

TemplateOutput::TemplateOutput(TdmGlobalC& global, TdmQuery& query, QList<SlotColumn> columns)
    : m_global(global), m_query(query), m_columns(std::move(columns))
{
}

// Stops with an OutputError at the first column that can't be written. The columns themselves are
// changed on the way: they take over the metadata's spelling, the field types and the number of
// cells.
void TemplateOutput::PrepareColumns()
{
    MemDataset& tabledoc = m_query.cdsTabledoc;
    MemDataset& columndoc = m_query.cdsColumndoc;
    // A filter left on either dataset would hide rows from Locate and make a valid table or field
    // look unknown.
    tabledoc.SetFiltered(false);
    columndoc.SetFiltered(false);
    tabledoc.Open();
    columndoc.Open();
    SqlNames names(m_global.Database());
    const auto refuse = [](const SlotColumn& column, const QString& why) {
        return OutputError(text(Str::ColumnRefused).arg(columnName(column), why));
    };
    QList<Prepared> prepared;
    for (const SlotColumn& slot : std::as_const(m_columns)) {
        TOutputColumn& column = *slot.column;
        if (!tabledoc.Locate(QStringLiteral("TABLENAME"), column.SourceTable(), vandra::data::LocateOption::CaseInsensitive))
            throw refuse(slot, QStringLiteral("its table \"%1\" is not in the metadata.").arg(column.SourceTable()));
        // The metadata's spelling, with the keys it gives.
        const QString table = tabledoc.FieldByName(QStringLiteral("TABLENAME"))->AsString();
        column.SetSourceTable(table, tabledoc);
        if (tabledoc.FieldByName(QStringLiteral("TABLEGROUP"))->AsString().compare(EntityGroup, Qt::CaseInsensitive) != 0)
            throw refuse(slot, QStringLiteral("its table \"%1\" is not a table of the %2.").arg(table, EntityGroup.toLower()));
        // The statement built below selects by the first key field and is given the entity key, so
        // the two must be the same field.
        if (column.KeyFields().isEmpty() || column.KeyFields().first().compare(EntityKeyField, Qt::CaseInsensitive) != 0)
            throw refuse(slot, QStringLiteral("the keys of its table \"%1\" do not start with %2.").arg(table, EntityKeyField));
        if (column.FieldCount() == 0)
            throw refuse(slot, QStringLiteral("it has no fields."));
        QStringList fields;
        QString types;
        for (const QString& field : column.FieldNames()) {
            if (!columndoc.Locate(QStringLiteral("TABLENAME;FIELDNAME"), QVariantList{table, field},
                                  vandra::data::LocateOption::CaseInsensitive))
                throw refuse(slot, QStringLiteral("the table \"%1\" has no field \"%2\" in the metadata.").arg(table, field));
            fields.append(columndoc.FieldByName(QStringLiteral("FIELDNAME"))->AsString());
            // One letter per field, so the text can be indexed like the field list.
            types += OutputFieldType(columndoc.FieldByName(QStringLiteral("FIELDTYPE"))->AsString());
        }
        column.SetFieldNames(fields);
        column.SetFieldTypes(types);

        QStringList select;
        for (const QString& field : std::as_const(fields))
            select.append(names.column(table, field));
        const QString key = names.column(table, column.KeyFields().first());
        // Comes to "select A,B from T where K = :KEY"; cell fills in KEY for each record.
        QString sql = QStringLiteral("select ") + select.join(',') + QStringLiteral(" from ") + names.table(table)
                      + QStringLiteral(" where ") + key + QStringLiteral(" = :KEY");
        // Only the repeated and concatenated styles use more than one row, so only they need a
        // fixed order.
        const bool repeated = column.Style() == text(Str::StyleRepeated);
        const bool multi = repeated || column.Style() == text(Str::StyleConcatenated);
        if (multi)
            sql += QStringLiteral(" order by ") + names.column(table, column.OrderKey());
        // Clears a count left by an earlier run or another style.
        column.SetMaxRepeat(1);
        if (repeated) {
            // Rows are chosen by the entity key alone, so they are counted per entity key: no
            // record then has more rows than cells.
            vandra::data::Query& counts = m_global.FindStuff;
            TdmGlobalC::Run(counts, QStringLiteral("select count(*) as MAXRANK from ") + names.table(table)
                                        + QStringLiteral(" group by ") + key);
            // The largest group sets the width: groups of 2, 5 and 1 rows give 5 cells. An empty
            // table still gets one cell, so its heading does not vanish.
            int most = 0;
            for (int row = 0; row < counts.RecordCount(); ++row)
                most = std::max(most, counts.valueAt(row, 0).toInt());
            counts.Close();
            column.SetMaxRepeat(std::max(most, 1));
        }
        prepared.append({sql});
    }
    // Taken over only when all columns have passed, so the statements match the columns index by
    // index and Write never sees a partial list.
    m_prepared = prepared;
}

QString TemplateOutput::cell(const SlotColumn& slot, const Prepared& prepared, qlonglong key)
{
    const TOutputColumn& column = *slot.column;
    vandra::data::Query& rows = m_global.FindStuff;
    // The same query serves all columns, so its statement is set again for each cell.
    rows.Close();
    rows.SetSQLText(prepared.sql);
    rows.ParamByName(QStringLiteral("KEY")).value = key;
    rows.Open();
    QStringList texts;
    for (rows.First(); !rows.Eof(); rows.Next())
        texts.append(rowText(rows, column, m_global));
    rows.Close();
    if (column.Style() == text(Str::StyleRepeated)) {
        // The number of cells must equal the headings Write made, or later columns would shift.
        // With three cells, the rows "a" and "b" give "a", "b" and an empty cell; surplus rows are
        // cut.
        const int cells = column.MaxRepeat();
        texts = texts.mid(0, cells);
        while (texts.size() < cells)
            texts.append(QString());
        // These tabs divide real cells, so the joined text must not go through OutputCell; rowText
        // has already cleaned each part.
        return texts.join(Tab);
    }
    // Cleaned again because the separator between the rows may itself hold a tab or line break.
    if (column.Style() == text(Str::StyleConcatenated))
        return OutputCell(texts.join(column.ConcatSeparator()));
    // The other styles show the first row, or an empty cell if the record has none.
    return texts.value(0);
}

int TemplateOutput::Write(const QString& fileName, vandra::ui::Progress* progress)
{
    // Statements from an earlier call are used again. Preparing comes before the file is opened,
    // so a refused column leaves no trace on disk.
    if (m_prepared.size() != m_columns.size())
        PrepareColumns();
    MemDataset* selected = m_query.cdsSelected();
    if (!selected)
        throw vandra::data::DataError(QStringLiteral("No records are selected."));
    OutputFile file(fileName);
    QStringList header{EntityKeyField};
    for (const SlotColumn& slot : std::as_const(m_columns)) {
        TOutputColumn& column = *slot.column;
        // The number is padded with blanks to five places: 412 gives "C  4125". The heading is
        // stored in the column, so a later run finds it and keeps it.
        if (column.Heading().isEmpty())
            column.SetHeading(QStringLiteral("C%1").arg(QRandomGenerator::global()->bounded(30000), 5) + '5');
        const QString heading = OutputCell(column.Heading());
        if (column.Style() == text(Str::StyleRepeated)) {
            // One heading per cell that cell() returns: "Grade" with three cells gives "Grade 1"
            // to "Grade 3".
            for (int k = 1; k <= column.MaxRepeat(); ++k)
                header.append(heading + ' ' + QString::number(k));
        } else {
            header.append(heading);
        }
    }
    // Counts the entity key and the template's cells but not the three release columns added to
    // the line. One plain column and one with three cells make 5.
    const int written = int(header.size());
    file.line(header + QStringList{QStringLiteral("DBNAME"), QStringLiteral("COMPBY"), QStringLiteral("RELDATE")});

    const Steps steps{progress};
    steps.start(text(Str::GeneratingOutput), selected->RecordCount());
    const int keyField = selected->FieldByName(EntityKeyField)->Index();
    const QStringList trailing{OutputCell(DatabaseName), OutputCell(CompiledBy), OutputCell(ReleaseDate)};
    for (int row = 0; row < selected->RecordCount(); ++row) {
        const qlonglong key = selected->valueAt(row, keyField).toLongLong();
        QStringList cells{QString::number(key)};
        // A repeated column adds one entry that already contains its tabs, so the list may be
        // shorter than the header although the written line is not.
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            cells.append(cell(m_columns.at(i), m_prepared.at(i), key));
        file.line(cells + trailing);
        steps.step();
    }
    // Reached only after the last record, so a failure midway never leaves a half-written target.
    file.commit();
    return written;
}

void WriteSummaryOutput(const QString& fileName, TdmQuery& query)
{
    MemDataset* selected = query.cdsSelected();
    if (!selected)
        throw vandra::data::DataError(QStringLiteral("No records are selected."));
    OutputFile file(fileName);
    // These names serve both as headings and as field names. The coordinates are kept apart
    // because their headings differ from their fields, LONGDD and LATDD.
    const QStringList texts{QStringLiteral("COUNTRY"), QStringLiteral("LOCATION"), QStringLiteral("ALLNAMES"),
                            QStringLiteral("COMMODITIES"), QStringLiteral("DEPCLAN"), QStringLiteral("DBNAME"),
                            QStringLiteral("COMPBY"), QStringLiteral("RELDATE")};
    file.line(QStringList{EntityKeyField, QStringLiteral("LONGITUDE"), QStringLiteral("LATITUDE")} + texts);
    const auto index = [&](const QString& name) { return selected->FieldByName(name)->Index(); };
    const int key = index(EntityKeyField), longitude = index(QStringLiteral("LONGDD")), latitude = index(QStringLiteral("LATDD"));
    QList<int> textFields;
    for (const QString& name : texts)
        textFields.append(index(name));
    const auto coordinate = [](const QVariant& value, const char* pattern) {
        // A missing coordinate stays an empty cell; converted to a number it would read as 0,
        // which is a real position.
        return value.isNull() ? QString()
                              : vandra::text::format(QString::fromLatin1(pattern), {value.toDouble()}, vandra::text::Separator::Locale);
    };
    for (int row = 0; row < selected->RecordCount(); ++row) {
        const QVariant keyValue = selected->valueAt(row, key);
        // Likewise, a null key gives an empty cell rather than 0.
        QStringList cells{keyValue.isNull() ? QString() : QString::number(keyValue.toLongLong()),
                          coordinate(selected->valueAt(row, longitude), "%10.6f"),
                          coordinate(selected->valueAt(row, latitude), "%9.6f")};
        for (int field : std::as_const(textFields))
            cells.append(OutputCell(selected->valueAt(row, field).toString()));
        file.line(cells);
    }
    file.commit();
    // Leaves the dataset on its first record once the file is in place.
    selected->First();
}

} // namespace tessik
