/*
 * Checks the arithmetic behind key point delays: range filling, the constant time, constant speed,
 * proportional and slow-down tools, and the text lines that record them. A test builds a
 * WorkingState by hand, lets a tool change column 1 of KeyPointTimes and compares that working
 * column; column 0 holds the committed times, which CommitTimes overwrites and RestoreTimes copies
 * back. Row 0 is the time of the first key point rather than a delay, so the tools work from row
 * 1. Speed and slow-down results depend on measured distances, so MeasureDistances has to run
 * before them.
 */
#include <QtTest>

#include "curve_description.h"
#include "timing.h"

using namespace tramoline;

namespace {

using Delays = QList<int>;

// A state with `n` key points on a horizontal line `step` pixels apart, every delay `delay`.
WorkingState lineState(int n, int step, int delay, int first = 1000)
{
    WorkingState s;
    s.KeyPointCount = n;
    // Both columns start equal, so a test can tell a working change from a committed one by
    // comparing them afterwards.
    s.KeyPointTimes.assign(std::size_t(n), {delay, delay});
    // Row 0 is overwritten after the fill because it holds a start time, not a delay. This write
    // needs n to be at least 1.
    s.KeyPointTimes[0] = {first, first};
    for (int i = 0; i < n; ++i) s.KeyPointPixels[std::size_t(i)] = {10 + i * step, 50, 0};
    return s;
}

// Reads column 1 for rows from..to, both included, so one QCOMPARE shows the whole run of delays
// when it fails.
Delays working(const WorkingState& s, int from, int to)
{
    Delays d;
    for (int i = from; i <= to; ++i) d << s.KeyPointTimes[std::size_t(i)][1];
    return d;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The slots build their own state, so their order does not matter.
class TestTiming : public QObject {
    Q_OBJECT
private slots:
    // The largest unit that is not zero brings the smaller ones with it, even when they are zero:
    // 60000 gives "1 min 0 s 0 ms ". From 1000 up the text ends in a space, below that it does
    // not.
    void durationText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 ms";
        QTest::newRow("999") << qint64(999) << "999 ms";
        QTest::newRow("1000") << qint64(1000) << "1 s 0 ms ";
        QTest::newRow("1500") << qint64(1500) << "1 s 500 ms ";
        QTest::newRow("59999") << qint64(59999) << "59 s 999 ms ";
        QTest::newRow("60000") << qint64(60000) << "1 min 0 s 0 ms ";
        QTest::newRow("3600000") << qint64(3600000) << "1 h 0 min 0 s 0 ms ";
        QTest::newRow("3723004") << qint64(3723004) << "1 h 2 min 3 s 4 ms ";
    }
    void durationText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(DurationText(ms), text);
    }

