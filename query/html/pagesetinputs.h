#pragma once
// The inputs of one generation as the generator window gathers them, and their checks: the title,
// headings, description, the page-set folder of a complete set or the address and destination of an
// index page only. ValidateAndPrepare sets the generator-wide values of the page context; nothing is
// written to disk except the page-set folder, which is created last.
#include <QString>
#include <QStringList>

namespace tessik {

class PageContext;

struct PageSetRequest {
    bool fullPageSet = true;
    QString title;
    // The root folder of a complete set, or the address (URL or path) of the published page set.
    QString location;
    QStringList description;
    // Without headings (the 3.19 window) the heading and sub-heading are neither checked nor set.
    bool withHeadings = true;
    QString heading;
    QString subHeading;
    // The directory name of a complete set, or the destination folder of an index page only.
    QString target;
    QString indexFileName;  // index page only, without extension
};

// The files of the first half of a generation: the index page and the text index.
struct IndexFiles {
    QString page;
    QString text;
};

// Checks the request as the window's Generate does, in order, with the window's messages through the
// Dialogs service; false when the generation may not go on (nothing has been written then).
bool ValidateAndPrepare(PageContext& context, const PageSetRequest& request);
// The index page and text index of a prepared request.
IndexFiles IndexFileNames(const PageContext& context, const PageSetRequest& request);

// The directory name lower-cased, then only '0'-'9', '_' and 'a'-'z' kept.
QString CleanDirectoryName(const QString& name);
// The base address of an index page only: an address with a scheme ("http://", "https://", ...) as
// typed, a local path as its file URL; both end with "/".
QString IndexBaseHref(const QString& address);

} // namespace tessik
