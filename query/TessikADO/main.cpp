// TessikADO: the initials, then the main window and its message loop.
#include "platform/ui/Application.h"
#include "query/core/globals.h"
#include "query/core/mastform.h"
#include "query/core/startinf.h"
#include "query/core/startup.h"

int main(int argc, char** argv)
{
    vandra::ui::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("TessikADO"));
    tessik::ProgramValues& values = tessik::program();
    values.UserInitials = tessik::AskUserInitials();
    values.ServerAddress = tessik::AskServerAddress(values.UserInitials, tessik::readSettings());
    tessik::TfmStartInfo startInfo;
    tessik::TfmMaster master(startInfo);
    if (master.Terminated())
        return 0;
    master.show();
    return application.exec();
}
