/*
 * Drives a TForm1 with pointer and key events that the X server itself sends, and checks that they
 * arrive where a flow meant them to. XTest injects an event on its own X connection; the
 * application-wide Watcher then records what Qt receives, and the App methods wait, with the event
 * loop running, until the record shows the event in the target widget. Methods that return bool
 * record a test failure through E2E_FAIL and give back false, so steps can be chained with && and
 * stop at the first one that fails. Message boxes and file dialogs block their caller in an event
 * loop of their own, so they are answered from timers armed beforehand. CheckEnvironment returns
 * an empty text when the flows can run, and otherwise the reason why they cannot.
 */
#include "e2e_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QEventLoop>
#include <QLibrary>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "widgets/widgets.h"
#include "windows/windows.h"
#include "widgets/work_area.h"
#include "settings_file.h"
#include "../app/shots.h"

namespace tramoline::e2e {

namespace {

// The constant false lets a bool method record a failure and leave in one statement, as in return
// E2E_FAIL(...). qFail records the failure but does not leave the calling function, so the caller
// has to return by itself.
bool failed(const QString& what, const char* file, int line)
{
    QTest::qFail(qPrintable(what), file, line);
    return false;
}
// A macro, so that __FILE__ and __LINE__ are those of the check that failed and not those of
// failed() itself.
#define E2E_FAIL(what) failed((what), __FILE__, __LINE__)

// Waits for a process while the event loop keeps running (never waitForFinished: the program
// under test may have to answer the X server meanwhile).
bool waitFinished(QProcess& p, int timeoutMs)
{
    // A process that has already ended sends no further signal, so the loop below would run until
    // the timeout.
    if (p.state() == QProcess::NotRunning) return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    // A program that cannot be started emits errorOccurred and no finished; without this
    // connection the wait would last the full timeout.
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    // The process state decides, not the signal that ended the loop: after a timeout the process
    // still runs and the result is false. True means ended, not successful; the exit code is left
    // to the caller.
    return p.state() == QProcess::NotRunning;
}

// The qWaitFor calls that take this limit return as soon as their condition holds, so its length
// costs time only when something goes wrong.
constexpr int kDeliveryTimeoutMs = 10000;

// XTEST through libXtst and libX11, loaded at run time: both come with x11-utils (which the
// runner needs for xdpyinfo), and neither header is needed. The events go to the X server on a
// connection of their own, so they reach the program exactly as a user's would.
class XTest {
public:
    // The first call loads the libraries and opens the connection; later calls share them until
    // the process ends.
    static XTest& instance()
    {
        static XTest x;
        return x;
    }
    // Says why the input methods refuse to work, and is empty when the set-up succeeded. It stays
    // empty when key() finds no key for a keysym, so callers of key() word that failure
    // themselves.
    const QString& problem() const { return problem_; }

    bool motion(QPoint global)
    {
        if (!display_) return false;
        // Screen -1 stands for the screen the pointer is on, the coordinates are X pixels from
        // that screen's corner, and the last argument is a delay of 0 ms.
        fakeMotion_(display_, -1, global.x(), global.y(), 0);
        // XSync sends the buffered request and waits until the server has handled it. Without it
        // the event could stay in Xlib's buffer, since no event loop serves this connection.
        sync_(display_, 0);
        return true;
    }
    bool button(bool press)
    {
        if (!display_) return false;
        // Button 1 is the left button. It acts wherever the pointer is, so a motion has to come
        // first.
        fakeButton_(display_, 1, press ? 1 : 0, 0);
        sync_(display_, 0);
        return true;
    }
    // Presses and releases the key of an X keysym that needs no modifier, with Control held
    // when asked.
    bool key(unsigned long keysym, bool control = false)
    {
        if (!display_) return false;
        const unsigned code = keycode_(display_, keysym);
        const unsigned ctrl = keycode_(display_, 0xffe3);  // Control_L
        // XKeysymToKeycode gives 0 when no key carries the keysym. Control is checked here too,
        // before the first event goes out, so a refusal leaves no key pressed.
        if (code == 0 || (control && ctrl == 0)) return false;
        // Control goes down before the key and up after it, so both the press and the release of
        // the key carry the modifier. One call thus causes one key release, or two with Control,
        // which sendKeys and typeKey count on.
        if (control) fakeKey_(display_, ctrl, 1, 0);
        fakeKey_(display_, code, 1, 0);
        fakeKey_(display_, code, 0, 0);
        if (control) fakeKey_(display_, ctrl, 0, 0);
        sync_(display_, 0);
        return true;
    }

private:
    using Display = void;
    XTest()
    {
        // With version 6 QLibrary looks for libX11.so.6, the run-time name; the name without a
        // version usually comes with the development packages.
        x11_.setFileNameAndVersion(QStringLiteral("X11"), 6);
        xtst_.setFileNameAndVersion(QStringLiteral("Xtst"), 6);
        if (!x11_.load() || !xtst_.load()) {
            problem_ = QStringLiteral(
                "libX11.so.6 or libXtst.so.6 cannot be loaded: install the Debian package "
                "x11-utils (bash scripts/install-deps.sh)");
            return;
        }
        auto open = reinterpret_cast<Display* (*)(const char*)>(x11_.resolve("XOpenDisplay"));
        sync_ = reinterpret_cast<int (*)(Display*, int)>(x11_.resolve("XSync"));
        auto query = reinterpret_cast<int (*)(Display*, int*, int*, int*, int*)>(
            xtst_.resolve("XTestQueryExtension"));
        fakeMotion_ = reinterpret_cast<int (*)(Display*, int, int, int, unsigned long)>(
            xtst_.resolve("XTestFakeMotionEvent"));
        fakeButton_ = reinterpret_cast<int (*)(Display*, unsigned, int, unsigned long)>(
            xtst_.resolve("XTestFakeButtonEvent"));
        fakeKey_ = reinterpret_cast<int (*)(Display*, unsigned, int, unsigned long)>(
            xtst_.resolve("XTestFakeKeyEvent"));
        keycode_ = reinterpret_cast<unsigned char (*)(Display*, unsigned long)>(
            x11_.resolve("XKeysymToKeycode"));
        // Checked together before the display is opened, so an open display implies that each of
        // these pointers can be called.
        if (!open || !sync_ || !query || !fakeMotion_ || !fakeButton_ || !fakeKey_ || !keycode_) {
            problem_ = QStringLiteral("libX11 or libXtst lacks a function of XTEST");
            return;
        }
        // A null name makes Xlib take the display from the DISPLAY variable.
        display_ = open(nullptr);
        if (!display_) {
            problem_ = QStringLiteral("cannot open the display ") + qEnvironmentVariable("DISPLAY");
            return;
        }
        int event = 0, error = 0, major = 0, minor = 0;
        if (!query(display_, &event, &error, &major, &minor)) {
            problem_ = QStringLiteral("the X server has no XTEST extension");
            display_ = nullptr;
        }
    }

