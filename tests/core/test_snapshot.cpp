/*
 * Tests that a snapshot of a working state and its stores can be compared, restored whole or by
 * scope, and left alone by later edits. Tests start from the same filled state, take a snapshot,
 * change something and then look at either the restored state or the snapshot. Two static tables
 * drive the data rows: one lists single changes the comparison must notice, the other lists fields
 * with the scopes that keep them. Rows carry only an index into these tables, so both the row
 * functions and the tests read the same entries.
 */
#include <QtTest>

#include "snapshot.h"

#include <functional>

using namespace tramoline;

namespace {

// A state in the middle of the work: a curve, times, a frame, an object, the stores.
void FillWork(WorkingState& s, Stores& st)
{
    // The tables below depend on these values: a change or scoped value equal to what is set here
    // would alter nothing, and its row would fail.
    s.ControlPointCount = 4;
    s.ControlPoints[0] = {10, 20};
    s.ControlPoints[3] = {300, 200};
    s.ControlPointKinds = {3, 1, 2, 4};
    s.PartCount = 1;
    s.KeyPointsPerPart[0] = 20;
    s.KeyPointCount = 21;
    s.KeyPointPixels[5] = {40, 50, 261};
    s.KeyPointAngles[5] = 12.5;
    // One row for each of the 21 key points, so the last index is 20. The changes that write row
    // 20 and drop the last row both rely on this length.
    s.KeyPointTimes.assign(21, {261, 261});
    s.FramePresent = 1;
    s.FrameRight = 320;
    s.FrameBottom = 180;
    s.CurrentStep = 6;
    s.ScreenRatio = 1.7777778f;
    s.ShownTangentAngle = 33.25L;
    s.GridBitmap = QImage(8, 8, QImage::Format_RGB32);
    // A new QImage of this size has uninitialised pixels, so it must be filled before any
    // comparison or pixel check means something.
    s.GridBitmap.fill(Qt::white);
    s.Acquisition.ObjectOpacity = "50";
    s.Times.SavedDelays = {1, 2, 3};
    s.Parameters.CurrentRange.OpacityStart = "10";
    s.Extras.CourseReversed = 1;
    s.Photo.ChosenColour = qRgb(1, 2, 3);
    st.LbxListeKP = {"object KeyPoint1:KeyPoint", "  Time=1500"};
    st.LbxColTemps = {"=== Etape 4 le temps ===", "temps 1er point: (1500)"};
    st.LbxAcquiClipboard = {"PicturesToExe-Objects 2"};
}

struct Change {
    const char* name;
    // Edits the state or the stores in place; it runs after the snapshot is taken, so the snapshot
    // must not see it.
    std::function<void(WorkingState&, Stores&)> apply;
};

// One change in every part of the state and of every kind of field.
const std::vector<Change>& Changes()
{
    // Each entry must leave a value that differs from the filled state. The extended value is the
    // tightest case: near 33.25 neighbouring doubles are about 7e-15 apart, so adding 1e-15 would
    // vanish if the value passed through a double. It is seen only if the snapshot and the
    // comparison keep the full long double, on a platform where that type is wider.
    static const std::vector<Change> changes{
        {"a control point", [](WorkingState& s, Stores&) { s.ControlPoints[3].Y += 1; }},
        {"a kind", [](WorkingState& s, Stores&) { s.ControlPointKinds[1] = 11; }},
        {"a key point's delay", [](WorkingState& s, Stores&) { s.KeyPointPixels[5].Delay = 7; }},
        {"an angle", [](WorkingState& s, Stores&) { s.KeyPointAngles[5] = -12.5; }},
        {"an extended value", [](WorkingState& s, Stores&) { s.ShownTangentAngle += 1e-15L; }},
        {"a time row", [](WorkingState& s, Stores&) { s.KeyPointTimes[20][0] = 1; }},
        {"the rows' count", [](WorkingState& s, Stores&) { s.KeyPointTimes.pop_back(); }},
        {"a tangent segment", [](WorkingState& s, Stores&) { s.TangentSegments[1].To.X = 9; }},
        {"a flag", [](WorkingState& s, Stores&) { s.FramePresent = 0; }},
        {"the step", [](WorkingState& s, Stores&) { s.CurrentStep = 1; }},
        {"a single", [](WorkingState& s, Stores&) { s.ScreenRatio = 1.6f; }},
        {"a bitmap's pixel", [](WorkingState& s, Stores&) { s.GridBitmap.setPixel(0, 0, 0); }},
        {"the program folder", [](WorkingState& s, Stores&) { s.ProgramFolder = "/tmp/"; }},
        {"an acquired value", [](WorkingState& s, Stores&) { s.Acquisition.ObjectOpacity = "5"; }},
        {"a time tool array", [](WorkingState& s, Stores&) { s.Times.SavedDelays[2] = 4; }},
        {"a range record",
         [](WorkingState& s, Stores&) { s.Parameters.CurrentRange.HasOpacity = 1; }},
        {"a range text",
         [](WorkingState& s, Stores&) { s.Parameters.CurrentRange.OpacityStart = "11"; }},
        {"an extras choice", [](WorkingState& s, Stores&) { s.Extras.FirstTrace = 3; }},
        {"the photo colour", [](WorkingState& s, Stores&) { s.Photo.ChosenColour = 0; }},
        {"the photo", [](WorkingState& s,
                         Stores&) { s.Photo.LoadedPhoto = QImage(2, 2, QImage::Format_RGB32); }},
        {"a block line", [](WorkingState&, Stores& st) { st.LbxListeKP[1] = "  Time=1501"; }},
        {"a store emptied", [](WorkingState&, Stores& st) { st.LbxColTemps.clear(); }},
        {"a line added", [](WorkingState&, Stores& st) { st.LbxPoucet.append("object"); }},
        {"the last store", [](WorkingState&, Stores& st) { st.LbxParametres.append("x"); }},
    };
    return changes;
}

// A field a scope may keep: a change to it, a comparison, and a copy.
struct ScopedField {
    // The field's path as written in the table, turned into text by the macro, so a failing row
    // names for instance Dock.SecondWindowLeft.
    const char* name;
    // True if a restore with the Work scope leaves the current value in place; the Everything
    // scope keeps none of the listed fields and needs no flag.
    bool keptByWork;
    bool keptByCurveEdit;
    // These three functions hide the field's type, so that numbers, texts, arrays and images can
    // share one table and one test body.
    std::function<void(WorkingState&)> change;
    std::function<bool(const WorkingState&, const WorkingState&)> same;
    std::function<void(WorkingState&, const WorkingState&)> copy;
};

// clang-format off
#define SCOPED(field, work, curve, value)                                                  \
    ScopedField{#field, work, curve, [](WorkingState& s) { s.field = value; },            \
                [](const WorkingState& a, const WorkingState& b) { return a.field == b.field; }, \
                [](WorkingState& to, const WorkingState& from) { to.field = from.field; }}
// clang-format on

const std::vector<ScopedField>& ScopedFields()
{
    // Static storage lets the macro's captureless lambdas name this image. It differs in size and
    // colour from the white 8 by 8 grid, and from an image that was never set.
    static const QImage black = [] {
        QImage i(4, 4, QImage::Format_RGB32);
        i.fill(Qt::black);
        return i;
    }();
    // The flags come in the order Work, CurveEdit, and the scopes nest here: what Work keeps,
    // CurveEdit keeps too. Values with commas between braces need outer parentheses, or the
    // preprocessor would split them into several macro arguments. The empty braces for
    // KeyPointTimes clear its 21 rows.
    static const std::vector<ScopedField> fields{
        SCOPED(Language, true, true, 1),
        SCOPED(ProgramFolder, true, true, "/opt/tramoline/"),
        SCOPED(WorkOnMainWindowOnly, true, true, 0),
        SCOPED(Dock.ParasOnMainWindow, true, true, 0),
        SCOPED(Dock.SecondWindowLeft, true, true, 40),
        SCOPED(CurveDrawMode, false, true, DrawBezier),
        SCOPED(BigPoints, false, true, 1),
        SCOPED(BackgroundKind, false, true, 2),
        SCOPED(TangentDisplay, false, true, 1),
        SCOPED(ShowControlPoints, false, true, 1),
        SCOPED(ShowTangentAtPoint, false, true, 1),
        SCOPED(GridBitmap, false, true, black),
        SCOPED(PlainBitmap, false, true, black),
        SCOPED(PhotoBitmap, false, true, black),
        SCOPED(ProcessedPhotoBitmap, false, true, black),
        SCOPED(PhotoWorkBitmap, false, true, black),
        SCOPED(Photo.ChosenColour, false, true, qRgb(9, 9, 9)),
        SCOPED(Photo.LoadedPhoto, false, true, black),
        SCOPED(KeyPointsPerPart, false, true, (std::array<std::int32_t, MaxParts>{46, 46})),
        SCOPED(PartSelected, false, true, (std::array<Flag, MaxParts>{1})),
        SCOPED(AllPartsSelected, false, true, 1),
        SCOPED(CurrentStep, false, false, 3),
        SCOPED(FramePresent, false, false, 0),
        SCOPED(InfoMessage, false, false, 4),
        SCOPED(HighlightSelectedParts, false, false, 0),
        SCOPED(KeyPointTimes, false, false, {}),
        SCOPED(Acquisition.ObjectOpacity, false, false, "7"),
    };
    return fields;
}

#undef SCOPED

}  // namespace

