// End to end on a real X server: xclip puts a PTE object on the clipboard, the real main window
// acquires it, the curve is marked and edited with the server's mouse on the work area, step 4
// and step 5 each save a range, and xclip reads the output object back.
//
// Each test function is one flow; CTest runs each in its own Xvfb (tests/e2e/run_e2e.sh).

#include "e2e_support.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QStyleFactory>

#include <cmath>

#include "messages.h"
#include "number_text.h"
#include "widgets/widgets.h"
#include "steps/work_area.h"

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

namespace {

// Values of the first key point, copied into every new block.
const QString kOpacity = QStringLiteral("100");
const QString kAngle = QStringLiteral("15");
const QString kScale = QStringLiteral("100");
const QString kCentre = QStringLiteral("0,0");
const QString kAngleX = QStringLiteral("5");
const QString kAngleY = QStringLiteral("-5");
const QString kZPos = QStringLiteral("10");
constexpr int kFirstTime = 1500;   // Time of block 1, from the slide's beginning
constexpr int kSpeedOffset = 500;  // first time of the speed list (2000) minus kFirstTime

// The object as PTE copies it, written from the format as this program reads it: one top-level
// image with three key points; the host's own lines around the blocks must come back unchanged.
struct Host {
    QString name = QStringLiteral("Ballon rouge");
    int firstTime = kFirstTime;
    int speedOffset = kSpeedOffset;
    QString opacity = kOpacity;
    QString angle = kAngle;
};

QStringList HostBefore(const Host& host)
{
    return {QStringLiteral("[PicturesToExe-Objects]"),
            QStringLiteral("object Image1:Image"),
            QStringLiteral("  Name=") + host.name,
            QStringLiteral("  FileName=<images>\\ballon.png"),
            QStringLiteral("  Width=400"),
            QStringLiteral("  Height=300")};
}
const QStringList kHostBetween = {
    QStringLiteral("  Visible=True"),
    QStringLiteral("  Shadow=False"),
};
const QStringList kHostAfter = {
    QStringLiteral("  ReplaceWith="),
    QStringLiteral("end"),
};

QStringList HostBlocks(const Host& host)
{
    QStringList out;
    const char* positions[] = {"-50,-20", "0,0", "50,20"};
    for (int k = 0; k < 3; ++k) {
        out << QStringLiteral("  object KeyPoint%1:KeyPoint").arg(k + 1)
            << QStringLiteral("    Time=%1").arg(host.firstTime + 2000 * k)
            << QStringLiteral("    Origin=SlideBegin")
            << QStringLiteral("    Opacity=") + host.opacity
            << QStringLiteral("    Angle=") + host.angle << QStringLiteral("    ScaleX=") + kScale
            << QStringLiteral("    ScaleY=") + kScale
            << QStringLiteral("    Position=") + QLatin1String(positions[k])
            << QStringLiteral("    CenterPos=") + kCentre << QStringLiteral("    AngleX=") + kAngleX
            << QStringLiteral("    AngleY=") + kAngleY << QStringLiteral("    ZPos=") + kZPos
            << QStringLiteral("  end");
    }
    return out;
}

QStringList HostObject(const Host& host = {})
{
    const int t = host.firstTime + host.speedOffset;
    const QString speed =
        QStringLiteral("3;%1;%2;%3;1;0;2;0;1;0;1;").arg(t).arg(t + 2000).arg(t + 4000);
    return QStringList() << HostBefore(host) << QStringLiteral("  PanSpeed=") + speed
                         << QStringLiteral("  RotateSpeed=") + speed
                         << QStringLiteral("  ZoomSpeed=") + speed << kHostBetween
                         << HostBlocks(host) << kHostAfter;
}

// The same with a second object at the top level, which is refused.
QStringList TwoObjects()
{
    return HostObject() << QStringLiteral("object Text1:Text") << QStringLiteral("  Name=Titre")
                        << QStringLiteral("  Text=Vacances") << QStringLiteral("end");
}

// What one new key point block of the output object must hold, line by line.
struct ExpectedBlock {
    int time = 0;
    QString opacity = kOpacity;
    QString scaleX = kScale;
    QString scaleY = kScale;
    QString position;
};

QStringList BlockLines(int k, const ExpectedBlock& b)
{
    return {QStringLiteral("  object KeyPoint%1:KeyPoint").arg(k + 1),
            QStringLiteral("    Time=%1").arg(b.time),
            QStringLiteral("    Origin=SlideBegin"),
            QStringLiteral("    Opacity=") + b.opacity,
            QStringLiteral("    Angle=") + kAngle,
            QStringLiteral("    ScaleX=") + b.scaleX,
            QStringLiteral("    ScaleY=") + b.scaleY,
            QStringLiteral("    Position=") + b.position,
            QStringLiteral("    CenterPos=") + kCentre,
            QStringLiteral("    AngleX=") + kAngleX,
            QStringLiteral("    AngleY=") + kAngleY,
            QStringLiteral("    ZPos=") + kZPos,
            QStringLiteral("  end")};
}

// Percent of a reference rectangle of w x h from its centre, as written for PTE.
QString PositionText(int x, int y, int w, int h)
{
    const int cx = w / 2;
    const int cy = h / 2;
    const double fx = 100.0 / (w / 2.0);
    const double fy = 100.0 / (h / 2.0);
    return FormatNumber((x - cx) * fx) + QLatin1Char(',') + FormatNumber((y - cy) * fy);
}

QString SpeedList(const QList<int>& absoluteTimes, int offset)
{
    QString s = QString::number(absoluteTimes.size()) + QLatin1Char(';');
    for (int t : absoluteTimes) s += QString::number(offset + t) + QLatin1Char(';');
    return s + QStringLiteral("1;0;%1;0;1;0;1;").arg(absoluteTimes.size() - 1);
}

// Splits the clipboard bytes into lines, requiring CR LF after every line, the last one too.
bool SplitCrLf(const QByteArray& bytes, QStringList* lines, QString* why)
{
    if (!bytes.endsWith("\r\n")) {
        *why = QStringLiteral("the text does not end with CR LF");
        return false;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\n' && (i == 0 || bytes.at(i - 1) != '\r')) {
            *why = QStringLiteral("a bare LF after line %1").arg(lines->size() + 1);
            return false;
        }
        if (c == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n')) {
            *why = QStringLiteral("a bare CR in line %1").arg(lines->size() + 1);
            return false;
        }
        if (c == '\n') {
            *lines << QString::fromUtf8(bytes.mid(start, i - 1 - start));
            start = i + 1;
        }
    }
    return true;
}

