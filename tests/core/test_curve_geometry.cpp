/*
 * Exercises the editing rules of a curve built from chained four-point parts: numbering point
 * kinds, aligning and breaking handles, dragging, hit testing, marking by clicks, pulling stray
 * points back and converting between pixels and percent. Tests fill a fresh WorkingState, often
 * through setPoints or sevenPoints, call the function under test and compare the result, for
 * points and kinds through the snapshots of pointsOf and kindsOf. No state passes from one test to
 * the next, so their order does not matter. Table-driven tests pair a slot with a _data slot whose
 * rows hold the input and the expected result.
 */
#include <QtTest>

#include "curve_geometry.h"

using namespace tramoline;

namespace {

using Points = QList<QPoint>;
using Kinds = QList<int>;

// Loads pts as a finished curve. Neighbouring parts share a junction, so n points give (n - 1) / 3
// parts: 4 make 1, 7 make 2, 10 make 3. Pass a count of the form 3k + 1, as the callers here do;
// other counts leave trailing points that belong to no part.
void setPoints(WorkingState& s, const Points& pts)
{
    s.ControlPointCount = int(pts.size());
    for (int i = 0; i < pts.size(); ++i) s.ControlPoints[i] = {pts[i].x(), pts[i].y()};
    s.PartCount = (s.ControlPointCount - 1) / 3;
    for (int p = 0; p < s.PartCount; ++p) s.KeyPointsPerPart[p] = 20;
    // The recount has to follow the per-part values it adds up. The total is their sum plus one
    // for the starting point, so a single part of 20 gives 21.
    RecountKeyPoints(s);
    s.CurveDrawable = 1;
    AssignPointKinds(s);
}

// Copies the points into a QList so that QCOMPARE can check a whole curve at once. It stops at
// ControlPointCount because entries past it are not part of the curve.
Points pointsOf(const WorkingState& s)
{
    Points out;
    for (int i = 0; i < s.ControlPointCount; ++i)
        out << QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y);
    return out;
}

// Codes as the tests expect them: 3 start, 1 first handle of a part, 2 second handle, 0 junction,
// 4 end. An aligned point carries 10 more, which gives 13, 11, 12, 10 and 14.
Kinds kindsOf(const WorkingState& s)
{
    Kinds out;
    for (int i = 0; i < s.ControlPointCount; ++i) out << s.ControlPointKinds[i];
    return out;
}

// A 7-point curve, open or closed (end on the start).
WorkingState sevenPoints(bool closed, bool aligned)
{
    WorkingState s;
    Points pts{{0, 0}, {10, 0}, {20, 10}, {30, 10}, {40, 20}, {50, 20}, {60, 0}};
    if (closed) pts[6] = {0, 0};
    setPoints(s, pts);
    // Has to be set before aligning: on a closed curve the handles on both sides of the meeting
    // point, P1 and P5, are aligned with each other too. The last point was already put on the
    // start above, so the ends agree.
    s.CurveClosed = closed;
    if (aligned) AlignAllTangents(s);
    return s;
}

}  // namespace

