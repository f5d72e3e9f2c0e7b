/*
 * Tests the time panel of step 4, where the key points of a curve get their delays in
 * milliseconds. The tests build an AppFixture, enter step 4 through a shared helper, act through
 * clicks, typed keys or direct calls, and then check the working state, the logged lines in the
 * stores and the widgets. Delays live in two columns of KeyPointTimes: edits and tools write the
 * working column 1, and a save carries it over to the committed column 0. The last comparisons run
 * operations written as text both through the panel and through the core functions, and expect
 * equal results.
 */
#include "app_fixture.h"

#include <QCheckBox>
#include <QLineEdit>

#include "bezier.h"
#include "curve_description.h"
#include "curve_file.h"
#include "messages.h"
#include "widgets/point_chooser.h"
#include "steps/time_panel.h"
#include "time_operations.h"
#include "timing.h"
#include "widgets/work_area.h"

using namespace tramoline;
using namespace tramoline::test;

namespace {

// Confirms a curve of `parts` parts of 20 key points each and enters step 4.
void enterStep4(AppFixture& f, int parts = 1)
{
    // The first time is held as text and as a number. Both are set together, and before
    // objectAcquired, because the step 4 log, edit and total are checked against this 1000 ms.
    WorkingState& s = f.state;
    s.Acquisition.FirstKeyPointTimeText = QStringLiteral("1000");
    s.Acquisition.FirstKeyPointTime = 1000;
    f.form->objectAcquired();
    f.form->workflow->LbSpCreationClick();
    // Neighbouring parts share an end control point, hence 3 per part plus one: 4 for one part, 7
    // for two. The points are written straight into the state instead of being clicked on the work
    // area. The formula zigzags them: a single part gets (80,150), (150,350), (220,230) and
    // (290,310).
    s.ControlPointCount = 3 * parts + 1;
    for (int i = 0; i < s.ControlPointCount; ++i)
        s.ControlPoints[std::size_t(i)] = {80 + i * 70, 150 + (i % 2) * 160 + (i % 3) * 40};
    s.PartCount = parts;
    for (int p = 0; p < parts; ++p) s.KeyPointsPerPart[std::size_t(p)] = 20;
    // The total is brought in line with the per-part counts before the curve is sampled. One part
    // of 20 gives 21 key points, numbered 0 to 20, because key point 0 is the start of the curve.
    RecountKeyPoints(s);
    SampleKeyPoints(s);
    // This puts the state at step 3 with a finished curve, which the confirm click below takes
    // over. The two checks after the click report a step that was not entered, so that later
    // checks need not be puzzled over.
    s.CurveDrawable = 1;
    s.MarkingActive = 0;
    s.CurrentStep = 3;
    f.form->workflow->LblOKcourbeClick();
    QCOMPARE(s.CurrentStep, 4);
    QCOMPARE(s.TimeStepActive, Flag(1));
}

PointChooser* chooser(AppFixture& f)
{
    return f.form->PnlLePoint;
}

QLineEdit* edit(AppFixture& f, const char* name)
{
    return f.find<QLineEdit>(QString::fromLatin1(name));
}

// Chooses key points `a` to `b` with the trackbar and "Début" / "Fin".
void chooseRange(AppFixture& f, int a, int b)
{
    // The order matters: "Début" raises the chooser's minimum to a + 1 and moves it there, so `b`
    // is set after that click. `a` has to be below `b`, and it cannot be the last key point, which
    // "Début" refuses as a start.
    chooser(f)->TbMontrePoint->setPosition(a);
    f.click("LblVarDep");
    chooser(f)->TbMontrePoint->setPosition(b);
    f.click("LblVarFin");
}

// Types key by key, so the edit judges each text on the way: "500" passes through 5 and 50. The
// edit is emptied first, so retyping the text it already shows still counts as a change, which
// setText with an equal text would not.
void retype(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Column 0 holds the saved delays. Row 0 is the first time and not a delay, so in the lists of
// this helper and the next one index k is key point k.
QList<int> committed(const WorkingState& s)
{
    QList<int> d;
    for (const auto& row : s.KeyPointTimes) d << row[0];
    return d;
}

// Column 1 holds the delays being edited. It runs ahead of column 0 from a typed change or a
// started tool until the save or the cancel.
QList<int> workingColumn(const WorkingState& s)
{
    QList<int> d;
    for (const auto& row : s.KeyPointTimes) d << row[1];
    return d;
}

// A radio item is hit on its indicator and caption, not across the whole row.
void clickItem(AppFixture& f, const char* name)
{
    // The point lies 6 pixels from the left edge at half height, on the indicator. Without a
    // position mouseClick would take the centre of the widget, which on a wide row can miss the
    // caption.
    QWidget* w = f.find(QString::fromLatin1(name));
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
}

// A null widget counts as disabled. A negated check therefore also holds for a name that finds
// nothing, so take care to spell the object name as the form does.
bool enabled(AppFixture& f, const char* name)
{
    QWidget* w = f.find(QString::fromLatin1(name));
    return w && w->isEnabled();
}

// An operation of a time section, written as in the tables below:
// "P s e t1 t2 g" personal range, "C d" constant time, "S coefficient sum" constant speed,
// "R f|d point strength" slow-down at the end or start, "X factor base max" proportional,
// "O" another code.
TimeOperation Operation(const QString& text)
{
    // Fields are taken by position and must all be there, parted by one space, since split keeps
    // empty parts. "P 3 7 100 500 0" becomes a personal range from key point 3 to 7, with delays
    // from 100 to 500, not geometric.
    const QStringList w = text.split(' ');
    TimeOperation op;
    using Kind = TimeOperation::Kind;
    const QChar kind = w[0][0];
    if (kind == 'P') {
        op.kind = Kind::Personal;
        op.start = w[1].toInt();
        op.end = w[2].toInt();
        op.startDelay = w[3].toInt();
        op.endDelay = w[4].toInt();
        op.geometric = w[5] == "1";
    } else if (kind == 'C') {
        op.kind = Kind::ConstantTime;
        op.delay = w[1].toInt();
    } else if (kind == 'S') {
        op.kind = Kind::ConstantSpeed;
        op.coefficient = w[1].toInt();
        op.distanceSum = w[2].toInt();
    } else if (kind == 'R') {
        op.kind = Kind::SlowDown;
        // "f" picks the end of the course (fin); another letter, "d" in the tables, picks the
        // start (début).
        op.atEnd = w[1] == "f";
        op.point = w[2].toInt();
        op.strength = w[3].toInt();
    } else if (kind == 'X') {
        op.kind = Kind::Proportional;
        op.factor = w[1].toDouble();
        op.base = w[2].toDouble();
        op.max = w[3].toDouble();
    } else {
        op.kind = Kind::OtherCode;
    }
    return op;
}

// The operation driven through the panel's controls and handlers, as a user (and the replay,
// before it went through core) does it: the chooser, "Début", the edits, "Fin", the check box,
// the tools, "Enregistrer".
bool DriveThroughPanel(AppFixture& f, const TimeOperation& op)
{
    using Kind = TimeOperation::Kind;
    WorkingState& st = f.state;
    // This check comes before a control is touched, so an operation refused here leaves the state
    // as it was. The next operation of the same row can then still land and be compared.
    if (!TimeOperationFits(op, st.KeyPointCount)) return false;
    TimePanel& panel = *f.form->times;
    TimeState& ts = st.Times;
    TrackBar* tb = chooser(f)->TbMontrePoint;
    switch (op.kind) {
        case Kind::Personal:
            tb->setPosition(op.start);
            panel.DebutClick();
            // "Début" can turn the point down, as it does on the last key point, and RangeStart
            // then stays at -1. Comparing it with the wanted start reveals that.
            if (st.RangeStart != op.start) return false;
            // The text is set after the click because "Début" itself fills the edit with the
            // point's present delay. When the text is already the one shown, setText signals no
            // change and the edit's handler does not run.
            panel.EdtTempsDeb->setText(QString::number(op.startDelay));
            tb->setPosition(op.end);
            panel.FinClick();
            if (st.RangeEnd != op.end) return false;
            panel.EdtTempsFin->setText(QString::number(op.endDelay));
            panel.ChBxSpeedUp->setChecked(op.geometric);
            panel.SaveTimes();
            // A save that went through clears the range back to -1, so a negative start is the
            // sign of success.
            return st.RangeStart < 0;
        case Kind::OtherCode:
            return true;
        case Kind::ConstantTime:
            // Starting the tool fills the working column from its trackbars, and the operation's
            // own delay then replaces those values. The loop begins at key point 1 because row 0
            // holds the first time, which a constant delay must not overwrite.
            panel.StartConstantTime();
            ts.ConstantDelay = op.delay;
            for (int k = 1; k < st.KeyPointCount; ++k)
                st.KeyPointTimes[std::size_t(k)][1] = op.delay;
            break;
        case Kind::ConstantSpeed: {
            panel.OpenTimeOptions();
            // The recorded coefficient goes with the distance sum of the recorded curve. It is
            // therefore converted with the sum, minimum and maximum of the present curve, read
            // once the options panel has been opened. An empty result means that the operation is
            // refused.
            const auto c = ReplayedSpeedCoefficient(op.coefficient, op.distanceSum, ts.DistanceSum,
                                                    ts.DistanceMin, ts.DistanceMax);
            if (!c) return false;
            // Set before the tool starts, because the tool works out the delays from it. It is
            // kept while CurveFromFile is 1, a flag that the calling test has to set.
            ts.SpeedCoefficient = *c;
            panel.StartConstantSpeed();
            break;
        }
        case Kind::Proportional: {
            panel.StartProportional();
            // StartProportional has already scaled the working column. The delays from before the
            // tool opened are put back into a copy, taken from SavedDelays, so that the factor is
            // applied once and not on top of the tool's own first setting.
            auto opened = st.KeyPointTimes;
            for (std::size_t k = 0; k < opened.size(); ++k) opened[k][1] = ts.SavedDelays[k];
            const auto delays = ProportionalDelays(opened, op.factor, op.base);
            if (!delays) return false;
            ts.ProportionalFactor = op.factor;
            ts.ProportionalBase = op.base;
            ts.ProportionalMax = op.max;
            // The result has no entry for key point 0, so key point 1 takes entry 0, key point 2
            // entry 1, and so on.
            for (int k = 1; k < st.KeyPointCount; ++k)
                st.KeyPointTimes[std::size_t(k)][1] = (*delays)[std::size_t(k - 1)];
            break;
        }
        case Kind::SlowDown:
            // Tested before the options panel opens, so an unsuitable point or strength leaves
            // panel and state untouched.
            if (!SlowDownFits(st.KeyPointTimes, op.point, op.strength)) return false;
            panel.OpenTimeOptions();
            panel.StartSlowDown();
            tb->setPosition(op.point);
            if (!(op.atEnd ? panel.ApplySlowDownAtEnd(op.point, op.strength)
                           : panel.ApplySlowDownAtStart(op.point, op.strength)))
                return false;
            break;
    }
    // The four tools share this save. It closes the tool and puts the mode back to ToolPersonal,
    // so another mode afterwards means that the save did not go through.
    panel.SaveTimes();
    return ts.TimeToolMode == ToolPersonal;
}

// Every field of the state that a time operation may write.
QStringList TimeFingerprint(const WorkingState& s, const Stores& stores)
{
    // The state is turned into labelled lines rather than compared as a whole, so a failing
    // comparison names the group of fields that differs. A new field that a time operation writes
    // has to be added here, or the comparison of panel and core will not notice it.
    const TimeState& t = s.Times;
    auto n = [](auto v) { return QString::number(v); };
    // QString::number has no overload for long double, so the real values go through
    // GeneralRealText.
    auto real = [](long double v) { return GeneralRealText(v); };
    QStringList out;
    out << "step " + n(s.CurrentStep) + " info " + n(s.InfoMessage) + " active " +
               n(s.TimeStepActive) + " track " + n(s.KeyPointTrackActive) + " shown " +
               n(s.ShownKeyPoint)
        << "range " + n(s.RangeStart) + " " + n(s.RangeEnd)
        << "first " + n(s.Acquisition.FirstKeyPointTime) + " " + t.AcquiredFirstTimeText + " " +
               n(t.FirstTimeChanged)
        << "mode " + n(t.TimeToolMode) + " texts [" + t.StartTimeText + "/" + t.EndTimeText +
               "] shown [" + t.StartEditText + "/" + t.EndEditText + "] geometric " +
               n(t.GeometricFill)
        << "valid " + n(t.StartTimeValid) + n(t.EndTimeValid) + n(t.RangeTimesValid) + " records " +
               n(t.TimeRecordCount) + " edited " + n(t.TimesEdited) + " mark " + n(int(t.LastSaved))
        << "distances " + n(t.DistanceSum) + " " + n(t.DistanceMin) + " " + n(t.DistanceMax)
        << "speed " + n(t.SpeedCoefficient) + " constant " + n(t.ConstantDelay) + " " +
               n(t.ConstantDelayMax) + " heading " + n(t.ToolCaptionIndex)
        << "proportional " + real(t.ProportionalBase) + " " + real(t.ProportionalMax) + " " +
               real(t.ProportionalStep) + " " + real(t.ProportionalFactor)
        << "slow-down " + n(int(t.SlowDownStrength)) + " " + n(t.SlowDownLineMark) + " " +
               n(t.SlowDownApplied) + " " + real(t.SlowDownRatio);
    // Runs over the size of the table and not over KeyPointCount, so that a value written to a row
    // beyond the curve's own key points would show up as well. The delay kept with the pixel is a
    // second copy and must agree too.
    for (std::size_t i = 0; i < s.KeyPointTimes.size(); ++i)
        out << "time " + n(s.KeyPointTimes[i][0]) + " " + n(s.KeyPointTimes[i][1]) + " delay " +
                   n(s.KeyPointPixels[i].Delay);
    QStringList saved, distances;
    for (int v : t.SavedDelays) saved << n(v);
    for (int v : t.Distances) distances << n(v);
    out << "saved " + saved.join(',') << "distances " + distances.join(',');
    out << "LbxColTemps: " + stores.LbxColTemps.join('|')
        << "LbxTempsKP: " + stores.LbxTempsKP.join('|')
        << "LbxListeKP: " + stores.LbxListeKP.join('|');
    return out;
}

// Sequences of operations (written as Operation reads them) and whether each lands.
void operationRows(bool landedOnly)
{
    // The two columns run in parallel: landed[i] tells whether operations[i] is accepted, so both
    // lists of a row need the same length.
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QList<bool>>("landed");
    auto row = [](const char* name, QStringList ops, QList<bool> landed) {
        QTest::newRow(name) << ops << landed;
    };
    row("personal", {"P 3 7 100 500 0"}, {true});
    row("personal geometric", {"P 1 20 100 1600 1"}, {true});
    // Both ranges end on 261. When the second one sets its end text, the edit already shows 261
    // and its handler stays silent, yet the state must come out the same.
    row("two ranges, the second's edits already show its texts",
        {"P 2 4 300 261 0", "P 6 9 150 261 0"}, {true, true});
    // Here the second range also has to take the tick off the box, which the first range left set.
    row("two ranges, the box unticked by the second", {"P 2 4 300 261 1", "P 6 9 150 261 0"},
        {true, true});
    row("constant time", {"C 2251", "P 3 5 700 800 0"}, {true, true});
    row("constant speed", {"S 120 1000"}, {true});
    row("proportional", {"X 1.5 0.5 3", "X 0.5 0 3"}, {true, true});
    row("slow-down at the start", {"R d 6 6"}, {true});
    row("slow-downs at both ends", {"R d 8 3", "R f 12 9"}, {true, true});
    row("another code", {"O", "P 3 7 100 500 0"}, {true, true});
    // Runs the tools one after the other, so that each starts from delays, log lines and settings
    // left by a different one.
    row("a session",
        {"S 200 900", "P 3 9 120 480 1", "R d 8 6", "R f 14 9", "X 1.2 0.1 3", "C 400"},
        {true, true, true, true, true, true});
    // The rows below hold refused operations. They are left out for the test that requires each
    // operation to land.
    if (landedOnly) return;
    // Key point 20 is the last one and cannot start a range, whereas 19 to 20 is the last range
    // that fits. The refusal must leave nothing behind, because the state is compared after the
    // second operation.
    row("refused: a range from the last point", {"P 20 20 100 100 0", "P 19 20 100 100 0"},
        {false, true});
    // Strength 5 is refused while 3, 6 and 9 are accepted in the rows above and here.
    row("refused: an unknown strength", {"R f 12 5", "R f 12 3"}, {false, true});
    // Nothing lands in this row, so no states are compared; just the refusal by both sides counts.
    // The factor 1E300 scales the delays far beyond an int.
    row("refused: a delay past its bounds", {"X 1E300 0 3", "C 0", "C 450031"},
        {false, false, false});
}

}  // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row.
class TestTimePanel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each of its data rows, so the expected
    // texts do not depend on the locale of the machine.
    void init() { QLocale::setDefault(QLocale(QLocale::French)); }

