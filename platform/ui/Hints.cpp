/*
 * Splits hints at their first bar and keeps one hint text and one handler for the whole
 * application. setApplicationHint stores a changed text before it runs the handler, so the handler
 * can read it through applicationHint.
 */
#include "platform/ui/Hints.h"

#include <QWidget>
#include "platform/ui/Handler.h"

namespace vandra::ui {
namespace {

struct HintState {
    QString current;
    HintHandler handler;
};

HintState& state()
{
    static HintState s;
    return s;
}

} // namespace

QString shortHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString longHint(const QString& hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    // "Open|Open a|b" gives "Open a|b", and "Open|" gives an empty text.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void setHint(QWidget* control, const QString& hint)
{
    control->setToolTip(shortHint(hint));
    control->setStatusTip(longHint(hint));
}

QString applicationHint()
{
    return state().current;
}

void setApplicationHint(const QString& text)
{
    HintState& s = state();
    if (s.current == text)
        return;
    s.current = text;
    if (s.handler) {
        const HintHandler handler = s.handler;  // a handler may replace itself
        runHandler(handler);
    }
}

void setApplicationHintHandler(HintHandler handler)
{
    state().handler = std::move(handler);
}

} // namespace vandra::ui
