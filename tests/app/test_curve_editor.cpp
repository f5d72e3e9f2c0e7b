/*
 * Drives the curve screen through widget clicks, mouse moves and key presses, then compares the
 * working state, the texts shown and single pixels with expected values. A typical test enters
 * step 2 with enterStep2(), marks control points with markPoints() and clicks LblStopMarquage to
 * reach step 3, where points are dragged, framed or typed as percentages. A curve of n parts has
 * 3n + 1 control points and starts with 20 key points per part plus one, which gives the expected
 * counts. The tests share only the helpers, kSeven and the default QLocale, so they do not depend
 * on their order.
 */
#include "app_fixture.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QRadioButton>

#include "curve_marking.h"
#include "steps/curve_editor.h"
#include "example_object.h"
#include "messages.h"
#include "widgets/point_chooser.h"

using namespace tramoline;
using namespace tramoline::test;

namespace {

// Seven points are 3 × 2 + 1, so they make two parts that meet at index 3, (400, 300), with its
// handles at indices 2 and 4. The handles are deliberately out of line: mirroring index 2 through
// the junction gives (500, 500), not (500, 450), so aligning the tangents moves a point and can be
// seen.
const QList<QPoint> kSeven{{100, 300}, {200, 150}, {300, 100}, {400, 300},
                           {500, 450}, {600, 450}, {700, 300}};

// Start screen → step 1 → "Créer une nouvelle courbe" (16/9 on 1550 × 990, main window only).
void enterStep2(AppFixture& f)
{
    f.form->workflow->EnterStep1();
    f.click("LbSpCreation");
}

// Seven points marked, the curve in step 3, and "Mettre un cadre" clicked.
void startFrame(AppFixture& f)
{
    enterStep2(f);
    f.markPoints(kSeven);
    f.click("LblStopMarquage");
    f.click("LblCadre");
}

// The index counts from 0, while the label on screen counts from 1: index 4 of kSeven is shown as
// "point 5/7".
QPoint pointAt(const AppFixture& f, int i)
{
    return {f.state.ControlPoints[i].X, f.state.ControlPoints[i].Y};
}

// A move without a button goes through the cursor, which does not move onto the place it is at.
void hover(QWidget* area, QPoint p)
{
    QTest::mouseMove(area, p + QPoint(1, 1));
    QTest::mouseMove(area, p);
}

// A radio button takes a click on its indicator or its text only: click the indicator, as the
// middle of a wide button with a short text is not part of it.
void clickRadio(const AppFixture& f, const QString& name)
{
    // A failed QVERIFY2 returns from this helper only; the test is marked as failed, but the
    // calling function goes on with its next line.
    QWidget* b = f.find(name);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2));
}

// Goes through the stages of a real drag: hover so that the area knows what lies under the cursor,
// press, a move to halfway, a move to the target, release. With from equal to to it is a plain
// click on that spot, which the break and align actions use. Tests that look at the screen while
// the button is held send the events themselves.
void drag(WorkArea* area, QPoint from, QPoint to)
{
    hover(area, from);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, (from + to) / 2);
    QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, to);
}

// What the working state and the store lists hold after a stop, field by field.
QStringList stateLines(const AppFixture& f)
{
    const WorkingState& s = f.state;
    // Booleans are promoted to int here and print as 0 or 1, so several flags can stand side by
    // side in one string.
    auto n = [](auto v) { return QString::number(v); };
    // The line with the step and the message number has to stay first, because
    // stoppingWithoutTheScreen() reads it with first().
    QStringList out{
        "step " + n(s.CurrentStep) + " info " + n(s.InfoMessage),
        "points " + n(s.ControlPointCount) + " parts " + n(s.PartCount) + " key " +
            n(s.KeyPointCount) + " closed " + n(s.CurveClosed),
        "display " + n(s.CurveDrawMode) + n(s.BigPoints) + n(s.ShowControlPoints) +
            n(s.HighlightSelectedParts) + " tangent " + n(s.TangentLineState) + " dup " +
            n(s.DuplicateKeyPoints),
        "frame " + n(s.FramePresent) + n(s.FrameDrawing) + n(s.FrameEditing) + " ref " +
            n(s.RefCentreX) + "," + n(s.RefCentreY) + "," + n(s.RefWidth) + "," + n(s.RefHeight),
        "flags " + n(s.MarkingActive) + n(s.CurveDrawable) + n(s.KeyPointListBuilt) +
            n(s.TimesMatchCurve) + n(s.BreakMode) + n(s.AlignMode) + n(s.AllTangentsAligned) +
            n(s.AllPartsSelected),
    };
    for (int i = 0; i < s.ControlPointCount; ++i)
        out << "point " + n(s.ControlPoints[i].X) + "," + n(s.ControlPoints[i].Y) + " " +
                   n(s.ControlPointKinds[i]);
    for (int i = 0; i < s.KeyPointCount; ++i)
        out << "key " + n(s.KeyPointPixels[i].X) + "," + n(s.KeyPointPixels[i].Y);
    // Runs over MaxParts and not over PartCount, so that a value left behind in an entry past the
    // last part also shows up as a difference.
    for (int p = 0; p < MaxParts; ++p)
        out << "part " + n(s.KeyPointsPerPart[p]) + " " + n(s.PartSelected[p]);
    Stores copy = f.stores;
    // Each store is one line that begins with its name, so a failed comparison tells which list
    // differs.
    for (const QString& name : Stores::Names()) out << name + ": " + copy.byName(name)->join('|');
    return out;
}

}  // namespace

