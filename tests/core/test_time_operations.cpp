#include <QtTest>

#include "curve_description.h"
#include "curve_file.h"
#include "time_operations.h"

using namespace tramoline;

namespace {

using Delays = QList<int>;

// Step 4 entered on 21 key points 10 pixels apart, every delay 100 ms after a first time of
// 1000, ready for a replay.
void course(WorkingState& s, Stores& stores)
{
    const int n = 21;
    s.KeyPointCount = n;
    for (int i = 0; i < n; ++i) s.KeyPointPixels[std::size_t(i)] = {10 + 10 * i, 50, 0};
    s.Acquisition.FirstKeyPointTimeText = QStringLiteral("1000");
    PrepareTimeStep(s, stores, true);
    for (int i = 1; i < n; ++i) s.KeyPointTimes[std::size_t(i)] = {100, 100};
    s.CurveConfirmed = 1;
    s.CurveFromFile = 1;
    EnterTimeStepState(s, stores);
    BeginTimeReplay(s);
}

// Delays 1..20 of `column`.
Delays delays(const WorkingState& s, int column)
{
    Delays d;
    for (std::size_t i = 1; i < s.KeyPointTimes.size(); ++i) d << s.KeyPointTimes[i][column];
    return d;
}

// Twenty delays of 100 with `changed` written from key point `from` on.
Delays hundredsWith(int from, const Delays& changed)
{
    Delays d(20, 100);
    for (int i = 0; i < changed.size(); ++i) d[from - 1 + i] = changed[i];
    return d;
}

TimeOperation personal(int s, int e, int t1, int t2, bool geometric)
{
    TimeOperation op;
    op.kind = TimeOperation::Kind::Personal;
    op.start = s;
    op.end = e;
    op.startDelay = t1;
    op.endDelay = t2;
    op.geometric = geometric;
    return op;
}

TimeOperation constantTime(int d)
{
    TimeOperation op;
    op.kind = TimeOperation::Kind::ConstantTime;
    op.delay = d;
    return op;
}

TimeOperation constantSpeed(int coefficient, int sum)
{
    TimeOperation op;
    op.kind = TimeOperation::Kind::ConstantSpeed;
    op.coefficient = coefficient;
    op.distanceSum = sum;
    return op;
}

TimeOperation proportional(long double factor, long double base, long double max)
{
    TimeOperation op;
    op.kind = TimeOperation::Kind::Proportional;
    op.factor = factor;
    op.base = base;
    op.max = max;
    return op;
}

TimeOperation slowDown(bool atEnd, int point, int strength)
{
    TimeOperation op;
    op.kind = TimeOperation::Kind::SlowDown;
    op.atEnd = atEnd;
    op.point = point;
    op.strength = strength;
    return op;
}

}  // namespace

Q_DECLARE_METATYPE(TimeOperation)

