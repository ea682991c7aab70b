#include "query/html/pageset.h"

#include "platform/ui/Cursors.h"
#include "query/html/entitypages.h"
#include "query/html/indexpage.h"
#include "query/html/pagecontext.h"
#include "query/html/skeleton.h"

namespace tessik {

bool GeneratePageSet(PageContext& context, const PageSetRequest& request, bool linkedPages, const QWidget* progressOwner)
{
    if (!ValidateAndPrepare(context, request))
        return false;
    context.BeginGeneration();
    PageSkeleton(context).WriteStyleSheet();
    const vandra::ui::SqlWaitCursor cursor;
    IndexPage(context, progressOwner).WriteIndexPage(request.description, IndexFileNames(context, request));
    if (request.fullPageSet)
        EntityPages(context, progressOwner).GenerateEntityPages(linkedPages);
    return true;
}

} // namespace tessik
