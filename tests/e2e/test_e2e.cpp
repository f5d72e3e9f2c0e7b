// End to end on a real X server: xclip puts a PTE object on the clipboard, the real main window
// acquires it, the curve is marked and edited with the server's mouse on the work area, step 4
// and step 5 each save a range, and xclip reads the output object back.
//
// Each test function is one flow; CTest runs each in its own Xvfb (tests/e2e/run_e2e.sh).

#include "e2e_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QScopeGuard>
#include <QPushButton>
#include <QRegularExpression>
#include <QMenuBar>
#include "widgets/program_style.h"

#include <cmath>

#include "messages.h"
#include "number_text.h"
#include "widgets/widgets.h"
#include "photo_effects.h"
#include "timing.h"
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
    QString guid;  // the host's GUID line, when it has one
};

QStringList HostBefore(const Host& host)
{
    QStringList out{QStringLiteral("[PicturesToExe-Objects]"),
                    QStringLiteral("object Image1:Image")};
    if (!host.guid.isEmpty()) out << QStringLiteral(" GUID=") + host.guid;
    return out << QStringLiteral("  Name=") + host.name
               << QStringLiteral("  FileName=<images>\\ballon.png") << QStringLiteral("  Width=400")
               << QStringLiteral("  Height=300");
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
    QString angle = kAngle;
};

