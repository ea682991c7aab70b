#pragma once
// The numeric dialog: the column's minimum and maximum from the caller's query in FindBySQL, and an
// operator with one number, or BETWEEN with two (the smaller first). Numbers are answered in their
// canonical form.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include "platform/ui/DBEdit.h"
#include "query/core/conddialog.h"

namespace tessik {

class TdmGlobalC;

class TfmSelectNumeric : public TConditionDialog {
    Q_OBJECT
public:
    explicit TfmSelectNumeric(TdmGlobalC& global, QWidget* parent = nullptr);

    void cbOperatorChange();

    QGroupBox* gbDatabaseValues;
    vandra::ui::DBEdit* dbeLOVALUE;
    vandra::ui::DBEdit* dbeHIVALUE;
    QComboBox* cbOperator;
    QLineEdit* edValue;
    QLabel* laAND;
    QLineEdit* edHiValue;

protected:
    void showDialog() override;
    std::optional<QString> answer() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    TdmGlobalC& m_global;
};

} // namespace tessik
