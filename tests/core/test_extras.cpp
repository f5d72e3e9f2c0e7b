/*
 * Runs the core functions that reverse a course of key points, turn its angles, delete key points
 * at its ends, shift its times and pick the list to output. A fixture fills a working state and
 * the drawn blocks in LbxListeKP. ReverseCourse derives LbxKPinverse from them, and
 * DeleteKeyPoints derives LbxListeKPpartielle from whichever of the two is current. The functions
 * share the Extras part of the state, so a reversal has to come before a deletion that builds on
 * it. Tests with a _data twin run once per row, and the fixture is built anew inside the test
 * body.
 */
#include <QtTest>

#include "extras.h"
#include "keypoint_blocks.h"

using namespace tramoline;

namespace {

// n key points along a line, the first at `first` ms, then delays 100, 200, ... (or `delays`);
// the blocks of LbxListeKP built from them, each with its own angle and opacity.
struct Course {
    std::unique_ptr<WorkingState> state = std::make_unique<WorkingState>();
    Stores stores;

    // The first time comes from `first` alone: entry 0 of the delays adds nothing to it. That is
    // why {1000, 200, 300} gives 1000, 1200, 1500, and the default delays 0, 100, 200 give 1000,
    // 1100, 1300.
    explicit Course(int n, std::int32_t first = 1000, QList<std::int32_t> delays = {})
    {
        WorkingState& s = *state;
        s.WorkAreaWidth = 800;
        s.WorkAreaHeight = 400;
        s.KeyPointCount = n;
        AcquisitionState& a = s.Acquisition;
        a.ObjectOpacity = a.ObjectScaleX = a.ObjectScaleY = "100";
        a.ObjectAngle = a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
        a.ObjectCentreX = a.ObjectCentreY = "0";
        a.FirstKeyPointTime = first;
        for (int i = 0; i < n; ++i) {
            // A list shorter than n is completed with the default of 100 * i for the missing
            // entries.
            const std::int32_t d = i < delays.size() ? delays[i] : 100 * i;
            // x differs from point to point, so the Position line (offset 7) tells which key point
            // a block was built from.
            s.KeyPointPixels[std::size_t(i)] = {400 + 40 * i, 200, d};
        }
        BuildKeyPointBlocks(s, stores.LbxListeKP, BlockMode::All);
        // This must follow BuildKeyPointBlocks, which creates the lines that are replaced here by
        // index. A block has 13 lines; offset 3 is the opacity and 4 the angle. Block 0 gets 50
        // and -5.25, block 2 gets 52 and 15.25, so a moved line can be told from one that stayed.
        for (int i = 0; i < n; ++i) {
            stores.LbxListeKP[13 * i + 3] = QStringLiteral("  Opacity=%1").arg(50 + i);
            stores.LbxListeKP[13 * i + 4] = QStringLiteral("  Angle=%1.25").arg(10 * i - 5);
        }
    }
    QString line(const QStringList& blocks, int block, int offset) const
    {
        // value() gives an empty string when the index is out of range, so a missing block shows
        // up as a failed comparison instead of an invalid access.
        return blocks.value(13 * block + offset);
    }
    QString afterEq(const QStringList& blocks, int block, int offset) const
    {
        const QString l = line(blocks, block, offset);
        // Without "=" indexOf returns -1, and mid(0) then gives the whole line.
        return l.mid(l.indexOf('=') + 1);
    }
};

QStringList Column(const Course& c, const QStringList& blocks, int offset)
{
    QStringList out;
    // The integer division drops an incomplete block at the end of the list.
    for (int b = 0; b < blocks.size() / 13; ++b) out << c.afterEq(blocks, b, offset);
    return out;
}

}  // namespace

