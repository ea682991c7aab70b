#pragma once
// The value picker: the rows of the caller's query in FindBySQL, whose first column is the value
// offered. Letter tabs and a search box move through the list; Select answers the marked values
// (several rows allowed) or the current one.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/LetterTabs.h"

namespace tessik {

class TdmGlobalC;

class TfmSelectBySQL : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmSelectBySQL(TdmGlobalC& global, QWidget* parent = nullptr);

    // Set by the caller before showing.
    void prepare(bool letterTabs, bool searchBox, bool multiSelect);
    int RolodexColumn = 0;
    QString LocateField;
    QString LocateKind;  // "K": the search box takes a whole number; otherwise text

    // The answer: with several rows allowed, the marked values each in single quotes (quotes doubled)
    // joined by ","; otherwise the current value with its quotes doubled. Empty: nothing chosen.
    const QString& SelectedValues() const { return m_selectedValues; }
    int PickCount() const { return m_pickCount; }
    bool PickedTrue() const { return m_pickedTrue; }

    void edValueChange();
    void RolodexChange(int index);
    void buSelectClick();
    void buCancelClick();

    QPushButton* buSelect;
    QLabel* laValue;
    QLineEdit* edValue;
    QPushButton* buCancel;
    vandra::ui::LetterTabs* Rolodex;
    vandra::ui::DBGrid* DBGrid1;

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    TdmGlobalC& m_global;
    QString m_selectedValues;
    int m_pickCount = 0;
    bool m_pickedTrue = false;
};

} // namespace tessik