// Compares the whole output object, line by line, so a failure names the first wrong line.
void CompareOutput(const QByteArray& bytes, const Host& host, const QList<int>& absoluteTimes,
                   const QList<ExpectedBlock>& blocks)
{
    QStringList got;
    QString why;
    QVERIFY2(SplitCrLf(bytes, &got, &why), qPrintable(why));
    QStringList want = HostBefore(host);
    const QString speed = SpeedList(absoluteTimes, host.speedOffset);
    want << QStringLiteral("  PanSpeed=") + speed << QStringLiteral("  RotateSpeed=") + speed
         << QStringLiteral("  ZoomSpeed=") + speed << kHostBetween;
    for (int k = 0; k < blocks.size(); ++k) want << BlockLines(k, blocks[k]);
    want << kHostAfter;
    for (int i = 0; i < std::min(got.size(), want.size()); ++i)
        if (got[i] != want[i])
            QFAIL(qPrintable(QStringLiteral("line %1 of the output object:\n  got:  %2\n  want: %3")
                                 .arg(i + 1)
                                 .arg(got[i], want[i])));
    QCOMPARE(got.size(), want.size());
}

// Two clipboard texts line by line, so a failure names the first line that differs.
void CompareTexts(const QByteArray& got, const QByteArray& want, const char* what)
{
    QStringList g, w;
    QString why;
    QVERIFY2(SplitCrLf(got, &g, &why), qPrintable(why));
    QVERIFY2(SplitCrLf(want, &w, &why), qPrintable(why));
    for (int i = 0; i < std::min(g.size(), w.size()); ++i)
        if (g[i] != w[i])
            QFAIL(qPrintable(QStringLiteral("line %1 %2:\n  got:  %3\n  want: %4")
                                 .arg(i + 1)
                                 .arg(QLatin1String(what), g[i], w[i])));
    QCOMPARE(g.size(), w.size());
}

