#include <QtTest>

#include <QAction>

#include <functional>

#include "bezier.h"
#include "curve_geometry.h"
#include "edit_history.h"
#include "frame.h"

using namespace tramoline;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 450;

// What the user sees of the curve at one stage.
struct Stage {
    std::vector<Point> points;
    std::vector<std::int32_t> kinds;
    Flag closed = 0;
    Flag frame = 0;
    std::array<std::int32_t, 4> frameRect{};
    std::int32_t step = 0;
    friend bool operator==(const Stage&, const Stage&) = default;
};

Stage StageOf(const WorkingState& s)
{
    Stage st;
    const int n = std::clamp(s.ControlPointCount, 0, ControlPointCapacity);
    st.points.assign(s.ControlPoints.begin(), s.ControlPoints.begin() + n);
    st.kinds.assign(s.ControlPointKinds.begin(), s.ControlPointKinds.begin() + n);
    st.closed = s.CurveClosed;
    st.frame = s.FramePresent;
    st.frameRect = {s.FrameLeft, s.FrameTop, s.FrameRight, s.FrameBottom};
    st.step = s.CurrentStep;
    return st;
}

QString Describe(const Stage& st)
{
    QStringList points;
    for (std::size_t i = 0; i < st.points.size(); ++i)
        points << QString("(%1,%2)k%3").arg(st.points[i].X).arg(st.points[i].Y).arg(st.kinds[i]);
    return QString("step %1, %2 points %3, closed %4, frame %5 [%6 %7 %8 %9]")
        .arg(st.step)
        .arg(st.points.size())
        .arg(points.join(' '))
        .arg(st.closed)
        .arg(st.frame)
        .arg(st.frameRect[0])
        .arg(st.frameRect[1])
        .arg(st.frameRect[2])
        .arg(st.frameRect[3]);
}

// The work as step 2 begins: an empty curve on an 800 x 450 work area.
struct Work {
    std::unique_ptr<WorkingState> state = std::make_unique<WorkingState>();
    Stores stores;
    EditHistory history{*state, stores};

    Work()
    {
        WorkingState& s = *state;
        s.WorkAreaWidth = kWidth;
        s.WorkAreaHeight = kHeight;
        s.ScreenRatio = 16.0f / 9.0f;
        SetReferenceToWorkArea(s);
        s.CurrentStep = 2;
        s.MarkingActive = 1;
        s.MarkingStarted = 1;
        s.NewPartKeyPoints = 20;
        stores.LbxCollecter = {"=== Etape 1 ==="};
    }
    Stage stage() const { return StageOf(*state); }
};

void Mark(WorkingState& s, int x, int y)
{
    s.MarkMouseX = x;
    s.MarkMouseY = y;
    AddControlPoint(s);
}

// A gesture of the recorded sequence: the step it is made in, what it does, and whether it
// changes the work (a click on nothing does not).
struct Gesture {
    const char* name;
    int step;
    std::function<void(WorkingState&)> edit;
    bool changes = true;
};

