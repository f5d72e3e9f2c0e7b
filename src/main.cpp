#include "main_window.h"
#include "messages.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setApplicationName("Tramoline");
    QApplication::setApplicationDisplayName("Tramoline");

    tramoline::WorkingState state;
    tramoline::Stores stores;
    tramoline::QtUserDialogs dialogs;
    tramoline::TForm1 form(state, stores, dialogs);
    dialogs.setParent(&form);
    form.createOtherWindows();
    form.showMaximized();
    return app.exec();
}
