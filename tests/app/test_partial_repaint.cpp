// Moving a control point repaints only the parts it changes: after every move the work area
// holds, pixel for pixel, what a full redraw of the same state paints, and what was repainted
// stays within the changed parts' bounds.

#include "app_fixture.h"
#include "example_object.h"

#include "curve_geometry.h"
#include "curve_marking.h"
#include "repaint_bounds.h"
#include "widgets/work_area.h"
#include "widgets/work_area_pixels.h"

#include <QPaintEvent>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// Four parts round a loop, one a side, the end beside the start.
const QList<QPoint> kLoop{{100, 350}, {150, 250}, {300, 120}, {450, 100}, {600, 120},
                          {750, 250}, {800, 350}, {750, 450}, {600, 580}, {450, 600},
                          {300, 580}, {150, 450}, {105, 355}};

QPoint at(const WorkingState& s, int i)
{
    return {s.ControlPoints[i].X, s.ControlPoints[i].Y};
}

// The parts drawn from control point i: a junction both of its parts, a handle its own.
QList<int> partsOf(int i, int parts)
{
    QList<int> out;
    if (i % 3 == 0 && i / 3 - 1 >= 0) out << i / 3 - 1;
    if (i / 3 < parts) out << i / 3;
    return out;
}

// The parts whose control points differ between the two lists of points.
QList<int> changedParts(const QList<QPoint>& before, const QList<QPoint>& after)
{
    QList<int> out;
    const int parts = int(before.size() - 1) / 3;
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            for (int p : partsOf(i, parts))
                if (!out.contains(p)) out << p;
    return out;
}

QList<QPoint> pointsOf(const WorkingState& s)
{
    QList<QPoint> out;
    for (int i = 0; i < s.ControlPointCount; ++i) out << at(s, i);
    return out;
}

// The changed parts' bounds: each part's control points before and after, grown by the farthest
// reach of what is drawn around a point (the selection circle, radius 10 with a pen of 2, and
// the pixels kept under it).
QRegion partsBounds(const QList<QPoint>& before, const QList<QPoint>& after, const QList<int>& parts)
{
    QRegion out;
    for (int p : parts) {
        QRect box;
        for (const QList<QPoint>* pts : {&before, &after})
            for (int i = 3 * p; i <= 3 * p + 3; ++i) box |= QRect((*pts)[i], QSize(1, 1));
        out += box.adjusted(-12, -12, 12, 12);
    }
    return out;
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Empty when the images agree, else where they first differ.
QString difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

// The pixels that differ between two images.
QRegion changedPixels(const QImage& a, const QImage& b)
{
    QRegion out;
    for (int y = 0; y < a.height(); ++y) {
        int from = -1;
        for (int x = 0; x <= a.width(); ++x) {
            const bool differs = x < a.width() && a.pixel(x, y) != b.pixel(x, y);
            if (differs && from < 0) from = x;
            if (!differs && from >= 0) {
                out += QRect(from, y, x - from, 1);
                from = -1;
            }
        }
    }
    return out;
}

// What a full redraw of the state paints, on a work area of its own.
QImage fullRedraw(WorkingState& s, QSize size)
{
    WorkArea ref(s, nullptr);
    ref.resizeImage(size.width(), size.height());
    ref.redraw(PlanDrawnCurve(s));
    return ref.image();
}

qint64 areaOf(const QRegion& r)
{
    qint64 a = 0;
    for (const QRect& rect : r) a += qint64(rect.width()) * rect.height();
    return a;
}

// The loop on a grid work area of `size`, its parts of `perPart` key points, sampled.
void PrepareLoop(WorkingState& s, QSize size, const std::array<int, 4>& perPart)
{
    s.WorkAreaWidth = size.width();
    s.WorkAreaHeight = size.height();
    s.GridBitmap = QImage(size, QImage::Format_RGB32);
    DrawGrid(s.GridBitmap);
    s.ControlPointCount = int(kLoop.size());
    for (int i = 0; i < kLoop.size(); ++i) s.ControlPoints[i] = {kLoop[i].x(), kLoop[i].y()};
    s.PartCount = 4;
    for (int p = 0; p < 4; ++p) s.KeyPointsPerPart[std::size_t(p)] = perPart[std::size_t(p)];
    RecountKeyPoints(s);
    s.CurveDrawable = 1;
    AssignPointKinds(s);
}

// The regions the work area is asked to paint.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

enum Mode { Points = 0, Bezier = 1, Segments = 2, BigPoints = 3 };

}  // namespace

