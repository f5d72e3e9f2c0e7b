#include <QtTest>

#include <QPainter>
#include <QSlider>
#include <QToolButton>

#include <cmath>

#include "keypoint_blocks.h"
#include "shots.h"
#include "timing.h"
#include "widgets/preview_bar.h"
#include "widgets/preview_player.h"

using namespace tramoline;
using tramoline::test::SaveShot;

namespace {

// A clock that moves only when the test moves it.
class FakeClock final : public PreviewClock {
public:
    qint64 now() const override { return ms; }
    qint64 ms = 50000;
};

struct KeyPoint {
    int x, y;
    double opacity, angle, zoomX, zoomY;
    int delay;  // ms after the key point before (the first: after the start of the slide)
};

// Three key points on an 800 x 400 work area, at 1000, 3000 and 4000 ms.
const KeyPoint kKeyPoints[] = {
    {100, 100, 0, 0, 100, 100, 1000},
    {500, 300, 100, 90, 200, 50, 2000},
    {700, 100, 40, -30, 100, 150, 1000},
};

// The value between key points i and i + 1 at fraction f, written out here on its own.
PreviewPose Between(int i, double f)
{
    const KeyPoint& a = kKeyPoints[i];
    const KeyPoint& b = kKeyPoints[std::min(i + 1, 2)];
    const auto mix = [f](double u, double v) { return u + (v - u) * f; };
    PreviewPose p;
    p.Centre = QPointF(mix(a.x, b.x), mix(a.y, b.y));
    p.Opacity = mix(a.opacity, b.opacity);
    p.Angle = mix(a.angle, b.angle);
    p.ZoomX = mix(a.zoomX, b.zoomX);
    p.ZoomY = mix(a.zoomY, b.zoomY);
    return p;
}

QString Describe(const PreviewPose& p)
{
    return QString("(%1, %2) opacity %3 angle %4 zoom %5/%6")
        .arg(p.Centre.x())
        .arg(p.Centre.y())
        .arg(p.Opacity)
        .arg(p.Angle)
        .arg(p.ZoomX)
        .arg(p.ZoomY);
}

// Positions go through six decimals of percent and back: far below a pixel.
bool Near(const PreviewPose& a, const PreviewPose& b)
{
    const auto close = [](double u, double v, double e) { return std::abs(u - v) <= e; };
    return close(a.Centre.x(), b.Centre.x(), 1e-3) && close(a.Centre.y(), b.Centre.y(), 1e-3) &&
           close(a.Opacity, b.Opacity, 1e-9) && close(a.Angle, b.Angle, 1e-9) &&
           close(a.ZoomX, b.ZoomX, 1e-9) && close(a.ZoomY, b.ZoomY, 1e-9);
}

// The work at step 5: key points, their times, their blocks with their own values, and an
// object four times as wide as high on a 2:1 screen.
struct Work {
    std::unique_ptr<WorkingState> state = std::make_unique<WorkingState>();
    Stores stores;

    Work()
    {
        WorkingState& s = *state;
        s.WorkAreaWidth = 800;
        s.WorkAreaHeight = 400;
        s.ScreenRatio = 2;
        s.CurrentStep = 5;
        s.KeyPointCount = 3;
        for (int i = 0; i < 3; ++i) {
            const KeyPoint& k = kKeyPoints[i];
            s.KeyPointPixels[std::size_t(i)] = {k.x, k.y, k.delay};
            s.KeyPointTimes.push_back({k.delay, k.delay});
        }
        AcquisitionState& a = s.Acquisition;
        a.ObjectOpacity = a.ObjectAngle = "0";
        a.ObjectScaleX = a.ObjectScaleY = "100";
        a.ObjectCentreX = a.ObjectCentreY = a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
        a.FirstKeyPointTime = 1000;
        BuildKeyPointBlocks(s, stores.LbxListeKP, BlockMode::All);
        for (int i = 0; i < 3; ++i) {
            const KeyPoint& k = kKeyPoints[i];
            setLine(i, 3, "  Opacity=" + QString::number(k.opacity));
            setLine(i, 4, "  Angle=" + QString::number(k.angle));
            setLine(i, 5, "  ScaleX=" + QString::number(k.zoomX));
            setLine(i, 6, "  ScaleY=" + QString::number(k.zoomY));
        }
        stores.LbxAcquiClipboard = {"PicturesToExe-Objects 2", "object Rectangle1:Image",
                                    "  Width=50", "  Height=25", "end"};
    }
    void setLine(int block, int offset, const QString& text)
    {
        stores.LbxListeKP[block * KeyPointBlockLines + offset] = text;
    }
};

struct Player {
    FakeClock clock;
    Work work;
    PreviewPlayer player{nullptr, &clock};
    QSignalSpy times{&player, &PreviewPlayer::timeChanged};

