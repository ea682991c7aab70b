/*
 * Moves the bar on by its step and wraps by the overshoot, not to the minimum itself.
 */
#include "platform/ui/ProgressBar.h"

namespace vandra::ui {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::stepIt()
{
    int next = value() + m_step;
    // On the range 0 to 100, a step of 10 from 95 gives 105, which becomes 5.
    if (next > maximum())
        next = minimum() + (next - maximum());
    setValue(next);
}

} // namespace vandra::ui
