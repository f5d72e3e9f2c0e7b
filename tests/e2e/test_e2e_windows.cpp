// End to end on a real X server, around the main flow: the groups in the second window with the
// settings file that puts them there and Ctrl+W typed on the X keyboard, and the preview of the
// motion scrubbed and played with the X mouse. Each flow gives the same output object, byte for
// byte, as the plain main flow in the main window.
//
// Each test function is one flow; CTest runs each in its own Xvfb (tests/e2e/run_e2e.sh).

#include "e2e_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QSlider>
#include "widgets/program_style.h"
#include <QToolButton>

#include <functional>

#include "number_text.h"
#include "timing.h"
#include "widgets/preview_bar.h"
#include "widgets/preview_player.h"
#include "widgets/widgets.h"
#include "windows/windows.h"
#include "widgets/work_area.h"

using namespace tramoline;
using namespace tramoline::e2e;

// Stops the test function at the first failed step.
#define STEP(expr)                                         \
    do {                                                   \
        if (!(expr) || QTest::currentTestFailed()) {       \
            if (!QTest::currentTestFailed()) QFAIL(#expr); \
            return;                                        \
        }                                                  \
    } while (0)

// The same inside a function that returns whether it went through.
#define CHECK(expr)                                                                   \
    do {                                                                              \
        if (!(expr) || QTest::currentTestFailed()) {                                  \
            if (!QTest::currentTestFailed()) QTest::qFail(#expr, __FILE__, __LINE__); \
            return false;                                                             \
        }                                                                             \
    } while (0)

namespace {

constexpr unsigned long kKeyW = 0x77;  // XK_w
constexpr unsigned long kKeyZ = 0x7a;  // XK_z
constexpr int kFirstTime = 1500;       // block 1's time, from the slide's beginning
constexpr int kSpeedOffset = 500;      // the speed list's first time minus kFirstTime
constexpr int kKeyPoints = 41;

// An image as PTE copies it, with three key points (written from the format).
QStringList HostObject()
{
    QStringList out{QStringLiteral("[PicturesToExe-Objects]"),
                    QStringLiteral("object Image1:Image"),
                    QStringLiteral("  Name=Ballon rouge"),
                    QStringLiteral("  FileName=<images>\\ballon.png"),
                    QStringLiteral("  Width=400"),
                    QStringLiteral("  Height=300")};
    const int t = kFirstTime + kSpeedOffset;
    const QString speed =
        QStringLiteral("3;%1;%2;%3;1;0;2;0;1;0;1;").arg(t).arg(t + 2000).arg(t + 4000);
    out << QStringLiteral("  PanSpeed=") + speed << QStringLiteral("  RotateSpeed=") + speed
        << QStringLiteral("  ZoomSpeed=") + speed << QStringLiteral("  Visible=True")
        << QStringLiteral("  Shadow=False");
    const char* positions[] = {"-50,-20", "0,0", "50,20"};
    for (int k = 0; k < 3; ++k)
        out << QStringLiteral("  object KeyPoint%1:KeyPoint").arg(k + 1)
            << QStringLiteral("    Time=%1").arg(kFirstTime + 2000 * k)
            << QStringLiteral("    Origin=SlideBegin") << QStringLiteral("    Opacity=100")
            << QStringLiteral("    Angle=15") << QStringLiteral("    ScaleX=100")
            << QStringLiteral("    ScaleY=100")
            << QStringLiteral("    Position=") + QLatin1String(positions[k])
            << QStringLiteral("    CenterPos=0,0") << QStringLiteral("    AngleX=5")
            << QStringLiteral("    AngleY=-5") << QStringLiteral("    ZPos=10")
            << QStringLiteral("  end");
    return out << QStringLiteral("  ReplaceWith=") << QStringLiteral("end");
}

// The delays of the main flow: 5500 div 41 apart, key points 5 to 25 from 200 to 400 ms.
QList<int> FlowDelays()
{
    QList<int> d(kKeyPoints, 5500 / kKeyPoints);
    d[0] = kFirstTime;
    for (int k = 5; k <= 25; ++k) d[k] = 200 + 10 * (k - 5);
    return d;
}

QList<int> FlowTimes()
{
    QList<int> out;
    int t = 0;
    for (int d : FlowDelays()) out << (t += d);
    return out;
}

// The output object of the main flow, as worked out from its steps: the host's own lines, the
// speed lists of the key point times, and per block its time, the opacity 100 to 20 and both
// zooms 100 to 62.5 over key points 10 to 30, and its place in percent of the work area from
// the centre (the key points' pixels, which the main flow checks against the clicks).
QByteArray ExpectedOutput(const WorkingState& s)
{
    const QList<int> times = FlowTimes();
    QStringList host = HostObject();
    QStringList out = host.mid(0, 6);
    QString speed = QString::number(kKeyPoints) + QLatin1Char(';');
    for (int t : times) speed += QString::number(t + kSpeedOffset) + QLatin1Char(';');
    speed += QStringLiteral("1;0;%1;0;1;0;1;").arg(kKeyPoints - 1);
    out << QStringLiteral("  PanSpeed=") + speed << QStringLiteral("  RotateSpeed=") + speed
        << QStringLiteral("  ZoomSpeed=") + speed << host[9] << host[10];
    const int w = s.WorkAreaWidth, h = s.WorkAreaHeight;
    for (int k = 0; k < kKeyPoints; ++k) {
        QString opacity = QStringLiteral("100"), scale = QStringLiteral("100");
        if (k >= 10 && k <= 30) {
            opacity = QString::number(100 - 4 * (k - 10));
            scale = FormatNumber(100 - 1.875L * (k - 10));
        }
        const KeyPointPixel& p = s.KeyPointPixels[std::size_t(k)];
        const QString position = FormatNumber((p.X - w / 2) * (100.0 / (w / 2.0))) +
                                 QLatin1Char(',') +
                                 FormatNumber((p.Y - h / 2) * (100.0 / (h / 2.0)));
        out << QStringLiteral("  object KeyPoint%1:KeyPoint").arg(k + 1)
            << QStringLiteral("    Time=%1").arg(times[k])
            << QStringLiteral("    Origin=SlideBegin") << QStringLiteral("    Opacity=") + opacity
            << QStringLiteral("    Angle=15") << QStringLiteral("    ScaleX=") + scale
            << QStringLiteral("    ScaleY=") + scale << QStringLiteral("    Position=") + position
            << QStringLiteral("    CenterPos=0,0") << QStringLiteral("    AngleX=5")
            << QStringLiteral("    AngleY=-5") << QStringLiteral("    ZPos=10")
            << QStringLiteral("  end");
    }
    out << host.mid(host.size() - 2);
    return JoinCrLf(out);
}

// Two clipboard texts line by line, so a failure names the first line that differs.
bool SameText(const QByteArray& got, const QByteArray& want, const QString& what)
{
    const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
    for (qsizetype i = 0; i < std::min(g.size(), w.size()); ++i)
        if (g[i] != w[i]) {
            QTest::qFail(qPrintable(QStringLiteral("line %1 %2:\n  got:  %3\n  want: %4")
                                        .arg(i + 1)
                                        .arg(what, QString::fromUtf8(g[i]).trimmed(),
                                             QString::fromUtf8(w[i]).trimmed())),
                         __FILE__, __LINE__);
            return false;
        }
    if (g.size() != w.size()) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("%1: %2 lines instead of %3").arg(what).arg(g.size()).arg(w.size())),
            __FILE__, __LINE__);
        return false;
    }
    return true;
}