QStringList BlockLines(int k, const ExpectedBlock& b)
{
    return {QStringLiteral("  object KeyPoint%1:KeyPoint").arg(k + 1),
            QStringLiteral("    Time=%1").arg(b.time),
            QStringLiteral("    Origin=SlideBegin"),
            QStringLiteral("    Opacity=") + b.opacity,
            QStringLiteral("    Angle=") + b.angle,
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

// Acquisition, step 2 with `clicks` (one part), step 3; false when a step failed.
bool MarkOnePart(App& app, const Host& host, const QList<QPoint>& clicksPercent,
                 QList<QPoint>* clicks)
{
    WorkingState& s = app.state;
    const QString setErr = XclipSet(JoinCrLf(HostObject(host)));
    if (!setErr.isEmpty()) {
        QTest::qFail(qPrintable(setErr), __FILE__, __LINE__);
        return false;
    }
    if (!app.click("LbSpChargerObjetPte") || !app.click("LbSpCreation")) return false;
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    for (const QPoint& p : clicksPercent) *clicks << QPoint(w * p.x() / 100, h * p.y() / 100);
    for (const QPoint& p : *clicks)
        if (!app.clickWorkArea(p)) return false;
    return app.click("LblStopMarquage") && !QTest::currentTestFailed();
}

// The host's lines with `blocks` in place of its own and the speed lines of `speedTimes`, as
// written (no offset added).
QStringList ObjectLines(const Host& host, const QList<int>& speedTimes,
                        const QList<ExpectedBlock>& blocks, int offset = 0)
{
    QStringList want = HostBefore(host);
    const QString speed = SpeedList(speedTimes, offset);
    want << QStringLiteral("  PanSpeed=") + speed << QStringLiteral("  RotateSpeed=") + speed
         << QStringLiteral("  ZoomSpeed=") + speed << kHostBetween;
    for (int k = 0; k < blocks.size(); ++k) want << BlockLines(k, blocks[k]);
    return want << kHostAfter;
}

const QString kNewGuid = QStringLiteral(" GUID=<new>");

// A limited-time trace: the host's object with its first block only, renamed, a new GUID, and
// four key points at the place of `at` (transparent, visible 5 ms later, visible until
// 10 + `visible` ms, transparent `fade` ms after).
QStringList TraceLines(const Host& host, int number, const ExpectedBlock& at, int visible, int fade)
{
    const int v = at.time;
    const QList<int> times{v, v + 5, v + 10 + visible, v + 10 + visible + fade};
    const char* opacities[] = {"0", "100", "100", "0"};
    QStringList before = HostBefore(host);
    before.removeFirst();  // "[PicturesToExe-Objects]" is not part of an object
    before[0] = QStringLiteral("object caillou%1:Image").arg(number);
    before[1] = kNewGuid;
    const QString list = QStringLiteral("4;%1;%2;%3;%4;1;0;3;0;1;0;1;")
                             .arg(v + 5)
                             .arg(v + 10)
                             .arg(v + 10 + visible)
                             .arg(v + 10 + visible + fade);
    QStringList want = before;
    want << QStringLiteral("  PanSpeed=") + list << QStringLiteral("  RotateSpeed=") + list
         << QStringLiteral("  ZoomSpeed=") + list << kHostBetween;
    for (int k = 0; k < 4; ++k) {
        ExpectedBlock b = at;
        b.time = times[k];
        b.opacity = QLatin1String(opacities[k]);
        want << BlockLines(k, b);
    }
    return want << kHostAfter;
}

// A trace that stays: two key points at the place of `at`, transparent, then visible 5 ms later.
QStringList AlwaysTraceLines(const Host& host, int number, const ExpectedBlock& at)
{
    const int v = at.time;
    QStringList before = HostBefore(host);
    before.removeFirst();  // "[PicturesToExe-Objects]" is not part of an object
    before[0] = QStringLiteral("object caillou%1:Image").arg(number);
    before[1] = kNewGuid;
    const QString list = QStringLiteral("2;%1;%2;1;0;1;0;1;0;1;").arg(v + 5).arg(v + 10);
    QStringList want = before;
    want << QStringLiteral("  PanSpeed=") + list << QStringLiteral("  RotateSpeed=") + list
         << QStringLiteral("  ZoomSpeed=") + list << kHostBetween;
    ExpectedBlock b = at;
    b.opacity = QStringLiteral("0");
    want << BlockLines(0, b);
    b.time = v + 5;
    b.opacity = QStringLiteral("100");
    want << BlockLines(1, b);
    return want << kHostAfter;
}

// The clipboard text line by line against `want`, where every kNewGuid line must be a GUID in
// registry form that no other line and not the host's `hostGuid` has; `newGuids` of them.
void CompareWithNewGuids(const QByteArray& bytes, const QStringList& want, const QString& hostGuid,
                         int newGuids)
{
    QStringList got;
    QString why;
    QVERIFY2(SplitCrLf(bytes, &got, &why), qPrintable(why));
    static const QRegularExpression guidForm(QStringLiteral(
        "^ GUID=\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> guids{QStringLiteral(" GUID=") + hostGuid};
    for (int i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (want[i] == kNewGuid) {
            QVERIFY2(guidForm.match(got[i]).hasMatch(),
                     qPrintable(
                         QStringLiteral("line %1 is no new GUID line: %2").arg(i + 1).arg(got[i])));
            QVERIFY2(
                !guids.contains(got[i]),
                qPrintable(QStringLiteral("line %1 repeats a GUID: %2").arg(i + 1).arg(got[i])));
            guids << got[i];
            continue;
        }
        if (got[i] != want[i])
            QFAIL(
                qPrintable(QStringLiteral("line %1 of the clipboard text:\n  got:  %2\n  want: %3")
                               .arg(i + 1)
                               .arg(got[i], want[i])));
    }
    QCOMPARE(got.size(), want.size());
    QCOMPARE(guids.size(), 1 + newGuids);
}

// The course reversed: the delays in reverse order from the first key point's time on, the
// places and angles mirrored (turned round by 180 when asked), every other value kept with its
// block number.
QList<ExpectedBlock> Reversed(const QList<ExpectedBlock>& blocks, const QList<int>& delays,
                              bool turn)
{
    const int n = int(blocks.size());
    QList<ExpectedBlock> course = blocks;
    int t = delays[0];
    for (int i = 0; i < n; ++i) {
        if (i > 0) t += delays[n - i];
        course[i].time = t;
        course[i].position = blocks[n - 1 - i].position;
        course[i].angle =
            turn ? FormatNumber(blocks[n - 1 - i].angle.toInt() + 180.0L) : blocks[n - 1 - i].angle;
    }
    return course;
}

QList<int> TimesOf(const QList<ExpectedBlock>& blocks)
{
    QList<int> out;
    for (const ExpectedBlock& b : blocks) out << b.time;
    return out;
}

// The main flow of one part for the extras: key points 3 to 8 from 200 ms to 450 ms in step 4,
// the others 5500 div 21 apart; the opacity from 100 to 20 over the whole course in step 5,
// 4 less at each key point. Ends in step 6 with the object read back whole.
bool MakeExtrasObject(App& app, const Host& host, QList<ExpectedBlock>* blocks, QList<int>* delays)
{
    [&] {
        WorkingState& s = app.state;
        QList<QPoint> clicks;
        STEP(MarkOnePart(app, host, {{15, 70}, {30, 15}, {65, 85}, {85, 35}}, &clicks));
        QCOMPARE(s.CurrentStep, 3);
        const int n = 21;
        QCOMPARE(s.KeyPointCount, n);
        QVERIFY(!app.visible("LblExtras"));
        STEP(app.click("LblOKcourbe"));
        QCOMPARE(s.CurrentStep, 4);
        QVERIFY(!app.visible("LblExtras"));
        STEP(app.chooseRange(3, 8));
        STEP(app.typeInto("EdtTempsDeb", "200"));
        STEP(app.typeInto("EdtTempsFin", "450"));
        STEP(app.click("LblVarSave"));
        *delays = QList<int>(n, 5500 / n);
        (*delays)[0] = host.firstTime;
        for (int k = 3; k <= 8; ++k) (*delays)[k] = 200 + 50 * (k - 3);
        for (int k = 0; k < n; ++k) QCOMPARE(s.KeyPointTimes[std::size_t(k)][0], (*delays)[k]);
        STEP(app.click("LblParaFini"));
        QCOMPARE(s.CurrentStep, 5);
        QVERIFY(!app.visible("LblExtras"));
        STEP(app.chooseRange(0, n - 1));
        STEP(app.click("ChbxOpacite"));
        STEP(app.typeInto("EdtOpaFin", "20"));
        STEP(app.click("LblVarSave"));
        STEP(app.click("LblParaFini"));
        QCOMPARE(s.CurrentStep, 6);
        QVERIFY(app.visible("LblExtras"));
        QVERIFY(!app.visible("ShpTemoinExtra"));
        QString readErr;
        const auto forward = XclipGet(&readErr);
        QVERIFY2(forward.has_value(), qPrintable(readErr));
        *blocks = QList<ExpectedBlock>(n);
        const QList<int> times = AbsoluteTimes(*delays);
        for (int k = 0; k < n; ++k) {
            (*blocks)[k].time = times[k];
            (*blocks)[k].opacity = QString::number(100 - 4 * k);
        }
        CheckKeyPoints(s, clicks, 20, blocks);
        if (QTest::currentTestFailed()) return;
        CompareOutput(*forward, host, times, *blocks);
    }();
    return !QTest::currentTestFailed();
}

// The colour rules of the photo effects, written here from their description, apart from the
// program's own: integer HSV with division truncating towards zero, the attenuation in extended
// precision with double constants.
struct Hsv {
    int h, s, v;
};
Hsv RefRgbToHsv(QColor c)
{
    const int r = c.red(), g = c.green(), b = c.blue();
    const int mn = std::min({r, g, b}), mx = std::max({r, g, b}), d = mx - mn;
    const int sat = mx == 0 ? 0 : d * 255 / mx;
    if (sat == 0) return {0, 0, mx};
    int h = r == mx ? (g - b) * 60 / d : g == mx ? (b - r) * 60 / d + 120 : (r - g) * 60 / d + 240;
    if (h <= 0) h += 360;
    return {h, sat, mx};
}
QColor RefHsvToRgb(int h, int s, int v)
{
    if (h == 0 || s == 0 || v == 0) return QColor(v, v, v);
    if (h == 360) h = 0;
    const int f = h % 60, p = v - s * v / 255, q = v - s * v * f / 15300,
              t = v - s * v * (60 - f) / 15300;
    switch (h / 60) {
        case 0:
            return QColor(v, t, p);
        case 1:
            return QColor(q, v, p);
        case 2:
            return QColor(p, v, t);
        case 3:
            return QColor(p, q, v);
        case 4:
            return QColor(t, p, v);
        case 5:
            return QColor(v, p, q);
        default:
            return QColor(0, 0, 0);
    }
}
QColor RefColorize(QColor colour, QColor px)
{
    const Hsv c = RefRgbToHsv(colour), p = RefRgbToHsv(px);
    return RefHsvToRgb(c.h, p.s, p.v);
}
int RefAttenuate(int x)
{
    const long double m = std::nearbyint(x * (long double)0.7);
    const long double y = std::nearbyint((m - 255) * (long double)-0.7 + m);
    return int(std::clamp(y, 0.0L, 255.0L));
}
QColor RefAttenuate(QColor c)
{
    return QColor(RefAttenuate(c.red()), RefAttenuate(c.green()), RefAttenuate(c.blue()));
}

// One general real as a curve file writes it: 15 significant digits, the locale's separator.
QString GeneralReal(double v)
{
    return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The help pages and the about pages, one picture per role.
const QStringList kHelpPages = {"ImgAideT1Fr", "ImgAideT1Eng", "ImgT2fr",  "ImgT2eng", "ImgT3frbis",
                                "ImgT3engbis", "ImgT3fr",      "ImgT3eng", "ImgT4fr",  "ImgT4eng",
                                "ImgT5Fr",     "ImgT5Eng",     "ImgT6Fr",  "ImgT6Eng"};

// The screenshot of `window` shows the picture file of `role`, decoded by Qt's own reader, where
// the widget of that name lies, outside `covered` (the window's own button).
void ShowsPicture(const QImage& shot, QWidget* window, QWidget* picture, const QString& role,
                  QSize size, const QRect& covered = {})
{
    const QImage file(QStringLiteral(":/help/") + role + QStringLiteral(".jpg"));
    QVERIFY2(!file.isNull(), qPrintable("no picture file for " + role));
    QCOMPARE(file.size(), size);
    QCOMPARE(picture->size(), size);
    const QPoint at = picture->mapTo(window, QPoint(0, 0));
    int compared = 0;
    for (int y = 0; y < size.height(); y += 7)
        for (int x = 0; x < size.width(); x += 7) {
            if (covered.contains(at + QPoint(x, y))) continue;
            const QColor want = file.pixelColor(x, y), got = shot.pixelColor(at + QPoint(x, y));
            // Two decoders of one file may differ by a step of rounding.
            if (std::abs(want.red() - got.red()) > 2 || std::abs(want.green() - got.green()) > 2 ||
                std::abs(want.blue() - got.blue()) > 2)
                QFAIL(qPrintable(QStringLiteral("%1 at %2,%3: the screen shows %4, the file %5")
                                     .arg(role)
                                     .arg(x)
                                     .arg(y)
                                     .arg(got.name(), want.name())));
            ++compared;
        }
    QVERIFY(compared > 1000);
}

// Help opened with a click on "Aide": the window of its fixed size, only the page of `role`,
// "OK" at its place; a click meant for `blocked` in the main window goes nowhere; "OK" closes.
bool HelpShows(App& app, const QString& role, const QString& shot, const QString& blocked,
               std::optional<QPoint> blockedAt = std::nullopt, bool blockedOnMenuBar = false)
{
    if (!app.click("LblAide")) return false;
    auto* window = qobject_cast<QDialog*>(app.find("FAide"));
    if (!window || !QTest::qWaitForWindowExposed(window, 10000)) {
        QTest::qFail("no help window shown", __FILE__, __LINE__);
        return false;
    }
    [&] {
        QCOMPARE(window->windowTitle(), QStringLiteral("Aide"));
        QCOMPARE(window->size(), QSize(1000, 700));
        QCOMPARE(window->minimumSize(), QSize(1000, 700));
        QCOMPARE(window->maximumSize(), QSize(1000, 700));
        QVERIFY(window->isModal());
        for (const QString& page : kHelpPages)
            QVERIFY2(app.visible(page) == (page == role), qPrintable(page));
        auto* ok = app.find<QPushButton>("BtnOK");
        QVERIFY(ok && ok->isVisible());
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(872, 600, 89, 49));
        QCOMPARE(ok->font().pixelSize(), 19);
        const QImage seen = app.screenshotOf(window, shot);
        QCOMPARE(seen.size(), QSize(1000, 700));
        ShowsPicture(seen, window, app.find(role), role, QSize(984, 664), ok->geometry());
    }();
    if (QTest::currentTestFailed()) return false;
    // Escape does not close it: only its button and its close box do.
    if (!app.pressKey("BtnOK", 0xff1b)) return false;
    if (!window->isVisible()) {
        QTest::qFail("Escape closes the help window", __FILE__, __LINE__);
        return false;
    }
    if (!(blockedOnMenuBar ? app.clickMenuBarBlocked(blocked)
                           : app.clickBlocked(blocked, blockedAt)) ||
        !app.click("BtnOK"))
        return false;
    if (window->isVisible()) {
        QTest::qFail("\"OK\" does not close the help window", __FILE__, __LINE__);
        return false;
    }
    return true;
}

// The about window from the menu: the caption and the one picture of the language; a click
// meant for `blocked` goes nowhere; a click on the picture closes it.
bool AboutShows(App& app, int language, const QString& shot, const QString& blocked)
{
    if (!app.clickMenuBar("Apropos")) return false;
    auto* window = qobject_cast<QDialog*>(app.find("FApropos"));
    if (!window || !QTest::qWaitForWindowExposed(window, 10000)) {
        QTest::qFail("no about window shown", __FILE__, __LINE__);
        return false;
    }
    const QString shown =
        language == 1 ? QStringLiteral("ImgAproposEng") : QStringLiteral("ImgAproposFr");
    const QString other =
        language == 1 ? QStringLiteral("ImgAproposFr") : QStringLiteral("ImgAproposEng");
    [&] {
        QCOMPARE(window->windowTitle(),
                 language == 1 ? QStringLiteral("About") : QStringLiteral("A propos"));
        QCOMPARE(window->size(), QSize(500, 300));
        QVERIFY(window->isModal());
        QVERIFY(app.visible(shown));
        QVERIFY(!app.visible(other));
        const QImage seen = app.screenshotOf(window, shot);
        ShowsPicture(seen, window, app.find(shown), shown, QSize(500, 300));
    }();
    if (QTest::currentTestFailed()) return false;
    if (!app.pressKey(shown, 0xff1b)) return false;
    if (!window->isVisible()) {
        QTest::qFail("Escape closes the about window", __FILE__, __LINE__);
        return false;
    }
    if (!app.clickBlocked(blocked) || !app.click(shown)) return false;
    if (window->isVisible()) {
        QTest::qFail("a click on the picture does not close the about window", __FILE__, __LINE__);
        return false;
    }
    return true;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString problem = CheckEnvironment();
        if (!problem.isEmpty()) QFAIL(qPrintable(problem));
        tramoline::InstallProgramStyle();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }

    void startScreen();
    void refusedObject();
    void mainFlow_data();
    void mainFlow();
    void largestCurve();
    void curveFile();
    void extras_data();
    void extras();
    void extrasAgain();
    void photo();
    void photoEffects_data();
    void photoEffects();
    void photoJpeg();
    void helpAndAbout();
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
            app.action(c.language == 1 ? "English" : "French")->trigger();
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
    if (language == 1) app.action("English")->trigger();
    QCOMPARE(int(app.state.Language), language);
    WorkingState& s = app.state;
    const QString setErr = XclipSet(JoinCrLf(HostObject()));
    QVERIFY2(setErr.isEmpty(), qPrintable(setErr));
    app.screenshot(shot + QStringLiteral("0_start"));

    // Acquisition, then step 1.
    STEP(app.click("LbSpChargerObjetPte"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(s.CurrentStep, 1);
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(1, language));
    QCOMPARE(app.stores.LbxAcquiClipboard, HostObject());
    QCOMPARE(s.Acquisition.FirstKeyPointTime, kFirstTime);
    QCOMPARE(s.Acquisition.SlideTimeOffset, kSpeedOffset);
    QVERIFY(!app.visible("LbSpChargerObjetPte"));
    QVERIFY(app.visible("RdgChoixEcran"));
    app.screenshot(shot + QStringLiteral("1_format"));

    // Step 2: a curve of two parts, seven clicks.
    STEP(app.click("LbSpCreation"));
    QCOMPARE(s.CurrentStep, 2);
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(2, language));
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    QCOMPARE(app.find("ImgDessin")->size(), QSize(w, h));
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
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(3, language));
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
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(5, language));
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
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(6, language));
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
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(7, language));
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
    const Host other{QStringLiteral("Ballon bleu"), 2500,     300, QStringLiteral("80"),
                     QStringLiteral("30"),          QString()};
    err = XclipSet(JoinCrLf(HostObject(other)));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    STEP(app.click("LbSpNvlObjet"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(s.CurrentStep, 6);
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(8, language));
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
    // The pictures of this flow are only for looking at: taken when TRAMOLINE_SHOTS asks for
    // them, since a grab of the screen (the X reply and its image, some 16 MB) would otherwise
    // count in the peak memory that this flow measures.
    auto record = [&](const char* name) {
        if (!qEnvironmentVariableIsEmpty("TRAMOLINE_SHOTS")) app.screenshot(QLatin1String(name));
    };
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
    record("largest_3_marked");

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
    record("largest_4_times");

    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 5);
    // Opacity 100 to 40 over the whole course: 100 - k / 16, exact in binary, so the halves
    // (k = 8, 24, ...) are true ties and go to the even neighbour.
    STEP(app.chooseRange(0, 960));
    STEP(app.click("ChbxOpacite"));
    STEP(app.typeInto("EdtOpaFin", "40"));
    record("largest_5_parameters");
    STEP(app.click("LblVarSave"));
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    record("largest_6_output");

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

