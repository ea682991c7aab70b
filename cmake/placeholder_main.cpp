// Start-up window of a program whose forms are not built yet.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(VANDRA_PROGRAM_NAME));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral(VANDRA_PROGRAM_NAME));
    window.setCentralWidget(new QLabel(QStringLiteral(VANDRA_PROGRAM_NAME), &window));
    window.resize(480, 200);
    window.show();
    return app.exec();
}