// What a run of the main flow lets its caller do on the way. Each returns false on a failure.
struct FlowHooks {
    // Right after a step was entered (1 to 6).
    std::function<bool(int)> entered = [](int) { return true; };
    // Before clicks on the main window's own controls and its work area, and before clicks on
    // the groups.
    std::function<bool()> toMainWindow = [] { return true; };
    std::function<bool()> toGroups = [] { return true; };
    // After the step's own work: the handle dragged in step 3, the range of step 4 or 5 saved
    // with "Enregistrer".
    std::function<bool(int)> worked = [](int) { return true; };
};

// The main flow of test_e2e's mainFlow: acquisition, a curve of two parts in seven clicks, its
// first handle dragged, a time range in step 4, opacity and zoom in step 5, the output object
// read back from the clipboard in step 6.
bool RunMainFlow(App& app, const FlowHooks& hooks, QByteArray* output)
{
    WorkingState& s = app.state;
    const QString setErr = XclipSet(JoinCrLf(HostObject()));
    if (!setErr.isEmpty()) {
        QTest::qFail(qPrintable(setErr), __FILE__, __LINE__);
        return false;
    }
    CHECK(hooks.toMainWindow());
    CHECK(app.click("LbSpChargerObjetPte"));
    CHECK(s.CurrentStep == 1);
    CHECK(hooks.entered(1));
    CHECK(hooks.toMainWindow());
    CHECK(app.click("LbSpCreation"));
    CHECK(s.CurrentStep == 2);
    CHECK(hooks.entered(2));
    const int w = s.WorkAreaWidth, h = s.WorkAreaHeight;
    const QList<QPoint> clicks = {{w * 15 / 100, h * 70 / 100}, {w * 25 / 100, h * 20 / 100},
                                  {w * 40 / 100, h * 20 / 100}, {w * 50 / 100, h * 50 / 100},
                                  {w * 60 / 100, h * 80 / 100}, {w * 75 / 100, h * 80 / 100},
                                  {w * 85 / 100, h * 30 / 100}};
    CHECK(hooks.toMainWindow());
    for (const QPoint& p : clicks) CHECK(app.clickWorkArea(p));
    CHECK(s.ControlPointCount == 7 && s.KeyPointCount == kKeyPoints);
    CHECK(hooks.toGroups());
    CHECK(app.click("LblStopMarquage"));
    CHECK(s.CurrentStep == 3);
    CHECK(hooks.entered(3));
    CHECK(hooks.toMainWindow());
    const QPoint handle(w * 20 / 100, h * 8 / 100);
    CHECK(app.dragOnWorkArea(clicks[1], handle));
    CHECK(QPoint(s.ControlPoints[1].X, s.ControlPoints[1].Y) == handle);
    CHECK(hooks.worked(3));
    CHECK(hooks.toGroups());
    CHECK(app.click("LblOKcourbe"));
    CHECK(s.CurrentStep == 4);
    CHECK(hooks.entered(4));
    CHECK(hooks.toGroups());
    CHECK(app.chooseRange(5, 25));
    CHECK(app.typeInto("EdtTempsDeb", "200"));
    CHECK(app.typeInto("EdtTempsFin", "400"));
    CHECK(app.click("LblVarSave"));
    CHECK(hooks.worked(4));
    const QList<int> delays = FlowDelays();
    for (int k = 0; k < kKeyPoints; ++k) CHECK(s.KeyPointTimes[std::size_t(k)][0] == delays[k]);
    CHECK(app.click("LblParaFini"));
    CHECK(s.CurrentStep == 5);
    CHECK(hooks.entered(5));
    CHECK(hooks.toGroups());
    CHECK(app.chooseRange(10, 30));
    CHECK(app.click("ChbxOpacite"));
    CHECK(app.typeInto("EdtOpaFin", "20"));
    CHECK(app.click("ChBxZoomX"));
    CHECK(app.typeInto("EdtZoomXfin", "62.5", "62,5"));
    CHECK(app.click("LblVarSave"));
    CHECK(s.Parameters.RangeRecordCount == 1);
    CHECK(hooks.worked(5));
    CHECK(app.click("LblParaFini"));
    CHECK(s.CurrentStep == 6);
    if (!app.dialogs.shown.isEmpty()) {
        QTest::qFail(qPrintable("messages on the way: " + app.dialogs.texts().join(" | ")),
                     __FILE__, __LINE__);
        return false;
    }
    QString readErr;
    const auto out = XclipGet(&readErr);
    if (!out) {
        QTest::qFail(qPrintable(readErr), __FILE__, __LINE__);
        return false;
    }
    *output = *out;
    CHECK(hooks.entered(6));
    return true;
}

