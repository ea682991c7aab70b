/*
 * Centres a window on a rectangle or over a caller's frame, title bar included: 300 wide over 500
 * at left 100 lands at 200.
 */
#include "query/core/centre.h"

#include <QWidget>

namespace tessik {

void CenterOnRect(QWidget& window, int top, int left, int width, int height)
{
    window.move(left + (width - window.width()) / 2, top + (height - window.height()) / 2);
}

void CenterOver(QWidget& window, const QWidget& caller)
{
    const QRect frame = caller.frameGeometry();
    CenterOnRect(window, frame.top(), frame.left(), frame.width(), frame.height());
}

} // namespace tessik