// The key points' positions as the output must write them, with the junctions pinned to the
// clicked control points (a part passes through its end points) and every other key point
// inside the box of its part's control points.
void CheckKeyPoints(const WorkingState& s, const QList<QPoint>& clicks, int perPart,
                    QList<ExpectedBlock>* blocks)
{
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    QCOMPARE(s.KeyPointCount, 1 + s.PartCount * perPart);
    for (int k = 0; k < s.KeyPointCount; ++k) {
        const KeyPointPixel& kp = s.KeyPointPixels[std::size_t(k)];
        const int part = std::min(k / perPart, s.PartCount - 1);
        if (k % perPart == 0) {
            const QPoint c = clicks[3 * (k / perPart)];
            QCOMPARE(QPoint(kp.X, kp.Y), c);
        }
        QRect box;
        for (int i = 0; i < 4; ++i) {
            const Point& p = s.ControlPoints[std::size_t(3 * part + i)];
            box |= QRect(p.X, p.Y, 1, 1);
        }
        QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(kp.X, kp.Y),
                 qPrintable(QStringLiteral("key point %1 lies outside its part").arg(k)));
        (*blocks)[k].position = PositionText(kp.X, kp.Y, w, h);
    }
}

QList<int> AbsoluteTimes(const QList<int>& delays)
{
    QList<int> out;
    int t = 0;
    for (int d : delays) out << (t += d);
    return out;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString problem = CheckEnvironment();
        if (!problem.isEmpty()) QFAIL(qPrintable(problem));
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void startScreen();
    void refusedObject();
    void mainFlow_data();
    void mainFlow();
    void largestCurve();
    void curveFile();
};

void TestEndToEnd::startScreen()
{
    App app;
    STEP(!QTest::currentTestFailed());
    QVERIFY(app.form->isVisible());
    QCOMPARE(app.form->windowTitle(), QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
    QVERIFY(app.visible("LbSpChargerObjetPte"));
    for (const char* name :
         {"ImgDessin", "RdgChoixEcran", "LbSpCreation", "PnMessages", "PnRefaire", "PnlOKtout",
          "GbxParaSurQuoi", "LbSpNvlObjet", "LbSpTransfertSeul", "LblTravauxEnCours"})
        QVERIFY2(!app.visible(name), name);
    const QImage shot(app.screenshot("start_0_screen"));
    QCOMPARE(shot.size(), app.form->size());
    // The server really shows the window: the acquisition button is drawn where it lies.
    QWidget* button = app.find("LbSpChargerObjetPte");
    const QRect r(button->mapTo(app.form.get(), QPoint(0, 0)), button->size());
    QSet<QRgb> colours;
    for (int x = r.left(); x <= r.right(); x += 3) colours << shot.pixel(x, r.center().y());
    QVERIFY2(colours.size() > 2, "the acquisition button is not drawn on the X server");
    // Nothing else shows: outside the menu bar and the button the server draws only background.
    const QRect menu(app.form->menuBar()->mapTo(app.form.get(), QPoint(0, 0)),
                     app.form->menuBar()->size());
    const QRgb background = shot.pixel(shot.width() - 2, shot.height() - 2);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (menu.contains(x, y) || r.contains(x, y) || shot.pixel(x, y) == background) continue;
            QWidget* at = app.form->childAt(x, y);
            QFAIL(qPrintable(
                QStringLiteral("the start screen shows something at %1,%2 (%3)")
                    .arg(x)
                    .arg(y)
                    .arg(at ? at->objectName() + QLatin1Char(' ') + at->metaObject()->className()
                            : QStringLiteral("no widget"))));
        }
}

