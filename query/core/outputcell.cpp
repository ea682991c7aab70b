/*
 * Replaces characters one for one in its own copy: "a\r\nb" gets two blanks.
 */
#include "query/core/outputcell.h"

namespace tessik {

QString OutputCell(QString text)
{
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

} // namespace tessik