// Qt Test runs the slot ending in _data first, then calls the test of the same name once per row.
// Each call builds its own state and stores, so rows do not affect one another.
class TestSnapshot : public QObject {
    Q_OBJECT
private slots:
    void restoreBringsEverythingBack_data()
    {
        QTest::addColumn<int>("change");
        for (int i = 0; i < int(Changes().size()); ++i) QTest::newRow(Changes()[i].name) << i;
    }

    // Taken, changed, restored: equal again, and the change was seen in between.
    void restoreBringsEverythingBack()
    {
        QFETCH(int, change);
        auto state = std::make_unique<WorkingState>();
        auto stores = std::make_unique<Stores>();
        FillWork(*state, *stores);
        const auto snapshot = std::make_unique<WorkSnapshot>(TakeSnapshot(*state, *stores));
        // Two snapshots of an untouched state must be equal; without this, the inequality below
        // could pass just because the comparison never succeeds.
        QVERIFY(*snapshot == *std::make_unique<WorkSnapshot>(TakeSnapshot(*state, *stores)));

        Changes()[std::size_t(change)].apply(*state, *stores);
        // Fails if the changed field is missing from the snapshot or from its comparison, in which
        // case the equality checks after the restore would prove nothing about it.
        QVERIFY(!(*snapshot == *std::make_unique<WorkSnapshot>(TakeSnapshot(*state, *stores))));

        // No scope is passed: the checks below need the default to bring back every changed field.
        RestoreSnapshot(*snapshot, *state, *stores);
        QVERIFY(*state == snapshot->State);
        QVERIFY(*stores == snapshot->Lists);
        // Field by field, a few of each kind.
        QCOMPARE(state->ControlPoints[3], (Point{300, 200}));
        QCOMPARE(state->ControlPointKinds[1], 1);
        QCOMPARE(state->KeyPointPixels[5].Delay, 261);
        // The size is checked before row 20 is read, since a failed QCOMPARE leaves the function
        // and so avoids an index past the end.
        QCOMPARE(state->KeyPointTimes.size(), std::size_t(21));
        QCOMPARE(state->KeyPointTimes[20][0], 261);
        QCOMPARE(state->ShownTangentAngle, 33.25L);
        QCOMPARE(state->FramePresent, Flag(1));
        QCOMPARE(state->CurrentStep, 6);
        QCOMPARE(state->ScreenRatio, 1.7777778f);
        QCOMPARE(state->GridBitmap.pixel(0, 0), qRgb(255, 255, 255));
        // The filled state never loads a photo, so a restore must also bring back emptiness, here
        // after a change that put in a 2 by 2 image.
        QVERIFY(state->Photo.LoadedPhoto.isNull());
        QCOMPARE(state->Acquisition.ObjectOpacity, QString("50"));
        QCOMPARE(state->Times.SavedDelays, (std::vector<std::int32_t>{1, 2, 3}));
        QCOMPARE(state->Parameters.CurrentRange.HasOpacity, std::uint8_t(0));
        QCOMPARE(state->Parameters.CurrentRange.OpacityStart, QString("10"));
        // Not set by the filling function: -1 is the field's initial value, which the change to 3
        // replaced.
        QCOMPARE(state->Extras.FirstTrace, -1);
        QCOMPARE(state->Photo.ChosenColour, qRgb(1, 2, 3));
        QCOMPARE(stores->LbxListeKP, (QStringList{"object KeyPoint1:KeyPoint", "  Time=1500"}));
        QCOMPARE(stores->LbxColTemps.size(), 2);
        QVERIFY(stores->LbxPoucet.isEmpty());
        QVERIFY(stores->LbxParametres.isEmpty());
    }