const std::vector<Gesture>& Sequence()
{
    static const std::vector<Gesture> gestures{
        {"mark 1", 2, [](WorkingState& s) { Mark(s, 100, 300); }},
        {"mark 2", 2, [](WorkingState& s) { Mark(s, 150, 100); }},
        {"mark 3", 2, [](WorkingState& s) { Mark(s, 300, 100); }},
        {"mark 4: a part", 2, [](WorkingState& s) { Mark(s, 350, 300); }},
        {"mark 5", 2, [](WorkingState& s) { Mark(s, 400, 420); }},
        {"a click that marks nothing", 2, [](WorkingState&) {}, false},
        {"mark 6", 2, [](WorkingState& s) { Mark(s, 550, 420); }},
        {"mark 7: a second part", 2, [](WorkingState& s) { Mark(s, 600, 200); }},
        // "Arrêter le marquage" between: step 3.
        {"drag a handle", 3,
         [](WorkingState& s) {
             for (int y : {400, 380, 350}) MoveControlPoint(s, 5, 560, y);
         }},
        {"align all tangents", 3, [](WorkingState& s) { AlignAllTangents(s); }},
        {"drag the aligned junction", 3,
         [](WorkingState& s) {
             MoveControlPoint(s, 3, 340, 310);
             MoveControlPoint(s, 3, 330, 320);
         }},
        {"break at the junction", 3, [](WorkingState& s) { BreakAt(s, 3); }},
        {"drag the freed handle", 3, [](WorkingState& s) { MoveControlPoint(s, 4, 420, 440); }},
        {"align at the junction", 3, [](WorkingState& s) { AlignAt(s, 3); }},
        {"close", 3, [](WorkingState& s) { SetCurveClosed(s, true); }},
        {"a click beside every point", 3, [](WorkingState&) {}, false},
        {"draw a frame", 3,
         [](WorkingState& s) {
             s.FrameDrawing = 1;
             StartRubberBand(s, 200, 100);
             for (int y : {150, 250, 280}) MoveRubberBand(s, y, kWidth, kHeight);
             if (FinishRubberBand(s)) SetReferenceFromFrame(s);
             s.FrameDrawing = 0;
         }},
        {"type a point in percent", 3,
         [](WorkingState& s) { MoveControlPoint(s, 2, PixelX(s, 25), PixelY(s, -40)); }},
        {"drag the start of the closed curve", 3,
         [](WorkingState& s) { MoveControlPoint(s, 0, 90, 290); }},
        {"clear the frame", 3,
         [](WorkingState& s) {
             s.FramePresent = 0;
             SetReferenceToWorkArea(s);
         }},
        {"open", 3, [](WorkingState& s) { SetCurveClosed(s, false); }},
    };
    return gestures;
}

// Undoes back to the first stage of `step` and redoes to its last, comparing every stage with
// the one recorded on the way. `stages` holds the stage before each gesture and the last.
void UndoAndRedoTheStep(Work& w, const std::vector<Stage>& stages, const std::vector<int>& made)
{
    // made: the gesture indexes that pushed a command, in order.
    for (int k = int(made.size()) - 1; k >= 0; --k) {
        const Gesture& g = Sequence()[std::size_t(made[std::size_t(k)])];
        QVERIFY2(w.history.canUndo(), g.name);
        QVERIFY(w.history.undo());
        const Stage& want = stages[std::size_t(made[std::size_t(k)])];
        QVERIFY2(w.stage() == want, qPrintable(QString("undo of ") + g.name + ": " +
                                               Describe(w.stage()) + " != " + Describe(want)));
    }
    // The step's first stage: nothing before it in this step.
    QVERIFY(!w.history.canUndo());
    QVERIFY(!w.history.undo());
    for (int k = 0; k < int(made.size()); ++k) {
        const Gesture& g = Sequence()[std::size_t(made[std::size_t(k)])];
        QVERIFY2(w.history.canRedo(), g.name);
        QVERIFY(w.history.redo());
        const Stage& want = stages[std::size_t(made[std::size_t(k)]) + 1];
        QVERIFY2(w.stage() == want, qPrintable(QString("redo of ") + g.name + ": " +
                                               Describe(w.stage()) + " != " + Describe(want)));
    }
    QVERIFY(!w.history.canRedo());
    QVERIFY(!w.history.redo());
}

}  // namespace

