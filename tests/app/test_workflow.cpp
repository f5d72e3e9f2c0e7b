/*
 * Drives the whole application through its six steps the way a person would, then checks the
 * shared state, the text stores, the dialogs and what is visible. Each test builds its own
 * AppFixture, so nothing carries over between tests. The usual path is acquire() to step 1, a
 * click on LbSpCreation to step 2, setCurve() to step 3, LblOKcourbe to step 4, then LblEtapeApres
 * to steps 5 and 6. Some tests write straight into f.state between clicks to set up a case. The
 * replies to dialogs must be put in f.dialogs.answers before the click that asks.
 */
#include "app_fixture.h"
#include "parameters.h"
#include "example_object.h"
#include "messages.h"
#include "widgets/point_chooser.h"
#include "steps/time_panel.h"

#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSlider>

using namespace tramoline;
using namespace tramoline::test;

namespace {

// Two joined curve parts of four points each, with the fourth point shared: 4 + 3 = 7. With 20 key
// points per part this gives 2 * 20 + 1 = 41 key points, the count several tests below rely on.
const QList<QPoint> kSevenPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300},
                                    {400, 450}, {550, 450}, {600, 300}};
// The first part of kSevenPoints alone, so a single curve part. With 19 key points per part it
// gives 19 + 1 = 20.
const QList<QPoint> kFourPoints = {{100, 300}, {150, 150}, {300, 150}, {350, 300}};

// What a person sees of every named control of the main and second windows: shown, enabled,
// its text, check state, value and colour.
using ControlRecord = QMap<QString, QString>;

// Turns the screen into plain text keyed by object name, so that two moments of a run can be
// compared without knowing the widgets. The map holds one entry per name: if two widgets share a
// name, the later one in the list replaces the earlier.
ControlRecord recordControls(const AppFixture& f)
{
    // Pending layout, show and repaint events are handled first; otherwise the record could catch
    // a window halfway through a step change.
    QCoreApplication::processEvents();
    ControlRecord r;
    QList<QWidget*> widgets = f.form->findChildren<QWidget*>();
    // The second window may not exist, so the pointer is tested. Its widgets come after those of
    // the main window.
    if (f.form->Fparametres) widgets << f.form->Fparametres->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        // Unnamed widgets cannot be matched between two records, and names starting with qt_
        // belong to Qt's own inner widgets.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        // A hidden control shows nothing; what it holds is seen once it is shown.
        if (!w->isVisible()) {
            r.insert(name, QStringLiteral("hidden"));
            continue;
        }
        // The casts below are independent, not a chain of alternatives: a widget gets the part of
        // every type it matches. A visible control therefore has at least its enabled state and
        // its colour in the record, and the value is never empty.
        QString v = w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled");
        if (auto* l = qobject_cast<QLabel*>(w)) v += " text=" + l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            v += QStringLiteral(" text=%1 checked=%2").arg(b->text()).arg(b->isChecked());
        if (auto* e = qobject_cast<QLineEdit*>(w)) v += " text=" + e->text();
        if (auto* g = qobject_cast<RadioGroup*>(w))
            v += QStringLiteral(" item=%1").arg(g->itemIndex());
        if (auto* sl = qobject_cast<QSlider*>(w))
            v += QStringLiteral(" %1..%2 at %3")
                     .arg(sl->minimum())
                     .arg(sl->maximum())
                     .arg(sl->value());
        if (auto* m = qobject_cast<ColourMark*>(w))
            v += " mark=" + m->fill().name() + "/" + m->border().name();
        // foregroundRole() names the palette entry the widget draws its text with, so a change of
        // text colour alone already makes two records differ.
        v += " palette=" + w->palette().color(w->foregroundRole()).name();
        r.insert(name, v);
    }
    return r;
}

