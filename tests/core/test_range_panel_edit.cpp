/*
 * Checks the rules that tie the fields of the range panel together when a text or a box changes.
 * Each row of the rules test holds two functions: one performs edits through RangePanelEdit, the
 * other inspects the WorkingState that those edits have written to. A fresh Panel is built for
 * every row, so no row depends on another. A separate test covers the difference between the
 * rotation shown and the one read.
 */
#include <QtTest>

#include "parameters.h"
#include "range_panel_edit.h"
#include "working_state.h"

#include <functional>

using namespace tramoline;

namespace {

using Change = std::function<void(RangePanelEdit&)>;
using Expect = std::function<void(const WorkingState&)>;

// Step 5 over five key points whose blocks hold rotations 30 (start 1) and 50 (end 3).
struct Panel {
    // RangePanelEdit is given these two members and its edits appear in st, so a Panel must
    // outlive the editor made from it.
    WorkingState st;
    Stores stores;
    Panel()
    {
        st.KeyPointCount = 5;
        // The values depend on k, so a wrong index shows at once. Index 1 has opacity 90, rotation
        // 30 and tangent 2.5; index 3 has opacity 70, rotation 70 and tangent 7.5.
        for (int k = 0; k < 5; ++k) {
            stores.LbxListeKP << QStringLiteral("object KeyPoint%1:KeyPoint").arg(k + 1)
                              << "  Time=1000"
                              << "  Origin=SlideBegin"
                              << QStringLiteral("  Opacity=%1").arg(100 - 10 * k)
                              << QStringLiteral("  Angle=%1").arg(10 + 20 * k) << "  ScaleX=100"
                              << "  ScaleY=100"
                              << "  Position=0,0"
                              << "  CenterPos=0,5"
                              << "  AngleX=0"
                              << "  AngleY=0"
                              << "  ZPos=0"
                              << "end";
            st.KeyPointAngles[k] = 2.5 * k;
        }
        // Comes into play when the rotation is counted from the object's angle; the plain relative
        // row gives figures without it.
        st.Parameters.AngleOffset = 7;
        st.RangeStart = 1;
        st.RangeEnd = 3;
    }
};

}  // namespace

// The functions travel through QVariant as test columns, which requires registering both
// std::function types.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Expect)