// The groups that show in their window, among kGroups.
QStringList ShownGroups(App& app);

// The plain main flow in the main window; its output against the one worked out by hand. The
// groups that show after the work of steps 3 to 5 go into `shown`, by step.
bool ReferenceRun(App& app, QByteArray* output, QSize* workArea,
                  QMap<int, QStringList>* shown = nullptr)
{
    CHECK(!QTest::currentTestFailed());
    FlowHooks hooks;
    hooks.worked = [&](int step) {
        if (shown) (*shown)[step] = ShownGroups(app);
        return true;
    };
    CHECK(RunMainFlow(app, hooks, output));
    CHECK(SameText(*output, ExpectedOutput(app.state), "of the main flow's output"));
    *workArea = QSize(app.state.WorkAreaWidth, app.state.WorkAreaHeight);
    return true;
}

QString Name(const QWidget* w)
{
    return w ? w->objectName() : QStringLiteral("no window");
}

// "Nothing overlaps, nothing is cut": in `window`, what the visible hosts of the groups show
// lies inside it, the hosts lie apart from each other (their frames may share up to two pixels, as
// their places are given), and every visible control lies inside its parent.
bool LaidOutCleanly(QWidget* window, const QStringList& hosts)
{
    QList<QPair<QString, QRect>> shown;
    for (const QString& name : hosts) {
        auto* w = window->findChild<QWidget*>(name);
        CHECK(w);
        if (!w->isVisibleTo(window)) continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        // What the host shows: a host may stand out of the window by its empty border.
        QRect content;
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (c->isVisibleTo(window)) content |= QRect(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!window->rect().contains(content)) {
            QTest::qFail(qPrintable(QStringLiteral("%1 (%2,%3 %4x%5) goes beyond %6")
                                        .arg(name)
                                        .arg(content.x())
                                        .arg(content.y())
                                        .arg(content.width())
                                        .arg(content.height())
                                        .arg(window->objectName())),
                         __FILE__, __LINE__);
            return false;
        }
        for (const auto& [other, o] : shown) {
            const QRect both = r & o;
            if (both.width() > 2 && both.height() > 2) {
                QTest::qFail(qPrintable(QStringLiteral("%1 and %2 overlap in %3")
                                            .arg(name, other, window->objectName())),
                             __FILE__, __LINE__);
                return false;
            }
        }
        shown << qMakePair(name, r);
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(window) || !c->parentWidget() || c->isWindow()) continue;
            if (!(c->inherits("QAbstractButton") || c->inherits("QLabel") ||
                  c->inherits("QLineEdit") || c->inherits("QAbstractSlider") ||
                  c->inherits("QComboBox")))
                continue;
            if (!c->parentWidget()->rect().contains(c->geometry())) {
                QTest::qFail(qPrintable(QStringLiteral("%1 is cut by %2 in %3")
                                            .arg(c->objectName(), c->parentWidget()->objectName(),
                                                 window->objectName())),
                             __FILE__, __LINE__);
                return false;
            }
        }
    }
    CHECK(!shown.isEmpty());
    return true;
}

