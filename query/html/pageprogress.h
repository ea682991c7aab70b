#pragma once
// The run's progress window as the page writers use it: shown over the generator window with a text
// and a bar of one step per page, hidden when done. Without a window (headless use) it shows nothing.
#include <QString>

class QWidget;

namespace tessik {

class PageProgress {
public:
    explicit PageProgress(const QWidget* owner) : m_owner(owner) {}
    ~PageProgress() { hide(); }
    PageProgress(const PageProgress&) = delete;
    PageProgress& operator=(const PageProgress&) = delete;

    void show(const QString& text, int maximum);
    void step();
    void hide();

private:
    const QWidget* m_owner;
    bool m_shown = false;
};

} // namespace tessik
