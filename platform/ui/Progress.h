#pragma once
// Progress of a long action, as headless workers report it. A window gives them a ProgressDisplay
// over its own label and bar; tests give them a recorder or nothing.
#include <QString>

class QLabel;

namespace vandra::ui {

class ProgressBar;

class Progress {
public:
    virtual ~Progress() = default;
    virtual void setText(const QString& text) = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void setStep(int step) = 0;
    virtual void stepIt() = 0;
};

// A progress that shows nothing, for a worker run without a window.
class SilentProgress : public Progress {
public:
    void setText(const QString&) override {}
    void setMaximum(int) override {}
    void setPosition(int) override {}
    void setStep(int) override {}
    void stepIt() override {}
};

// A step over n items on a progress bar: maximum n - 1 (unchanged for n = 0), position 0, one step per
// item, and position 0 again when the step ends, also when it fails.
class ProgressSteps {
public:
    ProgressSteps(Progress& progress, int items) : m_progress(progress)
    {
        if (items > 0)
            m_progress.setMaximum(items - 1);
        m_progress.setPosition(0);
    }
    ~ProgressSteps() { m_progress.setPosition(0); }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;
    void advance() const { m_progress.stepIt(); }

private:
    Progress& m_progress;
};

// A label and a progress bar as a Progress. Each change is painted at once, since the window's event
// loop does not run while the action works.
class ProgressDisplay : public Progress {
public:
    ProgressDisplay(QLabel* label, ProgressBar* bar);
    void setText(const QString& text) override;
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    void setStep(int step) override;
    void stepIt() override;

private:
    QLabel* m_label;
    ProgressBar* m_bar;
};

} // namespace vandra::ui
