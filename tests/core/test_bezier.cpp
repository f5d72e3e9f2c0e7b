/*
 * Checks the curve arithmetic that lies between control points and what is drawn: sampled pixels,
 * drawing plans, tangent angles and labels, angle unwrapping and work area sizes. Most tests build
 * a WorkingState with curve(), let SampleKeyPoints fill the key points, then ask for angles or
 * labels on the same state, so sampling has to come first. Screen coordinates are used throughout,
 * with y growing downwards. Angle labels follow the default locale, which the tests that compare
 * labels set themselves.
 */
#include <QtTest>

#include "bezier.h"
#include "work_area_size.h"

using namespace tramoline;

// Needed for Point to travel through the QTest data columns. It must stand at global scope and
// before the first addColumn<Point> or QFETCH of that type.
Q_DECLARE_METATYPE(tramoline::Point)

namespace {

// Neighbouring parts share a control point, so n parts need 3n + 1 points: 7 points give (7 - 1) /
// 3 = 2 parts. perPart should hold one count for each part. KeyPointCount is not set here;
// SampleKeyPoints has to run before a test reads key points.
WorkingState curve(std::initializer_list<Point> points, std::initializer_list<int> perPart)
{
    WorkingState s;
    int i = 0;
    for (Point p : points) s.ControlPoints[i++] = p;
    s.ControlPointCount = i;
    s.PartCount = (i - 1) / 3;
    int p = 0;
    for (int n : perPart) s.KeyPointsPerPart[p++] = n;
    return s;
}

}  // namespace

class TestBezier : public QObject {
    Q_OBJECT
private slots:
    void evaluateTiesToEven()
    {
        // At t = 0.5 the end point weighs 1/8, so the exact result is (2.5, 4.5). Both halves go
        // to the even neighbour, 2 and 4; rounding halves up would give (3, 5).
        QCOMPARE(EvaluateCubic({0, 0}, {0, 0}, {0, 0}, {20, 36}, 0.5f), (Point{2, 4}));
    }

