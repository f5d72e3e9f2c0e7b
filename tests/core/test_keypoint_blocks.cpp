/*
 * Checks the text blocks that BuildKeyPointBlocks makes from a WorkingState: thirteen lines per
 * key point in one flat string list. Each test starts from MakeState, which fills in the sizes,
 * the pixels and the acquired texts that the blocks draw on, then compares lines by index.
 * PositionsOnly and TimesOnly patch the list an earlier build left, so a test builds with All
 * first unless it wants the fallback to a full build. The edit flags live in the same state and
 * are checked after the builds.
 */
#include <QtTest>

#include "keypoint_blocks.h"

using namespace tramoline;

namespace {

std::unique_ptr<WorkingState> MakeState(int width, int height, const QList<QPoint>& points)
{
    auto s = std::make_unique<WorkingState>();
    s->WorkAreaWidth = width;
    s->WorkAreaHeight = height;
    s->KeyPointCount = int(points.size());
    // The third value is the delay since the previous key point, so with a first time of 1500
    // untouched points fall at 1500, 1600, 1700.
    for (int i = 0; i < points.size(); ++i)
        s->KeyPointPixels[std::size_t(i)] = {points[i].x(), points[i].y(), 100};
    AcquisitionState& a = s->Acquisition;
    a.ObjectOpacity = "50";
    // The mix of comma, point and trailing zero matters: blockLayoutAndTimes expects 12,5 and
    // 100.0 back unchanged, which a round trip through numbers would not give.
    a.ObjectAngle = "12,5";
    a.ObjectScaleX = "100";
    a.ObjectScaleY = "100.0";
    a.ObjectCentreX = "12.5";
    a.ObjectCentreY = "-3";
    a.ObjectAngleX = "0";
    a.ObjectAngleY = "7.25";
    a.ObjectZPos = "-20";
    a.FirstKeyPointTime = 1500;
    return s;
}

QString PositionOf(const QStringList& blocks, int k)
{
    return blocks[k * KeyPointBlockLines + BlockPositionLine];
}

}  // namespace

