#pragma once
// The tab-delimited output of the selected records: one line per record, cells separated by one tab,
// lines ended by CR LF, no quoting (tabs and line breaks inside a cell become blanks). "From Template"
// writes the columns of a template, reading each column's source table per record; "From Summary" the
// summary columns. The file is written whole or not at all: an error leaves no partial file behind.
#include <stdexcept>
#include <QList>
#include <QString>

namespace vandra::ui {
class Progress;
}

namespace tessik {

class TdmGlobalC;
class TdmQuery;
class TOutputColumn;

// A template column that the metadata does not support; the message names the column.
class OutputError : public std::runtime_error {
public:
    explicit OutputError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct SlotColumn {
    int slot;               // C01 is 1
    TOutputColumn* column;
};

// The type letter of a columndoc FIELDTYPE: I for whole numbers, F for other numbers, B for "Yes/No",
// S for text and anything else.
QChar OutputFieldType(const QString& fieldType);

// The text of one value: empty for NULL, "Yes"/"No" (B), the general format with 7 significant digits
// and the locale's decimal separator (F), a decimal integer (I), the text (S); a non-empty value takes
// its encloser's first and third characters around it.
QString OutputValue(const QVariant& value, QChar type, const QString& encloser, const TdmGlobalC& global);

class TemplateOutput {
public:
    TemplateOutput(TdmGlobalC& global, TdmQuery& query, QList<SlotColumn> columns);

    // Checks every column against the metadata and the catalogue (its table belongs to the entity's
    // group and its keys start with the entity key; every field has a columndoc row, whose spelling
    // the column then takes) and sets MaxRepeat and FieldTypes. OutputError naming the column, or a
    // DataError from the database. Nothing is written.
    void PrepareColumns();
    // Writes the file; headings that are empty get a made-up one, kept by the column. Returns the
    // number of header cells before the three trailing ones.
    int Write(const QString& fileName, vandra::ui::Progress* progress);

private:
    struct Prepared {
        QString sql;  // with the parameter :KEY for the record's key
    };
    QString cell(const SlotColumn& column, const Prepared& prepared, qlonglong key);

    TdmGlobalC& m_global;
    TdmQuery& m_query;
    QList<SlotColumn> m_columns;
    QList<Prepared> m_prepared;
};

// Writes the summary columns of the selected records; the selection returns to its first row.
void WriteSummaryOutput(const QString& fileName, TdmQuery& query);

} // namespace tessik
