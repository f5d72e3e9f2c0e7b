// The preview and the undo of a wipe on the real window, before they are wired into it: a
// player drawn over the real work area, and a history beside the real buttons.

#include "app_fixture.h"
#include "example_object.h"
#include "output_object.h"
#include "snapshot.h"
#include "timing.h"
#include "widgets/preview_player.h"

#include <QLineEdit>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// Two parts.
const QList<QPoint> kSevenPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300},
                                    {400, 450}, {550, 450}, {600, 300}};

// From the acquisition to step 6 with "Terminé".
void RunToStepSix(AppFixture& f)
{
    f.acquire(ExampleObject(1500));
    f.click("LbSpCreation");
    f.markPoints(kSevenPoints);
    QCOMPARE(f.state.ControlPointCount, 7);
    f.click("LblStopMarquage");
    f.click("LblOKcourbe");
    QCOMPARE(f.state.CurrentStep, 4);
    f.click("LblParaFini");
    f.click("LblParaFini");
    QCOMPARE(f.state.CurrentStep, 6);
}

class FakeClock final : public PreviewClock {
public:
    qint64 now() const override { return ms; }
    qint64 ms = 0;
};

}  // namespace

class TestPreviewFlow : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::French)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Played over the work area of step 6: the object stands on the key points at their times
    // (the first, one in the middle, the last), and playing changes nothing of the work.
    void previewOverTheMainFlow()
    {
        AppFixture f;
        RunToStepSix(f);
        const QString output = f.clipboard();
        QCOMPARE(output, ClipboardText(f.state, f.stores));
        const auto before = std::make_unique<WorkSnapshot>(TakeSnapshot(f.state, f.stores));

        FakeClock clock;
        PreviewPlayer player(nullptr, &clock);
        player.setSource(&f.state, &f.stores);
        QVERIFY(player.hasCourse());
        QCOMPARE(player.course().Poses.size(), std::size_t(f.state.KeyPointCount));
        QCOMPARE(std::int64_t(player.duration()), AbsoluteTime(f.state, f.state.KeyPointCount - 1));
        WorkArea* area = f.form->ImgDessin;
        auto* overlay = new PreviewOverlay(&player, area);
        overlay->show();

        const int middle = f.state.KeyPointCount / 2;
        struct Moment {
            const char* name;
            int keyPoint;
        };
        for (const Moment& m : {Moment{"start", 0}, Moment{"middle", middle},
                                Moment{"end", f.state.KeyPointCount - 1}}) {
            const int t = m.keyPoint == 0 ? 0 : int(AbsoluteTime(f.state, m.keyPoint));
            player.seek(t);
            const KeyPointPixel& k = f.state.KeyPointPixels[std::size_t(m.keyPoint)];
            // Through six decimals of percent and back.
            QVERIFY(std::abs(player.pose().Centre.x() - k.X) < 1e-3);
            QVERIFY(std::abs(player.pose().Centre.y() - k.Y) < 1e-3);
            QCoreApplication::processEvents();
            const QColor at = area->grab().toImage().pixelColor(k.X, k.Y);
            QCOMPARE(at, QColor::fromRgb(PreviewObjectColour));
            QVERIFY(SaveShot(f.form->grab(), QString("preview_flow_%1").arg(m.name)));
        }
        // Played to the end at 2×.
        player.seek(0);
        player.setSpeedIndex(2);
        player.play();
        for (int i = 0; i < 50 && player.isPlaying(); ++i) {
            clock.ms += 200;
            player.tick();
        }
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.time(), player.duration());
        QVERIFY(TakeSnapshot(f.state, f.stores) == *before);
        QCOMPARE(ClipboardText(f.state, f.stores), output);
    }

    // Paused (never played, or played to its end), the preview of the window follows the
    // times as they are typed and saved: its length is the course's.
    void pausedPreviewFollowsTheTimes_data()
    {
        QTest::addColumn<bool>("playedToTheEnd");
        QTest::newRow("never played") << false;
        QTest::newRow("played to the end") << true;
    }

    void pausedPreviewFollowsTheTimes()
    {
        QFETCH(bool, playedToTheEnd);
        AppFixture f;
        f.acquire(ExampleObject(1500));
        f.click("LbSpCreation");
        f.markPoints(kSevenPoints);
        f.click("LblStopMarquage");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        PreviewPlayer* player = f.form->preview();
        const auto last = [&f] { return int(AbsoluteTime(f.state, f.state.KeyPointCount - 1)); };
        QCOMPARE(player->duration(), last());
        if (playedToTheEnd) {
            player->seek(player->duration());
            QCOMPARE(player->time(), player->duration());
        }
        QVERIFY(!player->isPlaying());
        const int before = player->duration();

        auto* first = f.find<QLineEdit>("EdtTemps1st");
        first->setFocus();
        first->selectAll();
        QTest::keyClick(first, Qt::Key_Backspace);
        QTest::keyClicks(first, "9500");
        QCOMPARE(player->duration(), last());
        QCOMPARE(player->duration(), before + 8000);

        f.click("LblChoixTemps");
        f.click("LblVitConstante");
        f.click("LblVarSave");
        QCOMPARE(player->duration(), last());
        QVERIFY(!player->isPlaying());
    }
};

QTEST_MAIN(TestPreviewFlow)
#include "test_preview_flow.moc"
