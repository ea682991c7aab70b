#pragma once
// The information window shown at start: what the program does; OK (also Return) goes on, Abort ends
// the program.
#include <QPlainTextEdit>
#include <QPushButton>
#include "platform/ui/Form.h"

namespace tessik {

class TfmWarning : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmWarning(QWidget* parent = nullptr);

    QPlainTextEdit* meWarning;
    QPushButton* buOK;
    QPushButton* buAbort;

protected:
    void FormShow() override;
};

// The lines of the information text; the contact paragraph comes from TESSIK_CONTACT_TEXT
// (lines separated by "\n"), a deployment setting.
QStringList warningLines();

} // namespace tessik