void TestEndToEnd::extras_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<int>("atStart");
    QTest::addColumn<int>("atEnd");
    QTest::addColumn<bool>("retime");
    QTest::addColumn<int>("traces");  // 0 none, 1 always visible, 2 limited
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("first");  // 0: as the window proposes
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("hostGuid");  // the host's object has its GUID line
    QTest::newRow("reversed, turned, re-timed, limited traces")
        << true << true << 1 << 1 << true << 2 << 6 << 0 << 0 << true;
    QTest::newRow("forward, deleted without re-timing, traces always visible")
        << false << false << 2 << 3 << false << 1 << 5 << 0 << 0 << true;
    QTest::newRow("reversed, not turned, deleted at the start without re-timing")
        << true << false << 3 << 0 << false << 0 << 0 << 0 << 0 << true;
    QTest::newRow("forward, re-timed, limited traces from 5 to 15")
        << false << false << 2 << 1 << true << 2 << 4 << 5 << 15 << true;
    QTest::newRow("reversed, turned, traces always visible only")
        << true << true << 0 << 0 << false << 1 << 10 << 0 << 0 << true;
    QTest::newRow("forward, traces always visible from 3 only")
        << false << false << 0 << 0 << false << 1 << 7 << 3 << 0 << true;
    // Traces are made from the object's own lines: without a GUID line there is nothing to
    // give a new one to, so no trace is made, and a message says so.
    // The trackbars keep at least one key point.
    QTest::newRow("forward, one key point kept, re-timed")
        << false << false << 19 << 1 << true << 0 << 0 << 0 << 0 << true;
    QTest::newRow("reversed, traces of an object without a GUID line")
        << true << true << 0 << 0 << false << 1 << 10 << 0 << 0 << false;
}