// Qt Test runs the private slots as tests, except init(), which it calls before each of them, and
// the slots ending in _data, which fill the rows for the test of the same name. Each test builds
// its own AppFixture, so no state of the form passes from one to the next.
class TestCurveEditor : public QObject {
    Q_OBJECT
private slots:
    // The default locale belongs to the whole process, and some tests change it. Setting it before
    // each test and each data row keeps the expected decimal commas valid whatever ran before.
    void init() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Four points are the fewest that make a part. With three the stop is refused with a message,
    // and the step and the points stay as they are, so marking can go on. With five the stop
    // succeeds and drops the last one, which belongs to no complete part.
    void markingAndStopping()
    {
        AppFixture f;
        enterStep2(f);
        QCOMPARE(f.state.CurrentStep, 2);
        f.markPoints(kSeven.mid(0, 3));
        f.click("LblStopMarquage");
        QCOMPARE(f.dialogs.lastText(), Message(msg::TooFewPoints, 0));
        QCOMPARE(f.state.CurrentStep, 2);
        QCOMPARE(f.state.ControlPointCount, 3);
        f.markPoints(kSeven.mid(3, 2));  // 5 points: one part and one more point
        QCOMPARE(f.state.PartCount, 1);
        f.click("LblStopMarquage");
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.state.ControlPointCount, 4);
        QCOMPARE(f.state.InfoMessage, 3);
        QCOMPARE(f.find<QLabel>("LbInfos")->text(), Message(3, 0));
        // One part of 20 key points plus the closing one gives 21.
        QCOMPARE(f.find<QLabel>("LblTotalPts")->text(), QStringLiteral("21"));
        QVERIFY(f.visible("RdgModeAff"));
        QVERIFY(f.visible("PnlCadre"));
        QVERIFY(f.visible("ChBx1"));
        // There is one part check box for each part in use; with a single part the second box and
        // the panel for all parts have nothing to act on.
        QVERIFY(!f.visible("ChBx2"));
        QVERIFY(!f.visible("PnlTout"));
        QVERIFY(!f.visible("RdgActionsTangentes"));  // fewer than 5 points
        QVERIFY(!f.visible("PnlStopMarquage"));
        QCOMPARE(f.find<RadioGroup>("RdgModeAff")->itemIndex(), 1);
    }

    // Forty-nine points are 3 × 16 + 1, so the last click completes part 16. That alone moves the
    // curve on to step 3, with a message and without a click on LblStopMarquage.
    void sixteenthPartStopsTheMarking()
    {
        AppFixture f;
        enterStep2(f);
        QList<QPoint> clicks;
        // Two rows at y = 100 and y = 400, the first with 25 points and the second with 24. The
        // steps of 52 pixels end at x = 20 + 24 × 52 = 1268, inside the 1329 pixels of the work
        // area.
        for (int i = 0; i < 49; ++i) clicks << QPoint(20 + (i % 25) * 52, 100 + (i / 25) * 300);
        f.markPoints(clicks);
        QCOMPARE(f.state.PartCount, 16);
        QCOMPARE(f.state.CurrentStep, 3);
        QVERIFY(f.dialogs.texts().contains(Message(msg::MaxPartsReached, 0)));
        QVERIFY(f.visible("ChBx16"));
        QVERIFY(f.visible("PnlTout"));
        QCOMPARE(f.state.KeyPointCount, 16 * 20 + 1);
    }

    // The curve-file replay stops the marking through core, without the screen: the state and
    // the stores are those the button leaves.
    void stoppingWithoutTheScreen_data()
    {
        // The redraws column is checked against the result of FinishMarking() only, as the button
        // leaves no such count to compare.
        QTest::addColumn<int>("scenario");
        QTest::addColumn<int>("redraws");
        QTest::newRow("unfinished part dropped") << 0 << 1;
        QTest::newRow("back from the frame") << 1 << 2;  // "les points" chosen on the way
        QTest::newRow("aligned at creation") << 2 << 1;
    }
    void stoppingWithoutTheScreen()
    {
        QFETCH(int, scenario);
        QFETCH(int, redraws);
        // Both runs prepare a fresh fixture with the same steps, so the only thing that differs
        // between them is how the marking is stopped.
        auto prepare = [scenario](AppFixture& f) {
            QList<QPoint> ten = kSeven;
            ten << QPoint(750, 200) << QPoint(800, 250) << QPoint(850, 300);
            if (scenario == 2) f.find<QCheckBox>("ChbxAlignementCreation")->setChecked(true);
            enterStep2(f);
            if (scenario == 0) {
                // Eight points are two complete parts and one point over, which the stop has to
                // drop to come back to seven.
                f.markPoints(ten.mid(0, 8));
            } else if (scenario == 1) {
                f.markPoints(kSeven);
                f.click("LblStopMarquage");
                f.click("LblCadre");
                drag(f.form->ImgDessin, QPoint(100, 50), QPoint(900, 230));
                // Going back keeps the seven points, so the three marked next continue the curve
                // and make a third part. The frame drawn before is still part of the compared
                // state, in the "frame" line.
                f.click("LblEtapeAvant");
                // A part of a few pixels: its key points fall on one another.
                f.markPoints({QPoint(701, 300), QPoint(702, 301), QPoint(701, 301)});
            } else {
                f.markPoints(ten);
            }
            QCOMPARE(f.state.CurrentStep, 2);
        };
        QStringList byButton, byCore;
        {
            AppFixture f;
            prepare(f);
            f.click("LblStopMarquage");
            byButton = stateLines(f);
        }
        {
            AppFixture f;
            prepare(f);
            // The call works on the state and the stores of the fixture themselves, so
            // stateLines() afterwards reads what it has written there.
            const MarkingStop stop =
                FinishMarking(f.state, f.stores, f.form->editor->markingView());
            QCOMPARE(stop.redraws, redraws);
            // The points display counts the key points that fall on one another.
            if (scenario == 1) QVERIFY(f.state.DuplicateKeyPoints > 0);
            byCore = stateLines(f);
        }
        QCOMPARE(byCore, byButton);
        QCOMPARE(byCore.first(), QStringLiteral("step 3 info 3"));
    }

    // Follows one junction through aligning, dragging and releasing. Kinds from 10 up mark aligned
    // points, and the second radio item takes the alignment away again, after which the same
    // junction moves without its handles.
    void draggingAnAlignedHandleMirrorsTheOther()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QVERIFY(f.visible("RdgActionsTangentes"));
        clickRadio(f, "RdgActionsTangentes_2");     // "aligner toutes les tangentes"
        QCOMPARE(pointAt(f, 4), QPoint(500, 500));  // 2·P3 − P2
        QCOMPARE(f.state.ControlPointKinds[4], 11);
        WorkArea* area = f.form->ImgDessin;
        // The square reaches from 8 pixels before the point to 7 pixels after it: 492 = 500 − 8
        // still counts, while 508 = 500 + 8 in the next check does not.
        hover(area, QPoint(507, 492));  // inside the 16 × 16 square of P[4]
        QCOMPARE(f.state.HoverControlPoint, 4);
        QCOMPARE(area->cursor().shape(), Qt::PointingHandCursor);
        hover(area, QPoint(508, 500));
        QCOMPARE(f.state.HoverControlPoint, -1);
        QCOMPARE(area->cursor().shape(), Qt::ArrowCursor);
        drag(area, QPoint(500, 500), QPoint(520, 560));
        QCOMPARE(pointAt(f, 4), QPoint(520, 560));
        // The handle at index 4 now lies (120, 260) from the junction (400, 300), so its partner
        // goes to (400 − 120, 300 − 260).
        QCOMPARE(pointAt(f, 2), QPoint(280, 40));  // on the other side of P3, same distance
        QCOMPARE(f.state.SelectedControlPoint, 4);
        QCOMPARE(f.find<QLabel>("Lblpci")->text(), QStringLiteral("point 5/7"));
        // Released: sampled again, the last key point is the end control point.
        QCOMPARE(f.state.KeyPointPixels[f.state.KeyPointCount - 1].X, 700);

        // An unaligned junction moves alone.
        clickRadio(f, "RdgActionsTangentes_1");
        drag(f.form->ImgDessin, QPoint(400, 300), QPoint(410, 320));
        QCOMPARE(pointAt(f, 3), QPoint(410, 320));
        QCOMPARE(pointAt(f, 2), QPoint(280, 40));
    }

    // In this test kinds 0, 1 and 2 are a junction and its two neighbouring handles, and alignment
    // adds 10 to each. A click on the junction with "rompre" takes the 10 away from these three
    // points, and a click with "aligner" puts it back.
    void breakAndAlignWhereIClick()
    {
        AppFixture f;
        f.find<QCheckBox>("ChbxAlignementCreation")->setChecked(true);
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        // Aligned at creation, and the action list is back on "ne rien changer".
        QCOMPARE(f.state.ControlPointKinds[3], 10);
        QCOMPARE(f.find<RadioGroup>("RdgActionsTangentes")->itemIndex(), 0);
        QCOMPARE(pointAt(f, 4), QPoint(500, 500));
        WorkArea* area = f.form->ImgDessin;
        clickRadio(f, "RdgActionsTangentes_3");  // "rompre là où je clique"
        // From and to are the same, so this is a click on the junction and moves nothing.
        drag(area, QPoint(400, 300), QPoint(400, 300));
        // The pointer looks into the state itself, so the later comparisons through k read the
        // kinds as they are at that moment.
        const int* k = f.state.ControlPointKinds.data();
        QCOMPARE((QList<int>{k[2], k[3], k[4]}), (QList<int>{2, 0, 1}));
        QCOMPARE(k[1], 11);                              // the other junction keeps its alignment
        drag(area, QPoint(500, 500), QPoint(520, 470));  // broken: moves alone
        QCOMPARE(pointAt(f, 2), QPoint(300, 100));
        clickRadio(f, "RdgActionsTangentes_4");  // "aligner là où je clique"
        drag(area, QPoint(400, 300), QPoint(400, 300));
        QCOMPARE((QList<int>{k[2], k[3], k[4]}), (QList<int>{12, 10, 11}));
        // Index 2 is the handle that stays and index 4 the one that moves, so the (520, 470)
        // reached by the drag is lost: 2 × 400 − 300 = 500 and 2 × 300 − 100 = 500.
        QCOMPARE(pointAt(f, 4), QPoint(500, 500));  // mirrored: 2·P3 − P2
    }

    // Closing lays the last control point exactly on the first, and from then on both move
    // together. Opening shifts the last one 5 pixels left and up, from (150, 320) to (145, 315),
    // so that the two ends can be told apart and grabbed separately.
    void closingTheCurve()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        f.click("ChBxFermerCourbe");
        QVERIFY(f.state.CurveClosed);
        QCOMPARE(pointAt(f, 6), QPoint(100, 300));
        drag(f.form->ImgDessin, QPoint(100, 300), QPoint(150, 320));
        QCOMPARE(pointAt(f, 6), QPoint(150, 320));  // the end follows the start
        f.click("ChBxFermerCourbe");
        QCOMPARE(pointAt(f, 6), QPoint(145, 315));
    }

    // Back in step 2 from a closed curve, the curve stays closed until a point is marked; the
    // first mark opens it (its end beside the start) and marking goes on from there: the new
    // points land where they are clicked.
    void markingGoesOnAfterAClosedCurve()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        f.click("ChBxFermerCourbe");
        QVERIFY(f.state.CurveClosed);
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 2);
        QVERIFY(f.state.CurveClosed);
        QCOMPARE(pointAt(f, 6), QPoint(100, 300));
        const QList<QPoint> more{{800, 200}, {900, 250}, {1000, 400}};
        // Only one point is marked here, because the opening has to happen on the first mark and
        // be undone together with it.
        f.markPoints(more.mid(0, 1));
        QVERIFY(!f.state.CurveClosed);
        QVERIFY(!f.find<QCheckBox>("ChBxFermerCourbe")->isChecked());
        // The same shift of 5 pixels as with the check box: (100 − 5, 300 − 5).
        QCOMPARE(pointAt(f, 6), QPoint(95, 295));
        // The opening is the mark's: undoing the mark closes the curve again.
        QTest::keyClick(f.form.get(), Qt::Key_Z, Qt::ControlModifier);
        // One undo takes back both effects of the mark, the eighth point and the opening, so the
        // count and the closed state have to be checked together.
        QCOMPARE(f.state.ControlPointCount, 7);
        QVERIFY(f.state.CurveClosed);
        QVERIFY(f.find<QCheckBox>("ChBxFermerCourbe")->isChecked());
        QCOMPARE(pointAt(f, 6), QPoint(100, 300));
        f.markPoints(more.mid(0, 1));
        QCOMPARE(pointAt(f, 6), QPoint(95, 295));
        f.markPoints(more.mid(1));
        f.click("LblStopMarquage");
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.state.ControlPointCount, 10);
        // The new points start at index 7, after the seven kept ones. A wrong opening would show
        // here as points moved or put on the old start.
        for (int i = 0; i < 3; ++i) QCOMPARE(pointAt(f, 7 + i), more[i]);
        QVERIFY(!f.state.CurveClosed);
        f.click("ChBxFermerCourbe");  // closing again puts the new end on the start
        // With ten points the end is index 9; index 6 is now an ordinary junction and is no longer
        // tied to the start.
        QCOMPARE(pointAt(f, 9), QPoint(100, 300));
    }

    // Going back to step 2 and on again without marking leaves a confirmed closed curve as it
    // was: closed, its end on the start, the same key points.
    void backAndForthKeepsAClosedCurve()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        f.click("ChBxFermerCourbe");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        // This is a copy of the whole array, taken before going back, so that the later comparison
        // has something unchanged to hold against the state.
        const auto pixels = f.state.KeyPointPixels;
        f.click("LblEtapeAvant");
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 2);
        // LblEtapeApres leaves step 2 without a new mark, so the path that opens the curve on the
        // first mark is not taken.
        f.click("LblEtapeApres");
        QCOMPARE(f.state.CurrentStep, 3);
        QVERIFY(f.state.CurveClosed);
        QVERIFY(f.find<QCheckBox>("ChBxFermerCourbe")->isChecked());
        QCOMPARE(pointAt(f, 6), QPoint(100, 300));
        QVERIFY(f.state.KeyPointPixels == pixels);
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
    }

    // "Refaire la courbe" after a closed curve starts an open one: the box is unticked and
    // dragging the start leaves the end where it is.
    void redoingAClosedCurveStartsOpen_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("from step 3") << false;
        QTest::newRow("after step 4 and back") << true;
    }
    // Both rows end at the same "Refaire la courbe" click. The confirmed one first goes to step 4
    // and back, so that it starts from a curve that has already been accepted.
    void redoingAClosedCurveStartsOpen()
    {
        QFETCH(bool, confirmed);
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        f.click("ChBxFermerCourbe");
        QVERIFY(f.state.CurveClosed);
        if (confirmed) {
            f.click("LblOKcourbe");
            QCOMPARE(f.state.CurrentStep, 4);
            f.click("LblEtapeAvant");
            QCOMPARE(f.state.CurrentStep, 3);
        }
        f.click("LblRefairePoints");
        QCOMPARE(f.state.CurrentStep, 2);
        QVERIFY(!f.find<QCheckBox>("ChBxFermerCourbe")->isChecked());
        QVERIFY(!f.state.CurveClosed);
        const QList<QPoint> four{{100, 300}, {200, 150}, {300, 100}, {400, 300}};
        f.markPoints(four);
        f.click("LblStopMarquage");
        // Each point has to be where it was clicked; had the curve still been taken as closed, the
        // fourth would lie on the first.
        for (int i = 0; i < 4; ++i) QCOMPARE(pointAt(f, i), four[i]);
        drag(f.form->ImgDessin, QPoint(100, 300), QPoint(150, 320));
        QCOMPARE(pointAt(f, 0), QPoint(150, 320));
        QCOMPARE(pointAt(f, 3), QPoint(400, 300));
    }

    // The track bar acts on the selected parts only. Ten points make three parts, so 35 for all of
    // them gives 3 × 35 + 1 = 106 key points, and 10 for the second part alone gives 1 + 35 + 10 +
    // 35 = 81.
    void pointsPerPart()
    {
        AppFixture f;
        enterStep2(f);
        QList<QPoint> ten;
        for (int i = 0; i < 10; ++i) ten << QPoint(60 + i * 120, 300 + (i % 2) * 100);
        f.markPoints(ten);
        f.click("LblStopMarquage");
        f.click("LblTout");
        QVERIFY(f.state.AllPartsSelected);
        auto* tb = f.find<TrackBar>("TbrQPoints");
        tb->setPosition(35);
        QCOMPARE(f.state.KeyPointCount, 106);
        QCOMPARE(f.find<QLabel>("LblTotalPts")->text(), QStringLiteral("106"));
        QCOMPARE(f.find<RadioGroup>("RdgModeAff")->itemIndex(), 0);  // the points are shown
        // Clearing the selection first matters: ChBx2 is a toggle, and with all parts selected the
        // click would take part 2 out instead of choosing it alone.
        f.click("LblRien");
        QVERIFY(!f.state.AllPartsSelected);
        f.click("ChBx2");
        tb->setPosition(10);
        QCOMPARE(f.state.KeyPointCount, 1 + 35 + 10 + 35);
    }

    void frameAndPercentLabel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QPoint>("mouse");
        QTest::addColumn<QString>("text");
        // The frame in this test has its centre at (260, 140) and half sizes of 160 and 90. The
        // mouse at x = 20 is therefore (20 − 260) / 160 = −150 %, and percentages beyond 100 are
        // shown outside the frame. Y grows downwards, so the top left corner reads −100 for both.
        QTest::newRow("fr centre") << "fr" << QPoint(260, 140) << "X=0,00%  Y=0,00%";
        QTest::newRow("fr corner") << "fr" << QPoint(100, 50) << "X=-100,00%  Y=-100,00%";
        QTest::newRow("en left") << "en" << QPoint(20, 140) << "X=-150.00%  Y=0.00%";
    }
    void frameAndPercentLabel()
    {
        QFETCH(QString, language);
        QFETCH(QPoint, mouse);
        QFETCH(QString, text);
        // The locale has to be set before the fixture is built and used, since the label text
        // takes its decimal separator from it.
        QLocale::setDefault(QLocale(language));
        AppFixture f;
        startFrame(f);
        QVERIFY(f.state.FrameDrawing);
        QCOMPARE(f.state.InfoMessage, 4);
        WorkArea* area = f.form->ImgDessin;
        // The height decides and the width follows from 16/9: 230 − 50 = 180 gives 320, so the
        // right edge is at 420 although the mouse went on to 900.
        drag(area, QPoint(100, 50), QPoint(900, 230));
        QVERIFY(f.state.FramePresent);
        QCOMPARE(QRect(QPoint(f.state.FrameLeft, f.state.FrameTop),
                       QPoint(f.state.FrameRight, f.state.FrameBottom)),
                 QRect(QPoint(100, 50), QPoint(420, 230)));
        QVERIFY(f.state.FrameEditing);
        QVERIFY(f.visible("RdgCadreOuPoints"));
        QVERIFY(f.visible("PnlEffacerCadre"));
        hover(area, mouse);
        QCOMPARE(f.find<QLabel>("LblCoordPourCent")->text(), text);
        // The outline is lime XOR over the grid: white becomes magenta, and only on screen.
        QCOMPARE(QColor(area->image().pixel(101, 50)), QColor(255, 0, 255));
        QCOMPARE(QColor(area->canvas().pixel(101, 50)), QColor(Qt::white));

        f.click("LblEffacerCadre");
        QVERIFY(!f.state.FramePresent);
        QCOMPARE(QColor(area->image().pixel(101, 50)), QColor(Qt::white));
        // Without a frame the percentages refer to the whole work area, whose centre is (664,
        // 374).
        hover(area, QPoint(664, 374));
        QCOMPARE(f.find<QLabel>("LblCoordPourCent")->text(),
                 language == "fr" ? "X=0,00%  Y=0,00%" : "X=0.00%  Y=0.00%");
    }

    // The grip at the bottom right corner is pulled to different heights with the top left corner
    // (100, 50) fixed. A height of 0 or 5 is under the minimum of 10, and the frame keeps its
    // former size. At y = 20 the height is 30 and the width 30 × 16 / 9, rounded to 53.
    void frameShrunkByAGrip_data()
    {
        QTest::addColumn<int>("mouseY");
        QTest::addColumn<QRect>("frame");  // left, top, right, bottom as x, y, w, h
        QTest::newRow("to nothing") << 50 << QRect(100, 50, 320, 180);
        QTest::newRow("below 10 pixels") << 55 << QRect(100, 50, 320, 180);
        // The frame turns over in both directions: it now ends at the fixed corner and starts at
        // (100 − 53, 50 − 30), although the mouse is at x = 300, to the right of that corner. Only
        // the vertical position of the mouse counts.
        QTest::newRow("through the opposite corner") << 20 << QRect(47, 20, 53, 30);
    }
    void frameShrunkByAGrip()
    {
        QFETCH(int, mouseY);
        QFETCH(QRect, frame);
        AppFixture f;
        startFrame(f);
        WorkArea* area = f.form->ImgDessin;
        drag(area, QPoint(100, 50), QPoint(900, 230));
        hover(area, QPoint(420, 230));
        QCOMPARE(f.state.FrameGrip, 4);
        drag(area, QPoint(420, 230), QPoint(300, mouseY));
        const WorkingState& s = f.state;
        QCOMPARE(
            QRect(s.FrameLeft, s.FrameTop, s.FrameRight - s.FrameLeft, s.FrameBottom - s.FrameTop),
            frame);
        // The reference size has to follow the frame, because percentages are worked out from it.
        QCOMPARE(QSize(s.RefWidth, s.RefHeight), frame.size());
    }

    // A fast second press reaches the area as a double click. It must not add a second point on
    // the same place, and the next ordinary click must still add its own.
    void doubleClickMarksOnePoint()
    {
        AppFixture f;
        enterStep2(f);
        WorkArea* area = f.form->ImgDessin;
        QTest::mouseMove(area, QPoint(100, 100));
        // Through the window, which makes the second press a double click as the system does.
        QTest::mouseDClick(area->window()->windowHandle(), Qt::LeftButton, {},
                           area->mapTo(area->window(), QPoint(100, 100)));
        QCOMPARE(f.state.ControlPointCount, 1);
        f.markPoints({QPoint(150, 120)});
        QCOMPARE(f.state.ControlPointCount, 2);
    }

    void clickReleasedOutsideTheAreaAddsNoPoint()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven.mid(0, 2));
        WorkArea* area = f.form->ImgDessin;
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(area, QPoint(area->width() + 40, 100));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(area->width() + 40, 100));
        QCOMPARE(f.state.ControlPointCount, 2);
        // The press that ended outside must not leave anything pending: the next click adds
        // exactly one point, at its own position and not at (100, 100).
        f.markPoints({QPoint(150, 120)});
        QCOMPARE(f.state.ControlPointCount, 3);
        QCOMPARE(pointAt(f, 2), QPoint(150, 120));
    }

    void redoingTheCurveDropsTheFrameReference()
    {
        AppFixture f;
        startFrame(f);
        WorkArea* area = f.form->ImgDessin;
        drag(area, QPoint(100, 50), QPoint(900, 230));
        QVERIFY(f.state.FramePresent);
        f.click("LblRefairePoints");  // "Refaire la courbe": a new curve without a frame
        QVERIFY(!f.state.FramePresent);
        hover(area, QPoint(664, 374));
        QCOMPARE(f.find<QLabel>("LblCoordPourCent")->text(), QStringLiteral("X=0,00%  Y=0,00%"));
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        // Measured on the whole area: (100 − 664) / 664.5 gives −84,88. Had the frame with centre
        // 260 and half width 160 still been the reference, the field would show −100.
        QCOMPARE(f.find<QLineEdit>("EdtpcX")->text(), QStringLiteral("-84,88"));
    }

    // The band is 9 pixels high, just under the minimum of 10. It is thrown away, and the screen
    // stays ready for another try instead of starting to edit a frame.
    void smallRubberBandIsDiscarded()
    {
        AppFixture f;
        startFrame(f);
        drag(f.form->ImgDessin, QPoint(100, 100), QPoint(120, 109));
        QVERIFY(!f.state.FramePresent);
        QVERIFY(f.state.FrameDrawing);  // the user can draw again
        QVERIFY(!f.visible("RdgCadreOuPoints"));
    }

    void frameMoveAndResize()
    {
        AppFixture f;
        startFrame(f);
        WorkArea* area = f.form->ImgDessin;
        // The mouse ends to the left of the start, yet the frame grows to the right, from 100 to
        // 420, as its width comes from the height alone. That is why (300, 150) is inside it.
        drag(area, QPoint(100, 50), QPoint(0, 230));
        hover(area, QPoint(300, 150));
        QCOMPARE(f.state.FrameGrip, 5);
        QCOMPARE(area->cursor().shape(), Qt::SizeAllCursor);
        // A move of −200 would put the left edge at −100. It is held at 0 and the width of 320 is
        // kept, so the right edge is 320 and the reference centre 160.
        drag(area, QPoint(300, 150), QPoint(100, 150));  // against the left edge
        QCOMPARE(f.state.FrameLeft, 0);
        QCOMPARE(f.state.FrameRight, 320);
        QCOMPARE(f.state.RefCentreX, 160);
        // Two pixels beyond the corner (320, 230) still take its grip, so the user does not have
        // to hit it exactly.
        hover(area, QPoint(322, 232));
        QCOMPARE(f.state.FrameGrip, 4);
        QCOMPARE(area->cursor().shape(), Qt::SizeFDiagCursor);
        drag(area, QPoint(322, 232), QPoint(0, 320));
        // The corner goes to the height of the mouse itself, without keeping the two pixels by
        // which it was grabbed: 320 − 50 = 270, and 270 × 16 / 9 = 480.
        QCOMPARE(f.state.FrameBottom, 320);
        QCOMPARE(f.state.FrameRight, 480);
        // Back to the points: the control points can be grabbed again.
        clickRadio(f, "RdgCadreOuPoints_1");
        QVERIFY(!f.state.FrameEditing);
        QCOMPARE(f.state.InfoMessage, 3);
        drag(area, QPoint(700, 300), QPoint(710, 300));
        QCOMPARE(pointAt(f, 6), QPoint(710, 300));
    }

    // In step 3 Right and Down go to the next point, Left and Up to the one before. At both ends,
    // and for going back with nothing selected, there is a beep and the selection stays. In step 2
    // the same key neither selects nor beeps.
    void arrowKeysSelectOnlyInStep3()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        QCOMPARE(f.state.SelectedControlPoint, -1);
        QCOMPARE(f.dialogs.beeps, 0);
        f.click("LblStopMarquage");
        QTest::keyClick(f.form.get(), Qt::Key_Left);  // nothing selected: beep
        QCOMPARE(f.dialogs.beeps, 1);
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        QCOMPARE(f.state.SelectedControlPoint, 0);
        QTest::keyClick(f.form.get(), Qt::Key_Up);  // the first point: beep
        QCOMPARE(f.dialogs.beeps, 2);
        // Six presses lead from index 0 to index 6, the last of seven points.
        for (int i = 0; i < 6; ++i) QTest::keyClick(f.form.get(), Qt::Key_Down);
        QCOMPARE(f.state.SelectedControlPoint, 6);
        QTest::keyClick(f.form.get(), Qt::Key_Right);  // the last point: beep
        QCOMPARE(f.dialogs.beeps, 3);
        QCOMPARE(f.state.SelectedControlPoint, 6);
        // These two images do with the mouse what the arrow keys do: the first goes one point
        // back, the other one forward. They are pressed and released separately.
        QTest::mousePress(f.find("ImgPCBhaut"), Qt::LeftButton);
        QTest::mouseRelease(f.find("ImgPCBhaut"), Qt::LeftButton);
        QCOMPARE(f.state.SelectedControlPoint, 5);
        QTest::mousePress(f.find("ImgPCHh"), Qt::LeftButton);
        QTest::mouseRelease(f.find("ImgPCHh"), Qt::LeftButton);
        QCOMPARE(f.state.SelectedControlPoint, 6);
        // The selection circle is drawn red in not-XOR over white: red.
        const QPoint p = pointAt(f, 6);
        QCOMPARE(QColor(f.form->ImgDessin->image().pixel(p.x() + 10, p.y())).red(), 255);
    }

    // In step 3 the arrow keys normally select points wherever the focus is. An open menu or a
    // modal box comes first, and the last check makes sure that the selection works again once
    // both are closed.
    void arrowKeysReachAnOpenMenuOrBox()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QMenu* menu = f.form->Fichier;
        menu->popup(f.form->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction());
        QCOMPARE(f.state.SelectedControlPoint, -1);
        QCOMPARE(f.dialogs.beeps, 0);
        menu->hide();
        // The box is on the stack and has the form as its parent. Being declared after the
        // fixture, it is destroyed first and leaves the form's list of children before the form
        // itself is deleted.
        QDialog box(f.form.get());  // a modal box keeps its keys too
        box.open();
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(f.state.SelectedControlPoint, -1);
        box.close();
        QTest::keyClick(f.form.get(), Qt::Key_Down);  // closed again: the points
        QCOMPARE(f.state.SelectedControlPoint, 0);
    }

    // The same key on the same focused radio button has two results: in step 2 the button group
    // gets it and the background changes, in step 3 it selects the first control point and the
    // background stays.
    void arrowKeysReachControlsOutsideStep3()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven.mid(0, 2));
        auto* grid = f.find<QRadioButton>("RdgFond_0");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);  // the radio group moves to the next item
        QVERIFY(f.state.BackgroundKind != 0);
        QCOMPARE(f.state.SelectedControlPoint, -1);
        f.markPoints(kSeven.mid(2));
        f.click("LblStopMarquage");
        // The background changed in the first half, so the grid has to be chosen again; otherwise
        // the check for 0 below would say nothing about the key.
        clickRadio(f, "RdgFond_0");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);  // step 3: taken before the control sees it
        QCOMPARE(f.state.BackgroundKind, 0);
        QCOMPARE(f.state.SelectedControlPoint, 0);
    }

    void percentEditing()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        auto* x = f.find<QLineEdit>("EdtpcX");
        auto* y = f.find<QLineEdit>("EdtpcY");
        QCOMPARE(x->text(), QStringLiteral("-84,88"));  // (100 − 664) / 664.5 × 100
        x->clear();
        // The point at the start is refused because no digit stands before it, the minus is taken,
        // the second point is turned into the decimal comma of the French locale, and the letter
        // is refused.
        QTest::keyClicks(x, ".-12.5a");  // a separator first, a letter: refused
        QCOMPARE(x->text(), QStringLiteral("-12,5"));
        QTest::keyClick(x, Qt::Key_Return);  // to EdtpcY, text selected
        QVERIFY(y->hasSelectedText());
        // The two characters replace the old value, as the whole text was selected on arrival.
        // Return in this second field then applies both coordinates.
        QTest::keyClicks(y, "50");
        QTest::keyClick(y, Qt::Key_Return);
        // x = Round(−12.5 × 664.5 / 100 + 664) = Round(580.9375); y = 50 × 374 / 100 + 374
        QCOMPARE(pointAt(f, 0), QPoint(581, 561));
        // A minus alone passes the typing rules, as a number may begin with it, but it is no
        // number. It is refused when it is applied, and the point stays.
        y->setText(QStringLiteral("-"));
        f.click("LbtValidePC");
        QCOMPARE(f.dialogs.shown.last().kind, UserDialogs::Kind::Error);
        QCOMPARE(pointAt(f, 0), QPoint(581, 561));
    }

    // The paste check of the percent fields takes one sign at most.
    void percentPasteTakesOneSign_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("+-5 refused") << "+-5"
                                     << "7";
        QTest::newRow("-+5 refused") << "-+5"
                                     << "7";
        QTest::newRow("--5 refused") << "--5"
                                     << "7";
        QTest::newRow("-5 taken") << "-5"
                                  << "-5";
    }
    // The old text is selected before pasting, so an accepted paste replaces it. A refused one has
    // to leave the 7 in place and not empty the field.
    void percentPasteTakesOneSign()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        auto* x = f.find<QLineEdit>("EdtpcX");
        x->setText("7");
        x->selectAll();
        f.setClipboard(pasted);
        QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(x->text(), expected);
    }

    // A point typed beyond 1000000 % is refused with a message and stays where it was.
    void percentBeyondTheLimitIsRefused_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<bool>("moved");
        QTest::newRow("x at 99999999999 %") << "99999999999"
                                            << "0" << false;
        // The bound itself is allowed, as the next row shows, and one hundredth more is refused.
        QTest::newRow("y at -1000000,01 %") << "0"
                                            << "-1000000,01" << false;
        QTest::newRow("x at 1000000 %") << "1000000"
                                        << "0" << true;
    }
    void percentBeyondTheLimitIsRefused()
    {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(bool, moved);
        QLocale::setDefault(QLocale(QLocale::French));
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        const QPoint before = pointAt(f, 0);
        f.find<QLineEdit>("EdtpcX")->setText(x);
        f.find<QLineEdit>("EdtpcY")->setText(y);
        // Earlier messages are cleared, so that the count of one below stands for this refusal
        // only.
        f.dialogs.clear();
        f.click("LbtValidePC");
        QCOMPARE(pointAt(f, 0) != before, moved);
        if (!moved) {
            QCOMPARE(f.dialogs.shown.size(), 1);
            // The message quotes the field that is out of range. In the refused rows the other
            // field is the single character "0", so the longer text is the one expected.
            QCOMPARE(f.dialogs.lastText(), Message(msg::ValueOutOfRange, 0) +
                                               (x.size() > 1 ? x : y) + " (-1000000 .. 1000000 %)");
        }
        // A failed check returns before this line; init() sets the locale again in any case.
        QLocale::setDefault(QLocale::c());
    }

    void percentFieldsFollowTheSelectedPoint()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        auto* x = f.find<QLineEdit>("EdtpcX");
        auto* y = f.find<QLineEdit>("EdtpcY");
        drag(f.form->ImgDessin, QPoint(100, 300), QPoint(130, 262));  // selected and dragged
        QCOMPARE(f.state.SelectedControlPoint, 0);
        // For (130, 262) these are (130 − 664) / 664.5 = −80,36 % and (262 − 374) / 374 = −29,95
        // %.
        QCOMPARE(x->text() + " " + y->text(), QStringLiteral("-80,36 -29,95"));
        for (int i = 0; i < 6; ++i) QTest::keyClick(f.form.get(), Qt::Key_Right);
        QCOMPARE(f.state.SelectedControlPoint, 6);
        f.click("ChBxFermerCourbe");  // the selected end point moves onto the start
        QCOMPARE(x->text() + " " + y->text(), QStringLiteral("-80,36 -29,95"));
        // Two decimals are fine enough to find the pixel again: −80.36 × 6.645 + 664 = 130.008,
        // which rounds to 130. The end of a closed curve is tied to the start, so both are
        // checked.
        f.click("LbtValidePC");  // the fields hold where the point is: nothing moves
        QCOMPARE(pointAt(f, 6), QPoint(130, 262));
        QCOMPARE(pointAt(f, 0), QPoint(130, 262));
    }

    void percentOfAFarPointReadsBack_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fr") << "fr"
                            << "2157,41";
        QTest::newRow("en") << "en"
                            << "2157.41";
    }
    void percentOfAFarPointReadsBack()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QLocale::setDefault(QLocale(language));
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        // The point is put far outside the area by a direct call, as no mouse position reaches it:
        // (15000 − 664) / 664.5 is 2157.41 %.
        f.form->editor->MoveControlPoint(0, 15000, 300);
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        // With a group separator the text would no longer be a number of the kind the field
        // accepts, and applying it unchanged, as the next line does, could fail or move the point.
        QCOMPARE(f.find<QLineEdit>("EdtpcX")->text(), shown);  // no group separator
        f.click("LbtValidePC");
        QVERIFY(f.dialogs.shown.isEmpty());
        QCOMPARE(pointAt(f, 0), QPoint(15000, 300));
    }

    void tabLeavesThePercentField()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        auto* x = f.find<QLineEdit>("EdtpcX");
        // A widget can take the keyboard focus only in an active window, so the test waits for
        // that before it relies on hasFocus().
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        x->setFocus();
        QVERIFY(x->hasFocus());
        QTest::keyClick(x, Qt::Key_Tab);
        QVERIFY(!x->hasFocus());
    }

    // Points outside the area are brought to 4 pixels inside the edge they crossed, so that they
    // can be grabbed again. The other coordinate stays at 300.
    void returnPointsToArea()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        QCOMPARE(f.state.WorkAreaWidth, 1329);
        f.form->editor->MoveControlPoint(6, 1332, 300);  // beyond the right edge
        f.form->editor->MoveControlPoint(0, -20, 300);
        f.click("LblRetourPoints");
        QCOMPARE(pointAt(f, 6), QPoint(1329 - 4, 300));
        QCOMPARE(pointAt(f, 0), QPoint(4, 300));
    }

    void displayModesDrawByKind()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        const QImage& img = f.form->ImgDessin->image();
        // Junction: red square with a blue outline; first handle blue; second handle green.
        QCOMPARE(QColor(img.pixel(400, 300)), QColor(255, 0, 0));
        QCOMPARE(QColor(img.pixel(396, 300)), QColor(0, 0, 255));
        QCOMPARE(QColor(img.pixel(200, 150)), QColor(0, 0, 255));
        QCOMPARE(QColor(img.pixel(300, 100)), QColor(0, 128, 0));
        // The number of the radio item is not the draw mode: item 3 is mode 2 with big points,
        // item 2 is mode 1.
        clickRadio(f, "RdgModeAff_3");  // big points
        QCOMPARE(f.state.CurveDrawMode, 2);
        QVERIFY(f.state.BigPoints);
        const KeyPointPixel k = f.state.KeyPointPixels[5];
        // Two pixels beside the centre are black only when the point is drawn big.
        QCOMPARE(QColor(img.pixel(k.X + 2, k.Y)), QColor(Qt::black));
        clickRadio(f, "RdgModeAff_2");  // coloured segments
        QCOMPARE(f.state.CurveDrawMode, 1);
        clickRadio(f, "RdgFond_1");
        QCOMPARE(f.state.BackgroundKind, 1);
        QCOMPARE(QColor(f.form->ImgDessin->canvas().pixel(5, 5)), QColor(0xFE, 0xFF, 0xE6));
        QVERIFY(f.dialogs.shown.isEmpty());  // no bad-count message on a sound curve
    }

    void photoButtonCaptions_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("process");
        QTest::newRow("fr") << QByteArray() << "Choisir une photo"
                            << "Traitement de la photo";
        QTest::newRow("en") << QByteArray("[parametres]\r\nLangue=1\r\n") << "Select a photo"
                            << "Photo processing";
    }
    // The language comes from the settings handed to the fixture: with none the captions are
    // French, with Langue=1 they are English.
    void photoButtonCaptions()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, choose);
        QFETCH(QString, process);
        AppFixture f(QSize(1550, 990), settings);
        QCOMPARE(f.find<QLabel>("LblChoisirPhoto")->text(), choose);
        QCOMPARE(f.find<QLabel>("LblTraiter")->text(), process);
    }

    void gridAndBackgrounds()
    {
        AppFixture f;
        enterStep2(f);
        const QImage layer = f.form->ImgDessin->canvas();
        const int cx = f.state.WorkAreaWidth / 2, cy = f.state.WorkAreaHeight / 2;
        QCOMPARE(cx, 664);
        // Row 3 and column 3 are 371 and 661 pixels from the axes. Neither is a multiple of 5, so
        // each sampled pixel lies on a line of one direction only and no crossing line can change
        // its colour.
        QCOMPARE(QColor(layer.pixel(cx, 3)), QColor(0xD0, 0xB0, 0x80));       // axis
        QCOMPARE(QColor(layer.pixel(cx - 25, 3)), QColor(0xFF, 0xE0, 0xB0));  // every 25
        QCOMPARE(QColor(layer.pixel(cx + 5, 3)), QColor(0xFF, 0xF4, 0xF0));   // every 5
        QCOMPARE(QColor(layer.pixel(3, cy + 50)), QColor(0xFF, 0xE0, 0xB0));
        QCOMPARE(QColor(layer.pixel(cx + 7, cy + 3)), QColor(Qt::white));
        // While marking, another background keeps the points marked so far.
        f.markPoints(kSeven.mid(0, 2));
        clickRadio(f, "RdgFond_1");
        const QImage plain = f.form->ImgDessin->canvas();
        QCOMPARE(QColor(plain.pixel(cx + 7, cy + 3)), QColor(0xFE, 0xFF, 0xE6));
        QCOMPARE(QColor(plain.pixel(200, 150)), QColor(Qt::red));
    }

    // The handle line appears with the press, follows the moves and goes with the release. The
    // events are sent one by one instead of with drag(), because the pixels are read between them.
    void handlesInUseOnlyDuringTheDrag()
    {
        AppFixture f;
        enterStep2(f);
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        clickRadio(f, "RdgTangentes_2");  // "seulement celles utilisées"
        WorkArea* area = f.form->ImgDessin;
        // A pixel on the line from the first handle (200, 150) to the start (100, 300).
        const QPoint onLine(150, 225);
        const QColor blue(0, 0, 255);
        QVERIFY(QColor(area->image().pixel(onLine)) != blue);
        hover(area, QPoint(200, 150));
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(200, 150));
        QCOMPARE(QColor(area->image().pixel(onLine)), blue);
        QTest::mouseMove(area, QPoint(300, 150));
        // (100, 300) → (300, 150): its middle pixel is blue, the old line is gone.
        QCOMPARE(QColor(area->image().pixel(200, 225)), blue);
        QVERIFY(QColor(area->image().pixel(onLine)) != blue);
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(300, 150));
        QVERIFY(QColor(area->image().pixel(200, 225)) != blue);
        // "toutes les tangentes" shows every handle line without a drag.
        clickRadio(f, "RdgTangentes_0");
        QCOMPARE(QColor(area->image().pixel(200, 225)), blue);
    }

    void keyPointCrossAndTangentOverlays()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        WorkArea* area = f.form->ImgDessin;
        const KeyPointPixel a = f.state.KeyPointPixels[5], b = f.state.KeyPointPixels[30];
        // One pixel on the upper arm of the first cross and one on the left arm of the second,
        // each 8 pixels from its centre, where the key point itself does not cover it.
        const QPoint armA(a.X, a.Y - 8), armB(b.X - 8, b.Y);
        const QColor under = QColor(area->canvas().pixel(armA));
        // In step 4 the key point trackbar drives the cross.
        TrackBar* track = f.form->PnlLePoint->TbMontrePoint;
        track->setPosition(5);
        // Green in not-XOR over the white grid stays green; the layer below is untouched.
        QCOMPARE(QColor(area->image().pixel(armA)), QColor(0, 128, 0));
        QCOMPARE(QColor(area->canvas().pixel(armA)), under);
        track->setPosition(30);
        // Moving the cross has to take the old one away first; the pixel then shows again what the
        // layer below holds.
        QCOMPARE(QColor(area->image().pixel(armA)), under);
        QCOMPARE(QColor(area->image().pixel(armB)), QColor(0, 128, 0));
        // The tangent at the key point: yellow XOR, shown and hidden with the check box.
        auto* box = f.find<QCheckBox>("ChBxTangenteAuPoint");
        box->setChecked(true);
        f.form->editor->ShowTangent(30);
        QVERIFY(f.state.TangentLineState > 0);
        const Segment g = f.state.TangentSegments[0];
        const QPoint mid((g.From.X + g.To.X) / 2, (g.From.Y + g.To.Y) / 2);
        QVERIFY(QColor(area->image().pixel(mid)) != QColor(area->canvas().pixel(mid)));
        box->setChecked(false);
        f.form->editor->EraseTangentSegments();
        QCOMPARE(area->image().pixel(mid), area->canvas().pixel(mid));
        QCOMPARE(QColor(area->image().pixel(armB)), QColor(0, 128, 0));  // the cross stays
    }

    // These rows serve screenshots() further down; Qt Test pairs the two by name, not by position.
    void screenshots_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("fr") << QByteArray();
        QTest::newRow("en") << QByteArray("[parametres]\r\nLangue=1\r\n");
    }
    // Going back to step 2 keeps the curve, and with alignment switched on the next stop changes
    // it, so blocks built from the former shape are no longer valid. The store and the list that
    // shows it both have to be emptied.
    void alignedRestartEmptiesTheShownBlocks()
    {
        AppFixture f;
        f.acquire(ExampleObject());
        f.click("LbSpCreation");
        f.markPoints(kSeven);
        f.click("LblStopMarquage");
        f.click("LblOKcourbe");
        f.click("LblEtapeApres");  // "Terminé": the blocks are built
        QCOMPARE(f.state.CurrentStep, 5);
        f.form->Fparametres->selectStore("LbxListeKP");
        // The model is fetched once and read again at the end, so the check covers the list
        // already on screen and not one filled anew.
        const QAbstractItemModel* shown = f.form->Fparametres->list("LbxListeKP")->model();
        QVERIFY(shown->rowCount() > 0);
        for (int step = 5; step > 2; --step) f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 2);
        f.find<QCheckBox>("ChbxAlignementCreation")->setChecked(true);
        f.click("LblStopMarquage");
        QCOMPARE(f.state.CurrentStep, 3);
        QVERIFY(f.stores.LbxListeKP.isEmpty());
        QCOMPARE(shown->rowCount(), 0);
    }

    // Walks through the main views of steps 2 and 3 and saves a picture of each in a folder named
    // after the language row. The order matters: each picture builds on the curve, the selection
    // and the display options left by the steps before it.
    void screenshots()
    {
        QFETCH(QByteArray, settings);
        const QString dir = QLatin1String(QTest::currentDataTag());
        AppFixture f(QSize(1550, 990), settings);
        enterStep2(f);
        f.markPoints(kSeven.mid(0, 5));
        QVERIFY(SaveShot(f.form->grab(), dir + "/step2_marking"));
        f.markPoints(kSeven.mid(5));
        f.click("LblStopMarquage");
        clickRadio(f, "RdgTangentes_0");
        clickRadio(f, "RdgActionsTangentes_2");
        clickRadio(f, "RdgActionsTangentes_0");
        QTest::keyClick(f.form.get(), Qt::Key_Right);
        // The order has to match the items of RdgModeAff, as the same index picks the radio button
        // and the file name.
        const char* modes[] = {"points", "ligne", "ligne2", "grospoints"};
        for (int m = 0; m < 4; ++m) {
            clickRadio(f, QStringLiteral("RdgModeAff_%1").arg(m));
            QVERIFY(SaveShot(f.form->grab(), dir + QStringLiteral("/step3_%1").arg(modes[m])));
        }
        clickRadio(f, "RdgFond_2");
        QVERIFY(SaveShot(f.form->grab(), dir + "/step3_photo"));
        clickRadio(f, "RdgFond_0");
        // Closed, handles in use only, in the middle of dragging the first handle.
        f.click("ChBxFermerCourbe");
        clickRadio(f, "RdgTangentes_2");
        WorkArea* area = f.form->ImgDessin;
        // The position is read from the state and not taken from kSeven, so the press hits the
        // handle wherever the earlier steps have left it.
        const QPoint handle = pointAt(f, 1);
        hover(area, handle);
        QTest::mousePress(area, Qt::LeftButton, {}, handle);
        QTest::mouseMove(area, handle + QPoint(60, -30));
        QVERIFY(SaveShot(area->grab(), dir + "/step3_closed_drag_area"));
        QTest::mouseRelease(area, Qt::LeftButton, {}, handle + QPoint(60, -30));
        f.click("ChBxFermerCourbe");
        clickRadio(f, "RdgTangentes_0");
        f.click("LblCadre");
        // The rubber band while the button is held.
        hover(area, QPoint(150, 80));
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(150, 80));
        QTest::mouseMove(area, QPoint(600, 400));
        QVERIFY(SaveShot(area->grab(), dir + "/step3_rubber_band_area"));
        QTest::mouseMove(area, QPoint(900, 600));
        QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(900, 600));
        QVERIFY(SaveShot(f.form->grab(), dir + "/step3_frame"));
        clickRadio(f, "RdgCadreOuPoints_1");
        QVERIFY(SaveShot(f.form->grab(), dir + "/step3_frame_points"));
        QVERIFY(SaveShot(f.form->ImgDessin->grab(), dir + "/step3_frame_area"));
    }
};

// Provides main(), which creates the application object and runs the tests. The class with
// Q_OBJECT is defined in this source and not in a header, so the generated moc code has to be
// included here, after it.
QTEST_MAIN(TestCurveEditor)
#include "test_curve_editor.moc"
