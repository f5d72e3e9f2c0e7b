#include "e2e_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "widgets.h"
#include "windows.h"
#include "work_area.h"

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

// Remembers the mouse moves that reach the work area.
class MoveWatcher : public QObject {
public:
    MoveWatcher(QPoint* last, int* count, QObject* parent)
        : QObject(parent), last_(last), count_(count)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseMove) {
            *last_ = static_cast<QMouseEvent*>(e)->position().toPoint();
            ++*count_;
        }
        return false;
    }

private:
    QPoint* last_;
    int* count_;
};

}  // namespace

QString CheckEnvironment()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral(
                   "the end-to-end suite needs the xcb platform on an X server, not "
                   "\"%1\": run it through ctest (tests/e2e/run_e2e.sh starts Xvfb)")
            .arg(QGuiApplication::platformName());
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("DISPLAY is not set: no X server to run on");
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        return QStringLiteral(
            "xclip not found: install the Debian package xclip "
            "(bash scripts/install-deps.sh)");
    return {};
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
    QString err;
    for (int attempt = 0; attempt < 50; ++attempt) {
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
    moveWatcher_ = new MoveWatcher(&lastMove_, &moves_, form.get());
    form->ImgDessin->installEventFilter(moveWatcher_);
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
        const QString path =
            OutputDir() + QStringLiteral("/%1_%2.png").arg(shotName).arg(boxesSeen.size());
        form->screen()->grabWindow(0).save(path);
        QAbstractButton* b = box->defaultButton();
        if (!b) b = box->button(QMessageBox::Ok);
        if (!b && !box->buttons().isEmpty()) b = box->buttons().first();
        if (b) QTest::mouseClick(b, Qt::LeftButton);
    });
    boxTimer_->start();
}

App::~App()
{
    if (boxTimer_) boxTimer_->stop();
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
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    if (toggles && qobject_cast<QCheckBox*>(w) && box->isChecked() == wasChecked)
        return E2E_FAIL(name + " did not toggle");
    return true;
}

bool App::hoverWorkArea(QPoint pos)
{
    WorkArea* area = form->ImgDessin;
    if (!area->isVisible()) return E2E_FAIL("the work area is hidden");
    if (!area->rect().contains(pos)) return E2E_FAIL("point outside the work area");
    // A warp to where the pointer already is sends no motion: step aside first.
    if (QCursor::pos() == area->mapToGlobal(pos)) {
        const QPoint aside = pos + QPoint(pos.x() > 0 ? -1 : 1, 0);
        const int n = moves_;
        QTest::mouseMove(area, aside);
        if (!QTest::qWaitFor([&] { return moves_ > n && lastMove_ == aside; }, 3000))
            return E2E_FAIL("the X server did not move the pointer aside");
    }
    const int before = moves_;
    QTest::mouseMove(area, pos);
    // The warp comes back from the X server as a real motion event.
    if (!QTest::qWaitFor([&] { return moves_ > before && lastMove_ == pos; }, 3000))
        return E2E_FAIL(QStringLiteral("the X server did not move the pointer to %1,%2")
                            .arg(pos.x())
                            .arg(pos.y()));
    return true;
}

bool App::clickWorkArea(QPoint pos)
{
    if (!hoverWorkArea(pos)) return false;
    QTest::mouseClick(form->ImgDessin, Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
    return true;
}

bool App::dragOnWorkArea(QPoint from, QPoint to)
{
    if (!hoverWorkArea(from)) return false;
    WorkArea* area = form->ImgDessin;
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    // A few steps on the way, as a hand would.
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(area, from + (to - from) * i / 4);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    return true;
}

bool App::typeInto(const QString& name, const QString& text)
{
    auto* edit = find<QLineEdit>(name);
    if (!edit) return E2E_FAIL("no line edit named " + name);
    if (!edit->isVisible()) return E2E_FAIL(name + " is not visible");
    if (!edit->isEnabled()) return E2E_FAIL(name + " is disabled");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    for (int i = int(edit->text().size()); i > 0; --i) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QCoreApplication::processEvents();
    if (edit->text() != text)
        return E2E_FAIL(
            QStringLiteral("%1 holds \"%2\" after typing \"%3\"").arg(name, edit->text(), text));
    return true;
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

QString App::screenshot(const QString& name)
{
    QCoreApplication::processEvents();
    form->repaint();
    QCoreApplication::processEvents();
    // What the X server shows, not the widget's own rendering.
    QPixmap shot = form->screen()->grabWindow(form->winId());
    if (shot.isNull()) shot = form->grab();
    const QString path = OutputDir() + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!shot.save(path)) E2E_FAIL("could not save " + path);
    return path;
}

}  // namespace tramoline::e2e
