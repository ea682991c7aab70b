// The shell's program block: the initials, the main window and its message loop. Built as KolvikADO
// and, under another program name, as the browse-only KolvikBrowser.
#include <optional>
#include <QCoreApplication>
#include "platform/ui/Application.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/pickers/PickDialogFactories.h"
#include "shell/core/startup.h"
#include "shell/deposit_editors/InstallEditors.h"
#include "shell/record_editors/RecordEditors.h"

#ifndef KOLVIK_PROGRAM_NAME
#error "KOLVIK_PROGRAM_NAME names the program"
#endif

int main(int argc, char** argv)
{
    vandra::ui::Application application(argc, argv);
    // Message boxes take the application's name as caption: the program's own until start-up has
    // asked for the initials, then its title, where the program sets one.
    application.setApplicationName(QStringLiteral(KOLVIK_PROGRAM_NAME));
    kolvik::AskUserInitials();
    if (const std::optional<QString> title = kolvik::ApplicationTitle(QStringLiteral(KOLVIK_PROGRAM_NAME)))
        application.setApplicationName(*title);
    kolvik::installPickDialogs();
    kolvik::installDepositEditors();
    kolvik::installRecordEditors();
    int result = 0;
    {
        kolvik::TfmMaster master;
        kolvik::ProgramName = QStringLiteral(KOLVIK_PROGRAM_NAME);
        if (!master.Terminated()) {
            kolvik::SetTerminationHandler([] { QCoreApplication::exit(0); });
            master.show();
            result = application.exec();
        }
    }
    kolvik::FinishRun();
    return result;
}