void TestEndToEnd::extras()
{
    // The object made, then "Extras" with the row's choices: the course reversed (turned round
    // or not), key points dropped at each end with or without moving the first kept one back to
    // the first time, traces always visible or for a limited time. The other program reads the
    // whole text back.
    QFETCH(bool, reverse);
    QFETCH(bool, turn);
    QFETCH(int, atStart);
    QFETCH(int, atEnd);
    QFETCH(bool, retime);
    QFETCH(int, traces);
    QFETCH(int, spacing);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, hostGuid);
    App app;
    STEP(!QTest::currentTestFailed());
    Host host;
    if (hostGuid) host.guid = QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    QList<ExpectedBlock> blocks;
    QList<int> delays;
    STEP(MakeExtrasObject(app, host, &blocks, &delays));
    const int n = int(blocks.size());
    const QList<int> times = AbsoluteTimes(delays);

    // The extras window, every chosen action open.
    STEP(app.click("LblExtras"));
    QWidget* window = app.find("FExtras");
    QVERIFY2(window && QTest::qWaitForWindowExposed(window, 10000), "no extras window shown");
    QCOMPARE(window->windowTitle(), QStringLiteral("Extras"));
    QVERIFY(!app.visible("Rdg_inverse180_OuPas"));
    if (reverse) {
        STEP(app.click("ChbxInverserCourbe"));
        QVERIFY(app.visible("Rdg_inverse180_OuPas"));
        QVERIFY2(app.find<QAbstractButton>("Rdg_inverse180_OuPas_0")->isChecked(),
                 "the reversal does not turn the object round by default");
        if (!turn) STEP(app.click("Rdg_inverse180_OuPas_1"));
    }

    // The course the output runs: as drawn, or reversed with the delays in reverse order from
    // the first key point's time on, the places and angles mirrored and every other value kept
    // with its block number.
    const auto keptOf = [&](const QList<ExpectedBlock>& drawn, const QList<int>& d) {
        const QList<ExpectedBlock> course = reverse ? Reversed(drawn, d, turn) : drawn;
        // The kept key points, renumbered; re-timed, all move so that the first has the first
        // time.
        QList<ExpectedBlock> kept = course.mid(atStart, n - atStart - atEnd);
        if (retime) {
            const int shift = kept.first().time - d[0];
            for (ExpectedBlock& b : kept) b.time -= shift;
        }
        return kept;
    };
    const QList<ExpectedBlock> kept = keptOf(blocks, delays);
    if (retime) QCOMPARE(kept.first().time, kFirstTime);
    // Reversed, the course still ends at the time of the last key point.
    if (reverse) QCOMPARE(Reversed(blocks, delays, turn).last().time, times.last());

    const bool deleting = atStart > 0 || atEnd > 0;
    QVERIFY(!app.visible("PnlSupVoir"));
    if (deleting) {
        STEP(app.click("ChBxSupKP"));
        QVERIFY(app.visible("PnlSupVoir"));
        QVERIFY(!app.visible("ChBxRecalerTemps"));
        for (int i = 0; i < atStart; ++i) STEP(app.pressKey("TbrSupDeb", 0xff53));  // Right
        QCOMPARE(app.find<TrackBar>("TbrSupDeb")->position(), atStart);
        QCOMPARE(app.visible("ChBxRecalerTemps"), atStart > 0);
        if (retime) STEP(app.click("ChBxRecalerTemps"));
        for (int i = 0; i < atEnd; ++i) STEP(app.pressKey("TbrSupFin", 0xff53));
        QCOMPARE(app.find<TrackBar>("TbrSupFin")->position(), atEnd);
        if (n - atStart - atEnd == 1) {
            for (const char* bar : {"TbrSupFin", "TbrSupDeb"}) STEP(app.pressKey(bar, 0xff53));
            QCOMPARE(app.find<TrackBar>("TbrSupFin")->position(), atEnd);
            QCOMPARE(app.find<TrackBar>("TbrSupDeb")->position(), atStart);
        }
        QCOMPARE(app.find<QLabel>("LblResteKP")->text(),
                 QStringLiteral("%1 / %2").arg(n - atStart - atEnd).arg(n));
        QCOMPARE(app.find<QLabel>("LblKpUtilisables")->text(),
                 QString::number(n - atStart - atEnd));
        // The red ends of the green bar, in proportion to what is dropped.
        QWidget* bar = app.find("PnlVoisSup");
        QCOMPARE(app.visible("ShpSupDeb"), atStart > 0);
        QCOMPARE(app.visible("ShpSupFin"), atEnd > 0);
        if (atStart > 0)
            QCOMPARE(app.find("ShpSupDeb")->geometry(),
                     QRect(0, 0, atStart * bar->width() / n, bar->height()));
        if (atEnd > 0)
            QCOMPARE(app.find("ShpSupFin")->geometry(),
                     QRect(bar->width() - atEnd * bar->width() / n, 0, atEnd * bar->width() / n,
                           bar->height()));
        // The times of the first and last kept key points, as the output will have them.
        QCOMPARE(app.find<QLabel>("LblTemps1erPoint")->text(), DurationText(kept.first().time));
        QCOMPARE(app.find<QLabel>("LblTempsDerPoint")->text(), DurationText(kept.last().time));
    }

    const int visible = 1000, fade = 400;
    const int firstTrace = first > 0 ? first : atStart + 1;
    const int lastTrace = last > 0 ? last : n - atEnd;
    if (traces > 0) {
        STEP(app.click("ChbxLaisserTraces"));
        QVERIFY(app.visible("PnlTracesSuivant"));
        // The window proposes the kept key points.
        QCOMPARE(app.find<QLineEdit>("Edt1ereTrace")->text(), QString::number(atStart + 1));
        QCOMPARE(app.find<QLineEdit>("EdtDerTrace")->text(), QString::number(n - atEnd));
        if (first > 0) STEP(app.typeInto("Edt1ereTrace", QString::number(first)));
        if (last > 0) STEP(app.typeInto("EdtDerTrace", QString::number(last)));
        STEP(app.typeInto("EdtTraces", QString::number(spacing)));
        QVERIFY(!app.visible("PnlDureeTrace"));
        if (traces == 2) {
            STEP(app.click("RgTraces_1"));
            QVERIFY(app.visible("PnlDureeTrace"));
            STEP(app.typeInto("EdtDureeVisible", QString::number(visible)));
            STEP(app.typeInto("EdtDureeExtinction", QString::number(fade)));
        }
    }
    app.screenshotOf(window, QStringLiteral("extras_6_window_%1")
                                 .arg(QTest::currentDataTag())
                                 .replace(QRegularExpression("[^a-z0-9]+"), "_"));
    STEP(app.click("LblExtrasAppliquer"));
    if (hostGuid || traces == 0)
        QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    else
        QVERIFY2(app.dialogs.shown.size() == 1,
                 qPrintable("no single message says why no trace is made: " +
                            app.dialogs.texts().join(" | ")));
    QVERIFY(!window->isVisible());
    QCOMPARE(app.form->windowTitle(),
             reverse ? QString::fromUtf8(" Courbe de Bézier pour objet PTE avec EXTRAS")
                     : QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
    QVERIFY(app.visible("ShpTemoinExtra"));
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot(QStringLiteral("extras_6_applied_%1")
                       .arg(QTest::currentDataTag())
                       .replace(QRegularExpression("[^a-z0-9]+"), "_"));

    // A reversed or shortened object's speed lines hold the blocks' own times; the course as
    // drawn adds the offset of the host's speed list. Traces at key point numbers of the
    // course, from the first on every `spacing`, in the kept list from its start.
    const bool asDrawn = !reverse && !deleting;
    const auto expected = [&](const Host& from, const QList<ExpectedBlock>& keptBlocks,
                              int* number) {
        QStringList want =
            ObjectLines(from, TimesOf(keptBlocks), keptBlocks, asDrawn ? from.speedOffset : 0);
        *number = 0;
        if (traces > 0 && hostGuid)
            for (int a = firstTrace; a <= lastTrace; a += spacing) {
                const ExpectedBlock& at = keptBlocks[a - atStart - 1];
                want << (traces == 2 ? TraceLines(from, ++*number, at, visible, fade)
                                     : AlwaysTraceLines(from, ++*number, at));
            }
        return want;
    };
    int number = 0;
    QStringList want = expected(host, kept, &number);
    CompareWithNewGuids(*out, want, hostGuid ? host.guid : QString(), number);
    if (QTest::currentTestFailed()) return;

    // Another object: the same extras from its own first time and its own lines; the blocks
    // keep the values of the first object.
    Host other{QStringLiteral("Ballon bleu"), 2500,     300, QStringLiteral("80"),
               QStringLiteral("30"),          QString()};
    if (hostGuid) other.guid = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    const QString err = XclipSet(JoinCrLf(HostObject(other)));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    app.dialogs.clear();
    STEP(app.click("LbSpNvlObjet"));
    if (hostGuid || traces == 0)
        QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(8, 0));
    const auto second = XclipGet(&readErr);
    QVERIFY2(second.has_value(), qPrintable(readErr));
    QList<int> otherDelays = delays;
    otherDelays[0] = other.firstTime;
    QList<ExpectedBlock> otherBlocks = blocks;
    const QList<int> otherTimes = AbsoluteTimes(otherDelays);
    for (int k = 0; k < n; ++k) otherBlocks[k].time = otherTimes[k];
    want = expected(other, keptOf(otherBlocks, otherDelays), &number);
    CompareWithNewGuids(*second, want, hostGuid ? other.guid : QString(), number);
}