const QStringList kSecondWindowHosts = {
    "PnlDockParasDest",  "PnlDockDestEtapes",    "PnlDockFondDest",
    "PnlDockOKtoutDest", "PnlDockAffichageDest", "PnlDockPointsSurCourbeDest",
    "PnlDockAideDest",   "PnlDockDestExtras",    "PnlDockPreview"};

// The eight groups, the parameters group in its two parts, and the hosts they are in.
struct GroupPlace {
    const char* group;
    const char* mainHost;
    const char* secondHost;
};
const GroupPlace kGroups[] = {
    {"GbxParaSurQuoi", "PnlPourDockGbxPara", "PnlDockTemps"},
    {"PnlLePoint", "PnlPourDockLePoint", "PnlDockLePoint"},
    {"PnRefaire", "PnlDockOrgEtapes", "PnlDockDestEtapes"},
    {"PnlFondEtCourbe", "PnlDockFondOrg", "PnlDockFondDest"},
    {"PnlOKtout", "PnlDockOKtoutOrg", "PnlDockOKtoutDest"},
    {"GbxAffichage", "PnlDockAffichageOrg", "PnlDockAffichageDest"},
    {"PnlPointsSurCourbe", "PnlDockPointsSurCourbeOrg", "PnlDockPointsSurCourbeDest"},
    {"PnlAide", "PnlDockAideOrg", "PnlDockAideDest"},
    {"PnlExtras", "PnlDockOrgExtras", "PnlDockDestExtras"},
};

QStringList ShownGroups(App& app)
{
    QStringList out;
    // Within its window: the second window may be put away for a moment.
    for (const GroupPlace& g : kGroups)
        if (QWidget* w = app.find(g.group); w && w->isVisibleTo(w->window()))
            out << QLatin1String(g.group);
    return out;
}

// Every group in the hosts of the second window (`second`) or of the main window.
bool GroupsIn(App& app, bool second)
{
    for (const GroupPlace& g : kGroups) {
        QWidget* w = app.find(g.group);
        CHECK(w);
        const QString want = QLatin1String(second ? g.secondHost : g.mainHost);
        if (w->parentWidget()->objectName() != want) {
            QTest::qFail(qPrintable(QStringLiteral("%1 is in %2, not in %3")
                                        .arg(g.group, w->parentWidget()->objectName(), want)),
                         __FILE__, __LINE__);
            return false;
        }
        CHECK(w->window() == (second ? static_cast<QWidget*>(app.form->Fparametres)
                                     : static_cast<QWidget*>(app.form.get())));
    }
    return true;
}

// Where the preview's object stands at `t` ms of the main flow, worked out here: the key points'
// pixels at their times, linearly in between, the first before the first key point.
QPointF CentreAt(const WorkingState& s, int t)
{
    const QList<int> times = FlowTimes();
    const auto at = [&](int k) {
        const KeyPointPixel& p = s.KeyPointPixels[std::size_t(k)];
        return QPointF(p.X, p.Y);
    };
    if (t <= times[0]) return at(0);
    for (int k = 0; k + 1 < kKeyPoints; ++k)
        if (t < times[k + 1]) {
            const double f = double(t - times[k]) / double(times[k + 1] - times[k]);
            return at(k) + (at(k + 1) - at(k)) * f;
        }
    return at(kKeyPoints - 1);
}

// The centre of the pixels of the object's own colour (PreviewObjectColour at full opacity)
// in the work area of a screenshot of the main window; their number in `count`.
QPointF ObjectCentre(const QImage& shot, const QRect& area, int* count)
{
    const QRgb fill = qRgb(0xE0, 0x70, 0x20);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == (fill & 0xFFFFFF)) {
                sx += x - area.left();
                sy += y - area.top();
                ++n;
            }
    *count = n;
    return n ? QPointF(sx / n, sy / n) : QPointF();
}

// The preview played with the bar's button until it ends by itself: the time label moves on
// the way (at least three times seen) and never back, and ends at the whole length.
bool PlayToEnd(App& app, const QString& what)
{
    PreviewBar* bar = app.form->PnlPreview;
    QLabel* label = bar->LblPreviewTime;
    CHECK(!bar->isPlaying());
    const int length = bar->duration();
    CHECK(length > 0);
    QStringList shown{label->text()};
    int last = -1;
    bool backwards = false;
    CHECK(app.click("BtnPreviewPlay"));
    CHECK(bar->isPlaying());
    CHECK(bar->BtnPreviewPlay->text() == QStringLiteral("Pause"));
    const bool ended = QTest::qWaitFor(
        [&] {
            if (label->text() != shown.last()) shown << label->text();
            if (bar->time() < last) backwards = true;
            last = bar->time();
            return !bar->isPlaying();
        },
        60000);
    if (!ended || backwards || shown.size() < 4) {
        QTest::qFail(qPrintable(QStringLiteral("%1: the preview %2; the time shown: %3")
                                    .arg(what,
                                         !ended      ? QStringLiteral("did not end")
                                         : backwards ? QStringLiteral("went back")
                                                     : QStringLiteral("hardly moved"),
                                         shown.join(QStringLiteral(" | ")))),
                     __FILE__, __LINE__);
        return false;
    }
    CHECK(bar->time() == length);
    CHECK(label->text() ==
          DurationText(length).trimmed() + QStringLiteral(" / ") + DurationText(length).trimmed());
    CHECK(bar->BtnPreviewPlay->text() == QStringLiteral("Lecture"));
    return true;
}