class TestRangePanelEdit : public QObject {
    Q_OBJECT
private slots:
    // Fields are named by pointers to members of RangePanel, so one setter serves many of them.
    // The Egaux boxes are on from the start, and the rows that need them off untick them first.
    void rules_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Expect>("expect");
        using P = RangePanel;
        QTest::newRow("Egaux carries a zoom text")
            << Change([](RangePanelEdit& e) { e.setText(&P::ZoomXfin, "50"); })
            << Expect([](const WorkingState& s) {
                   QCOMPARE(s.Parameters.Panel.ZoomYfin, QString("50"));
               });
        QTest::newRow("and back from Y")
            << Change([](RangePanelEdit& e) { e.setText(&P::ZoomYdeb, "70"); })
            << Expect([](const WorkingState& s) {
                   QCOMPARE(s.Parameters.Panel.ZoomXdeb, QString("70"));
               });
        QTest::newRow("no Egaux, no carrying") << Change([](RangePanelEdit& e) {
            e.setBox(&P::CentreEqual, false);
            e.setText(&P::CentreXDeb, "3");
        }) << Expect([](const WorkingState& s) {
            QCOMPARE(s.Parameters.Panel.CentreYDeb, QString("0"));
        });
        QTest::newRow("Egaux ticks the partner")
            << Change([](RangePanelEdit& e) { e.setBox(&P::CentreY, true); })
            << Expect([](const WorkingState& s) { QVERIFY(s.Parameters.Panel.CentreX); });
        // While the pair is apart only Y is ticked and filled in. Ticking ZoomEqual again must
        // take the ticked side as the source, so X receives 20 and 40 and not the reverse.
        QTest::newRow("Egaux ticked again copies the ticked one") << Change([](RangePanelEdit& e) {
            e.setBox(&P::ZoomEqual, false);
            e.setBox(&P::ZoomY, true);
            e.setText(&P::ZoomYdeb, "20");
            e.setText(&P::ZoomYfin, "40");
            e.setBox(&P::ZoomEqual, true);
        }) << Expect([](const WorkingState& s) {
            const RangePanel& p = s.Parameters.Panel;
            QVERIFY(p.ZoomX);
            QCOMPARE(p.ZoomXdeb + "/" + p.ZoomXfin, QString("20/40"));
        });
        // The last accepted text is remembered: 15 is stored, 150 is rejected, and the field
        // returns to 15.
        QTest::newRow("opacity above 100 goes back") << Change([](RangePanelEdit& e) {
            e.setText(&P::OpaDeb, "15");
            e.setText(&P::OpaDeb, "150");
        }) << Expect([](const WorkingState& s) {
            QCOMPARE(s.Parameters.Panel.OpaDeb, QString("15"));
            QCOMPARE(s.Parameters.LastOpacityStart, QString("15"));
        });
        // The limit itself is allowed, and a text is remembered as typed, leading zero included.
        QTest::newRow("opacity 100 is kept") << Change([](RangePanelEdit& e) {
            e.setText(&P::OpaFin, "100");
            e.setText(&P::OpaFin, "099");
        }) << Expect([](const WorkingState& s) {
            QCOMPARE(s.Parameters.LastOpacityEnd, QString("099"));
        });
        // Index 2 supplies opacity 80 and rotation 50 to the start fields. The end opacity stays
        // at 100, which shows that the other side is left alone.
        QTest::newRow("Début's values") << Change([](RangePanelEdit& e) { e.showValues(2, true); })
                                        << Expect([](const WorkingState& s) {
                                               QCOMPARE(s.Parameters.Panel.OpaDeb, QString("80"));
                                               QCOMPARE(s.Parameters.Panel.RotDeb, QString("50"));
                                               QCOMPARE(s.Parameters.Panel.OpaFin, QString("100"));
                                           });
        // Rotation 30 over a tangent of 2.5 at the start, 70 over 7.5 at the end.
        QTest::newRow("rotation relative to the tangent")
            << Change([](RangePanelEdit& e) { e.setBox(&P::AddTangentAngle, true); })
            << Expect([](const WorkingState& s) {
                   const RangePanel& p = s.Parameters.Panel;
                   QVERIFY(p.Rotation);
                   QCOMPARE(p.RotDeb + "/" + p.RotFin, QString("27.50/62.50"));
               });
        // The offset of 7 is taken off as well: 30 - 2.5 - 7 = 20.50.
        QTest::newRow("from the object's angle") << Change([](RangePanelEdit& e) {
            e.setBox(&P::AddTangentAngle, true);
            e.setDecalage(1);
        }) << Expect([](const WorkingState& s) {
            QCOMPARE(double(s.Parameters.RotationZeroOffset), 7.0);
            QCOMPARE(s.Parameters.Panel.RotDeb, QString("20.50"));
        });
        // Unticking reads the rotations from the blocks again, so the tangent does not have to be
        // added back to a rounded text.
        QTest::newRow("unticked: the blocks' rotations") << Change([](RangePanelEdit& e) {
            e.setBox(&P::AddTangentAngle, true);
            e.setBox(&P::AddTangentAngle, false);
        }) << Expect([](const WorkingState& s) {
            QCOMPARE(s.Parameters.Panel.RotDeb + "/" + s.Parameters.Panel.RotFin, QString("30/70"));
            QVERIFY(s.Parameters.Panel.Rotation);  // the rotation box stays
        });
        // ZoomY was ticked only through its partner and must be cleared too, while the Egaux boxes
        // are settings and survive.
        QTest::newRow("untick all keeps Egaux") << Change([](RangePanelEdit& e) {
            e.setBox(&P::ZoomX, true);
            e.setBox(&P::ThreeDZ, true);
            e.untickAll();
        }) << Expect([](const WorkingState& s) {
            const RangePanel& p = s.Parameters.Panel;
            QVERIFY(!p.ZoomX && !p.ZoomY && !p.ThreeDZ);
            QVERIFY(p.ZoomEqual && p.CentreEqual);
        });
    }
    void rules()
    {
        QFETCH(Change, change);
        QFETCH(Expect, expect);
        // The order matters: the panel first, then the editor on it, then the change, and the
        // inspection last. A failed QCOMPARE returns only from the inspecting function, so nothing
        // may follow that relies on it having passed.
        Panel f;
        RangePanelEdit e(f.st, f.stores);
        change(e);
        expect(f.st);
    }

    // A relative rotation left as shown is read at its exact value, only while the box is on.
    void readTakesTheExactRotation()
    {
        Panel f;
        f.st.KeyPointAngles[1] = 2.3456;  // 30 − 2.3456 = 27.6544, shown 27.65
        RangePanelEdit e(f.st, f.stores);
        e.setBox(&RangePanel::AddTangentAngle, true);
        QCOMPARE(f.st.Parameters.Panel.RotDeb, QString("27.65"));
        // The field still holds the text that was shown, so read gives the unrounded value and two
        // decimals of display cost no precision.
        QCOMPARE(e.read().RotDeb, QString("27.6544"));
        // A text typed by the user replaces the exact value, even when it is close to it.
        e.setText(&RangePanel::RotDeb, "27.6");
        QCOMPARE(e.read().RotDeb, QString("27.6"));
        // Ticking the box and changing the text leave all three effects reported, and the calls to
        // read in between do not clear them.
        QVERIFY(e.effects().rotation && e.effects().visibility && e.effects().check);
    }
};

// Nothing here needs an event loop or an application object, so the main function creates none.
QTEST_APPLESS_MAIN(TestRangePanelEdit)
#include "test_range_panel_edit.moc"
