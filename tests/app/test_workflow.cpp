#include "app_fixture.h"
#include "example_object.h"
#include "messages.h"
#include "widgets/point_chooser.h"

#include <QListWidget>
#include <QMenu>

using namespace tramoline;
using namespace tramoline::test;

namespace {

const QList<QPoint> kSevenPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300},
                                    {400, 450}, {550, 450}, {600, 300}};
const QList<QPoint> kFourPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300}};

}  // namespace

class TestWorkflow : public QObject {
    Q_OBJECT
private slots:
    void startScreenShowsOnlyTheAcquisitionButton()
    {
        AppFixture f;
        QVERIFY(f.visible("LbSpChargerObjetPte"));
        // Every other control of the client area is hidden, whatever it is.
        QWidget* client = f.form->centralWidget();
        for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName() != "LbSpChargerObjetPte")
                QVERIFY2(!w->isVisibleTo(f.form.get()), qPrintable(w->objectName()));
        QCOMPARE(f.form->windowTitle(), QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
    }

    void languageFromTheSettingsAndTheMenu()
    {
        AppFixture f(QSize(1550, 990), "[parametres]\r\nLangue=1\r\n");
        QCOMPARE(f.state.Language, 1);
        QCOMPARE(f.form->windowTitle(), "  Bezier curve for PTE object");
        QCOMPARE(f.form->LbSpChargerObjetPte->text(),
                 "After copying the PTE object into the clipboard, click here");
        QVERIFY(f.form->English->isChecked());
        f.form->English->trigger();  // already English: nothing changes
        QCOMPARE(f.state.Language, 1);
        QVERIFY(f.form->English->isChecked());
        f.form->French->trigger();
        QCOMPARE(f.state.Language, 0);
        QCOMPARE(f.form->windowTitle(), QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
        QCOMPARE(f.form->Commencer->text(), "Quitter");
        QCOMPARE(f.form->Options->title(), "Options");
        QVERIFY(f.form->French->isChecked() && !f.form->English->isChecked());
    }

    void closingAsksAndWritesTheSettings()
    {
        AppFixture f;
        f.dialogs.answers = {false};
        QVERIFY(!f.form->close());
        QVERIFY(!QFile::exists(f.form->settingsPath()));
        f.state.Language = 1;
        f.dialogs.answers = {true};
        QVERIFY(f.form->close());
        QCOMPARE(f.dialogs.shown.size(), 2);
        QCOMPARE(f.dialogs.shown[0].text,
                 QString::fromUtf8("Vous voulez vraiment quitter Tramoline ?"));
        QCOMPARE(f.dialogs.shown[1].text, "You really want to exit Tramoline ?");
        QFile ini(f.form->settingsPath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        QVERIFY(ini.readAll().contains("Langue=1"));
    }

    void acquisitionLeadsToStep1WithAnEmptyWorkArea()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        QCOMPARE(f.state.CurrentStep, 1);
        QVERIFY(f.visible("RdgChoixEcran"));
        QVERIFY(f.visible("LbSpCreation"));
        QVERIFY(!f.visible("LbSpChargerObjetPte"));
        QCOMPARE(f.form->LbInfos->text(), Message(1, 0));
        // The work area was built for the chosen format already.
        QVERIFY(f.state.WorkAreaBuilt);
        QCOMPARE(f.state.WorkAreaWidth, 1329);
        QCOMPARE(f.state.WorkAreaHeight, 748);
    }

    void sameFormatKeepsPointsAnotherClearsThem()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        QCOMPARE(f.state.CurrentStep, 2);
        QVERIFY(f.visible("ImgDessin"));
        QCOMPARE(f.stores.LbxCollecter.size(), 6);
        QCOMPARE(f.stores.LbxCollecter[3], "format : 16/9");
        f.setCurve(kSevenPoints);
        QCOMPARE(f.state.CurrentStep, 3);
        f.click("LblEtapeAvant");  // 3 -> 2
        QCOMPARE(f.state.CurrentStep, 2);
        QCOMPARE(f.state.ControlPointCount, 7);
        f.click("LblEtapeAvant");  // 2 -> 1
        QCOMPARE(f.state.CurrentStep, 1);
        f.click("LbSpCreation");  // same format
        QCOMPARE(f.state.CurrentStep, 2);
        QCOMPARE(f.state.ControlPointCount, 7);
        f.click("LblEtapeAvant");
        f.form->RdgChoixEcran->setItemIndex(3);  // 4/3
        f.click("LbSpCreation");
        QCOMPARE(f.state.ControlPointCount, 0);
        QCOMPARE(f.state.WorkAreaWidth, 1008);
        QCOMPARE(f.state.WorkAreaHeight, 756);
        QCOMPARE(f.stores.LbxCollecter[4], QString("taille : /1008x756\\"));
    }

    void confirmingSetsUpTimes_data()
    {
        QTest::addColumn<int>("perPart");
        QTest::addColumn<int>("keyPoints");
        QTest::addColumn<int>("delay");
        QTest::newRow("61 key points") << 30 << 61 << 100;
        QTest::newRow("20 key points") << 19 << 20 << 275;
    }

