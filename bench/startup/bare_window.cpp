// The yardstick of the start-up benchmark: a bare Qt window of the main window's client size,
// built with the same compiler, flags and Qt as the program, and nothing else.
#include <QApplication>
#include <QString>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(779, 484);
    window.show();
    return QApplication::exec();
}