class TestKeyPointBlocks : public QObject {
    Q_OBJECT
private slots:
    // A position is a percentage of half the extent, measured from the centre: x = 133 on a width
    // of 800 gives (133 - 400) / 400 * 100 = -66.75. Points outside the area are not clamped.
    void positions_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("frame");  // null: no frame
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("line");
        const QRect none;
        QTest::newRow("centre") << 800 << 450 << none << QPoint(400, 225) << "  Position=0,0";
        QTest::newRow("top left") << 800 << 450 << none << QPoint(0, 0) << "  Position=-100,-100";
        QTest::newRow("bottom right")
            << 800 << 450 << none << QPoint(800, 450) << "  Position=100,100";
        QTest::newRow("inside") << 800 << 450 << none << QPoint(133, 100)
                                << "  Position=-66.75,-55.555556";
        QTest::newRow("outside") << 800 << 450 << none << QPoint(-200, 900)
                                 << "  Position=-150,300";
        // On an odd size the centre is the whole-number half while the divisor keeps its fraction:
        // 801 gives centre 400 and divisor 400.5, so the edges are -400 / 400.5 = -99.875156 and
        // 401 / 400.5 = 100.124844 percent, not symmetrical.
        QTest::newRow("odd width left")
            << 801 << 450 << none << QPoint(0, 225) << "  Position=-99.875156,0";
        QTest::newRow("odd width right")
            << 801 << 450 << none << QPoint(801, 225) << "  Position=100.124844,0";
        QTest::newRow("odd width inside")
            << 801 << 450 << none << QPoint(133, 0) << "  Position=-66.666667,-100";
        QTest::newRow("odd width centre")
            << 801 << 451 << none << QPoint(400, 225) << "  Position=0,0";
        // A frame takes the place of the work area: its centre is (260, 140) and its half extents
        // are 160 and 90, so x = 20 gives (20 - 260) / 160 = -150 percent.
        const QRect frame(QPoint(100, 50), QPoint(420, 230));  // right 420, bottom 230
        QTest::newRow("frame centre")
            << 800 << 450 << frame << QPoint(260, 140) << "  Position=0,0";
        QTest::newRow("frame corner")
            << 800 << 450 << frame << QPoint(100, 50) << "  Position=-100,-100";
        QTest::newRow("outside the frame")
            << 800 << 450 << frame << QPoint(20, 230) << "  Position=-150,100";
        // Left and right coincide, which leaves no width to divide by. The work area then serves
        // for both axes, so y = 450 becomes 100 although the frame has a height. The rectangle is
        // not null, so the test does set the frame fields.
        QTest::newRow("frame without extent uses the work area")
            << 800 << 450 << QRect(QPoint(300, 50), QPoint(300, 230)) << QPoint(0, 450)
            << "  Position=-100,100";
    }
    void positions()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QRect, frame);
        QFETCH(QPoint, pixel);
        QFETCH(QString, line);
        auto s = MakeState(width, height, {QPoint(1, 1), pixel});
        if (!frame.isNull()) {
            s->FramePresent = 1;
            s->FrameLeft = frame.left();
            s->FrameTop = frame.top();
            s->FrameRight = frame.right();
            s->FrameBottom = frame.bottom();
        }
        QStringList blocks;
        BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        QCOMPARE(PositionOf(blocks, 1), line);
        // Rewriting the positions alone gives the same line.
        blocks[BlockPositionLine + KeyPointBlockLines] = "stale";
        BuildKeyPointBlocks(*s, blocks, BlockMode::PositionsOnly);
        QCOMPARE(PositionOf(blocks, 1), line);
    }

    void blockLayoutAndTimes()
    {
        auto s = MakeState(800, 450, {QPoint(400, 225), QPoint(0, 0), QPoint(800, 450)});
        s->KeyPointPixels[0].Delay = 7;  // replaced by the first key point's time
        s->KeyPointPixels[1].Delay = 250;
        s->KeyPointPixels[2].Delay = 250;
        s->CurveEdited = 1;
        QStringList blocks{"old"};
        // A full build has to discard the foreign line already in the list, as the exact size of
        // 39 below shows.
        QCOMPARE(BuildKeyPointBlocks(*s, blocks, BlockMode::All), BlockMode::All);
        const QStringList expected{"object KeyPoint2:KeyPoint",
                                   "  Time=1750",
                                   "  Origin=SlideBegin",
                                   "  Opacity=50",
                                   "  Angle=12,5",
                                   "  ScaleX=100",
                                   "  ScaleY=100.0",
                                   "  Position=-100,-100",
                                   "  CenterPos=12.5,-3",
                                   "  AngleX=0",
                                   "  AngleY=7.25",
                                   "  ZPos=-20",
                                   "end"};
        QCOMPARE(blocks.size(), 39);
        QCOMPARE(blocks.mid(13, 13), expected);
        // Delays add up from the first time: 1500, then 1500 + 250 = 1750, then 2000. The first
        // point's own delay of 7 takes no part in the sum.
        QCOMPARE(blocks[1], "  Time=1500");
        QCOMPARE(blocks[27], "  Time=2000");
        QCOMPARE(blocks[26], "object KeyPoint3:KeyPoint");
        QCOMPARE(s->KeyPointPixels[0].Delay, 1500);
        QVERIFY(s->KeyPointListBuilt);
        QVERIFY(!s->CurveEdited);
    }

    // Sixty-one points make 61 * 13 = 793 lines, the last at 1500 + 60 * 100 = 7500. Key point
    // numbers in the text count from 1, list indexes from 0.
    void sixtyOneKeyPoints()
    {
        QList<QPoint> points;
        for (int i = 0; i < 61; ++i) points << QPoint(i * 10, 200);
        auto s = MakeState(800, 450, points);
        QStringList blocks;
        BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        QCOMPARE(blocks.size(), 793);
        for (int k = 0; k < 61; ++k) {
            QCOMPARE(blocks[k * 13], QStringLiteral("object KeyPoint%1:KeyPoint").arg(k + 1));
            QCOMPARE(blocks[k * 13 + 1], QStringLiteral("  Time=%1").arg(1500 + 100 * k));
            QCOMPARE(blocks[k * 13 + 3], "  Opacity=50");
            QCOMPARE(blocks[k * 13 + 12], "end");
        }
    }

    void partialModesRewriteTheirLineOnly()
    {
        auto s = MakeState(800, 450, {QPoint(400, 225), QPoint(0, 0)});
        QStringList blocks;
        BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        blocks[3] = "  Opacity=20";  // as step 5 would
        blocks[13 + 4] = "  Angle=33";
        QStringList before = blocks;

        // Position and delay change together, yet PositionsOnly may touch just the position: the
        // second block's time must stay at 1600 until the TimesOnly build.
        s->KeyPointPixels[1] = {800, 450, 400};
        s->CurveEdited = 1;
        QCOMPARE(BuildKeyPointBlocks(*s, blocks, BlockMode::PositionsOnly),
                 BlockMode::PositionsOnly);
        QVERIFY(!s->CurveEdited);
        before[13 + 7] = "  Position=100,100";
        QCOMPARE(blocks, before);

        // The new first time shifts the later ones too: 200, then 200 + 400 = 600 with the delay
        // set above.
        s->Acquisition.FirstKeyPointTime = 200;
        QCOMPARE(BuildKeyPointBlocks(*s, blocks, BlockMode::TimesOnly), BlockMode::TimesOnly);
        before[1] = "  Time=200";
        before[14] = "  Time=600";
        QCOMPARE(blocks, before);
    }

    // Every flag each mode leaves, from all set and from all clear: All and PositionsOnly clear
    // CurveEdited, TimesOnly clears TimesEdited too, every mode marks the blocks built.
    void flagsEachModeLeaves_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("matchingList");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("curveEdited");
        QTest::addColumn<bool>("timesEdited");
        const int all = int(BlockMode::All);
        const int positions = int(BlockMode::PositionsOnly);
        const int times = int(BlockMode::TimesOnly);
        // Values after the mode: whether a full list is built first, the value all three flags
        // start with, then the expected CurveEdited and TimesEdited.
        QTest::newRow("All, set") << all << false << true << false << true;
        QTest::newRow("All, clear") << all << false << false << false << false;
        QTest::newRow("PositionsOnly, set") << positions << true << true << false << true;
        QTest::newRow("PositionsOnly, clear") << positions << true << false << false << false;
        QTest::newRow("TimesOnly, set") << times << true << true << false << false;
        QTest::newRow("TimesOnly, clear") << times << true << false << false << false;
        // Applied as All on a list of another size: the rule of All.
        QTest::newRow("TimesOnly as All, set") << times << false << true << false << true;
    }
    void flagsEachModeLeaves()
    {
        QFETCH(int, mode);
        QFETCH(bool, matchingList);
        QFETCH(bool, before);
        QFETCH(bool, curveEdited);
        QFETCH(bool, timesEdited);
        auto s = MakeState(800, 450, {QPoint(400, 225), QPoint(0, 0)});
        QStringList blocks;
        if (matchingList) BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        // Set after the preparatory build, because that build changes the flags itself.
        s->KeyPointListBuilt = before;
        s->CurveEdited = before;
        s->Times.TimesEdited = before;
        BuildKeyPointBlocks(*s, blocks, BlockMode(mode));
        QCOMPARE(bool(s->KeyPointListBuilt), true);
        QCOMPARE(bool(s->CurveEdited), curveEdited);
        QCOMPARE(bool(s->Times.TimesEdited), timesEdited);
    }

    // Two key points need 26 lines, so a list of two cannot be patched by index. The call does a
    // full build instead and returns All, which tells the caller what was really done.
    void partialModeOnAListOfAnotherSizeRebuilds()
    {
        auto s = MakeState(800, 450, {QPoint(400, 225), QPoint(0, 0)});
        QStringList blocks{"a", "b"};
        QCOMPARE(BuildKeyPointBlocks(*s, blocks, BlockMode::TimesOnly), BlockMode::All);
        QCOMPARE(blocks.size(), 26);
        QCOMPARE(blocks[13], "object KeyPoint2:KeyPoint");
    }
};

// The tests need no window, so a QCoreApplication is enough. The moc output is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestKeyPointBlocks)
#include "test_keypoint_blocks.moc"
