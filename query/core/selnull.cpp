/*
 * Offers two radio buttons and answers with the matching SQL test, which the caller puts behind a
 * column name. showDialog clears both at each showing, so the user has to choose anew.
 */
#include "query/core/selnull.h"

#include "query/core/TessikStrings.h"

namespace tessik {

TfmSelectNull::TfmSelectNull(QWidget* parent)
    : TConditionDialog(QStringLiteral("fmSelectNull"), text(Str::NullCaption), {260, 120}, {8, 8, 244, 68}, 86, parent)
{
    rbIsNull = new QRadioButton(text(Str::IsNull), gbFindValues);
    rbIsNull->setObjectName(QStringLiteral("rbIsNull"));
    rbIsNull->setGeometry(12, 20, 220, 20);
    rbIsNotNull = new QRadioButton(text(Str::IsNotNull), gbFindValues);
    rbIsNotNull->setObjectName(QStringLiteral("rbIsNotNull"));
    rbIsNotNull->setGeometry(12, 42, 220, 20);
}

void TfmSelectNull::showDialog()
{
    // Both cleared: the exclusive group would keep one checked.
    for (QRadioButton* button : {rbIsNull, rbIsNotNull}) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
}

std::optional<QString> TfmSelectNull::answer()
{
    if (rbIsNull->isChecked())
        return QStringLiteral("IS NULL");
    if (rbIsNotNull->isChecked())
        return QStringLiteral("IS NOT NULL");
    // Neither button is checked: the answer is an empty text rather than no value, and
    // TfmSelectRecords::askField takes an empty condition text as no condition.
    return QString();
}

} // namespace tessik
