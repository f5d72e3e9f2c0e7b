/*
 * Checks how a preview bar turns elapsed time into a position in the course, through play, pause,
 * speed changes, scrubbing and the end. Time comes from a fake clock: a test moves it and then
 * calls tick() itself, so results are exact and need no waiting. A signal spy records each
 * announced time, which lets the tests tell a silent change from an announced one. A tick without
 * clock movement changes nothing, so an extra one does no harm.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include "shots.h"
#include "widgets/preview_bar.h"

using namespace tramoline;
using tramoline::test::SaveShot;

namespace {

// A clock that moves only when the test moves it.
class FakeClock final : public PreviewClock {
public:
    qint64 now() const override { return ms; }
    // Starts far from zero, so a bar that took the clock's reading itself for elapsed time would
    // fail at once.
    qint64 ms = 100000;
};

// The order of the members matters: the bar is given the clock's address and the spy watches the
// bar, so each is built after, and destroyed before, the one it depends on.
struct Bar {
    FakeClock clock;
    PreviewBar bar{nullptr, &clock};
    QSignalSpy times{&bar, &PreviewBar::timeChanged};

    // The default, 78300 ms, reads as 1 min 18 s 300 ms in the captions checked below.
    explicit Bar(int duration = 78300)
    {
        bar.resize(720, bar.sizeHint().height());
        bar.setDuration(duration);
    }
    // Moves the clock first and ticks afterwards. Tests that change clock.ms directly leave time
    // that has passed but has not been counted yet.
    void advance(qint64 ms)
    {
        clock.ms += ms;
        bar.tick();
    }
    // Returns -1 when nothing was announced, which no real position can equal.
    int lastTime() const { return times.isEmpty() ? -1 : times.last().at(0).toInt(); }
};

}  // namespace

class TestPreviewBar : public QObject {
    Q_OBJECT
private slots:
    void playingAdvancesByElapsedTimesSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("time");
        // At half speed 1001 ms make 500.5, shown as 500. The longest row reaches 60000, still
        // below the default duration, so the end does not interfere.
        QTest::newRow("0.5×") << 0 << qint64(1001) << 500;
        QTest::newRow("1×") << 1 << qint64(1001) << 1001;
        QTest::newRow("2×") << 2 << qint64(1001) << 2002;
        QTest::newRow("2×, long") << 2 << qint64(30000) << 60000;
    }

    void playingAdvancesByElapsedTimesSpeed()
    {
        QFETCH(int, speed);
        QFETCH(qint64, elapsed);
        QFETCH(int, time);
        Bar b;
        b.bar.setSpeedIndex(speed);
        b.bar.play();
        QVERIFY(b.bar.isPlaying());
        // Split in two unequal parts, 500 and 501 ms for the odd value, so the total must add up
        // across ticks; each tick announces one time.
        b.advance(elapsed / 2);
        b.advance(elapsed - elapsed / 2);
        QCOMPARE(b.bar.time(), time);
        QCOMPARE(b.lastTime(), time);
        QCOMPARE(b.times.size(), 2);
        QCOMPARE(b.bar.TbPreviewTime->value(), time);
        // Without time passing, nothing moves.
        b.bar.tick();
        QCOMPARE(b.times.size(), 2);
    }

    // A change of speed while playing keeps what was played at the old one.
    void speedChangeWhilePlaying()
    {
        Bar b;
        b.bar.play();
        b.advance(1000);
        b.clock.ms += 400;  // played at 1× but not yet shown
        b.bar.setSpeedIndex(2);
        QCOMPARE(b.bar.time(), 1400);
        // Only the new stretch counts double: 1400 + 2 * 1000 = 3400.
        b.advance(1000);
        QCOMPARE(b.bar.time(), 3400);
        QCOMPARE(b.bar.speed(), 2.0);
    }

    void pauseHolds()
    {
        Bar b;
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        QTest::mouseClick(b.bar.BtnPreviewPlay, Qt::LeftButton);
        QVERIFY(b.bar.isPlaying());
        b.advance(300);
        b.clock.ms += 200;
        QTest::mouseClick(b.bar.BtnPreviewPlay, Qt::LeftButton);  // pause: counts up to now
        QVERIFY(!b.bar.isPlaying());
        QCOMPARE(b.bar.time(), 500);
        // Read after the pause, since pausing may itself announce the 200 ms that were still
        // uncounted.
        const int emitted = int(b.times.size());
        b.advance(5000);
        QCOMPARE(b.bar.time(), 500);
        QCOMPARE(int(b.times.size()), emitted);
        // Playing again goes on from there, not from the clock of the first start.
        b.bar.play();
        // 500 + 250 = 750: the 5000 ms that went by during the pause are not made up.
        b.advance(250);
        QCOMPARE(b.bar.time(), 750);
    }

    void sliderScrubs()
    {
        Bar b;
        b.bar.TbPreviewTime->setValue(2500);
        QCOMPARE(b.lastTime(), 2500);
        QCOMPARE(b.bar.time(), 2500);
        // Page Up moves the slider by one second.
        QTest::keyClick(b.bar.TbPreviewTime, Qt::Key_PageUp);
        QCOMPARE(b.lastTime(), 3500);
        QCOMPARE(b.bar.LblPreviewTime->text(), QString("3 s 500 ms / 1 min 18 s 300 ms"));
        // Scrubbing while playing plays on from the new place.
        b.bar.play();
        b.advance(100);
        QCOMPARE(b.bar.time(), 3600);
        // These 50 ms are played but not yet counted when the slider is set; the new place
        // replaces them, so the next 200 ms lead from 10000 to 10200.
        b.clock.ms += 50;
        b.bar.TbPreviewTime->setValue(10000);
        QCOMPARE(b.lastTime(), 10000);
        b.advance(200);
        QCOMPARE(b.bar.time(), 10200);
        // Held by the user, the slider is not moved from under the mouse.
        b.bar.TbPreviewTime->setSliderDown(true);
        b.advance(1000);
        QCOMPARE(b.bar.time(), 10200);
        // The second that passed while the slider was held is dropped, not caught up: 10200 + 100
        // gives 10300.
        b.bar.TbPreviewTime->setSliderDown(false);
        b.advance(100);
        QCOMPARE(b.bar.time(), 10300);
    }

    void reachingTheEndStopsThere()
    {
        Bar b(3000);
        QSignalSpy playing(&b.bar, &PreviewBar::playingChanged);
        b.bar.play();
        b.advance(2999);
        QCOMPARE(b.bar.time(), 2999);
        QVERIFY(b.bar.isPlaying());
        // 2999 + 5000 would run past the course, so the time is held at 3000 and playing stops.
        // The two signals are the start and this stop.
        b.advance(5000);
        QCOMPARE(b.bar.time(), 3000);
        QCOMPARE(b.lastTime(), 3000);
        QVERIFY(!b.bar.isPlaying());
        QCOMPARE(playing.size(), 2);
        QCOMPARE(playing.last().at(0).toBool(), false);
        QCOMPARE(b.bar.BtnPreviewPlay->text(), QString("Lecture"));
        b.advance(1000);
        QCOMPARE(b.bar.time(), 3000);
        // Play at the end starts again from the start.
        b.bar.play();
        QCOMPARE(b.lastTime(), 0);
        b.advance(10);
        QCOMPARE(b.bar.time(), 10);
    }

    // stop(): the step changed; back to the start without announcing a time.
    void stopRewindsQuietly()
    {
        Bar b;
        b.bar.play();
        b.advance(1200);
        // Taken before stop(), so that a time announced by the rewind would show up in the count.
        const int emitted = int(b.times.size());
        b.bar.stop();
        QVERIFY(!b.bar.isPlaying());
        QCOMPARE(b.bar.time(), 0);
        QCOMPARE(b.bar.TbPreviewTime->value(), 0);
        QCOMPARE(int(b.times.size()), emitted);
        b.advance(1000);
        QCOMPARE(b.bar.time(), 0);
    }

    // A shorter course brings a later time back to its end; a longer one keeps the time.
    void durationChanges()
    {
        Bar b(10000);
        b.bar.TbPreviewTime->setValue(8000);
        b.bar.play();
        b.bar.setDuration(20000);
        QCOMPARE(b.bar.time(), 8000);
        QCOMPARE(b.bar.TbPreviewTime->maximum(), 20000);
        b.bar.setDuration(5000);
        // The time was 8000, beyond the new end, so it is cut to 5000 and, unlike the rewind of
        // stop(), announced.
        QCOMPARE(b.bar.time(), 5000);
        QCOMPARE(b.lastTime(), 5000);
        b.advance(1);
        QVERIFY(!b.bar.isPlaying());
        // Nothing to play in an empty course.
        b.bar.setDuration(0);
        b.bar.play();
        QVERIFY(!b.bar.isPlaying());
        // A negative duration is taken as zero.
        b.bar.setDuration(-5);
        QCOMPARE(b.bar.duration(), 0);
    }

    void captions_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("play");
        QTest::addColumn<QString>("pause");
        QTest::addColumn<QStringList>("speeds");
        QTest::newRow("French") << 0 << QString("Aperçu") << QString("Lecture") << QString("Pause")
                                << QStringList{"0,5×", "1×", "2×"};
        QTest::newRow("English") << 1 << QString("Preview") << QString("Play") << QString("Pause")
                                 << QStringList{"0.5×", "1×", "2×"};
    }

    void captions()
    {
        QFETCH(int, language);
        QFETCH(QString, title);
        QFETCH(QString, play);
        QFETCH(QString, pause);
        QFETCH(QStringList, speeds);
        Bar b;
        b.bar.setLanguage(language);
        QCOMPARE(b.bar.LbliPreview->text(), title);
        QCOMPARE(b.bar.BtnPreviewPlay->text(), play);
        for (int i = 0; i < 3; ++i) QCOMPARE(b.bar.CbxPreviewSpeed->itemText(i), speeds[i]);
        QCOMPARE(b.bar.CbxPreviewSpeed->currentIndex(), 1);
        b.bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b.bar));
        // Measured while paused, to be compared once the caption and the time text have changed.
        const int buttonWidth = b.bar.BtnPreviewPlay->width();
        const QRect slider = b.bar.TbPreviewTime->geometry();
        QVERIFY(SaveShot(b.bar.grab(), QString("preview_bar_%1_paused").arg(language)));
        b.bar.play();
        b.advance(18300);
        QCOMPARE(b.bar.BtnPreviewPlay->text(), pause);
        QCOMPARE(b.bar.LblPreviewTime->text(), QString("18 s 300 ms / 1 min 18 s 300 ms"));
        // Neither the other caption nor a longer time moves anything.
        b.advance(50000);
        QCOMPARE(b.bar.BtnPreviewPlay->width(), buttonWidth);
        QCOMPARE(b.bar.TbPreviewTime->geometry(), slider);
        QVERIFY(SaveShot(b.bar.grab(), QString("preview_bar_%1_playing").arg(language)));
        // A switch while playing keeps the pause caption.
        b.bar.setLanguage(1 - language);
        // Goes to the other language and back, so both switches happen while playing.
        b.bar.setLanguage(language);
        QCOMPARE(b.bar.BtnPreviewPlay->text(), pause);
        QVERIFY(b.bar.isPlaying());
        b.bar.stop();
    }
};

// Supplies main() with the application object; the .moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestPreviewBar)
#include "test_preview_bar.moc"
