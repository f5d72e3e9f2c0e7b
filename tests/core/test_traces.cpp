/*
 * Checks how trace objects are generated along a course of key points and how the user's entries
 * for them are validated. Course prepares the key point blocks and the assembled output object;
 * BuildTraces then writes the traces to LbxPoucet or returns a message number and leaves that list
 * empty. CheckTraceNumbers looks at the form of the entries, CheckTraceSettings also at their
 * range, and on success it records them in Extras without building anything. Many checks address
 * lines by index, because a key point block has a fixed length of 13 lines.
 */
#include <QtTest>

#include "extras.h"
#include "keypoint_blocks.h"
#include "messages.h"
#include "output_object.h"
#include "traces.h"

using namespace tramoline;

// Lets TraceEntries serve as a column type for addColumn and QFETCH. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(tramoline::TraceEntries)

namespace {

// An object with its GUID line, its speed lines and one key point block.
QStringList HostText()
{
    // The line order matters to the tests. Without the header line the object has its GUID at
    // index 1, the three speed lines at 3 to 5, the key point block at 6 to 18 and the closing
    // lines at 19 and 20.
    return {"[PicturesToExe-Objects]",
            "object Image1:Image",
            " GUID={00000000-0000-0000-0000-0000000000AA}",
            "  Name=Ballon",
            "  PanSpeed=1;0;1;0;0;0;1;0;1;",
            "  RotateSpeed=1;0;1;0;0;0;1;0;1;",
            "  ZoomSpeed=1;0;1;0;0;0;1;0;1;",
            "  object KeyPoint1:KeyPoint",
            "    Time=0",
            "    Origin=SlideBegin",
            "    Opacity=100",
            "    Angle=0",
            "    ScaleX=100",
            "    ScaleY=100",
            "    Position=0,0",
            "    CenterPos=0,0",
            "    AngleX=0",
            "    AngleY=0",
            "    ZPos=0",
            "  end",
            "  ReplaceWith=",
            "end"};
}

// GUIDs 1, 2, 3 ... in their last group.
GuidSource Counter()
{
    // The count lives behind a shared pointer, so copies of the returned function go on with the
    // same sequence instead of starting again at 1.
    auto n = std::make_shared<int>(0);
    return [n] {
        return QUuid(QStringLiteral("{0000abcd-0000-0000-0000-%1}").arg(++*n, 12, 10, QChar('0')));
    };
}

struct Course {
    std::unique_ptr<WorkingState> state = std::make_unique<WorkingState>();
    Stores stores;

    // n key points, the first at 2000 ms, then every 100 ms; the output assembled from them.
    explicit Course(int n)
    {
        WorkingState& s = *state;
        s.WorkAreaWidth = 800;
        s.WorkAreaHeight = 400;
        s.KeyPointCount = n;
        AcquisitionState& a = s.Acquisition;
        a.ObjectOpacity = a.ObjectScaleX = a.ObjectScaleY = "100";
        a.ObjectAngle = a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
        a.ObjectCentreX = a.ObjectCentreY = "0";
        a.FirstKeyPointTime = 2000;
        // The course starts in the middle of the 800 by 400 area and moves 10 pixels right each
        // time. That is 2.5 percent of the half width, so key point 2 gets Position=2.5,0.
        for (int i = 0; i < n; ++i) s.KeyPointPixels[std::size_t(i)] = {400 + 10 * i, 200, 100};
        BuildKeyPointBlocks(s, stores.LbxListeKP, BlockMode::All);
        for (int i = 0; i < n; ++i)
            stores.LbxListeKP[13 * i + 4] = QStringLiteral("  Angle=%1").arg(i);
        stores.LbxAcquiClipboard = HostText();
        AssembleOutputObject(s, stores, stores.LbxListeKP, OutputMode::Plain);
        s.Extras.UsableKeyPoints = n;
    }
    // Writes the settings straight into Extras and bypasses CheckTraceSettings, so tests can also
    // give BuildTraces values that the checks would refuse.
    void setTraces(int first, int last, int spacing)
    {
        state->Extras.FirstTrace = first;
        state->Extras.LastTrace = last;
        state->Extras.TraceSpacing = spacing;
    }
};

// The trace objects of LbxPoucet, one list of lines each.
QList<QStringList> Traces(const QStringList& poucet)
{
    QList<QStringList> out;
    for (const QString& line : poucet) {
        // A new group starts at each object line, and lines before the first one are skipped.
        if (line.startsWith("object caillou")) out.append(QStringList());
        if (!out.isEmpty()) out.last() << line;
    }
    return out;
}

// The parameters that tests vary most come first, and the order differs from that of TraceEntries,
// so the return statement has to rearrange them.
TraceEntries Entries(QString spacing, QString first, QString last, int visibility = 0,
                     QString visible = "2500", QString fade = "1500")
{
    return {spacing, visible, fade, first, last, visibility};
}

}  // namespace