class TestEditHistory : public QObject {
    Q_OBJECT
private slots:
    // The recorded sequence of steps 2 and 3: after each gesture, undo back to the start of its
    // step and redo to the end give, at every stage, the control points, kinds and frame seen on
    // the way; undo never goes back into step 2 from step 3.
    void undoAndRedoEveryStage()
    {
        Work w;
        std::vector<Stage> stages{w.stage()};
        std::vector<int> made;
        for (int i = 0; i < int(Sequence().size()); ++i) {
            const Gesture& g = Sequence()[std::size_t(i)];
            if (g.step != w.state->CurrentStep) {
                // The step ends: its own stages are undone and redone, then step 3 begins.
                UndoAndRedoTheStep(w, stages, made);
                if (QTest::currentTestFailed()) return;
                made.clear();
                w.state->MarkingActive = 0;
                w.state->CurrentStep = g.step;
                w.history.stepChanged();
                stages.back() = w.stage();
                QVERIFY(!w.history.canUndo());
            }
            const int before = w.history.count();
            QCOMPARE(w.history.record(g.name, [&] { g.edit(*w.state); }), g.changes);
            QCOMPARE(w.history.count(), before + (g.changes ? 1 : 0));
            if (g.changes) {
                made.push_back(i);
                QVERIFY2(!(w.stage() == stages.back()), g.name);  // the gesture shows
            }
            stages.push_back(w.stage());
            // Stages are counted per gesture: one without a change repeats the one before.
            if (!g.changes) QVERIFY(stages[stages.size() - 1] == stages[stages.size() - 2]);
        }
        QCOMPARE(w.stage().points.size(), std::size_t(7));
        UndoAndRedoTheStep(w, stages, made);
    }

    // One command per gesture: a whole drag, a nested gesture joined to its outer one; nothing
    // for a cancelled gesture, one that changed nothing, or one across a step boundary.
    void oneCommandPerGesture()
    {
        Work w;
        for (const auto& [x, y] : {std::pair{100, 300}, {150, 100}, {300, 100}, {350, 300}})
            w.history.record("mark", [&, x = x, y = y] { Mark(*w.state, x, y); });
        QCOMPARE(w.history.count(), 4);
        w.state->CurrentStep = 3;
        w.history.beginGesture("drag");
        for (int x = 160; x <= 260; x += 10) MoveControlPoint(*w.state, 1, x, 120);
        w.history.beginGesture("inner");
        MoveControlPoint(*w.state, 1, 270, 130);
        QVERIFY(!w.history.endGesture());  // the outer gesture goes on
        QVERIFY(w.history.inGesture());
        QVERIFY(w.history.endGesture());
        QCOMPARE(w.history.count(), 5);
        QCOMPARE(w.history.stack().text(4), QString("drag"));
        w.history.undo();
        QCOMPARE(w.state->ControlPoints[1], (Point{150, 100}));
        w.history.redo();
        QCOMPARE(w.state->ControlPoints[1], (Point{270, 130}));

        w.history.beginGesture("cancelled");
        MoveControlPoint(*w.state, 2, 0, 0);
        w.history.cancelGesture();
        QVERIFY(!w.history.endGesture());
        QCOMPARE(w.history.count(), 5);
        QCOMPARE(w.state->ControlPoints[2], (Point{0, 0}));  // left as it is

        // Ended by a step change ("OK, courbe terminée" on the release): not undoable here.
        w.history.beginGesture("across");
        MoveControlPoint(*w.state, 2, 10, 10);
        w.state->CurrentStep = 4;
        QVERIFY(!w.history.endGesture());
        QCOMPARE(w.history.count(), 5);
        QVERIFY(!w.history.canUndo());

        // Undo during a gesture ends it first and undoes it.
        w.state->CurrentStep = 3;
        w.history.beginGesture("held");
        MoveControlPoint(*w.state, 2, 40, 40);
        QVERIFY(w.history.undo());
        QVERIFY(!w.history.inGesture());
        QCOMPARE(w.state->ControlPoints[2], (Point{10, 10}));
        QCOMPARE(w.history.count(), 6);
    }

    // Undo restores the curve, not the language, the display choices or the bitmaps chosen
    // since; a new gesture after an undo drops what could be redone.
    void undoKeepsTheViewAndDropsRedoOnANewGesture()
    {
        Work w;
        w.history.record("mark", [&] { Mark(*w.state, 10, 10); });
        w.history.record("mark", [&] { Mark(*w.state, 20, 20); });
        w.state->Language = 1;
        w.state->BackgroundKind = 2;
        QVERIFY(w.history.undo());
        QCOMPARE(w.state->ControlPointCount, 1);
        QCOMPARE(w.state->Language, std::uint8_t(1));
        QCOMPARE(w.state->BackgroundKind, 2);
        QVERIFY(w.history.canRedo());
        w.history.record("mark", [&] { Mark(*w.state, 30, 30); });
        QVERIFY(!w.history.canRedo());
        QCOMPARE(w.history.count(), 2);
        QVERIFY(w.history.undo());
        QVERIFY(w.history.undo());
        QCOMPARE(w.state->ControlPointCount, 0);
    }