// The main window's work area, grabbed from the X server as `shot`, shows the object where the
// course is at `reached` ms.
bool ObjectStandsAt(App& app, int reached, const QString& shot)
{
    QWidget* area = app.find("ImgDessin");
    const QRect r(area->mapTo(app.form.get(), QPoint(0, 0)), area->size());
    const QImage seenShot = app.screenshot(shot);
    int pixels = 0;
    const QPointF seen = ObjectCentre(seenShot, r, &pixels);
    const QPointF want = CentreAt(app.state, reached);
    if (pixels < 5000 || QLineF(seen, want).length() > 4) {
        QTest::qFail(qPrintable(QStringLiteral("at %1 ms the object stands at %2,%3 (%4 pixels of "
                                               "its colour), the course at %5,%6")
                                    .arg(reached)
                                    .arg(seen.x(), 0, 'f', 1)
                                    .arg(seen.y(), 0, 'f', 1)
                                    .arg(pixels)
                                    .arg(want.x(), 0, 'f', 1)
                                    .arg(want.y(), 0, 'f', 1)),
                     __FILE__, __LINE__);
        return false;
    }
    return true;
}

// The preview's slider dragged with the X pointer to about `target` ms: the bar shows the time
// reached (in `time`), and unless `shotName` is empty the object stands where the course is
// then.
bool ScrubTo(App& app, int target, const QString& shotName, int* time = nullptr)
{
    PreviewBar* bar = app.form->PnlPreview;
    int reached = -1;
    CHECK(app.dragSlider("TbPreviewTime", target, &reached));
    // A pixel of the slider is about 50 ms.
    if (std::abs(reached - target) > 150) {
        QTest::qFail(
            qPrintable(
                QStringLiteral("the slider reached %1 ms for %2 ms").arg(reached).arg(target)),
            __FILE__, __LINE__);
        return false;
    }
    CHECK(!bar->isPlaying());
    CHECK(bar->time() == reached);
    CHECK(bar->LblPreviewTime->text() == DurationText(reached).trimmed() + QStringLiteral(" / ") +
                                             DurationText(bar->duration()).trimmed());
    if (time) *time = reached;
    return !shotName.isEmpty() ? ObjectStandsAt(app, reached, shotName) : true;
}

}  // namespace

class TestEndToEndWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString problem = CheckEnvironment();
        if (!problem.isEmpty()) QFAIL(qPrintable(problem));
        tramoline::InstallProgramStyle();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void secondWindow();
    void preview();
    void undoOfAWipe();
};