void TestEndToEnd::photo()
{
    // A photo chosen through Qt's own file dialog on the X server, shown under the curve, then
    // its lines as the background; the information lines go into the saved curve file.
    App app(App::Dialogs::RealOpenFile);
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    QList<QPoint> clicks;
    STEP(MarkOnePart(app, Host{}, {{10, 60}, {30, 90}, {70, 90}, {90, 60}}, &clicks));
    QCOMPARE(s.CurrentStep, 3);
    // Through to step 6 and back: information lines written before step 5 was first entered
    // would go with the section's start.
    STEP(app.click("LblOKcourbe"));
    STEP(app.click("LblParaFini"));
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    for (int step : {5, 4, 3}) {
        STEP(app.click("LblEtapeAvant"));
        QCOMPARE(s.CurrentStep, step);
    }
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;

    // The photo, at the work area's size so that no resampling comes between the file and the
    // screen. Top half: black on the left, (40, 20, 60) on the right; bottom half: noise.
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QRgb c;
            if (y < h / 2)
                c = x < w / 2 ? qRgb(0, 0, 0) : qRgb(40, 20, 60);
            else
                c = qRgb((x * 73856093u ^ y * 19349663u) >> 7 & 0x3f,
                         (x * 83492791u ^ y * 2654435761u) >> 9 & 0x3f,
                         (x * 2246822519u ^ y * 3266489917u) >> 11 & 0x3f);
            picture.setPixel(x, y, c);
        }
    // Saved where the file dialog can be given its whole path on the X server's keyboard,
    // wherever the build is (its folder may hold a "_" or capitals).
    const QString folder =
        QStringLiteral("/tmp/tramoline-e2e-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(QDir().mkpath(folder));
    const auto removeFolder = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
    const QString path = folder + QStringLiteral("/photo.png");
    QVERIFY(picture.save(path));

    QVERIFY(app.visible("LblChoisirPhoto"));
    app.answerFileDialog(path, QStringLiteral("photo_3_file_dialog"));
    STEP(app.click("LblChoisirPhoto"));
    QCOMPARE(app.fileDialogsSeen, 1);
    const float photoRatio = float(w) / float(h);
    QCOMPARE(s.Photo.PhotoRatio, photoRatio);
    const double difference = double(photoRatio) - double(s.ScreenRatio);
    if (std::fabs(difference) > 0.01)
        QCOMPARE(app.dialogs.texts().size(), 1);
    else
        QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    app.dialogs.clear();

    // Under the curve.
    STEP(app.click("RdgFond_2"));
    QCOMPARE(s.BackgroundKind, 2);
    QWidget* area = app.find("ImgDessin");
    const QPoint origin = area->mapTo(app.form.get(), QPoint(0, 0));
    const QPoint edge(w / 2 - 1, h / 4), bright(w / 2, h / 4);
    // Away from the curve, in the noise, a pixel darker than its neighbours in every channel.
    QImage fromFile(path);
    QVERIFY(!fromFile.isNull());
    QImage expected;
    DrawLines(ToPhotoFormat(fromFile), expected);
    QPoint far(w * 15 / 100, h * 95 / 100);
    const auto dark = [&](QPoint p) {
        const QColor c = expected.pixelColor(p);
        return c.red() < 255 && c.green() < 255 && c.blue() < 255;
    };
    while (far.x() < w * 25 / 100 && !dark(far)) far.rx()++;
    QVERIFY2(dark(far), "the noise has no dark pixel there");
    {
        const QImage shown = app.screenshot(QStringLiteral("photo_3_photo"));
        for (const QPoint& p : {edge, bright, far})
            QCOMPARE(shown.pixelColor(origin + p), picture.pixelColor(p));
    }

    // "Traitement de la photo": the lines.
    STEP(app.click("LblTraiter"));
    QWidget* window = app.find("FtraitePhoto");
    QVERIFY2(window && QTest::qWaitForWindowExposed(window, 10000), "no photo window shown");
    STEP(app.click("ChbxTrait"));
    app.screenshotOf(window, QStringLiteral("photo_3_processing"));
    STEP(app.click("BtnOKTraitePhoto"));
    QVERIFY(!window->isVisible());
    STEP(app.click("RdgFond_3"));
    QCOMPARE(s.BackgroundKind, 3);
    const QImage lines = app.screenshot(QStringLiteral("photo_3_lines"));
    // By hand: the last black column has three neighbours of (40, 20, 60), so 3 x 40, 3 x 20 and
    // 3 x 60, inverted: a dark line on the dark side; the first bright column sums below 0:
    // white.
    QCOMPARE(lines.pixelColor(origin + edge), QColor(255 - 120, 255 - 60, 255 - 180));
    QCOMPARE(lines.pixelColor(origin + bright), QColor(Qt::white));
    // In the noise: the effect on the file as written.
    QCOMPARE(lines.pixelColor(origin + far), expected.pixelColor(far));

    // Forward to step 6 and save the curve.
    STEP(app.click("LblOKcourbe"));
    STEP(app.click("LblEtapeApres"));
    STEP(app.click("LblEtapeApres"));
    QCOMPARE(s.CurrentStep, 6);
    const QString curvePath = OutputDir() + QStringLiteral("/e2e_photo.bzp");
    QFile::remove(curvePath);
    app.dialogs.fileNames.push_back(curvePath);
    STEP(app.click("LblEnregistrerCourbe"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QFile file(curvePath);
    QVERIFY2(file.open(QIODevice::ReadOnly), "saving the curve wrote no file");
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.endsWith("\r\n"), "the curve file does not end with CR LF");
    // The file is in Windows-1252: "é" is one byte, as in Latin-1.
    QStringList saved = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    saved.removeLast();
    QVERIFY2(difference == 0 || std::fabs(difference) >= 1e-5,
             "the difference would be written in the exponent form");
    const QStringList info{QStringLiteral("RapportHV = ") + GeneralReal(double(s.ScreenRatio)),
                           QStringLiteral("RapportHVphoto = ") + GeneralReal(double(photoRatio)),
                           QString::fromUtf8("différence = ") + GeneralReal(difference)};
    const qsizetype at = saved.indexOf(info[0]);
    QVERIFY2(at >= 0, qPrintable("no line " + info[0] + " in the curve file"));
    QCOMPARE(saved.mid(at, 3), info);
    QCOMPARE(saved.count(info[0]), 1);
}

void TestEndToEnd::helpAndAbout()
{
    // "Aide" in every step, in French and then in English, and the about window in both
    // languages, each opened with the server's mouse, shown on the X server over a main window
    // that takes no click meanwhile, and closed by its own button or picture. The object that
    // comes out is the one made without them.
    App app;
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    const QString setErr = XclipSet(JoinCrLf(HostObject()));
    QVERIFY2(setErr.isEmpty(), qPrintable(setErr));
    STEP(app.click("LbSpChargerObjetPte"));
    QCOMPARE(s.CurrentStep, 1);

    // The button's feedback while it is held: lowered, one pixel smaller.
    auto* label = app.find<QLabel>("LblAide");
    auto* bevel = qobject_cast<QFrame*>(label->parentWidget());
    QVERIFY(bevel);
    QCOMPARE(label->font().pixelSize(), 21);
    QCOMPARE(bevel->frameShadow(), QFrame::Raised);
    STEP(app.press("LblAide"));
    QCOMPARE(label->font().pixelSize(), 20);
    QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
    QVERIFY(!app.visible("FAide"));
    STEP(app.release("LblAide"));
    QCOMPARE(label->font().pixelSize(), 21);
    QCOMPARE(bevel->frameShadow(), QFrame::Raised);
    QVERIFY(app.visible("FAide"));
    STEP(app.click("BtnOK"));
    QVERIFY(!app.visible("FAide"));

    // Step 1: the window covers the step's controls; "A propos" on the menu bar opens nothing.
    STEP(HelpShows(app, "ImgAideT1Fr", "help_1_fr", "Apropos", std::nullopt, true));
    QVERIFY(!app.visible("FApropos"));
    QCOMPARE(s.CurrentStep, 1);
    STEP(app.click("LbSpCreation"));
    QCOMPARE(s.CurrentStep, 2);

    // Step 2: a click on the work area behind the window marks no point.
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    STEP(HelpShows(app, "ImgT2fr", "help_2_fr", "ImgDessin", QPoint(w * 5 / 100, h * 5 / 100)));
    QCOMPARE(s.ControlPointCount, 0);
    const QList<QPoint> clicks = {{w * 20 / 100, h * 70 / 100},
                                  {w * 30 / 100, h * 20 / 100},
                                  {w * 60 / 100, h * 30 / 100},
                                  {w * 70 / 100, h * 60 / 100}};
    for (const QPoint& p : clicks) STEP(app.clickWorkArea(p));
    STEP(app.click("LblStopMarquage"));
    QCOMPARE(s.CurrentStep, 3);

    // Step 3: the curve's page, then the frame's while its hint is the information line, in
    // English too once the language is switched; the caption stays "Aide".
    STEP(HelpShows(app, "ImgT3fr", "help_3_fr", "LblOKcourbe"));
    QCOMPARE(s.CurrentStep, 3);
    STEP(app.click("LblCadre"));
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(4, 0));
    STEP(HelpShows(app, "ImgT3frbis", "help_3_frame_fr", "LblOKcourbe"));
    app.action("English")->trigger();
    QCOMPARE(int(s.Language), 1);
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(4, 1));
    STEP(HelpShows(app, "ImgT3engbis", "help_3_frame_en", "LblOKcourbe"));
    QCOMPARE(s.CurrentStep, 3);
    const QPoint from(w * 10 / 100, h * 10 / 100), to(w * 45 / 100, h * 80 / 100);
    STEP(app.dragOnWorkArea(from, to));
    QVERIFY(s.FramePresent);

    // Steps 4, 5 and 6 in English; a click on the step buttons behind the window moves nothing.
    STEP(app.click("LblOKcourbe"));
    QCOMPARE(s.CurrentStep, 4);
    STEP(HelpShows(app, "ImgT4eng", "help_4_en", "LblParaFini"));
    QCOMPARE(s.CurrentStep, 4);
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 5);
    STEP(HelpShows(app, "ImgT5Eng", "help_5_en", "LblParaFini"));
    QCOMPARE(s.CurrentStep, 5);
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    STEP(HelpShows(app, "ImgT6Eng", "help_6_en", "LblEtapeAvant"));
    QCOMPARE(s.CurrentStep, 6);

    // The about window in English, then in French; "Extras" behind it opens nothing.
    STEP(AboutShows(app, 1, "about_en", "LblExtras"));
    QVERIFY(!app.visible("FExtras"));
    app.action("French")->trigger();
    QCOMPARE(int(s.Language), 0);
    STEP(AboutShows(app, 0, "about_fr", "LblExtras"));
    QVERIFY(!app.visible("FExtras"));
    STEP(HelpShows(app, "ImgT6Fr", "help_6_fr", "LblEtapeAvant"));
    QCOMPARE(s.CurrentStep, 6);
    app.screenshot("help_6_closed");

    // "Extras" has the same feedback while it is held, and opens its window on release.
    auto* extras = app.find<QLabel>("LblExtras");
    auto* extrasBevel = qobject_cast<QFrame*>(extras->parentWidget());
    QVERIFY(extrasBevel);
    QCOMPARE(extras->font().pixelSize(), 21);
    STEP(app.press("LblExtras"));
    QCOMPARE(extras->font().pixelSize(), 20);
    QCOMPARE(extrasBevel->frameShadow(), QFrame::Sunken);
    QVERIFY(!app.visible("FExtras"));
    STEP(app.release("LblExtras"));
    QCOMPARE(extras->font().pixelSize(), 21);
    QCOMPARE(extrasBevel->frameShadow(), QFrame::Raised);
    QVERIFY(app.visible("FExtras"));
    STEP(app.click("LbSpAnnulerExtras"));
    QVERIFY(!app.visible("FExtras"));

    // The object: the first time and the others 5500 div 21 apart, the object's own values, the
    // positions measured in the frame.
    const int n = 21;
    QCOMPARE(s.KeyPointCount, n);
    QList<int> delays(n, 5500 / n);
    delays[0] = kFirstTime;
    const QList<int> times = AbsoluteTimes(delays);
    QList<ExpectedBlock> blocks(n);
    for (int k = 0; k < n; ++k) blocks[k].time = times[k];
    CheckKeyPoints(s, clicks, 20, &blocks);
    if (QTest::currentTestFailed()) return;
    const int fw = s.FrameRight - s.FrameLeft, fh = s.FrameBottom - s.FrameTop;
    QCOMPARE(QPoint(s.FrameLeft, s.FrameTop), from);
    for (int k = 0; k < n; ++k) {
        const KeyPointPixel& kp = s.KeyPointPixels[std::size_t(k)];
        blocks[k].position = PositionText(kp.X - s.FrameLeft, kp.Y - s.FrameTop, fw, fh);
    }
    CompareOutput(*out, Host{}, times, blocks);
    if (QTest::currentTestFailed()) return;
    // Still what is on the clipboard once the windows are closed.
    const auto after = XclipGet(&readErr);
    QVERIFY2(after.has_value(), qPrintable(readErr));
    QVERIFY2(*after == *out, "the clipboard changed while help and about were open");
}

