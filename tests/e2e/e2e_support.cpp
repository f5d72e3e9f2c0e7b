#include "e2e_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLibrary>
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
#include "steps/work_area.h"
#include "../app/shots.h"

namespace tramoline::e2e {

namespace {

bool failed(const QString& what, const char* file, int line)
{
    QTest::qFail(qPrintable(what), file, line);
    return false;
}
#define E2E_FAIL(what) failed((what), __FILE__, __LINE__)

// Waits for a process while the event loop keeps running (never waitForFinished: the program
// under test may have to answer the X server meanwhile).
bool waitFinished(QProcess& p, int timeoutMs)
{
    if (p.state() == QProcess::NotRunning) return true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    loop.exec();
    return p.state() == QProcess::NotRunning;
}

constexpr int kDeliveryTimeoutMs = 10000;

// XTEST through libXtst and libX11, loaded at run time: both come with x11-utils (which the
// runner needs for xdpyinfo), and neither header is needed. The events go to the X server on a
// connection of their own, so they reach the program exactly as a user's would.
class XTest {
public:
    static XTest& instance()
    {
        static XTest x;
        return x;
    }
    const QString& problem() const { return problem_; }

    bool motion(QPoint global)
    {
        if (!display_) return false;
        fakeMotion_(display_, -1, global.x(), global.y(), 0);
        sync_(display_, 0);
        return true;
    }
    bool button(bool press)
    {
        if (!display_) return false;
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
        if (code == 0 || (control && ctrl == 0)) return false;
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
        if (!open || !sync_ || !query || !fakeMotion_ || !fakeButton_ || !fakeKey_ || !keycode_) {
            problem_ = QStringLiteral("libX11 or libXtst lacks a function of XTEST");
            return;
        }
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
    Display* display_ = nullptr;
    int (*sync_)(Display*, int) = nullptr;
    int (*fakeMotion_)(Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton_)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*fakeKey_)(Display*, unsigned, int, unsigned long) = nullptr;
    unsigned char (*keycode_)(Display*, unsigned long) = nullptr;
    QString problem_;
};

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
    struct Seen {
        QEvent::Type type;
        QPointer<QObject> receiver;
        QPoint global;
    };
    QList<Seen> seen;
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease:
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
        return false;
    }
};

namespace {
bool Inside(const QObject* o, const QWidget* target)
{
    const auto* w = qobject_cast<const QWidget*>(o);
    return w && (w == target || target->isAncestorOf(w));
}
}  // namespace

QString CheckEnvironment()
{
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
    if (const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio(); ratio != 1.0)
        return QStringLiteral(
                   "the screen is scaled by %1: the pointer is placed in X pixels, "
                   "run without QT_SCALE_FACTOR and the like")
            .arg(ratio);
    return XTest::instance().problem();
}

QString OutputDir()
{
    QDir().mkpath(QStringLiteral(TRAMOLINE_E2E_OUTPUT_DIR));
    return QStringLiteral(TRAMOLINE_E2E_OUTPUT_DIR);
}

QByteArray JoinCrLf(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) out += l.toUtf8() + "\r\n";
    return out;
}

std::optional<QByteArray> XclipGet(QString* error, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
    if (!waitFinished(p, timeoutMs)) {
        p.kill();
        waitFinished(p, 2000);
        if (error) *error = QStringLiteral("xclip -o did not finish within %1 ms").arg(timeoutMs);
        return std::nullopt;
    }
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
    while (clock.elapsed() < kDeliveryTimeoutMs) {
        if (const auto back = XclipGet(&err); back && *back == bytes) return {};
        QTest::qWait(20);
    }
    return QStringLiteral("the clipboard does not give back what xclip put there: ") + err;
}

App::App(Dialogs mode)
{
    if (mode == Dialogs::Real)
        form = std::make_unique<TForm1>(state, stores, realDialogs);
    else
        form = std::make_unique<TForm1>(state, stores, dialogs);
    realDialogs.setParent(form.get());
    form->createOtherWindows();
    // No window manager on Xvfb: place the window on the whole screen ourselves.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    form->setGeometry(screen);
    form->show();
    form->raise();
    form->activateWindow();
    if (!QTest::qWaitForWindowExposed(form.get(), 10000)) E2E_FAIL("main window never exposed");
    watcher_ = new Watcher(form.get());
    qApp->installEventFilter(watcher_);
}