    QLibrary x11_;
    QLibrary xtst_;
    // After construction this is non-null only if the function pointers below are set and the
    // server has XTEST. motion, button and key test nothing else before they call through those
    // pointers.
    Display* display_ = nullptr;
    int (*sync_)(Display*, int) = nullptr;
    int (*fakeMotion_)(Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton_)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*fakeKey_)(Display*, unsigned, int, unsigned long) = nullptr;
    unsigned char (*keycode_)(Display*, unsigned long) = nullptr;
    QString problem_;
};

// Names an object in failure messages: a QMenu with the object name MenuA gives "QMenu MenuA", one
// without a name just "QMenu". Null is accepted because a recorded receiver may have been
// destroyed since.
QString Describe(const QObject* o)
{
    if (!o) return QStringLiteral("nothing");
    const QString name = o->objectName();
    return QLatin1String(o->metaObject()->className()) +
           (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
}

}  // namespace

// Every mouse event and key release the X server sends, with the object that received it.
class App::Watcher : public QObject {
public:
    // Type and position are copied because the event does not outlive its delivery. The receiver
    // is a QPointer because a popup or dialog can be destroyed before the list is read; it then
    // turns null instead of dangling. Key releases carry a null point.
    struct Seen {
        QEvent::Type type;
        QPointer<QObject> receiver;
        QPoint global;
    };
    // Grows for as long as the watcher is installed. A method that injects input notes the size
    // first and scans from that index, so an earlier event cannot pass for the new one.
    QList<Seen> seen;
    using QObject::QObject;

protected:
    // As a filter on the application it runs before the receiver gets the event. One X event can
    // be recorded more than once, first for the QWindow and then for the widget inside it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
                // Spontaneous events come from the window system. Those the program sends to
                // itself are left out, as they prove nothing about the delivery of the injected
                // input.
                if (e->spontaneous())
                    seen.append(
                        {e->type(), o, static_cast<QMouseEvent*>(e)->globalPosition().toPoint()});
                break;
            case QEvent::KeyRelease:
                if (e->spontaneous()) seen.append({e->type(), o, {}});
                break;
            default:
                break;
        }
        // False lets the event go on to its receiver: the watcher observes and changes nothing.
        return false;
    }
};

namespace {
// True for the target and for widgets below it in the same window, since isAncestorOf stops at
// window borders: a popup opened by the target is not inside it. A null object or a QWindow gives
// false.
bool Inside(const QObject* o, const QWidget* target)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && (w == target || target->isAncestorOf(w));
}
}  // namespace

QString CheckEnvironment()
{
    // The checks run in order and the first problem found is returned, so the later ones can rely
    // on the earlier ones.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral(
                   "the end-to-end suite needs the xcb platform on an X server, not "
                   "\"%1\": run it through ctest (tests/e2e/run_e2e.sh starts Xvfb)")
            .arg(QGuiApplication::platformName());
    // The flows take over the pointer and the keyboard: never on someone's desktop.
    if (qEnvironmentVariable("TRAMOLINE_E2E_ON_XVFB") != QLatin1String("1"))
        return QStringLiteral(
            "the end-to-end flows drive the pointer and the keyboard of their X server: run "
            "them through ctest or tests/e2e/run_e2e.sh, which start their own Xvfb");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("DISPLAY is not set: no X server to run on");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        return QStringLiteral(
            "xclip not found: install the Debian package xclip "
            "(bash scripts/install-deps.sh)");
    // With a ratio of 2, mapToGlobal would give 100 for a point drawn at X pixel 200, and the
    // injected motion would land halfway.
    if (const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio(); ratio != 1.0)
        return QStringLiteral(
                   "the screen is scaled by %1: the pointer is placed in X pixels, "
                   "run without QT_SCALE_FACTOR and the like")
            .arg(ratio);
    // This call creates the XTest instance and so connects to the display, which is why it comes
    // after the check that the display belongs to the suite.
    return XTest::instance().problem();
}

QString OutputDir()
{
    // mkpath also succeeds when the folder exists, so the function can be called before each use.
    QDir().mkpath(QStringLiteral(TRAMOLINE_E2E_OUTPUT_DIR));
    return QStringLiteral(TRAMOLINE_E2E_OUTPUT_DIR);
}

// The last line is ended too: the lines a and b give "a\r\nb\r\n", and an empty list gives no
// bytes at all.
QByteArray JoinCrLf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) out += l.toUtf8() + "\r\n";
    return out;
}

