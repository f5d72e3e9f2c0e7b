// The rectangle a move of a control point repaints: the parts it changes, and every mark drawn
// from them, old and new.
#include <QtTest>

#include "bezier.h"
#include "curve_geometry.h"
#include "repaint_bounds.h"

using namespace tramoline;

namespace {

constexpr int kWidth = 1200, kHeight = 700;

// Four parts round a loop (the end beside the start), one a side: the bounds of one part or of
// two neighbours leave the far side out.
const QList<QPoint> kThirteen{{100, 350}, {150, 250}, {300, 120}, {450, 100}, {600, 120},
                              {750, 250}, {800, 350}, {750, 450}, {600, 580}, {450, 600},
                              {300, 580}, {150, 450}, {105, 355}};

enum Mode { Points = 0, Bezier = 1, Segments = 2, BigPoints = 3 };

WorkingState curve(bool closed, bool aligned, int mode)
{
    WorkingState s;
    s.WorkAreaWidth = kWidth;
    s.WorkAreaHeight = kHeight;
    s.ControlPointCount = int(kThirteen.size());
    for (int i = 0; i < kThirteen.size(); ++i)
        s.ControlPoints[i] = {kThirteen[i].x(), kThirteen[i].y()};
    s.PartCount = 4;
    for (int p = 0; p < 4; ++p) s.KeyPointsPerPart[p] = 20;
    RecountKeyPoints(s);
    s.CurveDrawable = 1;
    AssignPointKinds(s);
    if (closed) SetCurveClosed(s, true);
    if (aligned) {
        s.AllTangentsAligned = 1;
        AlignAllTangents(s);
    }
    static const DrawMode modes[4] = {DrawPoints, DrawBezier, DrawSegments, DrawPoints};
    s.CurveDrawMode = modes[mode];
    s.BigPoints = mode == BigPoints ? 1 : 0;
    s.ShowControlPoints = 1;
    s.TangentDisplay = 0;
    s.CurrentStep = 3;
    return s;
}

CurveDrawing drawing(const WorkingState& s, qint64 background = 1)
{
    return {CaptureCurveLayer(s, background), CaptureCurveOverlays(s)};
}

QRect around(Point p, int reach)
{
    return QRect(p.X - reach, p.Y - reach, 2 * reach + 1, 2 * reach + 1);
}

bool holds(const QRegion& region, const QRect& r)
{
    return QRegion(r).subtracted(region).isEmpty();
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The changed parts' bounds worked out plainly: each part's control points before and after,
// and the farthest reach of anything drawn around a point (the selection circle).
QRegion partsBounds(const WorkingState& before, const WorkingState& after, const QList<int>& parts)
{
    QRegion out;
    for (int p : parts) {
        QRect box;
        for (const WorkingState* s : {&before, &after})
            for (int i = 3 * p; i <= 3 * p + 3; ++i)
                box |= QRect(s->ControlPoints[i].X, s->ControlPoints[i].Y, 1, 1);
        out += box.adjusted(-SelectionCircleReach, -SelectionCircleReach, SelectionCircleReach,
                            SelectionCircleReach);
    }
    return out;
}

// What a redraw draws and the rectangle must hold where it changed: the curve's plan points
// with their marks and the control points with their markers (or the polygon's box for the
// curve drawn whole), the selection circle.
QList<QRect> drawnMarks(const WorkingState& s, const QList<int>& parts)
{
    QList<QRect> out;
    const int mode = s.CurveDrawMode;
    const CurvePlan plan = PlanCurve(s, mode == DrawSegments ? DrawSegments : DrawPoints);
    const int reach = mode == DrawSegments ? 0 : s.BigPoints ? 2 : 1;
    // Plan point k > 0 of part p is one of its samples; point 0 is the start.
    int k = 1;
    for (int p = 0; p < s.PartCount; ++p)
        for (int j = 0; j < s.KeyPointsPerPart[p]; ++j, ++k)
            if (parts.contains(p) && mode != DrawBezier)
                out << around(plan.points[std::size_t(k)], reach);
    // The markers: squares of radius 4 at the junctions and 3 at the handles, circles one wider
    // when aligned, a closed curve's ends outlined with a pen of 2.
    const QMap<int, int> markerReach{{0, 4}, {3, 4}, {4, 4}, {10, 5}, {13, 5}, {14, 5},
                               {1, 3}, {2, 3}, {11, 4}, {12, 4}};
    const int n = s.ControlPointCount;
    for (int p : parts)
        for (int i = 3 * p; i <= 3 * p + 3; ++i) {
            const int kind = s.ControlPointKinds[i];
            int r = markerReach.value(kind, 99);
            if (s.CurveClosed && (i == 0 || i == n - 1)) r = kind < 10 ? 5 : 6;
            out << around(s.ControlPoints[i], r);
        }
    if (s.SelectedControlPoint >= 0)
        out << around(s.ControlPoints[s.SelectedControlPoint], SelectionCircleReach);
    return out;
}

}  // namespace

class TestRepaintBounds : public QObject {
    Q_OBJECT
private slots:
    void partsOfAControlPoint_data()
    {
        QTest::addColumn<int>("point");
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("start") << 0 << 4 << QList<int>{0};
        QTest::newRow("first handle") << 1 << 4 << QList<int>{0};
        QTest::newRow("second handle") << 5 << 4 << QList<int>{1};
        QTest::newRow("joint") << 6 << 4 << QList<int>{1, 2};
        QTest::newRow("end") << 12 << 4 << QList<int>{3};
        QTest::newRow("past the parts") << 13 << 4 << QList<int>{};
        QTest::newRow("no part") << 2 << 0 << QList<int>{};
        QTest::newRow("negative") << -1 << 4 << QList<int>{};
    }
    void partsOfAControlPoint()
    {
        QFETCH(int, point);
        QFETCH(int, parts);
        QFETCH(QList<int>, expected);
        const std::vector<int> got = PartsOfControlPoint(point, parts);
        QCOMPARE(QList<int>(got.begin(), got.end()), expected);
    }