void TestEndToEnd::extrasAgain()
{
    // What follows a reversal: applying again without the turn takes the 180 back, once more with
    // it adds it again; "Annuler" puts back the applied choices and leaves the clipboard; going
    // back to step 4 and forward runs the reversed course with the new times; another object
    // gets the reversed course from its own first time, with traces of its own.
    App app;
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    Host host;
    host.guid = QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
    QList<ExpectedBlock> blocks;
    QList<int> delays;
    STEP(MakeExtrasObject(app, host, &blocks, &delays));
    QWidget* window = nullptr;  // made by the first click on "Extras"
    const auto open = [&] {
        if (!app.click("LblExtras")) return false;
        window = app.find("FExtras");
        if (!window || !QTest::qWaitForWindowExposed(window, 10000)) {
            QTest::qFail("no extras window shown", __FILE__, __LINE__);
            return false;
        }
        return true;
    };
    const auto applied = [&](const QString& shot) -> std::optional<QByteArray> {
        if (!app.click("LblExtrasAppliquer")) return std::nullopt;
        if (window->isVisible()) {
            QTest::qFail(
                qPrintable("the extras window stays open: " + app.dialogs.texts().join(" | ")),
                __FILE__, __LINE__);
            return std::nullopt;
        }
        app.screenshot(shot);
        QString readErr;
        auto out = XclipGet(&readErr);
        if (!out) QTest::qFail(qPrintable(readErr), __FILE__, __LINE__);
        return out;
    };

    // Reversed and turned round.
    STEP(open());
    STEP(app.click("ChbxInverserCourbe"));
    auto out = applied("extras_again_1_reversed");
    STEP(out.has_value());
    QList<ExpectedBlock> course = Reversed(blocks, delays, true);
    CompareWithNewGuids(*out, ObjectLines(host, TimesOf(course), course), host.guid, 0);
    if (QTest::currentTestFailed()) return;

    // Again without the turn, then with it.
    for (const bool turn : {false, true}) {
        STEP(open());
        QVERIFY2(app.find<QAbstractButton>("ChbxInverserCourbe")->isChecked(),
                 "the window does not show the reversed course");
        STEP(app.click(turn ? "Rdg_inverse180_OuPas_0" : "Rdg_inverse180_OuPas_1"));
        out = applied(turn ? "extras_again_3_turned" : "extras_again_2_not_turned");
        STEP(out.has_value());
        course = Reversed(blocks, delays, turn);
        CompareWithNewGuids(*out, ObjectLines(host, TimesOf(course), course), host.guid, 0);
        if (QTest::currentTestFailed()) return;
    }

    // "Annuler" after unchecking: the window shows the applied reversal again, the clipboard
    // keeps the object.
    STEP(open());
    STEP(app.click("ChbxInverserCourbe"));
    STEP(app.click("LbSpAnnulerExtras"));
    QVERIFY(!window->isVisible());
    QString readErr;
    const auto kept = XclipGet(&readErr);
    QVERIFY2(kept.has_value(), qPrintable(readErr));
    QVERIFY2(*kept == *out, "\"Annuler\" changed the clipboard");
    STEP(open());
    QVERIFY(app.find<QAbstractButton>("ChbxInverserCourbe")->isChecked());
    QVERIFY(app.find<QAbstractButton>("Rdg_inverse180_OuPas_0")->isChecked());
    STEP(app.click("LbSpAnnulerExtras"));
    QCOMPARE(app.form->windowTitle(),
             QString::fromUtf8(" Courbe de Bézier pour objet PTE avec EXTRAS"));
    // The same caption in English.
    app.action("English")->trigger();
    QCOMPARE(int(s.Language), 1);
    STEP(open());
    QCOMPARE(window->windowTitle(), QStringLiteral("Extras"));
    STEP(app.click("LbSpAnnulerExtras"));
    QCOMPARE(app.form->windowTitle(),
             QString::fromUtf8(" Courbe de Bézier pour objet PTE avec EXTRAS"));
    app.action("French")->trigger();
    QCOMPARE(int(s.Language), 0);

    // Back to step 4: key points 10 to 15 at 100 ms; forward to step 6 with the step buttons.
    for (int step : {5, 4}) {
        STEP(app.click("LblEtapeAvant"));
        QCOMPARE(s.CurrentStep, step);
    }
    STEP(app.chooseRange(10, 15));
    STEP(app.typeInto("EdtTempsDeb", "100"));
    STEP(app.typeInto("EdtTempsFin", "100"));
    STEP(app.click("LblVarSave"));
    for (int k = 10; k <= 15; ++k) delays[k] = 100;
    const QList<int> times = AbsoluteTimes(delays);
    for (int k = 0; k < blocks.size(); ++k) blocks[k].time = times[k];
    for (int step : {5, 6}) {
        STEP(app.click("LblEtapeApres"));
        QCOMPARE(s.CurrentStep, step);
    }
    out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot("extras_again_4_new_times");
    course = Reversed(blocks, delays, true);
    CompareWithNewGuids(*out, ObjectLines(host, TimesOf(course), course), host.guid, 0);
    if (QTest::currentTestFailed()) return;

    // Traces refused: a spacing of 0 (no beep), then a visible time that is no whole number
    // (checked first, with a beep); each time the window stays open and the clipboard keeps the
    // object.
    STEP(open());
    STEP(app.click("ChbxLaisserTraces"));
    QCOMPARE(app.find<QLineEdit>("Edt1ereTrace")->text(), QStringLiteral("1"));
    QCOMPARE(app.find<QLineEdit>("EdtDerTrace")->text(), QStringLiteral("21"));
    struct Refusal {
        const char* field;
        const char* typed;
        const char* message;
        int beeps;
    };
    const Refusal refusals[] = {
        {"EdtTraces", "0", "Mauvaise valeur d'espacement entre traces", 0},
        {"EdtDureeVisible", "2.5", "Mauvaise valeur pour la durée de la trace", 1},
    };
    for (const Refusal& r : refusals) {
        if (QLatin1String(r.field) == QLatin1String("EdtDureeVisible"))
            STEP(app.click("RgTraces_1"));
        STEP(app.typeInto(r.field, QLatin1String(r.typed)));
        app.dialogs.clear();
        STEP(app.click("LblExtrasAppliquer"));
        QCOMPARE(app.dialogs.texts(), QStringList{QString::fromUtf8(r.message)});
        QCOMPARE(app.dialogs.beeps, r.beeps);
        QVERIFY2(window->isVisible(), "a refused trace setting closed the window");
        const auto still = XclipGet(&readErr);
        QVERIFY2(still.has_value(), qPrintable(readErr));
        QVERIFY2(*still == *out, "a refused trace setting changed the clipboard");
    }
    app.dialogs.clear();
    STEP(app.typeInto("EdtDureeVisible", "2500"));
    STEP(app.click("RgTraces_0"));
    QVERIFY(!app.visible("PnlDureeTrace"));

    // Traces that stay, every 10 key points: at 1, 11 and 21.
    STEP(app.typeInto("EdtTraces", "10"));
    out = applied("extras_again_5_traces");
    STEP(out.has_value());
    QStringList want = ObjectLines(host, TimesOf(course), course);
    for (int a : {1, 11, 21}) want << AlwaysTraceLines(host, (a + 9) / 10, course[a - 1]);
    CompareWithNewGuids(*out, want, host.guid, 3);
    if (QTest::currentTestFailed()) return;

    // Another object: its own lines, its own first time for the reversed course, traces made
    // from it; the blocks keep the values of the first object.
    Host other{QStringLiteral("Ballon bleu"),
               2500,
               300,
               QStringLiteral("80"),
               QStringLiteral("30"),
               QStringLiteral("{11111111-2222-3333-4444-555555555555}")};
    const QString err = XclipSet(JoinCrLf(HostObject(other)));
    QVERIFY2(err.isEmpty(), qPrintable(err));
    STEP(app.click("LbSpNvlObjet"));
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QCOMPARE(app.find<QLabel>("LbInfos")->text(), Message(8, 0));
    out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot("extras_again_6_other_object");
    delays[0] = other.firstTime;
    course = Reversed(blocks, delays, true);
    QCOMPARE(course.first().time, other.firstTime);
    want = ObjectLines(other, TimesOf(course), course);
    for (int a : {1, 11, 21}) want << AlwaysTraceLines(other, (a + 9) / 10, course[a - 1]);
    CompareWithNewGuids(*out, want, other.guid, 3);
    if (QTest::currentTestFailed()) return;

    // "Tout recommencer": back to the start screen, the extras undone; the next object and
    // curve run forwards, without traces, and the window shows no action chosen.
    STEP(app.click("LblRefaireTout"));
    QCOMPARE(s.CurrentStep, 0);
    QVERIFY(app.visible("LbSpChargerObjetPte"));
    QVERIFY(app.find("ShpTemoinExtra")->isHidden());
    QList<QPoint> clicks;
    STEP(MarkOnePart(app, Host{}, {{20, 30}, {40, 80}, {60, 80}, {80, 30}}, &clicks));
    STEP(app.click("LblOKcourbe"));
    STEP(app.click("LblParaFini"));
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    app.screenshot("extras_again_7_all_over_again");
    const int n = 21;
    QList<int> fresh(n, 5500 / n);
    fresh[0] = kFirstTime;
    const QList<int> freshTimes = AbsoluteTimes(fresh);
    QList<ExpectedBlock> forward(n);
    for (int k = 0; k < n; ++k) forward[k].time = freshTimes[k];
    CheckKeyPoints(s, clicks, 20, &forward);
    if (QTest::currentTestFailed()) return;
    CompareOutput(*out, Host{}, freshTimes, forward);
    if (QTest::currentTestFailed()) return;
    QVERIFY(app.find("ShpTemoinExtra")->isHidden());
    STEP(open());
    for (const char* name : {"ChbxInverserCourbe", "ChBxSupKP", "ChbxLaisserTraces"})
        QVERIFY2(!app.find<QAbstractButton>(name)->isChecked(), name);
    STEP(app.click("LbSpAnnulerExtras"));
    QVERIFY(!window->isVisible());
    // The caption follows the course when the window closes.
    QCOMPARE(app.form->windowTitle(), QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
    // Applied with no action chosen: no witness, the same object.
    STEP(open());
    const auto plain = applied("extras_again_8_nothing");
    STEP(plain.has_value());
    QVERIFY(app.find("ShpTemoinExtra")->isHidden());
    CompareTexts(*plain, *out, "after applying no extra");
}

void TestEndToEnd::photoEffects_data()
{
    QTest::addColumn<bool>("mono");
    QTest::addColumn<bool>("softening");
    QTest::addColumn<bool>("lines");
    QTest::addColumn<bool>("silver");
    QTest::newRow("none: OK softens") << false << false << false << false;
    QTest::newRow("monochrome") << true << false << false << false;
    QTest::newRow("softening") << false << true << false << false;
    QTest::newRow("monochrome, softening") << true << true << false << false;
    QTest::newRow("monochrome, lines") << true << false << true << false;
    QTest::newRow("softening, lines") << false << true << true << false;
    QTest::newRow("all three") << true << true << true << false;
    QTest::newRow("the silver square") << true << false << false << true;
}

void TestEndToEnd::photoEffects()
{
    // The processing window on the X server with the row's effects, a hue taken from the strip
    // with the mouse, "OK", and the processed photo under the curve: four pixels of the work
    // area against the rules worked out here. The object that comes out is the one made
    // without a photo.
    QFETCH(bool, mono);
    QFETCH(bool, softening);
    QFETCH(bool, lines);
    QFETCH(bool, silver);
    // The rules as written here give the worked figures of their description.
    QCOMPARE(RefRgbToHsv(QColor(255, 0, 0)).h, 360);
    QCOMPARE(RefRgbToHsv(QColor(128, 128, 128)).v, 128);
    QCOMPARE(RefHsvToRgb(120, 255, 255), QColor(0, 255, 0));
    QCOMPARE(RefAttenuate(0), 178);
    QCOMPARE(RefAttenuate(128), 205);
    QCOMPARE(RefAttenuate(255), 232);

    App app;
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    QList<QPoint> clicks;
    STEP(MarkOnePart(app, Host{}, {{10, 60}, {30, 90}, {70, 90}, {90, 60}}, &clicks));
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    // Top half: black on the left, (40, 20, 60) on the right; bottom half, where the curve
    // runs, white.
    const QColor black(0, 0, 0), colour(40, 20, 60);
    QImage picture(w, h, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x) picture.setPixelColor(x, y, x < w / 2 ? black : colour);
    const QString path = OutputDir() + QStringLiteral("/photo_effects.png");
    QFile::remove(path);
    QVERIFY(picture.save(path));
    app.dialogs.fileNames.push_back(path);
    STEP(app.click("LblChoisirPhoto"));
    if (std::fabs(double(s.Photo.PhotoRatio) - double(s.ScreenRatio)) <= 0.01)
        QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    app.dialogs.clear();

    STEP(app.click("LblTraiter"));
    QWidget* window = app.find("FtraitePhoto");
    QVERIFY2(window && QTest::qWaitForWindowExposed(window, 10000), "no photo window shown");
    QVERIFY(!app.visible("ImgArcEnCiel"));
    QVERIFY(!app.visible("PnlSliver"));
    if (mono) {
        STEP(app.click("ChbxMonochrome"));
        for (const char* name :
             {"ImgArcEnCiel", "PnlChoixCouleur", "LblCliquerCouleur", "PnlSliver"})
            QVERIFY2(app.visible(name), name);
    }
    if (softening) STEP(app.click("ChbxAttenuation"));
    if (lines) STEP(app.click("ChbxTrait"));
    // Row 200 of the strip is the pure hue of 200 degrees: (0, 170, 255) by the rule.
    const QColor hue = RefHsvToRgb(200, 255, 255);
    QCOMPARE(hue, QColor(0, 170, 255));
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z0-9]+"), "_");
    if (mono) {
        STEP(app.clickAt("ImgArcEnCiel", QPoint(9, 200)));
        const QImage seen = app.screenshotOf(window, "photo_effects_window_" + tag);
        QWidget* strip = app.find("ImgArcEnCiel");
        QCOMPARE(seen.pixelColor(strip->mapTo(window, QPoint(9, 200))), hue);
        QWidget* square = app.find("PnlChoixCouleur");
        QCOMPARE(seen.pixelColor(square->mapTo(window, square->rect().center())), hue);
        if (silver) STEP(app.click("PnlSliver"));
    }
    app.screenshotOf(window, "photo_effects_window_" + tag);
    STEP(app.click("BtnOKTraitePhoto"));
    QVERIFY(!window->isVisible());
    STEP(app.click("RdgFond_3"));
    QCOMPARE(s.BackgroundKind, 3);
    const QImage shown = app.screenshot("photo_effects_" + tag);

    // Four pixels: inside the black and the coloured halves, and on each side of their edge. By
    // hand, the lines give white where the picture is uniform and on the bright side, and on
    // the dark side 255 less three times the colour.
    QWidget* area = app.find("ImgDessin");
    const QPoint origin = area->mapTo(app.form.get(), QPoint(0, 0));
    const QColor dark(255 - 3 * 40, 255 - 3 * 20, 255 - 3 * 60), white(255, 255, 255);
    struct Px {
        QPoint at;
        QColor photo, drawn;
    };
    const Px points[] = {{{w / 4, h / 4}, black, white},
                         {{3 * w / 4, h / 4}, colour, white},
                         {{w / 2 - 1, h / 4}, black, dark},
                         {{w / 2, h / 4}, colour, white}};
    for (const Px& p : points) {
        QColor want;
        if (silver) {
            // No saturation: every channel the largest of the pixel's.
            const int v = std::max({p.photo.red(), p.photo.green(), p.photo.blue()});
            want = QColor(v, v, v);
        } else if (!mono && !softening && !lines) {
            want = RefAttenuate(p.photo);
        } else if (mono && softening && lines) {
            want = RefAttenuate(RefColorize(hue, p.drawn));
        } else {
            want = lines ? p.drawn : p.photo;
            if (softening) want = RefAttenuate(want);
            if (mono) want = RefColorize(hue, want);
        }
        QVERIFY2(shown.pixelColor(origin + p.at) == want,
                 qPrintable(QStringLiteral("at %1,%2 the work area shows %3 instead of %4")
                                .arg(p.at.x())
                                .arg(p.at.y())
                                .arg(shown.pixelColor(origin + p.at).name(), want.name())));
    }

    // Opened again: the effects and the colour as they were left, and "OK" keeps the processed
    // photo on the screen.
    STEP(app.click("LblTraiter"));
    QVERIFY2(QTest::qWaitForWindowExposed(window, 10000), "no photo window shown");
    QCOMPARE(app.find<QAbstractButton>("ChbxMonochrome")->isChecked(), mono);
    QCOMPARE(app.find<QAbstractButton>("ChbxAttenuation")->isChecked(), softening);
    QCOMPARE(app.find<QAbstractButton>("ChbxTrait")->isChecked(), lines);
    QCOMPARE(app.visible("ImgArcEnCiel"), mono);
    if (mono) {
        const QImage seen = app.screenshotOf(window, "photo_effects_window_again_" + tag);
        QWidget* square = app.find("PnlChoixCouleur");
        QCOMPARE(seen.pixelColor(square->mapTo(window, square->rect().center())), hue);
    }
    STEP(app.click("BtnOKTraitePhoto"));
    QVERIFY(!window->isVisible());
    const QImage again = app.screenshot("photo_effects_again_" + tag);
    const QRect top(origin, QSize(w, h / 2));
    QVERIFY2(again.copy(top) == shown.copy(top),
             "opening the processing window again and OK changed the processed photo");

    // The object, unchanged by the photo.
    STEP(app.click("LblOKcourbe"));
    STEP(app.click("LblParaFini"));
    STEP(app.click("LblParaFini"));
    QCOMPARE(s.CurrentStep, 6);
    QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    QString readErr;
    const auto out = XclipGet(&readErr);
    QVERIFY2(out.has_value(), qPrintable(readErr));
    const int n = 21;
    QList<int> delays(n, 5500 / n);
    delays[0] = kFirstTime;
    const QList<int> times = AbsoluteTimes(delays);
    QList<ExpectedBlock> blocks(n);
    for (int k = 0; k < n; ++k) blocks[k].time = times[k];
    CheckKeyPoints(s, clicks, 20, &blocks);
    if (QTest::currentTestFailed()) return;
    CompareOutput(*out, Host{}, times, blocks);
}