// An empty optional means that reading failed, while an empty array is an empty clipboard text.
// The error text is written only on failure, so on success the caller's variable keeps what it
// held.
std::optional<QByteArray> XclipGet(QString* error, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
    if (!waitFinished(p, timeoutMs)) {
        p.kill();
        // kill() only asks for the end; this wait lets the process be gone before p is destroyed.
        waitFinished(p, 2000);
        if (error) *error = QStringLiteral("xclip -o did not finish within %1 ms").arg(timeoutMs);
        return std::nullopt;
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("xclip -o failed (exit %1): %2")
                         .arg(p.exitCode())
                         .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

QString XclipSet(const QByteArray& bytes)
{
    QProcess p;
    // xclip forks and its child keeps the selection: it must not hold our pipes.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QStringLiteral("xclip"), {"-i", "-selection", "clipboard"});
    if (!p.waitForStarted(5000)) return QStringLiteral("xclip could not be started");
    p.write(bytes);
    // xclip reads its input up to the end of file; without this close it would wait for more and
    // not finish.
    p.closeWriteChannel();
    if (!waitFinished(p, 10000)) {
        p.kill();
        return QStringLiteral("xclip -i did not finish");
    }
    if (p.exitCode() != 0) return QStringLiteral("xclip -i failed (exit %1)").arg(p.exitCode());
    // xclip's child takes the selection a moment later: read until it serves the text.
    QString err;
    QElapsedTimer clock;
    clock.start();
    // The exit of xclip does not prove that its child owns the selection yet, so the text is read
    // back and compared byte by byte. The clock is looked at between reads, so a read that hangs
    // can add its own timeout to this limit.
    while (clock.elapsed() < kDeliveryTimeoutMs) {
        if (const auto back = XclipGet(&err); back && *back == bytes) return {};
        QTest::qWait(20);
    }
    return QStringLiteral("the clipboard does not give back what xclip put there: ") + err;
}

QString E2eDialogs::openFileName(const QString& filter)
{
    // Without a real dialog to hand on to, the call is answered from the script. With one, the
    // scripted class is bypassed, so the filter has to be noted here.
    if (!realOpen) return ScriptedDialogs::openFileName(filter);
    lastFilter = filter;
    return realOpen->openFileName(filter);
}

QString E2eDialogs::saveFileName(const QString& filter, const QString&)
{
    return ScriptedDialogs::openFileName(filter);
}

// Starts without a folder of its own: state.ProgramFolder keeps its initial value and no settings
// file is written.
App::App(Dialogs mode) : App(Start{mode, {}, {}}, false) {}

App::App(const Start& start) : App(start, true) {}

App::App(const Start& start, bool ownProgramFolder)
{
    const Dialogs mode = start.dialogs;
    // In this mode the form still gets the scripted object, but its openFileName hands on to the
    // real dialog. In Real mode the form gets realDialogs itself, and in the remaining case the
    // scripts answer.
    if (mode == Dialogs::RealOpenFile) dialogs.realOpen = &realDialogs;
    if (mode == Dialogs::Real)
        form = std::make_unique<TForm1>(state, stores, realDialogs);
    else
        form = std::make_unique<TForm1>(state, stores, dialogs);
    // The form's constructor needs its dialogs object first, so the parent can be set only now
    // that the form exists.
    realDialogs.setParent(form.get());
    if (ownProgramFolder) {
        // The program's folder, where the settings file is read: one of the run's own.
        programFolder_ = std::make_unique<QTemporaryDir>();
        if (!programFolder_->isValid()) E2E_FAIL("no temporary folder for the program");
        // The closing slash is needed because file names are appended to the folder directly, as
        // with SettingsFileName below.
        state.ProgramFolder = programFolder_->path() + QLatin1Char('/');
        // Null and empty differ here: a null array leaves the folder without a settings file, an
        // empty one that is not null writes a file of zero bytes.
        if (!start.settings.isNull()) {
            QFile f(state.ProgramFolder + SettingsFileName);
            if (!f.open(QIODevice::WriteOnly) || f.write(start.settings) != start.settings.size())
                E2E_FAIL("cannot write " + f.fileName());
        }
    }
    form->createOtherWindows();
    // No window manager on Xvfb: place the window on the whole screen ourselves.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    form->setGeometry(start.geometry.isEmpty() ? screen : start.geometry);
    form->show();
    form->raise();
    form->activateWindow();
    // Before the window is exposed, injected pointer events would not reach it and a grab of the
    // screen would not show it.
    if (!QTest::qWaitForWindowExposed(form.get(), 10000)) E2E_FAIL("main window never exposed");
    // Created after the window is up, so start-up events are not recorded. The form owns the
    // watcher and destroys it.
    watcher_ = new Watcher(form.get());
    // Installed on the application and not on the form, because menus, list popups and dialogs are
    // windows of their own and their events must be seen as well.
    qApp->installEventFilter(watcher_);
}

// Arms a poll and returns at once. It must be called before the step that opens a box, because
// that step is stuck in the box's event loop until the box closes, while the timer still fires
// inside that loop.
void App::answerBoxes(const QString& shotName)
{
    if (!boxTimer_) {
        boxTimer_ = new QTimer(form.get());
        boxTimer_->setInterval(20);
    }
    // Drops the handler of an earlier call; otherwise both would run at each tick, and the older
    // shotName could be used.
    boxTimer_->disconnect();
    QObject::connect(boxTimer_, &QTimer::timeout, form.get(), [this, shotName] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A box that is not on the screen yet would give a useless shot, and the click would fall
        // on whatever lies there. The next tick, 20 ms later, looks again.
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        if (box->property("e2eAnswered").toBool()) return;
        // Set before processEvents below, which can fire this timer again: the mark keeps a box
        // from being counted and clicked twice. It also covers the ticks between the injected
        // click and the closing of the box.
        box->setProperty("e2eAnswered", true);
        boxesSeen << box->text();
        QCoreApplication::processEvents();
        box->repaint();
        // Window 0 is the whole screen, so the shot shows the box together with what is behind it.
        // The number counts from 1 because the text has just been added: the first box with the
        // name save gives save_1.
        test::SaveShot(form->screen()->grabWindow(0),
                       QStringLiteral("%1_%2").arg(shotName).arg(boxesSeen.size()));
        // The default button is preferred, then OK, then the first button there is. A box without
        // buttons is left alone.
        QAbstractButton* b = box->defaultButton();
        if (!b) b = box->button(QMessageBox::Ok);
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (!b) return;
        // A real click on the button; the box must close by itself.
        const QPointer<QMessageBox> guard(box);
        const QPoint at = b->mapToGlobal(b->rect().center());
        // The pixel beside the button comes first, because a motion to where the pointer already
        // is causes no event.
        XTest::instance().motion(at + QPoint(1, 0));
        XTest::instance().motion(at);
        XTest::instance().button(true);
        XTest::instance().button(false);
        // The handler cannot wait here for the box to close, so a later check does it. If the box
        // is still up after the limit, the failure is recorded and the box is ended by code;
        // otherwise its event loop would hold the test for good.
        QTimer::singleShot(kDeliveryTimeoutMs, form.get(), [guard] {
            if (!guard || !guard->isVisible()) return;
            E2E_FAIL("the message box \"" + guard->text() + "\" did not take the click");
            guard->done(QMessageBox::Cancel);
        });
    });
    boxTimer_->start();
}

App::~App()
{
    // Timers and filter go first, so no tick clicks and nothing is recorded while the window is
    // taken down. The timers and the watcher are children of the form and are deleted with it.
    if (boxTimer_) boxTimer_->stop();
    if (fileTimer_) fileTimer_->stop();
    qApp->removeEventFilter(watcher_);
    dialogs.answers.clear();
    form->hide();
}

// Must be called before the click that opens the dialog, and again for each further dialog, since
// the handler serves one and then stops its timer. The path may hold a to z, digits, slash, dot
// and hyphen.
void App::answerFileDialog(const QString& path, const QString& shotName)
{
    if (!fileTimer_) {
        fileTimer_ = new QTimer(form.get());
        fileTimer_->setInterval(20);
    }
    fileTimer_->disconnect();
    // Runs inside the dialog's own event loop: the click that opened it returns only once
    // the dialog is closed.
    QObject::connect(fileTimer_, &QTimer::timeout, form.get(), [this, path, shotName] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || !dialog->windowHandle() ||
            !dialog->windowHandle()->isExposed())
            return;
        // Stopped before anything else: the waits below run the event loop, where the next tick
        // would enter this handler again for the same dialog.
        fileTimer_->stop();
        ++fileDialogsSeen;
        // The object name of the field in Qt's own file dialog; a native dialog of the platform
        // has no such child.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Rejecting the dialog ends its event loop, so the click that opened it can return and the
        // test ends with the failure instead of hanging.
        const auto give_up = [dialog](const QString& why) {
            E2E_FAIL(why);
            dialog->reject();
        };
        if (!edit || !edit->isVisible())
            return give_up(QStringLiteral("the file dialog has no file name field on the screen"));
        // The whole path is translated before the first key is sent, so an unsupported character
        // leaves the field untouched. The keysyms of these ASCII characters equal their codes,
        // 0x61 for a; capitals are refused because key() holds no Shift.
        QList<unsigned long> keys;
        for (QChar c : path) {
            if (!(c >= u'a' && c <= u'z') && !c.isDigit() && c != u'/' && c != u'.' && c != u'-')
                return give_up(QStringLiteral("no key typed for \"%1\" in %2").arg(c).arg(path));
            keys << c.unicode();
        }
        if (!QTest::qWaitFor([&] { return edit->hasFocus(); }, kDeliveryTimeoutMs))
            return give_up(QStringLiteral("the file name field does not have the focus"));
        for (unsigned long k : keys)
            if (!XTest::instance().key(k))
                return give_up(
                    QStringLiteral("the X server has no key for the keysym 0x%1").arg(k, 0, 16));
        // The completer's list may take the keys on the way: the field's text is what counts.
        if (!QTest::qWaitFor([&] { return edit->text() == path; }, kDeliveryTimeoutMs))
            return give_up(QStringLiteral("the file name field holds \"%1\" after typing \"%2\"")
                               .arg(edit->text(), path));
        dialog->repaint();
        QCoreApplication::processEvents();
        test::SaveShot(form->screen()->grabWindow(0), shotName);
        // The dialog may be deleted as soon as it accepts, while the waits below still run, so
        // they ask the guard and not the raw pointer.
        const QPointer<QFileDialog> guard(dialog);
        XTest::instance().key(0xff0d);  // Return
        // Enter may first close the completer's list; a second one then accepts.
        if (!QTest::qWaitFor([&] { return !guard || !guard->isVisible(); }, 2000) && guard &&
            guard->isVisible()) {
            XTest::instance().key(0xff0d);
            if (!QTest::qWaitFor([&] { return !guard || !guard->isVisible(); },
                                 kDeliveryTimeoutMs) &&
                guard && guard->isVisible())
                return give_up(QStringLiteral("the file dialog did not take Enter"));
        }
    });
    fileTimer_->start();
}

