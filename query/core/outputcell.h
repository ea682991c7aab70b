#pragma once
// One cell of a tab-delimited line (the output matrix, the text index of a page set): a tab, carriage
// return or line feed inside a value or heading would split the cell or the line, so each becomes a
// blank. Every line then has exactly as many cells as its header.
#include <QString>

namespace tessik {

QString OutputCell(QString text);

} // namespace tessik