void TestEndToEndWindows::secondWindow()
{
    // The reference: the main flow on a first run, in a main window filling the screen.
    QByteArray reference;
    QSize workArea;
    QMap<int, QStringList> shownThere;
    {
        App app(App::Start{});
        STEP(ReferenceRun(app, &reference, &workArea, &shownThere));
        QVERIFY(!app.form->Fparametres->isVisible());
        QVERIFY(!app.form->VoirF2->isEnabled());
    }

    // The settings file puts the groups in the second window, at a place of its own. With the
    // groups there, the work area takes the client width: a main window as wide as the
    // reference's work area gives the same work area, so the same clicks give the same curve.
    const QPoint place(560, 100);
    const QByteArray ini = QByteArrayLiteral(
        "[positionF2]\r\nPosLeft=560\r\nPosTop=100\r\n"
        "[F1seule]\r\nTravauxSurF1=0\r\n");
    App app(App::Start{App::Dialogs::Scripted, ini, QRect(0, 0, workArea.width(), 1080)});
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    TFparametres* second = app.form->Fparametres;
    QVERIFY(second->isVisible());
    STEP(GroupsIn(app, true));
    QCOMPARE(second->pos(), place);
    QCOMPARE(second->size(), QSize(1325, 912));
    QCOMPARE(int(s.WorkOnMainWindowOnly), 0);
    QVERIFY(app.form->Parametres->isChecked());
    QVERIFY(app.form->VoirF2->isEnabled());
    QCOMPARE(app.activeWindow(), static_cast<QWidget*>(app.form.get()));

    // Ctrl+W on the X keyboard, in the window that has the keyboard. The second window's flag
    // says what it does: set (the window was shown and has not been left since), the window
    // hides; clear, it shows, on top and active.
    int presses = 0;
    QStringList seen;
    // The second window shown by the program and not active since.
    bool untouched = true;
    const auto controlW = [&]() -> bool {
        const bool flag = s.Dock.SecondWindowActive != 0;
        const bool wasShown = second->isVisible();
        QWidget* before = app.activeWindow();
        QWidget* took = nullptr;
        CHECK(app.typeKey(kKeyW, true, &took));
        ++presses;
        seen << QStringLiteral("%1 in %2 (active %3, keyboard %6, flag %4): %5")
                    .arg(presses)
                    .arg(Name(took), Name(before))
                    .arg(int(flag))
                    .arg(second->isVisible() ? "shown" : "hidden")
                    .arg(QGuiApplication::focusWindow()
                             ? QGuiApplication::focusWindow()->objectName()
                             : QStringLiteral("none"));
        // Typed in the second window, Ctrl+W hides it; in the main window it shows it, but
        // when the program itself has shown the second window (at start, from the menu)
        // without giving it the keyboard: not left yet, it hides.
        CHECK(took == second || took == app.form.get());
        // Without a window manager Qt may hand the keys to the second window just hidden,
        // which then still holds Qt's keyboard focus: those were typed outside it.
        const bool inSecond = took == second && wasShown;
        if (!(untouched ? !inSecond && flag : flag == inSecond)) {
            QTest::qFail(qPrintable("Ctrl+W typed in a window did not do what it does there: " +
                                    seen.last()),
                         __FILE__, __LINE__);
            return false;
        }
        if (flag) {
            if (second->isVisible()) {
                QTest::qFail(qPrintable("Ctrl+W left the second window shown: " + seen.last()),
                             __FILE__, __LINE__);
                return false;
            }
            CHECK(s.Dock.SecondWindowActive == 0);
            // Where it was, kept for its next showing.
            CHECK(QPoint(s.Dock.SecondWindowLeft, s.Dock.SecondWindowTop) == place);
        } else {
            if (!QTest::qWaitForWindowActive(second, 10000)) {
                QTest::qFail(qPrintable("Ctrl+W did not bring up the second window: " +
                                        seen.last() + (wasShown ? " (it was shown)" : "")),
                             __FILE__, __LINE__);
                return false;
            }
            CHECK(second->pos() == place);
            CHECK(s.Dock.SecondWindowActive == 1);
        }
        untouched = false;
        return true;
    };
    // Twice: shown again when the flag was set (hidden, then shown), otherwise hidden again
    // (shown, then hidden: shown, it is the active one).
    const auto twice = [&]() -> bool {
        const bool flag = s.Dock.SecondWindowActive != 0;
        CHECK(controlW());
        CHECK(second->isVisible() == !flag);
        CHECK(controlW());
        CHECK(second->isVisible() == flag);
        return true;
    };

    // At start the main window has the keyboard, and the second window has not been left:
    // Ctrl+W in the main window hides it, and the second one shows it on top and active.
    STEP(controlW());
    QVERIFY(!second->isVisible());
    STEP(controlW());
    QVERIFY(second->isVisible());
    // The X server hands the keyboard over in its own time: a loaded machine takes longer.
    (void)QTest::qWaitFor([&] { return app.activeWindow() == second; }, 5000);
    QCOMPARE(app.activeWindow(), static_cast<QWidget*>(second));

    FlowHooks hooks;
    // The second window covers the middle of the main window: Ctrl+W puts it away while the
    // main window is used, and brings it back for the groups.
    hooks.toMainWindow = [&]() -> bool {
        if (second->isVisible()) CHECK(controlW());
        return !second->isVisible();
    };
    hooks.toGroups = [&]() -> bool {
        if (!second->isVisible()) CHECK(controlW());
        CHECK(app.giveKeyboard(second));
        return second->isVisible();
    };
    hooks.entered = [&](int step) -> bool {
        CHECK(GroupsIn(app, true));
        CHECK(twice());
        CHECK(GroupsIn(app, true));
        // The parameter host shows in steps 4 and 5 only; the preview from step 4 on, in the
        // second window with the groups.
        CHECK(app.find("PnlDockParasDest")->isVisibleTo(second) == (step == 4 || step == 5));
        CHECK(app.form->PnlDockPreview->window() == second);
        CHECK(app.form->PnlDockPreview->isVisibleTo(second) == (step >= 4));
        if (step == 5) {
            // The preview's bar in the second window moves the object on the main window's
            // work area, seen once the second window is put away.
            CHECK(app.form->PnlPreview->duration() == FlowTimes().last());
            int reached = -1;
            CHECK(ScrubTo(app, FlowTimes()[20], QString(), &reached));
            CHECK(hooks.toMainWindow());
            CHECK(ObjectStandsAt(app, reached, "windows_step5_preview"));
            CHECK(hooks.toGroups());
        }
        if (step == 4) {
            // "Ouvrir une seconde fenêtre" twice: every group back in the main window with the
            // time panel shown, then in the second window again, which shows.
            CHECK(hooks.toMainWindow());
            CHECK(app.clickMenuItem("Options", "Parametres"));
            CHECK(GroupsIn(app, false));
            CHECK(!second->isVisible());
            CHECK(s.WorkOnMainWindowOnly == 1);
            CHECK(!app.form->Parametres->isChecked());
            CHECK(!app.form->VoirF2->isEnabled());
            CHECK(app.visible("PnlDockParasOrg") && app.visible("GbxParaSurQuoi") &&
                  app.visible("PnlLePoint"));
            CHECK(!app.visible("PnlDockParasDest"));
            QWidget* paras = app.find("PnlDockParasOrg");
            CHECK(app.form->Client->rect().contains(
                QRect(paras->mapTo(app.form->Client, QPoint(0, 0)), paras->size())));
            // Moved after the work area was built: the work area stays as it was.
            CHECK(QSize(s.WorkAreaWidth, s.WorkAreaHeight) == workArea);
            CHECK(app.form->PnlDockPreview->window() == app.form.get());
            CHECK(app.visible("PnlPreview"));
            app.screenshot("windows_step4_groups_back");
            {
                // The preview's bar must still be there to use, within the window and as wide
                // as its controls need.
                QWidget* dock = app.form->PnlDockPreview;
                const QRect r = dock->geometry();
                const int needed = app.form->PnlPreview->minimumSizeHint().width();
                const bool usable = app.form->Client->rect().contains(r) && r.width() >= needed;
                QTest::qVerify(
                    usable, "usable",
                    qPrintable(
                        QStringLiteral("the preview's bar at %1,%2 %3x%4 in a client of %5x%6, "
                                       "its controls need %7 pixels")
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height())
                            .arg(app.form->Client->width())
                            .arg(app.form->Client->height())
                            .arg(needed)),
                    __FILE__, __LINE__);
            }
            // Ctrl+W does nothing while the groups are in the main window.
            QWidget* took = nullptr;
            CHECK(app.typeKey(kKeyW, true, &took));
            CHECK(!second->isVisible());
            CHECK(app.clickMenuItem("Options", "Parametres"));
            CHECK(GroupsIn(app, true));
            CHECK(second->isVisible());
            CHECK(QTest::qWaitForWindowExposed(second, 10000));
            CHECK(app.form->Parametres->isChecked());
            CHECK(app.form->VoirF2->isEnabled());
            CHECK(s.WorkOnMainWindowOnly == 0);
            CHECK(app.visible("PnlDockParasDest") && app.visible("GbxParaSurQuoi") &&
                  app.visible("PnlLePoint") && app.visible("PnlPreview"));
            CHECK(app.form->PnlDockPreview->window() == second);
            // Shown by the menu, the second window does not have the keyboard, as at start:
            // Ctrl+W in the main window puts it away, the next brings it up.
            untouched = true;
            CHECK(controlW());
            CHECK(!second->isVisible());
            CHECK(controlW());
            CHECK(second->isVisible());
        }
        return true;
    };
    hooks.worked = [&](int step) -> bool {
        // The same groups show as in the main window at this point of the flow.
        const QStringList groups = ShownGroups(app);
        const QStringList there = shownThere.value(step);
        CHECK(!there.isEmpty());
        QTest::qVerify(
            groups == there, "groups == there",
            qPrintable(QStringLiteral("step %1 shows %2 in the second window, %3 in "
                                      "the main window")
                           .arg(step)
                           .arg(groups.join(QLatin1Char(' ')), there.join(QLatin1Char(' ')))),
            __FILE__, __LINE__);
        if (step == 3 || step == 5) {
            // Both windows on the screen: the second one as it stands, the main one once the
            // second is put away.
            CHECK(hooks.toGroups());
            const QString tag = QStringLiteral("windows_step%1_").arg(step);
            app.screenshotOf(second, tag + QStringLiteral("second"));
            CHECK(LaidOutCleanly(second, kSecondWindowHosts));
            CHECK(hooks.toMainWindow());
            app.screenshot(tag + QStringLiteral("main"));
            CHECK(hooks.toGroups());
        }
        return true;
    };
    QByteArray output;
    const bool done = RunMainFlow(app, hooks, &output);
    qInfo("%s", qPrintable(seen.join(QLatin1Char('\n'))));
    STEP(done);
    QCOMPARE(QSize(s.WorkAreaWidth, s.WorkAreaHeight), workArea);
    STEP(SameText(output, reference, "with the groups in the second window"));
    STEP(SameText(output, ExpectedOutput(s), "of the output worked out by hand"));
}