class TestExtras : public QObject {
    Q_OBJECT

private slots:
    void reverseThreeKeyPoints_data()
    {
        QTest::addColumn<bool>("turn");
        QTest::addColumn<QStringList>("angles");
        // The angles -5.25, 5.25, 15.25 in reverse order; the turned row adds 180 to them, so
        // -5.25 becomes 174.75.
        QTest::newRow("no turn") << false << QStringList{"15.25", "5.25", "-5.25"};
        QTest::newRow("turned") << true << QStringList{"195.25", "185.25", "174.75"};
    }
    void reverseThreeKeyPoints()
    {
        QFETCH(bool, turn);
        QFETCH(QStringList, angles);
        // Times 1000, 1200, 1500.
        Course c(3, 1000, {1000, 200, 300});
        const QStringList& kp = c.stores.LbxListeKP;
        ReverseCourse(*c.state, c.stores, turn);
        const QStringList& r = c.stores.LbxKPinverse;
        QCOMPARE(r.size(), 39);
        // The gaps are reversed, not the times: 200 then 300 becomes 300 then 200, counted from
        // the same first time 1000.
        QCOMPARE(Column(c, r, 1), (QStringList{"1000", "1300", "1500"}));
        // Positions change places end to end, while opacity, header and end line keep their block.
        QCOMPARE(Column(c, r, 7),
                 (QStringList{c.afterEq(kp, 2, 7), c.afterEq(kp, 1, 7), c.afterEq(kp, 0, 7)}));
        QCOMPARE(Column(c, r, 4), angles);
        // The other lines stay with their block number.
        QCOMPARE(Column(c, r, 3), (QStringList{"50", "51", "52"}));
        QCOMPARE(c.line(r, 0, 0), QStringLiteral("object KeyPoint1:KeyPoint"));
        QCOMPARE(c.line(r, 2, 12), QStringLiteral("end"));
        QCOMPARE(c.state->Extras.ReversalTurned, std::uint8_t(turn));
        QCOMPARE(c.state->Extras.CourseReversed, std::uint8_t(1));
        // The drawn course is left as it was.
        QCOMPARE(Column(c, kp, 1), (QStringList{"1000", "1200", "1500"}));
    }

    void turnAnglesBackAndForth()
    {
        Course c(3, 1000, {1000, 200, 300});
        ReverseCourse(*c.state, c.stores, true);
        // TurnAngles works on LbxKPinverse in place, so ReverseCourse has to fill that list first.
        // Turning by -180 after a turned reversal must give the plain reversed angles, without the
        // quarter degrees being rounded away.
        TurnAngles(c.stores, -180);
        QCOMPARE(Column(c, c.stores.LbxKPinverse, 4), (QStringList{"15.25", "5.25", "-5.25"}));
        TurnAngles(c.stores, 180);
        QCOMPARE(Column(c, c.stores.LbxKPinverse, 4), (QStringList{"195.25", "185.25", "174.75"}));
        // A value written with "," reads too; one that is no number stays.
        c.stores.LbxKPinverse[4] = "  Angle=12,5";
        // Index 17 is 13 + 4, the angle line of the second block.
        c.stores.LbxKPinverse[17] = "  Angle=abc";
        TurnAngles(c.stores, 180);
        // 12.5 + 180, written back with a point even though it was read with a comma.
        QCOMPARE(c.stores.LbxKPinverse[4], QStringLiteral("  Angle=192.5"));
        QCOMPARE(c.stores.LbxKPinverse[17], QStringLiteral("  Angle=abc"));
    }