QAction* App::action(const QString& name) const
{
    return form->findChild<QAction*>(name);
}

QWidget* App::findWidget(const QString& name) const
{
    // The main window first, then the other windows, whoever owns them.
    QList<QWidget*> roots{form.get()};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form.get()) roots << w;
    for (QWidget* r : roots) {
        // findChild searches only below the root, so the root's own name is compared separately.
        // The first match wins, and it may belong to a hidden window, which is why callers test
        // for visibility.
        if (r->objectName() == name) return r;
        if (QWidget* w = r->findChild<QWidget*>(name)) return w;
    }
    return nullptr;
}

bool App::visible(const QString& name) const
{
    // A missing widget and a hidden one both give false, and no failure is recorded, so a test can
    // use this to assert absence.
    QWidget* w = findWidget(name);
    return w && w->isVisible();
}

bool App::pointerTo(QWidget* w, QPoint pos, const QString& what)
{
    const QPoint global = w->mapToGlobal(pos);
    QWindow* window = w->window()->windowHandle();
    // A move to where the pointer already is sends nothing: step aside first.
    QList<QPoint> path{global};
    // The step aside stays in the widget when it is at least two pixels wide: to the left, or to
    // the right from the left edge. With the pointer already at (100,40) and pos (5,5), the path
    // is (99,40), then (100,40).
    if (QCursor::pos() == global) path.prepend(global + QPoint(pos.x() > 0 ? -1 : 1, 0));
    for (const QPoint& p : path) {
        const qsizetype from = watcher_->seen.size();
        if (!XTest::instance().motion(p)) return E2E_FAIL(XTest::instance().problem());
        const auto arrived = [&] {
            for (qsizetype i = from; i < watcher_->seen.size(); ++i) {
                const auto& e = watcher_->seen[i];
                // The QWindow is accepted as receiver too, because a widget without mouse tracking
                // gets no moves while no button is held. The position has to match exactly, so the
                // side step cannot pass for the arrival.
                if (e.type == QEvent::MouseMove && e.global == p &&
                    (e.receiver == window || Inside(e.receiver, w)))
                    return true;
            }
            return false;
        };
        if (!QTest::qWaitFor(arrived, kDeliveryTimeoutMs))
            return E2E_FAIL(QStringLiteral("the X server did not move the pointer to %1,%2 (%3)")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(what));
    }
    return true;
}