// The differences between two records, one line per control.
QStringList recordDifferences(const ControlRecord& first, const ControlRecord& again)
{
    QStringList out;
    for (auto it = first.begin(); it != first.end(); ++it)
        if (again.value(it.key()) != it.value())
            out << it.key() + ": " + it.value() + "  /  " + again.value(it.key());
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row and reads the row
// with QFETCH.
class TestWorkflow : public QObject {
    Q_OBJECT
private slots:
    void startScreenShowsOnlyTheAcquisitionButton()
    {
        AppFixture f;
        QVERIFY(f.visible("LbSpChargerObjetPte"));
        // Every other control of the client area is hidden, whatever it is.
        QWidget* client = f.form->Client;
        // Direct children are enough, since a hidden parent hides what it contains. isVisibleTo()
        // answers relative to the form, so the result does not depend on the form itself being on
        // screen.
        for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->objectName() != "LbSpChargerObjetPte")
                QVERIFY2(!w->isVisibleTo(f.form.get()), qPrintable(w->objectName()));
        QCOMPARE(f.form->windowTitle(), QString::fromUtf8(" Courbe de Bézier pour objet PTE"));
    }

    void languageFromTheSettingsAndTheMenu()
    {
        // The third fixture argument is the content of the settings file, in place before the form
        // starts, so this checks reading the language at start-up and not switching to it.
        AppFixture f(QSize(1550, 990), "[parametres]\r\nLangue=1\r\n");
        QCOMPARE(f.state.Language, 1);
        QCOMPARE(f.form->windowTitle(), "  Bezier curve for PTE object");
        QCOMPARE(f.form->LbSpChargerObjetPte->text(),
                 "After copying the PTE object into the clipboard, click here");
        QVERIFY(f.form->English->isChecked());
        // Triggering a lone checkable action would toggle it off, which is why the check mark is
        // tested again here and not only the language.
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
        // First a refusal, then an acceptance. close() returns false when the window refuses to
        // close, and the settings file must not exist after that: it is written only on a real
        // exit.
        f.dialogs.answers = {false};
        QVERIFY(!f.form->close());
        QVERIFY(!QFile::exists(f.form->settingsPath()));
        // Set between the two attempts, so that one test sees the question in both languages and
        // then finds the new value in the written file.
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

    // Going back to step 1 does not by itself lose the points; what counts is the format in force
    // when LbSpCreation is clicked. The same format keeps the 7 points, another one rebuilds the
    // work area and clears them.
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
        // Choosing the format only prepares the change; the points and the size are checked after
        // the click on LbSpCreation. The new area is 1008 x 756, which is exactly 4/3.
        f.form->RdgChoixEcran->setItemIndex(3);  // 4/3
        f.click("LbSpCreation");
        QCOMPARE(f.state.ControlPointCount, 0);
        QCOMPARE(f.state.WorkAreaWidth, 1008);
        QCOMPARE(f.state.WorkAreaHeight, 756);
        QCOMPARE(f.stores.LbxCollecter[4], QString("taille : /1008x756\\"));
    }

    // Key points are parts * perPart + 1: two parts of 30 give 61, one part of 19 gives 20. The
    // delay of the second row is 5500 div 20 = 275. For the first row 5500 div 61 would be 90, but
    // 100 is expected.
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
        // The value 30 also selects the two-part curve; any other value gets the four points. A
        // new row must keep its key point count in line with that.
        f.setCurve(perPart == 30 ? kSevenPoints : kFourPoints, perPart);
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(f.state.KeyPointCount, keyPoints);
        QCOMPARE(int(f.state.KeyPointTimes.size()), keyPoints);
        // The first key point takes the time given to ExampleObject, 1500, and not the common
        // delay. The parentheses around the std::array are needed because the macro would
        // otherwise split it at its comma.
        QCOMPARE(f.state.KeyPointTimes[0], (std::array<int, 2>{1500, 1500}));
        for (int i = 1; i < keyPoints; ++i)
            QCOMPARE(f.state.KeyPointTimes[i], (std::array<int, 2>{delay, delay}));
        // The range runs from key point 1 to the last index, so 61 key points give (1,60). Point 0
        // is left out because it has its own line above.
        QCOMPARE(f.stores.LbxColTemps,
                 QStringList({"=== Etape 4 le temps ===", "temps 1er point: (1500)",
                              QString("début/fin : (1,%1) choix temps +0").arg(keyPoints - 1),
                              QString("temps : (%1/%1)  vitesse : -0").arg(delay)}));
        const QStringList& c = f.stores.LbxCollecter;
        QCOMPARE(c[6], "=== Etape 2 et 3 ===");
        QCOMPARE(c.last(), "Fermer la courbe : non");
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    // Confirming an unchanged curve a second time must not recompute the times and must not ask
    // anything.
    void backFromTimesAndConfirmAgainKeepsTimes()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kSevenPoints);
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        // A value no calculation here would give, placed in one key point: if the times were made
        // anew, 777 would be lost.
        f.state.KeyPointTimes[5] = {777, 777};
        const int collected = int(f.stores.LbxCollecter.size());
        f.click("LblEtapeAvant");  // 4 -> 3
        QCOMPARE(f.state.CurrentStep, 3);
        // Going back to step 3 cuts the collected text to its first six lines, while the times
        // stay, listed one line per key point: 41 lines for 2 * 20 + 1. Confirming again must then
        // bring the text back to the same length, without doubled lines.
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
        // Refusing leaves the user in step 3 with nothing thrown away, so the same click can ask
        // again below and be accepted. The text must name the old count, 41, not the new 51.
        f.dialogs.answers = {false};
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.dialogs.shown.size(), 1);
        QCOMPARE(f.dialogs.shown[0].kind, UserDialogs::Kind::WarningOkCancel);
        QCOMPARE(
            f.dialogs.lastText(),
            QString::fromUtf8("La courbe avait 41 points, si vous changez ça,\r les paramètres "
                              "déjà introduits (temps...) seront annulés."));
        f.dialogs.answers = {true};
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        // There is one entry per key point, so index 50 is the last of 51.
        QCOMPARE(int(f.state.KeyPointTimes.size()), 51);
        QCOMPARE(f.state.KeyPointTimes[50][0], 107);  // 5500 div 51
        // The old records went with the old times.
        QCOMPARE(f.state.Times.TimeRecordCount, 0);
        QCOMPARE(f.form->PnlLePoint->LblQpara->text(), QString("0"));
    }

    // Ranges saved for the old times are gone from the parameter section the new times start:
    // step 5 neither counts them nor offers to cancel them.
    void newTimesDropTheSavedRangesCount()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.setCurve(kSevenPoints);
        f.click("LblOKcourbe");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 5);
        // Written straight into the state while in step 5, so that there is something to lose when
        // the curve changes.
        f.state.Parameters.RangeRecordCount = 4;  // as after four saved ranges
        f.click("LblEtapeAvant");
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 3);
        f.state.KeyPointsPerPart[1] = 30;
        RecountKeyPoints(f.state);
        // The key point count goes from 41 to 51, so confirming asks, and the acceptance must be
        // ready before the click.
        f.dialogs.answers = {true};
        f.click("LblOKcourbe");
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 5);
        // Only the header may remain in the parameter text. With no saved range left there is
        // nothing to cancel, hence the disabled button checked below.
        QCOMPARE(f.stores.LbxColParametres, Step5Header());
        QCOMPARE(f.state.Parameters.RangeRecordCount, 0);
        QCOMPARE(f.form->PnlLePoint->LblQpara->text(), QString("0"));
        QVERIFY(!f.form->PnlLePoint->LblParaAnnuleTout->isEnabled());
    }

    // The counterpart of changedCountAsksWithTheOldCount(): the same change from 41 to 51 key
    // points, but with TimesMatchCurve at 0 no question comes. The record count must be reset on
    // this path too, not only after an accepted dialog.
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

    // The single "next" control must do the same as the confirming control of the current step.
    // The walk starts in step 3, where setCurve() leaves the application.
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
        // The Qt Test macros return from the lambda and not from the test, so the lambda must
        // return void, and after a failure the calls that follow still run.
        auto checkNoOverlap = [&](int step) {
            QCOMPARE(f.state.CurrentStep, step);
            // Which of the listed controls are shown depends on the step, so the list is filtered
            // each time. geometry() is relative to the parent: a name added here has to be a
            // direct child of the client area, or the comparisons mean nothing.
            QList<QWidget*> shown;
            for (const char* name :
                 {"PnlDockAideOrg", "PnlDockOrgExtras", "ChBxTangenteAuPoint", "LblAngletangente",
                  "LbSpTransfertSeul", "LbSpNvlObjet", "LblTempsMiniVueFinal", "GbxInfoParaPoint",
                  "PnlDockParasOrg", "PnMessages", "PnlDockOKtoutOrg", "PnlDockOrgEtapes",
                  "PnlDockFondOrg", "PnlDockAffichageOrg"})
                if (f.visible(name)) shown << f.find(name);
            // Makes sure at least one listed control is shown; with an empty list the loops below
            // would pass without checking anything.
            QVERIFY(f.visible("ChBxTangenteAuPoint"));
            for (QWidget* w : shown)  // and none runs off the client area
                QVERIFY2(QRect(QPoint(0, 0), client).contains(w->geometry()),
                         qPrintable(QString("step %1: %2").arg(step).arg(w->objectName())));
            // Each pair is compared once. Touching controls are allowed: one covering x 0 to 99
            // and the next starting at 100 do not intersect.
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
        // Step 5 is checked again after step 6, since going back must also restore its layout.
        f.click("LblEtapeAvant");
        checkNoOverlap(5);
    }

    void storeViewerShowsTheChosenListAsItIsNow()
    {
        AppFixture f;
        TFparametres* viewer = f.form->Fparametres;
        // The model is fetched once and used throughout, so the viewer must update it in place and
        // not exchange it for another.
        const QAbstractItemModel* shown = viewer->list("LbxColTemps")->model();
        f.stores.LbxColTemps = {"a", "b"};
        viewer->refreshStore("LbxColTemps");  // not chosen: left for later
        QCOMPARE(shown->rowCount(), 0);
        viewer->selectStore("LbxColTemps");
        QCOMPARE(shown->rowCount(), 2);
        f.stores.LbxColTemps << "c";
        viewer->refreshStore("LbxColTemps");
        QCOMPARE(shown->index(2, 0).data().toString(), QString("c"));
        {
            // The batch ends with this block, when its destructor runs. Inside it the change is
            // announced but the view still has 3 rows; the fourth appears only after the closing
            // brace.
            StoreBatch batch(f.form->notifier());
            f.stores.LbxColTemps << "d";
            f.form->notifier().changed("LbxColTemps");
            QCOMPARE(shown->rowCount(), 3);  // held until the batch ends
        }
        QCOMPARE(shown->rowCount(), 4);
        viewer->selectStore("LbxCollecter");
        // isHidden() tells whether the list itself was hidden, even if the viewer window is not on
        // screen; isVisible() would be false in both cases.
        QVERIFY(viewer->list("LbxColTemps")->isHidden());
    }

    void screenshotsOfTheSteps_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QSize>("client");
        const QByteArray english("[parametres]\r\nLangue=1\r\n");
        // Empty settings start the program in French. The suffix goes into the file name and must
        // differ from row to row, or one row would overwrite the pictures of another.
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
        // Events are handled before the grab, so that the picture shows the finished step. The
        // names start with the step number, which keeps the files in order.
        auto shot = [&](const QString& name) {
            QCoreApplication::processEvents();
            QVERIFY(SaveShot(f.form->grab(), "workflow_" + name + suffix));
        };
        shot("0_start");
        f.acquire(ExampleObject());
        shot("1_format");
        f.click("LbSpCreation");
        // markPoints() leaves the marking open, so step 2 can be pictured with its markers; the
        // click on LblStopMarquage further down is what leads to step 3.
        f.markPoints(kSevenPoints);
        shot("2_marking");
        // What the work area shows: its background in the corner, a marker at every marked
        // point, and the same pixels in the window where the work area lies.
        WorkArea* area = f.form->ImgDessin;
        const QImage drawn = area->grab().toImage();
        // The corner at 3,3 lies far from all seven points and so shows the bare background.
        const QColor background = drawn.pixelColor(3, 3);
        for (const QPoint& p : kSevenPoints)
            QVERIFY2(drawn.pixelColor(p) != background,
                     qPrintable(QString("no marker at %1,%2").arg(p.x()).arg(p.y())));
        const QImage window = f.form->grab().toImage();
        // Moves from work area to window coordinates. pixelColor() counts image pixels while the
        // points are widget coordinates, so the two agree at a device pixel ratio of 1.
        const QPoint origin = area->mapTo(f.form.get(), QPoint(0, 0));
        for (const QPoint& p : kSevenPoints + QList<QPoint>{{3, 3}})
            QCOMPARE(window.pixelColor(origin + p), drawn.pixelColor(p));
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

    // Starting over brings back what a first run shows, step by step: "Tout recommencer" from
    // step 6, "Refaire la courbe" after going back to step 3, and a new object in step 6.
    void startingOverShowsWhatAFirstRunShows_data()
    {
        QTest::addColumn<QString>("how");
        // The row value is the object name of the control to click, and it also selects the branch
        // of the test.
        QTest::newRow("Tout recommencer") << "LblRefaireTout";
        QTest::newRow("Refaire la courbe") << "LblRefairePoints";
        QTest::newRow("new object") << "LbSpNvlObjet";
    }
    void startingOverShowsWhatAFirstRunShows()
    {
        QFETCH(QString, how);
        AppFixture f;
        QMap<QString, ControlRecord> first;
        // Walks from `from` to step 6, recording after each step into `into`.
        const auto walk = [&](const QString& from, QMap<QString, ControlRecord>& into) {
            const QStringList steps{"0", "1", "2", "2 marked", "3", "3 selected", "4", "5", "6"};
            for (qsizetype i = steps.indexOf(from); i < steps.size(); ++i) {
                const QString& step = steps[i];
                if (step == "1") f.acquire(ExampleObject());
                if (step == "2") f.click("LbSpCreation");
                if (step == "2 marked") f.markPoints(kSevenPoints);
                if (step == "3") f.click("LblStopMarquage");
                if (step == "3 selected") {
                    // mouseClick() sends only a press and a release, so the pointer is moved there
                    // first, as with a real mouse.
                    QTest::mouseMove(f.form->ImgDessin, kSevenPoints[3]);
                    QTest::mouseClick(f.form->ImgDessin, Qt::LeftButton, {}, kSevenPoints[3]);
                }
                if (step == "4") f.click("LblOKcourbe");
                if (step == "5" || step == "6") f.click("LblEtapeApres");
                into.insert(step, recordControls(f));
            }
        };
        walk("0", first);
        QCOMPARE(f.state.CurrentStep, 6);
        // The rest of a full run: back to step 4 for a time tool, to step 3 to leave a point
        // selected, and on to step 6 again.
        f.click("LblEtapeAvant");
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 4);
        f.click("LblChoixTemps");
        f.click("LblVitConstante");
        f.click("LblVarSave");
        // Proves that the time tool has left its mark on the colour. If it were still white, the
        // comparison at the end could not tell whether starting over resets it.
        QVERIFY(f.form->times->ShpTemoinColour() != QColor(Qt::white));
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 3);
        QTest::mouseMove(f.form->ImgDessin, kSevenPoints[6]);
        QTest::mouseClick(f.form->ImgDessin, Qt::LeftButton, {}, kSevenPoints[6]);
        QTest::mouseMove(f.form->ImgDessin, kSevenPoints[3]);
        QTest::mouseClick(f.form->ImgDessin, Qt::LeftButton, {}, kSevenPoints[3]);
        f.click("LblOKcourbe");
        f.click("LblEtapeApres");
        f.click("LblEtapeApres");
        QCOMPARE(f.state.CurrentStep, 6);
        QMap<QString, ControlRecord> again;
        // Each way of starting over lands at a different place, so each records its first screen
        // itself and then walks the rest: step 0 for everything, step 2 for the curve, step 6 for
        // a new object, where no walk is needed.
        if (how == "LblRefaireTout") {
            f.click(how);
            again.insert("0", recordControls(f));
            walk("1", again);
        } else if (how == "LblRefairePoints") {
            // Three clicks, for 6 to 5, 5 to 4 and 4 to 3.
            for (int step = 6; step > 3; --step) f.click("LblEtapeAvant");
            QCOMPARE(f.state.CurrentStep, 3);
            QTest::mouseMove(f.form->ImgDessin, kSevenPoints[6]);
            QTest::mouseClick(f.form->ImgDessin, Qt::LeftButton, {}, kSevenPoints[6]);
            QVERIFY(f.visible("EdtpcX"));  // a point selected when the curve is redone
            f.click(how);
            // The one thing it shows otherwise: it can be undone, until the first mark.
            QVERIFY(f.form->history()->canUndo());
            again.insert("2", recordControls(f));
            walk("2 marked", again);
        } else {
            f.setClipboard(ExampleObject());
            f.click(how);
            QCOMPARE(f.state.InfoMessage, msg::NewObjectInfo);  // accepted
            ControlRecord r = recordControls(f);
            // The one thing a new object says otherwise: the object is on the clipboard.
            r.insert("LbInfos", first["6"].value("LbInfos"));
            again.insert("6", r);
        }
        // "Refaire la courbe" with the same number of key points, and a new object, keep the
        // times of the full run (and the kind of their last setting): only those may differ.
        const QStringList keptTimes{"LblQpara", "LblTempsPointActuel", "LblTempsTotalVue",
                                    "LblTempsMiniVueFinal", "ShpTemoin",
                                    // the preview runs the course at those times
                                    "LblPreviewTime", "TbPreviewTime"};
        QStringList differences;
        for (auto it = again.begin(); it != again.end(); ++it)
            for (const QString& d : recordDifferences(first[it.key()], it.value())) {
                // The part before the first colon is the control name, as recordDifferences()
                // writes it; colons further on, inside the texts, do not matter.
                const QString name = d.section(':', 0, 0);
                if (how == "LblRefairePoints" && it.key() == "2" && name == "LblAnnulerEdition")
                    continue;
                // Starting everything over gets no allowance: there even the time controls must
                // match the first run.
                if (how == "LblRefaireTout" || !keptTimes.contains(name))
                    differences << "step " + it.key() + ", " + d;
            }
        // All differences are printed before the check, because a failing QVERIFY would show only
        // its expression.
        for (const QString& d : differences) qWarning("%s", qPrintable(d));
        QVERIFY(differences.isEmpty());
    }

    // Markers and curve at the very edges of the work area: the window around it is left as
    // it was, nothing is drawn outside the work area.
    void nothingIsDrawnOutsideTheWorkArea()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        WorkArea* area = f.form->ImgDessin;
        const int w = area->width();
        const int h = area->height();
        // The picture before marking must show a settled window, or late repaints would be counted
        // as drawing outside the area.
        QCoreApplication::processEvents();
        const QImage before = f.form->grab().toImage();
        // The four corner pixels. The last column and row are w - 1 and h - 1, so a marker centred
        // there would reach beyond the area if it were not clipped.
        f.markPoints({{0, h - 1}, {0, 0}, {w - 1, 0}, {w - 1, h - 1}});
        // All four marks must have been accepted; with no markers the edge comparison would prove
        // nothing.
        QCOMPARE(f.state.ControlPointCount, 4);
        QCoreApplication::processEvents();
        const QImage after = f.form->grab().toImage();
        const QRect inside(area->mapTo(f.form.get(), QPoint(0, 0)), area->size());
        // A frame 4 pixels wide around the work area, cut to the picture so that no pixel is read
        // outside it.
        const QRect band = inside.adjusted(-4, -4, 4, 4).intersected(after.rect());
        int differing = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (!inside.contains(x, y) && before.pixel(x, y) != after.pixel(x, y)) ++differing;
        QCOMPARE(differing, 0);
        // The markers themselves are there, inside.
        const QImage drawn = area->grab().toImage();
        // QRect::right() is left + width - 1, so both sides read the same screen pixel. One
        // changed corner is enough: this only shows that the drawing took place.
        QVERIFY(drawn.pixel(w - 1, h - 1) != before.pixel(inside.right(), inside.bottom()) ||
                drawn.pixel(0, 0) != before.pixel(inside.left(), inside.top()));
    }

    void allOverAgainReturnsToTheStartScreen_data()
    {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= 6; ++step)
            QTest::newRow(qPrintable(QString("from step %1").arg(step))) << step;
    }

    // Goes just far enough to reach the wanted step. For steps 1 to 3 the loop does not run; for
    // step 5 it clicks twice, 3 to 4 and 4 to 5.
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
        // These controls come from different steps, so whichever step was left, none of its listed
        // controls may remain on the start screen.
        for (const char* name : {"ImgDessin", "RdgChoixEcran", "LbSpCreation", "PnRefaire",
                                 "GbxParaSurQuoi", "LbSpNvlObjet", "LbSpTransfertSeul"})
            QVERIFY2(!f.visible(name), name);
    }
};

// Provides main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestWorkflow)
#include "test_workflow.moc"
