/*
 * Reports when the focus enters or leaves a container as a whole. Scopes register in a shared
 * list, and one event filter on the application compares their remembered state with the focus
 * widget at a focus-in, calling back only on a difference, so moves within a container stay
 * silent. ControlFocus keeps a similar flag for a single control.
 */
#include "platform/ui/FocusScope.h"

#include <algorithm>
#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace vandra::ui {
namespace {

QList<FocusScope*>& allScopes()
{
    static QList<FocusScope*> scopes;
    return scopes;
}

} // namespace

// Sees every focus-in event of the application before its widget does, so that the containers'
// events run between the exit of the control left and the enter of the control entered.
class FocusRouter : public QObject {
public:
    using QObject::QObject;

    static void install()
    {
        // The router dies with the application object and the QPointer turns null, so a later
        // application gets a new one. Without an application nothing is installed, and the next
        // FocusScope tries again.
        static QPointer<FocusRouter> router;
        if (router || !qApp)
            return;
        router = new FocusRouter(qApp);
        qApp->installEventFilter(router);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched == QApplication::focusWidget())
            focusMoved();
        return false;
    }

private:
    // A handler may move the focus again or remove a container, so each step reads both afresh.
    static void focusMoved()
    {
        // Works on a copy because callbacks may add or destroy scopes; checking the live list
        // first avoids touching a deleted one.
        QList<FocusScope*> scopes = allScopes();
        // Moving from panel P in group G to panel Q in group H thus gives: P exits, G exits, H
        // enters, Q enters.
        std::stable_sort(scopes.begin(), scopes.end(),
                         [](const FocusScope* a, const FocusScope* b) { return a->depth() > b->depth(); });
        for (FocusScope* scope : scopes)  // exits, innermost first
            if (allScopes().contains(scope) && scope->m_entered && leaves(*scope))
                scope->setEntered(false);
        std::reverse(scopes.begin(), scopes.end());
        for (FocusScope* scope : scopes)  // enters, outermost first
            if (allScopes().contains(scope) && !scope->m_entered && enters(*scope))
                scope->setEntered(true);
    }

    static bool leaves(const FocusScope& scope)
    {
        const QWidget* focused = QApplication::focusWidget();
        // Focus in another window, or nowhere, is no exit, so coming back from a dialog causes no
        // second enter.
        return focused && scope.sameWindow(*focused) && !scope.holds(*focused);
    }

    static bool enters(const FocusScope& scope)
    {
        const QWidget* focused = QApplication::focusWidget();
        return focused && scope.sameWindow(*focused) && scope.holds(*focused);
    }
};

bool isFocusMove(const QFocusEvent& event)
{
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

bool ControlFocus::entering()
{
    // Returns true only on the first call until exiting() clears the flag, so focus returning from
    // a popup is not a new entry.
    return !std::exchange(m_entered, true);
}

bool ControlFocus::exiting(bool left)
{
    if (!left || !m_entered)
        return false;
    m_entered = false;
    return true;
}

FocusScope::FocusScope(QWidget& container, std::function<void(bool entered)> changed)
    : m_container(container), m_changed(std::move(changed))
{
    FocusRouter::install();
    allScopes() << this;
}

FocusScope::~FocusScope()
{
    allScopes().removeOne(this);
}

bool FocusScope::sameWindow(const QWidget& focused) const
{
    const QWidget* window = m_container.window();
    return focused.window() == window && window->isVisible();
}

bool FocusScope::holds(const QWidget& focused) const
{
    // isAncestorOf() does not count the widget itself, hence the separate comparison.
    return &focused == &m_container || m_container.isAncestorOf(&focused);
}

int FocusScope::depth() const
{
    int depth = 0;
    for (const QWidget* w = m_container.parentWidget(); w; w = w->parentWidget())
        ++depth;
    return depth;
}

void FocusScope::setEntered(bool entered)
{
    // Set before the callback, so a focus move made inside it does not report the same change
    // again.
    m_entered = entered;
    if (m_changed)
        m_changed(entered);
}

} // namespace vandra::ui
