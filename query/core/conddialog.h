#pragma once
// The common part of the value dialogs that answer a piece of condition text: Next takes the answer
// (or keeps the dialog open), Cancel answers nothing; every showing starts without an answer.
#include <QGroupBox>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace tessik {

class TConditionDialog : public vandra::ui::Form {
    Q_OBJECT
public:
    // Empty after Cancel.
    const QString& ConditionText() const { return m_conditionText; }

    void buNextClick();
    void buCancelClick();

    QGroupBox* gbFindValues;
    QPushButton* buNext;
    QPushButton* buCancel;

protected:
    // A fixed dialog of the client size with the value group and, at buttonsTop, Next and Cancel.
    TConditionDialog(const QString& name, const QString& caption, QSize client, QRect group, int buttonsTop,
                     QWidget* parent);
    // The answer of Next; none keeps the dialog open (a warning was shown).
    virtual std::optional<QString> answer() = 0;
    void FormShow() override;
    virtual void showDialog() {}

private:
    QString m_conditionText;
};

} // namespace tessik
