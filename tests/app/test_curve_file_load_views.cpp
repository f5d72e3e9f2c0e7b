// What the windows do while a curve file loads: nothing is painted before the load returns
// (the busy label aside), the key point list and the preview read the blocks once, and the
// views then show the end state.
#include "app_fixture.h"
#include "curve_file.h"
#include "example_object.h"
#include "preview.h"
#include "steps/curve_file_controller.h"
#include "widgets/preview_player.h"
#include "widgets/widgets.h"

#include <QListView>
#include <QSet>
#include <QTimer>

using namespace tramoline;
using namespace tramoline::test;

namespace {

const QString kExampleCurve = QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/curves/deux-parties-cadre.bzp");

// Counts the paint events of every widget but the busy label and the widgets it stands on.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QWidget* busy)
    {
        for (const QWidget* w = busy; w; w = w->parentWidget()) ignored_.insert(w);
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    QStringList painted;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            !ignored_.contains(static_cast<QWidget*>(o)))
            painted << o->objectName() + "(" + o->metaObject()->className() + ")";
        return false;
    }

private:
    QSet<const QWidget*> ignored_;
};

QStringList Items(const QListView* list)
{
    const QAbstractItemModel* model = list->model();
    QStringList items;
    for (int i = 0; i < model->rowCount(); ++i) items << model->index(i, 0).data().toString();
    return items;
}

}  // namespace

class TestCurveFileLoadViews : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // A good file; files refused before anything changes, and on the way (then everything is
    // put back, and shown once).
    void oneShowingPerLoad_data()
    {
        QTest::addColumn<QString>("lineStart");  // the line replaced, by its start
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("endStep");
        QTest::addColumn<int>("listReads");
        QTest::newRow("loaded") << QString() << QString() << 6 << 1;
        QTest::newRow("refused when read") << "4-rotation" << "4-rotation : (0/x)" << 1 << 0;
        QTest::newRow("refused in the times") << "propo" << "propo : (1E300)  [0]  {3}" << 1 << 1;
    }
    void oneShowingPerLoad()
    {
        QFETCH(QString, lineStart);
        QFETCH(QString, replacement);
        QFETCH(int, endStep);
        QFETCH(int, listReads);
        QTemporaryDir dir;
        QString path = kExampleCurve;
        if (!lineStart.isEmpty()) {
            QFile in(kExampleCurve);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QStringList lines = SplitCurveFileLines(in.readAll());
            const auto at = std::find_if(lines.begin(), lines.end(),
                                         [&](const QString& l) { return l.startsWith(lineStart); });
            QVERIFY2(at != lines.end(), qPrintable(lineStart));
            *at = replacement;
            path = dir.filePath("broken.bzp");
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(CurveFileBytes(lines));
        }

        AppFixture f;
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        // A font no fitting gives: a replay must fit the information line again.
        QFont stale = f.form->LbInfos->font();
        stale.setPointSizeF(3);
        f.form->LbInfos->setFont(stale);
        QCoreApplication::processEvents();
        int reads = 0;
        connect(&f.form->notifier(), &StoreNotifier::keyPointListChanged, this, [&] { ++reads; });
        f.dialogs.clear();
        f.dialogs.fileNames = {path};
        {
            PaintWatch watch(f.form->LblTravauxEnCours);
            // Each pass of the event loop: the busy label's repaint before the work is the only
            // one a load allows, since events handled in the middle of a replay would meet a
            // half-loaded state.
            QTimer passes;
            int eventLoopPasses = 0;
            connect(&passes, &QTimer::timeout, this, [&] { ++eventLoopPasses; });
            passes.start(0);
            f.form->curveFile->LoadCurve();
            passes.stop();
            QCOMPARE(eventLoopPasses, lineStart.isEmpty() || listReads > 0 ? 1 : 0);
            QVERIFY2(watch.painted.isEmpty(), qPrintable(watch.painted.join(' ')));
            QCOMPARE(f.state.CurrentStep, endStep);
            QCOMPARE(f.dialogs.shown.isEmpty(), endStep == 6);
            QCOMPARE(reads, listReads);
            // The windows show again, and the next pass of the event loop paints them.
            QVERIFY(f.form->updatesEnabled());
            QVERIFY(f.form->Fparametres->updatesEnabled());
            QCoreApplication::processEvents();
            // (A file refused when read changed nothing there is to paint.)
            QCOMPARE(watch.painted.isEmpty(), reads == 0);
            if (endStep == 6) QVERIFY(watch.painted.contains("ImgDessin(tramoline::WorkArea)"));
        }

        // The views show the end state, the information line fitted to its last text (or to the
        // one put back).
        QCOMPARE(Items(f.form->Fparametres->list("LbxListeKP")), f.stores.LbxListeKP);
        if (listReads > 0) {
            const QFont fitted = f.form->LbInfos->font();
            FitLabelText(f.form->LbInfos);
            QCOMPARE(f.form->LbInfos->font(), fitted);
        }
        QVERIFY(!f.form->LblTravauxEnCours->isVisible());
        const PreviewResult course = ReadCurrentPreviewCourse(f.state, f.stores);
        QCOMPARE(f.form->preview()->duration(),
                 course.ok() ? int(course.course.duration()) : 0);
        if (endStep == 6) QVERIFY(!f.stores.LbxListeKP.isEmpty());
    }

    // Outside a load, "Terminé" of the times still has the list read the new blocks at once.
    void finishingTheTimesByHandReachesTheList()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        WorkingState& s = f.state;
        f.click("LbSpCreation");
        f.setCurve({{80, 150}, {150, 190}, {220, 230}, {290, 270}});
        f.click("LblOKcourbe");
        QCOMPARE(s.CurrentStep, 4);
        int listReads = 0;
        connect(&f.form->notifier(), &StoreNotifier::keyPointListChanged, this,
                [&] { ++listReads; });
        f.click("LblParaFini");
        QCOMPARE(s.CurrentStep, 5);
        QVERIFY(listReads >= 1);
        QCOMPARE(f.stores.LbxListeKP.size(), 21 * KeyPointBlockLines);
        QCOMPARE(Items(f.form->Fparametres->list("LbxListeKP")), f.stores.LbxListeKP);
    }
};

QTEST_MAIN(TestCurveFileLoadViews)
#include "test_curve_file_load_views.moc"