    void fillTimeRange_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("geometric");
        QTest::addColumn<Delays>("expected");  // rows a..b
        QTest::newRow("arithmetic")
            << 3 << 7 << 100 << 500 << false << Delays{100, 200, 300, 400, 500};
        // Equal ratios instead of equal steps: the factor is the fourth root of 5, about 1.495, so
        // 149.5, 223.6 and 334.4 round to 150, 224 and 334.
        QTest::newRow("geometric")
            << 3 << 7 << 100 << 500 << true << Delays{100, 150, 224, 334, 500};
        QTest::newRow("equal ends")
            << 3 << 7 << 250 << 250 << false << Delays{250, 250, 250, 250, 250};
        QTest::newRow("equal ends geometric") << 2 << 4 << 90 << 90 << true << Delays{90, 90, 90};
        QTest::newRow("decreasing") << 1 << 4 << 400 << 100 << false << Delays{400, 300, 200, 100};
        // With a single row the first and last values compete for it, and the last one wins.
        QTest::newRow("one row") << 5 << 5 << 120 << 300 << false << Delays{300};
        // A tie at every other row: 100 + 0.5 k, halves go to the even neighbour.
        QTest::newRow("ties to even")
            << 1 << 5 << 100 << 102 << false << Delays{100, 100, 101, 102, 102};
    }
    void fillTimeRange()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, geometric);
        QFETCH(Delays, expected);
        // The filler 77 occurs in none of the expected lists, so a row that still holds it was not
        // written.
        WorkingState s = lineState(10, 10, 77);
        FillTimeRange(s, a, b, first, last, geometric);
        QCOMPARE(working(s, a, b), expected);
        // Rows outside the range and the committed column stay.
        if (a > 1) QCOMPARE(s.KeyPointTimes[std::size_t(a - 1)][1], 77);
        if (b < 9) QCOMPARE(s.KeyPointTimes[std::size_t(b + 1)][1], 77);
        QCOMPARE(s.KeyPointTimes[std::size_t(a)][0], 77);
    }

    // A range that leaves the rows 0..4 at either end is dropped whole, not clipped: rows 3 and 4
    // lie inside 3..9 and still keep 77.
    void fillTimeRangeOutsideRowsIsIgnored()
    {
        WorkingState s = lineState(5, 10, 77);
        FillTimeRange(s, 3, 9, 100, 500, false);
        FillTimeRange(s, -1, 2, 100, 500, false);
        QCOMPARE(working(s, 1, 4), (Delays{77, 77, 77, 77}));
    }

    void newCurveOf21KeyPoints()
    {
        QCOMPARE(DefaultDelay(21), 261);
        WorkingState s = lineState(21, 10, DefaultDelay(21), 1500);
        // The total is the first time plus one delay for each of the 20 remaining key points: 1500
        // + 5220 = 6720. The absolute time of key point 1 is 1500 + 261.
        QCOMPARE(TotalTime(s), qint64(1500 + 20 * 261));
        QCOMPARE(AbsoluteTime(s, 1), qint64(1761));
    }

    // Restoring undoes unsaved edits in row 0 as well, where 50 goes back to 1000. The edit of row
    // 2 is then repeated and committed, which makes the sum 1000 + 100 + 300 + 100 = 1500.
    void commitAndRestore()
    {
        WorkingState s = lineState(4, 10, 100);
        s.KeyPointTimes[2][1] = 300;
        s.KeyPointTimes[0][1] = 50;
        RestoreTimes(s);
        QCOMPARE(working(s, 0, 3), (Delays{1000, 100, 100, 100}));
        s.KeyPointTimes[2][1] = 300;
        CommitTimes(s);
        QCOMPARE(s.KeyPointTimes[2][0], 300);
        QCOMPARE(TotalTime(s, 0), qint64(1500));
    }

    // Results are whole pixels: the diagonal of 1 by 1 is 1.41 and gives 1. The long rows hold
    // results above the true length, 2001 for 2000 and 3025 for 3000, so replacing the routine by
    // a plain square root would change these values and the delays derived from them.
    void integerDistance_data()
    {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("distance");
        QTest::newRow("3-4-5") << 3 << 4 << 5;
        QTest::newRow("diagonal 1") << 1 << 1 << 1;
        QTest::newRow("same point") << 0 << 0 << 0;
        QTest::newRow("true 1500") << 900 << 1200 << 1500;
        QTest::newRow("true 2000") << 2000 << 0 << 2001;
        QTest::newRow("true 3000") << 0 << -3000 << 3025;
    }
    void integerDistance()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(int, distance);
        // Starting from 7, 9 instead of the origin shows that only the difference between the two
        // points counts.
        QCOMPARE(IntegerDistance(7, 9, 7 + dx, 9 + dy), distance);
    }

    void measureDistances()
    {
        WorkingState s = lineState(4, 10, 100);
        s.KeyPointPixels[2] = s.KeyPointPixels[1];  // coinciding key points
        // Placed relative to key point 2 after that one was moved, so the last segment is a
        // 30-40-50 triangle and the sum is 10 + 0 + 50.
        s.KeyPointPixels[3] = {s.KeyPointPixels[2].X + 30, s.KeyPointPixels[2].Y + 40, 0};
        MeasureDistances(s);
        QCOMPARE(s.Times.Distances[1], 10);
        QCOMPARE(s.Times.Distances[2], 0);
        QCOMPARE(s.Times.Distances[3], 50);
        QCOMPARE(s.Times.DistanceSum, 60);
        QCOMPARE(s.Times.DistanceMin, 1);  // at least 1
        QCOMPARE(s.Times.DistanceMax, 50);
    }

    // The coarse bar counts in steps of 20 ms and the fine bar adds single milliseconds. 22500 /
    // 20 gives the coarse maximum 1125, and the bar opens at a tenth of it, 112. With 11 on the
    // fine bar the delay is 112 * 20 + 11 = 2251.
    void constantTime21KeyPoints()
    {
        WorkingState s = lineState(21, 10, 261);
        const TrackbarSetup t = StartConstantTimeState(s);
        QCOMPARE(s.Times.TimeToolMode, 1);
        QCOMPARE(s.Times.ConstantDelayMax, 22500);
        QCOMPARE(t.coarseMax, 1125);
        QCOMPARE(t.coarsePosition, 112);
        ToolTrackbarChanged(s, t.coarsePosition, 11);
        QCOMPARE(s.Times.ConstantDelay, 2251);
        for (int i = 1; i < 21; ++i) QCOMPARE(s.KeyPointTimes[std::size_t(i)][1], 2251);
        QCOMPARE(s.KeyPointTimes[0][1], 1000);  // the first key point is never changed
    }

    // The coefficient is the delay of the shortest segment, and longer ones get time in proportion
    // to their length. With distances 10, 20 and 40 and the minimum 10, coefficient 100 means 10
    // ms per pixel, hence 100, 200 and 400.
    void constantSpeed()
    {
        WorkingState s = lineState(4, 10, 100);
        s.KeyPointPixels[2].X = s.KeyPointPixels[1].X + 20;
        s.KeyPointPixels[3].X = s.KeyPointPixels[2].X + 40;
        MeasureDistances(s);
        QCOMPARE(s.Times.DistanceMin, 10);
        // The mode is set by hand because ToolTrackbarChanged uses it to choose which tool the bar
        // positions drive. Coarse 5 and fine 0 then read as 5 * 20 + 0 = 100.
        s.Times.TimeToolMode = ToolConstantSpeed;
        ToolTrackbarChanged(s, 5, 0);  // coefficient 100
        QCOMPARE(s.Times.SpeedCoefficient, 100);
        QCOMPARE(working(s, 1, 3), (Delays{100, 200, 400}));
    }

    void constantSpeedNeverBelowOneMs()
    {
        WorkingState s = lineState(4, 10, 100);
        s.KeyPointPixels[2] = s.KeyPointPixels[1];
        MeasureDistances(s);
        // ApplySpeedCoefficient takes milliseconds per pixel. Distances 10, 0 and 20 would give
        // 0.1, 0 and 0.2 ms, and each is raised to 1, the coinciding key point included.
        ApplySpeedCoefficient(s, 0.01L);
        QCOMPARE(working(s, 1, 3), (Delays{1, 1, 1}));
    }

    void constantSpeedRoundsInExtended()
    {
        // 7 / 6 * 27 is 31.5 in extended but lands above it in double.
        WorkingState s = lineState(2, 27, 100);
        MeasureDistances(s);
        // With a 64-bit significand 7.0L / 6 is rounded slightly down, and times 27 it ends just
        // under 31.5, so the delay is 31. In double the quotient is rounded up and the delay would
        // become 32. The factor must therefore stay long double on its whole way.
        ApplySpeedCoefficient(s, 7.0L / 6);
        QCOMPARE(s.KeyPointTimes[1][1], 31);
    }

    void constantSpeedSetUp()
    {
        // 21 key points 10 px apart: 10000 / 10 * 10 = 10000 ms each, 200000 in all, under the
        // budget: the coefficient stays 10000, then 10020 and the coarse bar spans 501.
        WorkingState s = lineState(21, 10, 100);
        MeasureDistances(s);
        const auto t = StartConstantSpeedState(s);
        QVERIFY(t);
        QCOMPARE(s.Times.SpeedCoefficient, 10020);
        // The same 20 ms steps as in the constant time tool: 10020 / 20 = 501, and the bar opens
        // at a tenth of that, 50.
        QCOMPARE(t->coarseMax, 501);
        QCOMPARE(t->coarsePosition, 50);
        // 61 key points: 600000 in all; coefficient Round(0.5 * 10000) = 5000, then 5020.
        WorkingState big = lineState(61, 10, 100);
        MeasureDistances(big);
        QCOMPARE(StartConstantSpeedState(big)->coarseMax, 251);
        // From a file the coefficient is given.
        WorkingState f = lineState(21, 10, 100);
        f.CurveFromFile = 1;
        f.Times.SpeedCoefficient = 300;
        MeasureDistances(f);
        // For a curve from a file no trackbar set-up is returned, so the given coefficient has to
        // be applied by a separate call. 300 / 10 * 10 gives 300 ms per segment.
        QVERIFY(!StartConstantSpeedState(f));
        ApplyCurrentSpeed(f);
        QCOMPARE(f.KeyPointTimes[5][1], 300);
    }

    void proportional_data()
    {
        QTest::addColumn<long double>("factor");
        QTest::addColumn<Delays>("expected");
        QTest::newRow("factor 1") << 1.0L << Delays{100, 200};
        QTest::newRow("factor 2") << 2.0L << Delays{200, 400};
    }
    void proportional()
    {
        QFETCH(long double, factor);
        QFETCH(Delays, expected);
        WorkingState s = lineState(3, 10, 100, 700);
        s.KeyPointTimes[2] = {200, 200};
        StartProportionalState(s);
        QCOMPARE(s.Times.TimeToolMode, 4);
        // 0.05 is the factor that takes the shorter delay, 100, down to 5 ms. The casts to double
        // let QCOMPARE use its fuzzy comparison, since the values come out of long double
        // divisions.
        QCOMPARE(double(s.Times.ProportionalBase), 0.05);
        // ProportionalMax: 5000 / 200 = 25; total 700 + 2500 + 5000 = 8200; 25 * 300000 / 8200.
        QCOMPARE(double(s.Times.ProportionalMax), double(25.0L * 300000 / 8200));
        // The factor multiplies the delays only; the first time stays 700 and does not move with
        // them.
        ApplyProportionalFactor(s, factor);
        QCOMPARE(working(s, 1, 2), expected);
        QCOMPARE(s.KeyPointTimes[0][1], 700);
    }

    // Column 0 still holds 700 here, so going back to the committed times would lose the 900. The
    // expected 900 shows that cancelling uses the delays saved by StartProportionalState, which
    // must run before the first trackbar change.
    void proportionalCancelRestoresSavedDelays()
    {
        WorkingState s = lineState(3, 10, 100, 700);
        Stores stores;
        s.KeyPointTimes[0][1] = 900;  // an unsaved first time, saved when the tool opened
        StartProportionalState(s);
        ToolTrackbarChanged(s, 10, 15);
        // Makes sure that the trackbar really changed something; otherwise the check after the
        // cancel would prove nothing.
        QVERIFY(s.KeyPointTimes[1][1] != 100);
        CancelToolState(s, stores);
        QCOMPARE(working(s, 0, 2), (Delays{900, 100, 100}));
        QCOMPARE(s.Times.TimeToolMode, 0);
    }

    // With no delay above zero there is nothing to scale by. The maximum factor falls back to the
    // base and the step to 0, so the bar positions no longer matter, and the delays end at 5 ms
    // instead of dividing by zero.
    void proportionalWithEveryDelayZero()
    {
        WorkingState s = lineState(4, 10, 0, 0);
        StartProportionalState(s);
        QCOMPARE(double(s.Times.ProportionalMax), double(s.Times.ProportionalBase));
        QCOMPARE(double(s.Times.ProportionalStep), 0.0);
        ToolTrackbarChanged(s, 100, 30);
        for (int i = 1; i < 4; ++i) QCOMPARE(s.KeyPointTimes[std::size_t(i)][1], 5);
    }

    // Delays change by a constant ratio, the strength to the power 1 / 3 for three equal segments.
    // Strength 6 gives 1.817, so the end runs 182, 330, 600 and reaches the full strength in the
    // last row. At the start the order is reversed and row 3 keeps its 100, so row 1 gets only two
    // steps, 330.
    void slowDown_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<int>("strength");
        QTest::addColumn<Delays>("expected");  // start: rows 1..3; end: rows L-2..L
        QTest::newRow("start moyen") << true << 6 << Delays{330, 182, 100};
        QTest::newRow("end moyen") << false << 6 << Delays{182, 330, 600};
        QTest::newRow("end leger") << false << 3 << Delays{144, 208, 300};
        QTest::newRow("end fort") << false << 9 << Delays{208, 433, 900};
    }
    void slowDown()
    {
        QFETCH(bool, atStart);
        QFETCH(int, strength);
        QFETCH(Delays, expected);
        WorkingState s = lineState(20, 10, 100);
        Stores stores;
        stores.LbxColTemps = NewTimeSection("1000", 20);
        MeasureDistances(s);
        const int L = 19;
        if (atStart) {
            // The two calls count differently: at the start 3 is the last row of the slow-down, at
            // the end L - 3 is the last row left alone, so rows 17 to 19 change. The recorded line
            // repeats that number and the strength.
            QVERIFY(ApplySlowDownAtStart(s, stores, 3, strength));
            QCOMPARE(working(s, 1, 3), expected);
            QCOMPARE(working(s, 4, L), Delays(L - 3, 100));
            QCOMPARE(stores.LbxColTemps.last(), QString::fromUtf8("Ralenti -début : (3,6)"));
        } else {
            QVERIFY(ApplySlowDownAtEnd(s, stores, L - 3, strength));
            QCOMPARE(working(s, L - 2, L), expected);
            QCOMPARE(working(s, 1, L - 3), Delays(L - 3, 100));
            QCOMPARE(stores.LbxColTemps.last(),
                     QStringLiteral("Ralenti -fin : (16,%1)").arg(strength));
        }
        QCOMPARE(s.KeyPointTimes[0][1], 1000);
        QCOMPARE(s.Times.SlowDownApplied, std::uint8_t(1));
        QCOMPARE(s.KeyPointTimes[5][0], 100);  // nothing committed
    }

    // The slowing follows distance, not the number of rows, so a segment of length 0 adds none and
    // two neighbours share one delay. At the start the step from row 2 back to row 1 depends on
    // the distance of key point 2.
    void slowDownCoincidingPoint()
    {
        WorkingState s = lineState(20, 10, 100);
        Stores stores;
        s.KeyPointPixels[18] = s.KeyPointPixels[17];  // key point 18 at distance 0
        // The later key point moves back too, so only the segment before key point 18 has length 0
        // and the next one keeps its 10 pixels.
        for (int i = 19; i < 20; ++i) s.KeyPointPixels[std::size_t(i)].X -= 10;
        MeasureDistances(s);
        QVERIFY(ApplySlowDownAtEnd(s, stores, 16, 6));
        QCOMPARE(s.KeyPointTimes[18][1], s.KeyPointTimes[17][1]);
        WorkingState t = lineState(20, 10, 100);
        t.KeyPointPixels[2] = t.KeyPointPixels[1];  // key point 2 at distance 0
        for (int i = 3; i < 20; ++i) t.KeyPointPixels[std::size_t(i)].X -= 10;
        MeasureDistances(t);
        QVERIFY(ApplySlowDownAtStart(t, stores, 3, 6));
        QCOMPARE(t.KeyPointTimes[1][1], t.KeyPointTimes[2][1]);
    }

    void slowDownDegenerate()
    {
        // Every key point at one place, and a zero delay: the delays stay, nothing is NaN.
        WorkingState s = lineState(20, 0, 100);
        Stores stores;
        MeasureDistances(s);
        QVERIFY(ApplySlowDownAtStart(s, stores, 5, 9));
        QVERIFY(ApplySlowDownAtEnd(s, stores, 10, 9));
        QCOMPARE(working(s, 1, 19), Delays(19, 100));
        // With a total distance of 0 the ratio falls back to 1, which leaves the delays of 100 as
        // they are.
        QCOMPARE(double(s.Times.SlowDownRatio), 1.0);
        WorkingState z = lineState(20, 10, 0);
        MeasureDistances(z);
        QVERIFY(ApplySlowDownAtEnd(z, stores, 10, 6));
        QCOMPARE(working(z, 1, 19), Delays(19, 0));
        // Out of range: refused with no line.
        const qsizetype lines = stores.LbxColTemps.size();
        // The three refusals are a start count of 0, an end row beyond the last row 19, and a
        // strength of 0.
        QVERIFY(!ApplySlowDownAtStart(z, stores, 0, 6));
        QVERIFY(!ApplySlowDownAtEnd(z, stores, 20, 6));
        QVERIFY(!ApplySlowDownAtEnd(z, stores, 5, 0));
        QCOMPARE(stores.LbxColTemps.size(), lines);
    }

    // The bounds are set one after the other as on the trackbar, from its current bounds: one
    // that would cross the other is ignored.
    void slowDownBounds_data()
    {
        QTest::addColumn<int>("keyPoints");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<QList<int>>("current");
        QTest::addColumn<QList<int>>("expected");  // min, max, position
        // The position is the middle of the final bounds, rounded down: (3 + 10) / 2 gives 6 and
        // (6 + 16) / 2 gives 11.
        QTest::newRow("20, start") << 20 << true << QList<int>{0, 10} << QList<int>{3, 10, 6};
        QTest::newRow("20, end") << 20 << false << QList<int>{0, 10} << QList<int>{6, 16, 11};
        QTest::newRow("20, end after start") << 20 << false << QList<int>{3, 10}
                                             << QList<int>{6, 16, 11};
        QTest::newRow("5, start: the maximum 2 is ignored")
            << 5 << true << QList<int>{0, 10} << QList<int>{3, 10, 6};
        // The minimum goes from 3 to 2 first. A maximum of 2 would then only equal it, and that is
        // refused too, so the old maximum 10 stays.
        QTest::newRow("6, end: the maximum 2 is ignored")
            << 6 << false << QList<int>{3, 10} << QList<int>{2, 10, 6};
        // Shows that the minimum is tried first: 3 lies above the current maximum 2 and is
        // dropped, and only then does the maximum grow to 20.
        QTest::newRow("40, start from a range below 3: the minimum is ignored")
            << 40 << true << QList<int>{0, 2} << QList<int>{0, 20, 10};
    }
    void slowDownBounds()
    {
        QFETCH(int, keyPoints);
        QFETCH(bool, atStart);
        QFETCH(QList<int>, current);
        QFETCH(QList<int>, expected);
        const SlowDownRange r = SlowDownBounds(keyPoints, atStart, {current[0], current[1], 0});
        QCOMPARE((QList<int>{r.min, r.max, r.position}), expected);
    }
    // Without the third argument the results match the rows above that start from the bounds 0 and
    // 10.
    void slowDownBoundsOnAFreshTrackbar()
    {
        const SlowDownRange start = SlowDownBounds(20, true);
        QCOMPARE(start.min, 3);
        QCOMPARE(start.max, 10);
        QCOMPARE(start.position, 6);
        const SlowDownRange end = SlowDownBounds(20, false);
        QCOMPARE(end.min, 6);
        QCOMPARE(end.max, 16);
        QCOMPARE(end.position, 11);
    }

    void slowDownCancelRemovesItsLines()
    {
        WorkingState s = lineState(20, 10, 100);
        Stores stores;
        stores.LbxColTemps = NewTimeSection("1000", 20);
        MeasureDistances(s);
        s.Times.TimeToolMode = ToolSlowDown;
        // The mark is the number of lines before the tool adds its own, and cancelling cuts the
        // list back to it. It has to be taken before the first slow-down; here the two calls add
        // one line each, which makes 6.
        s.Times.SlowDownLineMark = int(stores.LbxColTemps.size());
        ApplySlowDownAtStart(s, stores, 3, 6);
        ApplySlowDownAtEnd(s, stores, 16, 9);
        QCOMPARE(stores.LbxColTemps.size(), 6);
        CancelToolState(s, stores);
        QCOMPARE(stores.LbxColTemps, NewTimeSection("1000", 20));
        QCOMPARE(working(s, 1, 19), Delays(19, 100));
    }

    void savedLines()
    {
        // The decimal separator in the saved lines comes from the default locale, so it is fixed
        // here and the proportional line further down can expect "1,5".
        QLocale::setDefault(QLocale(QLocale::French));
        WorkingState s = lineState(21, 10, 261);
        Stores stores;
        stores.LbxColTemps = NewTimeSection("1000", 21);
        // Leaves lines of an earlier personal range in the section, so the comparison below can
        // show that saving a constant tool removes them.
        stores.LbxColTemps << TimeRangeLine(3, 5, 0) << RangeTimesLine("1", "2", false);
        // Constant time after personal ranges: the fixed lines and the code-1 block only.
        const TrackbarSetup t = StartConstantTimeState(s);
        ToolTrackbarChanged(s, t.coarsePosition, 11);
        SaveConstantTool(s, stores);
        CloseToolState(s);
        const QStringList constant{line::Step4Title, FirstTimeLine("1000"),
                                   QString::fromUtf8("début/fin : (1,20) choix temps +1"),
                                   QString::fromUtf8("constante de durée tous points : (2251)")};
        QCOMPARE(stores.LbxColTemps, constant);
        QCOMPARE(s.Times.TimeRecordCount, 1);
        QCOMPARE(s.Times.TimesEdited, std::uint8_t(1));

        // Personal range over the whole course with a new first time.
        s.RangeStart = 1;
        s.RangeEnd = 20;
        s.Times.StartTimeText = "100";
        s.Times.EndTimeText = "500";
        s.Times.FirstTimeChanged = 1;
        s.Times.AcquiredFirstTimeText = "1200";
        // A range over rows 1 to 20 covers the whole course, so it replaces the constant time
        // block instead of following it, and the record count stays 1. The first time line takes
        // the new 1200.
        SavePersonalRange(s, stores, true);
        QCOMPARE(stores.LbxColTemps,
                 (QStringList{line::Step4Title, FirstTimeLine("1200"),
                              QString::fromUtf8("début/fin : (1,20) choix temps +0"),
                              QStringLiteral("temps : (100/500)  vitesse : --1")}));
        QCOMPARE(s.Times.TimeRecordCount, 1);

        s.Times.TimeToolMode = ToolConstantSpeed;
        s.Times.SpeedCoefficient = 120;
        s.Times.DistanceSum = 200;
        s.Times.DistanceMin = 10;
        s.Times.DistanceMax = 11;
        SaveConstantTool(s, stores);
        QCOMPARE(stores.LbxColTemps.last(),
                 QStringLiteral("PourCoef {120}  SommeDistances (200)  DistMini-DistMaxi [10/11]"));

        QCOMPARE(ProportionalLine(1.5L, 0.05L, 2.0L), QStringLiteral("propo : (1,5)  [0,05]  {2}"));
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(ProportionalLine(1.5L, 0.05L, 1.0L / 3),
                 QStringLiteral("propo : (1.5)  [0.05]  {0.333333333333333}"));
        QCOMPARE(GeneralRealText(0.000001L), QStringLiteral("1E-6"));
        // The default locale belongs to the whole process, so it goes back to C for the tests that
        // run later.
        QLocale::setDefault(QLocale::c());
    }

    // Numbers carry at most 15 significant digits without trailing zeros. Fixed notation reaches
    // down to 0.00001, and smaller values use an exponent. 1E15 would need 16 digits before the
    // point, so it takes an exponent as well.
    void generalRealText_data()
    {
        QTest::addColumn<long double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 2.0L << "2";
        QTest::newRow("fraction") << 1234.5L << "1234.5";
        QTest::newRow("15 digits") << (5.0L / 26) << "0.192307692307692";
        QTest::newRow("small, still fixed") << 0.00007L << "0.00007";
        QTest::newRow("bound 1E-5") << 0.00001L << "0.00001";
        QTest::newRow("below") << 0.0000012L << "1.2E-6";
        QTest::newRow("negative") << -0.25L << "-0.25";
        QTest::newRow("large") << 1.0e15L << "1E15";
        QTest::newRow("zero") << 0.0L << "0";
    }
    void generalRealText()
    {
        QFETCH(long double, value);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(QLocale::English));
        QCOMPARE(GeneralRealText(value), text);
        QLocale::setDefault(QLocale(QLocale::French));
        // Only the separator depends on the locale, so the French text is derived from the English
        // one.
        QCOMPARE(GeneralRealText(value), QString(text).replace('.', ','));
        QLocale::setDefault(QLocale::c());
    }

    void firstTimeOnly()
    {
        WorkingState s = lineState(5, 10, 100);
        Stores stores;
        stores.LbxColTemps = NewTimeSection("1000", 5);
        s.KeyPointTimes[0][1] = 2000;
        s.Times.AcquiredFirstTimeText = "2000";
        s.Times.FirstTimeChanged = 1;
        SaveFirstTimeOnly(s, stores);
        // The first time line is replaced in place at index 1, behind the title, so the section
        // keeps its 4 lines. Saving also commits the new time to column 0 and clears the changed
        // flag.
        QCOMPARE(stores.LbxColTemps.size(), 4);
        QCOMPARE(stores.LbxColTemps[1], FirstTimeLine("2000"));
        QCOMPARE(s.KeyPointTimes[0][0], 2000);
        QCOMPARE(s.Times.FirstTimeChanged, std::uint8_t(0));
        QCOMPARE(TimeListLines(s).first(), QStringLiteral("point 0 : 2000"));
        QCOMPARE(TimeListLines(s).size(), 5);
    }

    // The list shows the committed column: column 1 is 0 here and does not appear. Its length
    // follows KeyPointTimes, since KeyPointCount is not set in this test.
    void timeListFollowsTheTimes()
    {
        WorkingState s;
        s.KeyPointTimes = {{1500, 0}, {-7, 0}, {261, 0}};
        QStringList lines = {"point 0 : 1500", "stale", "point 2 : 261"};
        RefreshTimeListLines(s, lines);
        QCOMPARE(lines, QStringList({"point 0 : 1500", "point 1 : -7", "point 2 : 261"}));
        s.KeyPointTimes[2][0] = 2147483647;
        RefreshTimeListLines(s, lines);
        QCOMPARE(lines[2], QStringLiteral("point 2 : 2147483647"));
        s.KeyPointTimes.resize(2);
        RefreshTimeListLines(s, lines);
        QCOMPARE(lines, QStringList({"point 0 : 1500", "point 1 : -7"}));
        // The list already has three lines when the third time arrives, so the wrong last line
        // must be rewritten, not merely counted.
        lines << "extra";
        s.KeyPointTimes.push_back({5, 5});
        RefreshTimeListLines(s, lines);
        QCOMPARE(lines.last(), QStringLiteral("point 2 : 5"));
    }
};

// Runs the tests with a core application and no window system. The moc file included below is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTiming)
#include "test_timing.moc"