void TestEndToEnd::refusedObject()
{
    // Qt's own message box, on the X server, answered by a click on its button.
    App app(App::Dialogs::Real);
    STEP(!QTest::currentTestFailed());
    struct Case {
        const char* shot;
        int language;
        QByteArray text;
        int message;
    };
    const QList<Case> cases = {
        {"refused_fr", 0, JoinCrLf(TwoObjects()), msg::SeveralObjects},
        {"refused_en", 1, JoinCrLf(TwoObjects()), msg::SeveralObjects},
        {"not_pte_en", 1, "hello\n", msg::NotPteObject},
    };
    for (const Case& c : cases) {
        if (c.language != int(app.state.Language))
            (c.language == 1 ? app.form->English : app.form->French)->trigger();
        QCOMPARE(int(app.state.Language), c.language);
        app.boxesSeen.clear();
        app.answerBoxes(QLatin1String(c.shot) + QStringLiteral("_box"));
        const QString err = XclipSet(c.text);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        STEP(app.click("LbSpChargerObjetPte"));
        QCOMPARE(app.boxesSeen, QStringList{Message(c.message, c.language)});
        QCOMPARE(app.state.CurrentStep, 0);
        QVERIFY(app.visible("LbSpChargerObjetPte"));
        for (const char* name :
             {"ImgDessin", "RdgChoixEcran", "LbSpCreation", "PnRefaire", "LblTravauxEnCours"})
            QVERIFY2(!app.visible(name), name);
        app.screenshot(QLatin1String(c.shot) + QStringLiteral("_after"));
        // The other program's clipboard is left as it was.
        QString readErr;
        const auto back = XclipGet(&readErr);
        QVERIFY2(back.has_value(), qPrintable(readErr));
        QCOMPARE(*back, c.text);
    }
    QCOMPARE(Message(msg::SeveralObjects, 0),
             QString::fromUtf8("Refusé : plusieurs objets au même niveau"));
    // The start screen still takes a good object.
    app.boxesSeen.clear();
    const QString err = XclipSet(JoinCrLf(HostObject()));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    STEP(app.click("LbSpChargerObjetPte"));
    QVERIFY2(app.boxesSeen.isEmpty(), qPrintable(app.boxesSeen.join(" | ")));
    QCOMPARE(app.state.CurrentStep, 1);
    QVERIFY(app.visible("RdgChoixEcran"));
}

void TestEndToEnd::mainFlow_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("fr") << 0;
    QTest::newRow("en") << 1;
}

