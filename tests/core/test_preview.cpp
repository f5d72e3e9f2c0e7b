/*
 * Checks how the preview turns key point blocks and delays into a timed course of poses, finds the
 * pose for a moment, and draws the object there. Small helpers make block text, delays and a
 * reference with exact factors; the tests pass them to ReadPreviewCourse, then inspect the course
 * itself or ask PoseAt for poses between key points. Refusals are checked by their reason and, for
 * the block reader, by the line or row they name. The later tests cover the object's aspect, its
 * size and the painted pixels, without any course. Slots ending in _data supply the rows for the
 * test of the same name.
 */
#include <QtTest>

#include <QPainter>

#include "keypoint_blocks.h"
#include "preview.h"

using namespace tramoline;

// QtTest carries column values in a QVariant, so both types must be registered before addColumn
// and QFETCH can use them. The macro specialises a global template and therefore stands outside
// every namespace.
Q_DECLARE_METATYPE(tramoline::PreviewPose)
Q_DECLARE_METATYPE(tramoline::PreviewRefusal)

namespace {

using Times = std::vector<std::array<std::int32_t, 2>>;

// The values stay text, so that a test can pass comma decimals into a block exactly as written.
struct BlockValues {
    QString opacity, angle, scaleX, scaleY, position;
};

QStringList Block(int n, const BlockValues& v)
{
    return {BlockNameLine(n),
            "  Time=0",
            "  Origin=SlideBegin",
            "  Opacity=" + v.opacity,
            "  Angle=" + v.angle,
            "  ScaleX=" + v.scaleX,
            "  ScaleY=" + v.scaleY,
            "  Position=" + v.position,
            "  CenterPos=0,0",
            "  AngleX=0",
            "  AngleY=0",
            "  ZPos=0",
            "end"};
}

// Three key points on a work area 800 x 400 (factors 0.25 and 0.5, so every figure is exact):
// at (0, 0), (400, 200) and (800, 400), at 1000, 3000 and 4000 ms.
QStringList ThreeBlocks()
{
    // Positions run from -100 to 100 across the area. With the factor 0.25, x = 0 gives (0 + 100)
    // / 0.25 = 400, and y = 0 with 0.5 gives 200.
    return Block(1, {"0", "0", "100", "100", "-100,-100"}) +
           Block(2, {"100", "90", "200", "50", "0,0"}) +
           Block(3, {"50", "-90", "100", "150", "100,100"});
}

// These are delays from one key point to the next, not moments: 1000, 2000 and 1000 add up to
// 1000, 3000 and 4000. Both columns hold the same figures, so the choice of column changes nothing
// for the tests that use them.
Times ThreeTimes()
{
    return {{1000, 1000}, {2000, 2000}, {1000, 1000}};
}

// Only the work area is set and no frame, so positions are measured over the whole 800 x 400.
BlockReference WorkArea800x400()
{
    WorkingState s;
    s.WorkAreaWidth = 800;
    s.WorkAreaHeight = 400;
    return KeyPointReference(s);
}

PreviewPose Pose(double x, double y, double opacity, double angle, double zoomX, double zoomY)
{
    PreviewPose p;
    p.Centre = QPointF(x, y);
    p.Opacity = opacity;
    p.Angle = angle;
    p.ZoomX = zoomX;
    p.ZoomY = zoomY;
    return p;
}

// Seventeen significant digits tell any two different doubles apart, so a failed exact comparison
// shows a visible difference.
QString Describe(const PreviewPose& p)
{
    return QString("(%1, %2) opacity %3 angle %4 zoom %5/%6")
        .arg(p.Centre.x(), 0, 'g', 17)
        .arg(p.Centre.y(), 0, 'g', 17)
        .arg(p.Opacity, 0, 'g', 17)
        .arg(p.Angle, 0, 'g', 17)
        .arg(p.ZoomX, 0, 'g', 17)
        .arg(p.ZoomY, 0, 'g', 17);
}

}  // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    // Covers moments before, on, between and after the key points. Outside the course the nearest
    // end pose holds, and there is no extrapolation.
    void poseAtTime_data()
    {
        QTest::addColumn<qint64>("t");
        QTest::addColumn<PreviewPose>("pose");
        const PreviewPose first = Pose(0, 0, 0, 0, 100, 100);
        const PreviewPose second = Pose(400, 200, 100, 90, 200, 50);
        const PreviewPose last = Pose(800, 400, 50, -90, 100, 150);
        QTest::newRow("0: the first") << qint64(0) << first;
        QTest::newRow("before the first") << qint64(-5) << first;
        QTest::newRow("at the first") << qint64(1000) << first;
        // 1500 lies 500 ms into the 2000 ms between the first two key points, a quarter of the
        // way. Each value moves by that share: x is 400 / 4 = 100 and ZoomY is 100 - 50 / 4 =
        // 87.5.
        QTest::newRow("a quarter of 0..1") << qint64(1500) << Pose(100, 50, 25, 22.5, 125, 87.5);
        QTest::newRow("half of 0..1") << qint64(2000) << Pose(200, 100, 50, 45, 150, 75);
        QTest::newRow("at the second") << qint64(3000) << second;
        // 750 of 1000 ms gives 0.75. The angle goes straight from 90 to -90 by 0.75 * -180, which
        // ends at -45; it is interpolated as a plain number through 0.
        QTest::newRow("three quarters of 1..2")
            << qint64(3750) << Pose(700, 350, 62.5, -45, 125, 125);
        QTest::newRow("the end: the last") << qint64(4000) << last;
        QTest::newRow("after the end") << qint64(60000) << last;
    }

    void poseAtTime()
    {
        QFETCH(qint64, t);
        QFETCH(PreviewPose, pose);
        const PreviewResult r = ReadPreviewCourse(ThreeBlocks(), ThreeTimes(), WorkArea800x400());
        QVERIFY(r.ok());
        // Checked before any pose, so that a wrong sum of delays shows up here and not as a
        // puzzling position.
        QCOMPARE(r.course.Times, (std::vector<std::int64_t>{1000, 3000, 4000}));
        QCOMPARE(r.course.duration(), qint64(4000));
        const PreviewPose got = PoseAt(r.course, t);
        QVERIFY2(got == pose, qPrintable(Describe(got) + " != " + Describe(pose)));
    }

    // The committed column can be read instead of the working one; a zero delay makes two key
    // points share a time, and from then on the later one holds.
    void timeColumnsAndEqualTimes()
    {
        // Column 0 gives delays of 1000, 0 and 1000, column 1 gives 500, 0 and 3000. The second
        // key point thus falls on the first in both columns.
        const Times times{{1000, 500}, {0, 0}, {1000, 3000}};
        const PreviewResult committed =
            ReadPreviewCourse(ThreeBlocks(), times, WorkArea800x400(), 0);
        QVERIFY(committed.ok());
        QCOMPARE(committed.course.Times, (std::vector<std::int64_t>{1000, 1000, 2000}));
        // At the shared moment the second pose must win. Interpolating over the empty span between
        // the two would divide by zero.
        QCOMPARE(PoseAt(committed.course, 1000), Pose(400, 200, 100, 90, 200, 50));
        QCOMPARE(PoseAt(committed.course, 1500).Centre, QPointF(600, 300));
        // One millisecond earlier the first pose still holds, so the change at 1000 is a jump.
        QCOMPARE(PoseAt(committed.course, 999), Pose(0, 0, 0, 0, 100, 100));

        // Here 2000 is halfway between 500 and 3500, so the same centre as above is expected from
        // other times.
        const PreviewResult working = ReadPreviewCourse(ThreeBlocks(), times, WorkArea800x400(), 1);
        QVERIFY(working.ok());
        QCOMPARE(working.course.Times, (std::vector<std::int64_t>{500, 500, 3500}));
        QCOMPARE(PoseAt(working.course, 2000).Centre, QPointF(600, 300));
    }

    // Positions are measured in the frame while one is set; values may carry "," decimals as
    // the object gave them.
    void positionsInTheFrame()
    {
        WorkingState s;
        s.WorkAreaWidth = 800;
        s.WorkAreaHeight = 450;
        s.FramePresent = 1;
        s.FrameLeft = 100;
        s.FrameTop = 40;
        s.FrameRight = 420;   // 320 wide: factor 0.625
        s.FrameBottom = 240;  // 200 high: factor 1
        s.KeyPointTimes = {{1500, 1500}};
        // This overload takes the delays and the reference from the state, so both must be filled
        // in before the call.
        const PreviewResult r =
            ReadPreviewCourse(s, Block(1, {"87,5", "12,5", "110,25", "95.5", "50,-20"}));
        QVERIFY(r.ok());
        // The frame's corner is added after scaling: x = 100 + (50 + 100) / 0.625 = 340 and y = 40
        // + (-20 + 100) / 1 = 120. Comma and point decimals both read as numbers.
        QCOMPARE(r.course.Poses.at(0), Pose(340, 120, 87.5, 12.5, 110.25, 95.5));
        // With a single key point there is nothing to interpolate, and its pose also holds before
        // its own time of 1500.
        QCOMPARE(PoseAt(r.course, 0), r.course.Poses.at(0));
    }

    // The blocks as they are built read back to the key points they were built from, and the
    // course of step 4 (before any block) is the same one.
    void blocksReadBackToTheirKeyPoints()
    {
        auto s = std::make_unique<WorkingState>();
        // A width of 801 gives a factor that is not exact, so the positions written into the
        // blocks are rounded and the way back is truly tested.
        s->WorkAreaWidth = 801;
        s->WorkAreaHeight = 450;
        // The last point lies outside the work area on purpose: positions beyond -100 and 100 must
        // survive the round trip and not be clamped.
        const QList<QPoint> pixels{{0, 0}, {133, 100}, {801, 450}, {-200, 900}};
        s->KeyPointCount = int(pixels.size());
        for (int i = 0; i < pixels.size(); ++i)
            s->KeyPointPixels[std::size_t(i)] = {pixels[i].x(), pixels[i].y(), 100};
        s->KeyPointTimes = {{1500, 1500}, {100, 100}, {200, 200}, {300, 300}};
        AcquisitionState& a = s->Acquisition;
        a.ObjectOpacity = "60";
        a.ObjectAngle = "-10";
        a.ObjectScaleX = "110,5";
        a.ObjectScaleY = "120";
        a.ObjectCentreX = a.ObjectCentreY = a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
        a.FirstKeyPointTime = 1500;

        // Read before BuildKeyPointBlocks runs, so this course can only come from the pixels, the
        // delays and the values in Acquisition.
        const PreviewResult before = ReadPreviewCourseFromKeyPoints(*s);
        QVERIFY(before.ok());
        QCOMPARE(before.course.Times, (std::vector<std::int64_t>{1500, 1600, 1800, 2100}));

        QStringList blocks;
        BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        const PreviewResult r = ReadPreviewCourse(*s, blocks);
        QVERIFY(r.ok());
        QCOMPARE(r.course.Times, before.course.Times);
        QCOMPARE(r.course.Poses.size(), std::size_t(pixels.size()));
        for (int i = 0; i < pixels.size(); ++i) {
            const PreviewPose& p = r.course.Poses[std::size_t(i)];
            const PreviewPose& q = before.course.Poses[std::size_t(i)];
            // Six decimals of percent are far below a pixel.
            QVERIFY2(std::abs(p.Centre.x() - pixels[i].x()) < 1e-4 &&
                         std::abs(p.Centre.y() - pixels[i].y()) < 1e-4,
                     qPrintable(QString::number(i) + ": " + Describe(p)));
            // The key points go into this course without passing through text, so their pixels are
            // compared directly, while the blocks' positions need the tolerance above.
            QCOMPARE(q.Centre, QPointF(pixels[i]));
            QCOMPARE(p.Opacity, 60.0);
            QCOMPARE(p.Angle, -10.0);
            QCOMPARE(p.ZoomX, 110.5);
            QCOMPARE(p.ZoomY, 120.0);
            QCOMPARE(q.Opacity, p.Opacity);
            QCOMPARE(q.Angle, p.Angle);
            QCOMPARE(q.ZoomX, p.ZoomX);
            QCOMPARE(q.ZoomY, p.ZoomY);
        }

        // What is shown now: the blocks while they are built for these key points (with what
        // step 5 wrote into them), else the key points.
        Stores stores;
        // Only the second block's opacity differs from the key points' 60. The 20 or 60 read back
        // therefore tells which source was used.
        stores.LbxListeKP = blocks;
        stores.LbxListeKP[KeyPointBlockLines + 3] = "  Opacity=20";
        // The test never sets this flag before here, so it is BuildKeyPointBlocks that has marked
        // the list as built.
        QVERIFY(s->KeyPointListBuilt);
        QCOMPARE(ReadCurrentPreviewCourse(*s, stores).course.Poses.at(1).Opacity, 20.0);
        // With the flag cleared the blocks are ignored although they are still present and well
        // formed.
        s->KeyPointListBuilt = 0;
        QCOMPARE(ReadCurrentPreviewCourse(*s, stores).course.Poses.at(1).Opacity, 60.0);
        s->KeyPointListBuilt = 1;
        // The flag is set again, but three blocks face four key points. The mismatch must lead
        // back to the key points and not to a refusal, so four poses with opacity 60 are expected.
        stores.LbxListeKP.resize(3 * KeyPointBlockLines);  // blocks of an earlier curve
        const PreviewResult current = ReadCurrentPreviewCourse(*s, stores);
        QVERIFY(current.ok());
        QCOMPARE(current.course.Poses.size(), std::size_t(pixels.size()));
        QCOMPARE(current.course.Poses.at(1).Opacity, 60.0);

        // An object value that is no number refuses the whole course. The valid text is put back
        // afterwards so that the next check fails for its own reason only.
        s->Acquisition.ObjectScaleY = "grand";
        QCOMPARE(ReadPreviewCourseFromKeyPoints(*s).refusal, PreviewRefusal::NotANumber);
        s->Acquisition.ObjectScaleY = "120";
        s->KeyPointTimes.pop_back();
        QCOMPARE(ReadPreviewCourseFromKeyPoints(*s).refusal, PreviewRefusal::TimesDoNotMatch);
        // Three delays are still left, yet the answer is NoKeyPoint and not TimesDoNotMatch: an
        // empty set of key points takes precedence.
        s->KeyPointCount = 0;
        QCOMPARE(ReadPreviewCourseFromKeyPoints(*s).refusal, PreviewRefusal::NoKeyPoint);
    }

    // Each row spoils one thing in the three good blocks or their delays and names the expected
    // reason. The last column is the line in the block list, the delay's row for a negative time,
    // or -1 when the fault belongs to no single place.
    void malformedBlocksAreRefused_data()
    {
        QTest::addColumn<int>("line");  // -1: no line replaced
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cut");      // lines removed from the end
        QTest::addColumn<int>("timeRow");  // -1: times as they are; otherwise set to -5
        QTest::addColumn<int>("column");
        QTest::addColumn<PreviewRefusal>("refusal");
        QTest::addColumn<int>("where");
        using R = PreviewRefusal;
        // 38 lines cannot be divided into blocks of 13, which is refused before any property is
        // looked at.
        QTest::newRow("a line short") << -1 << "" << 1 << -1 << 1 << R::NotWholeBlocks << -1;
        // All 39 lines are removed while three delays remain, so the missing key points are
        // reported ahead of the mismatch in number.
        QTest::newRow("no block") << -1 << "" << 39 << -1 << 1 << R::NoKeyPoint << -1;
        QTest::newRow("a block less than times")
            << -1 << "" << 13 << -1 << 1 << R::TimesDoNotMatch << -1;
        QTest::newRow("negative delay") << -1 << "" << 0 << 2 << 1 << R::NegativeTime << 2;
        QTest::newRow("column 2") << -1 << "" << 0 << -1 << 2 << R::BadColumn << -1;
        QTest::newRow("name shifted")
            << 13 << "  object KeyPoint2:KeyPoint" << 0 << -1 << 1 << R::BlockMisaligned << 13;
        QTest::newRow("end indented") << 25 << "  end" << 0 << -1 << 1 << R::BlockMisaligned << 25;
        QTest::newRow("opacity misnamed")
            << 16 << "  Opacite=5" << 0 << -1 << 1 << R::MissingProperty << 16;
        QTest::newRow("position missing")
            << 33 << "  CenterPos=0,0" << 0 << -1 << 1 << R::MissingProperty << 33;
        QTest::newRow("opacity text") << 3 << "  Opacity=abc" << 0 << -1 << 1 << R::NotANumber << 3;
        QTest::newRow("angle empty") << 17 << "  Angle=" << 0 << -1 << 1 << R::NotANumber << 17;
        // Infinity is refused like plain text; otherwise it would spread through the interpolation
        // into the drawing.
        QTest::newRow("angle infinite")
            << 17 << "  Angle=inf" << 0 << -1 << 1 << R::NotANumber << 17;
        QTest::newRow("one coordinate")
            << 7 << "  Position=12" << 0 << -1 << 1 << R::NotANumber << 7;
        // The comma separates x from y in a position, so exactly two parts are required.
        QTest::newRow("three coordinates")
            << 7 << "  Position=1,2,3" << 0 << -1 << 1 << R::NotANumber << 7;
        QTest::newRow("y not a number")
            << 20 << "  Position=1,x" << 0 << -1 << 1 << R::NotANumber << 20;
        // 1e300 is a finite number and parses, so it needs a limit of its own and a different
        // reason.
        QTest::newRow("zoom beyond the limit")
            << 31 << "  ScaleX=1e300" << 0 << -1 << 1 << R::ValueTooLarge << 31;
        // The limit applies to the magnitude, so a large negative coordinate is refused as well.
        QTest::newRow("x beyond the limit")
            << 7 << "  Position=-2000000,0" << 0 << -1 << 1 << R::ValueTooLarge << 7;
    }

    void malformedBlocksAreRefused()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(int, cut);
        QFETCH(int, timeRow);
        QFETCH(int, column);
        QFETCH(PreviewRefusal, refusal);
        QFETCH(int, where);
        QStringList blocks = ThreeBlocks();
        if (line >= 0) blocks[line] = text;
        // Lines are cut only after the replacement, so the replaced index still refers to the full
        // list.
        blocks.resize(blocks.size() - cut);
        Times times = ThreeTimes();
        if (timeRow >= 0) times[std::size_t(timeRow)][1] = -5;
        const PreviewResult r = ReadPreviewCourse(blocks, times, WorkArea800x400(), column);
        QCOMPARE(r.refusal, refusal);
        QCOMPARE(r.line, where);
        // A refusal never hands back a partly filled course, even when the blocks before the
        // faulty line were good.
        QVERIFY(r.course.Poses.empty());
    }

    void tooManyBlocksAreRefused()
    {
        QStringList blocks;
        // The loop includes KeyPointCapacity itself and so makes one block too many.
        for (int k = 0; k <= KeyPointCapacity; ++k)
            blocks += Block(k + 1, {"1", "1", "1", "1", "1,1"});
        // The delays match the number of blocks, which leaves the capacity as the only possible
        // reason for the refusal.
        const Times times(std::size_t(KeyPointCapacity + 1), {1, 1});
        QCOMPARE(ReadPreviewCourse(blocks, times, WorkArea800x400()).refusal,
                 PreviewRefusal::TooManyKeyPoints);
        // With one block removed the capacity is reached exactly, and that must still be accepted.
        blocks.resize(blocks.size() - KeyPointBlockLines);
        const Times fewer(std::size_t(KeyPointCapacity), {1, 1});
        QVERIFY(ReadPreviewCourse(blocks, fewer, WorkArea800x400()).ok());
    }

    // A course without poses must be answered without reading a first or last element.
    void emptyCourseGivesTheDefaultPose()
    {
        QCOMPARE(PoseAt(PreviewCourse{}, 100), PreviewPose{});
        QCOMPARE(PreviewCourse{}.duration(), qint64(0));
    }

    // The aspect is the object's Width over its Height, multiplied by the screen's ratio. The
    // ratios used are exact in float, so the results can be compared as doubles.
    void objectAspect_data()
    {
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<float>("screen");
        QTest::addColumn<double>("aspect");
        const QStringList head{"PicturesToExe-Objects 2", "object Image1:Image", "  Name=Bateau"};
        // The 999 widths, one inside the child and one after it, are decoys: the object's own size
        // given before the child must prevail.
        const QStringList tail{"  PanSpeed=1;1500;1;0;0;0;1;0;1;",
                               "  object KeyPoint1:KeyPoint",
                               "    Width=999",
                               "  end",
                               "  Width=999",
                               "end"};
        // 50 / 25 * 1.5 = 3.
        QTest::newRow("its own sizes")
            << head + QStringList{"  Width=50", "  Height=25"} + tail << 1.5f << 3.0;
        QTest::newRow("equal sizes: the screen's")
            << head + QStringList{"  Width=40", "  Height=40"} + tail << 1.25f << 1.25;
        QTest::newRow("comma decimals")
            << head + QStringList{"  Width=37,5", "  Height=25"} + tail << 2.0f << 3.0;
        QTest::newRow("no height") << head + QStringList{"  Width=50"} + tail << 1.25f << 1.25;
        QTest::newRow("zero height")
            << head + QStringList{"  Width=50", "  Height=0"} + tail << 1.25f << 1.25;
        QTest::newRow("height not a number")
            << head + QStringList{"  Width=50", "  Height=haut"} + tail << 1.25f << 1.25;
        // Neither the widths in the tail nor the Height after the object's end may be taken for
        // its size, so the screen's ratio is the fallback.
        QTest::newRow("sizes of a child only")
            << head + tail + QStringList{"  Height=10"} << 1.25f << 1.25;
        // Without sizes and without a usable screen ratio the aspect falls back to 1, which keeps
        // later divisions possible.
        QTest::newRow("no screen ratio") << head + tail << 0.0f << 1.0;
        QTest::newRow("no object") << QStringList{"hello"} << 1.5f << 1.5;
    }

    void objectAspect()
    {
        QFETCH(QStringList, text);
        QFETCH(float, screen);
        QFETCH(double, aspect);
        QCOMPARE(ObjectAspect(text, screen), aspect);
    }

    // The object is the largest shape of the given aspect that fits into a quarter of the
    // reference in each direction, here a box of 200 x 100.
    void objectSize_data()
    {
        QTest::addColumn<double>("aspect");
        QTest::addColumn<QSizeF>("reference");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("the reference's shape") << 2.0 << QSizeF(800, 400) << QSizeF(200, 100);
        // At an aspect of 4 the width is the bound: 200 / 4 = 50. At 1 the height is, giving 100 x
        // 100.
        QTest::newRow("wider") << 4.0 << QSizeF(800, 400) << QSizeF(200, 50);
        QTest::newRow("narrower") << 1.0 << QSizeF(800, 400) << QSizeF(100, 100);
        // An unusable aspect or reference gives a default QSizeF, which is invalid, and not a size
        // of zero.
        QTest::newRow("no aspect") << 0.0 << QSizeF(800, 400) << QSizeF();
        QTest::newRow("no reference") << 2.0 << QSizeF(0, 400) << QSizeF();
    }

    void objectSize()
    {
        QFETCH(double, aspect);
        QFETCH(QSizeF, reference);
        QFETCH(QSizeF, size);
        QCOMPARE(PreviewObjectSize(aspect, reference), size);
    }

    void referenceSize()
    {
        WorkingState s;
        s.WorkAreaWidth = 800;
        s.WorkAreaHeight = 450;
        QCOMPARE(PreviewReferenceSize(s), QSizeF(800, 450));
        // Once a frame is present its extent replaces the work area: 420 - 100 = 320 and 230 - 50
        // = 180.
        s.FramePresent = 1;
        s.FrameLeft = 100;
        s.FrameTop = 50;
        s.FrameRight = 420;
        s.FrameBottom = 230;
        QCOMPARE(PreviewReferenceSize(s), QSizeF(320, 180));
    }

    // Each row gives one pixel the object must cover and one it must leave white, chosen some
    // pixels away from the edges so that rounding there cannot decide the result.
    void drawing_data()
    {
        QTest::addColumn<PreviewPose>("pose");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outside");
        QTest::addColumn<int>("alpha");  // of the fill over white, 0..255
        // A 40 x 20 rectangle centred on (100, 100).
        QTest::newRow("as it is") << Pose(100, 100, 100, 0, 100, 100) << QPoint(115, 105)
                                  << QPoint(100, 115) << 255;
        // After the turn the rectangle spans 90 to 110 across and 80 to 120 down, so (95, 115) is
        // now covered and (115, 100) is free.
        QTest::newRow("turned a quarter")
            << Pose(100, 100, 100, 90, 100, 100) << QPoint(95, 115) << QPoint(115, 100) << 255;
        QTest::newRow("twice as wide")
            << Pose(100, 100, 100, 0, 200, 100) << QPoint(135, 100) << QPoint(100, 115) << 255;
        // The half height is now 5, so the shape ends at y = 105, between the two pixels tested.
        QTest::newRow("half as high")
            << Pose(100, 100, 100, 0, 100, 50) << QPoint(115, 103) << QPoint(115, 107) << 255;
        QTest::newRow("moved") << Pose(50, 150, 100, 0, 100, 100) << QPoint(65, 155)
                               << QPoint(115, 105) << 255;
        // Half of 255 is 127.5; the tolerance of 1 in the test absorbs the rounding.
        QTest::newRow("half opaque")
            << Pose(100, 100, 50, 0, 100, 100) << QPoint(115, 105) << QPoint(100, 115) << 128;
        QTest::newRow("invisible")
            << Pose(100, 100, 0, 0, 100, 100) << QPoint(115, 105) << QPoint(100, 115) << 0;
        // Opacity is capped at 100, so 250 paints like a fully opaque object.
        QTest::newRow("opacity beyond 100")
            << Pose(100, 100, 250, 0, 100, 100) << QPoint(115, 105) << QPoint(100, 115) << 255;
    }

    void drawing()
    {
        QFETCH(PreviewPose, pose);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        QFETCH(int, alpha);
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawPreviewObject(painter, pose, QSizeF(40, 20));
        // The painter is handed back as it came.
        QCOMPARE(painter.opacity(), 1.0);
        // Painter state left behind would move or fade whatever a caller draws next.
        QVERIFY(painter.transform().isIdentity());
        // Painting ends before the pixels are read, so that they are final.
        painter.end();

        const QColor fill = QColor::fromRgb(PreviewObjectColour);
        // Expected channel of the fill over white: a channel of 100 at alpha 128 gives (12800 +
        // 32385) / 255 = 177.
        const auto blend = [&](int c) { return (c * alpha + 255 * (255 - alpha)) / 255; };
        const QColor got = image.pixelColor(inside);
        QVERIFY2(std::abs(got.red() - blend(fill.red())) <= 1 &&
                     std::abs(got.green() - blend(fill.green())) <= 1 &&
                     std::abs(got.blue() - blend(fill.blue())) <= 1,
                 qPrintable(got.name()));
        QCOMPARE(image.pixelColor(outside), QColor(Qt::white));
    }

    // A zoom of 0 or an empty size draws nothing and leaves the painter usable.
    void degenerateDrawing()
    {
        QImage image(50, 50, QImage::Format_RGB32);
        image.fill(Qt::white);
        // QImage shares its data until one side is written to, so this copy stays white when the
        // painter changes the other.
        QImage before = image;
        QPainter painter(&image);
        // Both degenerate calls use the same painter, one after the other, so the first must not
        // disturb the second.
        DrawPreviewObject(painter, Pose(25, 25, 100, 0, 0, 0), QSizeF(20, 10));
        DrawPreviewObject(painter, Pose(25, 25, 100, 0, 100, 100), QSizeF());
        painter.end();
        QCOMPARE(image, before);
    }
};

// Painting shapes into a QImage works without a GUI application, so the tests need no display. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPreview)
#include "test_preview.moc"
