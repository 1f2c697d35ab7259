// The reference for the client's start-up time: an empty Qt Widgets program that shows a
// window and quits as soon as its event loop runs.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("leer"));
    window.resize(640, 480);
    window.show();
    QTimer::singleShot(0, &window, [&window] { window.close(); });
    return QApplication::exec();
}