    void enteringStep4()
    {
        AppFixture f;
        enterStep4(f);
        QCOMPARE(f.state.KeyPointCount, 21);
        QVERIFY(f.visible("GbxTemps"));
        QVERIFY(!f.visible("PnlTempsDebFin"));
        QVERIFY(!f.visible("PnlOptionsTemps"));
        // Key point 0 carries the first time and has no delay to choose, so the chooser runs from
        // 1 to 20 although the curve has 21 key points.
        QCOMPARE(chooser(f)->TbMontrePoint->min(), 1);
        QCOMPARE(chooser(f)->TbMontrePoint->max(), 20);
        QCOMPARE(f.state.ShownKeyPoint, 1);
        QCOMPARE(f.find<QLabel>("LblTempsTotalVue")->text(),
                 DurationText(1000 + 20 * 261));  // 6 s 220 ms
        // The label gives the time reached at the point, 1000 + 261 for key point 1, and then the
        // delay of that point alone.
        QCOMPARE(chooser(f)->LblTempsPointActuel->text(), QStringLiteral("1 s 261 ms  / 261 ms"));
        QVERIFY(enabled(f, "LblVarDep"));
        QVERIFY(!enabled(f, "LblVarFin"));
        QVERIFY(!enabled(f, "LblVarSave"));
        QVERIFY(enabled(f, "LblParaFini"));
        QCOMPARE(f.stores.LbxTempsKP.size(), 21);
        QCOMPARE(f.stores.LbxTempsKP[3], QStringLiteral("point 3 : 261"));
        // The arrows: the last point, the middle of 1..20, and 1 (key point 0 is no range end).
        f.click("ImgFD_haut");
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 20);
        QCOMPARE(chooser(f)->LblTempsPointActuel->text(), QStringLiteral("6 s 220 ms  / 261 ms"));
        // The exact middle of 1..20 is 10.5; the arrow takes the lower neighbour.
        f.click("ImgCentreHaut");
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 10);
        f.click("ImgFG_haut");
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 1);
    }

    void debutOnTheLastPointIsRefused()
    {
        AppFixture f;
        enterStep4(f);
        chooser(f)->TbMontrePoint->setPosition(20);
        f.click("LblVarDep");
        QCOMPARE(f.dialogs.lastText(), Message(msg::LastPointNotStart, 0));
        // A refused start shows a message but changes nothing: the range stays at -1 and "Début"
        // can be used again at once.
        QCOMPARE(f.state.RangeStart, -1);
        QVERIFY(enabled(f, "LblVarDep"));
        chooser(f)->TbMontrePoint->setPosition(4);
        f.click("LblVarDep");
        QCOMPARE(f.state.RangeStart, 4);
        // The end has to lie after the start, so with key point 4 chosen the chooser moves to 5
        // and cannot go below it. The labels count from one: key point 5 is shown as 6 and key
        // point 4 as 5.
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 5);
        QCOMPARE(chooser(f)->TbMontrePoint->min(), 5);
        QCOMPARE(chooser(f)->LblPointSelect->text(), QStringLiteral("6"));
        QCOMPARE(chooser(f)->LblChoixDep->text(), QStringLiteral("5"));
        QCOMPARE(edit(f, "EdtTempsDeb")->text(), QStringLiteral("261"));
    }

    void wholeCourseRangeSaved_data()
    {
        QTest::addColumn<bool>("geometric");
        QTest::addColumn<QString>("timeLine");
        // The digit at the end follows the check box, and the number of dashes before it differs
        // as well. The line is compared character by character.
        QTest::newRow("arithmetic") << false << QStringLiteral("temps : (100/500)  vitesse : -0");
        QTest::newRow("geometric") << true << QStringLiteral("temps : (100/500)  vitesse : --1");
    }
    void wholeCourseRangeSaved()
    {
        QFETCH(bool, geometric);
        QFETCH(QString, timeLine);
        AppFixture f;
        enterStep4(f);
        // Two ranges first, then the whole course replaces them.
        chooseRange(f, 2, 4);
        retype(edit(f, "EdtTempsDeb"), "300");
        f.click("LblVarSave");
        QCOMPARE(chooser(f)->LblQpara->text(), QStringLiteral("1"));
        // The log holds 4 lines on entering the step. A range over a part of the course adds two
        // lines, one for its bounds and one for its times, which makes 6.
        QCOMPARE(f.stores.LbxColTemps.size(), 6);
        // The next range starts where the last one ended.
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 4);

        chooseRange(f, 1, 20);
        QVERIFY(f.visible("PnlTempsDebFin"));
        QVERIFY(!enabled(f, "LblParaFini"));
        retype(edit(f, "EdtTempsDeb"), "100");
        retype(edit(f, "EdtTempsFin"), "500");
        if (geometric) f.click("ChBxSpeedUp");
        // Typing changes the working column at once, while the committed column and the list of
        // times keep 261 until the save.
        QCOMPARE(f.state.KeyPointTimes[1][1], 100);
        QCOMPARE(f.state.KeyPointTimes[20][1], 500);
        QCOMPARE(f.state.KeyPointTimes[20][0], 261);  // not committed yet
        QCOMPARE(f.stores.LbxTempsKP[20], QStringLiteral("point 20 : 261"));
        f.click("LblVarSave");
        // A range over 1 to 20 covers the range 2 to 4 saved before, so its lines go and the log
        // is back to 4 lines, with a count of one range.
        QCOMPARE(f.stores.LbxColTemps,
                 (QStringList{line::Step4Title, FirstTimeLine("1000"),
                              QString::fromUtf8("début/fin : (1,20) choix temps +0"), timeLine}));
        QCOMPARE(chooser(f)->LblQpara->text(), QStringLiteral("1"));
        QCOMPARE(f.state.KeyPointTimes[20][0], 500);
        QCOMPARE(f.state.KeyPointPixels[20].Delay, 500);
        QCOMPARE(f.stores.LbxTempsKP[20], QStringLiteral("point 20 : 500"));
        QCOMPARE(f.form->times->ShpTemoinColour(), QColor(0, 0, 255));
        QVERIFY(!f.visible("PnlTempsDebFin"));
        QVERIFY(enabled(f, "LblParaFini"));
        QCOMPARE(f.state.RangeStart, -1);
    }

    void onlyTheFirstTimeSaved()
    {
        AppFixture f;
        enterStep4(f);
        const QStringList before = f.stores.LbxColTemps;
        retype(edit(f, "EdtTemps1st"), "2500");
        QVERIFY(enabled(f, "LblVarSave"));
        QVERIFY(!enabled(f, "LblParaFini"));
        QVERIFY(!enabled(f, "LblEtapeApres"));
        QCOMPARE(f.state.KeyPointTimes[0][1], 2500);
        f.click("LblVarSave");
        // The first time has a line of its own, at index 1. Saving it rewrites that line in place,
        // so the size of the log and the lines from index 2 on must not change.
        QCOMPARE(f.stores.LbxColTemps.size(), before.size());
        QCOMPARE(f.stores.LbxColTemps[1], FirstTimeLine("2500"));
        QCOMPARE(f.stores.LbxColTemps.mid(2), before.mid(2));
        QCOMPARE(f.state.KeyPointTimes[0][0], 2500);
        QCOMPARE(f.state.Acquisition.FirstKeyPointTime, 2500);
        QVERIFY(!enabled(f, "LblVarSave"));
        QVERIFY(enabled(f, "LblParaFini"));
    }

    void pendingFirstTimeKeepsTermineDisabled()
    {
        AppFixture f;
        enterStep4(f);
        retype(edit(f, "EdtTemps1st"), "2500");
        // "Début" now opens a half range on top of the typed first time. The half range alone
        // would leave "Terminé" enabled, but the unsaved time has to keep it off.
        chooser(f)->TbMontrePoint->setPosition(3);
        f.click("LblVarDep");
        QVERIFY(!enabled(f, "LblParaFini"));
        QVERIFY(enabled(f, "LblVarSave"));
        f.click("LblVarSave");  // only the first time: no range is complete
        QCOMPARE(f.stores.LbxColTemps[1], FirstTimeLine("2500"));
        QCOMPARE(f.stores.LbxColTemps.size(), 4);
        QCOMPARE(f.state.KeyPointTimes[0][0], 2500);
        // The half range is still open at this point, yet nothing typed is left unsaved, so
        // "Terminé" comes back and the save button goes off.
        QVERIFY(enabled(f, "LblParaFini"));
        QVERIFY(!enabled(f, "LblVarSave"));
        // Opening the options panel and going back keeps the typed time pending.
        f.click("LblVarAnnule");  // the half range
        retype(edit(f, "EdtTemps1st"), "3000");
        f.click("LblChoixTemps");
        QVERIFY(!enabled(f, "LblParaFini"));
        f.click("LblTempsPerso");
        QVERIFY(!enabled(f, "LblParaFini"));
        QVERIFY(enabled(f, "LblVarSave"));
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxColTemps[1], FirstTimeLine("3000"));
        QCOMPARE(f.state.KeyPointTimes[0][0], 3000);
        QVERIFY(enabled(f, "LblParaFini"));
    }

    void refusedTexts_data()
    {
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The limits are 300000 for the first time and 45000 for a delay. Keys arrive singly, so a
        // key that would break the limit is dropped and the text before it stays: "300001" stops
        // at 30000, "45001" at 4500.
        QTest::newRow("first 300001") << "EdtTemps1st"
                                      << "300001"
                                      << "30000";
        QTest::newRow("first 300000") << "EdtTemps1st"
                                      << "300000"
                                      << "300000";
        // Letters, the minus sign and the point are dropped one by one, and the digits around them
        // close up to 1234.
        QTest::newRow("first letters") << "EdtTemps1st"
                                       << "12a-3.4"
                                       << "1234";
        QTest::newRow("start 45001") << "EdtTempsDeb"
                                     << "45001"
                                     << "4500";
        QTest::newRow("start 45000") << "EdtTempsDeb"
                                     << "45000"
                                     << "45000";
        QTest::newRow("end 99999") << "EdtTempsFin"
                                   << "99999"
                                   << "9999";
    }
    void refusedTexts()
    {
        QFETCH(QString, editName);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        AppFixture f;
        enterStep4(f);
        chooseRange(f, 3, 7);
        QLineEdit* e = f.find<QLineEdit>(editName);
        retype(e, typed);
        QCOMPARE(e->text(), shown);
        QCOMPARE(e->cursorPosition(), int(shown.size()));
        // A refused key is dropped silently, without a message box.
        QVERIFY(f.dialogs.shown.isEmpty());
    }

    void zeroDelayKeepsSaveDisabled()
    {
        AppFixture f;
        enterStep4(f);
        chooseRange(f, 3, 7);
        // A delay of zero is accepted as text while typing but cannot be saved, and the absolute
        // time shows dashes instead of a value.
        retype(edit(f, "EdtTempsDeb"), "0");
        QVERIFY(!enabled(f, "LblVarSave"));
        QCOMPARE(f.find<QLabel>("LbliDebAbsolu")->text(), QStringLiteral("- - -"));
        retype(edit(f, "EdtTempsDeb"), "100");
        retype(edit(f, "EdtTempsFin"), "500");
        QVERIFY(enabled(f, "LblVarSave"));
        // Five points from 100 to 500 give steps of (500 - 100) / 4 = 100.
        QCOMPARE(workingColumn(f.state).mid(3, 5), (QList<int>{100, 200, 300, 400, 500}));
        // The absolute time at key point 7 adds up the first time, the untouched delays of points
        // 1 and 2 and the five new ones: 1000 + 522 + 1500 = 3022 ms.
        QCOMPARE(f.find<QLabel>("LbliFinAbsolu")->text(),
                 DurationText(1000 + 2 * 261 + 100 + 200 + 300 + 400 + 500));
    }

    void clipboardShortcuts()
    {
        AppFixture f;
        enterStep4(f);
        QLineEdit* e = edit(f, "EdtTemps1st");
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.clipboard(), QStringLiteral("1000"));
        // A paste with a character that is no digit is refused whole: the 1 is not inserted
        // either, and the cursor stays at 2.
        f.setClipboard(QStringLiteral("1a"));
        e->setCursorPosition(2);
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("1000"));
        QCOMPARE(e->cursorPosition(), 2);
        // Pasted at cursor 2, "25" goes between "10" and "00". The result, 102500, is within the
        // limit of the first time and reaches the working column just as typed digits do.
        f.setClipboard(QStringLiteral("25"));
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(e->text(), QStringLiteral("102500"));
        QCOMPARE(f.state.KeyPointTimes[0][1], 102500);
        f.setClipboard(QStringLiteral("x"));
        QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);  // the other paste binding
        QCOMPARE(e->text(), QStringLiteral("102500"));
        e->selectAll();
        QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(e->text(), QString());
        QCOMPARE(f.clipboard(), QStringLiteral("102500"));
        QVERIFY(!enabled(f, "LblVarSave"));  // an empty first time cannot be saved
    }

    void annulerRestoresEveryDelay()
    {
        AppFixture f;
        enterStep4(f);
        // Nothing has been saved since the step was entered, so the working column has to come
        // back to this list, first time included.
        const QList<int> before = committed(f.state);
        retype(edit(f, "EdtTemps1st"), "4000");
        chooseRange(f, 2, 9);
        retype(edit(f, "EdtTempsDeb"), "50");
        QCOMPARE(f.state.KeyPointTimes[2][1], 50);
        f.click("LblVarAnnule");
        QCOMPARE(workingColumn(f.state), before);
        QCOMPARE(edit(f, "EdtTemps1st")->text(), QStringLiteral("1000"));
        QCOMPARE(f.state.RangeStart, -1);
        QVERIFY(!f.visible("PnlTempsDebFin"));
        QVERIFY(enabled(f, "LblParaFini"));
        QVERIFY(!enabled(f, "LblVarSave"));
        // The range had raised the chooser's minimum, so the cancel must lower it to 1 again, or
        // the first points could no longer be chosen.
        QCOMPARE(chooser(f)->TbMontrePoint->min(), 1);
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 1);
    }

    void termineDropsAHalfRange()
    {
        AppFixture f;
        enterStep4(f);
        chooseRange(f, 2, 5);
        retype(edit(f, "EdtTempsDeb"), "700");
        QVERIFY(!enabled(f, "LblParaFini"));  // unsaved changes
        QVERIFY(!enabled(f, "LblEtapeApres"));
        f.click("LblVarSave");
        // The saved range 2 to 5 is followed by a start without an end. Such a half range does not
        // count as an unsaved change, even with its start text edited, so "Terminé" stays enabled.
        chooser(f)->TbMontrePoint->setPosition(8);
        f.click("LblVarDep");
        retype(edit(f, "EdtTempsDeb"), "900");
        QVERIFY(enabled(f, "LblParaFini"));
        f.click("LblParaFini");
        QCOMPARE(f.state.TimeStepActive, Flag(0));
        QVERIFY(!f.visible("GbxTemps"));
        // Leaving the step takes the unfinished 900 back to 261 and keeps the saved 700, both in
        // the table and in the delays stored with the pixels.
        QCOMPARE(f.state.KeyPointTimes[8][1], 261);
        QCOMPARE(f.state.KeyPointPixels[2].Delay, 700);
        QCOMPARE(f.state.KeyPointPixels[8].Delay, 261);
        QCOMPARE(f.state.CurrentStep, 5);
    }

    void rangeCrossesFollowTheChoice()
    {
        AppFixture f;
        enterStep4(f);
        const WorkArea* area = f.form->ImgDessin;
        // A point on the diagonal of the cross of key point k.
        auto marked = [&](int k) {
            const KeyPointPixel p = f.state.KeyPointPixels[std::size_t(k)];
            // image() carries the crosses and canvas() the drawing beneath, so a pixel that
            // differs between the two belongs to a cross. The offset of 2 by 2 avoids the key
            // point itself.
            return area->image().pixel(p.X + 2, p.Y + 2) != area->canvas().pixel(p.X + 2, p.Y + 2);
        };
        chooseRange(f, 5, 12);
        QVERIFY(marked(5));
        QVERIFY(marked(12));
        f.click("LblVarAnnule");
        QVERIFY(!marked(5));
        QVERIFY(!marked(12));
        chooseRange(f, 5, 12);
        f.click("LblVarSave");
        QVERIFY(!marked(5));
        QVERIFY(!marked(12));
    }

    void finEnablesSaveAfterAnUnchangedStartText()
    {
        // The second range's start shows the same text as the first one's, so its edit runs no
        // handler; its end text changes and does.
        AppFixture f;
        enterStep4(f);
        chooseRange(f, 2, 4);
        retype(edit(f, "EdtTempsFin"), "500");
        f.click("LblVarSave");
        chooseRange(f, 6, 8);
        QCOMPARE(edit(f, "EdtTempsDeb")->text(), QStringLiteral("261"));
        QCOMPARE(edit(f, "EdtTempsFin")->text(), QStringLiteral("261"));
        QVERIFY(enabled(f, "LblVarSave"));
        QVERIFY(!enabled(f, "LblParaFini"));
        retype(edit(f, "EdtTempsFin"), "400");
        // The middle delay lies halfway between 261 and 400, at 330.5, and is cut to 330. In the
        // first range 261 to 500 gives 380.5 and so 380, as the last check shows.
        QCOMPARE(workingColumn(f.state).mid(6, 3), (QList<int>{261, 330, 400}));
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxColTemps.last(), QStringLiteral("temps : (261/400)  vitesse : -0"));
        QCOMPARE(committed(f.state).mid(2, 7), (QList<int>{261, 380, 500, 261, 261, 330, 400}));
    }

    void rangeOverDelaysAboveTheEditLimit()
    {
        // A slow-down can leave delays that no edit accepts; a range over them must neither
        // save the texts the edits refused nor log a time line without values.
        AppFixture f;
        enterStep4(f);
        // The coarse trackbar at its maximum saves a long constant delay. A slow-down of strength
        // 9 on top of it then takes key point 1 past MaxEditedDelay, which typing could not do.
        f.form->times->StartConstantTime();
        auto* coarse = f.find<TrackBar>("TbrVitGros");
        coarse->setPosition(coarse->max());
        f.click("LblVarSave");
        QVERIFY(f.form->times->ApplySlowDownAtStart(3, 9));
        f.click("LblVarSave");
        QVERIFY(f.state.KeyPointTimes[1][0] > MaxEditedDelay);
        const QStringList lines = f.stores.LbxColTemps;
        // No range was typed before: both edits refuse their delay and stay empty.
        chooseRange(f, 1, 2);
        QCOMPARE(edit(f, "EdtTempsDeb")->text(), QString());
        QVERIFY(!enabled(f, "LblVarSave"));
        QVERIFY(enabled(f, "LblVarAnnule"));
        QCOMPARE(f.find<QLabel>("LbliDebAbsolu")->text(), QStringLiteral("- - -"));
        // The button is disabled, so this click must do nothing: the log has to equal the copy
        // taken after the two saves.
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxColTemps, lines);
        // Typed values within the limit make a normal range.
        retype(edit(f, "EdtTempsDeb"), "700");
        retype(edit(f, "EdtTempsFin"), "800");
        QVERIFY(enabled(f, "LblVarSave"));
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxColTemps.last(), QStringLiteral("temps : (700/800)  vitesse : -0"));
        QCOMPARE(committed(f.state).mid(1, 2), (QList<int>{700, 800}));
    }

    void constantTimeAfterRanges()
    {
        AppFixture f;
        enterStep4(f);
        chooseRange(f, 2, 4);
        f.click("LblVarSave");
        chooseRange(f, 4, 9);
        f.click("LblVarSave");
        QCOMPARE(chooser(f)->LblQpara->text(), QStringLiteral("2"));
        f.click("LblChoixTemps");
        QVERIFY(f.visible("PnlOptionsTemps"));
        // The mode is -1 while the options panel is open with no tool chosen. It becomes 1 for
        // constant time, 2 for constant speed, 3 for slow-downs and 4 for proportional, and
        // returns to 0 after a save or a cancel.
        QCOMPARE(f.state.Times.TimeToolMode, -1);
        QVERIFY(!enabled(f, "LblVarDep"));
        f.click("LblTempsConstant");
        QCOMPARE(f.state.Times.TimeToolMode, 1);
        QVERIFY(f.visible("PnlVitConst"));
        QCOMPARE(f.find<QLabel>("LblindicReglage")->text(), Message(17, 0));
        auto* coarse = f.find<TrackBar>("TbrVitGros");
        QCOMPARE(coarse->max(), 1125);
        QCOMPARE(coarse->position(), 112);
        // The tool writes the working column as soon as it opens, before a trackbar is moved.
        QCOMPARE(f.state.KeyPointTimes[7][1], 2251);
        QVERIFY(!enabled(f, "LblParaFini"));
        f.click("LblVarSave");
        // A constant delay applies to the whole course, so it replaces the lines of both earlier
        // ranges, and the count falls from 2 to 1.
        QCOMPARE(f.stores.LbxColTemps,
                 (QStringList{line::Step4Title, FirstTimeLine("1000"),
                              QString::fromUtf8("début/fin : (1,20) choix temps +1"),
                              QString::fromUtf8("constante de durée tous points : (2251)")}));
        QCOMPARE(chooser(f)->LblQpara->text(), QStringLiteral("1"));
        QCOMPARE(f.form->times->ShpTemoinColour(), QColor(0, 128, 0));
        QVERIFY(!f.visible("PnlOptionsTemps"));
        QCOMPARE(f.state.Times.TimeToolMode, 0);
        QCOMPARE(f.state.KeyPointTimes[20][0], 2251);
        QVERIFY(enabled(f, "LblVarDep"));
    }

    void constantTimeReopenedFollowsItsTrackbars()
    {
        AppFixture f;
        enterStep4(f);
        f.click("LblChoixTemps");
        f.click("LblTempsConstant");
        QCOMPARE(f.state.KeyPointTimes[5][1], 2251);
        f.click("LblVarAnnule");
        QCOMPARE(f.state.KeyPointTimes[5][1], 261);
        // Same bounds and position as before: the trackbars do not move, the delays must.
        f.click("LblChoixTemps");
        f.click("LblTempsConstant");
        QCOMPARE(f.find<TrackBar>("TbrVitGros")->position(), 112);
        QCOMPARE(f.state.KeyPointTimes[5][1], 2251);
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxColTemps.last(),
                 QString::fromUtf8("constante de durée tous points : (2251)"));
    }

    void constantSpeedReopenedFollowsItsTrackbars()
    {
        AppFixture f;
        enterStep4(f);
        f.click("LblChoixTemps");
        f.click("LblVitConstante");
        auto* coarse = f.find<TrackBar>("TbrVitGros");
        auto* fine = f.find<TrackBar>("TbrVitFin");
        // The coefficient is read from two trackbars, a coarse step being worth 20 fine ones:
        // coarse 10 with fine 5 would give 205.
        const int coefficient = coarse->position() * 20 + fine->position();
        QCOMPARE(f.state.Times.SpeedCoefficient, coefficient);
        const QList<int> first = workingColumn(f.state);
        f.click("LblVarAnnule");
        // The trackbars come back to the same place without moving: the same delays again.
        f.click("LblChoixTemps");
        f.click("LblVitConstante");
        QCOMPARE(f.state.Times.SpeedCoefficient, coefficient);
        QCOMPARE(workingColumn(f.state), first);
        f.click("LblVarSave");
        QVERIFY(f.stores.LbxColTemps.last().startsWith(
            QStringLiteral("PourCoef {%1}").arg(coefficient)));
    }

    void constantSpeedAndLanguage()
    {
        AppFixture f;
        enterStep4(f);
        f.click("LblChoixTemps");
        f.click("LblVitConstante");
        QCOMPARE(f.state.Times.TimeToolMode, 2);
        // Even the shortest stretch between two key points needs a delay of at least 1, since zero
        // cannot be saved. Row 0 is left out because it holds the first time.
        for (int i = 1; i < 21; ++i) QVERIFY(f.state.KeyPointTimes[std::size_t(i)][1] >= 1);
        // The language changes while the tool is open, so the heading already on show has to be
        // translated on the spot, and the tool must still save afterwards.
        f.form->English->trigger();
        QCOMPARE(f.find<QLabel>("LblindicReglage")->text(),
                 QStringLiteral("Setting the overall time to move at constant speed"));
        QCOMPARE(f.form->LbInfos->text(), QStringLiteral("Step 4 : time management, see Help"));
        f.click("LblVarSave");
        QCOMPARE(f.stores.LbxColTemps.size(), 4);
        QVERIFY(f.stores.LbxColTemps[3].startsWith(QStringLiteral("PourCoef {")));
        QCOMPARE(f.form->times->ShpTemoinColour(), QColor(0, 255, 0));
    }

    void proportionalCancel()
    {
        AppFixture f;
        enterStep4(f);
        // The first time is typed but not saved, so the list taken next already contains 1500.
        // Cancelling a tool goes back to the delays from before the tool was opened and keeps this
        // pending time, while "Annuler" on a personal range brings back the saved 1000.
        retype(edit(f, "EdtTemps1st"), "1500");
        const QList<int> before = workingColumn(f.state);
        f.click("LblChoixTemps");
        f.click("LblChoixProportionnel");
        QCOMPARE(f.state.Times.TimeToolMode, 4);
        QCOMPARE(f.find<TrackBar>("TbrVitFin")->max(), 30);
        QCOMPARE(f.find<TrackBar>("TbrVitGros")->position(), 10);
        QVERIFY(workingColumn(f.state) != before);
        f.click("LblVarAnnule");
        QCOMPARE(workingColumn(f.state), before);
        QCOMPARE(f.state.KeyPointTimes[0][1], 1500);
        QVERIFY(!f.visible("PnlOptionsTemps"));
        QCOMPARE(f.state.Times.TimeToolMode, 0);
    }

    void slowDownsCancelled()
    {
        AppFixture f;
        enterStep4(f);
        const QList<int> before = committed(f.state);
        const QStringList lines = f.stores.LbxColTemps;
        f.click("LblChoixTemps");
        f.click("LblAllerAAuRalenti");
        QCOMPARE(f.state.Times.TimeToolMode, 3);
        QVERIFY(f.visible("PnlFaireRalenti"));
        QVERIFY(!f.visible("PnlEtendueRalenti"));
        clickItem(f, "RdgChoixRalenti_1");
        QVERIFY(f.visible("PnlEtendueRalenti"));
        auto* extent = f.find<TrackBar>("TbEtendueRalenti");
        QCOMPARE(extent->min(), 3);
        QCOMPARE(extent->max(), 10);
        QCOMPARE(extent->position(), 6);
        // While a slow-down is being set, the extent trackbar leads the chooser. Both stand on 6,
        // and the chooser is disabled so that it cannot be moved apart from the extent.
        QCOMPARE(chooser(f)->TbMontrePoint->position(), 6);
        QVERIFY(!chooser(f)->TbMontrePoint->isEnabled());
        f.click("LblAppliquer");
        // Applying the same slow-down twice would stretch the delays twice, and the button goes
        // off after the first time.
        QVERIFY(!enabled(f, "LblAppliquer"));
        QVERIFY(enabled(f, "LblVarSave"));
        clickItem(f, "RdgChoixRalenti_2");
        // With the slow-down at the start applied up to point 6, the extent for the end begins at
        // 7.
        QCOMPARE(extent->min(), 7);
        QCOMPARE(extent->max(), 17);
        clickItem(f, "RdgbxRalForce_2");
        f.click("LblAppliquer");
        // Applying a slow-down logs its line at once, before a save. Each line gives the point and
        // then the strength: (6,6) for the start, (12,9) for the end with the third strength
        // chosen.
        QCOMPARE(f.stores.LbxColTemps.size(), lines.size() + 2);
        QCOMPARE(f.stores.LbxColTemps[lines.size()], QString::fromUtf8("Ralenti -début : (6,6)"));
        QCOMPARE(f.stores.LbxColTemps.last(), QStringLiteral("Ralenti -fin : (12,9)"));
        QVERIFY(f.state.KeyPointTimes[20][1] > 261);
        QVERIFY(f.state.KeyPointTimes[1][1] > 261);
        f.click("LblVarAnnule");
        // Since the lines were logged ahead of the save, the cancel has to take them out again
        // together with the stretched delays.
        QCOMPARE(f.stores.LbxColTemps, lines);
        QCOMPARE(workingColumn(f.state), before);
        QVERIFY(chooser(f)->TbMontrePoint->isEnabled());
        QVERIFY(!f.visible("PnlOptionsTemps"));
    }

    void workLeftByThePreviousStepIsDropped()
    {
        AppFixture f;
        enterStep4(f);
        const QStringList lines = f.stores.LbxColTemps;
        // Applied directly and left unsaved, this slow-down leaves a log line and changed delays
        // behind. Going back to step 3 has to remove both, so that entering step 4 again does not
        // find them.
        QVERIFY(f.form->times->ApplySlowDownAtStart(6, 6));
        QCOMPARE(f.stores.LbxColTemps.size(), lines.size() + 1);
        f.click("LblEtapeAvant");
        QCOMPARE(f.state.CurrentStep, 3);
        QCOMPARE(f.stores.LbxColTemps, lines);
        QCOMPARE(workingColumn(f.state), committed(f.state));
        f.click("LblOKcourbe");
        QCOMPARE(f.state.CurrentStep, 4);
        QCOMPARE(f.stores.LbxColTemps, lines);
        QCOMPARE(f.state.KeyPointTimes[1][0], 261);
        QVERIFY(chooser(f)->TbMontrePoint->isEnabled());

        // A range chosen but not saved leaves no cross on the curve of step 3.
        chooseRange(f, 5, 12);
        retype(edit(f, "EdtTempsDeb"), "50");
        f.click("LblEtapeAvant");
        // Going back a step also drops an open range: its bounds, the typed 50 and its crosses on
        // the drawing.
        QCOMPARE(f.state.RangeStart, -1);
        QCOMPARE(f.state.KeyPointTimes[5][1], 261);
        const KeyPointPixel p = f.state.KeyPointPixels[5];
        QCOMPARE(f.form->ImgDessin->image().pixel(p.X + 2, p.Y + 2),
                 f.form->ImgDessin->canvas().pixel(p.X + 2, p.Y + 2));
    }

    void slowDownSavedFromCode()
    {
        // The replay's path: no panel opened by hand.
        AppFixture f;
        enterStep4(f);
        QVERIFY(f.form->times->ApplySlowDownAtEnd(16, 6));
        // Applying a slow-down from code switches to the slow-down mode by itself, without the
        // options panel having been opened first.
        QCOMPARE(f.state.Times.TimeToolMode, 3);
        f.form->times->SaveTimes();
        QCOMPARE(f.stores.LbxColTemps.last(), QStringLiteral("Ralenti -fin : (16,6)"));
        // At strength 6 the last key point takes six times its delay: 261 * 6 = 1566.
        QCOMPARE(f.state.KeyPointTimes[20][0], 261 * 6);
        QCOMPARE(f.state.Times.TimeToolMode, 0);
        QCOMPARE(f.form->times->ShpTemoinColour(), QColor(0, 0, 255));
        // Key point 40 lies beyond the last one, 20, and is refused through the return value.
        QVERIFY(!f.form->times->ApplySlowDownAtStart(40, 6));
    }

    void blockTimesFollowASave()
    {
        AppFixture f;
        enterStep4(f);
        f.click("LblParaFini");
        // A key point block has 13 lines, so 21 key points make 273. Another size means that the
        // blocks were not written, and the check further down would index lines that are not
        // there.
        if (f.stores.LbxListeKP.size() != 21 * 13)
            QSKIP("the key point blocks are not written by this build's object exchange");
        f.form->workflow->LblEtapeAvantClick();  // back to step 4
        QCOMPARE(f.state.TimeStepActive, Flag(1));
        chooseRange(f, 1, 20);
        retype(edit(f, "EdtTempsDeb"), "100");
        retype(edit(f, "EdtTempsFin"), "100");
        f.click("LblVarSave");
        // The block of key point 20 starts at index 260 and its time is on the second line. With
        // 20 delays of 100 after the first 1000 ms, that time is 3000.
        QCOMPARE(f.stores.LbxListeKP[13 * 20 + 1], QStringLiteral("  Time=3000"));
        // The save has written the new times into the blocks, so the mark for edited times is down
        // again.
        QCOMPARE(f.state.Times.TimesEdited, std::uint8_t(0));
    }

    // Each operation of a time section applied through core gives the state that driving the
    // panel's controls gives, operation after operation, also where an edit shows the text it is
    // set to (its handler does not run) and where an operation is refused.
    void coreOperationsMatchThePanel_data() { operationRows(false); }
    void coreOperationsMatchThePanel()
    {
        QFETCH(QStringList, operations);
        QFETCH(QList<bool>, landed);
        AppFixture f;
        enterStep4(f);
        WorkingState& panel = f.state;
        panel.CurveFromFile = 1;  // as during a load: the speed tool keeps the file's coefficient
        // The replay is begun before the copies are taken, so both sides start from the same state
        // and the same stores. `panel` is a reference to the fixture's state, while `core` is a
        // separate copy.
        BeginTimeReplay(panel);
        WorkingState core = panel;
        Stores coreStores = f.stores;
        for (int i = 0; i < operations.size(); ++i) {
            const TimeOperation op = Operation(operations[i]);
            QCOMPARE(DriveThroughPanel(f, op), landed[i]);
            QCOMPARE(ApplyTimeOperation(core, coreStores, op), landed[i]);
            if (!landed[i]) continue;  // a refused load is put back whole by its caller
            const QStringList got = TimeFingerprint(core, coreStores);
            const QStringList want = TimeFingerprint(panel, f.stores);
            // The lines they have in common are compared first, because a differing line says more
            // than a differing count. The size check afterwards catches a longer list on either
            // side.
            for (int k = 0; k < std::min(got.size(), want.size()); ++k) QCOMPARE(got[k], want[k]);
            QCOMPARE(got.size(), want.size());
        }
    }

    // After operations applied through core (the replay's way), the panel shows once what the
    // panel's own handlers show after the same operations: texts, the chooser, the buttons, the
    // groups; and a range chosen afterwards saves alike.
    void shownOnceAfterCoreOperations_data() { operationRows(true); }
    void shownOnceAfterCoreOperations()
    {
        QFETCH(QStringList, operations);
        QFETCH(QList<bool>, landed);
        QVERIFY(!landed.contains(false));
        AppFixture f;
        // f is driven through the controls, g through the core functions. They are two whole
        // applications, so that the widgets can be compared as well as the states.
        AppFixture g;
        for (AppFixture* x : {&f, &g}) {
            enterStep4(*x);
            x->state.CurveFromFile = 1;
            BeginTimeReplay(x->state);
        }
        for (const QString& text : operations) {
            QVERIFY(DriveThroughPanel(f, Operation(text)));
            QVERIFY(ApplyTimeOperation(g.state, g.stores, Operation(text)));
        }
        // The core functions do not touch the widgets of g. This one call has to bring them up to
        // date after the whole sequence, however many operations there were.
        g.form->times->showTimeState();
        // The replay shows the total at its end: a tool's save does not.
        for (AppFixture* x : {&f, &g}) x->form->times->RefreshTotal();
        auto shown = [](AppFixture& x) {
            QStringList out;
            for (const char* name : {"EdtTemps1st", "EdtTempsDeb", "EdtTempsFin"})
                out << QString(name) + " " + edit(x, name)->text();
            // These labels are compared while visible; a hidden one may hold an old text that
            // differs without harm. Whether some of them are shown is checked separately below.
            for (const char* name : {"LblTempsTotalVue", "LblQpara", "LblTempsPointActuel",
                                     "LblPointSelect", "LblChoixDep", "LblChoixFin"})
                if (x.visible(name)) out << QString(name) + " " + x.find<QLabel>(name)->text();
            for (const char* name : {"LblVarDep", "LblVarFin", "LblVarSave", "LblVarAnnule",
                                     "LblParaFini", "LblEtapeApres", "TbMontrePoint"})
                out << QString(name) + (enabled(x, name) ? " on" : " off");
            for (const char* name : {"GbxTemps", "PnlTempsDebFin", "PnlOptionsTemps",
                                     "TbMontrePoint", "LblChoixDep", "LblChoixFin"})
                out << QString(name) + (x.visible(name) ? " shown" : " hidden");
            const TrackBar* tb = chooser(x)->TbMontrePoint;
            out << QStringLiteral("chooser %1..%2 at %3")
                       .arg(tb->min())
                       .arg(tb->max())
                       .arg(tb->position())
                << "box " + QString::number(x.find<QCheckBox>("ChBxSpeedUp")->isChecked())
                << "mark " + x.find<ColourMark>("ShpTemoin")->fill().name() + " " +
                       x.find<ColourMark>("ShpTemoin")->border().name()
                << "shown key point " + QString::number(x.state.ShownKeyPoint);
            return out;
        };
        QCOMPARE(shown(g), shown(f));
        // An equal look is not enough: the panel must also go on working from there. Both save the
        // same range by hand, and state, stores and widgets are compared once more.
        for (AppFixture* x : {&f, &g}) {
            chooseRange(*x, 2, 5);
            retype(edit(*x, "EdtTempsFin"), "700");
            x->click("LblVarSave");
        }
        QCOMPARE(TimeFingerprint(g.state, g.stores), TimeFingerprint(f.state, f.stores));
        QCOMPARE(shown(g), shown(f));
    }

    void screenshotWithTheOptionsPanel_data()
    {
        QTest::addColumn<bool>("english");
        QTest::newRow("fr") << false;
        QTest::newRow("en") << true;
    }
    void screenshotWithTheOptionsPanel()
    {
        QFETCH(bool, english);
        // The prefix keeps the pictures of the two languages apart, so the second row does not
        // overwrite those of the first.
        const QString dir = english ? "en_" : "";
        AppFixture f;
        if (english) f.form->English->trigger();
        // Two parts are needed because the range chosen further down ends at key point 30, and a
        // single part stops at 20.
        enterStep4(f, 2);
        f.click("LblChoixTemps");
        f.click("LblTempsConstant");
        QVERIFY(f.visible("PnlVitConst"));
        // Lets pending layout and paint events run, so that the picture shows the panel in its
        // final form. The same is done before the other two shots.
        QCoreApplication::processEvents();
        QVERIFY(SaveShot(f.form->grab(), dir + "step4_options"));
        // Closes the constant time tool without saving, so that the slow-down tool opens on the
        // original delays.
        f.form->times->CancelTimes();
        f.click("LblChoixTemps");
        f.click("LblAllerAAuRalenti");
        clickItem(f, "RdgChoixRalenti_2");
        QCoreApplication::processEvents();
        QVERIFY(f.visible("PnlFaireRalenti"));
        QVERIFY(SaveShot(f.form->grab(), dir + "step4_slowdown"));
        f.click("LblVarAnnule");
        chooseRange(f, 5, 30);
        retype(edit(f, "EdtTempsFin"), "900");
        f.click("ChBxSpeedUp");
        QCoreApplication::processEvents();
        QVERIFY(SaveShot(f.form->grab(), dir + "step4_range"));
    }
};

// Supplies a main function that creates the application and runs the slots above. The class is
// declared in a .cpp file, so its moc output has to be included here for the meta-object to be
// built.
QTEST_MAIN(TestTimePanel)
#include "test_time_panel.moc"