class TestPartialRepaint : public QObject {
    Q_OBJECT
private slots:
    // Every marker's pixels lie within the reach the repaint grows its point by, and one pixel
    // less would leave some out.
    void markersStayWithinTheirReach()
    {
        const WorkAreaSprites look;
        auto extent = [](const work_area_pixels::Sprite& m) {
            int reach = 0;
            for (int y = 0; y < m.pixels.height(); ++y)
                for (int x = 0; x < m.pixels.width(); ++x)
                    if (qAlpha(m.pixels.pixel(x, y)) != 0)
                        reach = std::max({reach, std::abs(x - m.origin), std::abs(y - m.origin)});
            return reach;
        };
        for (int kind : {0, 1, 2, 3, 4, 10, 11, 12, 13, 14}) {
            const work_area_pixels::Sprite* m = look.forKind(kind);
            QVERIFY(m);
            QCOMPARE(extent(*m), ControlPointMarkerReach(kind));
        }
        QVERIFY(!look.forKind(5));
        QCOMPARE(ControlPointMarkerReach(5), 0);
        QCOMPARE(extent(look.closedEnd), ClosedEndMarkerReach(4));
        QCOMPARE(extent(look.alignedClosedEnd), ClosedEndMarkerReach(14));
    }

    // A point moved three times on a work area of its own, each move repainted from the last.
    void movesMatchAFullRedraw_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("aligned");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tangents");  // 0 every handle line, 1 none, 2 those in use
        QTest::addColumn<bool>("markers");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<int>("tangentAt");  // the key point whose tangent is shown, or -1
        QTest::addColumn<int>("moved");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<bool>("selected");  // the moved point has the selection circle
        QTest::addColumn<int>("emptyPart");  // a part without key points, or -1
        // Moved out of their parts' boxes, upwards or leftwards, where the markers reach
        // farthest from their points.
        QTest::newRow("handle inside a part, points")
            << false << false << int(Points) << 0 << true << false << -1 << 2 << QPoint(0, -60)
            << QList<int>{0} << false << -1;
        QTest::newRow("joint, curve drawn whole, handles in use")
            << false << false << int(Bezier) << 2 << true << false << -1 << 6 << QPoint(-25, 35)
            << QList<int>{1, 2} << true << -1;
        QTest::newRow("handle with aligned neighbour, segments")
            << false << true << int(Segments) << 0 << true << false << -1 << 4 << QPoint(20, 60)
            << QList<int>{0, 1} << true << -1;
        QTest::newRow("aligned joint, big points")
            << false << true << int(BigPoints) << 0 << true << false << -1 << 3 << QPoint(5, -40)
            << QList<int>{0, 1} << false << -1;
        QTest::newRow("unaligned joint, points")
            << false << false << int(Points) << 0 << true << false << -1 << 9 << QPoint(-10, 30)
            << QList<int>{2, 3} << false << -1;
        QTest::newRow("closed start wraps, segments, handles in use")
            << true << false << int(Segments) << 2 << true << false << -1 << 0 << QPoint(-40, 10)
            << QList<int>{0, 3} << true << -1;
        QTest::newRow("closed aligned start wraps, points")
            << true << true << int(Points) << 0 << true << false << -1 << 0 << QPoint(-45, -5)
            << QList<int>{0, 3} << false << -1;
        QTest::newRow("closed aligned handle wraps, curve drawn whole")
            << true << true << int(Bezier) << 0 << true << false << -1 << 1 << QPoint(-20, -30)
            << QList<int>{0, 3} << true << -1;
        QTest::newRow("closed end, big points, handles in use")
            << true << false << int(BigPoints) << 2 << true << false << -1 << 12
            << QPoint(-30, 40) << QList<int>{0, 3} << true << -1;
        QTest::newRow("frame across the part")
            << false << false << int(Points) << 0 << true << true << -1 << 8 << QPoint(50, 50)
            << QList<int>{2} << true << -1;
        QTest::newRow("tangent at a key point of the part")
            << false << false << int(Bezier) << 1 << true << false << 30 << 5 << QPoint(40, 40)
            << QList<int>{1} << true << -1;
        QTest::newRow("no markers") << false << false << int(Points) << 1 << false << false << -1
                                    << 7 << QPoint(10, 10) << QList<int>{2} << false << -1;
        QTest::newRow("curve drawn whole, no markers")
            << false << false << int(Bezier) << 1 << false << false << -1 << 3 << QPoint(-20, -50)
            << QList<int>{0, 1} << false << -1;
        QTest::newRow("joint, points, no markers")
            << false << false << int(Points) << 1 << false << false << -1 << 3 << QPoint(0, -40)
            << QList<int>{0, 1} << false << -1;
        QTest::newRow("joint, big points, no markers")
            << false << false << int(BigPoints) << 1 << false << false << -1 << 9 << QPoint(0, 40)
            << QList<int>{2, 3} << false << -1;
        QTest::newRow("segments, no markers")
            << false << false << int(Segments) << 1 << false << false << -1 << 6 << QPoint(60, 5)
            << QList<int>{1, 2} << true << -1;
        QTest::newRow("off the area, segments")
            << false << false << int(Segments) << 0 << true << false << -1 << 9
            << QPoint(-2000, 900) << QList<int>{2, 3} << true << -1;
        QTest::newRow("off the area, curve drawn whole")
            << false << false << int(Bezier) << 0 << true << false << -1 << 10
            << QPoint(-3000, -2500) << QList<int>{3} << true << -1;
        // The segment over a part without key points joins its neighbours' samples.
        QTest::newRow("segments over a part without key points")
            << false << false << int(Segments) << 1 << false << false << -1 << 7 << QPoint(-60, 80)
            << QList<int>{2} << false << 1;
    }

    void movesMatchAFullRedraw()
    {
        QFETCH(bool, closed);
        QFETCH(bool, aligned);
        QFETCH(int, mode);
        QFETCH(int, tangents);
        QFETCH(bool, markers);
        QFETCH(bool, frame);
        QFETCH(int, tangentAt);
        QFETCH(int, moved);
        QFETCH(QPoint, delta);
        QFETCH(QList<int>, parts);
        QFETCH(bool, selected);
        QFETCH(int, emptyPart);
        const QSize size(1200, 700);
        WorkingState s;
        std::array<int, 4> perPart{20, 25, 30, 35};
        if (emptyPart >= 0) perPart[std::size_t(emptyPart)] = 0;
        PrepareLoop(s, size, perPart);
        if (closed) SetCurveClosed(s, true);
        if (aligned) {
            s.AllTangentsAligned = 1;
            AlignAllTangents(s);
        }
        SampleKeyPoints(s);
        s.CurrentStep = 3;
        ApplyDisplayMode(s, mode);
        s.TangentDisplay = tangents;
        s.ShowControlPoints = markers ? 1 : 0;
        if (frame) {
            s.FramePresent = 1;
            s.FrameLeft = 500;
            s.FrameTop = 300;
            s.FrameRight = 900;
            s.FrameBottom = 650;
        }
        if (tangentAt >= 0) {
            s.ShowTangentAtPoint = 1;
            s.ShownKeyPoint = tangentAt;
        }
        s.SelectedControlPoint = selected ? moved : -1;
        s.DraggedControlPoint = moved;
        s.ControlPointDragging = 1;
        s.RedrawAfterDrag = 1;

        WorkArea area(s, nullptr);
        area.resizeImage(size.width(), size.height());
        area.redraw(PrepareCurveRedraw(s).curve);
        QImage shownFull = area.image();
        const QPoint start = at(s, moved);
        const QList<QPoint> moves{start + delta, start + 2 * delta, start + delta + QPoint(3, -2)};
        for (int step = 0; step <= moves.size(); ++step) {
            const QList<QPoint> before = pointsOf(s);
            if (step < moves.size()) {
                MoveControlPoint(s, moved, moves[step].x(), moves[step].y());
            } else {
                // The release: the handle lines in use go.
                s.ControlPointDragging = 0;
                s.RedrawAfterDrag = 0;
            }
            area.redrawChanged(PrepareCurveRedraw(s).curve);
            const QImage full = fullRedraw(s, size);
            const QString diff = difference(area.image(), full);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("move %1: ").arg(step) + diff));

            const QRegion repainted = area.lastRepaint();
            const QRegion missed = changedPixels(shownFull, full).subtracted(repainted);
            QVERIFY2(missed.isEmpty(), qPrintable(text(missed.boundingRect())));
            // The release moves nothing: the handle lines in use go from the dragged parts.
            QCOMPARE(changedParts(before, pointsOf(s)), step < moves.size() ? parts : QList<int>{});
            QRegion bounds = partsBounds(before, pointsOf(s), parts);
            // The segment drawn across a part without key points, from its start to its end,
            // belongs to the next part.
            if (emptyPart >= 0)
                bounds += QRect(at(s, 3 * emptyPart), at(s, 3 * emptyPart + 3))
                              .normalized()
                              .adjusted(-12, -12, 12, 12);
            const QRegion outside = repainted.subtracted(bounds);
            QVERIFY2(outside.isEmpty(), qPrintable(text(outside.boundingRect())));
            if (step < moves.size()) QVERIFY(!repainted.isEmpty());
            QVERIFY(areaOf(repainted) < qint64(size.width()) * size.height() / 2);
            shownFull = full;
        }
    }

    // A held work area paints nothing; its release paints once what the last request asked
    // for, the picture the same requests give unheld.
    void heldRedrawsPaintTheEndOnce_data()
    {
        QTest::addColumn<QString>("requests");  // r redraw, c redrawChanged, b background,
                                                 // o overlays, m move a point, s select one
        QTest::newRow("redraws") << "mrmrcr";
        QTest::newRow("a background last") << "rmrb";
        QTest::newRow("overlays after a redraw") << "rsoo";
        QTest::newRow("overlays only") << "so";
        QTest::newRow("a redraw after a background") << "bmsoc";
        QTest::newRow("nothing") << "";
    }
    void heldRedrawsPaintTheEndOnce()
    {
        QFETCH(QString, requests);
        const QSize size(900, 600);
        const auto prepared = [&](WorkingState& s) {
            PrepareLoop(s, size, {20, 20, 20, 20});
            SampleKeyPoints(s);
            s.CurrentStep = 3;
            ApplyDisplayMode(s, 1);
            s.ShowControlPoints = 1;
        };
        const auto run = [&](WorkingState& s, WorkArea& area, QChar c) {
            switch (c.toLatin1()) {
                case 'r': area.redraw(PlanDrawnCurve(s)); break;
                case 'c': area.redrawChanged(PlanDrawnCurve(s)); break;
                case 'b': area.paintBackground(); break;
                case 'o': area.refreshOverlays(); break;
                case 'm': s.ControlPoints[4].X += 37; s.ControlPoints[4].Y -= 21; break;
                case 's': s.SelectedControlPoint = (s.SelectedControlPoint + 2) % 13; break;
            }
        };
        WorkingState plain;
        WorkingState held;
        prepared(plain);
        prepared(held);
        WorkArea plainArea(plain, nullptr);
        WorkArea heldArea(held, nullptr);
        for (WorkArea* a : {&plainArea, &heldArea}) a->resizeImage(size.width(), size.height());
        plainArea.redraw(PlanDrawnCurve(plain));
        heldArea.redraw(PlanDrawnCurve(held));
        const QImage before = heldArea.image().copy();

        heldArea.holdRedraws();
        heldArea.holdRedraws();  // nested: only the outer release paints
        for (QChar c : requests) {
            run(plain, plainArea, c);
            run(held, heldArea, c);
        }
        QCOMPARE(difference(heldArea.image(), before), QString());
        heldArea.releaseRedraws();
        QCOMPARE(difference(heldArea.image(), before), QString());
        heldArea.releaseRedraws();
        QCOMPARE(difference(heldArea.image(), plainArea.image()), QString());
        // Unheld again, it paints at once.
        run(plain, plainArea, 'm');
        run(held, heldArea, 'm');
        run(plain, plainArea, 'r');
        run(held, heldArea, 'r');
        QCOMPARE(difference(heldArea.image(), plainArea.image()), QString());
    }

    // A background painted again over an image that already shows it is not copied again; any
    // change of the image or of the background since then brings the copy back.
    void backgroundPaintedOverWhatChanged_data()
    {
        QTest::addColumn<QString>("between");  // r redraw, s select and show, g a grid pixel,
                                               // p the plain background, z another size
        QTest::newRow("nothing") << "";
        QTest::newRow("a curve drawn") << "r";
        QTest::newRow("a selection shown") << "s";
        QTest::newRow("the grid changed in place") << "g";
        QTest::newRow("another background") << "p";
        QTest::newRow("another size") << "z";
        QTest::newRow("a curve, then the grid changed") << "rg";
    }
    void backgroundPaintedOverWhatChanged()
    {
        QFETCH(QString, between);
        QSize size(900, 600);
        WorkingState s;
        PrepareLoop(s, size, {20, 20, 20, 20});
        SampleKeyPoints(s);
        s.CurrentStep = 3;
        s.ShowControlPoints = 1;
        s.PlainBitmap = QImage(size, QImage::Format_RGB32);
        s.PlainBitmap.fill(QColor(0xE6, 0xFF, 0xFE));
        WorkArea area(s, nullptr);
        area.resizeImage(size.width(), size.height());
        area.paintBackground();
        area.paintBackground();
        for (QChar c : between) {
            switch (c.toLatin1()) {
                case 'r':
                    area.redraw(PlanDrawnCurve(s));
                    break;
                case 's':
                    s.SelectedControlPoint = 3;
                    area.refreshOverlays();
                    s.SelectedControlPoint = -1;
                    break;
                case 'g':
                    s.GridBitmap.setPixel(450, 300, qRgb(255, 0, 0));
                    break;
                case 'p':
                    s.BackgroundKind = 1;
                    break;
                case 'z':
                    size = QSize(700, 500);
                    PrepareLoop(s, size, {20, 20, 20, 20});
                    area.resizeImage(size.width(), size.height());
                    break;
            }
        }
        area.paintBackground();
        const QImage& expected = s.BackgroundKind == 1 ? s.PlainBitmap : s.GridBitmap;
        QCOMPARE(difference(area.image(), expected), QString());
    }

    // Drags on the real window, in the display choices of step 3, each move compared with a full
    // redraw of the same state, and the work area's paints within the changed parts.
    void dragsOnTheWindow()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        QCOMPARE(f.state.CurrentStep, 2);
        f.markPoints(kLoop);
        f.click("LblStopMarquage");
        QCOMPARE(f.state.CurrentStep, 3);
        WorkArea* area = f.form->ImgDessin;
        const QSize size = area->image().size();
        PaintLog log(area);

        auto clickRadio = [&](const QString& name) {
            QWidget* b = f.find(name);
            QVERIFY2(b, qPrintable(name));
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
        };
        struct Drag {
            QStringList choices;  // radio buttons and boxes clicked before the drag
            int point;
            QPoint delta;
        };
        const QList<Drag> drags{
            {{}, 6, {40, -30}},                              // a joint, the curve drawn whole
            {{}, 1, {-20, 25}},                              // a handle
            {{"RdgActionsTangentes_2"}, 4, {30, 50}},        // a handle and its aligned neighbour
            {{"RdgModeAff_0"}, 9, {-35, -20}},               // an aligned joint, points
            {{"ChBxFermerCourbe"}, 0, {25, 30}},             // the closed curve's start
            {{"RdgModeAff_3", "RdgTangentes_0"}, 11, {-30, 20}},  // wraps to the first handle
            {{"RdgModeAff_2"}, 3, {20, 40}},                 // segments
            {{"RdgModeAff_1", "RdgTangentes_2"}, 7, {45, 10}},
        };
        qint64 smallest = qint64(size.width()) * size.height();
        for (const Drag& d : drags) {
            for (const QString& c : d.choices) {
                if (c.startsWith(QLatin1String("Rdg")))
                    clickRadio(c);
                else
                    f.click(c);
            }
            const QPoint from = at(f.state, d.point);
            const QList<QPoint> atPress = pointsOf(f.state);
            QTest::mouseMove(area, from + QPoint(1, 1));
            QTest::mouseMove(area, from);
            QTest::mousePress(area, Qt::LeftButton, {}, from);
            QCOMPARE(f.state.DraggedControlPoint, d.point);
            QCoreApplication::processEvents();
            QCOMPARE(area->image(), fullRedraw(f.state, size));
            const QList<QPoint> moves{from + d.delta / 3, from + d.delta,
                                      from + d.delta + QPoint(4, -3)};
            for (const QPoint& to : moves) {
                const QList<QPoint> before = pointsOf(f.state);
                const QImage shown = area->image();
                log.painted = QRegion();
                QTest::mouseMove(area, to);
                QCoreApplication::processEvents();
                QCOMPARE(at(f.state, d.point), to);
                const QString diff = difference(area->image(), fullRedraw(f.state, size));
                QVERIFY2(diff.isEmpty(), qPrintable(diff));
                // Every pixel that changed reached the screen.
                const QRegion unshown = changedPixels(shown, area->image()).subtracted(log.painted);
                QVERIFY2(unshown.isEmpty(), qPrintable(text(unshown.boundingRect())));
                const QList<int> parts = changedParts(before, pointsOf(f.state));
                QVERIFY(!parts.isEmpty());
                const QRegion outside =
                    log.painted.subtracted(partsBounds(before, pointsOf(f.state), parts));
                QVERIFY2(outside.isEmpty(), qPrintable(text(outside.boundingRect())));
                QVERIFY(!log.painted.isEmpty());
                smallest = std::min(smallest, areaOf(log.painted));
                if (&d == &drags.last() && to == moves[1])
                    QVERIFY(SaveShot(area->grab(), "partial_repaint/during_drag"));
            }
            log.painted = QRegion();
            QTest::mouseRelease(area, Qt::LeftButton, {}, moves.last());
            QCoreApplication::processEvents();
            const QString diff = difference(area->image(), fullRedraw(f.state, size));
            QVERIFY2(diff.isEmpty(), qPrintable(diff));
            const QList<QPoint> now = pointsOf(f.state);
            const QRegion outside =
                log.painted.subtracted(partsBounds(atPress, now, changedParts(atPress, now)));
            QVERIFY2(outside.isEmpty(), qPrintable(text(outside.boundingRect())));
        }
        QVERIFY(f.state.CurveClosed);
        QVERIFY(smallest < qint64(size.width()) * size.height() / 4);
        QVERIFY(SaveShot(area->grab(), "partial_repaint/after_drags"));
    }
};

QTEST_MAIN(TestPartialRepaint)
#include "test_partial_repaint.moc"
