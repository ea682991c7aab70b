#pragma once
// A panel: a frame that holds controls, with the enter and exit events of a container (FocusScope):
// onEnter when the focus comes to a control inside it from outside, onExit when it leaves for a
// control outside. Handlers run through runHandler.
#include <functional>
#include <QFrame>
#include "platform/ui/FocusScope.h"

namespace vandra::ui {

class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    std::function<void()> onEnter;
    std::function<void()> onExit;

private:
    FocusScope m_focus;
};

} // namespace vandra::ui