// Acts at the current pointer position, so pointerTo comes first. The result is true only once the
// target, or a widget inside it, has received the event.
bool App::button(bool press, QWidget* target, const QString& what)
{
    const qsizetype from = watcher_->seen.size();
    if (!XTest::instance().button(press)) return E2E_FAIL(XTest::instance().problem());
    // Two clicks shortly after one another make Qt deliver the second press as a double click in
    // its place, so that type counts as a press as well.
    const auto matches = [press](QEvent::Type t) {
        return press ? t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick
                     : t == QEvent::MouseButtonRelease;
    };
    const QObject* elsewhere = nullptr;
    const auto delivered = [&] {
        for (qsizetype i = from; i < watcher_->seen.size(); ++i) {
            const auto& e = watcher_->seen[i];
            if (!matches(e.type)) continue;
            if (Inside(e.receiver, target)) return true;
            // Remembers the widget that got the event instead, for the failure message. QWindows
            // are skipped, because an event passes through the window even when it ends in the
            // right widget.
            if (qobject_cast<const QWidget*>(e.receiver.data())) elsewhere = e.receiver;
        }
        return false;
    };
    if (QTest::qWaitFor(delivered, kDeliveryTimeoutMs)) return true;
    return E2E_FAIL(QStringLiteral("the %1 of the button meant for %2 reached %3")
                        .arg(press ? QStringLiteral("press") : QStringLiteral("release"), what,
                             Describe(elsewhere)));
}

bool App::click(const QString& name)
{
    QWidget* w = findWidget(name);
    if (!w) return E2E_FAIL("no widget named " + name);
    if (!w->isVisible()) return E2E_FAIL(name + " is not visible");
    if (!w->isEnabled()) return E2E_FAIL(name + " is disabled");
    auto* box = qobject_cast<QAbstractButton*>(w);
    // For a checkable button the point is 8 pixels from the left edge at half height, or the last
    // column if the button is narrower: a width of 5 gives x = 4. Other widgets are clicked in the
    // middle.
    const bool toggles = box && box->isCheckable();
    const bool wasChecked = toggles && box->isChecked();
    // A check box or radio button is clicked on its indicator, as a user does.
    const QPoint at =
        toggles ? QPoint(std::min(8, w->width() - 1), w->height() / 2) : w->rect().center();
    // The click may destroy the widget; the guard then turns null and the check of its state is
    // skipped.
    const QPointer<QWidget> guard(w);
    if (!pointerTo(w, at, name) || !button(true, w, name)) return false;
    // The release may be taken by a widget that the press has just shown or moved: what
    // counts is that the X server sends it; it goes to the widget that took the press.
    if (!button(false, w, name)) return false;
    QCoreApplication::processEvents();
    // Limited to check boxes, because a radio button that is already on stays on when clicked.
    if (guard && toggles && qobject_cast<QCheckBox*>(w) && box->isChecked() == wasChecked)
        return E2E_FAIL(name + " did not toggle");
    return true;
}

// The text in what goes only into the failure message. The failure is recorded here, so callers
// just return false on null.
QWidget* App::workArea(const QString& what)
{
    QWidget* area = findWidget(QStringLiteral("ImgDessin"));
    if (!area) E2E_FAIL("no work area ImgDessin for " + what);
    return area;
}

bool App::hoverWorkArea(QPoint pos)
{
    QWidget* area = workArea(QStringLiteral("a move"));
    if (!area) return false;
    if (!area->isVisible()) return E2E_FAIL("the work area is hidden");
    // A point outside would put the pointer over some other widget, where the wait for a move in
    // the work area could not succeed.
    if (!area->rect().contains(pos)) return E2E_FAIL("point outside the work area");
    return pointerTo(area, pos, QStringLiteral("the work area"));
}

bool App::clickWorkArea(QPoint pos)
{
    QWidget* area = workArea(QStringLiteral("a click"));
    if (!area) return false;
    // Stops at the first step that fails, so no press is sent unless the pointer has arrived.
    if (!hoverWorkArea(pos) || !button(true, area, QStringLiteral("the work area")) ||
        !button(false, area, QStringLiteral("the work area")))
        return false;
    // Lets what the click has queued in the program run before the caller looks at the result.
    QCoreApplication::processEvents();
    return true;
}

bool App::clickAt(const QString& name, QPoint pos)
{
    // Unlike click(), the caller chooses the point, and neither the enabled state nor a toggle is
    // checked.
    QWidget* w = findWidget(name);
    if (!w) return E2E_FAIL("no widget named " + name);
    if (!w->isVisible()) return E2E_FAIL(name + " is not visible");
    if (!w->rect().contains(pos)) return E2E_FAIL("point outside " + name);
    if (!pointerTo(w, pos, name) || !button(true, w, name) || !button(false, w, name)) return false;
    QCoreApplication::processEvents();
    return true;
}

bool App::dragOnWorkArea(QPoint from, QPoint to)
{
    QWidget* area = workArea(QStringLiteral("a drag"));
    if (!area) return false;
    // The end point is checked before the press, so a wrong one does not leave the button held;
    // hoverWorkArea checks the start point.
    if (!area->rect().contains(to)) return E2E_FAIL("drag outside the work area");
    if (!hoverWorkArea(from) || !button(true, area, QStringLiteral("the work area"))) return false;
    // A few steps on the way, as a hand would, each delivered before the next.
    for (int i = 1; i <= 4; ++i)
        if (!pointerTo(area, from + (to - from) * i / 4, QStringLiteral("the work area")))
            return false;
    // The fourth step is exactly the end point, so the button goes up there. A drag from (10,10)
    // to (50,30) passes (20,15), (30,20) and (40,25) on the way.
    if (!button(false, area, QStringLiteral("the work area"))) return false;
    QCoreApplication::processEvents();
    return true;
}

// The target must already have the focus, since the keys go to whatever holds it. The keys are
// injected in one go and awaited together, and control applies to each of them.
bool App::sendKeys(QWidget* target, const QList<unsigned long>& keysyms, const QString& what,
                   bool control)
{
    const qsizetype from = watcher_->seen.size();
    for (unsigned long k : keysyms)
        if (!XTest::instance().key(k, control))
            return E2E_FAIL(
                QStringLiteral("the X server has no key for the keysym 0x%1").arg(k, 0, 16));
    // Every key released in the target: only then has it taken them all.
    const auto released = [&] {
        qsizetype n = 0;
        for (qsizetype i = from; i < watcher_->seen.size(); ++i)
            if (watcher_->seen[i].type == QEvent::KeyRelease &&
                Inside(watcher_->seen[i].receiver, target))
                ++n;
        // With Control each keysym brings two releases, its own and that of Control: three keysyms
        // need six.
        return n >= keysyms.size() * (control ? 2 : 1);
    };
    if (!QTest::qWaitFor(released, kDeliveryTimeoutMs))
        return E2E_FAIL(QStringLiteral("the keys typed for %1 did not all reach it (focus: %2)")
                            .arg(what, Describe(QApplication::focusWidget())));
    return true;
}