    // A restore of a narrower scope leaves what it keeps as it is now and brings back the rest.
    void scopesKeepTheirFields_data()
    {
        QTest::addColumn<int>("scope");
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("kept");
        const int everything = int(RestoreScope::Everything);
        const int work = int(RestoreScope::Work);
        const int curve = int(RestoreScope::CurveEdit);
        for (int field = 0; field < int(ScopedFields().size()); ++field) {
            const ScopedField& f = ScopedFields()[std::size_t(field)];
            // Each field gives three rows, one per scope, and the expected result for Everything
            // is always false.
            QTest::addRow("everything: %s", f.name) << everything << field << false;
            QTest::addRow("work: %s", f.name) << work << field << f.keptByWork;
            QTest::addRow("curve edit: %s", f.name) << curve << field << f.keptByCurveEdit;
        }
    }

    void scopesKeepTheirFields()
    {
        QFETCH(int, scope);
        QFETCH(int, field);
        QFETCH(bool, kept);
        const ScopedField& f = ScopedFields()[std::size_t(field)];
        auto state = std::make_unique<WorkingState>();
        auto stores = std::make_unique<Stores>();
        FillWork(*state, *stores);
        const auto snapshot = std::make_unique<WorkSnapshot>(TakeSnapshot(*state, *stores));
        f.change(*state);
        state->ControlPoints[0].X = 999;  // a curve field: always brought back
        // Copied after both edits and before the restore, so it holds what a kept field should
        // still show afterwards.
        auto changed = std::make_unique<WorkingState>(*state);

        RestoreSnapshot(*snapshot, *state, *stores, RestoreScope(scope));
        QCOMPARE(state->ControlPoints[0].X, 10);
        // The two comparisons must disagree. With CurveEdit, CurrentStep goes from 6 to 3 and back
        // to 6, so it matches the snapshot; ProgramFolder stays at its new value and matches the
        // changed copy.
        QCOMPARE(f.same(*state, *changed), kept);
        QCOMPARE(f.same(*state, snapshot->State), !kept);
        // Everything else is the snapshot's.
        f.copy(*state, snapshot->State);
        // Once the tested field is copied over, any remaining difference means that the restore
        // missed or disturbed some other field.
        QVERIFY(*state == snapshot->State);
    }

    // The snapshot is a copy: later changes to the work do not reach it.
    void snapshotIsIndependent()
    {
        auto state = std::make_unique<WorkingState>();
        auto stores = std::make_unique<Stores>();
        FillWork(*state, *stores);
        const auto snapshot = std::make_unique<WorkSnapshot>(TakeSnapshot(*state, *stores));
        // QImage shares its pixels between copies until one is written to; this fill must detach
        // the state's image and leave the snapshot's white.
        state->GridBitmap.fill(Qt::black);
        state->KeyPointTimes.clear();
        stores->LbxListeKP.clear();
        QCOMPARE(snapshot->State.GridBitmap.pixel(3, 3), qRgb(255, 255, 255));
        QCOMPARE(snapshot->State.KeyPointTimes.size(), std::size_t(21));
        QCOMPARE(snapshot->Lists.LbxListeKP.size(), 2);
    }
};

// The guiless main creates no GUI application, which is enough because QImage works without one.
// The moc include that follows is needed since the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSnapshot)
#include "test_snapshot.moc"
