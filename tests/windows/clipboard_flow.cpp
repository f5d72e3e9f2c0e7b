// One whole flow of the program's main window on a real display with the system clipboard: the
// object is taken from the clipboard (put there by xclip), a curve is marked and edited, step 4
// and step 5 each save a range, and the output object goes back to the clipboard. The same
// source is built for Linux (xcb) and for Windows (run under Wine), and clipboard_flow.sh
// compares what xclip reads back from each.
//
//   clipboard_flow <sync folder>
//   clipboard_flow --dump-clipboard <file>     (Windows only)
//
// At steps 0, 3, 5 and 6 it writes <sync folder>/<step>.ready and waits for <step>.go, so the
// script can take a screenshot (and at 6 read the clipboard) while the window stays as it is.
// Any fault ends it with a message on standard error and exit status 1.
//
// Wine hands Windows text to X with each CR LF turned into LF, so xclip cannot show the bytes
// that Windows programs get. --dump-clipboard, run as a second program, writes them: the
// clipboard's text as Windows gives it to a program that asks for plain 8-bit text (CF_TEXT),
// as PTE does.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include "widgets/program_style.h"
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "dialogs/user_dialogs.h"
#include "widgets/work_area.h"
#include "widgets/widgets.h"
#include "windows/main_window.h"
#include "windows/windows.h"

using namespace tramoline;

namespace {

[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "clipboard_flow: FAIL: %s\n", qPrintable(what));
    std::fflush(stderr);
    std::_Exit(1);
}

class Flow {
public:
    explicit Flow(const QString& sync) : sync_(sync)
    {
        form_ = std::make_unique<TForm1>(state_, stores_, dialogs_);
        // The work area's size decides the output's positions: the same on both systems.
        form_->setClientSizeOverride(QSize(1550, 990));
        // A program folder of its own: a first run, whatever the real one holds.
        state_.ProgramFolder = settings_.path() + QLatin1Char('/');
        form_->createOtherWindows();
        form_->move(0, 0);
        form_->resize(1550, 1020);
        form_->show();
        form_->raise();
        form_->activateWindow();
        if (!QTest::qWaitForWindowExposed(form_.get(), 30000)) Fail("main window never exposed");
        // A first run is French, Qt's own buttons too: on Windows from the translations
        // shipped beside the program.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes);
        if (box.button(QMessageBox::Yes)->text() != QStringLiteral("&Oui"))
            Fail("Qt's buttons are not in French: " + box.button(QMessageBox::Yes)->text());
    }

    void run()
    {
        pause("0");
        click("LbSpChargerObjetPte");
        expectStep(1, "acquisition from the clipboard");

        click("LbSpCreation");
        expectStep(2, "the format");
        const int w = state_.WorkAreaWidth;
        const int h = state_.WorkAreaHeight;
        if (w < 800 || h < 450) Fail(QStringLiteral("work area of %1 x %2").arg(w).arg(h));
        const QList<QPoint> clicks = {{w * 15 / 100, h * 70 / 100}, {w * 25 / 100, h * 20 / 100},
                                      {w * 40 / 100, h * 20 / 100}, {w * 50 / 100, h * 50 / 100},
                                      {w * 60 / 100, h * 80 / 100}, {w * 75 / 100, h * 80 / 100},
                                      {w * 85 / 100, h * 30 / 100}};
        for (const QPoint& p : clicks) clickAt(form_->ImgDessin, p);
        if (state_.ControlPointCount != 7 || state_.KeyPointCount != 41)
            Fail(QStringLiteral("%1 control points, %2 key points after marking")
                     .arg(state_.ControlPointCount)
                     .arg(state_.KeyPointCount));

        click("LblStopMarquage");
        expectStep(3, "stopping the marking");
        drag(clicks[1], QPoint(w * 20 / 100, h * 8 / 100));
        pause("3");

        click("LblOKcourbe");
        expectStep(4, "confirming the curve");
        chooseRange(5, 25);
        typeInto("EdtTempsDeb", "200");
        typeInto("EdtTempsFin", "400");
        click("LblVarSave");

        click("LblParaFini");
        expectStep(5, "the times");
        chooseRange(10, 30);
        // The example's opacity is no whole number (87,5), which the opacity fields refuse.
        click("ChBxZoomX");
        typeInto("EdtZoomXfin", "62.5");
        pause("5");
        click("LblVarSave");

        click("LblParaFini");
        expectStep(6, "the parameters");
        pause("6");
    }

private:
    WorkingState state_;
    Stores stores_;
    ScriptedDialogs dialogs_;
    QTemporaryDir settings_;
    std::unique_ptr<TForm1> form_;
    QString sync_;

    QWidget* find(const QString& name) const
    {
        for (QWidget* root : {static_cast<QWidget*>(form_.get()),
                              static_cast<QWidget*>(form_->Fparametres)}) {
            if (!root) continue;
            if (QWidget* w = root->findChild<QWidget*>(name)) return w;
        }
        Fail("no widget named " + name);
    }

