/*
 * Queues show handlers while a showInOrder() call is active and runs them sorted by widget depth
 * when the outermost call ends. One static Pass holds the nesting level and the queue for both
 * public functions. Outside such a call the level is 0 and reportShown() runs the handler
 * directly.
 */
#include "platform/ui/ShowOrder.h"

#include <algorithm>
#include <QList>
#include <QPointer>
#include <QWidget>
#include "platform/ui/Handler.h"

namespace vandra::ui {
namespace {

struct Shown {
    // Turns null when the widget is destroyed, for instance by an earlier handler, so that its own
    // handler is then skipped.
    QPointer<QWidget> widget;
    int depth;
    std::function<void()> handler;
};

struct Pass {
    int level = 0;
    QList<Shown> shown;
};

Pass& pass()
{
    static Pass p;
    return p;
}

int depthOf(const QWidget* widget)
{
    int depth = 0;
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        ++depth;
    return depth;
}

} // namespace

void showInOrder(const std::function<void()>& show)
{
    Pass& p = pass();
    ++p.level;
    try {
        show();
    } catch (...) {
        // Without this the level would stay above 0 and later reports would only be queued, not
        // run.
        --p.level;
        throw;
    }
    if (--p.level > 0)
        return;
    // The queue is emptied before any handler runs, since a handler may call showInOrder() itself
    // and start a new pass.
    QList<Shown> shown = std::move(p.shown);
    p.shown.clear();
    // Reports from depths 2, 1, 0 run as 0, 1, 2; the stable sort keeps widgets of equal depth in
    // the order they were reported.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.depth < b.depth; });
    for (const Shown& item : shown)
        if (item.widget && item.widget->isVisible())
            runHandler(item.handler);
}

void reportShown(QWidget* widget, std::function<void()> handler)
{
    Pass& p = pass();
    if (p.level == 0)
        runHandler(handler);
    else
        p.shown << Shown{widget, depthOf(widget), std::move(handler)};
}

} // namespace vandra::ui
