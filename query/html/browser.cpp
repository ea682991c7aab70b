#include "query/html/browser.h"

#include <QDesktopServices>

namespace tessik {
namespace {

class DesktopBrowser : public Browser {
public:
    // The result is not examined: a desktop without a browser simply shows nothing.
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

Browser*& installed()
{
    static DesktopBrowser desktop;
    static Browser* current = &desktop;
    return current;
}

} // namespace

Browser& browser()
{
    return *installed();
}

ScopedBrowser::ScopedBrowser(Browser& replacement) : m_previous(installed())
{
    installed() = &replacement;
}

ScopedBrowser::~ScopedBrowser()
{
    installed() = m_previous;
}

} // namespace tessik