void TestEndToEndWindows::preview()
{
    // The reference: the main flow without the preview.
    QByteArray reference;
    QSize workArea;
    {
        App app(App::Start{});
        STEP(ReferenceRun(app, &reference, &workArea));
    }

    App app(App::Start{});
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    PreviewBar* bar = app.form->PnlPreview;
    const int length = FlowTimes().last();
    QCOMPARE(length, 10346);
    QByteArray output;
    FlowHooks hooks;
    hooks.entered = [&](int step) -> bool {
        // From step 4 on, the bar in the right column beside the work area, within the
        // window; stopped at the start whenever a step is entered.
        CHECK(app.visible("PnlPreview") == (step >= 4));
        if (step < 4) return true;
        QWidget* dock = app.form->PnlDockPreview;
        CHECK(dock->parentWidget() == app.form->Client);
        CHECK(dock->x() == s.WorkAreaWidth);
        CHECK(app.form->Client->rect().contains(dock->geometry()));
        CHECK(!bar->isPlaying());
        CHECK(bar->time() == 0);
        CHECK(bar->TbPreviewTime->value() == 0);
        if (step == 4) {
            // The times of step 4's entry: 5500 div 41 apart after the first key point.
            CHECK(bar->duration() == kFirstTime + 40 * 134);
            CHECK(bar->LblPreviewTime->text() ==
                  QStringLiteral("0 ms / ") + DurationText(kFirstTime + 40 * 134).trimmed());
            app.screenshot("preview_4_entered");
            // Playing, at half speed, while the times are edited: it follows them.
            CHECK(app.chooseComboItem("CbxPreviewSpeed", 0));
            CHECK(bar->speed() == 0.5);
            CHECK(app.click("BtnPreviewPlay"));
            CHECK(bar->isPlaying());
            return true;
        }
        if (step == 5) {
            CHECK(bar->duration() == length);
            // The slider dragged with the X pointer to three times of the course: before the
            // first key point, between key points 15 and 16, at key point 35. The object then
            // stands where the course is at the time the slider reached.
            const QList<int> times = FlowTimes();
            const QList<int> targets = {700, (times[15] + times[16]) / 2, times[35]};
            int n = 0;
            for (int target : targets)
                CHECK(ScrubTo(app, target, QStringLiteral("preview_5_at_%1").arg(++n)));
            // Played to the end at 2x (the speed is kept from step to step).
            CHECK(bar->speed() == 0.5);
            CHECK(app.chooseComboItem("CbxPreviewSpeed", 2));
            CHECK(bar->speed() == 2.0);
            CHECK(PlayToEnd(app, QStringLiteral("step 5")));
            return true;
        }
        // Step 6: the object on the clipboard stays as it is while the preview plays, and
        // "Mettre à nouveau l'objet dans le presse-papier" puts the same object there.
        CHECK(PlayToEnd(app, QStringLiteral("step 6")));
        QString readErr;
        const auto after = XclipGet(&readErr);
        CHECK(after.has_value());
        CHECK(SameText(*after, output, "of the clipboard after playing"));
        CHECK(XclipSet("autre chose\r\n").isEmpty());
        CHECK(app.click("LbSpTransfertSeul"));
        const auto again = XclipGet(&readErr);
        CHECK(again.has_value());
        CHECK(SameText(*again, output, "put on the clipboard again after playing"));
        return true;
    };
    hooks.worked = [&](int step) -> bool {
        if (step != 4) return true;
        // The new times reach the preview as it plays: its length and the slider's.
        if (!QTest::qWaitFor([&] { return bar->duration() == length; }, 10000)) {
            QTest::qFail(qPrintable(QStringLiteral("the preview's length stays %1 ms, "
                                                   "playing: %2")
                                        .arg(bar->duration())
                                        .arg(bar->isPlaying())),
                         __FILE__, __LINE__);
            return false;
        }
        CHECK(bar->TbPreviewTime->maximum() == length);
        return true;
    };
    // RunMainFlow reads the output into `output` before step 6's hook runs.
    STEP(RunMainFlow(app, hooks, &output));
    STEP(SameText(output, reference, "of the output with the preview played"));
}

