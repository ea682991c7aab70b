/*
 * Checks a request and turns it into the folders, base address and file names of a generation.
 * ValidateAndPrepare stops at the first check that fails and fills the context as it goes, so a
 * refused request may already have changed the title or headings. The directories are set last,
 * each ending with a slash so that file names can be appended directly. IndexFileNames builds on
 * them and therefore needs a request that has passed.
 */
#include "query/html/pagesetinputs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include "platform/ui/Dialogs.h"
#include "query/html/pagecontext.h"

namespace tessik {

using vandra::ui::dialogs;
using vandra::ui::ModalResult;

namespace {

const QString InvalidDirectory = QStringLiteral("You must enter a valid directory name for the HTML pages.");

// An empty path would become "/", the root of the file system; ValidateAndPrepare refuses an empty
// target or location before either gets here.
QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Returns false so that a check can show its message and leave in one statement.
bool refuse(const QString& message)
{
    dialogs().error(message);
    return false;
}

// Both kinds of slash are refused on every platform, since the name is appended to a folder:
// "sub/list" would lead out of it, while "list" or "my.list" passes.
bool isValidFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

} // namespace

// Lower-casing comes before the filter, which would otherwise drop capitals instead of converting
// them. "Gold Set-2" gives "goldset2"; a name of nothing but other characters gives an empty
// string, which the caller must check for.
QString CleanDirectoryName(const QString& name)
{
    QString cleaned;
    for (const QChar c : name.toLower()) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || c == QLatin1Char('_'))
            cleaned += c;
    }
    return cleaned;
}

QString IndexBaseHref(const QString& address)
{
    // The "://" is required, so a drive path such as "C:/pages" counts as local and not as an
    // address with scheme C. A local path is made absolute and percent-encoded: the space in
    // "/srv/my pages" becomes %20.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString href = scheme.match(address).hasMatch()
                             ? address
                             : QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath()).toString(QUrl::FullyEncoded);
    return withSlash(href);
}

bool ValidateAndPrepare(PageContext& context, const PageSetRequest& request)
{
    if (request.title.isEmpty())
        return refuse(QStringLiteral("You must enter a title for the HTML pages."));
    context.PageSetTitle = request.title;
    if (request.target.isEmpty())
        return refuse(InvalidDirectory);
    if (request.withHeadings) {
        if (request.heading.isEmpty())
            return refuse(QStringLiteral("You must enter a valid heading for the HTML pages."));
        context.PageHeading = request.heading.toUpper();
        if (request.subHeading.isEmpty())
            return refuse(QStringLiteral("You must enter a valid sub-heading for the HTML pages."));
        context.PageSubHeading = request.subHeading;
    }
    // An empty root or address would leave the pages' folder undefined.
    if (request.location.isEmpty())
        return refuse(request.fullPageSet ? QStringLiteral("You must enter the root directory of the HTML pages.")
                                          : QStringLiteral("You must enter the URL or full path of the HTML page set."));
    // The index page and its text index are named from the file name: it must name a file of the folder.
    if (!request.fullPageSet && !isValidFileName(request.indexFileName))
        return refuse(QStringLiteral("You must enter a valid file name for the HTML index page."));
    // Any answer but Yes, including a closed dialog, ends the request without a further message.
    // The question comes before the folder is made, so declining leaves nothing on disk.
    if (request.description.isEmpty()
        && dialogs().message({vandra::ui::MessageKind::Warning,
                              QStringLiteral("You did not enter a description for the output.\n"
                                             "Do you wish to continue without a description?"),
                              vandra::ui::Buttons::YesNo, {}})
               != ModalResult::Yes)
        return false;

    if (request.fullPageSet) {
        const QString name = CleanDirectoryName(request.target);
        // The test is on the cleaned name, the one the folder will get: "-0a" is refused too,
        // because cleaning leaves "0a".
        if (name.isEmpty() || name.startsWith(QLatin1Char('0')))
            return refuse(InvalidDirectory);
        const QString folder = withSlash(request.location) + name;
        // A plain file of that name is refused as well. A complete set thus starts in a new folder
        // and cannot overwrite earlier pages.
        if (QFileInfo::exists(folder))
            return refuse(QStringLiteral("This directory already exists!"));
        // mkdir makes only the last level, so a root that does not exist ends in this refusal. The
        // context's directories are set only once the folder is there.
        if (!QDir(request.location).mkdir(name))
            return refuse(QStringLiteral("The directory \"%1\" cannot be created.").arg(folder));
        context.PageSetDirectory = folder + QLatin1Char('/');
        context.IndexDirectory = context.PageSetDirectory;
        // An address left by an earlier index-only request would otherwise get into the URLs of
        // the text index.
        context.BaseHref.clear();
    } else {
        if (!QFileInfo(request.target).isDir())
            return refuse(QStringLiteral("The directory \"%1\" does not exist.").arg(request.target));
        context.IndexDirectory = withSlash(request.target);
        // The index goes to the target folder, while the location says where the entity pages
        // already are. It is kept in two forms, as typed here and as a URL in BaseHref, and
        // WriteTextIndex chooses between them.
        context.PageSetDirectory = withSlash(request.location);
        context.BaseHref = IndexBaseHref(request.location);
    }
    return true;
}

IndexFiles IndexFileNames(const PageContext& context, const PageSetRequest& request)
{
    if (request.fullPageSet)
        return {context.PageSetDirectory + QStringLiteral("index.html"), context.PageSetDirectory + QStringLiteral("index.txt")};
    return {context.IndexDirectory + request.indexFileName + QStringLiteral(".html"),
            context.IndexDirectory + request.indexFileName + QStringLiteral(".txt")};
}

} // namespace tessik
