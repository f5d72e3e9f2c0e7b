/*
 * Checks that replaying a stored record through ApplyParameterRecord leaves the same result as
 * saving a filled panel through SaveRange. Each data row pairs a record with a function that edits
 * a RangePanel. Two Step5 fixtures start equal, one takes the record and the other the panel, and
 * their blocks, record lines and record counts must then agree. Rows without a panel function
 * compare against an untouched fixture. The last test looks at the message handed back for a value
 * over the limit.
 */
#include <QtTest>

#include "curve_file.h"
#include "parameter_record.h"
#include "parameters.h"
#include "working_state.h"

#include <functional>

using namespace tramoline;

namespace {

// Each block takes 13 lines, from "object" to "end". Names count from 1 while k counts from 0, so
// k = 2 gives KeyPoint3 with Time=1200 and Position=2,-20.
QStringList makeBlocks(int n)
{
    QStringList out;
    for (int k = 0; k < n; ++k) {
        out << QStringLiteral("object KeyPoint%1:KeyPoint").arg(k + 1)
            << QStringLiteral("  Time=%1").arg(1000 + 100 * k)
            << QStringLiteral("  Origin=SlideBegin") << QStringLiteral("  Opacity=100")
            << QStringLiteral("  Angle=0") << QStringLiteral("  ScaleX=100")
            << QStringLiteral("  ScaleY=100") << QStringLiteral("  Position=%1,-20").arg(k)
            << QStringLiteral("  CenterPos=0,5") << QStringLiteral("  AngleX=0")
            << QStringLiteral("  AngleY=0") << QStringLiteral("  ZPos=0") << QStringLiteral("end");
    }
    return out;
}

// Step 5 entered over ten key points: no range chosen, the chooser on the first point.
struct Step5 {
    WorkingState st;
    Stores stores;
    Step5()
    {
        st.KeyPointCount = 10;
        st.CurrentStep = 5;
        st.ShownKeyPoint = 0;
        st.KeyPointTrackActive = 1;
        // The angles differ from point to point (0, 5, 10 and so on), so a rotation that adds them
        // to the wrong point shows up in the blocks.
        for (int k = 0; k < 10; ++k) st.KeyPointAngles[k] = 5.0 * k;
        stores.LbxListeKP = makeBlocks(10);
        stores.LbxColParametres = Step5Header();
    }
};

// Each entry of v is a parameter number, used directly as the index into has, startValue and
// endValue, followed by its start and end values. Parameters left out keep the defaults of a new
// ParameterRecord.
ParameterRecord record(int s, int e, std::initializer_list<std::pair<int, std::pair<int, int>>> v)
{
    ParameterRecord r;
    r.start = s;
    r.end = e;
    for (const auto& [n, ends] : v) {
        r.has[std::size_t(n)] = true;
        r.startValue[std::size_t(n)] = ends.first;
        r.endValue[std::size_t(n)] = ends.second;
    }
    return r;
}

using PanelEdit = std::function<void(RangePanel&)>;

}  // namespace

// Qt Test needs both types known to the meta-type system before a data column can hold them, and
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ParameterRecord)
Q_DECLARE_METATYPE(PanelEdit)

