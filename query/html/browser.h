#pragma once
// The service that shows a generated page in the user's browser: QDesktopServices (xdg-open) in the
// program; tests install their own to see what would be opened.
#include <QUrl>

namespace tessik {

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const QUrl& url) = 0;
};

// The installed service.
Browser& browser();

// Installs a service for the lifetime of this object and puts the previous one back afterwards.
class ScopedBrowser {
public:
    explicit ScopedBrowser(Browser& replacement);
    ~ScopedBrowser();
    ScopedBrowser(const ScopedBrowser&) = delete;
    ScopedBrowser& operator=(const ScopedBrowser&) = delete;

private:
    Browser* m_previous;
};

} // namespace tessik
