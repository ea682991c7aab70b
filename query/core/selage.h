#pragma once
// The age dialog: a range of ages in millions of years (the start older, so larger, than the end),
// optionally one region, and whether a record's age range must lie within it or only overlap it.
// Its answer is a filter over STARTMA, ENDMA and CTRYHOST of a table's age data, not SQL.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "query/core/conddialog.h"

namespace tessik {

class TdmQuery;

class TfmSelectAge : public TConditionDialog {
    Q_OBJECT
public:
    explicit TfmSelectAge(TdmQuery& query, QWidget* parent = nullptr);

    void buStartAgeClick();
    void buEndAgeClick();

    QRadioButton* rbSelectAny;
    QRadioButton* rbSelectOne;
    vandra::ui::ComboBox* cbCTRYHOST;
    QGroupBox* gbRelationship;
    QRadioButton* rbWithin;
    QRadioButton* rbOverHang;
    QGroupBox* gbRange;
    QLineEdit* edStartAge;
    QLineEdit* edEndAge;
    vandra::ui::DBGrid* dbgAGECOMBO;
    vandra::ui::DBNavigator* dnAGECOMBO;
    QPushButton* buStartAge;
    QPushButton* buEndAge;

protected:
    void showDialog() override;
    std::optional<QString> answer() override;

private:
    void copyAge(const char* field, QLineEdit* edit);

    TdmQuery& m_query;
};

} // namespace tessik
