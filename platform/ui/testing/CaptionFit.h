#pragma once
// Checks for widget tests that a window's fixed geometry holds its captions whole at the font the
// windows are laid out for.
#include <QFont>
#include <QStringList>

class QWidget;

namespace vandra::ui::testing {

// The captions of the window's buttons, check boxes, radio buttons and labels (those not hidden) that
// do not fit their control: the text's width at the control's font plus the style's margins against the
// control's width, and the same for the height, once pending layouts are done. One line per clipped
// control, empty when all fit.
QStringList clippedCaptions(const QWidget& window);

// Gives the application the suite's window font for the lifetime of this object (the test main does
// not create the suite's Application), and puts the previous font back afterwards.
class WindowFontScope {
public:
    WindowFontScope();
    ~WindowFontScope();
    WindowFontScope(const WindowFontScope&) = delete;
    WindowFontScope& operator=(const WindowFontScope&) = delete;

private:
    QFont m_previous;
};

} // namespace vandra::ui::testing
