#pragma once
// Two-part hints "short|long": the short part is a control's tool tip, the long part becomes the
// application's hint while the mouse is over the control. A form passes the long part on to the
// application hint handler, which an editor installs to show it in its status bar.
#include <functional>
#include <QString>

class QWidget;

namespace vandra::ui {

// The text before the first '|' (the whole hint when it has none).
QString shortHint(const QString& hint);
// The text after the first '|' (the whole hint when it has none).
QString longHint(const QString& hint);

// Gives a control its two-part hint: tool tip and status tip.
void setHint(QWidget* control, const QString& hint);

using HintHandler = std::function<void()>;

// The long hint of the control under the mouse; empty over a control without a hint.
QString applicationHint();
// Sets the application's hint and runs the installed handler, if any.
void setApplicationHint(const QString& text);
// Installs the handler run on every change of the application's hint; an empty function removes it.
void setApplicationHintHandler(HintHandler handler);

} // namespace vandra::ui
