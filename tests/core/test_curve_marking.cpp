/*
 * Tests how stopping the marking changes the working state, the stores and the controls, and what
 * a redraw then prepares. A test starts from marked(), which builds a fresh state point by point,
 * then sets the few fields or view values its case needs. The stop tests call FinishMarking, which
 * changes state and stores in place and returns the new control values and the redraw count; both
 * sides are compared. The last two tests call the redraw functions directly on marked points.
 */
#include <QtTest>

#include "curve_geometry.h"
#include "curve_marking.h"
#include "messages.h"

using namespace tramoline;

namespace {

using Points = QList<QPoint>;

// The first part takes four points and each further part three, because neighbours share a
// junction: 4, 7 and 10 points are complete, 8 and 9 are not. P[3] and P[6] are the junctions, and
// several expected values below are worked out from these coordinates.
const Points kTen{{100, 300}, {200, 150}, {300, 100}, {400, 300}, {500, 450},
                  {600, 450}, {700, 300}, {750, 200}, {800, 250}, {850, 300}};

// Step 2 on a built 1000 × 600 work area, `count` points of kTen marked by AddControlPoint.
WorkingState marked(int count)
{
    WorkingState s;
    s.WorkAreaBuilt = 1;
    s.WorkAreaWidth = 1000;
    s.WorkAreaHeight = 600;
    s.WorkAreaCentreX = 500;
    s.WorkAreaCentreY = 300;
    s.CurrentStep = 2;
    s.MarkingActive = 1;
    s.CurveDrawMode = DrawBezier;
    s.ShowControlPoints = 1;
    // AddControlPoint takes its position from MarkMouseX and MarkMouseY, so both are set before
    // each call. count must not go past 10, the size of kTen.
    for (int i = 0; i < count; ++i) {
        s.MarkMouseX = kTen[i].x();
        s.MarkMouseY = kTen[i].y();
        AddControlPoint(s);
    }
    return s;
}

// Only the first ControlPointCount entries are read, so whatever the array holds past the count
// cannot affect a comparison.
Points pointsOf(const WorkingState& s)
{
    Points out;
    for (int i = 0; i < s.ControlPointCount; ++i)
        out << QPoint(s.ControlPoints[i].X, s.ControlPoints[i].Y);
    return out;
}

}  // namespace

class TestCurveMarking : public QObject {
    Q_OBJECT
private slots:
    void tooFewPointsChangeNothing()
    {
        WorkingState s = marked(3);
        Stores stores;
        stores.LbxListeKP = {"kept"};
        int redraws = 0;
        const MarkingStop stop = FinishMarking(s, stores, MarkingView{}, [&] { ++redraws; });
        QVERIFY(stop.tooFewPoints);
        QCOMPARE(redraws, 0);
        QCOMPARE(s.CurrentStep, 2);
        QCOMPARE(s.ControlPointCount, 3);
        QCOMPARE(int(s.MarkingActive), 1);
        QCOMPARE(stores.LbxListeKP, QStringList{"kept"});
    }

