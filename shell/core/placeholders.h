#pragma once
// Stand-ins for the editors and pick dialogs until their own windows are installed (EditorWindows.h).
#include <QLabel>
#include <QPushButton>
#include "platform/ui/Form.h"
#include "shell/core/EditorWindows.h"

namespace kolvik {

// An editor window with a note and a Close button. Shown, it connects the data module and hides the
// progress window; closed, it disconnects and enables its command in the main window again.
class TfmPlaceholderEditor : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmPlaceholderEditor(EditorCommand command, QWidget* parent = nullptr);

    QLabel* laNote;
    QPushButton* buClose;

protected:
    void FormShow() override;
    void FormClose(vandra::ui::CloseAction& action) override;

private:
    EditorCommand m_command;
};

// A pick dialog that is never shown yet: a window of the dialog's instance name.
class TfmPlaceholderDialog : public vandra::ui::Form {
    Q_OBJECT
public:
    explicit TfmPlaceholderDialog(const QString& instance, QWidget* parent = nullptr);
};

} // namespace kolvik