    // Moving point `moved` by `delta` changes `parts`; the rectangle holds every mark drawn for
    // them before and after, and leaves out the parts that did not change.
    void moveRepaintsItsParts_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("aligned");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<QList<int>>("parts");
        QTest::newRow("handle inside a part") << false << false << int(Points) << 5 << QPoint(30, -40)
                                              << QList<int>{1};
        QTest::newRow("joint of two parts") << false << false << int(Points) << 6 << QPoint(-25, 35)
                                            << QList<int>{1, 2};
        QTest::newRow("handle, aligned neighbour")
            << false << true << int(Points) << 4 << QPoint(20, 60) << QList<int>{0, 1};
        QTest::newRow("aligned joint") << false << true << int(Points) << 6 << QPoint(15, 15)
                                       << QList<int>{1, 2};
        QTest::newRow("closed start wraps") << true << false << int(Points) << 0 << QPoint(40, 10)
                                            << QList<int>{0, 3};
        QTest::newRow("closed end wraps") << true << false << int(Points) << 12 << QPoint(-30, 40)
                                          << QList<int>{0, 3};
        QTest::newRow("closed aligned first handle wraps")
            << true << true << int(Points) << 1 << QPoint(-20, -30) << QList<int>{0, 3};
        QTest::newRow("big points") << false << false << int(BigPoints) << 8 << QPoint(50, 50)
                                    << QList<int>{2};
        QTest::newRow("segments at a joint") << false << false << int(Segments) << 9
                                             << QPoint(10, -60) << QList<int>{2, 3};
        QTest::newRow("segments, closed end") << true << false << int(Segments) << 12
                                              << QPoint(-40, -40) << QList<int>{0, 3};
        QTest::newRow("curve drawn whole") << false << false << int(Bezier) << 7 << QPoint(0, 80)
                                           << QList<int>{2};
    }
    void moveRepaintsItsParts()
    {
        QFETCH(bool, closed);
        QFETCH(bool, aligned);
        QFETCH(int, mode);
        QFETCH(int, moved);
        QFETCH(QPoint, delta);
        QFETCH(QList<int>, parts);
        // Without the selection circle, which would cover the moved point's marker.
        WorkingState s = curve(closed, aligned, mode);
        const WorkingState before = s;
        const CurveDrawing shown = drawing(s);
        const Point at = s.ControlPoints[moved];
        MoveControlPoint(s, moved, at.X + delta.x(), at.Y + delta.y());
        const CurveDrawing now = drawing(s);

        const std::vector<int> changed = ChangedParts(shown.layer, now.layer);
        QCOMPARE(QList<int>(changed.begin(), changed.end()), parts);
        const std::optional<QRegion> r = RepaintBounds(shown, now);
        QVERIFY(r.has_value());
        for (const WorkingState* state : {&before, const_cast<const WorkingState*>(&s)})
            for (const QRect& mark : drawnMarks(*state, parts))
                QVERIFY2(holds(*r, mark), qPrintable(text(mark)));
        // The segment into the first sample of a changed part starts at the sample before it.
        if (mode == Segments) {
            for (const WorkingState* state : {&before, const_cast<const WorkingState*>(&s)}) {
                const CurvePlan plan = PlanCurve(*state, DrawSegments);
                int k = 1;
                for (int p = 0; p < state->PartCount; k += state->KeyPointsPerPart[p], ++p)
                    if (parts.contains(p))
                        QVERIFY(r->contains(QPoint(plan.points[std::size_t(k - 1)].X,
                                                   plan.points[std::size_t(k - 1)].Y)));
                if (closed && parts.contains(3))
                    QVERIFY(r->contains(QPoint(plan.points.back().X, plan.points.back().Y)));
            }
        }
        // Within the changed parts' bounds, and so not the whole area: the far side of the loop
        // is left out.
        const QRegion bounds = partsBounds(before, s, parts);
        QVERIFY2(r->subtracted(bounds).isEmpty(), qPrintable(text(r->subtracted(bounds).boundingRect())));
        for (int p = 0; p < s.PartCount; ++p) {
            if (parts.contains(p)) continue;
            for (int i = 3 * p + 1; i <= 3 * p + 2; ++i) {
                const QPoint handle(s.ControlPoints[i].X, s.ControlPoints[i].Y);
                if (!bounds.contains(handle)) QVERIFY(!r->contains(handle));
            }
        }
        qint64 area = 0;
        for (const QRect& rect : *r) area += qint64(rect.width()) * rect.height();
        QVERIFY(area < kWidth * kHeight / 3);
        // Each part's own bounds hold its polygon.
        for (int p : parts)
            for (int i = 3 * p; i <= 3 * p + 3; ++i)
                QVERIFY(PartBounds(now.layer, p).contains(
                    QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y)));
    }

    // The handle lines shown while a point is dragged come and go with the drag.
    void handlesInUseComeAndGo()
    {
        WorkingState s = curve(false, false, Points);
        s.TangentDisplay = 2;
        s.SelectedControlPoint = 6;
        const CurveDrawing idle = drawing(s);
        s.DraggedControlPoint = 6;
        s.ControlPointDragging = 1;
        s.RedrawAfterDrag = 1;
        const CurveDrawing dragging = drawing(s);
        QCOMPARE(dragging.layer.linesInUse.size(), std::size_t(2));
        for (const auto& [from, to] : {std::pair{idle, dragging}, std::pair{dragging, idle}}) {
            const std::optional<QRegion> r = RepaintBounds(from, to);
            QVERIFY(r.has_value());
            for (const HandleLine& l : dragging.layer.linesInUse) {
                QVERIFY(r->contains(QPoint(l.from.X, l.from.Y)));
                QVERIFY(r->contains(QPoint(l.to.X, l.to.Y)));
            }
            QVERIFY(!r->contains(QPoint(s.ControlPoints[1].X, s.ControlPoints[1].Y)));
        }
    }

    // The tangent segments at the shown key point move with their part.
    void tangentSegmentsMoveWithTheirPart()
    {
        WorkingState s = curve(false, false, Points);
        s.ShowTangentAtPoint = 1;
        ShowKeyPointTangent(s, 30, false);  // in part 1
        QCOMPARE(s.TangentLineState, 1);
        const CurveDrawing shown = drawing(s);
        MoveControlPoint(s, 4, 330, 600);
        ShowKeyPointTangent(s, 30, false);
        const CurveDrawing now = drawing(s);
        const std::optional<QRegion> r = RepaintBounds(shown, now);
        QVERIFY(r.has_value());
        for (const CurveDrawing* d : {&shown, &now}) {
            const Segment g = d->overlays.tangents[0];
            QVERIFY(holds(*r, QRect(QPoint(std::min(g.From.X, g.To.X), std::min(g.From.Y, g.To.Y)),
                                    QPoint(std::max(g.From.X, g.To.X), std::max(g.From.Y, g.To.Y)))
                                  .adjusted(-2, -2, 2, 2)));
        }
    }

    void selectionCircleMoves()
    {
        WorkingState s = curve(false, false, Points);
        s.SelectedControlPoint = 1;
        const CurveDrawing shown = drawing(s);
        s.SelectedControlPoint = 10;
        const std::optional<QRegion> r = RepaintBounds(shown, drawing(s));
        QVERIFY(r.has_value());
        QVERIFY(holds(*r, around(s.ControlPoints[1], SelectionCircleReach)));
        QVERIFY(holds(*r, around(s.ControlPoints[10], SelectionCircleReach)));
        QVERIFY(!r->contains(QPoint(s.ControlPoints[5].X, s.ControlPoints[5].Y)));
    }

    void nothingChangedRepaintsNothing()
    {
        const WorkingState s = curve(true, true, Segments);
        const std::optional<QRegion> r = RepaintBounds(drawing(s), drawing(s));
        QVERIFY(r.has_value());
        QVERIFY(r->isEmpty());
    }

    // Near the edge the rectangle stops at the work area.
    void boundsStayInTheWorkArea()
    {
        WorkingState s = curve(false, false, Points);
        const CurveDrawing shown = drawing(s);
        MoveControlPoint(s, 0, -5000, 90000);
        const std::optional<QRegion> r = RepaintBounds(shown, drawing(s));
        QVERIFY(r.has_value());
        QVERIFY(r->subtracted(QRect(0, 0, kWidth, kHeight)).isEmpty());
        QCOMPARE(r->boundingRect().left(), 0);
        QCOMPARE(r->boundingRect().bottom(), kHeight - 1);
    }

    // Anything else the drawing reads changed: the whole area.
    void otherChangesRepaintEverything_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("display mode") << 0;
        QTest::newRow("markers") << 1;
        QTest::newRow("closing") << 2;
        QTest::newRow("a part's key points") << 3;
        QTest::newRow("a part ticked") << 4;
        QTest::newRow("background picture") << 5;
        QTest::newRow("point count") << 6;
        QTest::newRow("frame") << 7;
        QTest::newRow("marking") << 8;
        QTest::newRow("tangent display") << 9;
    }
    void otherChangesRepaintEverything()
    {
        QFETCH(int, change);
        WorkingState s = curve(false, false, Points);
        const CurveDrawing shown = drawing(s);
        qint64 background = 1;
        switch (change) {
            case 0: s.CurveDrawMode = DrawSegments; break;
            case 1: s.ShowControlPoints = 0; break;
            case 2: s.CurveClosed = 1; break;
            case 3: s.KeyPointsPerPart[2] = 30; break;
            case 4: s.PartSelected[1] = 1; break;
            case 5: background = 2; break;
            case 6: s.ControlPointCount = 10; break;
            case 7: s.FramePresent = 1; break;
            case 8: s.MarkingActive = 1; break;
            case 9: s.TangentDisplay = 1; break;
        }
        QVERIFY(!RepaintBounds(shown, drawing(s, background)).has_value());
    }
};

QTEST_MAIN(TestRepaintBounds)
#include "test_repaint_bounds.moc"
