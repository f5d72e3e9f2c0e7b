// Undo and redo of the curve edits on the real window, and Escape.

#include "app_fixture.h"
#include "example_object.h"

#include "edit_history.h"
#include "messages.h"
#include "output_object.h"
#include "snapshot.h"
#include "steps/parameter_panel.h"
#include "widgets/point_chooser.h"
#include "steps/curve_editor.h"
#include "widgets/widgets.h"
#include "widgets/work_area.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

using namespace tramoline;
using namespace tramoline::test;

namespace {

const QList<QPoint> kSeven{{100, 300}, {200, 150}, {300, 100}, {400, 300},
                           {500, 450}, {600, 450}, {700, 300}};

// What a stage of the editing is: the control points with their kinds, the closing and the
// frame.
QString Stage(const AppFixture& f)
{
    const WorkingState& s = f.state;
    QStringList out;
    for (int i = 0; i < s.ControlPointCount; ++i)
        out << QStringLiteral("%1,%2/%3")
                   .arg(s.ControlPoints[i].X)
                   .arg(s.ControlPoints[i].Y)
                   .arg(s.ControlPointKinds[std::size_t(i)]);
    out << QStringLiteral("closed %1").arg(s.CurveClosed);
    out << QStringLiteral("frame %1 %2,%3 %4,%5")
               .arg(s.FramePresent)
               .arg(s.FrameLeft)
               .arg(s.FrameTop)
               .arg(s.FrameRight)
               .arg(s.FrameBottom);
    return out.join(' ');
}

// What the panel of step 3 shows of the frame and the points, and the message.
QString Panel(const AppFixture& f)
{
    QStringList out;
    for (const char* name : {"PnlCadre", "PnlEffacerCadre", "RdgCadreOuPoints", "PnlVoir",
                             "RdgActionsTangentes", "PnlRetourPC", "ChBxFermerCourbe"})
        if (f.visible(name)) out << name;
    if (f.visible("RdgCadreOuPoints"))
        out << QStringLiteral("on %1").arg(f.find<RadioGroup>("RdgCadreOuPoints")->itemIndex());
    out << QStringLiteral("display %1").arg(f.find<RadioGroup>("RdgModeAff")->itemIndex());
    out << QStringLiteral("percent %1").arg(f.find<QCheckBox>("ChbxAffichePc")->isChecked());
    out << QStringLiteral("message %1").arg(f.state.InfoMessage);
    return out.join(' ');
}

void Hover(QWidget* area, QPoint p)
{
    QTest::mouseMove(area, p + QPoint(1, 1));
    QTest::mouseMove(area, p);
}

void Drag(QWidget* area, QPoint from, QPoint to)
{
    Hover(area, from);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, (from + to) / 2);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

void Key(const AppFixture& f, int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(f.form.get(), Qt::Key(key), modifiers);
}

void ToStep2(AppFixture& f)
{
    f.acquire(ExampleObject());
    f.click("LbSpCreation");
    QCOMPARE(f.state.CurrentStep, 2);
}

// Undoes back to the first stage and redoes to the last, comparing every stage on the way.
void WalkBackAndForth(AppFixture& f, const QStringList& stages, bool withKeys)
{
    for (int i = int(stages.size()) - 2; i >= 0; --i) {
        if (withKeys)
            Key(f, Qt::Key_Z, Qt::ControlModifier);
        else
            f.click("LblAnnulerEdition");
        QCOMPARE(Stage(f), stages[i]);
    }
    QVERIFY(!f.form->history()->canUndo());
    QVERIFY(!f.find("LblAnnulerEdition")->isEnabled());
    for (int i = 1; i < int(stages.size()); ++i) {
        if (withKeys)
            Key(f, i % 2 ? Qt::Key_Y : Qt::Key_Z,
                i % 2 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        else
            f.click("LblRetablirEdition");
        QCOMPARE(Stage(f), stages[i]);
    }
    QVERIFY(!f.form->history()->canRedo());
}

// A full run to step 6 with a time setting and a parameter range saved, so that a wipe has
// something of every step to lose.
void RunToStepSix(AppFixture& f, bool closed = false)
{
    ToStep2(f);
    f.markPoints(kSeven);
    f.click("LblStopMarquage");
    if (closed) {
        QCheckBox* box = f.find<QCheckBox>("ChBxFermerCourbe");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QVERIFY(f.state.CurveClosed);
    }
    f.click("LblOKcourbe");
    QCOMPARE(f.state.CurrentStep, 4);
    f.click("LblChoixTemps");
    f.click("LblVitConstante");
    f.click("LblVarSave");
    f.click("LblParaFini");
    QCOMPARE(f.state.CurrentStep, 5);
    TrackBar* track = f.form->PnlLePoint->TbMontrePoint;
    track->setPosition(2);
    f.click("LblVarDep");
    track->setPosition(30);
    f.click("LblVarFin");
    QCheckBox* opacity = f.form->parameters->ChbxOpacite;
    QTest::mouseClick(opacity, Qt::LeftButton, {}, QPoint(6, opacity->height() / 2));
    QVERIFY(opacity->isChecked());
    f.find<QLineEdit>("EdtOpaFin")->setText("40");
    f.click("LblVarSave");
    QVERIFY(!f.stores.LbxColParametres.isEmpty());
    f.click("LblParaFini");
    QCOMPARE(f.state.CurrentStep, 6);
}

}  // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void marksAreUndoneOneByOne_data()
    {
        QTest::addColumn<bool>("withKeys");
        QTest::newRow("keys") << true;
        QTest::newRow("buttons") << false;
    }
    void marksAreUndoneOneByOne()
    {
        QFETCH(bool, withKeys);
        AppFixture g;
        ToStep2(g);
        QVERIFY(g.visible("LblAnnulerEdition"));
        // A stage after every mark.
        QStringList stages{Stage(g)};
        for (const QPoint& p : kSeven.mid(0, 5)) {
            g.markPoints({p});
            stages << Stage(g);
        }
        QCOMPARE(g.state.ControlPointCount, 5);
        WalkBackAndForth(g, stages, withKeys);
        QCOMPARE(g.state.CurrentStep, 2);
    }

