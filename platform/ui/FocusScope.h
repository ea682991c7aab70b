#pragma once
// Enter and exit events as the forms' handlers expect them: a control or a container is entered when
// the focus comes to it (or to a control inside it) from elsewhere in its window, and exited when the
// focus goes from it to another control of that window. A move within a container runs nothing, and
// neither does the focus going to a popup or another window (a dialog, another program) and coming
// back. When the focus moves, the control left is exited first, then the containers left (innermost
// first), then the containers entered (outermost first), and the control entered last.
#include <functional>

class QFocusEvent;
class QWidget;

namespace vandra::ui {

// Whether a focus event moves the focus between controls of the window, as opposed to the opening or
// closing of a popup or a change of the active window.
bool isFocusMove(const QFocusEvent& event);

// The entered state of a single control, kept from its own focus events.
class ControlFocus {
public:
    // On a focus-in event: whether the control is now entered.
    bool entering();
    // On a focus-out event, given whether the control was really left (the focus moved to another
    // control and no pending value kept it): whether the control is now exited.
    bool exiting(bool left);

private:
    bool m_entered = false;
};

// The entered state of a container, kept from the focus moves of the whole application. The owner
// holds it as its last member, so that no event reaches a half-destroyed owner.
class FocusScope {
public:
    // changed(true) when the focus enters the container, changed(false) when it leaves.
    FocusScope(QWidget& container, std::function<void(bool entered)> changed);
    ~FocusScope();
    FocusScope(const FocusScope&) = delete;
    FocusScope& operator=(const FocusScope&) = delete;

private:
    friend class FocusRouter;
    // Whether the focus widget is in the container's window, and then whether it is in the container.
    bool sameWindow(const QWidget& focused) const;
    bool holds(const QWidget& focused) const;
    int depth() const;
    void setEntered(bool entered);

    QWidget& m_container;
    std::function<void(bool)> m_changed;
    bool m_entered = false;
};

} // namespace vandra::ui