    // The key points per part are a setting of the sampling, not an edit: an undo or a redo
    // of a drag keeps the count set after it, and the key points follow the curve put back.
    void pointsPerPartOutliveAnUndo()
    {
        Work w;
        for (const auto& [x, y] : {std::pair{100, 300}, {150, 100}, {300, 100}, {350, 300},
                                   {400, 500}, {500, 500}, {550, 300}})
            w.history.record("mark", [&, x = x, y = y] { Mark(*w.state, x, y); });
        WorkingState& s = *w.state;
        QCOMPARE(s.PartCount, 2);
        s.CurrentStep = 3;
        s.MarkingActive = 0;
        QVERIFY(w.history.record("drag", [&] { MoveControlPoint(s, 3, 360, 280); }));
        const Point dragged = s.ControlPoints[3];
        for (int p = 0; p < 2; ++p) SetPartSelected(s, p, true, 46);
        ApplyPointsPerPart(s, 46);
        const int count = s.KeyPointCount;
        QVERIFY(count > 2 * 20 + 1);

        QVERIFY(w.history.undo());
        QCOMPARE(s.ControlPoints[3], (Point{350, 300}));
        QCOMPARE(s.KeyPointsPerPart[0], 46);
        QCOMPARE(s.KeyPointsPerPart[1], 46);
        QCOMPARE(s.KeyPointCount, count);
        // Sampled on the curve put back: as a fresh sampling of it.
        const auto sampled = std::make_unique<WorkingState>(s);
        SampleKeyPoints(*sampled);
        QVERIFY(sampled->KeyPointPixels == s.KeyPointPixels);
        QVERIFY(w.history.redo());
        QCOMPARE(s.ControlPoints[3], dragged);
        QCOMPARE(s.KeyPointCount, count);
    }