bool App::pressKey(const QString& name, unsigned long keysym, bool control)
{
    QWidget* w = findWidget(name);
    if (!w) return E2E_FAIL("no widget named " + name);
    if (!w->isVisible()) return E2E_FAIL(name + " is not visible");
    // The focus is set by code, so the widget gets the key without the effects a click would have.
    w->setFocus();
    if (!QTest::qWaitFor([&] { return w->hasFocus(); }, kDeliveryTimeoutMs))
        return E2E_FAIL(name + " does not take the focus");
    if (!sendKeys(w, {keysym}, name, control)) return false;
    QCoreApplication::processEvents();
    return true;
}

bool App::typeInto(const QString& name, const QString& text, const QString& shown)
{
    auto* edit = find<QLineEdit>(name);
    if (!edit) return E2E_FAIL("no line edit named " + name);
    if (!edit->isVisible()) return E2E_FAIL(name + " is not visible");
    if (!edit->isEnabled()) return E2E_FAIL(name + " is disabled");
    // Into the field with a click, as a user does; the keys go to the window under the pointer.
    if (!pointerTo(edit, edit->rect().center(), name) || !button(true, edit, name) ||
        !button(false, edit, name))
        return false;
    if (!QTest::qWaitFor([&] { return edit->hasFocus(); }, kDeliveryTimeoutMs))
        return E2E_FAIL(name + " does not take the focus from a click");
    // X keysyms: End, BackSpace, and the characters that have their own (digits, "-", ".", ",").
    QList<unsigned long> keys{0xff57};
    // End and one BackSpace for each character empty the field: with 12.5 in it, End is followed
    // by four BackSpaces. The text is read after the click, in case taking the focus changes it.
    for (int i = int(edit->text().size()); i > 0; --i) keys << 0xff08;
    for (QChar c : text) {
        // Checked before a key is sent, so an unsupported character leaves the old text in place.
        if (!c.isDigit() && c != u'-' && c != u'.' && c != u',')
            return E2E_FAIL(QStringLiteral("no key typed for \"%1\"").arg(c));
        keys << c.unicode();
    }
    if (!sendKeys(edit, keys, name)) return false;
    QCoreApplication::processEvents();
    // A null shown means that the field must hold the typed text itself. Any other value is the
    // text expected instead, for a field that changes what is typed; an empty string that is not
    // null expects an empty field.
    const QString want = shown.isNull() ? text : shown;
    if (edit->text() != want)
        return E2E_FAIL(QStringLiteral("%1 holds \"%2\" after typing \"%3\" instead of \"%4\"")
                            .arg(name, edit->text(), text, want));
    return true;
}

bool App::press(const QString& name)
{
    QWidget* w = findWidget(name);
    if (!w) return E2E_FAIL("no widget named " + name);
    if (!w->isVisible()) return E2E_FAIL(name + " is not visible");
    // The button stays down when this returns, so a test can look at the pressed state; release()
    // has to follow with the same name.
    if (!pointerTo(w, w->rect().center(), name) || !button(true, w, name)) return false;
    QCoreApplication::processEvents();
    return true;
}

bool App::release(const QString& name)
{
    QWidget* w = findWidget(name);
    if (!w) return E2E_FAIL("no widget named " + name);
    // The pointer is not moved and visibility is not tested, since the press may have moved or
    // hidden the widget. Qt hands the release to the widget that took the press.
    if (!button(false, w, name)) return false;
    QCoreApplication::processEvents();
    return true;
}

bool App::clickMenuBar(const QString& name)
{
    QAction* a = action(name);
    if (!a) return E2E_FAIL("no action named " + name);
    QMenuBar* bar = form->menuBar();
    // An entry of the menu bar is an action and no widget, so its place is asked from the bar. The
    // rectangle is empty when the entry is not laid out there.
    const QRect r = bar->actionGeometry(a);
    if (!bar->isVisible() || r.isEmpty()) return E2E_FAIL(name + " is not on the menu bar");
    if (!pointerTo(bar, r.center(), name) || !button(true, bar, name) || !button(false, bar, name))
        return false;
    QCoreApplication::processEvents();
    return true;
}

bool App::clickBlocked(const QString& name, std::optional<QPoint> pos)
{
    QWidget* w = findWidget(name);
    if (!w) return E2E_FAIL("no widget named " + name);
    if (!w->isVisible()) return E2E_FAIL(name + " is not visible");
    return clickBlockedAt(w, pos.value_or(w->rect().center()), name);
}

bool App::clickMenuBarBlocked(const QString& name)
{
    QAction* a = action(name);
    if (!a) return E2E_FAIL("no action named " + name);
    QMenuBar* bar = form->menuBar();
    const QRect r = bar->actionGeometry(a);
    if (!bar->isVisible() || r.isEmpty()) return E2E_FAIL(name + " is not on the menu bar");
    return clickBlockedAt(bar, r.center(), name);
}

bool App::clickBlockedAt(QWidget* w, QPoint pos, const QString& name)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return E2E_FAIL("no modal window is open");
    const QPoint global = w->mapToGlobal(pos);
    // The point has to lie clear of the modal window; otherwise that window would take the click,
    // and nothing would be shown about the widget behind it.
    if (modal->frameGeometry().contains(global))
        return E2E_FAIL(name + " lies under the modal window " + Describe(modal));
    const qsizetype from = watcher_->seen.size();
    XTest& x = XTest::instance();
    if (!x.motion(global + QPoint(1, 0)) || !x.motion(global) || !x.button(true) ||
        !x.button(false))
        return E2E_FAIL(x.problem());
    // A blocked click leaves no event to wait for, so a move over the modal window follows it. X
    // events of one connection arrive in order: once this move is seen, the click has been dealt
    // with too.
    if (!pointerTo(modal, modal->rect().center(), Describe(modal))) return false;
    QCoreApplication::processEvents();
    for (qsizetype i = from; i < watcher_->seen.size(); ++i) {
        const auto& e = watcher_->seen[i];
        // Moves over the widget do not count, a press or release does. The window behind may be
        // recorded as receiver, but Inside turns QWindows down, so only delivery to the widget
        // itself fails the check.
        if (e.type != QEvent::MouseMove && Inside(e.receiver, w))
            return E2E_FAIL(QStringLiteral("a click meant for %1 reached it behind the modal "
                                           "window %2")
                                .arg(name, Describe(modal)));
    }
    return true;
}