// After the main flow, "Tout recommencer", then five clicks of "Etape précédente": each time
// Ctrl+Z on the X keyboard brings step 6 back as the screen showed it, and "Mettre à nouveau
// l'objet dans le presse-papier" puts the same object on the clipboard.
void TestEndToEndWindows::undoOfAWipe()
{
    App app(App::Start{});
    STEP(!QTest::currentTestFailed());
    QByteArray output;
    STEP(RunMainFlow(app, FlowHooks{}, &output));
    STEP(app.state.CurrentStep == 6);
    // The pointer stands over the work area when the screen is compared, away from the
    // buttons' hover.
    STEP(app.hoverWorkArea(QPoint(5, 5)));
    const QImage before = app.screenshot("undo_wipe_before");
    struct Wipe {
        QString name;
        QStringList clicks;
        int step;  // where the clicks lead
    };
    for (const Wipe& w : {Wipe{"tout_recommencer", {"LblRefaireTout"}, 0},
                          Wipe{"etape_precedente", QStringList(5, "LblEtapeAvant"), 1}}) {
        for (const QString& click : w.clicks) STEP(app.click(click));
        STEP(app.state.CurrentStep == w.step);
        app.screenshot("undo_wipe_" + w.name + "_wiped");
        QWidget* took = nullptr;
        STEP(app.typeKey(kKeyZ, true, &took));
        STEP(app.state.CurrentStep == 6);
        STEP(app.hoverWorkArea(QPoint(5, 5)));
        const QImage after = app.screenshot("undo_wipe_" + w.name + "_undone");
        if (after != before) {
            before.save(OutputDir() + "/undo_wipe_before_failed.png");
            after.save(OutputDir() + "/undo_wipe_" + w.name + "_failed.png");
            QFAIL(qPrintable("the screen after Ctrl+Z differs from step 6 (" + w.name + ")"));
        }
        STEP(XclipSet("autre chose\r\n").isEmpty());
        STEP(app.click("LbSpTransfertSeul"));
        QString readErr;
        const auto again = XclipGet(&readErr);
        STEP(again.has_value());
        STEP(SameText(*again, output, "put on the clipboard after the undo"));
    }
}

QTEST_MAIN(TestEndToEndWindows)
#include "test_e2e_windows.moc"