class TestTraces : public QObject {
    Q_OBJECT

private slots:
    // Where the traces stand, by key point number of the course.
    void positions_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QList<int>>("at");
        // Traces stand at first, first + spacing and so on while the number does not exceed last:
        // after 16 comes 21, which is beyond 20. The next row shows that last itself is included.
        QTest::newRow("every 5 from 1 to 20")
            << 20 << 0 << 1 << 20 << 5 << QList<int>{1, 6, 11, 16};
        QTest::newRow("every 5 from 1 to 16")
            << 20 << 0 << 1 << 16 << 5 << QList<int>{1, 6, 11, 16};
        QTest::newRow("first = last") << 20 << 0 << 7 << 7 << 5 << QList<int>{7};
        QTest::newRow("3 deleted at the start") << 20 << 3 << 4 << 12 << 4 << QList<int>{4, 8, 12};
    }
    void positions()
    {
        QFETCH(int, n);
        QFETCH(int, s);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, spacing);
        QFETCH(QList<int>, at);
        Course c(n);
        WorkingState& st = *c.state;
        if (s > 0) {
            // Deleting fills the partial list, and the output must then be assembled again from
            // it, because the traces follow the output object. Their numbers still count from the
            // start of the full course, so 4 is the first one kept.
            st.Extras.DeletedAtStart = s;
            DeleteKeyPoints(st, c.stores, true);
            st.Extras.OutputList = 2;
            AssembleOutputObject(st, c.stores, c.stores.LbxListeKPpartielle, OutputMode::Partial);
        }
        c.setTraces(first, last, spacing);
        QCOMPARE(BuildTraces(st, c.stores, Counter()), 0);
        const QList<QStringList> traces = Traces(c.stores.LbxPoucet);
        QCOMPARE(traces.size(), at.size());
        const QStringList& course = c.stores.LbxListeKP;
        for (int j = 0; j < at.size(); ++j) {
            const QStringList& t = traces[j];
            QCOMPARE(t[0], QStringLiteral("object caillou%1:Image").arg(j + 1));
            // Its key points stand where the object passes key point at[j].
            const int b = at[j] - 1;
            QCOMPARE(t[13], "  " + course[13 * b + 7]);
            QCOMPARE(t[26], "  " + course[13 * b + 7]);
            QCOMPARE(t[10], "    Angle=" + QString::number(b));
        }
        if (s > 0) {
            // The first trace stands at the first kept key point, whose time was moved back.
            QCOMPARE(traces[0][7], QStringLiteral("    Time=2000"));
        }
    }

    // Such a trace has two key points at the same place: opacity 0 when the object arrives at 2100
    // ms and 100 five milliseconds later. There is no later key point, so it stays visible.
    void alwaysVisibleTrace()
    {
        Course c(3);
        c.setTraces(2, 2, 1);
        QCOMPARE(BuildTraces(*c.state, c.stores, Counter()), 0);
        const QString speed = "2;2105;2110;1;0;1;0;1;0;1;";
        // The lines that both blocks share. Opacity belongs between the first of them and the
        // rest, which is why the list is split with keyPoint[0] and mid(1) below.
        const QStringList keyPoint = {"    Origin=SlideBegin",
                                      "    Angle=1",
                                      "    ScaleX=100",
                                      "    ScaleY=100",
                                      "    Position=2.5,0",
                                      "    CenterPos=0,0",
                                      "    AngleX=0",
                                      "    AngleY=0",
                                      "    ZPos=0",
                                      "  end"};
        QStringList expected = {"object caillou1:Image",
                                " GUID={0000ABCD-0000-0000-0000-000000000001}",
                                "  Name=Ballon",
                                "  PanSpeed=" + speed,
                                "  RotateSpeed=" + speed,
                                "  ZoomSpeed=" + speed,
                                "  object KeyPoint1:KeyPoint",
                                "    Time=2100",
                                keyPoint[0],
                                "    Opacity=0"};
        expected << keyPoint.mid(1)
                 << QStringList{"  object KeyPoint2:KeyPoint", "    Time=2105", keyPoint[0],
                                "    Opacity=100"}
                 << keyPoint.mid(1) << QStringList{"  ReplaceWith=", "end"};
        QCOMPARE(c.stores.LbxPoucet, expected);
    }

    // Four key points make the trace appear, stay and fade. It is fully visible from 2005, stays
    // for 2500 ms counted from 2010, which gives 4510, and fades for 1500 ms until 6010.
    void limitedTrace()
    {
        Course c(20);
        // Key point 1 at 2000 ms.
        c.setTraces(1, 1, 5);
        c.state->Extras.TraceVisibility = 1;
        c.state->Extras.TraceVisibleTime = 2500;
        c.state->Extras.TraceFadeTime = 1500;
        QCOMPARE(BuildTraces(*c.state, c.stores, Counter()), 0);
        const QStringList& t = c.stores.LbxPoucet;
        // Six head lines, four blocks of 13 and two closing lines make 60, so the closing lines
        // start at index 58.
        QCOMPARE(t.size(), 6 + 4 * 13 + 2);
        const QString speed = "4;2005;2010;4510;6010;1;0;3;0;1;0;1;";
        QCOMPARE(t.mid(3, 3), (QStringList{"  PanSpeed=" + speed, "  RotateSpeed=" + speed,
                                           "  ZoomSpeed=" + speed}));
        const QStringList times{"2000", "2005", "4510", "6010"};
        const QStringList opacities{"0", "100", "100", "0"};
        for (int k = 0; k < 4; ++k) {
            const int at = 6 + 13 * k;
            QCOMPARE(t[at], QStringLiteral("  object KeyPoint%1:KeyPoint").arg(k + 1));
            QCOMPARE(t[at + 1], "    Time=" + times[k]);
            QCOMPARE(t[at + 3], "    Opacity=" + opacities[k]);
            QCOMPARE(t[at + 7], QStringLiteral("    Position=0,0"));
            QCOMPARE(t[at + 12], QStringLiteral("  end"));
        }
        QCOMPARE(t.mid(58), (QStringList{"  ReplaceWith=", "end"}));
    }

    void guids()
    {
        Course c(20);
        c.setTraces(1, 20, 5);
        // Called without a GUID source, so the default one is used. The values cannot be
        // predicted, and only their form and their being different are checked.
        QCOMPARE(BuildTraces(*c.state, c.stores), 0);
        QSet<QString> seen;
        static const QRegularExpression form(
            "^ GUID=\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
        for (const QStringList& t : Traces(c.stores.LbxPoucet)) {
            QVERIFY2(form.match(t[1]).hasMatch(), qPrintable(t[1]));
            seen.insert(t[1]);
        }
        QCOMPARE(seen.size(), 4);
        // A null QUuid gives an empty text rather than a GUID made of zeros.
        QCOMPARE(NewGuidText([] { return QUuid(); }), QString());
        QCOMPARE(NewGuidText(Counter()), QStringLiteral("{0000ABCD-0000-0000-0000-000000000001}"));
    }

    // The entries are read in a fixed order, and the first bad one decides the message: spacing,
    // visible time, fade time, first, last. The two durations count only when visibility is 1.
    // Fractions are refused with a point or a comma, and so is a negative duration.
    void numberChecks_data()
    {
        QTest::addColumn<TraceEntries>("entries");
        QTest::addColumn<int>("message");
        QTest::newRow("good") << Entries("5", "1", "20") << 0;
        QTest::newRow("spacing no number") << Entries("x", "1", "20") << msg::TraceSpacingBad;
        QTest::newRow("spacing first") << Entries("", "", "") << msg::TraceSpacingBad;
        QTest::newRow("visible time")
            << Entries("5", "1", "20", 1, "2.5") << msg::TraceVisibleTimeBad;
        QTest::newRow("negative visible time")
            << Entries("5", "1", "20", 1, "-1") << msg::TraceVisibleTimeBad;
        QTest::newRow("fade time")
            << Entries("5", "1", "20", 1, "2500", "") << msg::TraceFadeTimeBad;
        QTest::newRow("durations unread when always visible")
            << Entries("5", "1", "20", 0, "a", "b") << 0;
        QTest::newRow("first") << Entries("5", "1,5", "20") << msg::FirstTraceBad;
        QTest::newRow("last") << Entries("5", "1", "z") << msg::LastTraceBad;
        QTest::newRow("durations before first")
            << Entries("5", "x", "z", 1, "2500", "y") << msg::TraceFadeTimeBad;
    }
    void numberChecks()
    {
        QFETCH(TraceEntries, entries);
        QTEST(CheckTraceNumbers(entries), "message");
    }

    // 20 key points, 2 deleted at the start and 3 at the end: numbers 3 to 17 are kept.
    void rangeChecks_data()
    {
        QTest::addColumn<TraceEntries>("entries");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("firstTrace");
        QTest::addColumn<int>("lastTrace");
        // The columns after the message show how far the check got. First is recorded once it
        // passes, then last, and spacing is tested at the end, so a bad spacing still leaves 3 and
        // 17 behind, while -1 marks a number that was not accepted.
        QTest::newRow("good") << Entries("4", "3", "17") << 0 << 3 << 17;
        QTest::newRow("first at s") << Entries("4", "2", "17") << msg::FirstTraceBad << -1 << -1;
        QTest::newRow("first above n - e")
            << Entries("4", "18", "18") << msg::FirstTraceBad << -1 << -1;
        QTest::newRow("last below first") << Entries("4", "9", "8") << msg::LastTraceBad << 9 << -1;
        QTest::newRow("last above n - e")
            << Entries("4", "3", "18") << msg::LastTraceBad << 3 << -1;
        QTest::newRow("spacing 0") << Entries("0", "3", "17") << msg::TraceSpacingBad << 3 << 17;
        QTest::newRow("spacing above half")
            << Entries("8", "3", "17") << msg::TraceSpacingBad << 3 << 17;
    }
    void rangeChecks()
    {
        QFETCH(TraceEntries, entries);
        QFETCH(int, message);
        Course c(20);
        ExtrasState& x = c.state->Extras;
        x.DeletedAtStart = 2;
        x.DeletedAtEnd = 3;
        // 20 - 2 - 3 leaves 15 key points, and half of that rounded down is 7, so the row with
        // spacing 8 is just too large.
        x.UsableKeyPoints = 15;  // spacing up to 7
        QCOMPARE(CheckTraceSettings(*c.state, entries), message);
        QTEST(x.FirstTrace, "firstTrace");
        QTEST(x.LastTrace, "lastTrace");
        QCOMPARE(x.AppliedTraces, std::uint8_t(message == 0));
        // A refused entry leaves the spacing at 5, the value it had before. The good row uses 4,
        // so that the two outcomes differ.
        QCOMPARE(x.TraceSpacing, message == 0 ? 4 : 5);
        QVERIFY(c.stores.LbxPoucet.isEmpty());
    }

    void recordsVisibility()
    {
        Course c(20);
        QCOMPARE(CheckTraceSettings(*c.state, Entries("3", "1", "20", 1, "700", "300")), 0);
        // A reference into the live state, so the checks after the second call see the new values
        // through the same name.
        const ExtrasState& x = c.state->Extras;
        QCOMPARE(x.TraceVisibility, 1);
        QCOMPARE(x.TraceVisibleTime, 700);
        QCOMPARE(x.TraceFadeTime, 300);
        // Always visible with durations that do not read: the last ones stay.
        QCOMPARE(CheckTraceSettings(*c.state, Entries("3", "1", "20", 0, "", "?")), 0);
        QCOMPARE(x.TraceVisibility, 0);
        QCOMPARE(x.TraceVisibleTime, 700);
        QCOMPARE(x.TraceFadeTime, 300);
    }

    // Models a trace cannot be built from: nothing is built and the model stays as it was.
    void unusableModel_data()
    {
        QTest::addColumn<QStringList>("model");
        // Each bad model is this good one with a single defect, so the row name tells which rule
        // the refusal comes from.
        const QStringList good = TraceModel(HostText());
        QStringList noGuid = good;
        noGuid.removeAt(1);
        QStringList apart = good;
        // Index 4 lies between the first and the second speed line, so the three no longer follow
        // one another.
        apart.insert(4, "  Visible=1");
        QStringList noKeyPoint = good.mid(0, 6) + good.mid(19);
        // Cuts the block after 9 of its 13 lines.
        QStringList shortBlock = good.mid(0, 15);
        QStringList keyPointFirst = good;
        // Three equal moves, because taking out index 3 brings the next speed line to that place.
        // Afterwards the key point block starts at 3 and the speed lines follow it in their old
        // order.
        keyPointFirst.move(3, 18);
        keyPointFirst.move(3, 18);
        keyPointFirst.move(3, 18);
        QTest::newRow("no GUID at index 1") << noGuid;
        QTest::newRow("speed lines apart") << apart;
        QTest::newRow("no key point") << noKeyPoint;
        QTest::newRow("key point cut short") << shortBlock;
        QTest::newRow("speed lines after the key point") << keyPointFirst;
        QTest::newRow("empty") << QStringList();
    }
    void unusableModel()
    {
        QFETCH(QStringList, model);
        Course c(20);
        QVERIFY(TraceModelUsable(c.stores.LbxObjetOrgCaillou));
        // An old result must not survive a refused build, so the list is filled before the call
        // and has to be empty after it.
        c.stores.LbxPoucet = QStringList{"stale"};
        c.stores.LbxObjetOrgCaillou = model;
        // These numbers are valid for 20 key points, so only the model can cause the refusal.
        c.setTraces(1, 20, 5);
        QCOMPARE(BuildTraces(*c.state, c.stores, Counter()), msg::TraceModelBad);
        QVERIFY(c.stores.LbxPoucet.isEmpty());
        QCOMPARE(c.stores.LbxObjetOrgCaillou, model);
        QVERIFY(!Message(msg::TraceModelBad, 0).isEmpty());
        QVERIFY(!Message(msg::TraceModelBad, 1).isEmpty());
    }

    // A trace number outside the output list builds nothing.
    void traceOutsideList()
    {
        Course c(5);
        c.setTraces(-1, -1, 5);
        QCOMPARE(BuildTraces(*c.state, c.stores, Counter()), msg::FirstTraceBad);
        // The first trace, 4, lies within the 5 key points, but 9 does not. The same message is
        // returned as for a bad first number, and no single trace is left for key point 4.
        c.setTraces(4, 9, 5);
        QCOMPARE(BuildTraces(*c.state, c.stores, Counter()), msg::FirstTraceBad);
        QVERIFY(c.stores.LbxPoucet.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTraces)
#include "test_traces.moc"
