/*
 * Turns one line of typed text into an SQL LIKE test without a column name; the field is emptied
 * at each showing, so no earlier pattern carries over.
 */
#include "query/core/selstring.h"

#include "platform/ui/Hints.h"
#include "query/core/TessikStrings.h"
#include "query/core/globals.h"

namespace tessik {

TfmSelectString::TfmSelectString(QWidget* parent)
    : TConditionDialog(QStringLiteral("fmSelectString"), text(Str::StringCaption), {330, 110}, {8, 8, 314, 56}, 76, parent)
{
    edValue = new QLineEdit(gbFindValues);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setGeometry(8, 22, 298, 24);
}

void TfmSelectString::showDialog()
{
    edValue->clear();
    edValue->setFocus();
    vandra::ui::setHint(gbFindValues, text(Str::StringHint).arg(WildcardChar));
}

std::optional<QString> TfmSelectString::answer()
{
    // Empty input yields an engaged optional holding a null string, which is distinct from
    // nullopt.
    if (edValue->text().isEmpty())
        return QString();
    // Typing it's gives LIKE 'it''s'; wildcard characters pass through unchanged.
    return QStringLiteral("LIKE '") + QString(edValue->text()).replace('\'', QStringLiteral("''")) + '\'';
}

} // namespace tessik