void App::answerBoxes(const QString& shotName)
{
    if (!boxTimer_) {
        boxTimer_ = new QTimer(form.get());
        boxTimer_->setInterval(20);
    }
    boxTimer_->disconnect();
    QObject::connect(boxTimer_, &QTimer::timeout, form.get(), [this, shotName] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        if (box->property("e2eAnswered").toBool()) return;
        box->setProperty("e2eAnswered", true);
        boxesSeen << box->text();
        QCoreApplication::processEvents();
        box->repaint();
        test::SaveShot(form->screen()->grabWindow(0),
                       QStringLiteral("%1_%2").arg(shotName).arg(boxesSeen.size()));
        QAbstractButton* b = box->defaultButton();
        if (!b) b = box->button(QMessageBox::Ok);
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (!b) return;
        // A real click on the button; the box must close by itself.
        const QPointer<QMessageBox> guard(box);
        const QPoint at = b->mapToGlobal(b->rect().center());
        XTest::instance().motion(at + QPoint(1, 0));
        XTest::instance().motion(at);
        XTest::instance().button(true);
        XTest::instance().button(false);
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
    if (boxTimer_) boxTimer_->stop();
    qApp->removeEventFilter(watcher_);
    dialogs.answers.clear();
    form->hide();
}

QWidget* App::findWidget(const QString& name) const
{
    QList<QWidget*> roots{form.get()};
    for (QWidget* w : std::initializer_list<QWidget*>{form->Fparametres, form->FExtras, form->FAide,
                                                      form->FtraitePhoto, form->FApropos})
        if (w) roots << w;
    for (QWidget* r : roots) {
        if (r->objectName() == name) return r;
        if (QWidget* w = r->findChild<QWidget*>(name)) return w;
    }
    return nullptr;
}

bool App::visible(const QString& name) const
{
    QWidget* w = findWidget(name);
    return w && w->isVisible();
}

bool App::pointerTo(QWidget* w, QPoint pos, const QString& what)
{
    const QPoint global = w->mapToGlobal(pos);
    QWindow* window = w->window()->windowHandle();
    // A move to where the pointer already is sends nothing: step aside first.
    QList<QPoint> path{global};
    if (QCursor::pos() == global) path.prepend(global + QPoint(pos.x() > 0 ? -1 : 1, 0));
    for (const QPoint& p : path) {
        const qsizetype from = watcher_->seen.size();
        if (!XTest::instance().motion(p)) return E2E_FAIL(XTest::instance().problem());
        const auto arrived = [&] {
            for (qsizetype i = from; i < watcher_->seen.size(); ++i) {
                const auto& e = watcher_->seen[i];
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

bool App::button(bool press, QWidget* target, const QString& what)
{
    const qsizetype from = watcher_->seen.size();
    if (!XTest::instance().button(press)) return E2E_FAIL(XTest::instance().problem());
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
    const bool toggles = box && box->isCheckable();
    const bool wasChecked = toggles && box->isChecked();
    // A check box or radio button is clicked on its indicator, as a user does.
    const QPoint at =
        toggles ? QPoint(std::min(8, w->width() - 1), w->height() / 2) : w->rect().center();
    const QPointer<QWidget> guard(w);
    if (!pointerTo(w, at, name) || !button(true, w, name)) return false;
    // The release may be taken by a widget that the press has just shown or moved: what
    // counts is that the X server sends it; it goes to the widget that took the press.
    if (!button(false, w, name)) return false;
    QCoreApplication::processEvents();
    if (guard && toggles && qobject_cast<QCheckBox*>(w) && box->isChecked() == wasChecked)
        return E2E_FAIL(name + " did not toggle");
    return true;
}

bool App::hoverWorkArea(QPoint pos)
{
    WorkArea* area = form->ImgDessin;
    if (!area->isVisible()) return E2E_FAIL("the work area is hidden");
    if (!area->rect().contains(pos)) return E2E_FAIL("point outside the work area");
    return pointerTo(area, pos, QStringLiteral("the work area"));
}

bool App::clickWorkArea(QPoint pos)
{
    WorkArea* area = form->ImgDessin;
    if (!hoverWorkArea(pos) || !button(true, area, QStringLiteral("the work area")) ||
        !button(false, area, QStringLiteral("the work area")))
        return false;
    QCoreApplication::processEvents();
    return true;
}

bool App::dragOnWorkArea(QPoint from, QPoint to)
{
    WorkArea* area = form->ImgDessin;
    if (!area->rect().contains(to)) return E2E_FAIL("drag outside the work area");
    if (!hoverWorkArea(from) || !button(true, area, QStringLiteral("the work area"))) return false;
    // A few steps on the way, as a hand would, each delivered before the next.
    for (int i = 1; i <= 4; ++i)
        if (!pointerTo(area, from + (to - from) * i / 4, QStringLiteral("the work area")))
            return false;
    if (!button(false, area, QStringLiteral("the work area"))) return false;
    QCoreApplication::processEvents();
    return true;
}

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
    for (int i = int(edit->text().size()); i > 0; --i) keys << 0xff08;
    for (QChar c : text) {
        if (!c.isDigit() && c != u'-' && c != u'.' && c != u',')
            return E2E_FAIL(QStringLiteral("no key typed for \"%1\"").arg(c));
        keys << c.unicode();
    }
    if (!sendKeys(edit, keys, name)) return false;
    QCoreApplication::processEvents();
    const QString want = shown.isNull() ? text : shown;
    if (edit->text() != want)
        return E2E_FAIL(QStringLiteral("%1 holds \"%2\" after typing \"%3\" instead of \"%4\"")
                            .arg(name, edit->text(), text, want));
    return true;
}

bool App::chooseRange(int start, int end)
{
    return setTrackBar("TbMontrePoint", start) && click("LblVarDep") &&
           setTrackBar("TbMontrePoint", end) && click("LblVarFin");
}

bool App::setTrackBar(const QString& name, int position)
{
    auto* tb = find<TrackBar>(name);
    if (!tb) return E2E_FAIL("no trackbar named " + name);
    if (!tb->isVisible()) return E2E_FAIL(name + " is not visible");
    tb->setPosition(position);
    QCoreApplication::processEvents();
    if (tb->position() != position)
        return E2E_FAIL(QStringLiteral("%1 stays at %2 instead of %3")
                            .arg(name)
                            .arg(tb->position())
                            .arg(position));
    return true;
}

QImage App::screenshot(const QString& name)
{
    QCoreApplication::processEvents();
    form->repaint();
    QCoreApplication::processEvents();
    // What the X server shows, not the widget's own rendering.
    QPixmap shot = form->screen()->grabWindow(form->winId());
    if (shot.isNull()) shot = form->grab();
    if (!test::SaveShot(shot, name)) E2E_FAIL("could not save the screenshot " + name);
    return shot.toImage();
}

}  // namespace tramoline::e2e