    Player() { player.setSource(work.state.get(), &work.stores); }
    void advance(qint64 ms)
    {
        clock.ms += ms;
        player.tick();
    }
};

// The alpha painted at `p` in work-area pixels.
int AlphaAt(const QImage& image, QPointF p)
{
    return qAlpha(image.pixel(QPoint(int(std::floor(p.x())), int(std::floor(p.y())))));
}

}  // namespace

Q_DECLARE_METATYPE(tramoline::PreviewPose)

class TestPreviewPlayer : public QObject {
    Q_OBJECT
private slots:
    // Played with the fake clock: linear between key points i and i + 1, the first key point
    // at 0 and before its time, the last at the end and after it; the drawing follows the pose.
    void playsTheCourse_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("time");
        QTest::addColumn<PreviewPose>("pose");
        QTest::addColumn<bool>("playing");
        QTest::newRow("0: the first") << 1 << qint64(0) << 0 << Between(0, 0) << true;
        QTest::newRow("before the first") << 1 << qint64(500) << 500 << Between(0, 0) << true;
        QTest::newRow("at the first") << 1 << qint64(1000) << 1000 << Between(0, 0) << true;
        QTest::newRow("a quarter of 0..1") << 1 << qint64(1500) << 1500 << Between(0, 0.25) << true;
        QTest::newRow("half of 0..1 at 0.5×")
            << 0 << qint64(4000) << 2000 << Between(0, 0.5) << true;
        QTest::newRow("at the second at 2×") << 2 << qint64(1500) << 3000 << Between(1, 0) << true;
        QTest::newRow("0.4 of 1..2") << 1 << qint64(3400) << 3400 << Between(1, 0.4) << true;
        QTest::newRow("0.9 of 1..2 at 2×") << 2 << qint64(1950) << 3900 << Between(1, 0.9) << true;
        QTest::newRow("the end: the last") << 1 << qint64(4000) << 4000 << Between(2, 0) << false;
        QTest::newRow("after the end") << 2 << qint64(9000) << 4000 << Between(2, 0) << false;
    }

    void playsTheCourse()
    {
        QFETCH(int, speed);
        QFETCH(qint64, elapsed);
        QFETCH(int, time);
        QFETCH(PreviewPose, pose);
        QFETCH(bool, playing);
        Player p;
        QCOMPARE(p.player.duration(), 4000);
        p.player.setSpeedIndex(speed);
        p.player.play();
        QVERIFY(p.player.isPlaying());
        // In two ticks, as the timer gives them.
        p.advance(elapsed / 3);
        p.advance(elapsed - elapsed / 3);
        QCOMPARE(p.player.time(), time);
        QCOMPARE(p.player.isPlaying(), playing);
        QVERIFY2(Near(p.player.pose(), pose),
                 qPrintable(Describe(p.player.pose()) + " != " + Describe(pose)));

        // Drawn: centred on the pose, with its opacity, turned by its angle, 200 x 50 at zoom
        // 100 (a 4:1 object in a quarter of the work area) scaled by its zoom.
        QCOMPARE(p.player.objectSize(), QSizeF(200, 50));
        // With a margin around the work area, where a large object reaches.
        const QPointF margin(300, 300);
        QImage image(1400, 1000, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(margin);
        p.player.paint(painter);
        painter.end();
        const auto alphaAt = [&](QPointF at) { return AlphaAt(image, at + margin); };
        const double a = qDegreesToRadians(pose.Angle);
        const QPointF across(std::cos(a), std::sin(a));  // the object's x axis on the screen
        const QPointF down(-std::sin(a), std::cos(a));   // its y axis
        const double halfW = 100 * pose.ZoomX / 100;
        const double halfH = 25 * pose.ZoomY / 100;
        const int alpha = int(std::lround(255 * pose.Opacity / 100));
        QVERIFY2(std::abs(alphaAt(pose.Centre) - alpha) <= 2,
                 qPrintable(QString::number(alphaAt(pose.Centre))));
        for (const QPointF& inside :
             {pose.Centre + across * (halfW - 4), pose.Centre - across * (halfW - 4),
              pose.Centre + down * (halfH - 4)})
            QVERIFY(std::abs(alphaAt(inside) - alpha) <= 2);
        for (const QPointF& outside :
             {pose.Centre + across * (halfW + 4), pose.Centre - across * (halfW + 4),
              pose.Centre + down * (halfH + 4), pose.Centre - down * (halfH + 4)})
            QCOMPARE(alphaAt(outside), 0);
    }

    // A change of a time range, or of a block's values, while playing: the next tick plays the
    // new course from the time reached, and a course that became shorter stops at its end.
    void followsTheWorkWhilePlaying()
    {
        Player p;
        p.player.play();
        p.advance(2000);
        QVERIFY(Near(p.player.pose(), Between(0, 0.5)));

        // Key point 1 now 1000 ms after key point 0: at 2000 ms it stands there.
        FillTimeRange(*p.work.state, 1, 1, 1000, 1000, false);
        p.advance(0);
        QCOMPARE(p.player.duration(), 3000);
        QCOMPARE(p.player.time(), 2000);
        QVERIFY2(Near(p.player.pose(), Between(1, 0)), qPrintable(Describe(p.player.pose())));
        p.advance(500);
        QVERIFY(Near(p.player.pose(), Between(1, 0.5)));

        // Key points 1 and 2 both 3000 ms on: 2500 is half way from key point 0 to 1.
        FillTimeRange(*p.work.state, 1, 2, 3000, 3000, false);
        p.advance(0);
        QCOMPARE(p.player.duration(), 7000);
        QVERIFY(Near(p.player.pose(), Between(0, 0.5)));

        // A parameter of key point 0 changed in its block.
        p.work.setLine(0, 3, "  Opacity=60");
        p.advance(0);
        QCOMPARE(p.player.pose().Opacity, 60 + (100 - 60) * 0.5);

        // Shorter than the time reached: at the end, stopped.
        FillTimeRange(*p.work.state, 0, 2, 500, 500, false);
        p.advance(0);
        QCOMPARE(p.player.duration(), 1500);
        QCOMPARE(p.player.time(), 1500);
        QVERIFY(!p.player.isPlaying());
        QVERIFY(Near(p.player.pose(), Between(2, 0)));
    }

    // Paused, the next paint or seek reads the changed work; nothing is read while nothing
    // changed (the course stays the same object).
    void followsTheWorkWhilePaused()
    {
        Player p;
        p.player.seek(3000);
        QSignalSpy poses(&p.player, &PreviewPlayer::poseChanged);
        QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        p.player.paint(painter);
        QCOMPARE(poses.size(), 0);
        FillTimeRange(*p.work.state, 0, 0, 3000, 3000, false);
        p.player.paint(painter);
        QCOMPARE(poses.size(), 1);
        QVERIFY(Near(p.player.pose(), Between(0, 0)));
        p.work.state->KeyPointTimes[0][1] = 0;
        p.player.seek(1000);
        QCOMPARE(p.player.duration(), 3000);
        QVERIFY(Near(p.player.pose(), Between(0, 0.5)));
    }

    // Scrubbing goes to a time within the course and plays on from there.
    void seekingScrubs()
    {
        Player p;
        p.player.seek(2000);
        QCOMPARE(p.times.size(), 1);
        QVERIFY(Near(p.player.pose(), Between(0, 0.5)));
        p.player.seek(99999);
        QCOMPARE(p.player.time(), 4000);
        p.player.seek(-3);
        QCOMPARE(p.player.time(), 0);
        p.player.seek(3000);
        p.player.play();
        p.advance(100);
        QCOMPARE(p.player.time(), 3100);
        p.clock.ms += 300;
        p.player.seek(1000);  // the 300 ms before are not added
        p.advance(500);
        QCOMPARE(p.player.time(), 1500);
        QVERIFY(Near(p.player.pose(), Between(0, 0.25)));
    }

    // stop() on demand: back at the start, not playing, not announced as a time; inactive, it
    // draws nothing and does not play.
    void stopsAndGoesInactive()
    {
        Player p;
        QSignalSpy rewound(&p.player, &PreviewPlayer::rewound);
        p.player.play();
        p.advance(1500);
        const int announced = int(p.times.size());
        p.player.stop();
        QVERIFY(!p.player.isPlaying());
        QCOMPARE(p.player.time(), 0);
        QCOMPARE(int(p.times.size()), announced);
        QCOMPARE(rewound.size(), 1);
        p.advance(1000);
        QCOMPARE(p.player.time(), 0);

        p.player.play();
        p.advance(100);
        p.player.setActive(false);
        QVERIFY(!p.player.isPlaying());
        QCOMPARE(p.player.time(), 0);
        p.player.play();
        QVERIFY(!p.player.isPlaying());
        QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QImage empty = image;
        p.player.seek(2000);
        QPainter painter(&image);
        p.player.paint(painter);
        painter.end();
        QCOMPARE(image, empty);
        p.player.setActive(true);
        p.player.play();
        QVERIFY(p.player.isPlaying());

        // Stopped (a step entered), the object is not drawn over the curve until the preview
        // is played or scrubbed again.
        p.player.stop();
        QImage after(1400, 1000, QImage::Format_ARGB32_Premultiplied);
        after.fill(Qt::transparent);
        const QImage blank = after;
        QPainter stopped(&after);
        stopped.translate(300, 300);
        p.player.paint(stopped);
        stopped.end();
        QCOMPARE(after, blank);
        p.player.seek(2000);
        QPainter scrubbed(&after);
        scrubbed.translate(300, 300);
        p.player.paint(scrubbed);
        scrubbed.end();
        QVERIFY(after != blank);
    }

    // Blocks that cannot be read (a file or a pasted object wrote them): no course, nothing
    // played or drawn, and the course comes back when they can be read again.
    void unreadableBlocksShowNothing()
    {
        Player p;
        p.player.seek(2000);
        p.work.setLine(1, 3, "  Opacity=beaucoup");
        p.player.refresh();
        QCOMPARE(p.player.refusal(), PreviewRefusal::NotANumber);
        QVERIFY(!p.player.hasCourse());
        QCOMPARE(p.player.duration(), 0);
        QCOMPARE(p.player.time(), 0);
        p.player.play();
        QVERIFY(!p.player.isPlaying());
        QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const QImage empty = image;
        QPainter painter(&image);
        p.player.paint(painter);
        QCOMPARE(image, empty);

        p.work.setLine(1, 3, "  Opacity=100");
        p.player.seek(2000);
        p.player.paint(painter);
        painter.end();
        QCOMPARE(p.player.refusal(), PreviewRefusal::None);
        QCOMPARE(p.player.time(), 2000);
        QCOMPARE(p.player.duration(), 4000);
        QVERIFY(image != empty);

        // No source at all.
        p.player.setSource(nullptr, nullptr);
        QVERIFY(!p.player.hasCourse());
        QCOMPARE(p.player.duration(), 0);
    }

    // The bar shows the player it is given; the overlay draws it over a widget without
    // touching that widget's painting, follows its size and lets the mouse through.
    void barAndOverlay()
    {
        Player p;
        QWidget window;
        auto* area = new QWidget(&window);
        area->setGeometry(0, 0, 800, 400);
        area->setAutoFillBackground(true);
        QPalette pal = area->palette();
        pal.setColor(QPalette::Window, Qt::white);
        area->setPalette(pal);
        auto* overlay = new PreviewOverlay(&p.player, area);
        auto* bar = new PreviewBar(&p.player, &window);
        bar->setGeometry(0, 400, 800, bar->sizeHint().height());
        window.resize(800, 400 + bar->height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(overlay->geometry(), area->rect());
        QCOMPARE(bar->TbPreviewTime->maximum(), 4000);

        bar->TbPreviewTime->setValue(2000);
        QCOMPARE(p.player.time(), 2000);
        const QColor fill = QColor::fromRgb(PreviewObjectColour);
        const auto shownAt = [&](QPointF at) {
            const QColor c = window.grab().toImage().pixelColor(at.toPoint());
            return c.red() != 255 || c.green() != 255 || c.blue() != 255;
        };
        QCoreApplication::processEvents();
        QVERIFY(shownAt(Between(0, 0.5).Centre));
        QVERIFY(SaveShot(window.grab(), "preview_player_2000ms"));
        const QRect button = bar->BtnPreviewPlay->geometry();
        const QRect slider = bar->TbPreviewTime->geometry();

        p.player.play();
        p.advance(1000);
        QCOMPARE(bar->TbPreviewTime->value(), 3000);
        QCoreApplication::processEvents();
        const QColor atSecond = window.grab().toImage().pixelColor(Between(1, 0).Centre.toPoint());
        QVERIFY(std::abs(atSecond.red() - fill.red()) <= 2 &&
                std::abs(atSecond.green() - fill.green()) <= 2 &&
                std::abs(atSecond.blue() - fill.blue()) <= 2);
        QVERIFY(!shownAt(Between(0, 0.5).Centre));
        QVERIFY(SaveShot(window.grab(), "preview_player_3000ms"));
        // The other caption of the button moves nothing.
        QCOMPARE(bar->BtnPreviewPlay->geometry(), button);
        QCOMPARE(bar->TbPreviewTime->geometry(), slider);
        p.player.stop();

        area->resize(400, 200);
        QCOMPARE(overlay->geometry(), area->rect());
    }
};

QTEST_MAIN(TestPreviewPlayer)
#include "test_preview_player.moc"
