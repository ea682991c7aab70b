#include "platform/ui/Cursors.h"

#include <QCursor>
#include <QGuiApplication>

namespace vandra::ui {

BusyCursor::BusyCursor(BusyShape shape)
{
    // The SQL-wait cursor is the arrow with an hourglass, so that it differs from the plain wait.
    QGuiApplication::setOverrideCursor(QCursor(shape == BusyShape::Wait ? Qt::WaitCursor : Qt::BusyCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vandra::ui