// Qt Test runs each private slot as a test, except the _data slots, which it calls first to fill
// the table; the matching test then runs once per row.
class TestCurveGeometry : public QObject {
    Q_OBJECT
private slots:
    void kinds_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<Kinds>("kinds");
        QTest::newRow("one part") << 4 << Kinds{3, 1, 2, 4};
        QTest::newRow("two parts") << 7 << Kinds{3, 1, 2, 0, 1, 2, 4};
        QTest::newRow("three parts") << 10 << Kinds{3, 1, 2, 0, 1, 2, 0, 1, 2, 4};
    }
    void kinds()
    {
        QFETCH(int, count);
        QFETCH(Kinds, kinds);
        WorkingState s;
        Points pts;
        for (int i = 0; i < count; ++i) pts << QPoint(10 * i, 5 * i);
        setPoints(s, pts);
        // Plants an aligned first handle, so the comparison fails if AssignPointKinds keeps old
        // flags instead of numbering from scratch.
        s.ControlPointKinds[1] = 11;  // aligned flags are dropped
        AssignPointKinds(s);
        QCOMPARE(kindsOf(s), kinds);
    }

    void alignAllTangents()
    {
        WorkingState s = sevenPoints(false, true);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(kindsOf(s), (Kinds{13, 11, 12, 10, 11, 12, 14}));
        // P[4] = 2·P[3] − P[2]
        QCOMPARE(pointsOf(s)[4], QPoint(40, 10));
        // With the ends at (0, 0) and P5 at (50, 20), the mirrored first handle is (0, 0) + (0 -
        // 50, 0 - 20) = (-50, -20).
        WorkingState closed = sevenPoints(true, true);
        QCOMPARE(pointsOf(closed)[1], QPoint(-50, -20));  // P0 + (P6 − P5)
        WorkingState four;
        setPoints(four, {{0, 0}, {1, 1}, {2, 2}, {3, 3}});
        AlignAllTangents(four);
        QCOMPARE(kindsOf(four), (Kinds{3, 1, 2, 4}));  // fewer than 5 points: nothing
    }

    void farPointsSaturate()
    {
        // A point typed at a huge percent sits at 1e9; its mirror must not wrap round.
        WorkingState s;
        // Mirroring P2 through P3 gives x = 2·1e9 + 1e9 = 3e9, which does not fit in a 32-bit int.
        // The result has to stop at the limit of 1e9.
        setPoints(
            s, {{0, 0}, {10, 0}, {-1000000000, 0}, {1000000000, 0}, {40, 20}, {50, 20}, {60, 0}});
        AlignAllTangents(s);
        QCOMPARE(pointsOf(s)[4], QPoint(1000000000, 0));
        // The junction moves by (-2e9, 20), so P2 would land at x = -3e9 and is held at -1e9,
        // while P4 goes from 1e9 to exactly -1e9.
        MoveControlPoint(s, 3, -1000000000, 20);  // the aligned junction drags its handles
        for (const QPoint& p : pointsOf(s)) {
            QVERIFY(std::abs(p.x()) <= 1000000000);
            QVERIFY(std::abs(p.y()) <= 1000000000);
        }
        QCOMPARE(pointsOf(s)[2], QPoint(-1000000000, 20));
        // P2, P3 and P4 now lie on the same spot, so the lowest index wins. The mouse is 7 pixels
        // to the right, the last offset that still hits, which also checks the distance arithmetic
        // at the limit.
        QCOMPARE(ControlPointAt(s, -1000000000 + 7, 20), 2);
    }

    void moving_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("aligned");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<Points>("expected");
        QTest::newRow("junction alone")
            << false << false << 3 << QPoint(33, 13)
            << Points{{0, 0}, {10, 0}, {20, 10}, {33, 13}, {40, 20}, {50, 20}, {60, 0}};
        QTest::newRow("handle alone")
            << false << false << 4 << QPoint(44, 24)
            << Points{{0, 0}, {10, 0}, {20, 10}, {30, 10}, {44, 24}, {50, 20}, {60, 0}};
        // Moving an aligned junction shifts both handles by the same step instead of mirroring
        // them again: the step is (5, 5), so P2 goes from (20, 10) to (25, 15) and P4 from (40,
        // 10) to (45, 15).
        QTest::newRow("aligned junction takes both handles")
            << false << true << 3 << QPoint(35, 15)
            << Points{{0, 0}, {10, 0}, {25, 15}, {35, 15}, {45, 15}, {50, 20}, {60, 0}};
        // Moving one aligned handle leaves the junction in place and mirrors the other handle
        // through it: P2 = 2·(30, 10) - (50, 30) = (10, -10).
        QTest::newRow("aligned first handle mirrors the second")
            << false << true << 4 << QPoint(50, 30)
            << Points{{0, 0}, {10, 0}, {10, -10}, {30, 10}, {50, 30}, {50, 20}, {60, 0}};
        QTest::newRow("aligned second handle mirrors the first")
            << false << true << 2 << QPoint(20, 0)
            << Points{{0, 0}, {10, 0}, {20, 0}, {30, 10}, {40, 20}, {50, 20}, {60, 0}};
        QTest::newRow("aligned start takes its handle")
            << false << true << 0 << QPoint(5, 5)
            << Points{{5, 5}, {15, 5}, {20, 10}, {30, 10}, {40, 10}, {50, 20}, {60, 0}};
        QTest::newRow("aligned end takes its handle")
            << false << true << 6 << QPoint(62, 3)
            << Points{{0, 0}, {10, 0}, {20, 10}, {30, 10}, {40, 10}, {52, 23}, {62, 3}};
        // An open start has no handle on its other side, so nothing mirrors the move although the
        // point is aligned.
        QTest::newRow("aligned first handle of an open start")
            << false << true << 1 << QPoint(12, 2)
            << Points{{0, 0}, {12, 2}, {20, 10}, {30, 10}, {40, 10}, {50, 20}, {60, 0}};
        QTest::newRow("closed start drags the end")
            << true << false << 0 << QPoint(4, 6)
            << Points{{4, 6}, {10, 0}, {20, 10}, {30, 10}, {40, 20}, {50, 20}, {4, 6}};
        QTest::newRow("closed end drags the start")
            << true << false << 6 << QPoint(4, 6)
            << Points{{4, 6}, {10, 0}, {20, 10}, {30, 10}, {40, 20}, {50, 20}, {4, 6}};
        // On a closed aligned curve the start takes three points along: the end stays on it, and
        // P1 and P5 both shift by (5, 5), from (-50, -20) to (-45, -15) and from (50, 20) to (55,
        // 25).
        QTest::newRow("closed aligned start")
            << true << true << 0 << QPoint(5, 5)
            << Points{{5, 5}, {-45, -15}, {20, 10}, {30, 10}, {40, 10}, {55, 25}, {5, 5}};
        // The meeting point acts as a junction here, so P5 is P1 mirrored through (0, 0): (-40,
        // -10) gives (40, 10).
        QTest::newRow("closed aligned first handle")
            << true << true << 1 << QPoint(-40, -10)
            << Points{{0, 0}, {-40, -10}, {20, 10}, {30, 10}, {40, 10}, {40, 10}, {0, 0}};
        QTest::newRow("closed aligned last handle")
            << true << true << 5 << QPoint(60, 30)
            << Points{{0, 0}, {-60, -30}, {20, 10}, {30, 10}, {40, 10}, {60, 30}, {0, 0}};
        QTest::newRow("closed aligned end")
            << true << true << 6 << QPoint(3, 3)
            << Points{{3, 3}, {-47, -17}, {20, 10}, {30, 10}, {40, 10}, {53, 23}, {3, 3}};
    }
    void moving()
    {
        QFETCH(bool, closed);
        QFETCH(bool, aligned);
        QFETCH(int, index);
        QFETCH(QPoint, to);
        QFETCH(Points, expected);
        WorkingState s = sevenPoints(closed, aligned);
        // Cleared first so that the check at the end proves that MoveControlPoint itself marks the
        // curve as edited.
        s.CurveEdited = 0;
        MoveControlPoint(s, index, to.x(), to.y());
        QCOMPARE(pointsOf(s), expected);
        QCOMPARE(int(s.CurveEdited), 1);
    }

    void breakAndAlign_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("aligned");
        QTest::addColumn<bool>("align");
        QTest::addColumn<int>("index");
        QTest::addColumn<Kinds>("kinds");
        QTest::addColumn<QPoint>("p1");
        QTest::addColumn<QPoint>("p4");
        // Breaking at a junction or at either of its handles clears the flag on all three points
        // but moves none of them: P4 stays at its mirrored place (40, 10), not the (40, 20) it had
        // before aligning.
        QTest::newRow("break junction")
            << false << true << false << 3 << Kinds{13, 11, 2, 0, 1, 12, 14} << QPoint(10, 0)
            << QPoint(40, 10);
        QTest::newRow("break first handle at the start")
            << false << true << false << 1 << Kinds{3, 1, 12, 10, 11, 12, 14} << QPoint(10, 0)
            << QPoint(40, 10);
        QTest::newRow("break first handle")
            << false << true << false << 4 << Kinds{13, 11, 2, 0, 1, 12, 14} << QPoint(10, 0)
            << QPoint(40, 10);
        QTest::newRow("break second handle at the end")
            << false << true << false << 5 << Kinds{13, 11, 12, 10, 11, 2, 4} << QPoint(10, 0)
            << QPoint(40, 10);
        QTest::newRow("break start")
            << false << true << false << 0 << Kinds{3, 1, 12, 10, 11, 12, 14} << QPoint(10, 0)
            << QPoint(40, 10);
        QTest::newRow("break end") << false << true << false << 6 << Kinds{13, 11, 12, 10, 11, 2, 4}
                                   << QPoint(10, 0) << QPoint(40, 10);
        // On a closed curve the two ends and their handles form one group, so points 0, 1, 5 and 6
        // lose the flag together while the inner junction keeps its own.
        QTest::newRow("break closed start")
            << true << true << false << 0 << Kinds{3, 1, 12, 10, 11, 2, 4} << QPoint(-50, -20)
            << QPoint(40, 10);
        QTest::newRow("break closed first handle")
            << true << true << false << 1 << Kinds{3, 1, 12, 10, 11, 2, 4} << QPoint(-50, -20)
            << QPoint(40, 10);
        QTest::newRow("break an unaligned point does nothing")
            << false << false << false << 3 << Kinds{3, 1, 2, 0, 1, 2, 4} << QPoint(10, 0)
            << QPoint(40, 20);
        QTest::newRow("align junction mirrors its next handle")
            << false << false << true << 3 << Kinds{3, 1, 12, 10, 11, 2, 4} << QPoint(10, 0)
            << QPoint(40, 10);
        // Aligning through a handle flags the same three points as aligning through the junction,
        // but P4 stays at (40, 20). The junction row above moves it to (40, 10).
        QTest::newRow("align handle sets kinds only")
            << false << false << true << 4 << Kinds{3, 1, 12, 10, 11, 2, 4} << QPoint(10, 0)
            << QPoint(40, 20);
        // The first handle is the one that moves, placed opposite P5 at (-50, -20). Aligning at
        // the closed end gives the same result.
        QTest::newRow("align closed start")
            << true << false << true << 0 << Kinds{13, 11, 2, 0, 1, 12, 14} << QPoint(-50, -20)
            << QPoint(40, 20);
        QTest::newRow("align closed end")
            << true << false << true << 6 << Kinds{13, 11, 2, 0, 1, 12, 14} << QPoint(-50, -20)
            << QPoint(40, 20);
    }
    void breakAndAlign()
    {
        QFETCH(bool, closed);
        QFETCH(bool, aligned);
        QFETCH(bool, align);
        QFETCH(int, index);
        QFETCH(Kinds, kinds);
        QFETCH(QPoint, p1);
        QFETCH(QPoint, p4);
        WorkingState s = sevenPoints(closed, aligned);
        if (align)
            AlignAt(s, index);
        else
            BreakAt(s, index);
        QCOMPARE(kindsOf(s), kinds);
        QCOMPARE(pointsOf(s)[1], p1);
        QCOMPARE(pointsOf(s)[4], p4);
    }

    void closingAndOpening()
    {
        WorkingState s = sevenPoints(false, false);
        SetCurveClosed(s, true);
        QCOMPARE(pointsOf(s)[6], QPoint(0, 0));
        SetCurveClosed(s, false);
        // Opening moves the end 5 pixels up and left of the start, so the two points no longer
        // cover each other.
        QCOMPARE(pointsOf(s)[6], QPoint(-5, -5));
        QCOMPARE(int(s.CurveClosed), 0);
        s.AllTangentsAligned = 1;
        // The end is still at (-5, -5) here, so it has to be put back on the start before the
        // handles are aligned. Aligning first would give P1 = (-5 - 50, -5 - 20) = (-55, -25).
        SetCurveClosed(s, true);
        QCOMPARE(pointsOf(s)[1], QPoint(-50, -20));  // aligned again through the closing point
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<int>("expected");
        // The hit square around a point at 100 runs from 92 to 107 on each axis, 16 pixels wide
        // and not symmetric: 8 below the point but only 7 above. The rows at 91 and 108 pin both
        // limits.
        QTest::newRow("top-left corner") << QPoint(92, 92) << 0;
        QTest::newRow("bottom-right corner") << QPoint(107, 107) << 0;
        QTest::newRow("left of the square") << QPoint(91, 100) << -1;
        QTest::newRow("right of the square") << QPoint(108, 100) << -1;
        QTest::newRow("above") << QPoint(100, 91) << -1;
        QTest::newRow("below") << QPoint(100, 108) << -1;
        // The second point at 112 covers 104 to 119, so (105, 105) lies in both squares.
        QTest::newRow("overlap takes the lower index") << QPoint(105, 105) << 0;
        QTest::newRow("second point only") << QPoint(115, 115) << 1;
    }
    void hitTest()
    {
        QFETCH(QPoint, mouse);
        QFETCH(int, expected);
        WorkingState s;
        setPoints(s, {{100, 100}, {112, 112}, {300, 300}, {400, 400}});
        QCOMPARE(ControlPointAt(s, mouse.x(), mouse.y()), expected);
    }

    void markingAndStopping()
    {
        WorkingState s;
        s.NewPartKeyPoints = 20;
        const Points clicks{{10, 10}, {20, 20}, {30, 30}, {40, 40}, {50, 50}};
        QList<bool> completed;
        for (const QPoint& c : clicks) {
            s.MarkMouseX = c.x();
            s.MarkMouseY = c.y();
            completed << AddControlPoint(s);
        }
        // AddControlPoint returns true on the click that completes a part. The first part needs
        // four clicks; the fifth click already belongs to the next part, which starts at the
        // junction it shares with the first.
        QCOMPARE(completed, (QList<bool>{false, false, false, true, false}));
        QCOMPARE(s.PartCount, 1);
        QCOMPARE(s.KeyPointCount, 21);
        // Dropping the lone fifth click must also leave the fourth point with the end kind, 4, and
        // not that of a junction.
        QCOMPARE(DropUnfinishedPart(s), 1);
        QCOMPARE(s.ControlPointCount, 4);
        QCOMPARE(kindsOf(s), (Kinds{3, 1, 2, 4}));
    }

    void sixteenPartsAtMost()
    {
        WorkingState s;
        s.NewPartKeyPoints = 20;
        // Without a limit, 60 clicks would make (60 - 1) / 3 = 19 parts, so the clicks past the
        // limit must be ignored. If MaxParts is ever raised above 19, this loop needs more clicks.
        for (int i = 0; i < 60; ++i) {
            s.MarkMouseX = i;
            s.MarkMouseY = i;
            AddControlPoint(s);
        }
        QCOMPARE(s.PartCount, MaxParts);
        QCOMPARE(s.ControlPointCount, MaxControlPoints);
    }

    void pointsPerPart()
    {
        WorkingState s;
        Points pts;
        for (int i = 0; i < 10; ++i) pts << QPoint(i, i);
        setPoints(s, pts);
        for (int p = 0; p < 3; ++p) SetPartSelected(s, p, true, 20);
        QCOMPARE(int(s.AllPartsSelected), 1);
        ApplyPointsPerPart(s, 35);
        // 3·35 + 1 = 106: the parts share their junction key points, and one more is counted for
        // the curve's start.
        QCOMPARE(s.KeyPointCount, 106);
        SetPartSelected(s, 1, false, 35);
        QCOMPARE(int(s.AllPartsSelected), 0);
        ApplyPointsPerPart(s, 10);  // only the checked parts
        QCOMPARE(s.KeyPointCount, 1 + 10 + 35 + 10);
    }

    void returnPoints_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QPoint>("expected");
        // Points outside the area come back to 4 pixels inside the edge they crossed; the other
        // coordinate is kept. Valid pixels run from 0 to 399 and 0 to 299, so 400 is already
        // outside.
        QTest::newRow("left") << QPoint(-20, 50) << QPoint(4, 50);
        QTest::newRow("right") << QPoint(403, 50) << QPoint(396, 50);
        QTest::newRow("on the right edge") << QPoint(400, 50) << QPoint(396, 50);
        QTest::newRow("top") << QPoint(50, -1) << QPoint(50, 4);
        QTest::newRow("bottom") << QPoint(50, 310) << QPoint(50, 296);
        // A point nearer than 4 pixels to the edge but still inside stays where it is.
        QTest::newRow("inside") << QPoint(399, 299) << QPoint(399, 299);
    }
    void returnPoints()
    {
        QFETCH(QPoint, point);
        QFETCH(QPoint, expected);
        WorkingState s;
        // The tested point is an unaligned handle, so no other point's return can shift it.
        setPoints(s, {{100, 100}, point, {150, 150}, {200, 200}});
        ReturnPointsToArea(s, 400, 300);
        QCOMPARE(pointsOf(s)[1], expected);
    }

    void returnPointsMovesCompanions()
    {
        WorkingState s = sevenPoints(false, true);
        // The aligned junction is off on the left; its handles follow it back.
        s.ControlPoints[2] = {10, 90};
        s.ControlPoints[3] = {-3, 100};
        s.ControlPoints[4] = {20, 110};
        ReturnPointsToArea(s, 400, 300);
        QCOMPARE(pointsOf(s)[3], QPoint(4, 100));
        QCOMPARE(pointsOf(s)[2], QPoint(17, 90));
        QCOMPARE(pointsOf(s)[4], QPoint(27, 110));
    }

    void returnPointsClosedEndsMeet()
    {
        WorkingState s = sevenPoints(true, true);
        BreakAt(s, 0);                // start unaligned, end unaligned too
        s.ControlPointKinds[6] = 14;  // an aligned end with a plain start
        s.ControlPoints[0] = {-8, 20};
        s.ControlPoints[6] = {-8, 20};
        // P5 is outside on its own account: it first returns from -40 to 4. The end then moves
        // from -8 to 4 and carries it 12 further, to 16. Another order of these steps would give a
        // different x.
        s.ControlPoints[5] = {-40, 30};
        ReturnPointsToArea(s, 400, 300);
        QCOMPARE(pointsOf(s)[0], QPoint(4, 20));
        QCOMPARE(pointsOf(s)[6], pointsOf(s)[0]);
        QCOMPARE(pointsOf(s)[5], QPoint(16, 30));  // came back, then followed the aligned end
    }

    void percent_data()
    {
        QTest::addColumn<QRect>("reference");  // left, top, right, bottom as x, y, w, h
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::newRow("frame centre") << QRect(100, 50, 320, 180) << QPoint(260, 140) << "0.00"
                                      << "0.00";
        QTest::newRow("frame corner") << QRect(100, 50, 320, 180) << QPoint(100, 50) << "-100.00"
                                      << "-100.00";
        QTest::newRow("left of the frame")
            << QRect(100, 50, 320, 180) << QPoint(20, 140) << "-150.00"
            << "0.00";
        // The odd width shows the rounding: the centre is 1329 / 2 = 664 in whole pixels, but
        // percent is measured against the true half of 664.5, so the left edge is -664 / 664.5 =
        // -99.92 and not -100.
        QTest::newRow("work area left") << QRect(0, 0, 1329, 748) << QPoint(0, 374) << "-99.92"
                                        << "0.00";
        QTest::newRow("work area right") << QRect(0, 0, 1329, 748) << QPoint(1328, 0) << "99.92"
                                         << "-100.00";
    }
    void percent()
    {
        QFETCH(QRect, reference);
        QFETCH(QPoint, pixel);
        QFETCH(QString, x);
        QFETCH(QString, y);
        WorkingState s;
        s.RefWidth = reference.width();
        s.RefHeight = reference.height();
        s.RefCentreX = reference.x() + s.RefWidth / 2;
        s.RefCentreY = reference.y() + s.RefHeight / 2;
        QCOMPARE(QString::number(double(PercentX(s, pixel.x())), 'f', 2), x);
        QCOMPARE(QString::number(double(PercentY(s, pixel.y())), 'f', 2), y);
        // Converting to percent and back must return the same pixel, also for points outside the
        // reference frame, so that redisplaying a position does not make it drift.
        QCOMPARE(PixelX(s, PercentX(s, pixel.x())), pixel.x());
        QCOMPARE(PixelY(s, PercentY(s, pixel.y())), pixel.y());
    }

    void pixelRoundsHalvesToEven()
    {
        WorkingState s;
        s.RefWidth = 200;  // one percent is one pixel
        s.RefHeight = 200;
        s.RefCentreX = 100;
        s.RefCentreY = 100;
        // The exact positions are 100.5, 101.5 and 97.5. Rounding halves up would give 101 for the
        // first, and cutting off the fraction would give 101 for the second.
        QCOMPARE(PixelX(s, 0.5L), 100);
        QCOMPARE(PixelX(s, 1.5L), 102);
        QCOMPARE(PixelY(s, -2.5L), 98);
    }

    void handlesInUse()
    {
        WorkingState s = sevenPoints(false, true);
        // An aligned handle yields two lines: first the one to its junction P3, then the one to
        // the opposite handle P2, in a different colour. The checks below depend on that order.
        auto lines = HandleLinesInUse(s, 4);  // aligned first handle
        QCOMPARE(int(lines.size()), 2);
        QCOMPARE(QPoint(lines[0].to.X, lines[0].to.Y), QPoint(30, 10));
        QCOMPARE(lines[0].colour, 0xFF0000u);
        QCOMPARE(QPoint(lines[1].to.X, lines[1].to.Y), QPoint(20, 10));
        QCOMPARE(lines[1].colour, ColourGreen);
        WorkingState c = sevenPoints(true, false);
        // The start of a closed curve also shows the handle of the end that lies on it, even when
        // the tangents are not aligned.
        lines = HandleLinesInUse(c, 0);
        QCOMPARE(int(lines.size()), 2);
        QCOMPARE(QPoint(lines[1].to.X, lines[1].to.Y), QPoint(50, 20));  // to P[n − 2]
        // Two parts with two handles each give four lines.
        QCOMPARE(int(AllHandleLines(c).size()), 4);
    }

    void timesFollowTheCurve()
    {
        WorkingState s;
        s.KeyPointTimes = {{500, 500}, {200, 200}, {300, 300}};
        s.KeyPointCountAtOK = 3;
        s.KeyPointCount = 5;
        // The curve grew from 3 key points to 5 since the times were stored. Existing entries keep
        // their place and values, and the added ones repeat the last entry, {300, 300}.
        ResizeTimesToCurve(s);
        QCOMPARE(int(s.KeyPointTimes.size()), 5);
        QCOMPARE(s.KeyPointTimes[3][0], 300);
        QCOMPARE(s.KeyPointTimes[4][1], 300);
        QCOMPARE(s.KeyPointTimes[1][0], 200);
    }
};

// Runs the tests without creating an application object, so a test added here cannot rely on one.
// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestCurveGeometry)
#include "test_curve_geometry.moc"
