// TessikADO: the initials, then the main window and its message loop.
#include "platform/ui/Application.h"
#include "query/core/globals.h"
#include "query/core/mastform.h"
#include "query/core/startup.h"
#include "query/html/genhtml.h"

int main(int argc, char** argv)
{
    vandra::ui::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("TessikADO"));
    tessik::AskUserInitials(tessik::readSettings());
    tessik::InstallGenerateHTML();
    // Stays 0 when the master is already terminated after its construction, in which case no
    // window or message loop starts.
    int result = 0;
    {
        // The inner block destroys the main window before FinishRun() is called.
        tessik::TfmMaster master;
        // Set after construction, so the constructor does not see this value, but before the
        // window is shown.
        master.ConnectionMode = QStringLiteral("ADO");
        if (!master.Terminated()) {
            master.show();
            result = application.exec();
        }
    }
    tessik::FinishRun();
    return result;
}
