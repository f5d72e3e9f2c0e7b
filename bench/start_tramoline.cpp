// The program's start as src/main.cpp does it, ended as soon as the main window is shown and
// idle; the program itself knows nothing of the measurement. Keep it in step with src/main.cpp.
#include "windows/main_window.h"
#include "widgets/program_style.h"

#include <QApplication>
#include <QScreen>

#include "start_probe.h"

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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.showMaximized();
    tramoline::bench::QuitWhenShown(form);
    return app.exec();
}
