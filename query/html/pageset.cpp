#include "query/html/pageset.h"

#include "platform/data/Connection.h"
#include "platform/data/Errors.h"
#include "platform/ui/Cursors.h"
#include "query/core/dmglob1.h"
#include "query/html/entitypages.h"
#include "query/html/indexpage.h"
#include "query/html/pagecontext.h"
#include "query/html/pagestatements.h"
#include "query/html/skeleton.h"

namespace tessik {
namespace {

// The pages of a set read the same parts of a file database again and again (references, authors,
// the detail tables' indexes). For the generation, the connection's page cache may grow to 64 MB
// (SQLite's default is 2 MB), so that they are read from the file once; its own size is put back after.
class GenerationPageCache {
public:
    explicit GenerationPageCache(vandra::data::Connection& connection) : m_connection(connection)
    {
        if (connection.kind() != vandra::data::DatabaseKind::File)
            return;
        m_saved = connection.scalar(QStringLiteral("PRAGMA cache_size"));
        connection.execute(QStringLiteral("PRAGMA cache_size = -65536"));
    }
    ~GenerationPageCache()
    {
        if (!m_saved.isValid())
            return;
        try {
            m_connection.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_saved.toLongLong()));
        } catch (const vandra::data::DataError&) {
            // The size of the cache changes only the speed of later reads.
        }
    }
    GenerationPageCache(const GenerationPageCache&) = delete;
    GenerationPageCache& operator=(const GenerationPageCache&) = delete;

private:
    vandra::data::Connection& m_connection;
    QVariant m_saved;
};

} // namespace

bool GeneratePageSet(PageContext& context, const PageSetRequest& request, bool linkedPages, const QWidget* progressOwner)
{
    if (!ValidateAndPrepare(context, request))
        return false;
    const GenerationPageCache cache(context.global.Database());
    // The generation only reads: one transaction gives every page the same view of the database and
    // spares each statement a transaction of its own.
    vandra::data::Transaction reading(context.global.Database());
    {
        PageStatements statements(context);
        context.BeginGeneration();
        PageSkeleton(context).WriteStyleSheet();
        const vandra::ui::SqlWaitCursor cursor;
        IndexPage(context, progressOwner).WriteIndexPage(request.description, IndexFileNames(context, request));
        if (request.fullPageSet)
            EntityPages(context, progressOwner).GenerateEntityPages(linkedPages);
    }
    reading.commit();
    return true;
}

} // namespace tessik
