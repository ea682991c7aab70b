#pragma once
// The application object of every program: a QApplication whose event delivery sends an error that
// escaped an event handler to the default error box instead of ending the program.
#include <QApplication>

namespace vandra::ui {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vandra::ui