void TestEndToEnd::photoJpeg()
{
    // A JPEG photo, decoded by the program with libjpeg, shown under the curve: the work area
    // on the X server against Qt's own reading of the same file. Then the same file cut short:
    // a message, and the photo on the screen stays as it was.
    App app;
    STEP(!QTest::currentTestFailed());
    WorkingState& s = app.state;
    QList<QPoint> clicks;
    STEP(MarkOnePart(app, Host{}, {{10, 60}, {30, 90}, {70, 90}, {90, 60}}, &clicks));
    const int w = s.WorkAreaWidth;
    const int h = s.WorkAreaHeight;
    // Smooth bands of colour, at the work area's size: no resampling on the way to the screen.
    QImage picture(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.setPixelColor(x, y,
                                  QColor(x * 255 / w, y * 255 / h, (x + y) * 127 / (w + h) + 64));
    const QString path = OutputDir() + QStringLiteral("/photo.jpg");
    QFile::remove(path);
    QVERIFY(picture.save(path, "JPEG", 95));
    const QImage file(path);
    QVERIFY(!file.isNull());
    QCOMPARE(file.size(), QSize(w, h));
    app.dialogs.fileNames.push_back(path);
    STEP(app.click("LblChoisirPhoto"));
    if (std::fabs(double(s.Photo.PhotoRatio) - double(s.ScreenRatio)) <= 0.01)
        QVERIFY2(app.dialogs.shown.isEmpty(), qPrintable(app.dialogs.texts().join(" | ")));
    app.dialogs.clear();
    STEP(app.click("RdgFond_2"));
    QWidget* area = app.find("ImgDessin");
    const QPoint origin = area->mapTo(app.form.get(), QPoint(0, 0));
    const QImage shown = app.screenshot("photo_jpeg_shown");
    // Away from the curve and its markers: the top half.
    int compared = 0;
    for (int y = 2; y < h / 2; y += 11)
        for (int x = 2; x < w - 2; x += 13) {
            const QColor want = file.pixelColor(x, y),
                         got = shown.pixelColor(origin + QPoint(x, y));
            if (std::abs(want.red() - got.red()) > 2 || std::abs(want.green() - got.green()) > 2 ||
                std::abs(want.blue() - got.blue()) > 2)
                QFAIL(qPrintable(QStringLiteral("at %1,%2 the work area shows %3, the file %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got.name(), want.name())));
            ++compared;
        }
    QVERIFY(compared > 1000);

    // The file cut short in its middle.
    QFile whole(path);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString cut = OutputDir() + QStringLiteral("/photo_cut.jpg");
    QFile part(cut);
    QVERIFY(part.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(part.write(bytes.left(bytes.size() / 2)), bytes.size() / 2);
    part.close();
    app.dialogs.fileNames.push_back(cut);
    STEP(app.click("LblChoisirPhoto"));
    QVERIFY2(app.dialogs.shown.size() == 1, qPrintable("not one message for a picture cut short: " +
                                                       app.dialogs.texts().join(" | ")));
    // Nothing of the refused picture goes into the curve's description.
    const auto ratioLines = [&] {
        int count = 0;
        for (const QString& l : app.stores.LbxColParametres)
            count += l.startsWith(QStringLiteral("RapportHVphoto = "));
        return count;
    };
    QCOMPARE(ratioLines(), 1);
    const QImage after = app.screenshot("photo_jpeg_cut");
    const QRect r(origin, QSize(w, h / 2));
    QVERIFY2(after.copy(r) == shown.copy(r), "the photo on the screen changed");

    // A photo of 4/3 on the work area of 16/9: the message, and the picture stretched over the
    // whole work area.
    QImage narrow(160, 120, QImage::Format_RGB888);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x)
            narrow.setPixelColor(x, y, x < 80 ? QColor(200, 30, 30) : QColor(30, 30, 200));
    const QString narrowPath = OutputDir() + QStringLiteral("/photo_4_3.png");
    QFile::remove(narrowPath);
    QVERIFY(narrow.save(narrowPath));
    app.dialogs.clear();
    app.dialogs.fileNames.push_back(narrowPath);
    STEP(app.click("LblChoisirPhoto"));
    QCOMPARE(app.dialogs.texts(),
             QStringList{QString::fromUtf8("Le format ne correspond pas, l'image sera déformée")});
    QCOMPARE(ratioLines(), 2);
    const QImage stretched = app.screenshot("photo_jpeg_stretched");
    for (const QPoint& p : {QPoint(3, 3), QPoint(w / 2 - 40, h / 4), QPoint(w / 4, h / 3)})
        QCOMPARE(stretched.pixelColor(origin + p), QColor(200, 30, 30));
    for (const QPoint& p : {QPoint(w - 4, 3), QPoint(w / 2 + 40, h / 4), QPoint(3 * w / 4, h / 3)})
        QCOMPARE(stretched.pixelColor(origin + p), QColor(30, 30, 200));
}

QTEST_MAIN(TestEndToEnd)
#include "test_e2e.moc"
