// Tessikplus: adds the record-count and summary tables that the query program needs to a database.
#include "platform/ui/Application.h"
#include "utilities/Tessikplus/dm1.h"
#include "utilities/Tessikplus/master.h"

int main(int argc, char* argv[])
{
    vandra::ui::Application app(argc, argv);
    tessikplus::Tdm dm;
    tessikplus::TfmMaster fmMaster(dm);
    fmMaster.show();
    return app.exec();
}