    void editsOfStep3AreUndoneGestureByGesture()
    {
        AppFixture f;
        ToStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QCOMPARE(f.state.CurrentStep, 3);
        WorkArea* area = f.form->ImgDessin;
        const int marks = f.form->history()->count();
        QCOMPARE(marks, int(kSeven.size()));
        QStringList stages{Stage(f)};

        // A whole drag of a point is one command.
        Drag(area, kSeven[3], kSeven[3] + QPoint(40, -30));
        stages << Stage(f);
        // A drag of a handle.
        Drag(area, kSeven[1], kSeven[1] + QPoint(-20, 25));
        stages << Stage(f);
        // The curve closed.
        auto* close = f.find<QCheckBox>("ChBxFermerCourbe");
        QTest::mouseClick(close, Qt::LeftButton, {}, QPoint(6, close->height() / 2));
        QVERIFY(f.state.CurveClosed);
        stages << Stage(f);
        // A point typed in percent.
        Hover(area, {f.state.ControlPoints[0].X, f.state.ControlPoints[0].Y});
        QTest::mouseClick(area, Qt::LeftButton, {},
                          {f.state.ControlPoints[0].X, f.state.ControlPoints[0].Y});
        QCOMPARE(f.state.SelectedControlPoint, 0);
        f.find<QLineEdit>("EdtpcX")->setText("-50");
        f.find<QLineEdit>("EdtpcY")->setText("20");
        f.click("LbtValidePC");
        stages << Stage(f);
        // A frame drawn with the rubber band, then cleared.
        f.click("LblCadre");
        Drag(area, {150, 120}, {650, 500});
        QVERIFY(f.state.FramePresent);
        stages << Stage(f);
        f.click("LblEffacerCadre");
        QVERIFY(!f.state.FramePresent);
        stages << Stage(f);
        QCOMPARE(stages.size(), 7);
        QCOMPARE(stages.removeDuplicates(), 0);  // every gesture changed something

        // One command per gesture; the click that selected a point made none.
        QCOMPARE(f.form->history()->count() - marks, 6);
        WalkBackAndForth(f, stages, true);
        // The marks of step 2 are not undone from step 3.
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.state.ControlPointCount, int(kSeven.size()));
    }

    void confirmingTheCurveEndsItsHistory()
    {
        AppFixture f;
        ToStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        Drag(f.form->ImgDessin, kSeven[3], kSeven[3] + QPoint(40, -30));
        QVERIFY(f.form->history()->canUndo());
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QVERIFY(!f.visible("LblAnnulerEdition"));
        QVERIFY(!f.form->history()->canUndo());
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 3);
        QVERIFY(f.visible("LblAnnulerEdition"));
        // Only the click back can be undone, into step 4 again; not the drag.
        const QString before = Stage(f);
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(Stage(f), before);
        QVERIFY(!f.form->history()->canUndo());
    }

    void escapeStopsTheMarkingOrLeavesTheFrame()
    {
        AppFixture f;
        ToStep2(f);
        f.markPoints(kSeven);
        Key(f, Qt::Key_Escape);
        QCOMPARE(f.state.CurrentStep, 3);  // as "Arrêter le marquage"

        // "Mettre un cadre" without drawing one: Escape goes back to the points.
        f.click("LblCadre");
        QVERIFY(f.state.FrameDrawing);
        QCOMPARE(f.state.InfoMessage, msg::FrameInfo);
        Key(f, Qt::Key_Escape);
        QVERIFY(!f.state.FrameDrawing);
        QVERIFY(!f.state.FramePresent);
        QCOMPARE(f.state.InfoMessage, msg::Step3Info);
        QVERIFY(f.visible("LblCadre"));
        QVERIFY(f.visible("ChBxFermerCourbe"));

        // A frame drawn: Escape keeps it and goes back to the points.
        f.click("LblCadre");
        Drag(f.form->ImgDessin, {150, 120}, {650, 500});
        QVERIFY(f.state.FramePresent && f.state.FrameEditing);
        const QString framed = Stage(f);
        Key(f, Qt::Key_Escape);
        QVERIFY(!f.state.FrameEditing);
        QVERIFY(f.state.FramePresent);
        QCOMPARE(Stage(f), framed);
        QCOMPARE(f.state.InfoMessage, msg::Step3Info);
        // Nothing left to leave: Escape does nothing.
        Key(f, Qt::Key_Escape);
        QCOMPARE(Stage(f), framed);
        QCOMPARE(f.state.CurrentStep, 3);
    }

    // After a full run, clicks that wipe it, then Ctrl+Z: the work and the windows come back
    // as the last run of clicks found them, pixel for pixel (a run of "Etape précédente" as a
    // whole, any other click alone), and going on to step 6 gives the same output object,
    // byte for byte.
    void wipeUndoneAfterAFullRun_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("stepAfter");
        QTest::addColumn<bool>("secondWindow");  // the groups in the second window
        QTest::addColumn<bool>("closed");        // the curve closed before "OK"
        QTest::addColumn<QString>("storeShown");  // a store list first shown before Ctrl+Z
        const QStringList back5(5, "LblEtapeAvant");
        QTest::newRow("Tout recommencer") << QStringList{"LblRefaireTout"} << 0 << false << false << QString();
        QTest::newRow("back to step 3, Refaire la courbe")
            << QStringList{"LblEtapeAvant", "LblEtapeAvant", "LblEtapeAvant", "LblRefairePoints"}
            << 2 << false << false << QString();
        QTest::newRow("Etape précédente to the format choice") << back5 << 1 << false << false << QString();
        QTest::newRow("Etape précédente to the format choice, a closed curve")
            << back5 << 1 << false << true << QString();
        QTest::newRow("Etape précédente once")
            << QStringList{"LblEtapeAvant"} << 5 << false << false << QString();
        QTest::newRow("Tout recommencer, the groups in the second window")
            << QStringList{"LblRefaireTout"} << 0 << true << false << QString();
        QTest::newRow("Etape précédente to step 3, the groups in the second window")
            << QStringList(3, "LblEtapeAvant") << 3 << true << false << QString();
        // Its view is made then: the screen put back had none.
        QTest::newRow("Tout recommencer, a store list shown for the first time")
            << QStringList{"LblRefaireTout"} << 0 << true << false << QString("LbxCaillou");
    }

    void wipeUndoneAfterAFullRun()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, stepAfter);
        QFETCH(bool, secondWindow);
        QFETCH(bool, closed);
        QFETCH(QString, storeShown);
        AppFixture f;
        if (secondWindow) f.form->Parametres->trigger();
        RunToStepSix(f, closed);
        QCOMPARE(f.form->Fparametres->isVisible(), secondWindow);
        const QString output = f.clipboard();
        QCOMPARE(output, ClipboardText(f.state, f.stores));
        const auto screens = [&] {
            // Nothing under the mouse: a hovered control looks otherwise.
            QTest::mouseMove(f.form.get(), QPoint(1, 1));
            QList<QImage> shown{f.form->grab().toImage()};
            if (secondWindow) shown << f.form->Fparametres->grab().toImage();
            return shown;
        };
        std::unique_ptr<WorkSnapshot> found;
        QList<QImage> screen;
        bool undoWasOn = false;
        QWidget* undoButton = f.find<QWidget>("LblAnnulerEdition");
        for (qsizetype i = 0; i < clicks.size(); ++i) {
            const bool stepBack = clicks[i] == "LblEtapeAvant";
            if (i == 0 || !stepBack || clicks[i - 1] != "LblEtapeAvant") {
                found = std::make_unique<WorkSnapshot>(TakeSnapshot(f.state, f.stores));
                screen = screens();
                undoWasOn = undoButton->isEnabled();
            }
            f.click(clicks[i]);
        }
        QCOMPARE(f.state.CurrentStep, stepAfter);
        QVERIFY(!(TakeSnapshot(f.state, f.stores) == *found));
        if (!storeShown.isEmpty()) {
            f.form->Fparametres->PnlLbxSauve->show();
            f.form->Fparametres->selectStore(storeShown);
            QVERIFY(f.form->Fparametres->list(storeShown)->isVisible());
        }
        QVERIFY(f.form->history()->canUndo());

        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.CurrentStep, found->State.CurrentStep);
        QVERIFY(TakeSnapshot(f.state, f.stores) == *found);
        // The screen as it was, but for "Annuler": the run of steps back that it could undo
        // there was given up for the click after it.
        QVERIFY(!undoButton->isEnabled());
        undoButton->setEnabled(undoWasOn);
        const QList<QImage> after = screens();
        undoButton->setEnabled(false);
        for (qsizetype i = 0; i < screen.size(); ++i) {
            if (after[i] == screen[i]) continue;
            screen[i].save(QStringLiteral("/tmp/undo_before_%1.png").arg(i));
            after[i].save(QStringLiteral("/tmp/undo_after_%1.png").arg(i));
            QFAIL(i == 0 ? "the main window differs" : "the second window differs");
        }
        QVERIFY(!f.form->history()->canUndo());
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.CurrentStep, found->State.CurrentStep);

        if (f.state.CurrentStep == 3) {
            f.click("LblOKcourbe");
            f.click("LblParaFini");
            f.setClipboard(QString());
            f.click("LblParaFini");
            QCOMPARE(f.state.CurrentStep, 6);
            QCOMPARE(f.clipboard(), output);
        }
        QCOMPARE(f.state.CurrentStep, 6);
        f.setClipboard(QString());
        f.click("LbSpTransfertSeul");
        QCOMPARE(f.clipboard(), output);
        f.click("LblEtapeAvant");
        f.setClipboard(QString());
        f.click("LblParaFini");
        QCOMPARE(f.state.CurrentStep, 6);
        QCOMPARE(f.clipboard(), output);
    }

    // A change after clicks back ends their undo: Ctrl+Z and the action then bring back
    // nothing older, and the next wipe keeps the changed work.
    void aChangeEndsTheUndoOfAWipe_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a time saved") << "time";
        QTest::newRow("the language switched") << "language";
        QTest::newRow("the groups moved to the second window") << "groups";
        // Changes that no list and no gesture announce: the buttons follow the input itself.
        QTest::newRow("a first time typed") << "typed";
        QTest::newRow("the key points of every part") << "per part";
    }

    void aChangeEndsTheUndoOfAWipe()
    {
        QFETCH(QString, change);
        AppFixture f;
        RunToStepSix(f);
        f.click("LblEtapeAvant");
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 4);
        QAction* undo = f.form->history()->undoAction();
        QVERIFY(undo->isEnabled());
        if (change == "time") {
            f.click("LblChoixTemps");
            f.click("LblVitConstante");
            f.click("LblVarSave");
        } else if (change == "language") {
            f.form->English->trigger();
            QCOMPARE(f.state.Language, std::uint8_t(1));
        } else if (change == "typed") {
            auto* first = f.find<QLineEdit>("EdtTemps1st");
            first->setFocus();
            QTest::keyClick(first, Qt::Key_End);
            QTest::keyClicks(first, "7");
            QCoreApplication::processEvents();
        } else if (change == "per part") {
            f.click("LblEtapeAvant");
            QCOMPARE(f.state.CurrentStep, 3);
            QVERIFY(undo->isEnabled());
            f.click("LblTout");
            auto* perPart = f.find<QWidget>("TbrQPoints");
            perPart->setFocus();
            QTest::keyClick(perPart, Qt::Key_PageUp);
            QCoreApplication::processEvents();
        } else {
            f.form->Parametres->trigger();
            QVERIFY(f.form->Fparametres->isVisible());
        }
        QVERIFY(!f.form->history()->canUndo());
        QVERIFY(!undo->isEnabled());
        if (f.state.CurrentStep <= 3) QVERIFY(!f.find("LblAnnulerEdition")->isEnabled());
        const auto changed = std::make_unique<WorkSnapshot>(TakeSnapshot(f.state, f.stores));
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(TakeSnapshot(f.state, f.stores) == *changed);
        f.click("LblRefaireTout");
        QCOMPARE(f.state.CurrentStep, 0);
        QVERIFY(undo->isEnabled());
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.state.CurrentStep, change == "per part" ? 3 : 4);
        QVERIFY(TakeSnapshot(f.state, f.stores) == *changed);
    }

    // Ctrl+Z in a percent field that has nothing of its own to undo (it took the focus when
    // step 3 came back) undoes the curve edit; once the field was typed in, it undoes the
    // typing first.
    void ctrlZInAFieldWithNothingToUndo()
    {
        AppFixture f;
        ToStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        const QString marked = Stage(f);
        Drag(f.form->ImgDessin, kSeven[3], kSeven[3] + QPoint(40, -30));
        const QString dragged = Stage(f);
        QVERIFY(dragged != marked);
        auto* x = f.find<QLineEdit>("EdtpcX");
        x->setFocus();
        QVERIFY(!x->isUndoAvailable());
        QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Stage(f), marked);
        QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Stage(f), dragged);
        const QString text = x->text();
        QTest::keyClick(x, Qt::Key_5);
        QCOMPARE(x->text(), text + "5");
        QTest::keyClick(x, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(x->text(), text);
        QCOMPARE(Stage(f), dragged);

        // Typed and applied with Enter: the next Ctrl+Z there undoes the move.
        Hover(f.form->ImgDessin, kSeven[0]);
        QTest::mouseClick(f.form->ImgDessin, Qt::LeftButton, {}, kSeven[0]);
        QCOMPARE(f.state.SelectedControlPoint, 0);
        auto* y = f.find<QLineEdit>("EdtpcY");
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, "-40");
        QTest::keyClick(x, Qt::Key_Return);
        QVERIFY(y->hasFocus());
        y->selectAll();
        QTest::keyClicks(y, "30");
        QTest::keyClick(y, Qt::Key_Return);
        QVERIFY(Stage(f) != dragged);
        QTest::keyClick(y, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Stage(f), dragged);
    }

    // Undo and redo of a frame drawn and of a frame cleared show the panel as the gesture
    // found or left it: the drawing mode, the frame mode or the points.
    void frameUndoShowsItsPanel()
    {
        AppFixture f;
        ToStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        WorkArea* area = f.form->ImgDessin;
        f.click("LblCadre");
        const QString drawing = Panel(f);
        Drag(area, {150, 120}, {650, 500});
        QVERIFY(f.state.FramePresent);
        const QString framed = Panel(f);
        QVERIFY(framed != drawing);

        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!f.state.FramePresent);
        QCOMPARE(Panel(f), drawing);
        QCOMPARE(area->cursor().shape(), Qt::CrossCursor);
        Key(f, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Panel(f), framed);

        // Cleared from the frame mode, then from the points.
        f.click("LblEffacerCadre");
        const QString cleared = Panel(f);
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.state.FramePresent);
        QCOMPARE(Panel(f), framed);
        Key(f, Qt::Key_Escape);  // to the points, the frame kept
        const QString points = Panel(f);
        QVERIFY(points != framed);
        f.click("LblEffacerCadre");
        const QString clearedFromPoints = Panel(f);
        Key(f, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Panel(f), points);
        Key(f, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Panel(f), clearedFromPoints);
        QCOMPARE(clearedFromPoints.section(' ', 0, 4), cleared.section(' ', 0, 4));
    }
};

QTEST_MAIN(TestUndo)
#include "test_undo.moc"