    // The stop itself, and the redraws it asks for (one per handler that redrew before).
    void stop_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("redraws");
        QTest::newRow("complete parts") << 7 << 7 << 0;
        QTest::newRow("one point over") << 8 << 7 << 1;
        // Two points go but one redraw is asked for: the count does not grow with the points
        // removed.
        QTest::newRow("two points over") << 9 << 7 << 1;
        QTest::newRow("three parts") << 10 << 10 << 0;
    }
    void stop()
    {
        QFETCH(int, count);
        QFETCH(int, kept);
        QFETCH(int, redraws);
        WorkingState s = marked(count);
        Stores stores;
        int calls = 0;
        const MarkingStop stop = FinishMarking(s, stores, MarkingView{}, [&] { ++calls; });
        QVERIFY(!stop.tooFewPoints);
        QCOMPARE(stop.redraws, redraws);
        // The callback must run exactly as often as the result says, which lets later tests pass
        // no callback and read stop.redraws alone.
        QCOMPARE(calls, redraws);
        QCOMPARE(s.ControlPointCount, kept);
        QCOMPARE(pointsOf(s), kTen.mid(0, kept));
        QCOMPARE(s.CurrentStep, 3);
        QCOMPARE(s.InfoMessage, msg::Step3Info);
        QCOMPARE(int(s.MarkingActive), 0);
        QCOMPARE(int(s.CurveDrawable), 1);
        QCOMPARE(s.CurveDrawMode, int(DrawBezier));
        // Each part adds 20 key points and the curve's end one more: 7 points kept give 6 / 3 * 20
        // + 1 = 41, 10 give 61.
        QCOMPARE(s.KeyPointCount, (kept - 1) / 3 * 20 + 1);
        // Without a frame the percents are measured in the whole work area.
        QCOMPARE(QRect(s.RefCentreX, s.RefCentreY, s.RefWidth, s.RefHeight),
                 QRect(500, 300, 1000, 600));
        QCOMPARE(stop.view.displayMode, 1);
        QVERIFY(stop.view.markers);
        QVERIFY(!stop.pointsOverFrame);
        QVERIFY(!stop.blocksRebuilt);
        QVERIFY(!stop.keyPointListCleared);
    }

    // The controls that do not show what the stop needs run their handler's work.
    void controlsNotShowingTheStop_data()
    {
        QTest::addColumn<int>("displayMode");
        QTest::addColumn<bool>("markers");
        QTest::addColumn<int>("redraws");
        QTest::newRow("segments shown") << 2 << true << 1;
        QTest::newRow("markers off") << 1 << false << 1;
        // Two controls differ, so two redraws: one for the display mode, one for the markers.
        QTest::newRow("both") << 3 << false << 2;
    }
    void controlsNotShowingTheStop()
    {
        QFETCH(int, displayMode);
        QFETCH(bool, markers);
        QFETCH(int, redraws);
        WorkingState s = marked(7);
        // For display mode 3 the state keeps DrawBezier, so in that row the display redraw can
        // only come from the view's value.
        s.CurveDrawMode = displayMode == 2 ? DrawSegments : DrawBezier;
        s.ShowControlPoints = markers;
        Stores stores;
        MarkingView view;
        view.displayMode = displayMode;
        view.markers = markers;
        const MarkingStop stop = FinishMarking(s, stores, view);
        QCOMPARE(stop.redraws, redraws);
        QCOMPARE(stop.view.displayMode, 1);
        QVERIFY(stop.view.markers);
        QCOMPARE(s.CurveDrawMode, int(DrawBezier));
        QCOMPARE(int(s.ShowControlPoints), 1);
    }

    void tickedPartsAreUnticked()
    {
        WorkingState s = marked(10);
        // Parts 0 and 2 get 35 key points and part 1 keeps 20, which makes 91 in all. A reset to
        // 20 per part would show up as 61.
        for (int p : {0, 2}) SetPartSelected(s, p, true, 35);
        QCOMPARE(s.KeyPointCount, 35 + 20 + 35 + 1);
        Stores stores;
        FinishMarking(s, stores, MarkingView{});
        for (int p = 0; p < 3; ++p) QCOMPARE(int(s.PartSelected[std::size_t(p)]), 0);
        QCOMPARE(int(s.AllPartsSelected), 0);
        QCOMPARE(s.KeyPointCount, 35 + 20 + 35 + 1);  // the counts stay as they were set
    }

    // With a frame, "les points" is chosen: the display goes to points, the frame is left.
    void frameLeftForThePoints_data()
    {
        QTest::addColumn<int>("frameOrPoints");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("on the frame") << 0 << true;
        QTest::newRow("on the points") << 1 << false;
    }
    void frameLeftForThePoints()
    {
        QFETCH(int, frameOrPoints);
        QFETCH(bool, chosen);
        WorkingState s = marked(7);
        s.FramePresent = 1;
        s.FrameEditing = 1;
        s.HighlightSelectedParts = 0;
        // These differ from the work area's 500 and 1000, so a reference reset to the whole area
        // would fail the checks at the end.
        s.RefCentreX = 260;
        s.RefWidth = 320;
        Stores stores;
        MarkingView view;
        view.frameOrPoints = frameOrPoints;
        const MarkingStop stop = FinishMarking(s, stores, view);
        QCOMPARE(stop.pointsOverFrame, chosen);
        QCOMPARE(stop.view.frameOrPoints, 1);
        QCOMPARE(stop.view.displayMode, chosen ? 0 : 1);
        QCOMPARE(s.CurveDrawMode, int(chosen ? DrawPoints : DrawBezier));
        QCOMPARE(int(s.FrameEditing), chosen ? 0 : 1);
        QCOMPARE(int(s.HighlightSelectedParts), chosen ? 1 : 0);
        QCOMPARE(stop.redraws, chosen ? 2 : 0);
        // The frame keeps its reference rectangle.
        QCOMPARE(s.RefCentreX, 260);
        QCOMPARE(s.RefWidth, 320);
    }

    void confirmedCurveKeepsItsTimes()
    {
        WorkingState s = marked(10);
        s.CurveConfirmed = 1;
        // 41 times fit two parts, but ten points make three parts with 61 key points, so the stop
        // has to refit the list.
        s.KeyPointCountAtOK = 41;
        s.KeyPointTimes.assign(41, {0, 0});
        s.KeyPointTimes[40] = {4000, 100};
        Stores stores;
        const MarkingStop stop = FinishMarking(s, stores, MarkingView{});
        QCOMPARE(stop.redraws, 1);
        QCOMPARE(int(s.TimesMatchCurve), 1);
        QCOMPARE(int(s.KeyPointTimes.size()), 61);
        // The last time stays with the curve's end: index 40 of 41 becomes index 60 of 61.
        QCOMPARE(s.KeyPointTimes[60], (std::array<std::int32_t, 2>{4000, 100}));
    }

    void tickedClosingOpensAnUnconfirmedCurve_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("unconfirmed") << false;
        QTest::newRow("confirmed") << true;
    }
    void tickedClosingOpensAnUnconfirmedCurve()
    {
        QFETCH(bool, confirmed);
        WorkingState s = marked(7);
        s.CurveConfirmed = confirmed;
        s.TimesMatchCurve = 1;
        // Only the flag is set, the points are not moved: the last one is still (700, 300), away
        // from the start at (100, 300).
        s.CurveClosed = 1;
        Stores stores;
        MarkingView view;
        view.closing = true;
        const MarkingStop stop = FinishMarking(s, stores, view);
        QCOMPARE(stop.view.closing, confirmed);
        QCOMPARE(int(s.CurveClosed), confirmed ? 1 : 0);
        // Opening shifts the last point 5 pixels left and up; a confirmed curve keeps its end.
        QCOMPARE(pointsOf(s).last(), confirmed ? QPoint(700, 300) : QPoint(695, 295));
    }

    void alignmentAtCreation_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<int>("action");
        QTest::newRow("by hand") << false << 0;
        QTest::newRow("all aligned already chosen") << false << 2;
        QTest::newRow("from a file") << true << 0;
    }
    void alignmentAtCreation()
    {
        QFETCH(bool, fromFile);
        QFETCH(int, action);
        WorkingState s = marked(10);
        s.CurveFromFile = fromFile;
        s.KeyPointListBuilt = 1;
        Stores stores;
        stores.LbxListeKP = {"old block"};
        MarkingView view;
        view.alignAtCreation = true;
        view.tangentAction = action;
        const MarkingStop stop = FinishMarking(s, stores, view);
        // A curve from a file is left alone. With action 2 the key point list is still cleared and
        // the action put back to 0, but no junction is aligned, hence two separate conditions.
        const bool applied = !fromFile;
        const bool aligned = applied && action != 2;
        QCOMPARE(stop.keyPointListCleared, applied);
        QCOMPARE(stores.LbxListeKP.isEmpty(), applied);
        QCOMPARE(int(s.KeyPointListBuilt), applied ? 0 : 1);
        QCOMPARE(stop.view.tangentAction, applied ? 0 : action);
        QCOMPARE(int(s.AllTangentsAligned), 0);
        QCOMPARE(s.ControlPointKinds[3], aligned ? KindJunction + KindAligned : KindJunction);
        // An aligned junction has its handles on one line: P[4] = 2·P[3] − P[2].
        if (aligned) QCOMPARE(pointsOf(s)[4], QPoint(500, 500));
        // Alignment moves P[4] from (500, 450) to (500, 500), which needs a redraw; clearing the
        // list alone needs none.
        QCOMPARE(stop.redraws, aligned ? 1 : 0);
    }

    // The redraw's own state: the duplicates of the sampled modes, counted on complete parts.
    void plannedCurve_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("sampled");
        QTest::newRow("curve") << int(DrawBezier) << false;
        QTest::newRow("segments") << int(DrawSegments) << true;
        QTest::newRow("points") << int(DrawPoints) << true;
    }
    void plannedCurve()
    {
        QFETCH(int, mode);
        QFETCH(bool, sampled);
        WorkingState s = marked(9);  // two points of an unfinished third part
        s.CurveDrawMode = DrawMode(mode);
        // No count can be -1, so the curve mode can be seen to leave the field untouched.
        s.DuplicateKeyPoints = -1;
        const DrawnCurve curve = PlanDrawnCurve(s);
        QCOMPARE(curve.sampled, sampled);
        // Unlike the stop, planning leaves the two loose points in place and only skips them when
        // sampling.
        QCOMPARE(s.ControlPointCount, 9);
        QCOMPARE(s.DuplicateKeyPoints, sampled ? curve.plan.duplicates : -1);
        QVERIFY(!curve.plan.badPointCount);  // the unfinished part is not counted
        QCOMPARE(int(curve.plan.points.size()), sampled ? 2 * 20 + 1 : 0);
    }

    void redrawDropsTheTangentSegments()
    {
        WorkingState s = marked(7);
        s.TangentLineState = 2;
        const CurveRedraw r = PrepareCurveRedraw(s);
        QCOMPARE(s.TangentLineState, 0);
        QVERIFY(!r.tangent);  // no key point shown
        s.ShowTangentAtPoint = 1;
        s.ShownKeyPoint = 5;
        // The tangent is asked for at key point 5, so the key points are sampled before the redraw
        // is prepared.
        SampleKeyPoints(s);
        const CurveRedraw shown = PrepareCurveRedraw(s);
        // QVERIFY returns from the test on failure, so the label below is not read through an
        // empty result.
        QVERIFY(shown.tangent);
        QCOMPARE(s.TangentLineState, 1);
        QVERIFY(shown.tangent->label.startsWith(QStringLiteral("angle (PTE) : ")));
    }
};

QTEST_MAIN(TestCurveMarking)
#include "test_curve_marking.moc"
