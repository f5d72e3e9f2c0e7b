#pragma once
// The real main window on the xcb platform, driven by object names, and the other program on the
// X11 clipboard: xclip, always run as a separate process. Mouse and keyboard are the X server's
// own: the XTEST extension moves the pointer, presses its button and types, and the test waits
// until the server has delivered each event to the widget it was meant for.

#include <QtTest>

#include <QByteArray>
#include <QLineEdit>
#include <QPoint>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QRect>

#include <memory>
#include <optional>

#include "windows/main_window.h"
#include "dialogs/user_dialogs.h"
#include "working_state.h"

namespace tramoline::e2e {

// Puts `bytes` on the CLIPBOARD selection with `xclip -selection clipboard`, then reads it back
// until xclip serves it. Empty on success, otherwise what went wrong.
QString XclipSet(const QByteArray& bytes);

// Reads the CLIPBOARD selection with `xclip -o -selection clipboard`. The reader runs
// asynchronously while this event loop keeps spinning: when this program owns the selection it
// must answer the request itself. `error` receives what went wrong.
std::optional<QByteArray> XclipGet(QString* error, int timeoutMs = 10000);

// What a run needs before it can mean anything: the xcb platform, a display, xclip, XTEST.
QString CheckEnvironment();

// A folder in the build folder for the files a flow writes.
QString OutputDir();

// The object text as PTE puts it on the clipboard: lines ended by CR LF.
QByteArray JoinCrLf(const QStringList& lines);

// Message boxes scripted; the open-file dialog Qt's own on the X server, when `realOpen` is set.
class E2eDialogs : public ScriptedDialogs {
public:
    QtUserDialogs* realOpen = nullptr;
    QString openFileName(const QString& filter) override;
    // Always scripted: the base class would ask openFileName, that is the real dialog.
    QString saveFileName(const QString& filter, const QString& defaultSuffix) override;
};

class App {
public:
    // Scripted: message boxes are recorded and answered at once (ScriptedDialogs). Real: Qt's
    // own message boxes open on the X server and answerBoxes() answers them. RealOpenFile: as
    // Scripted, but "open a file" is Qt's own file dialog on the X server (answerFileDialog()).
    enum class Dialogs { Scripted, Real, RealOpenFile };
    explicit App(Dialogs mode = Dialogs::Scripted);
    // How a run starts, besides the dialogs.
    struct Start {
        Dialogs dialogs = Dialogs::Scripted;
        // The text of "Tramoline.ini" in a program folder of the run's own (a temporary
        // folder, set before the other windows are created): null for none, as on a first run.
        QByteArray settings;
        // The main window's place on the screen; the whole screen when empty.
        QRect geometry;
    };
    explicit App(const Start& start);
    ~App();

    WorkingState state;
    Stores stores;
    E2eDialogs dialogs;
    QtUserDialogs realDialogs;
    std::unique_ptr<TForm1> form;

    // With real dialogs: every message box that opens from now on is grabbed with the whole
    // screen into OutputDir()/<shotName>_<n>.png, its text recorded, and its default button
    // pressed.
    void answerBoxes(const QString& shotName);
    QStringList boxesSeen;

    // The next open-file dialog: once it shows on the X server, `path` is typed into its file
    // name field with XTEST keys (lower-case letters, digits, "/", ".", "-" only) and Enter is
    // pressed. fileDialogsSeen counts the dialogs answered; a dialog that is not Qt's own
    // widget dialog, or that does not take the keys, fails the test.
    void answerFileDialog(const QString& path, const QString& shotName);
    int fileDialogsSeen = 0;

    // The widget named `name` in the main window or one of the other windows.
    // Found by object name only, in every top-level window of the program.
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        return qobject_cast<T*>(findWidget(name));
    }
    QWidget* findWidget(const QString& name) const;
    // A menu action of the main window, by object name.
    QAction* action(const QString& name) const;
    // The window of the program that has the keyboard now, as Qt sees it (null for none).
    QWidget* activeWindow() const;
    // Makes `window` the active one, as a window manager does when the user turns to it:
    // without one, Qt's widgets may lose track of the window that has the X keyboard (a window
    // hidden and shown again has it, and none is active). False when it does not become active.
    bool giveKeyboard(QWidget* window);
    bool visible(const QString& name) const;

