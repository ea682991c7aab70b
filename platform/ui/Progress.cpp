/*
 * Shows progress while work keeps the event loop busy: the text, maximum and position changes are
 * each followed by repaint, which draws at once, where update would wait for the loop.
 */
#include "platform/ui/Progress.h"

#include <QLabel>
#include "platform/ui/ProgressBar.h"

namespace vandra::ui {

// Both pointers are used without a null test.
ProgressDisplay::ProgressDisplay(QLabel* label, ProgressBar* bar) : m_label(label), m_bar(bar) {}

void ProgressDisplay::setText(const QString& text)
{
    m_label->setText(text);
    m_label->repaint();
}

void ProgressDisplay::setMaximum(int maximum)
{
    m_bar->setMaximum(maximum);
    m_bar->repaint();
}

void ProgressDisplay::setPosition(int position)
{
    m_bar->setValue(position);
    m_bar->repaint();
}

void ProgressDisplay::setStep(int step)
{
    m_bar->setStep(step);
}

void ProgressDisplay::stepIt()
{
    m_bar->stepIt();
    m_bar->repaint();
}

} // namespace vandra::ui
