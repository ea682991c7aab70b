// VNXTools: the Vandra database verification and maintenance tools.
#include "platform/ui/Application.h"
#include "utilities/VNXTools/master.h"

int main(int argc, char* argv[])
{
    vandra::ui::Application app(argc, argv);
    vnxtools::TfmMaster fmMaster;
    fmMaster.show();
    return app.exec();
}
