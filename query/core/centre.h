#pragma once
// Every dialog of the query program is centred over the window that calls it.
class QWidget;

namespace tessik {

// Places the window with its top at top + (height - own height) / 2 and its left at
// left + (width - own width) / 2, each half truncated toward zero.
void CenterOnRect(QWidget& window, int top, int left, int width, int height);
// CenterOnRect with the position and size of the calling window.
void CenterOver(QWidget& window, const QWidget& caller);

} // namespace tessik
