#pragma once
// English captions of the schema's column names, for the metadata rows.
#include <QString>

namespace vandra::schema {

// The caption of a column name; the name itself when it has none.
QString columnCaption(const QString& column);
// Whether the name has a caption of its own.
bool hasColumnCaption(const QString& column);

} // namespace vandra::schema