    // Each returns false (and records a test failure) when the widget is missing, hidden,
    // disabled, or the X server did not deliver what was asked to the widget meant.
    // A click of the left button, through the X server, at the centre of the widget (on the
    // indicator of a check box or radio button).
    bool click(const QString& name);
    // Moves the X pointer over the work area and waits until the motion arrives there.
    bool hoverWorkArea(QPoint pos);
    bool clickWorkArea(QPoint pos);
    // A click of the left button at `pos` of the widget named `name`.
    bool clickAt(const QString& name, QPoint pos);
    // Press, a few moves on the way with the button held, release.
    bool dragOnWorkArea(QPoint from, QPoint to);
    // Replaces the text of a line edit by typing on the X keyboard: a click into it, End,
    // Backspace over the old text, then `text` (digits, "-", "." and "," only). The field must
    // then show `shown` (by default what was typed).
    bool typeInto(const QString& name, const QString& text, const QString& shown = {});
    // Gives the widget the focus and presses one key (an X keysym) there, with Control held
    // when asked.
    bool pressKey(const QString& name, unsigned long keysym, bool control = false);
    // One key (an X keysym), with Control held when asked, typed on the X keyboard wherever
    // the server sends it: no focus is given first. Waits until the program has taken every
    // key release and gives the window that took them in `window`.
    bool typeKey(unsigned long keysym, bool control, QWidget** window);
    // The item of the action named `item` in the menu bar's menu named `menu`: a click on the
    // menu's title, then on the item in the menu that opens.
    bool clickMenuItem(const QString& menu, const QString& item);
    // The handle of the horizontal slider named `name` dragged with the X pointer to where the
    // slider shows `value`: press on the handle, moves with the button held, release. The
    // slider's value then is the nearest its pixels give; it is returned in `reached`.
    bool dragSlider(const QString& name, int value, int* reached);
    // The combo box named `name` opened with the X pointer, its item `index` chosen in the list
    // with the arrow keys and Enter.
    bool chooseComboItem(const QString& name, int index);
    bool setTrackBar(const QString& name, int position);
    // The left button pressed over the centre of the widget, and released, as two steps, so
    // that what shows while it is held can be looked at.
    bool press(const QString& name);
    bool release(const QString& name);
    // A click on the main window's menu bar item of the action named `name`.
    bool clickMenuBar(const QString& name);
    // While a modal window is open: a click of the X server at `pos` of the widget (its centre
    // by default), which must stand outside the modal window. Then a move over the modal window,
    // delivered there: the server keeps the order of its events, so by then the click has been
    // dealt with. False (and a failure) when any of it reached the widget.
    bool clickBlocked(const QString& name, std::optional<QPoint> pos = std::nullopt);
    // The same on the menu bar item of the action named `name`.
    bool clickMenuBarBlocked(const QString& name);
    // Steps 4 and 5: key points `start` to `end` chosen with the trackbar, "Début" and "Fin".
    bool chooseRange(int start, int end);

    // Grabs the main window from the X server into OutputDir()/<name>.png; returns the path.
    // What the X server shows of the main window; saved as <name> when TRAMOLINE_SHOTS is set.
    QImage screenshot(const QString& name);
    // The same for another top-level window of the program.
    QImage screenshotOf(QWidget* window, const QString& name);

private:
    App(const Start& start, bool ownProgramFolder);
    // Sends a real button event at the pointer and waits until a mouse event of `type` reaches
    // `target` (or a widget inside it).
    bool button(bool press, QWidget* target, const QString& what);
    bool pointerTo(QWidget* w, QPoint pos, const QString& what);
    bool sendKeys(QWidget* target, const QList<unsigned long>& keysyms, const QString& what,
                  bool control = false);

    QWidget* workArea(const QString& what);
    bool clickBlockedAt(QWidget* w, QPoint pos, const QString& what);

    bool waitExposed(QWidget* w, const QString& what);

    class Watcher;
    Watcher* watcher_ = nullptr;
    QTimer* boxTimer_ = nullptr;
    QTimer* fileTimer_ = nullptr;
    std::unique_ptr<QTemporaryDir> programFolder_;
};

}  // namespace tramoline::e2e
