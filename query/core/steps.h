#pragma once
// A progress that may be absent: the loads report to the progress window when there is one.
#include <QString>
#include "platform/ui/Progress.h"

namespace tessik {

struct Steps {
    vandra::ui::Progress* progress;
    void start(const QString& text, int maximum) const
    {
        if (!progress)
            return;
        progress->setText(text);
        progress->setPosition(0);
        progress->setStep(1);
        progress->setMaximum(maximum);
    }
    void text(const QString& text) const
    {
        if (progress)
            progress->setText(text);
    }
    void step() const
    {
        if (progress)
            progress->stepIt();
    }
};

} // namespace tessik