    void samplesTenPoints()
    {
        WorkingState s = curve({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {10});
        SampleKeyPoints(s);
        // Ten steps plus the starting point. The second point is t = 0.1: x = 2.7 + 0.1 = 2.8,
        // drawn at 3, and y = 24.3 + 2.7 = 27.
        QCOMPARE(s.KeyPointCount, 11);
        const Point expected[] = {{0, 0},   {3, 27},  {10, 48}, {22, 63}, {35, 72}, {50, 75},
                                  {65, 72}, {78, 63}, {90, 48}, {97, 27}, {100, 0}};
        for (int i = 0; i < 11; ++i)
            QCOMPARE((Point{s.KeyPointPixels[i].X, s.KeyPointPixels[i].Y}), expected[i]);
    }

    void samplingKeepsDelaysAndCountsParts()
    {
        WorkingState s;
        s.ControlPointCount = 10;
        s.PartCount = 3;
        s.KeyPointsPerPart[0] = 20;
        s.KeyPointsPerPart[1] = 35;
        s.KeyPointsPerPart[2] = 60;
        for (int i = 0; i < 10; ++i) s.ControlPoints[i] = {i * 10, i % 2 * 30};
        // Sampling may replace the pixel position but must leave the delay stored beside it, or
        // moving a control point would lose the times already set. The count is 20 + 35 + 60 + 1 =
        // 116.
        s.KeyPointPixels[5].Delay = 777;
        SampleKeyPoints(s);
        QCOMPARE(s.KeyPointCount, 116);
        QCOMPARE(s.KeyPointPixels[5].Delay, 777);
        QCOMPARE((Point{s.KeyPointPixels[115].X, s.KeyPointPixels[115].Y}), (Point{90, 30}));
        RecountKeyPoints(s);
        QCOMPARE(s.KeyPointCount, 116);
        // An unfinished part during marking is ignored.
        s.ControlPointCount = 12;
        SampleKeyPoints(s);
        QCOMPARE(s.KeyPointCount, 116);
    }

    void duplicatesOfADegeneratePart()
    {
        WorkingState s = curve({{5, 5}, {5, 5}, {5, 5}, {5, 5}}, {12});
        for (int mode : {1, 2}) {
            const CurvePlan plan = PlanCurve(s, mode);
            // All 13 points fall on one pixel, and each after the first repeats its predecessor,
            // hence 12 duplicates in both modes.
            QCOMPARE(plan.duplicates, 12);
            QCOMPARE(int(plan.points.size()), 13);
            QVERIFY(!plan.badPointCount);
        }
    }

    void planColoursAndClosing()
    {
        WorkingState s =
            curve({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}, {10, 10});
        s.CurveClosed = 1;
        CurvePlan segments = PlanCurve(s, 1);
        // The colour changes with the part: index 1 lies in the first part, index 11 is the first
        // key point after the junction at 10. The closing line belongs to mode 1; mode 2 plans
        // none although the curve is still closed.
        QCOMPARE(segments.colours[1], ColourBlack);
        QCOMPARE(segments.colours[11], ColourRed);
        QVERIFY(segments.closingLine);
        s.PartSelected[1] = 1;
        CurvePlan points = PlanCurve(s, 2);
        QCOMPARE(points.colours[5], ColourBlack);
        QCOMPARE(points.colours[15], ColourRed);
        QVERIFY(!points.closingLine);
        // Six points are not 3n + 1, so the plan reports a bad count.
        s.ControlPointCount = 6;
        QVERIFY(PlanCurve(s, 1).badPointCount);
    }

    void straightDirections_data()
    {
        // The displayed angle has 0 for up and 90 for right; left is -90 and down is -180, not
        // +180.
        QTest::addColumn<Point>("end");
        QTest::addColumn<double>("angle");
        QTest::newRow("right") << Point{300, 100} << 90.0;
        QTest::newRow("left") << Point{-100, 100} << -90.0;
        QTest::newRow("up") << Point{100, -200} << 0.0;
        QTest::newRow("down") << Point{100, 400} << -180.0;
    }

    void straightDirections()
    {
        QFETCH(Point, end);
        QFETCH(double, angle);
        QLocale::setDefault(QLocale::c());
        const Point a{100, 100};
        // Handles at the thirds make the curve a straight line. Integer division moves them
        // slightly along the line but never off it, because the other coordinate stays 100.
        const Point b{a.X + (end.X - a.X) / 3, a.Y + (end.Y - a.Y) / 3};
        const Point c{a.X + 2 * (end.X - a.X) / 3, a.Y + 2 * (end.Y - a.Y) / 3};
        WorkingState s = curve({a, b, c, end}, {20});
        SampleKeyPoints(s);
        ComputeKeyPointAngles(s);
        for (int i = 0; i < s.KeyPointCount; ++i)
            QVERIFY(std::abs(s.KeyPointAngles[i] - angle) < 1e-4);
        QCOMPARE(ShowKeyPointTangent(s, 7, false).label,
                 "angle (PTE) : " + QString::number(angle, 'f', 1) + QChar(0xB0));
    }

    void junctionAndClosedCurveShowTwoAngles()
    {
        QLocale::setDefault(QLocale(QLocale::French));
        // Right along the top, then down the right side.
        WorkingState s =
            curve({{0, 0}, {30, 0}, {60, 0}, {90, 0}, {90, 30}, {90, 60}, {90, 90}}, {10, 20});
        SampleKeyPoints(s);
        QCOMPARE(s.KeyPointCount, 31);
        // Key point 10 ends the first part and begins the second, so the label gives the incoming
        // angle, then the outgoing one. Closing the curve turns both ends into such junctions,
        // each naming its own part's angle first.
        QCOMPARE(ShowKeyPointTangent(s, 10, false).label,
                 QString::fromUtf8("angle (PTE) : 90,0°/-180,0°"));
        QCOMPARE(ShowKeyPointTangent(s, 30, false).label,
                 QString::fromUtf8("angle (PTE) : -180,0°"));
        s.CurveClosed = 1;
        QCOMPARE(ShowKeyPointTangent(s, 30, false).label,
                 QString::fromUtf8("angle (PTE) : -180,0°/90,0°"));
        QCOMPARE(ShowKeyPointTangent(s, 0, false).label,
                 QString::fromUtf8("angle (PTE) : 90,0°/-180,0°"));
        // The second angle is what is left shown; the stored angle is the incoming one.
        ShowKeyPointTangent(s, 10, true);
        // ShownTangentAngle is measured from the right, anticlockwise: down is 270, and 90 - 270
        // gives the -180 of the label.
        QVERIFY(std::abs(double(s.ShownTangentAngle) - 270.0) < 1e-4);
        QVERIFY(std::abs(s.KeyPointAngles[10] - 90.0) < 1e-4);
        QLocale::setDefault(QLocale::c());
    }

    void tangentSegmentsAreKeptForTheOverlay()
    {
        WorkingState s =
            curve({{0, 0}, {30, 0}, {60, 0}, {90, 0}, {90, 30}, {90, 60}, {90, 90}}, {10, 10});
        SampleKeyPoints(s);
        s.ShowTangentAtPoint = 1;
        ShowKeyPointTangent(s, 10, false);
        // A junction keeps two segments, one ending and one starting at the key point. Asking for
        // an inner point afterwards must bring the state back to 1.
        QCOMPARE(s.TangentLineState, 2);
        QCOMPARE(s.TangentSegments[0].To, (Point{90, 0}));
        QCOMPARE(s.TangentSegments[1].From, (Point{90, 0}));
        ShowKeyPointTangent(s, 5, false);
        QCOMPARE(s.TangentLineState, 1);
    }

    void refusedTangentArguments_data()
    {
        QTest::addColumn<float>("t");
        QTest::addColumn<int>("first");
        // A part may start at a multiple of 3 with three more points after it. Here only 0
        // qualifies: 6 is a multiple of 3 but lies beyond the four points.
        QTest::newRow("negative index") << 0.5f << -3;
        QTest::newRow("not a part start") << 0.5f << 1;
        QTest::newRow("past the points") << 0.5f << 6;
        QTest::newRow("t below 0") << -0.1f << 0;
        QTest::newRow("t above 1") << 1.1f << 0;
    }

    void refusedTangentArguments()
    {
        QFETCH(float, t);
        QFETCH(int, first);
        WorkingState s = curve({{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {10});
        s.ShowTangentAtPoint = 1;
        const TangentResult r = TangentAngleAt(s, t, first);
        QVERIFY(r.refused);
        QCOMPARE(r.angle, 0.0f);
    }

    void unwrappingTie_data()
    {
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<QList<double>>("unwrapped");
        // A step is rounded to whole degrees before it is compared with 180: 179.5 becomes 180 and
        // is turned back, 179.4 becomes 179 and stays. In the last row 170 to -175 is a step of
        // -345, so 360 is added and 185 results.
        QTest::newRow("+180 subtracts 360") << QList<double>{-90, 90} << QList<double>{-90, -270};
        QTest::newRow("+180 after rounding") << QList<double>{0, 179.5}
                                             << QList<double>{0, -180.5};
        QTest::newRow("just under 180 stays") << QList<double>{0, 179.4}
                                              << QList<double>{0, 179.4};
        QTest::newRow("-180 adds 360") << QList<double>{90, -90} << QList<double>{90, 270};
        QTest::newRow("the turn carries on") << QList<double>{-90, 90, 90, -90}
                                             << QList<double>{-90, -270, -270, -90};
        QTest::newRow("a step past the half back") << QList<double>{170, -175, 10}
                                          << QList<double>{170, 185, 10};
    }
    void unwrappingTie()
    {
        QFETCH(QList<double>, angles);
        QFETCH(QList<double>, unwrapped);
        WorkingState s;
        s.KeyPointCount = int(angles.size());
        for (int i = 0; i < angles.size(); ++i) s.KeyPointAngles[std::size_t(i)] = angles[i];
        UnwrapKeyPointAngles(s);
        QList<double> got;
        for (int i = 0; i < angles.size(); ++i) got << s.KeyPointAngles[std::size_t(i)];
        QCOMPARE(got, unwrapped);
    }

    void unwrapsAClockwiseTurn()
    {
        // A clockwise loop drawn with four parts: up, right, down, left, up.
        WorkingState s = curve({{100, 200},
                                {100, 150},
                                {120, 100},
                                {150, 100},
                                {180, 100},
                                {200, 150},
                                {200, 200},
                                {200, 250},
                                {180, 300},
                                {150, 300},
                                {120, 300},
                                {100, 250},
                                {100, 200}},
                               {20, 20, 20, 20});
        SampleKeyPoints(s);
        ComputeKeyPointAngles(s);
        double previous = s.KeyPointAngles[0];
        for (int i = 1; i < s.KeyPointCount; ++i) {
            // ComputeKeyPointAngles must already deliver unwrapped angles, since nothing here
            // calls UnwrapKeyPointAngles. A full clockwise turn climbs from 0 towards 360; a jump
            // at the wrap would break the limit of 90.
            QVERIFY2(std::abs(s.KeyPointAngles[i] - previous) < 90, qPrintable(QString::number(i)));
            previous = s.KeyPointAngles[i];
        }
        QVERIFY(s.KeyPointAngles[s.KeyPointCount - 1] > 300);
    }

    void vectorAngles()
    {
        // Negative y points up the screen, giving pi/2. The zero vector has no direction and
        // yields the same pi/2.
        QCOMPARE(VectorAngle(0, -5), 1.5707964f);
        QCOMPARE(VectorAngle(0, 5), 4.712389f);
        QCOMPARE(VectorAngle(0, 0), 1.5707964f);
        QCOMPARE(VectorAngle(-10, 0), float(std::numbers::pi_v<long double> - 0.0L));
    }

    void workAreaSizes_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("mainOnly");
        QTest::addColumn<QSize>("size");
        // 1550 x 990 is the space on offer. The second window uses the full width: 1550 x 9 / 16 =
        // 871.875, rounded to 872.
        QTest::newRow("16/9 main window") << 0 << true << QSize(1329, 748);
        QTest::newRow("4/3 main window") << 3 << true << QSize(1008, 756);
        QTest::newRow("16/9 second window") << 0 << false << QSize(1550, 872);
    }

    void workAreaSizes()
    {
        QFETCH(int, format);
        QFETCH(bool, mainOnly);
        QFETCH(QSize, size);
        QCOMPARE(ComputeWorkAreaSize(1550, 990, ScreenFormatAt(format).ratio, mainOnly), size);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBezier)
#include "test_bezier.moc"
