/*
 * Builds a numeric test from an operator and one or two typed numbers, next to the column's lowest
 * and highest value. The caller puts a statement with LOVALUE and HIVALUE into FindBySQL;
 * showDialog opens it and binds the two read-only fields, and FormClose unbinds them and closes
 * it. The answer depends on the typed numbers alone and is not checked against the shown limits.
 */
#include "query/core/selnum.h"
#include <tuple>

#include "platform/ui/Dialogs.h"
#include "query/core/TessikStrings.h"
#include "query/core/dmglob1.h"
#include "query/core/typednumber.h"

namespace tessik {

TfmSelectNumeric::TfmSelectNumeric(TdmGlobalC& global, QWidget* parent)
    : TConditionDialog(QStringLiteral("fmSelectNumeric"), text(Str::NumericCaption), {360, 190}, {8, 84, 344, 64}, 158,
                       parent),
      m_global(global)
{
    gbDatabaseValues = new QGroupBox(text(Str::NumericValues), this);
    gbDatabaseValues->setGeometry(8, 8, 344, 68);
    // Each entry holds the address of a member, so the loop both creates the field and stores it
    // in the form.
    const std::tuple<vandra::ui::DBEdit**, Str, const char*, int> bounds[] = {
        {&dbeLOVALUE, Str::NumericMinimum, "dbeLOVALUE", 8}, {&dbeHIVALUE, Str::NumericMaximum, "dbeHIVALUE", 176}};
    for (const auto& [edit, caption, name, left] : bounds) {
        auto* label = new QLabel(text(caption), gbDatabaseValues);
        label->setGeometry(left, 18, 160, 16);
        *edit = new vandra::ui::DBEdit(gbDatabaseValues);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setGeometry(left, 36, 160, 24);
        (*edit)->setReadOnly(true);
    }
    cbOperator = new QComboBox(gbFindValues);
    cbOperator->setObjectName(QStringLiteral("cbOperator"));
    cbOperator->setGeometry(8, 24, 80, 24);
    cbOperator->addItems({"<", "<=", "=", ">=", ">", "<>", "BETWEEN"});
    edValue = new QLineEdit(gbFindValues);
    edValue->setObjectName(QStringLiteral("edValue"));
    edValue->setGeometry(96, 24, 100, 24);
    laAND = new QLabel(text(Str::NumericAnd), gbFindValues);
    laAND->setGeometry(202, 28, 30, 16);
    edHiValue = new QLineEdit(gbFindValues);
    edHiValue->setObjectName(QStringLiteral("edHiValue"));
    edHiValue->setGeometry(236, 24, 100, 24);
    connectHandler(cbOperator, &QComboBox::currentIndexChanged, this, [this] { cbOperatorChange(); });
}

void TfmSelectNumeric::showDialog()
{
    // When the operator already is "=", this raises no change signal and cbOperatorChange does not
    // run. The parts for the second number are therefore hidden explicitly below.
    cbOperator->setCurrentText(QStringLiteral("="));
    cbOperator->setFocus();
    edValue->clear();
    edHiValue->clear();
    laAND->hide();
    edHiValue->hide();
    m_global.FindBySQL.Open();
    dbeLOVALUE->setDataSource(&m_global.dsFindBySQL);
    dbeLOVALUE->setDataField(QStringLiteral("LOVALUE"));
    dbeHIVALUE->setDataSource(&m_global.dsFindBySQL);
    dbeHIVALUE->setDataField(QStringLiteral("HIVALUE"));
    // min() over no values still returns one row, with NULL in it, so testing for an empty query
    // is not enough to see that the column has no values.
    const vandra::data::Field* minimum = m_global.FindBySQL.FindField(QStringLiteral("LOVALUE"));
    buNext->setEnabled(!m_global.FindBySQL.IsEmpty() && minimum && !minimum->IsNull());
}

void TfmSelectNumeric::cbOperatorChange()
{
    const bool between = cbOperator->currentText() == QLatin1String("BETWEEN");
    laAND->setVisible(between);
    edHiValue->setVisible(between);
}

std::optional<QString> TfmSelectNumeric::answer()
{
    // The first number is needed with every operator; the second is looked at for BETWEEN only, so
    // text left in its hidden edit does no harm.
    const std::optional<QString> first = canonicalNumber(edValue->text());
    if (!first) {
        vandra::ui::dialogs().warning(text(Str::NumericInvalid));
        return std::nullopt;
    }
    if (cbOperator->currentText() != QLatin1String("BETWEEN"))
        return cbOperator->currentText() + ' ' + *first;
    const std::optional<QString> second = canonicalNumber(edHiValue->text());
    if (!second) {
        vandra::ui::dialogs().warning(text(Str::NumericSecondInvalid));
        return std::nullopt;
    }
    // SQL's BETWEEN matches nothing when the larger number comes first, so 20 and 10 become
    // BETWEEN 10 AND 20. The numbers are compared by value, since as text "9" would come after
    // "10".
    const bool swap = second->toDouble() <= first->toDouble();
    return QStringLiteral("BETWEEN %1 AND %2").arg(swap ? *second : *first, swap ? *first : *second);
}

void TfmSelectNumeric::FormClose(vandra::ui::CloseAction&)
{
    // FindBySQL is shared, and the next statement put in it may lack LOVALUE and HIVALUE, so the
    // fields let go of it before it closes. showDialog binds them again.
    dbeLOVALUE->setDataSource(nullptr);
    dbeHIVALUE->setDataSource(nullptr);
    m_global.FindBySQL.Close();
}

} // namespace tessik
