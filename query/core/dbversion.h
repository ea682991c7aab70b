#pragma once
// The release dialog: asks for the schema level when dbversion.DBREL names none.
#include <QPushButton>
#include "platform/ui/Form.h"
#include "platform/ui/RadioGroup.h"

namespace tessik {

class TfmDBVersion : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmDBVersion(QWidget* parent = nullptr);

    void buNextClick();
    void buCancelClick();
    // "3.19" ... "3.22", or empty when nothing was chosen or the dialog was cancelled.
    const QString& Answer() const { return m_answer; }

    vandra::ui::RadioGroup* gbDBVersion;
    QPushButton* buNext;
    QPushButton* buCancel;

private:
    QString m_answer;
};

// The first of "3.19", "3.20", "3.21", "3.22" that occurs in the text, or empty.
QString levelOfRelease(const QString& dbrel);

} // namespace tessik
