/*
 * Passes the writers' calls on to the run's shared progress window; m_shown, set by show when
 * there is an owner, keeps step and hide from touching a window that this object never showed.
 */
#include "query/html/pageprogress.h"

#include "query/core/startinf.h"

namespace tessik {

void PageProgress::show(const QString& text, int maximum)
{
    if (!m_owner)
        return;
    showProgress(*m_owner, text);
    m_shown = true;
    if (vandra::ui::Progress* progress = runProgress()) {
        progress->setMaximum(maximum);
        progress->setStep(1);
        progress->setPosition(0);
    }
}

void PageProgress::step()
{
    if (vandra::ui::Progress* progress = m_shown ? runProgress() : nullptr)
        progress->stepIt();
}

void PageProgress::hide()
{
    if (m_shown)
        hideProgress();
    m_shown = false;
}

} // namespace tessik