class TestParameterRecord : public QObject {
    Q_OBJECT
private slots:
    // Each record against the panel a user would fill for it: the same blocks, record lines
    // and count, and the range closed again.
    void recordAsThePanelSavesIt_data()
    {
        QTest::addColumn<ParameterRecord>("record");
        QTest::addColumn<PanelEdit>("panel");  // nothing: nothing may be recorded
        QTest::addColumn<bool>("applied");

        QTest::newRow("opacity") << record(1, 4, {{ParamOpacity, {20, 80}}})
                                 << PanelEdit([](RangePanel& p) {
                                        p.Opacity = true;
                                        p.OpaDeb = "20";
                                        p.OpaFin = "80";
                                    })
                                 << true;
        ParameterRecord equal = record(0, 3, {{ParamZoomX, {50, 150}}});
        equal.zoomEqual = true;
        // "Egaux" ticks zoom Y along and gives it the X texts: its line is written too.
        QTest::newRow("zoom equal") << equal << PanelEdit([](RangePanel& p) {
            p.ZoomX = p.ZoomY = true;
            p.ZoomXdeb = p.ZoomYdeb = "50";
            p.ZoomXfin = p.ZoomYfin = "150";
        }) << true;
        // The panel clears ZoomEqual here while the record leaves zoomEqual at its default; both
        // ways must still write the same lines.
        QTest::newRow("zoom Y alone")
            << record(2, 6, {{ParamZoomY, {80, 90}}}) << PanelEdit([](RangePanel& p) {
                   p.ZoomEqual = false;
                   p.ZoomY = true;
                   p.ZoomYdeb = "80";
                   p.ZoomYfin = "90";
               })
            << true;
        ParameterRecord centre = record(2, 5, {{ParamCentreX, {1, 3}}, {ParamCentreY, {4, 9}}});
        centre.centreEqual = false;
        QTest::newRow("centre X and Y") << centre << PanelEdit([](RangePanel& p) {
            p.CentreEqual = false;
            p.CentreX = p.CentreY = true;
            p.CentreXDeb = "1";
            p.CentreXFin = "3";
            p.CentreYDeb = "4";
            p.CentreYFin = "9";
        }) << true;
        ParameterRecord tangent = record(1, 5, {{ParamRotation, {12, -4}}});
        tangent.addTangentAngle = true;
        // zeroIsOrigin in the record answers to item 1 of the panel's DecalageIndex.
        tangent.zeroIsOrigin = true;
        QTest::newRow("rotation from the object's angle")
            << tangent << PanelEdit([](RangePanel& p) {
                   p.Rotation = p.AddTangentAngle = true;
                   p.DecalageIndex = 1;
                   p.RotDeb = "12";
                   p.RotFin = "-4";
               })
            << true;
        QTest::newRow("3D") << record(0, 2, {{Param3DX, {10, 20}}, {Param3DZ, {-5, 5}}})
                            << PanelEdit([](RangePanel& p) {
                                   p.ThreeD = p.ThreeDX = p.ThreeDZ = true;
                                   p.Edt3DXdeb = "10";
                                   p.Edt3DXfin = "20";
                                   p.Edt3DZdeb = "-5";
                                   p.Edt3DZfin = "5";
                               })
                            << true;
        // Point 9 is the last of the ten, so this range is accepted but the chooser goes back to
        // point 0 instead of staying on the end.
        QTest::newRow("last point")
            << record(8, 9, {{ParamOpacity, {0, 100}}}) << PanelEdit([](RangePanel& p) {
                   p.Opacity = true;
                   p.OpaDeb = "0";
                   p.OpaFin = "100";
               })
            << true;
        // A record with no parameter is accepted although it writes nothing, so a true result does
        // not prove that a record line was added.
        QTest::newRow("empty record") << record(3, 4, {}) << PanelEdit() << true;
        QTest::newRow("beyond the limit")
            << record(3, 4, {{ParamZoomX, {1, 2000000}}}) << PanelEdit() << false;
        QTest::newRow("start = end")
            << record(4, 4, {{ParamOpacity, {1, 2}}}) << PanelEdit() << false;
        // The ten points run from 0 to 9, so an end of 10 is one too far.
        QTest::newRow("end beyond the curve")
            << record(4, 10, {{ParamOpacity, {1, 2}}}) << PanelEdit() << false;
        QTest::newRow("negative start")
            << record(-1, 3, {{ParamOpacity, {1, 2}}}) << PanelEdit() << false;
    }
    void recordAsThePanelSavesIt()
    {
        QFETCH(ParameterRecord, record);
        QFETCH(PanelEdit, panel);
        QFETCH(bool, applied);
        Step5 replayed;
        Step5 saved;
        RecordMessages told;
        QCOMPARE(ApplyParameterRecord(replayed.st, replayed.stores, record, &told), applied);
        const QString& beyond = told.beyond;
        // A default-built PanelEdit is empty and tests as false; saved then stays as Step5 built
        // it and stands for "nothing recorded".
        if (panel) {
            RangePanel p = InitialRangePanel();
            panel(p);
            // SaveRange takes the range from the working state and not from the panel, so both
            // ends must be set before the call.
            saved.st.RangeStart = record.start;
            saved.st.RangeEnd = record.end;
            QCOMPARE(SaveRange(saved.st, saved.stores, p), SaveResult::Saved);
        }
        QCOMPARE(replayed.stores.LbxListeKP, saved.stores.LbxListeKP);
        QCOMPARE(replayed.stores.LbxColParametres, saved.stores.LbxColParametres);
        QCOMPARE(replayed.st.Parameters.RangeRecordCount, saved.st.Parameters.RangeRecordCount);
        // -1 stands for no range. Both ends must read so after a refused record as well as after
        // an applied one.
        QCOMPARE(replayed.st.RangeStart, -1);
        QCOMPARE(replayed.st.RangeEnd, -1);
        // The chooser on the saved end, or on the first point when nothing was saved or the
        // end is the last point.
        const bool moved = panel && record.end < 9;
        // After the opacity row over 1 to 4 the chooser is on 4; after the row over 8 to 9, and
        // after each refused row, it is on 0.
        QCOMPARE(replayed.st.ShownKeyPoint, moved ? record.end : 0);
        // The boxes unticked for the next record; a value beyond the limit leaves them for the
        // user to correct, as the panel does.
        const RangePanel& left = replayed.st.Parameters.Panel;
        const bool unticked = !left.Opacity && !left.ZoomX && !left.ZoomY && !left.Rotation &&
                              !left.CentreX && !left.CentreY && !left.ThreeD &&
                              !left.AddTangentAngle;
        QCOMPARE(unticked, beyond.isEmpty());
    }

    // The value beyond the limit is given back for the message, and nothing is recorded.
    void beyondTheLimitIsNamed()
    {
        Step5 f;
        RecordMessages told;
        ParameterRecord r = record(3, 4, {{ParamRotation, {1, 2000000}}});
        QVERIFY(!ApplyParameterRecord(f.st, f.stores, r, &told));
        QCOMPARE(told.beyond, QString("2000000"));
        QCOMPARE(f.stores.LbxColParametres, Step5Header());
    }
};

// No application object is created, so code that needs an event loop or a window cannot be tested
// here. The moc file is included below because the Q_OBJECT class is declared in a .cpp.
QTEST_APPLESS_MAIN(TestParameterRecord)
#include "test_parameter_record.moc"
