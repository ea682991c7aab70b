#pragma once
// The application object of every program: a QApplication whose event delivery sends an error that
// escaped an event handler to the default error box instead of ending the program, and whose windows
// use the suite's window font.
#include <QApplication>
#include <QFont>

namespace vandra::ui {

// The font the windows' fixed geometry is laid out for; the Application sets it as the application's
// font before any window exists.
QFont windowFont();

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vandra::ui
