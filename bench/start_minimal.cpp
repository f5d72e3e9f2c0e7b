// The smallest Qt Widgets program: one window with one button. Its start-up time and resident
// memory are the floor the program's own start is measured against.
#include <QApplication>
#include <QPushButton>
#include <QStyleFactory>

#include "start_probe.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPushButton button(QStringLiteral("OK"));
    button.resize(200, 60);
    button.show();
    tramoline::bench::QuitWhenShown(button);
    return app.exec();
}
