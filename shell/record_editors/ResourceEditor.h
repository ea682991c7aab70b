#pragma once
// The resource editor: resource estimates with their grades, cut-off grades, weights, cited parts of
// their reference, their links to deposit groups, deposits and mines, and the two links to other
// resource records: the larger one it is contained in and the one it is to be added to.
#include "shell/record_editors/LinkedRecordEditor.h"

namespace kolvik {

class TfmResource : public LinkedRecordEditor {
    Q_OBJECT
public:
    explicit TfmResource(QWidget* parent = nullptr);
    ~TfmResource() override;

    vandra::ui::DBEdit* dbeResinresLGRESNO;
    vandra::ui::DBEdit* dbeResadded2RESNOMAIN;
    QPushButton* buResinres;
    QPushButton* buResadded2;

    void dnResourceClick() { masterNavigatorClick(); }
    void buResinresClick();
    void buResadded2Click();
    void UpdateLinkButtons();

protected:
    void updateButtons() override { UpdateLinkButtons(); }
    void enableRecordButtons() override;

private:
    // The contained-in or added-to link: the link row and the record's flag change in one transaction.
    void toggleRecordLink(QPushButton& button, const QString& table, const QString& column, const QString& flag);
};

extern TfmResource* fmResource;

} // namespace kolvik