    void settle() const
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }

    void expectStep(int step, const char* after) const
    {
        settle();
        if (!dialogs_.shown.isEmpty())
            Fail(QStringLiteral("a message after %1: %2").arg(after, dialogs_.texts().join(" | ")));
        if (state_.CurrentStep != step)
            Fail(QStringLiteral("step %1 instead of %2 after %3")
                     .arg(state_.CurrentStep)
                     .arg(step)
                     .arg(after));
    }

    void click(const QString& name) const
    {
        QWidget* w = find(name);
        if (!w->isVisible()) Fail(name + " is hidden");
        if (!w->isEnabled()) {
            Fail(name + " is disabled");
        }
        // A check box or radio button takes a click on its indicator.
        const bool toggles = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        const QPoint at = toggles ? QPoint(std::min(8, w->width() - 1), w->height() / 2)
                                  : w->rect().center();
        clickAt(w, at);
    }

    // Mouse events go to the window, as the platform's would, and Qt finds the widget.
    static QWindow* windowOf(QWidget* w) { return w->window()->windowHandle(); }
    static QPoint inWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

    void clickAt(QWidget* w, QPoint at) const
    {
        QTest::mouseMove(windowOf(w), inWindow(w, at));
        QTest::mouseClick(windowOf(w), Qt::LeftButton, {}, inWindow(w, at));
        settle();
    }

    void drag(QPoint from, QPoint to) const
    {
        WorkArea* area = form_->ImgDessin;
        QWindow* window = windowOf(area);
        QTest::mouseMove(window, inWindow(area, from));
        QTest::mousePress(window, Qt::LeftButton, {}, inWindow(area, from));
        for (int i = 1; i <= 4; ++i) QTest::mouseMove(window, inWindow(area, from + (to - from) * i / 4));
        QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow(area, to));
        settle();
        if (QPoint(state_.ControlPoints[1].X, state_.ControlPoints[1].Y) != to)
            Fail("the handle did not follow the drag");
    }

    void typeInto(const QString& name, const QString& text) const
    {
        auto* edit = qobject_cast<QLineEdit*>(find(name));
        if (!edit || !edit->isVisible() || !edit->isEnabled()) Fail(name + " takes no text");
        clickAt(edit, edit->rect().center());
        if (!edit->hasFocus()) Fail(name + " does not take the focus from a click");
        QTest::keyClick(edit, Qt::Key_End);
        for (int i = int(edit->text().size()); i > 0; --i) QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
        QString typed = edit->text();
        typed.replace(QLatin1Char(','), QLatin1Char('.'));
        if (typed != text)
            Fail(QStringLiteral("%1 holds \"%2\" after typing \"%3\"").arg(name, edit->text(), text));
    }

    void chooseRange(int start, int end) const
    {
        auto* track = qobject_cast<TrackBar*>(find(QStringLiteral("TbMontrePoint")));
        if (!track) Fail("TbMontrePoint is no trackbar");
        track->setPosition(start);
        click("LblVarDep");
        track->setPosition(end);
        click("LblVarFin");
    }

    // Lets the script look at the window (and read the clipboard) before going on.
    void pause(const QString& step) const
    {
        settle();
        form_->repaint();
        settle();
        QFile ready(QDir(sync_).filePath(step + QStringLiteral(".ready")));
        if (!ready.open(QIODevice::WriteOnly)) Fail("cannot write " + ready.fileName());
        ready.close();
        const QString go = QDir(sync_).filePath(step + QStringLiteral(".go"));
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(go)) {
            if (waited.elapsed() > 120000) Fail("no go for step " + step);
            QTest::qWait(50);
        }
    }
};

}  // namespace

#ifdef Q_OS_WIN
int DumpClipboard(const char* path)
{
    if (!OpenClipboard(nullptr)) Fail("OpenClipboard failed");
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    if (!text) {
        CloseClipboard();
        Fail("no text on the clipboard");
    }
    const QByteArray bytes(text);  // CF_TEXT ends at its NUL
    GlobalUnlock(data);
    CloseClipboard();
    QFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        Fail("cannot write " + out.fileName());
    return 0;
}
#endif

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    if (argc == 3 && qstrcmp(argv[1], "--dump-clipboard") == 0) return DumpClipboard(argv[2]);
#endif
    QApplication app(argc, argv);
    tramoline::InstallProgramStyle();
    QApplication::setApplicationName(QStringLiteral("Tramoline"));
    if (argc != 2) Fail("usage: clipboard_flow <sync folder>");
    Flow flow(QString::fromLocal8Bit(argv[1]));
    flow.run();
    std::printf("clipboard_flow: the output object is on the clipboard\n");
    return 0;
}