    void confirmingSetsUpTimes()
    {
        QFETCH(int, perPart);
        QFETCH(int, keyPoints);
        QFETCH(int, delay);
        AppFixture f;
        f.acquire(ExampleObject(1500));
        f.click("LbSpCreation");
        f.setCurve(perPart == 30 ? kSevenPoints : kFourPoints, perPart);
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(f.state.KeyPointCount, keyPoints);
        QCOMPARE(int(f.state.KeyPointTimes.size()), keyPoints);
        QCOMPARE(f.state.KeyPointTimes[0], (std::array<int, 2>{1500, 1500}));
        for (int i = 1; i < keyPoints; ++i)
            QCOMPARE(f.state.KeyPointTimes[i], (std::array<int, 2>{delay, delay}));
        QCOMPARE(f.stores.LbxColTemps,
                 QStringList({"=== Etape 4 le temps ===", "temps 1er point: (1500)",
                              QString("début/fin : (1,%1) choix temps +0").arg(keyPoints - 1),
                              QString("temps : (%1/%1)  vitesse : -0").arg(delay)}));
        const QStringList& c = f.stores.LbxCollecter;
        QCOMPARE(c[6], "=== Etape 2 et 3 ===");
        QCOMPARE(c.last(), "Fermer la courbe : non");
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void backFromTimesAndConfirmAgainKeepsTimes()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kSevenPoints);
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        f.state.KeyPointTimes[5] = {777, 777};
        const int collected = int(f.stores.LbxCollecter.size());
        f.click("LblEtapeAvant");  // 4 -> 3
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.stores.LbxCollecter.size(), 6);
        QCOMPARE(f.stores.LbxTempsKP.size(), 41);
        QCOMPARE(f.stores.LbxTempsKP[5], "point 5 : 777");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(f.state.KeyPointTimes[5], (std::array<int, 2>{777, 777}));
        QCOMPARE(f.stores.LbxCollecter.size(), collected);
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void changedCountAsksWithTheOldCount()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kSevenPoints);
        f.click("LblOKcourbe");
        f.state.Times.TimeRecordCount = 2;  // as after two saved ranges
        f.click("LblEtapeAvant");
        // Another count of key points on the second part.
        f.state.KeyPointsPerPart[1] = 30;
        RecountKeyPoints(f.state);
        f.dialogs.answers = {false};
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::WarningOkCancel);
        QCOMPARE(f.dialogs.lastText(),
                 QString::fromUtf8("La courbe avait 41 points, si vous changez ça,\r les paramètres "
                                   "déjà introduits (temps...) seront annulés."));
        f.dialogs.answers = {true};
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(int(f.state.KeyPointTimes.size()), 51);
        QCOMPARE(f.state.KeyPointTimes[50][0], 107);  // 5500 div 51
        // The old records went with the old times.
        QCOMPARE(f.state.Times.TimeRecordCount, 0);
        QCOMPARE(f.form->PnlLePoint->LblQpara->text(), QString("0"));
    }

    void timesMadeAnewWithoutAQuestionDropTheirRecordCount()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kSevenPoints);
        f.click("LblOKcourbe");
        f.state.Times.TimeRecordCount = 2;
        f.click("LblEtapeAvant");
        f.state.KeyPointsPerPart[1] = 30;
        RecountKeyPoints(f.state);
        f.state.TimesMatchCurve = 0;  // the times no longer follow this curve: nothing to ask
        f.click("LblOKcourbe");
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(int(f.state.KeyPointTimes.size()), 51);
        QCOMPARE(f.state.Times.TimeRecordCount, 0);
        QCOMPARE(f.form->PnlLePoint->LblQpara->text(), QString("0"));
    }

    void nextStepFollowsTheWorkflow()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kFourPoints);
        f.click("LblEtapeApres");  // 3 -> 4 through "OK, courbe terminée"
        QCOMPARE(f.state.CurrentStep, 4);
        f.click("LblEtapeApres");  // 4 -> 5 through "Terminé"
        QCOMPARE(f.state.CurrentStep, 5);
        f.click("LblEtapeApres");  // 5 -> 6
        QCOMPARE(f.state.CurrentStep, 6);
    }

    void stepsFiveAndSixLayOutWithoutOverlap_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("1550 x 990") << QSize(1550, 990);
        QTest::newRow("1920 x 1050") << QSize(1920, 1050);
    }

    // Controls shown together below the work area must not cover one another.
    void stepsFiveAndSixLayOutWithoutOverlap()
    {
        QFETCH(QSize, client);
        AppFixture f(client);
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kFourPoints);
        f.click("LblEtapeApres");
        f.click("LblEtapeApres");
        auto checkNoOverlap = [&](int step) {
            QCOMPARE(f.state.CurrentStep, step);
            QList<QWidget*> shown;
            for (const char* name :
                 {"PnlDockAideOrg", "PnlDockOrgExtras", "ChBxTangenteAuPoint", "LblAngletangente",
                  "LbSpTransfertSeul", "LbSpNvlObjet", "LblTempsMiniVueFinal", "GbxInfoParaPoint",
                  "PnlDockParasOrg", "PnMessages", "PnlDockOKtoutOrg", "PnlDockOrgEtapes",
                  "PnlDockFondOrg", "PnlDockAffichageOrg"})
                if (f.visible(name)) shown << f.find(name);
            QVERIFY(f.visible("ChBxTangenteAuPoint"));
            for (QWidget* w : shown)  // and none runs off the client area
                QVERIFY2(QRect(QPoint(0, 0), client).contains(w->geometry()),
                         qPrintable(QString("step %1: %2").arg(step).arg(w->objectName())));
            for (int i = 0; i < shown.size(); ++i)
                for (int j = i + 1; j < shown.size(); ++j)
                    QVERIFY2(!shown[i]->geometry().intersects(shown[j]->geometry()),
                             qPrintable(QString("step %1: %2 / %3")
                                            .arg(step)
                                            .arg(shown[i]->objectName(), shown[j]->objectName())));
        };
        checkNoOverlap(5);
        f.click("LblEtapeApres");
        checkNoOverlap(6);
        f.click("LblEtapeAvant");
        checkNoOverlap(5);
    }

    void storeViewerShowsTheChosenListAsItIsNow()
    {
        AppFixture f;
        TFparametres* viewer = f.form->Fparametres;
        f.stores.LbxColTemps = {"a", "b"};
        viewer->refreshStore("LbxColTemps");  // not chosen: left for later
        QCOMPARE(viewer->list("LbxColTemps")->count(), 0);
        viewer->selectStore("LbxColTemps");
        QCOMPARE(viewer->list("LbxColTemps")->count(), 2);
        f.stores.LbxColTemps << "c";
        viewer->refreshStore("LbxColTemps");
        QCOMPARE(viewer->list("LbxColTemps")->item(2)->text(), QString("c"));
        {
            StoreRefreshBatch batch(viewer);
            f.stores.LbxColTemps << "d";
            viewer->refreshStore("LbxColTemps");
            QCOMPARE(viewer->list("LbxColTemps")->count(), 3);  // held until the batch ends
        }
        QCOMPARE(viewer->list("LbxColTemps")->count(), 4);
        viewer->selectStore("LbxCollecter");
        QVERIFY(viewer->list("LbxColTemps")->isHidden());
    }

    void screenshotsOfTheSteps_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("client");
        const QByteArray english("[parametres]\r\nLangue=1\r\n");
        QTest::newRow("French") << QByteArray() << QString() << QSize(1550, 990);
        QTest::newRow("English") << english << QString("_en") << QSize(1550, 990);
        QTest::newRow("smallest window") << QByteArray() << QString("_small") << QSize(1280, 870);
    }

    // Saves the main window in each step beside the test binary, for a person to look at.
    void screenshotsOfTheSteps()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, suffix);
        QFETCH(QSize, client);
        AppFixture f(client, settings);
        QDir().mkpath("screenshots");
        auto shot = [&](const QString& name) {
            QCoreApplication::processEvents();
            QVERIFY(f.form->grab().save("screenshots/workflow_" + name + suffix + ".png"));
        };
        shot("0_start");
        f.acquire(ExampleObject());
        shot("1_format");
        f.click("LbSpCreation");
        f.markPoints(kSevenPoints);
        shot("2_marking");
        f.click("LblStopMarquage");
        QCOMPARE(f.state.CurrentStep, 3);
        shot("3_editing");
        f.click("LblOKcourbe");
        shot("4_times");
        f.click("LblEtapeApres");
        shot("5_parameters");
        f.click("LblEtapeApres");
        shot("6_clipboard");
        QCOMPARE(f.state.CurrentStep, 6);
    }

    void allOverAgainReturnsToTheStartScreen_data()
    {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= 6; ++step)
            QTest::newRow(qPrintable(QString("from step %1").arg(step))) << step;
    }

    void allOverAgainReturnsToTheStartScreen()
    {
        QFETCH(int, step);
        AppFixture f;
        f.acquire(ExampleObject());
        if (step >= 2) f.click("LbSpCreation");
        if (step >= 3) f.setCurve(kFourPoints);
        for (int s = 4; s <= step; ++s) f.click("LblEtapeApres");
        QCOMPARE(f.state.CurrentStep, step);
        f.click("LblRefaireTout");
        QCOMPARE(f.state.CurrentStep, 0);
        QVERIFY(f.visible("LbSpChargerObjetPte"));
        for (const char* name : {"ImgDessin", "RdgChoixEcran", "LbSpCreation", "PnRefaire",
                                 "GbxParaSurQuoi", "LbSpNvlObjet", "LbSpTransfertSeul"})
            QVERIFY2(!f.visible(name), name);
    }
};

QTEST_MAIN(TestWorkflow)
#include "test_workflow.moc"
