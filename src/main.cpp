#include "windows/main_window.h"
#include "widgets/program_style.h"
#include "messages.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tramoline::InstallProgramStyle();
    QApplication::setApplicationName("Tramoline");

    tramoline::WorkingState state;
    tramoline::Stores stores;
    tramoline::QtUserDialogs dialogs;
    tramoline::TForm1 form(state, stores, dialogs);
    dialogs.setParent(&form);
    form.createOtherWindows();
    // Without a window manager (a bare X server) maximising does nothing: fill the screen first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    return app.exec();
}
