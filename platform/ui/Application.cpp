#include "platform/ui/Application.h"

#include "platform/ui/Handler.h"

namespace vandra::ui {

QFont windowFont()
{
    // The windows' geometry was laid out for an 8-point MS Sans Serif. DejaVu Sans (on every Debian
    // system with fontconfig) is wider per pixel: at 10 pixels its captions take about the widths that
    // font gave them, so fixed buttons and labels hold their text whole. Sized by pixel, so the
    // screen's DPI changes nothing.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(10);
    return font;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setFont(windowFont());
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showApplicationError(error);
        return false;
    }
}

} // namespace vandra::ui
