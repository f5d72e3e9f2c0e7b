/*
 * Checks the arithmetic of a selection frame with a fixed ratio: drawing it with the mouse,
 * finding the grip under the pointer, dragging a corner or the whole frame, and taking a reference
 * from it. The frame lives in WorkingState as four edges, and the functions pass the drag on
 * through FrameDragX, FrameDragY and FrameGrip. A rubber band therefore goes through start, move
 * and finish in that order. The image limits are given to the move and drag calls, 1550 x 872
 * here.
 */
#include <QtTest>

#include "frame.h"

using namespace tramoline;

namespace {

constexpr float Ratio169 = 1.7777778f;

// Right and bottom are left + width and top + height, one more than QRect::right() and bottom()
// would give. frameOf undoes exactly this, so the two must change together.
WorkingState withFrame(QRect r)  // left, top, right, bottom given as x, y, w, h
{
    WorkingState s;
    s.ScreenRatio = Ratio169;
    s.FrameLeft = r.x();
    s.FrameTop = r.y();
    s.FrameRight = r.x() + r.width();
    s.FrameBottom = r.y() + r.height();
    s.FramePresent = 1;
    return s;
}

QRect frameOf(const WorkingState& s)
{
    return {s.FrameLeft, s.FrameTop, s.FrameRight - s.FrameLeft, s.FrameBottom - s.FrameTop};
}

}  // namespace

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void rubberBand_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("mouseY");
        QTest::addColumn<QPoint>("corner");
        // Only the mouse's y is passed; the width follows from the height: 90 x 16/9 = 160, so x
        // is 100 + 160.
        QTest::newRow("keeps the ratio") << QPoint(100, 100) << 190 << QPoint(260, 190);
        QTest::newRow("upwards") << QPoint(300, 200) << 110 << QPoint(140, 110);
        // The full width of 160 would end at x = -110. It is cut to the 50 available, and the
        // height is worked out again: 50 / (16/9) = 28, so y is 100 - 28.
        QTest::newRow("against the left edge") << QPoint(50, 100) << 10 << QPoint(0, 72);
        QTest::newRow("against the right edge") << QPoint(1400, 100) << 400 << QPoint(1550, 184);
        // y stops at 872, which leaves a height of 172 and a width of 305.8, rounded to 306.
        QTest::newRow("below the image") << QPoint(100, 700) << 2000 << QPoint(406, 872);
    }
    void rubberBand()
    {
        QFETCH(QPoint, start);
        QFETCH(int, mouseY);
        QFETCH(QPoint, corner);
        WorkingState s;
        s.ScreenRatio = Ratio169;
        StartRubberBand(s, start.x(), start.y());
        MoveRubberBand(s, mouseY, 1550, 872);
        QCOMPARE(QPoint(s.FrameDragX, s.FrameDragY), corner);
    }

    void releaseKeepsOrDiscards_data()
    {
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<int>("mouseY");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("9 pixels high") << QPoint(100, 100) << 109 << false << QRect();
        // 10 is the smallest height kept; the width 17.8 is rounded to 18.
        QTest::newRow("10 pixels high")
            << QPoint(100, 100) << 110 << true << QRect(100, 100, 18, 10);
        QTest::newRow("drawn upwards is swapped")
            << QPoint(300, 200) << 110 << true << QRect(140, 110, 160, 90);
    }
    void releaseKeepsOrDiscards()
    {
        QFETCH(QPoint, start);
        QFETCH(int, mouseY);
        QFETCH(bool, kept);
        QFETCH(QRect, frame);
        WorkingState s;
        s.ScreenRatio = Ratio169;
        StartRubberBand(s, start.x(), start.y());
        MoveRubberBand(s, mouseY, 1550, 872);
        QCOMPARE(FinishRubberBand(s), kept);
        QCOMPARE(int(s.FramePresent), kept ? 1 : 0);
        // The edges are compared only for a kept frame; a discarded one is known by FramePresent
        // being 0.
        if (kept) QCOMPARE(frameOf(s), frame);
    }

    void grips_data()
    {
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<int>("grip");
        // Seven pixels from the corner in both directions still counts; the next row is eight away
        // in x and does not.
        QTest::newRow("top-left") << QPoint(93, 43) << 1;
        QTest::newRow("top-left band is strict") << QPoint(92, 50) << 0;
        QTest::newRow("top-right") << QPoint(420, 50) << 2;
        QTest::newRow("bottom-left") << QPoint(100, 230) << 3;
        QTest::newRow("bottom-right") << QPoint(427, 237) << 4;
        QTest::newRow("inside") << QPoint(260, 140) << 5;
        // The edge itself is not inside, and this point is too far from a corner, so there is no
        // grip.
        QTest::newRow("on the left edge") << QPoint(100, 140) << 0;
        QTest::newRow("outside") << QPoint(500, 500) << 0;
    }
    void grips()
    {
        QFETCH(QPoint, mouse);
        QFETCH(int, grip);
        const WorkingState s = withFrame(QRect(100, 50, 320, 180));
        QCOMPARE(FrameGripAt(s, mouse.x(), mouse.y()), grip);
    }

    void drag_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<int>("grip");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("expected");
        // Height follows the mouse's y, 320 - 50 = 270, and width the ratio, 480. The mouse's x of
        // 900 has no effect.
        QTest::newRow("bottom-right grows with the ratio")
            << QRect(100, 50, 320, 180) << 4 << QPoint(420, 230) << QPoint(900, 320)
            << QRect(100, 50, 480, 270);
        // The opposite corner (420, 430) stays put. The left edge stops at 0, so the width is 420,
        // the height 236 and the top 430 - 236 = 194.
        QTest::newRow("top-left against the left edge")
            << QRect(100, 250, 320, 180) << 1 << QPoint(100, 250) << QPoint(0, 0)
            << QRect(0, 194, 420, 236);
        QTest::newRow("top-right against the right edge")
            << QRect(1400, 300, 100, 56) << 2 << QPoint(1500, 300) << QPoint(1540, 0)
            << QRect(1400, 272, 150, 84);
        QTest::newRow("bottom-left shrinks") << QRect(100, 50, 320, 180) << 3 << QPoint(100, 230)
                                             << QPoint(0, 140) << QRect(260, 50, 160, 90);
        QTest::newRow("move against the left edge keeps the size")
            << QRect(100, 50, 320, 180) << 5 << QPoint(200, 100) << QPoint(50, 100)
            << QRect(0, 50, 320, 180);
        // The top would be 850; it stops at 872 - 180 = 692 so that the size is kept.
        QTest::newRow("move against the bottom")
            << QRect(100, 50, 320, 180) << 5 << QPoint(200, 100) << QPoint(210, 900)
            << QRect(110, 692, 320, 180);
    }
    void drag()
    {
        QFETCH(QRect, frame);
        QFETCH(int, grip);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, expected);
        WorkingState s = withFrame(frame);
        s.FrameGrip = grip;
        // For a drag these hold the point where the mouse was pressed, so they must be set before
        // DragFrame.
        s.FrameDragX = from.x();
        s.FrameDragY = from.y();
        DragFrame(s, to.x(), to.y(), 1550, 872);
        NormaliseFrame(s);
        QCOMPARE(frameOf(s), expected);
    }

    void reference()
    {
        WorkingState s = withFrame(QRect(100, 50, 320, 180));
        SetReferenceFromFrame(s);
        QCOMPARE(QRect(s.RefCentreX, s.RefCentreY, s.RefWidth, s.RefHeight),
                 QRect(260, 140, 320, 180));
        WorkingState odd = withFrame(QRect(0, 0, 11, 11));
        SetReferenceFromFrame(odd);
        QCOMPARE(odd.RefCentreX, 5);  // integer division
    }
};

// No application object is created, so code tested here must not need one.
QTEST_APPLESS_MAIN(TestFrame)
#include "test_frame.moc"