bool App::chooseRange(int start, int end)
{
    // Both ends use the same trackbar, so the first label has to be clicked before the trackbar
    // moves on to the end value.
    return setTrackBar("TbMontrePoint", start) && click("LblVarDep") &&
           setTrackBar("TbMontrePoint", end) && click("LblVarFin");
}

bool App::setTrackBar(const QString& name, int position)
{
    auto* tb = find<TrackBar>(name);
    if (!tb) return E2E_FAIL("no trackbar named " + name);
    if (!tb->isVisible()) return E2E_FAIL(name + " is not visible");
    // Set through the control and not with the pointer, so the exact position is asked for
    // whatever the pixel width of the trackbar.
    tb->setPosition(position);
    QCoreApplication::processEvents();
    // Read back, because the trackbar may hold another position than the one asked for.
    if (tb->position() != position)
        return E2E_FAIL(QStringLiteral("%1 stays at %2 instead of %3")
                            .arg(name)
                            .arg(tb->position())
                            .arg(position));
    return true;
}

QImage App::screenshot(const QString& name)
{
    // Pending changes are handled first, then the window is painted at once, and the second round
    // lets the result go out to the X server before the grab.
    QCoreApplication::processEvents();
    form->repaint();
    QCoreApplication::processEvents();
    // What the X server shows, not the widget's own rendering.
    QPixmap shot = form->screen()->grabWindow(form->winId());
    // If the grab from the screen gives nothing, Qt renders the widget itself, so the test still
    // gets a picture.
    if (shot.isNull()) shot = form->grab();
    // A shot that cannot be saved fails the test, but the image is still returned for the caller's
    // comparisons.
    if (!test::SaveShot(shot, name)) E2E_FAIL("could not save the screenshot " + name);
    return shot.toImage();
}

QImage App::screenshotOf(QWidget* window, const QString& name)
{
    QCoreApplication::processEvents();
    window->repaint();
    QCoreApplication::processEvents();
    // Grabs the given window by its own id, with the same order of steps and the same fallback as
    // screenshot().
    QPixmap shot = window->screen()->grabWindow(window->winId());
    if (shot.isNull()) shot = window->grab();
    if (!test::SaveShot(shot, name)) E2E_FAIL("could not save the screenshot " + name);
    return shot.toImage();
}

QWidget* App::activeWindow() const
{
    return QApplication::activeWindow();
}

bool App::giveKeyboard(QWidget* window)
{
    if (QApplication::activeWindow() == window) return true;
    window->activateWindow();
    // The active window is set by hand only when the X focus is already on this window and Qt has
    // not followed within a second. Without the X focus nothing is forced, and the check below
    // fails.
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 1000) &&
        QGuiApplication::focusWindow() == window->windowHandle())
        QApplication::setActiveWindow(window);
    if (QApplication::activeWindow() != window)
        return E2E_FAIL(Describe(window) + " does not become the active window");
    return true;
}

bool App::waitExposed(QWidget* w, const QString& what)
{
    // The window handle is tested before use because a widget that has not been shown yet may have
    // none.
    if (!QTest::qWaitFor(
            [&] { return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); },
            kDeliveryTimeoutMs))
        return E2E_FAIL(what + " never shows on the X server");
    return true;
}

// Types to whichever window has the keyboard, without naming a target, and reports the top-level
// window that took the key. The pointer window may be null, and it is written only on success.
bool App::typeKey(unsigned long keysym, bool control, QWidget** window)
{
    const qsizetype from = watcher_->seen.size();
    if (!XTest::instance().key(keysym, control))
        return E2E_FAIL(
            QStringLiteral("the X server has no key for the keysym 0x%1").arg(keysym, 0, 16));
    QWidget* took = nullptr;
    const auto released = [&] {
        qsizetype n = 0;
        for (qsizetype i = from; i < watcher_->seen.size(); ++i) {
            const auto& e = watcher_->seen[i];
            if (e.type != QEvent::KeyRelease) continue;
            const auto* w = qobject_cast<const QWidget*>(e.receiver.data());
            // A release is recorded for the QWindow as well; counting only widgets keeps one key
            // from being taken for two.
            if (!w) continue;
            took = w->window();
            ++n;
        }
        return n >= (control ? 2 : 1);
    };
    if (!QTest::qWaitFor(released, kDeliveryTimeoutMs))
        return E2E_FAIL(QStringLiteral("the key 0x%1 typed on the X keyboard reached no window "
                                       "of the program")
                            .arg(keysym, 0, 16));
    QCoreApplication::processEvents();
    if (window) *window = took;
    return true;
}

bool App::clickMenuItem(const QString& menuName, const QString& item)
{
    auto* menu = form->findChild<QMenu*>(menuName);
    if (!menu) return E2E_FAIL("no menu named " + menuName);
    QAction* a = action(item);
    if (!a) return E2E_FAIL("no action named " + item);
    QMenuBar* bar = form->menuBar();
    // The entry on the bar is found through the action that stands for the whole menu, not through
    // the item to be clicked.
    const QRect r = bar->actionGeometry(menu->menuAction());
    if (!bar->isVisible() || r.isEmpty()) return E2E_FAIL(menuName + " is not on the menu bar");
    if (!pointerTo(bar, r.center(), menuName) || !button(true, bar, menuName)) return false;
    // The press opens the menu, which takes the pointer: the release goes to it.
    if (!waitExposed(menu, "the menu " + menuName) || !button(false, menu, menuName)) return false;
    // Read only now, because the menu lays out its items when it is shown.
    const QRect at = menu->actionGeometry(a);
    if (at.isEmpty() || !a->isVisible()) return E2E_FAIL(item + " is not in the menu");
    if (!a->isEnabled()) return E2E_FAIL(item + " is disabled");
    if (!pointerTo(menu, at.center(), item) || !button(true, menu, item) ||
        !button(false, menu, item))
        return false;
    // The closing of the menu shows that the item took the click; a click that missed would leave
    // it open.
    if (!QTest::qWaitFor([&] { return !menu->isVisible(); }, kDeliveryTimeoutMs))
        return E2E_FAIL("the menu " + menuName + " stays open after a click on " + item);
    QCoreApplication::processEvents();
    return true;
}

