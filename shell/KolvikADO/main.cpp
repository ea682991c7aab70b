// The shell's program block: the initials, the main window and its message loop. Built as KolvikADO,
// with its automation server (KOLVIK_AUTOMATION_SERVER), and, under another program name and without
// the server, as the browse-only KolvikBrowser.
#include <optional>
#include <QCoreApplication>
#include "platform/ui/Application.h"
#include "shell/core/globals.h"
#include "shell/core/mastform.h"
#include "shell/core/pickers/PickDialogFactories.h"
#include "shell/core/startup.h"
#ifdef KOLVIK_AUTOMATION_SERVER
#include <cstdio>
#include "shell/KolvikADO/automation/AutomationServer.h"
#include "shell/KolvikADO/automation/EditorAdapter.h"
#endif
#include "shell/deposit_editors/InstallEditors.h"
#include "shell/record_editors/RecordEditors.h"

#ifndef KOLVIK_PROGRAM_NAME
#error "KOLVIK_PROGRAM_NAME names the program"
#endif

int main(int argc, char** argv)
{
#ifdef KOLVIK_AUTOMATION_SERVER
    // The registration switches write or remove the service file and end the program, without a window.
    if (const std::optional<int> exitCode = kolvik::RunRegistrationSwitch(argc, argv))
        return *exitCode;
#endif
    vandra::ui::Application application(argc, argv);
    // Message boxes take the application's name as caption: the program's own until start-up has
    // asked for the initials, then its title, where the program sets one.
    application.setApplicationName(QStringLiteral(KOLVIK_PROGRAM_NAME));
#ifdef KOLVIK_AUTOMATION_SERVER
    // The bus name is claimed before the initials prompt: a client that had the bus start the shell gets
    // its answer (empty, no editor being open) while the prompt waits, instead of timing out. The calls
    // drive whichever of the deposit and group editors is open at the time.
    kolvik::EditorAdapters editors;
    kolvik::AutomationServer automation(editors.locators());
    QString automationProblem;
    if (!automation.start(&automationProblem))
        std::fprintf(stderr, "KolvikADO runs without its automation server: %s\n", qPrintable(automationProblem));
#endif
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
