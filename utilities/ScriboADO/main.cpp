// ScriboADO: the documentation editor of Vandra databases.
#include "platform/ui/Application.h"
#include "utilities/ScriboADO/dmglob1.h"
#include "utilities/ScriboADO/mastform.h"

int main(int argc, char* argv[])
{
    vandra::ui::Application app(argc, argv);
    scribo::TdmGlobal dmGlobal;
    scribo::TfmMaster fmMaster(dmGlobal);
    fmMaster.show();
    return app.exec();
}
