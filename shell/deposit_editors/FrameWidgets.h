#pragma once
// Creating the editor frame's controls: a widget with its object name, owned by its Qt parent.
#include <QString>
#include <QWidget>

namespace kolvik {

template <typename W, typename... Args>
W* named(const QString& name, QWidget* parent, Args&&... args)
{
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace kolvik
