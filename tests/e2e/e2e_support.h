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
#include <QTimer>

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

class App {
public:
    // Scripted: message boxes are recorded and answered at once (ScriptedDialogs). Real: Qt's
    // own message boxes open on the X server and answerBoxes() answers them.
    enum class Dialogs { Scripted, Real };
    explicit App(Dialogs mode = Dialogs::Scripted);
    ~App();

    WorkingState state;
    Stores stores;
    ScriptedDialogs dialogs;
    QtUserDialogs realDialogs;
    std::unique_ptr<TForm1> form;

    // With real dialogs: every message box that opens from now on is grabbed with the whole
    // screen into OutputDir()/<shotName>_<n>.png, its text recorded, and its default button
    // pressed.
    void answerBoxes(const QString& shotName);
    QStringList boxesSeen;

    // The widget named `name` in the main window or one of the other windows.
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        return qobject_cast<T*>(findWidget(name));
    }
    QWidget* findWidget(const QString& name) const;
    bool visible(const QString& name) const;

    // Each returns false (and records a test failure) when the widget is missing, hidden,
    // disabled, or the X server did not deliver what was asked to the widget meant.
    // A click of the left button, through the X server, at the centre of the widget (on the
    // indicator of a check box or radio button).
    bool click(const QString& name);
    // Moves the X pointer over the work area and waits until the motion arrives there.
    bool hoverWorkArea(QPoint pos);
    bool clickWorkArea(QPoint pos);
    // Press, a few moves on the way with the button held, release.
    bool dragOnWorkArea(QPoint from, QPoint to);
    // Replaces the text of a line edit by typing on the X keyboard: a click into it, End,
    // Backspace over the old text, then `text` (digits, "-", "." and "," only). The field must
    // then show `shown` (by default what was typed).
    bool typeInto(const QString& name, const QString& text, const QString& shown = {});
    // Gives the widget the focus and presses one key (an X keysym) there, with Control held
    // when asked.
    bool pressKey(const QString& name, unsigned long keysym, bool control = false);
    bool setTrackBar(const QString& name, int position);
    // Steps 4 and 5: key points `start` to `end` chosen with the trackbar, "Début" and "Fin".
    bool chooseRange(int start, int end);

    // Grabs the main window from the X server into OutputDir()/<name>.png; returns the path.
    // What the X server shows of the main window; saved as <name> when TRAMOLINE_SHOTS is set.
    QImage screenshot(const QString& name);

private:
    // Sends a real button event at the pointer and waits until a mouse event of `type` reaches
    // `target` (or a widget inside it).
    bool button(bool press, QWidget* target, const QString& what);
    bool pointerTo(QWidget* w, QPoint pos, const QString& what);
    bool sendKeys(QWidget* target, const QList<unsigned long>& keysyms, const QString& what,
                  bool control = false);

    class Watcher;
    Watcher* watcher_ = nullptr;
    QTimer* boxTimer_ = nullptr;
};

}  // namespace tramoline::e2e
