#pragma once
// Captions and hints set on a window's controls by object name, as a window does when it is created.
#include <QList>
#include <QString>

class QWidget;

namespace vandra::ui {

struct ControlText {
    QString name;
    QString caption;  // empty: the control keeps its caption
    QString hint;     // the two-part hint "short|long"; empty: none is set
};

// The caption of a button or label, and the hint of any control.
void setControlText(QWidget& control, const QString& caption, const QString& hint);
// Each text on the window's control of that name; std::logic_error for a name the window lacks (a fault
// of the window's description).
void applyTexts(QWidget& window, const QList<ControlText>& texts);

} // namespace vandra::ui