class TestTimeOperations : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each kind of a time section's operation, with its save: the delays committed, the lines
    // of the section, where the chooser is left, the mark of the last saved setting.
    void eachKindLands_data()
    {
        QTest::addColumn<TimeOperation>("op");
        QTest::addColumn<Delays>("committed");
        QTest::addColumn<QStringList>("added");  // after the section's first two lines
        QTest::addColumn<bool>("sectionReset");  // the set-up lines are gone
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("records");
        const QString range = QString::fromUtf8("début/fin : (%1,%2) choix temps +%3");
        const int None = int(TimeMark::None), Personal = int(TimeMark::Personal),
                  Time = int(TimeMark::ConstantTime), Speed = int(TimeMark::ConstantSpeed),
                  Slow = int(TimeMark::SlowDown);
        QTest::newRow("personal, equal differences")
            << personal(3, 7, 100, 500, false) << hundredsWith(3, {100, 200, 300, 400, 500})
            << QStringList{range.arg(3).arg(7).arg(0), "temps : (100/500)  vitesse : -0"} << false
            << 7 << Personal << 1;
        QTest::newRow("personal, equal ratios")
            << personal(2, 6, 100, 1600, true) << hundredsWith(2, {100, 200, 400, 800, 1600})
            << QStringList{range.arg(2).arg(6).arg(0), "temps : (100/1600)  vitesse : --1"} << false
            << 6 << Personal << 1;
        QTest::newRow("personal, the whole course")
            << personal(1, 20, 50, 50, false) << Delays(20, 50)
            << QStringList{range.arg(1).arg(20).arg(0), "temps : (50/50)  vitesse : -0"} << true
            << 1 << Personal << 1;
        QTest::newRow("constant time")
            << constantTime(250) << Delays(20, 250)
            << QStringList{range.arg(1).arg(20).arg(1),
                           QString::fromUtf8("constante de durée tous points : (250)")}
            << true << 1 << Time << 1;
        // Distances of 10 over 200 pixels: the coefficient 30 of a course of 400 becomes 60.
        QTest::newRow("constant speed")
            << constantSpeed(30, 400) << Delays(20, 60)
            << QStringList{range.arg(1).arg(20).arg(2),
                           "PourCoef {60}  SommeDistances (200)  DistMini-DistMaxi [10/10]"}
            << true << 1 << Speed << 1;
        // 100 × 1.5 + 0.5 = 150.5 rounds to the even 150.
        QTest::newRow("proportional")
            << proportional(1.5L, 0.5L, 3) << Delays(20, 150)
            << QStringList{"propo : (1.5)  [0.5]  {3}"} << false << 1 << None << 0;
        QTest::newRow("slow-down at the start, moyen")
            << slowDown(false, 3, 6) << hundredsWith(1, {330, 182, 100})
            << QStringList{QString::fromUtf8("Ralenti -début : (3,6)")} << false << 3 << Slow << 0;
        QTest::newRow("slow-down at the end, léger")
            << slowDown(true, 17, 3) << hundredsWith(18, {144, 208, 300})
            << QStringList{"Ralenti -fin : (17,3)"} << false << 17 << Slow << 0;
        QTest::newRow("slow-down at the end, moyen")
            << slowDown(true, 17, 6) << hundredsWith(18, {182, 330, 600})
            << QStringList{"Ralenti -fin : (17,6)"} << false << 17 << Slow << 0;
        QTest::newRow("slow-down at the end, fort")
            << slowDown(true, 17, 9) << hundredsWith(18, {208, 433, 900})
            << QStringList{"Ralenti -fin : (17,9)"} << false << 17 << Slow << 0;
        TimeOperation other;
        other.kind = TimeOperation::Kind::OtherCode;
        QTest::newRow("another code")
            << other << Delays(20, 100) << QStringList{} << false << 1 << None << 0;
    }
    void eachKindLands()
    {
        QFETCH(TimeOperation, op);
        QFETCH(Delays, committed);
        QFETCH(QStringList, added);
        QFETCH(bool, sectionReset);
        QFETCH(int, shown);
        QFETCH(int, mark);
        QFETCH(int, records);
        WorkingState s;
        Stores stores;
        course(s, stores);
        const QStringList before = stores.LbxColTemps;
        QVERIFY(ApplyTimeOperation(s, stores, op));
        QCOMPARE(delays(s, 0), committed);
        QCOMPARE(delays(s, 1), committed);
        QCOMPARE(s.KeyPointTimes[0][0], 1000);
        QCOMPARE(stores.LbxColTemps, (sectionReset ? before.mid(0, 2) : before) + added);
        EndTimeReplay(s, stores);
        QCOMPARE(stores.LbxTempsKP, TimeListLines(s));
        QCOMPARE(s.Times.TimeToolMode, int(ToolPersonal));
        QCOMPARE(s.RangeStart, -1);
        QCOMPARE(s.RangeEnd, -1);
        QCOMPARE(s.ShownKeyPoint, shown);
        QCOMPARE(s.KeyPointTrackActive, Flag(1));
        QCOMPARE(s.CurrentStep, 4);
        QCOMPARE(int(s.Times.LastSaved), mark);
        QCOMPARE(s.Times.TimeRecordCount, records);
        // A personal save reaches the key points at once; a tool's waits for "Terminé".
        const bool reached = op.kind == TimeOperation::Kind::Personal;
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(s.KeyPointPixels[std::size_t(i)].Delay, reached ? committed[i - 1] : 0);
    }

    // A range whose end edit already shows both the end's delay and the file's: no handler
    // runs, so the range keeps its delays, as the edits leave it interactively; ticking the box
    // fills it after all.
    void unchangedEditsLeaveTheRange_data()
    {
        QTest::addColumn<bool>("firstGeometric");
        QTest::addColumn<Delays>("second");
        QTest::newRow("box as it was") << false << Delays{100, 100, 100, 100};
        QTest::newRow("box unticked") << true << Delays{150, 133, 117, 100};
    }
    void unchangedEditsLeaveTheRange()
    {
        QFETCH(bool, firstGeometric);
        QFETCH(Delays, second);
        WorkingState s;
        Stores stores;
        course(s, stores);
        QVERIFY(ApplyTimeOperation(s, stores, personal(2, 4, 300, 100, firstGeometric)));
        QCOMPARE(s.Times.EndEditText, QStringLiteral("100"));
        QVERIFY(ApplyTimeOperation(s, stores, personal(6, 9, 150, 100, false)));
        QCOMPARE(delays(s, 0).mid(5, 4), second);
        QCOMPARE(stores.LbxColTemps.last(), QStringLiteral("temps : (150/100)  vitesse : -0"));
    }

    // The first key point's time as typed: five characters are always taken, more only up to
    // 300000; a refused text brings back the accepted one, which row 0 follows, and whose own
    // change in step 4 waits for a save as any other.
    void firstTimeEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inStep");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<int>("row0");
        QTest::addColumn<bool>("pending");
        QTest::newRow("a time") << "2500" << true << false << "2500" << 2500 << true;
        QTest::newRow("five digits") << "99999" << true << false << "99999" << 99999 << true;
        QTest::newRow("the largest") << "300000" << true << false << "300000" << 300000 << true;
        QTest::newRow("above the largest") << "300001" << true << true << "1000" << 1000 << true;
        QTest::newRow("not digits") << "12a" << true << true << "1000" << 1000 << true;
        QTest::newRow("emptied") << "" << true << false << "1000" << 1000 << false;
        QTest::newRow("set before step 4") << "2500" << false << false << "2500" << 2500 << false;
    }
    void firstTimeEdit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, inStep);
        QFETCH(bool, refused);
        QFETCH(QString, accepted);
        QFETCH(int, row0);
        QFETCH(bool, pending);
        WorkingState s;
        Stores stores;
        course(s, stores);
        s.TimeStepActive = inStep;
        QCOMPARE(EditFirstTime(s, typed), refused);
        QCOMPARE(s.Times.AcquiredFirstTimeText, accepted);
        QCOMPARE(s.KeyPointTimes[0][1], row0);
        QCOMPARE(s.KeyPointTimes[0][0], 1000);  // committed only by a save
        QCOMPARE(bool(s.Times.FirstTimeChanged), pending);
    }

    // "Terminé": the committed times, not the working ones, reach the key points and the
    // blocks; blocks that exist get their Time lines only.
    void finishingTheStep()
    {
        WorkingState s;
        Stores stores;
        course(s, stores);
        QVERIFY(ApplyTimeOperation(s, stores, constantTime(250)));
        s.KeyPointTimes[5][1] = 999;  // not saved
        QCOMPARE(FinishTimeStepState(s, stores), QList<BlockMode>{BlockMode::All});
        QCOMPARE(s.TimeStepActive, Flag(0));
        QCOMPARE(s.KeyPointPixels[5].Delay, 250);
        QCOMPARE(s.Acquisition.FirstKeyPointTime, 1000);
        QCOMPARE(stores.LbxListeKP.size(), 21 * KeyPointBlockLines);
        QCOMPARE(stores.LbxListeKP[KeyPointBlockLines * 2 + BlockTimeLine],
                 QStringLiteral("  Time=1500"));

        // Back in step 4, a saved range: only the Time lines are written again.
        EnterTimeStepState(s, stores);
        QVERIFY(ApplyTimeOperation(s, stores, personal(1, 20, 100, 100, false)));
        QCOMPARE(s.Times.TimesEdited, std::uint8_t(0));  // the save wrote them already
        QCOMPARE(stores.LbxListeKP[KeyPointBlockLines * 2 + BlockTimeLine],
                 QStringLiteral("  Time=1200"));
        s.Times.TimesEdited = 1;
        QCOMPARE(FinishTimeStepState(s, stores), QList<BlockMode>{BlockMode::TimesOnly});
        QCOMPARE(s.Times.TimesEdited, std::uint8_t(0));
    }

    // Where the replay stops: the operation does not fit the curve, step 4 is not active, the
    // times do not match the key points, or a delay would leave its bounds.
    void refusals_data()
    {
        QTest::addColumn<TimeOperation>("op");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("matching");
        QTest::addColumn<bool>("untouched");  // refused before anything changed
        QTest::newRow("range from the last point")
            << personal(20, 20, 1, 1, false) << true << true << true;
        QTest::newRow("range past the curve")
            << personal(3, 21, 1, 1, false) << true << true << true;
        QTest::newRow("delay above the edits")
            << personal(3, 7, 45001, 1, false) << true << true << true;
        QTest::newRow("step 4 not active")
            << personal(3, 7, 100, 500, false) << false << true << true;
        QTest::newRow("times of another curve") << constantTime(250) << true << false << true;
        QTest::newRow("constant time of 0") << constantTime(0) << true << true << true;
        QTest::newRow("constant time past the budget")
            << constantTime(450031) << true << true << true;
        QTest::newRow("constant speed too slow")
            << constantSpeed(2147483647, 1500) << true << true << false;
        QTest::newRow("proportional overflow")
            << proportional(1E300L, 0, 3) << true << true << false;
        QTest::newRow("unknown strength") << slowDown(true, 17, 5) << true << true << true;
        QTest::newRow("start slow-down past the middle")
            << slowDown(false, 11, 6) << true << true << true;
        QTest::newRow("end slow-down too close to the end")
            << slowDown(true, 18, 6) << true << true << true;
        QTest::newRow("slow-down with step 4 not active")
            << slowDown(true, 17, 6) << false << true << true;
    }
    void refusals()
    {
        QFETCH(TimeOperation, op);
        QFETCH(bool, active);
        QFETCH(bool, matching);
        QFETCH(bool, untouched);
        WorkingState s;
        Stores stores;
        course(s, stores);
        s.TimeStepActive = active;
        if (!matching) s.KeyPointTimes.pop_back();
        const auto times = s.KeyPointTimes;
        const QStringList lines = stores.LbxColTemps;
        QVERIFY(!ApplyTimeOperation(s, stores, op));
        if (!untouched) return;
        QVERIFY(s.KeyPointTimes == times);
        QCOMPARE(stores.LbxColTemps, lines);
        QCOMPARE(s.Times.TimeToolMode, int(ToolPersonal));
        QCOMPARE(s.RangeStart, -1);
    }
};

QTEST_MAIN(TestTimeOperations)
#include "test_time_operations.moc"
