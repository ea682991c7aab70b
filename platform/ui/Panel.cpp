/*
 * Picks onEnter or onExit at each focus change, so either may be set later.
 */
#include "platform/ui/Panel.h"

#include "platform/ui/Handler.h"

namespace vandra::ui {

Panel::Panel(QWidget* parent)
    : QFrame(parent), m_focus(*this, [this](bool entered) { runEvent(entered ? onEnter : onExit); })
{
}

} // namespace vandra::ui