    // Times of 10 key points: 1000, 1100, 1300, 1600, 2000, 2500, 3100, 3800, 4600, 5500;
    // reversed: 1000, 1900, 2700, 3400, 4000, 4500, 4900, 5200, 5400, 5500.
    void keptTimes_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("retime");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        QTest::addColumn<int>("offset");
        // Two deleted at the start and one at the end of ten keep indexes 2 to 8, so 1300 to 4600.
        QTest::newRow("forward") << false << false << 2 << 1 << 1300LL << 4600LL << 0;
        // The offset is the first kept time less the course's first time, 1300 - 1000 = 300, and
        // it is taken off both ends.
        QTest::newRow("forward retimed") << false << true << 2 << 1 << 1000LL << 4300LL << 300;
        QTest::newRow("reversed") << true << false << 2 << 1 << 2700LL << 5400LL << 0;
        // Same indexes in the reversed times: 2700 - 1000 = 1700, so the last one becomes 5400 -
        // 1700 = 3700.
        QTest::newRow("reversed retimed") << true << true << 2 << 1 << 1000LL << 3700LL << 1700;
        // The retime flag is true in this row; the offset is 0 because the first kept key point is
        // already the first of the course.
        QTest::newRow("nothing deleted, retime off")
            << false << true << 0 << 0 << 1000LL << 5500LL << 0;
        // Only index 9 is left, so first and last are the same time: 5500 - 4500 = 1000.
        QTest::newRow("one kept") << false << true << 9 << 0 << 1000LL << 1000LL << 4500;
    }
    void keptTimes()
    {
        QFETCH(bool, reversed);
        QFETCH(bool, retime);
        QFETCH(int, s);
        QFETCH(int, e);
        Course c(10);
        c.state->Extras.DeletedAtStart = s;
        c.state->Extras.DeletedAtEnd = e;
        // No stores are passed, so the times come from the delays in the state. That is why the
        // reversed rows need no ReverseCourse call.
        const KeptTimes t = ComputeKeptTimes(*c.state, reversed, retime);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        QCOMPARE(qint64(t.first), first);
        QCOMPARE(qint64(t.last), last);
        QTEST(t.retimeOffset, "offset");
        // The offset is also written to the state, where it must agree with the returned one.
        QTEST(c.state->Extras.RetimeOffset, "offset");
    }

    void deleteKeyPoints_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("retime");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("e");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QList<int>>("from");  // the block of the course each kept one was
        const QList<int> fwd{2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("2 and 1, times kept")
            << false << false << 2 << 1
            << QStringList{"1300", "1600", "2000", "2500", "3100", "3800", "4600"} << fwd;
        QTest::newRow("2 and 1, retimed")
            << false << true << 2 << 1
            << QStringList{"1000", "1300", "1700", "2200", "2800", "3500", "4300"} << fwd;
        QTest::newRow("reversed, retimed")
            << true << true << 2 << 1
            << QStringList{"1000", "1700", "2300", "2800", "3200", "3500", "3700"}
            << QList<int>{7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("s = 0, retime changes nothing")
            << false << true << 0 << 3
            << QStringList{"1000", "1100", "1300", "1600", "2000", "2500", "3100"}
            << QList<int>{0, 1, 2, 3, 4, 5, 6};
    }
    void deleteKeyPoints()
    {
        QFETCH(bool, reversed);
        QFETCH(bool, retime);
        QFETCH(int, s);
        QFETCH(int, e);
        QFETCH(QStringList, times);
        QFETCH(QList<int>, from);
        Course c(10);
        // Needed before the deletion, which takes no direction argument: this call fills
        // LbxKPinverse and marks the course as reversed in the state.
        if (reversed) ReverseCourse(*c.state, c.stores, false);
        c.state->Extras.DeletedAtStart = s;
        c.state->Extras.DeletedAtEnd = e;
        DeleteKeyPoints(*c.state, c.stores, retime);
        const QStringList& p = c.stores.LbxListeKPpartielle;
        QCOMPARE(c.state->Extras.RemainingKeyPoints, 7);
        QCOMPARE(p.size(), 7 * 13);
        QCOMPARE(Column(c, p, 1), times);
        for (int k = 0; k < 7; ++k) {
            // Kept blocks are numbered again from 1, whatever their number was in the source list.
            QCOMPARE(c.line(p, k, 0), QStringLiteral("object KeyPoint%1:KeyPoint").arg(k + 1));
            QCOMPARE(c.line(p, k, 12), QStringLiteral("end"));
            // Position and the untouched lines come from the kept block of the course.
            QCOMPARE(c.line(p, k, 7), c.line(c.stores.LbxListeKP, from[k], 7));
            // Opacity does not move in a reversal, so it is looked up at s + k in the list that
            // was cut, not through `from`, which follows the positions.
            QCOMPARE(c.line(p, k, 3),
                     c.line(reversed ? c.stores.LbxKPinverse : c.stores.LbxListeKP, s + k, 3));
        }
        // The retimed times are those ComputeKeptTimes announces.
        const KeptTimes t = ComputeKeptTimes(*c.state, reversed, retime);
        QCOMPARE(QString::number(t.first), times.first());
        QCOMPARE(QString::number(t.last), times.last());
    }

    // A list shorter than the key point count: only whole blocks that exist are kept.
    void deleteFromShortList()
    {
        Course c(10);
        // 69 lines: five whole blocks and four lines of a sixth.
        c.stores.LbxListeKP = c.stores.LbxListeKP.mid(0, 5 * 13 + 4);
        c.state->Extras.DeletedAtStart = 2;
        c.state->Extras.DeletedAtEnd = 1;
        DeleteKeyPoints(*c.state, c.stores, true);
        // The end is counted from the whole blocks in the list, not from KeyPointCount: 5 - 2 - 1
        // = 2.
        QCOMPARE(c.state->Extras.RemainingKeyPoints, 2);
        QCOMPARE(c.stores.LbxListeKPpartielle.size(), 26);
        // More deleted than there are blocks gives 0, not a negative count, and the result of the
        // call before must be cleared.
        c.state->Extras.DeletedAtStart = 9;
        DeleteKeyPoints(*c.state, c.stores, true);
        QCOMPARE(c.state->Extras.RemainingKeyPoints, 0);
        QVERIFY(c.stores.LbxListeKPpartielle.isEmpty());
    }

    // Another object's first time, or changed blocks, with the extras applied before.
    void rebuildAfterNewFirstTime_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("firstAngle");
        QTest::newRow("plain") << false << false << 0 << QStringList{"700", "800", "1000", "1300"}
                               << "-5.25";
        // From 700 the reversed gaps 300, 200, 100 give 1000, 1200, 1300. The first angle is that
        // of the last drawn block, 25.25 + 180.
        QTest::newRow("reversed, turned")
            << true << false << 1 << QStringList{"700", "1000", "1200", "1300"} << "205.25";
        // Dropping the first reversed block leaves 1000, 1200, 1300; retiming takes off 300. The
        // first angle is now 15.25 + 180.
        QTest::newRow("reversed, turned, first deleted, retimed")
            << true << true << 2 << QStringList{"700", "900", "1000"} << "195.25";
    }
    void rebuildAfterNewFirstTime()
    {
        QFETCH(bool, reversed);
        QFETCH(bool, deleted);
        Course c(4);
        WorkingState& st = *c.state;
        ExtrasState& x = st.Extras;
        if (reversed) ReverseCourse(st, c.stores, true);
        x.AppliedDelete = deleted;
        x.AppliedRetime = 1;
        // The Applied fields hold what was last confirmed; the rebuild must work from these and
        // not from the trackbar values set below.
        x.AppliedDeletedAtStart = 1;
        // The trackbars moved since, in a window closed without applying.
        x.DeletedAtStart = 2;
        x.DeletedAtEnd = 1;
        // A new object starts 300 ms earlier; the blocks follow its time.
        st.Acquisition.FirstKeyPointTime = 700;
        // TimesOnly leaves the fixture's angle lines alone, which the expected first angles depend
        // on. LbxKPinverse still holds the old times until the rebuild.
        BuildKeyPointBlocks(st, c.stores.LbxListeKP, BlockMode::TimesOnly);
        const OutputMode mode = RebuildExtrasOutput(st, c.stores);
        QTEST(int(mode), "mode");
        QTEST(x.OutputList, "mode");
        const QStringList& out = OutputListBlocks(st, c.stores);
        QTEST(Column(c, out, 1), "times");
        QTEST(c.afterEq(out, 0, 4), "firstAngle");
        QCOMPARE(x.ReversalTurned, std::uint8_t(reversed));
        // The pending 2 and 1 are replaced by the applied values, or by 0 when no deletion was
        // applied.
        QCOMPARE(x.DeletedAtStart, deleted ? 1 : 0);
        QCOMPARE(x.DeletedAtEnd, 0);
    }

    void outputListFollowsMode()
    {
        Course c(3);
        c.stores.LbxKPinverse = {"r"};
        c.stores.LbxListeKPpartielle = {"p"};
        // Mode 3 is outside the known values 0 to 2 and falls back to the drawn course.
        const QStringList* expected[] = {&c.stores.LbxListeKP, &c.stores.LbxKPinverse,
                                         &c.stores.LbxListeKPpartielle, &c.stores.LbxListeKP};
        for (int mode = 0; mode < 4; ++mode) {
            c.state->Extras.OutputList = mode;
            // Addresses are compared, so the function must return the list in the stores itself,
            // not an equal one.
            QCOMPARE(&OutputListBlocks(*c.state, c.stores), expected[mode]);
        }
    }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included below it for the
// test to link.
QTEST_GUILESS_MAIN(TestExtras)
#include "test_extras.moc"
