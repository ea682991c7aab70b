/*
 * Lays out sunken labels as panels and keeps them in a list whose positions are the panel numbers.
 * Reading and writing a text both go through panel(), which holds the range check.
 */
#include "platform/ui/StatusBar.h"

#include <stdexcept>
#include <string>
#include <QLabel>

namespace vandra::ui {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void StatusBar::setPanels(const QList<int>& widths)
{
    qDeleteAll(m_panels);
    m_panels.clear();
    for (qsizetype i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        const bool last = i + 1 == widths.size();
        // Only the last panel may grow: its width is a minimum and its stretch is 1. Widths 100
        // and 50 give a first panel of exactly 100 pixels and a second of at least 50.
        if (last)
            panel->setMinimumWidth(widths[i]);
        else
            panel->setFixedWidth(widths[i]);
        addWidget(panel, last ? 1 : 0);
        m_panels << panel;
    }
}

QLabel* StatusBar::panel(int index) const
{
    if (index < 0 || index >= m_panels.size())
        throw std::out_of_range("no status panel " + std::to_string(index));
    return m_panels[index];
}

QString StatusBar::panelText(int index) const
{
    return panel(index)->text();
}

void StatusBar::setPanelText(int index, const QString& text)
{
    QLabel* label = panel(index);
    label->setText(text);
    // Paints at once, so the text shows even while a long action keeps the event loop from
    // running.
    label->repaint();
}

} // namespace vandra::ui
