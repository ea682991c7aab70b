#pragma once
// Template files (".tkt"): three header lines (the entity code, the maker's initials and the time
// "yyyymmddhhnn" joined by "-", a description), then per column its heading ("[none]" when empty),
// source table, style, the concatenation separator (Concatenated only), the field count, a field name
// and an encloser per field, the prefix ("[none]" when empty), one separator per field after the first
// and the suffix ("[none]" when empty). Blanks of the separators, prefix and suffix are written as "_".
// No column count and no end marker: columns follow one another until the end of the file.
#include <memory>
#include <stdexcept>
#include <vector>
#include <QString>
#include <QStringList>
#include "query/core/tkclasses.h"

namespace vandra::data {
class MemDataset;
}

namespace tessik {

constexpr int MaxOutputColumns = 99;

// A template file that does not follow the format; the message names the line.
class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

struct TemplateHeader {
    QString entityCode;
    QString stamp;        // "ABC-202612261500"
    QString description;
};

struct TemplateFile {
    TemplateHeader header;
    std::vector<std::unique_ptr<TOutputColumn>> columns;
};

// The lines of a template file, the columns in the order given.
QStringList TemplateLines(const TemplateHeader& header, const QList<const TOutputColumn*>& columns);

// Reads the lines of a template file; every column takes its keys, table caption and field captions
// from the metadata copies. TemplateError when the header lines are missing, the file ends inside a
// column, a field count is not a whole number of 1 or more, or there are more than 99 columns.
TemplateFile ReadTemplate(const QStringList& lines, vandra::data::MemDataset& tabledoc, vandra::data::MemDataset& columndoc);

} // namespace tessik
