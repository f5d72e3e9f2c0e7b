// The smallest Qt Widgets program: one window with one button. Its start-up time and resident
// memory are the floor the program's own start is measured against.
//   start_minimal           the button as a window of 200 x 60
//   start_minimal --screen  the same button in a window as large as the program's (the screen's
//                           available area, maximised): its backing store, some 8 MB on a
//                           1920 x 1080 screen, is then the program's too, and what the memory
//                           figure compares is what the program adds to a window of its size
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>

#include "start_probe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--screen"))) {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("OK"), &window);
        button->resize(200, 60);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
        tramoline::bench::QuitWhenShown(window);
        return app.exec();
    }
    QPushButton button(QStringLiteral("OK"));
    button.resize(200, 60);
    button.show();
    tramoline::bench::QuitWhenShown(button);
    return app.exec();
}