void TestEndToEnd::mainFlow()
{
    // The whole flow in each language: the captions differ in length, and every click must
    // still reach its control.
    QFETCH(int, language);
    const QString shot = language == 0 ? QStringLiteral("main_") : QStringLiteral("main_en_");
    App app;
    STEP(!QTest::currentTestFailed());
    if (language == 1) app.form->English->trigger();
    QCOMPARE(int(app.state.Language), language);
    WorkingState& s = app.state;
    const QString setErr = XclipSet(JoinCrLf(HostObject()));
    QVERIFY2(setErr.isEmpty(), qPrintable(setErr));
    app.screenshot(shot + QStringLiteral("0_start"));

    // Acquisition, then step 1.
    STEP(app.click("LbSpChargerObjetPte"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(s.CurrentStep, 1);
    QCOMPARE(app.form->LbInfos->text(), Message(1, language));
    QCOMPARE(app.stores.LbxAcquiClipboard, HostObject());
    QCOMPARE(s.Acquisition.FirstKeyPointTime, kFirstTime);
    QCOMPARE(s.Acquisition.SlideTimeOffset, kSpeedOffset);
    QVERIFY(!app.visible("LbSpChargerObjetPte"));
    QVERIFY(app.visible("RdgChoixEcran"));
    app.screenshot(shot + QStringLiteral("1_format"));

    // Step 2: a curve of two parts, seven clicks.
    STEP(app.click("LbSpCreation"));
    QCOMPARE(s.CurrentStep, 2);
    QCOMPARE(app.form->LbInfos->text(), Message(2, language));
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    QCOMPARE(app.form->ImgDessin->size(), QSize(w, h));
    QVERIFY(w > 800 && h > 450);
    const QList<QPoint> clicks = {{w * 15 / 100, h * 70 / 100}, {w * 25 / 100, h * 20 / 100},
                                  {w * 40 / 100, h * 20 / 100}, {w * 50 / 100, h * 50 / 100},
                                  {w * 60 / 100, h * 80 / 100}, {w * 75 / 100, h * 80 / 100},
                                  {w * 85 / 100, h * 30 / 100}};
    for (const QPoint& p : clicks) STEP(app.clickWorkArea(p));
    QCOMPARE(s.ControlPointCount, 7);
    QCOMPARE(s.PartCount, 2);
    QCOMPARE(s.KeyPointCount, 41);
    for (int i = 0; i < clicks.size(); ++i)
        QCOMPARE(QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y), clicks[i]);
    {
        // What the X server shows: the work area's background in its corner, a marker at
        // every marked point.
        const QImage marked = app.screenshot(shot + QStringLiteral("2_marking"));
        QWidget* area = app.find("ImgDessin");
        const QPoint origin = area->mapTo(app.form.get(), QPoint(0, 0));
        const QColor plain = marked.pixelColor(origin + QPoint(3, 3));
        QCOMPARE(plain, area->grab().toImage().pixelColor(3, 3));
        for (const QPoint& p : clicks)
            QVERIFY2(marked.pixelColor(origin + p) != plain,
                     qPrintable(QStringLiteral("no marker at %1,%2").arg(p.x()).arg(p.y())));
    }

    // Step 3: drag the first handle.
    STEP(app.click("LblStopMarquage"));
    QCOMPARE(s.CurrentStep, 3);
    QCOMPARE(app.form->LbInfos->text(), Message(3, language));
    QCOMPARE(s.ControlPointCount, 7);
    // Stopping may align the tangents (a setting of the user), which moves only handles.
    for (int i : {0, 1, 3, 6})
        QCOMPARE(QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y), clicks[i]);
    const auto afterStop = s.ControlPoints;
    const KeyPointPixel before = s.KeyPointPixels[10];
    const QPoint handle(w * 20 / 100, h * 8 / 100);
    STEP(app.dragOnWorkArea(clicks[1], handle));
    // The first handle of an open curve moves alone.
    QCOMPARE(QPoint(s.ControlPoints[1].X, s.ControlPoints[1].Y), handle);
    for (int i : {0, 2, 3, 4, 5, 6})
        QCOMPARE(QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y),
                 QPoint(afterStop[i].X, afterStop[i].Y));
    QVERIFY2(s.KeyPointPixels[10].X != before.X || s.KeyPointPixels[10].Y != before.Y,
             "the key points did not follow the dragged handle");
    app.screenshot(shot + QStringLiteral("3_curve"));

    // Confirm: step 4, every delay 5500 div 41 = 134.
    STEP(app.click("LblOKcourbe"));
    QCOMPARE(s.CurrentStep, 4);
    QCOMPARE(app.form->LbInfos->text(), Message(5, language));
    QVERIFY(s.TimeStepActive);
    QList<int> delays(41, 134);
    delays[0] = kFirstTime;
    // A time range from key point 5 to 25, 200 ms rising to 400 ms (step 10).
    STEP(app.chooseRange(5, 25));
    STEP(app.typeInto("EdtTempsDeb", "200"));
    STEP(app.typeInto("EdtTempsFin", "400"));
    STEP(app.click("LblVarSave"));
    for (int k = 5; k <= 25; ++k) delays[k] = 200 + 10 * (k - 5);
    for (int k = 0; k < 41; ++k) QCOMPARE(s.KeyPointTimes[std::size_t(k)][0], delays[k]);
    app.screenshot(shot + QStringLiteral("4_times"));

    // Step 5: opacity 100 to 20 and zoom 100 to 62.5 (both zooms: "Egaux") over 10..30.
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 5);
    QCOMPARE(app.form->LbInfos->text(), Message(6, language));
    STEP(app.chooseRange(10, 30));
    STEP(app.click("ChbxOpacite"));
    STEP(app.typeInto("EdtOpaFin", "20"));
    STEP(app.click("ChBxZoomX"));
    // Typed with ".", shown with the French ",", written for PTE with ".".
    STEP(app.typeInto("EdtZoomXfin", "62.5", "62,5"));
    QCOMPARE(app.find<QLineEdit>("EdtZoomYfin")->text(), QStringLiteral("62,5"));
    QCOMPARE(app.find<QLineEdit>("EdtOpaDeb")->text(), kOpacity);
    QCOMPARE(app.find<QLineEdit>("EdtZoomXdeb")->text(), kScale);
    app.screenshot(shot + QStringLiteral("5_parameters"));
    STEP(app.click("LblVarSave"));
    QCOMPARE(s.Parameters.RangeRecordCount, 1);

    // Finish: the output object goes to the clipboard, step 6.
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    QCOMPARE(app.form->LbInfos->text(), Message(7, language));
    QVERIFY(app.visible("LbSpTransfertSeul"));
    QVERIFY(app.visible("LbSpNvlObjet"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot(shot + QStringLiteral("6_output"));

    QList<ExpectedBlock> blocks(41);
    const QList<int> times = AbsoluteTimes(delays);
    for (int k = 0; k < 41; ++k) blocks[k].time = times[k];
    for (int k = 10; k <= 30; ++k) {
        blocks[k].opacity = QString::number(100 - 4 * (k - 10));
        blocks[k].scaleX = blocks[k].scaleY = FormatNumber(100 - 1.875L * (k - 10));
    }
    blocks[30].opacity = QStringLiteral("20");
    CheckKeyPoints(
        s, QList<QPoint>{clicks[0], handle, clicks[2], clicks[3], clicks[4], clicks[5], clicks[6]},
        20, &blocks);
    if (QTest::currentTestFailed()) return;
    // The first and last positions, worked out by hand from the clicks.
    QCOMPARE(blocks[0].position, PositionText(clicks[0].x(), clicks[0].y(), w, h));
    QCOMPARE(blocks[40].position, PositionText(clicks[6].x(), clicks[6].y(), w, h));
    CompareOutput(*out, Host{}, times, blocks);
    if (QTest::currentTestFailed()) return;

    // "Mettre à nouveau l'objet dans le presse-papier" after something else was copied.
    QString err = XclipSet("autre chose\r\n");
    QVERIFY2(err.isEmpty(), qPrintable(err));
    STEP(app.click("LbSpTransfertSeul"));
    const auto again = XclipGet(&readErr);
    QVERIFY2(again.has_value(), qPrintable(readErr));
    QVERIFY2(*again == *out, "the object put on the clipboard again differs from the first");

    // Another object gets the same curve, times and parameters: its own lines, first time and
    // offset of the speed list; the blocks keep the values of the first object.
    const Host other{QStringLiteral("Ballon bleu"), 2500, 300, QStringLiteral("80"),
                     QStringLiteral("30")};
    err = XclipSet(JoinCrLf(HostObject(other)));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    STEP(app.click("LbSpNvlObjet"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(s.CurrentStep, 6);
    QCOMPARE(app.form->LbInfos->text(), Message(8, language));
    const auto second = XclipGet(&readErr);
    QVERIFY2(second.has_value(), qPrintable(readErr));
    app.screenshot(shot + QStringLiteral("6_other_object"));
    delays[0] = other.firstTime;
    const QList<int> otherTimes = AbsoluteTimes(delays);
    for (int k = 0; k < 41; ++k) blocks[k].time = otherTimes[k];
    CompareOutput(*second, other, otherTimes, blocks);
    if (QTest::currentTestFailed()) return;

    // Back to the curve and forward again with the step buttons: with the same key points the
    // times and parameters are kept, and the same object comes out (put there anew: the
    // clipboard holds something else meanwhile).
    err = XclipSet("autre chose\r\n");
    QVERIFY2(err.isEmpty(), qPrintable(err));
    for (int step : {5, 4, 3}) {
        STEP(app.click("LblEtapeAvant"));
        QCOMPARE(s.CurrentStep, step);
    }
    STEP(app.click("LblOKcourbe"));
    QCOMPARE(s.CurrentStep, 4);
    STEP(app.click("LblEtapeApres"));
    QCOMPARE(s.CurrentStep, 5);
    STEP(app.click("LblEtapeApres"));
    QCOMPARE(s.CurrentStep, 6);
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    const auto third = XclipGet(&readErr);
    QVERIFY2(third.has_value(), qPrintable(readErr));
    CompareTexts(*third, *second, "after going back to the curve and forward");
}

void TestEndToEnd::largestCurve()
{
    App app;
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    const QString setErr = XclipSet(JoinCrLf(HostObject()));
    QVERIFY2(setErr.isEmpty(), qPrintable(setErr));
    STEP(app.click("LbSpChargerObjetPte"));
    QCOMPARE(s.CurrentStep, 1);
    STEP(app.click("LbSpCreation"));
    QCOMPARE(s.CurrentStep, 2);
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;

    // 49 control points in a zigzag of 7 rows; the 16th part ends the marking by itself.
    QList<QPoint> clicks;
    for (int i = 0; i < 49; ++i) {
        const int row = i / 7;
        const int col = row % 2 == 0 ? i % 7 : 6 - i % 7;
        clicks << QPoint(w * (8 + 14 * col) / 100, h * (8 + 14 * row) / 100);
    }
    for (const QPoint& p : clicks) STEP(app.clickWorkArea(p));
    QCOMPARE(s.PartCount, 16);
    QCOMPARE(s.ControlPointCount, 49);
    QCOMPARE(app.dialogs.texts(), QStringList{Message(msg::MaxPartsReached, 0)});
    QCOMPARE(s.CurrentStep, 3);
    app.screenshot("largest_3_marked");

    // Every part to 60 key points.
    STEP(app.click("LblTout"));
    auto* perPart = app.find<TrackBar>("TbrQPoints");
    QVERIFY(perPart);
    STEP(app.pressKey("TbrQPoints", 0xff57));  // End
    QCOMPARE(perPart->position(), 60);
    QCOMPARE(s.KeyPointCount, 961);
    // A handle dragged on the long curve: the first one, which moves alone.
    const QPoint handle = clicks[1] + QPoint(w * 3 / 100, h * 4 / 100);
    STEP(app.dragOnWorkArea(clicks[1], handle));
    QCOMPARE(QPoint(s.ControlPoints[1].X, s.ControlPoints[1].Y), handle);
    clicks[1] = handle;
    QCOMPARE(s.KeyPointCount, 961);

    STEP(app.click("LblOKcourbe"));
    QCOMPARE(s.CurrentStep, 4);
    // The whole course at 80 ms.
    STEP(app.chooseRange(1, 960));
    STEP(app.typeInto("EdtTempsDeb", "80"));
    STEP(app.typeInto("EdtTempsFin", "80"));
    STEP(app.click("LblVarSave"));
    app.screenshot("largest_4_times");

    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 5);
    // Opacity 100 to 40 over the whole course: 100 - k / 16, exact in binary, so the halves
    // (k = 8, 24, ...) are true ties and go to the even neighbour.
    STEP(app.chooseRange(0, 960));
    STEP(app.click("ChbxOpacite"));
    STEP(app.typeInto("EdtOpaFin", "40"));
    app.screenshot("largest_5_parameters");
    STEP(app.click("LblVarSave"));
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot("largest_6_output");

    QList<int> delays(961, 80);
    delays[0] = kFirstTime;
    const QList<int> times = AbsoluteTimes(delays);
    QCOMPARE(times.last(), kFirstTime + 960 * 80);
    QList<ExpectedBlock> blocks(961);
    for (int k = 0; k < 961; ++k) {
        blocks[k].time = times[k];
        blocks[k].opacity = QString::number(int(std::nearbyint(100.0L - k / 16.0L)));
    }
    blocks[0].opacity = QStringLiteral("100");
    blocks[960].opacity = QStringLiteral("40");
    CheckKeyPoints(s, clicks, 60, &blocks);
    if (QTest::currentTestFailed()) return;
    CompareOutput(*out, Host{}, times, blocks);
}

void TestEndToEnd::curveFile()
{
    // A curve with a frame, its times and its parameters saved in step 6, then loaded onto the
    // same object in a new main window: the object that comes back must be the same, byte for
    // byte.
    const QString path = OutputDir() + QStringLiteral("/e2e_curve.bzp");
    QFile::remove(path);
    const QByteArray object = JoinCrLf(HostObject());
    QByteArray first;
    QList<QPoint> clicks;
    QRect frame;
    {
        App app;
        STEP(!QTest::currentTestFailed());
        WorkingState& s = app.state;
        const QString setErr = XclipSet(object);
        QVERIFY2(setErr.isEmpty(), qPrintable(setErr));
        STEP(app.click("LbSpChargerObjetPte"));
        STEP(app.click("LbSpCreation"));
        QCOMPARE(s.CurrentStep, 2);
        const int w = s.WorkAreaWidth;
        const int h = s.WorkAreaHeight;
        clicks = {{w * 20 / 100, h * 60 / 100},
                  {w * 35 / 100, h * 15 / 100},
                  {w * 65 / 100, h * 85 / 100},
                  {w * 80 / 100, h * 40 / 100}};
        for (const QPoint& p : clicks) STEP(app.clickWorkArea(p));
        QCOMPARE(s.PartCount, 1);
        STEP(app.click("LblStopMarquage"));
        // A frame drawn with the mouse; its width follows its height through the screen's ratio.
        STEP(app.click("LblCadre"));
        const QPoint from(w * 10 / 100, h * 10 / 100), to(w * 40 / 100, h * 70 / 100);
        STEP(app.dragOnWorkArea(from, to));
        QVERIFY(s.FramePresent);
        frame = QRect(QPoint(s.FrameLeft, s.FrameTop), QPoint(s.FrameRight, s.FrameBottom));
        QCOMPARE(frame.topLeft(), from);
        QCOMPARE(s.FrameBottom, to.y());
        QCOMPARE(s.FrameRight,
                 from.x() + int(std::nearbyint((to.y() - from.y()) * (long double)s.ScreenRatio)));
        app.screenshot("curve_3_frame");
        STEP(app.click("LblOKcourbe"));
        QCOMPARE(s.CurrentStep, 4);
        // Key points 1 to 20 from 100 ms to 500 ms in equal ratios.
        STEP(app.chooseRange(1, 20));
        STEP(app.typeInto("EdtTempsDeb", "100"));
        // The end delay pasted with Ctrl+V from what another program put on the clipboard;
        // a text that is no whole number is not taken.
        STEP(app.typeInto("EdtTempsFin", ""));
        const std::pair<const char*, const char*> pastes[] = {{"1a", ""}, {"500", "500"}};
        for (const auto& [text, shown] : pastes) {
            const QString err = XclipSet(text);
            QVERIFY2(err.isEmpty(), qPrintable(err));
            STEP(app.pressKey("EdtTempsFin", 'v', true));
            QCOMPARE(app.find<QLineEdit>("EdtTempsFin")->text(), QLatin1String(shown));
        }
        STEP(app.click("ChBxSpeedUp"));
        STEP(app.click("LblVarSave"));
        QCOMPARE(s.KeyPointTimes[1][0], 100);
        QCOMPARE(s.KeyPointTimes[20][0], 500);
        for (int k = 2; k <= 20; ++k)
            QVERIFY2(s.KeyPointTimes[k][0] > s.KeyPointTimes[k - 1][0],
                     qPrintable(QStringLiteral("delay %1 does not grow").arg(k)));
        STEP(app.click("LblParaFini"));
        QCOMPARE(s.CurrentStep, 5);
        // A rotation from 0 to 90 degrees over the whole course.
        STEP(app.chooseRange(0, 20));
        STEP(app.click("ChBxRotation"));
        STEP(app.typeInto("EdtRotDeb", "0"));
        STEP(app.typeInto("EdtRotFin", "90"));
        STEP(app.click("LblVarSave"));
        STEP(app.click("LblParaFini"));
        QCOMPARE(s.CurrentStep, 6);
        QString readErr;
        const auto out = XclipGet(&readErr);
        QVERIFY2(out.has_value(), qPrintable(readErr));
        first = *out;
        QVERIFY(first.contains("    Angle=45\r\n"));
        // Positions are measured in the frame: the first key point is the first click.
        const int fw = s.FrameRight - s.FrameLeft, fh = s.FrameBottom - s.FrameTop;
        const QString position =
            PositionText(clicks[0].x() - s.FrameLeft, clicks[0].y() - s.FrameTop, fw, fh);
        QVERIFY2(first.contains("  object KeyPoint1:KeyPoint\r\n    Time=1500\r\n    "
                                "Origin=SlideBegin\r\n    Opacity=100\r\n    Angle=0\r\n    "
                                "ScaleX=100\r\n    ScaleY=100\r\n    Position=" +
                                position.toUtf8() + "\r\n"),
                 qPrintable("no first block at " + position));
        app.dialogs.fileNames.push_back(path);
        STEP(app.click("LblEnregistrerCourbe"));
        QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
        QVERIFY2(QFile::exists(path), "saving the curve wrote no file");
        app.screenshot("curve_6_saved");
    }

    App app;
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    const QString setErr = XclipSet(object);
    QVERIFY2(setErr.isEmpty(), qPrintable(setErr));
    STEP(app.click("LbSpChargerObjetPte"));
    QCOMPARE(s.CurrentStep, 1);
    app.dialogs.fileNames.push_back(path);
    STEP(app.click("LbSpChargerCourbe"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(s.CurrentStep, 6);
    QCOMPARE(app.form->windowTitle(), QStringLiteral("e2e_curve.bzp"));
    QCOMPARE(s.ControlPointCount, 4);
    QVERIFY(s.FramePresent);
    QCOMPARE(QRect(QPoint(s.FrameLeft, s.FrameTop), QPoint(s.FrameRight, s.FrameBottom)), frame);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y), clicks[i]);
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot("curve_6_loaded");
    CompareTexts(*out, first, "after loading the curve");
}

QTEST_MAIN(TestEndToEnd)
#include "test_e2e.moc"