// Gives no promise of the exact value, since one pixel can cover several values: the caller gets
// the value really set through reached, which may be null and is written only on success.
bool App::dragSlider(const QString& name, int value, int* reached)
{
    auto* slider = find<QSlider>(name);
    if (!slider) return E2E_FAIL("no slider named " + name);
    if (!slider->isVisible()) return E2E_FAIL(name + " is not visible");
    if (!slider->isEnabled()) return E2E_FAIL(name + " is disabled");
    if (slider->orientation() != Qt::Horizontal) return E2E_FAIL(name + " is not horizontal");
    if (value < slider->minimum() || value > slider->maximum())
        return E2E_FAIL(QStringLiteral("%1 is outside %2").arg(value).arg(name));
    // Where the style puts the handle and its groove, as the slider itself reads a drag.
    const auto handleAndGroove = [slider] {
        // QSlider keeps its own initStyleOption protected, so the fields the style needs are
        // filled in here. Leaving one out could make the style place the handle elsewhere than on
        // the screen.
        QStyleOptionSlider opt;
        opt.initFrom(slider);
        opt.subControls = QStyle::SC_All;
        opt.orientation = slider->orientation();
        opt.minimum = slider->minimum();
        opt.maximum = slider->maximum();
        opt.sliderPosition = slider->sliderPosition();
        opt.sliderValue = slider->value();
        opt.singleStep = slider->singleStep();
        opt.pageStep = slider->pageStep();
        opt.upsideDown = slider->invertedAppearance();
        opt.tickPosition = slider->tickPosition();
        QStyle* st = slider->style();
        return std::pair{
            st->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider),
            st->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider)};
    };
    const auto [handle, groove] = handleAndGroove();
    // The handle's left edge can travel the width of the groove less its own width. A groove of
    // 200 and a handle of 10 give 190 pixels, so in a range of 0 to 1000 one pixel is worth about
    // 5.
    const int span = groove.width() - handle.width();
    if (handle.isEmpty() || span <= 0) return E2E_FAIL(name + " has no room to drag its handle");
    // The position is that of the handle's left edge, so half its width is added to aim at the
    // middle. In that example, with the groove at x = 0, the value 500 gives 95 and the pointer
    // goes to x = 100.
    const int to = groove.x() + handle.width() / 2 +
                   QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value,
                                                   span, slider->invertedAppearance());
    const QPoint from = handle.center();
    const QPoint target(to, from.y());
    if (!pointerTo(slider, from, name) || !button(true, slider, name)) return false;
    // A press beside the handle does not hold it, and the moves would then drag nothing. The
    // button is released before failing, so it is not left down for later steps.
    if (!slider->isSliderDown()) {
        button(false, slider, name);
        return E2E_FAIL("the press did not take the handle of " + name);
    }
    for (int i = 1; i <= 4; ++i)
        if (!pointerTo(slider, from + (target - from) * i / 4, name)) return false;
    if (!button(false, slider, name)) return false;
    QCoreApplication::processEvents();
    if (reached) *reached = slider->value();
    return true;
}

bool App::chooseComboItem(const QString& name, int index)
{
    auto* combo = find<QComboBox>(name);
    if (!combo) return E2E_FAIL("no combo box named " + name);
    if (index < 0 || index >= combo->count())
        return E2E_FAIL(QStringLiteral("%1 has no item %2").arg(name).arg(index));
    if (!combo->isVisible()) return E2E_FAIL(name + " is not visible");
    QAbstractItemView* view = combo->view();
    // The press opens the list, which takes the pointer; the press reaches the combo box or
    // the list, as Qt hands it on. The release goes to the list and leaves it open.
    const QString list = "the list of " + name;
    if (!pointerTo(combo, combo->rect().center(), name)) return false;
    // The record is scanned here instead of through button(), which accepts one target, while this
    // press may arrive in the combo box or in the list's separate window.
    const qsizetype from = watcher_->seen.size();
    if (!XTest::instance().button(true)) return E2E_FAIL(XTest::instance().problem());
    const auto pressed = [&] {
        for (qsizetype i = from; i < watcher_->seen.size(); ++i) {
            const auto& e = watcher_->seen[i];
            if (e.type == QEvent::MouseButtonPress &&
                (Inside(e.receiver, combo) || Inside(e.receiver, view->window())))
                return true;
        }
        return false;
    };
    if (!QTest::qWaitFor(pressed, kDeliveryTimeoutMs))
        return E2E_FAIL("the press meant for " + name + " reached neither it nor its list");
    if (!waitExposed(view->window(), list) || !button(false, view->window(), list)) return false;
    if (!view->window()->isVisible()) return E2E_FAIL("the list of " + name + " closed at once");
    // In the open list, the item is chosen with the arrow keys and Enter, typed on the X
    // keyboard: the list has it.
    const int steps = index - combo->currentIndex();
    // The arrows go from the current item: from 1 to 3 takes two Downs, from 3 to 1 two Ups. When
    // the item is already current, no arrow is sent and Return just closes the list.
    for (int i = 0; i < std::abs(steps); ++i)
        if (!typeKey(steps > 0 ? 0xff54 : 0xff52, false, nullptr))  // Down, Up
            return false;
    if (!typeKey(0xff0d, false, nullptr)) return false;  // Return
    if (!QTest::qWaitFor([&] { return !view->window()->isVisible(); }, kDeliveryTimeoutMs))
        return E2E_FAIL("the list of " + name + " stays open");
    QCoreApplication::processEvents();
    // The final index is checked because counting steps does not prove where they ended, for
    // instance when the list skips an item that is disabled.
    if (combo->currentIndex() != index)
        return E2E_FAIL(QStringLiteral("%1 shows item %2 instead of %3")
                            .arg(name)
                            .arg(combo->currentIndex())
                            .arg(index));
    return true;
}

}  // namespace tramoline::e2e
