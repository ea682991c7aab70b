#include "shell/core/placeholders.h"

#include "platform/ui/Hints.h"
#include "shell/core/dmglobal.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/startinf.h"

namespace kolvik {

using vandra::ui::ModalResult;

TfmPlaceholderEditor::TfmPlaceholderEditor(EditorCommand command, QWidget* parent) : Form(parent), m_command(command)
{
    const EditorCommandInfo& info = editorCommand(command);
    setObjectName(info.instance);
    setWindowTitle(text(info.caption));
    laNote = new QLabel(text(Str::PlaceholderText), this);
    laNote->setObjectName(QStringLiteral("laNote"));
    laNote->setGeometry(16, 16, 400, 20);
    buClose = new QPushButton(text(Str::PlaceholderClose), this);
    buClose->setObjectName(QStringLiteral("buClose"));
    buClose->setGeometry(16, 48, 75, 25);
    vandra::ui::setHint(buClose, text(Str::PlaceholderCloseHint));
    setButtonModalResult(buClose, ModalResult::Ok);
}

void TfmPlaceholderEditor::FormShow()
{
    dmGlobal->Connect();
    // The progress window exists only for part of the run, so its handle may be null.
    if (fmStartInfo)
        fmStartInfo->hide();
}

void TfmPlaceholderEditor::FormClose(vandra::ui::CloseAction&)
{
    dmGlobal->Disconnect();
    // Without a main window there is no command to enable.
    if (fmMaster)
        fmMaster->setCommandEnabled(m_command, true);
}

TfmPlaceholderDialog::TfmPlaceholderDialog(const QString& instance, QWidget* parent) : Form(parent)
{
    setObjectName(instance);
}

} // namespace kolvik