    // The one-shot undo of a wipe, for each of the clicks that wipe: the whole work comes back
    // in its step, with its commands; the run's settings of the present stay.
    void wipeIsUndoneOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("Tout recommencer") << 0;
        QTest::newRow("Refaire la courbe") << 1;
        QTest::newRow("Etape précédente back to the start") << 2;
    }

    void wipeIsUndoneOnce()
    {
        QFETCH(int, kind);
        Work w;
        for (const auto& [x, y] : {std::pair{100, 300}, {150, 100}, {300, 100}, {350, 300}})
            w.history.record("mark", [&, x = x, y = y] { Mark(*w.state, x, y); });
        w.state->CurrentStep = 3;
        w.state->MarkingActive = 0;
        w.history.record("drag", [&] { MoveControlPoint(*w.state, 1, 170, 90); });
        w.stores.LbxColTemps = {"=== Etape 4 ==="};
        w.state->KeyPointTimes = {{1000, 1000}, {275, 275}};
        const auto before = std::make_unique<WorkSnapshot>(TakeSnapshot(*w.state, w.stores));

        QSignalSpy restored(&w.history, &EditHistory::restored);
        int runs = 0;
        const auto wipe = [&](auto&& change, bool stepBack = false) {
            runs += w.history.saveBeforeWipe(stepBack);
            change(*w.state, w.stores);
            w.history.wipeDone();
        };
        switch (kind) {
            case 0:  // back to the start screen with nothing
                wipe([](WorkingState& s, Stores& st) {
                    s.CurrentStep = 0;
                    s.ControlPointCount = 0;
                    s.PartCount = 0;
                    s.KeyPointTimes.clear();
                    s.WorkAreaBuilt = 0;
                    st = Stores{};
                });
                break;
            case 1:  // step 2, an empty curve
                wipe([](WorkingState& s, Stores&) {
                    s.CurrentStep = 2;
                    s.MarkingStarted = 0;
                    s.FramePresent = 0;
                    s.ControlPointCount = 0;
                    s.KeyPointListBuilt = 0;
                });
                break;
            case 2:  // one click at a time, each losing something: the first one's work holds
                for (int step = 3; step >= 1; --step)
                    wipe(
                        [&, step](WorkingState& s, Stores& st) {
                            s.CurrentStep = step - 1;
                            st.LbxColTemps.clear();
                            s.MarkingStarted = 0;
                            // A gesture on the way (the curve opened) belongs to the click.
                            QVERIFY(!w.history.record("open", [&] { s.CurveClosed ^= 1; }));
                        },
                        true);
                break;
        }
        QCOMPARE(runs, 1);
        QVERIFY(w.history.wipeUndoable());
        QVERIFY(w.history.canUndo());
        QVERIFY(!w.history.canRedo());
        // Set after the wipe: no change of the work, and it stays through the undo. The
        // pointer's hover is no change either.
        w.state->ProgramFolder = QStringLiteral("/elsewhere");
        w.state->HoverControlPoint = 2;
        w.state->Dock.SecondWindowActive = 1;  // the other window came to the front
        QVERIFY(w.history.wipeUndoable());

        QVERIFY(w.history.undo());
        QCOMPARE(restored.size(), 1);
        QCOMPARE(restored.first().first().toBool(), true);
        QCOMPARE(w.state->CurrentStep, 3);
        QCOMPARE(w.state->ProgramFolder, QStringLiteral("/elsewhere"));
        QCOMPARE(w.state->Dock.SecondWindowActive, std::uint8_t(1));
        w.state->ProgramFolder = before->State.ProgramFolder;
        w.state->Dock.SecondWindowActive = 0;
        QVERIFY(TakeSnapshot(*w.state, w.stores) == *before);
        QVERIFY(!w.history.wipeUndoable());
        // Once: the next undo is the drag's, in step 3, and no further (the marks are step 2's).
        QVERIFY(w.history.undo());
        QCOMPARE(w.state->ControlPoints[1], (Point{150, 100}));
        QVERIFY(!w.history.canUndo());
        QVERIFY(w.history.redo());
        QCOMPARE(w.state->ControlPoints[1], (Point{170, 90}));
    }

    // Only steps back join a run: "Refaire la courbe" right after steps back, and a step back
    // right after it, each begin their own, and undo brings back the work the click found.
    void onlyStepsBackMakeARun()
    {
        Work w;
        for (const auto& [x, y] : {std::pair{100, 300}, {150, 100}, {300, 100}, {350, 300}})
            w.history.record("mark", [&, x = x, y = y] { Mark(*w.state, x, y); });
        w.state->CurrentStep = 4;
        const auto wipe = [&](bool stepBack, auto&& change) {
            const bool began = w.history.saveBeforeWipe(stepBack);
            change(*w.state);
            w.history.wipeDone();
            return began;
        };
        const auto back = [](WorkingState& s) { --s.CurrentStep; };
        const auto redoCurve = [](WorkingState& s) {
            s.CurrentStep = 2;
            s.ControlPointCount = 0;
        };
        QVERIFY(wipe(true, back));
        QVERIFY(!wipe(true, back));
        QCOMPARE(w.state->CurrentStep, 2);
        const auto afterBack = std::make_unique<WorkSnapshot>(TakeSnapshot(*w.state, w.stores));
        QVERIFY(wipe(false, redoCurve));
        QVERIFY(w.history.undo());
        QVERIFY(TakeSnapshot(*w.state, w.stores) == *afterBack);

        QVERIFY(wipe(false, redoCurve));
        const auto afterRedo = std::make_unique<WorkSnapshot>(TakeSnapshot(*w.state, w.stores));
        QVERIFY(wipe(true, back));
        QVERIFY(w.history.undo());
        QVERIFY(TakeSnapshot(*w.state, w.stores) == *afterRedo);
        QVERIFY(!w.history.canUndo());
    }

    // After a wipe, a gesture that changes the work, forgetWipe() or clear() leave no way back
    // to the wiped work; a gesture that changes nothing keeps it.
    void wipeIsForgotten_data()
    {
        QTest::addColumn<int>("then");
        QTest::newRow("a mark") << 0;
        QTest::newRow("another change") << 1;
        QTest::newRow("the curve confirmed") << 2;
        QTest::newRow("a time saved after the wipe") << 3;
        QTest::newRow("the language switched") << 4;
        QTest::newRow("the groups moved to the second window") << 5;
    }

    void wipeIsForgotten()
    {
        QFETCH(int, then);
        Work w;
        w.history.record("mark", [&] { Mark(*w.state, 10, 10); });
        w.history.record("mark", [&] { Mark(*w.state, 20, 20); });
        QVERIFY(w.history.saveBeforeWipe());
        w.state->ControlPointCount = 0;
        w.history.wipeDone();
        QVERIFY(!w.history.record("nothing", [] {}));
        QVERIFY(w.history.wipeUndoable());
        switch (then) {
            case 0:
                QVERIFY(w.history.record("mark", [&] { Mark(*w.state, 30, 30); }));
                QCOMPARE(w.history.count(), 1);
                QVERIFY(w.history.undo());
                QCOMPARE(w.state->ControlPointCount, 0);
                break;
            case 1:
                w.history.forgetWipe();
                QCOMPARE(w.history.count(), 0);
                break;
            case 2:
                w.history.clear();
                QCOMPARE(w.history.count(), 0);
                break;
            case 3:
                w.stores.LbxColTemps << QStringLiteral("Temps=1000");
                break;
            case 4:
                w.state->Language = 1;
                break;
            case 5:
                w.state->Dock.ParasOnMainWindow = 0;
                break;
        }
        QVERIFY(!w.history.wipeUndoable());
        QVERIFY(!w.history.canUndo());
        QVERIFY(!w.history.undo());
        QCOMPARE(w.state->ControlPointCount, 0);

        // The next wipe begins a run of its own: its undo brings back the work as it is now.
        const auto now = std::make_unique<WorkSnapshot>(TakeSnapshot(*w.state, w.stores));
        QVERIFY(w.history.saveBeforeWipe());
        w.state->CurrentStep = 0;
        w.stores.LbxColTemps.clear();
        w.history.wipeDone();
        QVERIFY(w.history.undo());
        QVERIFY(TakeSnapshot(*w.state, w.stores) == *now);
    }

    // The actions: their keys, and enabled exactly while there is something to undo or redo,
    // following a step change too.
    void actions()
    {
        Work w;
        QAction* undo = w.history.undoAction();
        QAction* redo = w.history.redoAction();
        QCOMPARE(undo->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        QCOMPARE(redo->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        w.history.record("mark", [&] { Mark(*w.state, 10, 10); });
        QVERIFY(undo->isEnabled());
        undo->trigger();
        QCOMPARE(w.state->ControlPointCount, 0);
        QVERIFY(!undo->isEnabled());
        QVERIFY(redo->isEnabled());
        w.state->CurrentStep = 3;
        w.history.stepChanged();
        QVERIFY(!redo->isEnabled());
        redo->trigger();
        QCOMPARE(w.state->ControlPointCount, 0);
        w.state->CurrentStep = 2;
        w.history.stepChanged();
        redo->trigger();
        QCOMPARE(w.state->ControlPointCount, 1);
    }

    // Memory stays bounded: the oldest commands go beyond the limit.
    void theStackIsBounded()
    {
        Work w;
        Mark(*w.state, 0, 0);
        for (int i = 0; i < EditHistory::UndoLimit + 30; ++i)
            w.history.record("drag", [&] { MoveControlPoint(*w.state, 0, i + 1, 0); });
        QCOMPARE(w.history.count(), EditHistory::UndoLimit);
        int undone = 0;
        while (w.history.undo()) ++undone;
        QCOMPARE(undone, EditHistory::UndoLimit);
        QCOMPARE(w.state->ControlPoints[0].X, 30);
    }
};

QTEST_MAIN(TestEditHistory)
#include "test_edit_history.moc"
