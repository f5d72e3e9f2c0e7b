// Loading a curve file of 16 parts × 60 key points with 50 time operations and 50 parameter
// ranges, replayed through the real main window (offscreen), against two floors: reading and
// splitting the same file, and the same operations applied to a working state through core with
// no widget (the state-level floor, whose object text is checked against the window's). Beside
// them the same geometry without operations and the example file. A load must feel instant:
// well under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "curve_description.h"
#include "curve_file.h"
#include "bezier.h"
#include "keypoint_blocks.h"
#include "output_object.h"
#include "parameters.h"
#include "timing.h"
#include "steps/curve_file_controller.h"
#include "workflow/step_workflow.h"
#include "windows/main_window.h"
#include "dialogs/user_dialogs.h"
#include "widgets/widgets.h"
#include "windows/windows.h"

using namespace tramoline;

namespace {

// The example object a person would try the program with.
QString objectText()
{
    // A file that cannot be opened gives an empty text, which then goes to the clipboard in
    // toStepOne.
    QFile f(QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/one-keypoint-slide-begin.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// 16 parts of 60 key points on a work area of `w` × `h`, 50 time operations and 50 ranges, or
// only the lines a confirmation writes.
QStringList largeFile(int w, int h, bool operations = true)
{
    // The state is filled by hand so that the program's own section writers produce the first
    // lines of the file.
    WorkingState s;
    s.WorkAreaWidth = w;
    s.WorkAreaHeight = h;
    // 49 is 3 × 16 + 1: one starting point, then three more for each of the 16 parts. The three
    // numbers have to stay in step.
    s.ControlPointCount = 49;
    for (int i = 0; i < 49; ++i) {
        // A zigzag: x goes from 40 for i = 0 to w - 40 for i = 48, and y alternates between three
        // quarters and one quarter of the height. Multiplying before the integer division makes
        // the last point land exactly on w - 40.
        s.ControlPoints[std::size_t(i)] = {40 + i * (w - 80) / 48, i % 2 ? h / 4 : 3 * h / 4};
        s.ControlPointKinds[std::size_t(i)] = i == 0 ? 3 : i == 48 ? 4 : i % 3;
    }
    s.PartCount = 16;
    for (int p = 0; p < 16; ++p) s.KeyPointsPerPart[std::size_t(p)] = 60;
    // KeyPointCount is not set by hand here, and NewTimeSection below reads it, so the recount has
    // to come after the parts are filled.
    RecountKeyPoints(s);
    // The fixed date keeps the file identical from one run to the next.
    QStringList f = Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s);
    if (!operations)
        return f + NewTimeSection("1500", s.KeyPointCount) + QStringList{Step5Title, RecordEnd};
    f << line::Step4Title << FirstTimeLine("1500");
    f << QString::fromUtf8("début/fin : (1,960) choix temps +2")
      << "PourCoef {300}  SommeDistances (9000)  DistMini-DistMaxi [5/20]";
    // 43 separate ranges of key points: 1 to 16, 21 to 36, and so on up to 841 to 856. The delays
    // start at 100 and 300 and close in by one at both ends each time, reaching 142 and 258, so no
    // two ranges repeat the same work.
    for (int k = 0; k < 43; ++k) {
        const int a = 1 + k * 20;
        f << QString::fromUtf8("début/fin : (%1,%2) choix temps +0").arg(a).arg(a + 15)
          << QStringLiteral("temps : (%1/%2)  vitesse : -%3")
                 .arg(100 + k)
                 .arg(300 - k)
                 .arg(k % 2 ? "-1" : "0");
    }
    // The three pairs move inwards from both ends of the curve: points 20, 30, 40 for the start
    // and 900, 890, 880 for the end.
    for (int k = 0; k < 3; ++k)
        f << QString::fromUtf8("Ralenti -début : (%1,6)").arg(20 + 10 * k)
          << QStringLiteral("Ralenti -fin : (%1,3)").arg(900 - 10 * k);
    f << "propo : (1,1)  [0]  {3}";
    f << Step5Title << RecordEnd;
    // Adjacent ranges of 19 key points without overlap: 0 to 18, 19 to 37, up to 931 to 949. The
    // final opacity and the final rotation change with k, the latter from 0 to 343.
    for (int k = 0; k < 50; ++k) {
        const int a = k * 19;
        f << QString::fromUtf8("Début-Fin : (%1/%2)").arg(a).arg(a + 18)
          << QString::fromUtf8("1-Opacité : (100/%1)").arg(k) << "2-ZoomX : (100/12,5)"
          << "ZoomEgal : vrai"
          << "3-ZoomY : (100/12,5)"
          << QStringLiteral("4-rotation : (0/%1)  avec angle : Non  ").arg(k * 7)
          << "7-3DX : (0/30)" << RecordEnd;
    }
    return f;
}

// The window under test with the state, the stores and the scripted dialogs it works on, and the
// two curve files it loads. One session serves the whole run; toStepOne brings it back to the same
// starting point before a load.
struct Session {
    WorkingState state;
    Stores stores;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // Declared after the state, the stores and the dialogs because the form is constructed on
    // them: members are destroyed in reverse order, so the form goes first.
    std::unique_ptr<TForm1> form;
    QString path;
    QString plainPath;

    Session()
    {
        form = std::make_unique<TForm1>(state, stores, dialogs);
        form->setClientSizeOverride(QSize(1550, 990));
        // The temporary folder stands in for the program's folder, so what is written there
        // disappears with the session. The slash is added because QTemporaryDir::path() returns
        // none at the end.
        state.ProgramFolder = dir.path() + QLatin1Char('/');
        form->createOtherWindows();
        form->resize(1550, 1020);
        form->show();
        QCoreApplication::processEvents();
        // The work area the form builds for 16/9, so the file needs no rescaling.
        toStepOne();
        form->workflow->LbSpCreationClick();
        // The files are written at this point because largeFile needs the work area's size, which
        // the steps above have set. A file that cannot be opened is not reported here; the later
        // load of it fails instead.
        path = dir.filePath("large.bzp");
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(CurveFileBytes(largeFile(state.WorkAreaWidth, state.WorkAreaHeight)));
        plainPath = dir.filePath("plain.bzp");
        // Both QFile objects are closed, and so flushed, when the constructor ends, before a
        // benchmark reads the files.
        QFile plain(plainPath);
        if (plain.open(QIODevice::WriteOnly))
            plain.write(
                CurveFileBytes(largeFile(state.WorkAreaWidth, state.WorkAreaHeight, false)));
    }
    ~Session() { form->hide(); }

    void toStepOne()
    {
        // Any step other than 0 is first undone through the window's own handler, so this can be
        // called after a complete load as well as on a fresh form.
        if (state.CurrentStep != 0) form->workflow->LblRefaireToutClick();
        QGuiApplication::clipboard()->setText(objectText());
        form->LbSpChargerObjetPte->click();
        // The window painted, as a user finds it before choosing a file.
        QCoreApplication::processEvents();
    }

    bool load(const QString& file)
    {
        // Dialogs recorded by an earlier load must go first, or they would count against this one.
        // The file name then answers the file choice that LoadCurve asks for.
        dialogs.clear();
        dialogs.fileNames = {file};
        form->curveFile->LoadCurve();
        // Success takes both conditions: a message means that something was refused or questioned,
        // and a step other than 6 means that the replay stopped on the way to the output.
        return dialogs.shown.isEmpty() && state.CurrentStep == 6;
    }
};

// Benchmark functions receive nothing but their State, so they reach the session through this
// pointer. main sets it before running them and clears it before the Session is destroyed.
Session* session = nullptr;

// The load of `path` on a working state in step 1, through core only: what the panels do to the
// state, in the same order, without a widget.
const char* replayOnState(const QString& path, WorkingState& s, Stores& st, QString& clipboard)
{
    // Returns nullptr on success, otherwise a short label telling which check stopped the replay;
    // the caller passes it on as the benchmark's error. The state and the stores are changed along
    // the way, so after a failure they are left half replayed.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "step 1";
    // One byte more than the limit is enough to tell a file that is too large from one exactly at
    // the limit, without reading the rest.
    const QStringList lines = SplitCurveFileLines(file.read(MaxCurveFileSize + 1));
    const CurveFileContent content = ParseCurveFile(lines);
    // The geometry is optional and is dereferenced just below, so a file without one has to stop
    // here.
    if (!CurveFileFits(content) || !content.geometry) return "step 2";
    st.LbxFichier = lines;
    s.CurveFromFile = 1;

    // The geometry, then the confirmation.
    const CurveGeometry& g = *content.geometry;
    if (!ApplyCurveGeometry(g, s)) return "step 3";
    SampleKeyPoints(s);
    s.KeyPointCountAtOK = s.KeyPointCount;
    s.CurveClosed = g.closed;
    st.LbxCollecter << Steps23Section(s);
    // Read after SampleKeyPoints, which settles the number of key points. The lists below are
    // sized from it and their entry 0 is written, so it has to be at least 1.
    const int n = s.KeyPointCount;
    bool ok = false;
    const int t1 = s.Acquisition.FirstKeyPointTimeText.toInt(&ok);
    const int d = DefaultDelay(n);
    // Each entry is a pair: the tools below write element 1, while the first time is read from
    // element 0. Entry 0 holds the start time of the curve and the others a delay, which is why
    // the loops of the tools start at 1. A first time that is not an integer becomes 0.
    s.KeyPointTimes.assign(std::size_t(n), {d, d});
    s.KeyPointTimes[0] = {ok ? t1 : 0, ok ? t1 : 0};
    s.Times.SavedDelays.assign(std::size_t(n), 0);
    s.Times.Distances.assign(std::size_t(n), 0);
    st.LbxColTemps = NewTimeSection(QString::number(s.KeyPointTimes[0][0]), n);
    s.Times.AcquiredFirstTimeText = QString::number(s.KeyPointTimes[0][0]);
    // The offset on the next line reads the first angle, so the angles come first. With an object
    // angle of 10 and a first angle of 30 the offset is -20.
    ComputeKeyPointAngles(s);
    s.Parameters.AngleOffset = s.Acquisition.ObjectAngleValue - s.KeyPointAngles[0];

    // The time operations.
    using Kind = TimeOperation::Kind;
    TimeState& ts = s.Times;
    s.TimeStepActive = 1;
    ts.TimeToolMode = ToolPersonal;
    // The operations run in file order because each one starts from the times the previous ones
    // left. Every operation is checked against the actual number of key points before it touches
    // the state.
    for (const TimeOperation& op : content.times) {
        if (!TimeOperationFits(op, s.KeyPointCount)) return "step 4";
        switch (op.kind) {
            case Kind::Personal:
                s.RangeStart = op.start;
                s.RangeEnd = op.end;
                ts.StartTimeText = QString::number(op.startDelay);
                ts.EndTimeText = QString::number(op.endDelay);
                FillTimeRange(s, op.start, op.end, op.startDelay, op.endDelay, op.geometric);
                SavePersonalRange(s, st, op.geometric);
                // -1 on both ends means that no range is selected; the parameter ranges below
                // reset them in the same way.
                s.RangeStart = s.RangeEnd = -1;
                CopyCommittedToKeyPoints(s);
                // Skips the closing steps after the switch, which belong to the other tools; this
                // case has already copied its own result.
                continue;
            case Kind::OtherCode:
                continue;
            case Kind::ConstantTime:
                StartConstantTimeState(s);
                ts.ConstantDelay = op.delay;
                for (int k = 1; k < n; ++k) s.KeyPointTimes[std::size_t(k)][1] = op.delay;
                SaveConstantTool(s, st);
                break;
            case Kind::ConstantSpeed: {
                // The measured sum, minimum and maximum are arguments of the next call, so the
                // distances have to be up to date. That call may return nothing, in which case the
                // replay stops before the coefficient is used.
                MeasureDistances(s);
                const auto c = ReplayedSpeedCoefficient(op.coefficient, op.distanceSum,
                                                        ts.DistanceSum, ts.DistanceMin,
                                                        ts.DistanceMax);
                if (!c) return "step 5";
                ts.SpeedCoefficient = *c;
                StartConstantSpeedState(s);  // keeps the coefficient of a file
                ApplyCurrentSpeed(s);
                SaveConstantTool(s, st);
                break;
            }
            case Kind::Proportional: {
                StartProportionalState(s);
                // A copy, so that the delays are computed from fixed values while KeyPointTimes is
                // rewritten. Saved delays replace element 1 when there is one for each key point;
                // the size test also keeps the loop within both lists.
                auto opened = s.KeyPointTimes;
                if (ts.SavedDelays.size() == opened.size())
                    for (std::size_t k = 0; k < opened.size(); ++k) opened[k][1] = ts.SavedDelays[k];
                const auto delays = ProportionalDelays(opened, op.factor, op.base);
                if (!delays) return "step 7";
                ts.ProportionalFactor = op.factor;
                ts.ProportionalBase = op.base;
                ts.ProportionalMax = op.max;
                // The computed delays leave out key point 0, hence the shift: delays[0] goes to
                // key point 1, delays[1] to key point 2.
                for (int k = 1; k < n; ++k)
                    s.KeyPointTimes[std::size_t(k)][1] = (*delays)[std::size_t(k - 1)];
                SaveProportional(s, st);
                break;
            }
            case Kind::SlowDown:
                if (!SlowDownFits(s.KeyPointTimes, op.point, op.strength)) return "step 8";
                MeasureDistances(s);
                ts.SlowDownApplied = 0;
                // The mark is the number of lines before the operation adds its own, so it has to
                // be taken before the call that applies the slow-down.
                ts.SlowDownLineMark = int(st.LbxColTemps.size());
                ts.TimeToolMode = ToolSlowDown;
                if (!(op.atEnd ? ApplySlowDownAtEnd(s, st, op.point, op.strength)
                               : ApplySlowDownAtStart(s, st, op.point, op.strength)))
                    return "step 9";
                CommitTimes(s);
                break;
        }
        // Reached by the tools that end with break: the tool is closed first, then the committed
        // times go back to the key points for the next operation.
        CloseToolState(s);
        CopyCommittedToKeyPoints(s);
    }
    // Needed when the file has no operations, since the loop then copies nothing.
    CopyCommittedToKeyPoints(s);
    RefreshTimeListLines(s, st.LbxTempsKP);
    // Taken from the final times and set before the blocks are built, as they are generated from
    // this state.
    s.Acquisition.FirstKeyPointTime = s.KeyPointTimes[0][0];
    s.TimeStepActive = 0;
    BuildKeyPointBlocks(s, st.LbxListeKP, BlockMode::All);

    // The parameter ranges.
    st.LbxColParametres = Step5Header();
    s.TimesDone = 1;
    s.CurrentStep = 5;
    for (const ParameterRecord& r : content.ranges) {
        if (!ParameterRecordFits(r, s.KeyPointCount)) return "step 10";
        // A new panel for each record, so that boxes and texts of the previous range cannot carry
        // over.
        RangePanel p;
        auto text = [&](int k, bool start) {
            const long double v = start ? r.startValue[std::size_t(k)] : r.endValue[std::size_t(k)];
            // Opacity is written as an integer and the conversion drops the fraction: 62.9 becomes
            // 62. The other parameters keep their decimals.
            return k == ParamOpacity ? QString::number(qint64(v)) : GeneralRealText(v);
        };
        struct Field {
            bool* box;
            QString* start;
            QString* end;
        };
        // Indexed by parameter number, which starts at 1, so row 0 is an empty filler. The rows
        // must follow the order of the parameter constants, or a value would land in another
        // parameter's fields. The pointers lead into this record's panel, so the table is built
        // anew inside the loop.
        const Field fields[ParameterCount + 1] = {
            {},
            {&p.Opacity, &p.OpaDeb, &p.OpaFin},
            {&p.ZoomX, &p.ZoomXdeb, &p.ZoomXfin},
            {&p.ZoomY, &p.ZoomYdeb, &p.ZoomYfin},
            {&p.Rotation, &p.RotDeb, &p.RotFin},
            {&p.CentreX, &p.CentreXDeb, &p.CentreXFin},
            {&p.CentreY, &p.CentreYDeb, &p.CentreYFin},
            {&p.ThreeDX, &p.Edt3DXdeb, &p.Edt3DXfin},
            {&p.ThreeDY, &p.Edt3DYdeb, &p.Edt3DYfin},
            {&p.ThreeDZ, &p.Edt3DZdeb, &p.Edt3DZfin},
        };
        // The "equal" choice counts when the X parameter is present in the record; a record that
        // does not state it gives false.
        p.ZoomEqual = r.has[ParamZoomX] && r.zoomEqual.value_or(false);
        p.CentreEqual = r.has[ParamCentreX] && r.centreEqual.value_or(false);
        for (int k = 1; k <= ParameterCount; ++k) {
            if (!r.has[std::size_t(k)]) continue;
            if (k == ParamRotation) {
                p.AddTangentAngle = r.addTangentAngle;
                p.DecalageIndex = r.zeroIsOrigin ? 1 : 0;
            }
            // The three 3D parameters share one more box, which any of them ticks.
            if (k >= Param3DX) p.ThreeD = true;
            *fields[k].box = true;
            *fields[k].start = text(k, true);
            *fields[k].end = text(k, false);
        }
        // SaveRange gets no range argument: it is given the state, where the bounds have to be set
        // beforehand.
        s.RangeStart = r.start;
        s.RangeEnd = r.end;
        SaveRange(s, st, p);
        s.RangeStart = s.RangeEnd = -1;
    }

    // The output.
    AssembleOutputObject(s, st, st.LbxListeKP, OutputMode::Plain);
    clipboard = ClipboardText(s, st);
    s.CurrentStep = 6;
    s.CurveFromFile = 0;
    return nullptr;
}

void BM_ReadAndSplit(benchmark::State& bench)
{
    for (auto _ : bench) {
        QFile f(session->path);
        if (!f.open(QIODevice::ReadOnly)) bench.SkipWithError("cannot read the file");
        QStringList lines = SplitCurveFileLines(f.readAll());
        benchmark::DoNotOptimize(lines);
    }
}

void load(benchmark::State& bench, const QString& file)
{
    for (auto _ : bench) {
        // Returning to step 1 and repainting the window are left out of the time, so the figure
        // covers the load alone.
        bench.PauseTiming();
        session->toStepOne();
        bench.ResumeTiming();
        if (!session->load(file)) {
            bench.SkipWithError("the load failed (a build without the step-4 tools?)");
            break;
        }
    }
    bench.counters["key_points"] = session->state.KeyPointCount;
}

// A copy that shares no line with `from`, as the window's own lists share none: the lists the
// load replaces are then freed in the load, as the window's load frees the ones it held.
Stores Unshared(Stores from)
{
    // QStringList and QString share their data when copied, so the parameter still shares its text
    // with the caller's stores. Building each string from its characters and length forces a new
    // allocation, and std::as_const keeps the loop from detaching the old list for nothing.
    for (const QString& name : Stores::Names()) {
        QStringList& lines = *from.byName(name);
        QStringList own;
        own.reserve(lines.size());
        for (const QString& line : std::as_const(lines))
            own << QString(line.constData(), line.size());
        lines = std::move(own);
    }
    return from;
}

// The state-level floor: the same load on a copy of the window's state in step 1.
void BM_FloorStateReplay(benchmark::State& bench)
{
    // The window stays in step 1 after the snapshot, while the loop works on copies. The
    // comparison at the end can therefore load the same file in the window from the same starting
    // point.
    session->toStepOne();
    const WorkingState start = session->state;
    const Stores startStores = session->stores;
    auto s = std::make_unique<WorkingState>();
    Stores st;
    QString clipboard;
    for (auto _ : bench) {
        // Restoring the state and the stores is paused out of the timing, as toStepOne is for the
        // window, since a replay leaves its state in step 6.
        bench.PauseTiming();
        *s = start;
        st = Unshared(startStores);
        bench.ResumeTiming();
        if (const char* failed = replayOnState(session->path, *s, st, clipboard)) {
            bench.SkipWithError(failed);
            break;
        }
        benchmark::DoNotOptimize(clipboard.constData());
    }
    // The same object text as the window's load, or the floor measures other work.
    if (!session->load(session->path))
        bench.SkipWithError("the window's load failed");
    else if (st.LbxAcquiClipboard != session->stores.LbxAcquiClipboard)
        bench.SkipWithError("the floor's object text differs from the window's");
    else if (st.LbxTempsKP != session->stores.LbxTempsKP || st.LbxListeKP != session->stores.LbxListeKP)
        bench.SkipWithError("the floor's lists differ from the window's");
}

// The geometry, the confirmation, the default times and the output, without operations.
void BM_LoadWithoutOperations(benchmark::State& bench)
{
    load(bench, session->plainPath);
}

void BM_LoadAndReplay(benchmark::State& bench)
{
    load(bench, session->path);
}

// A file of everyday size: two parts of 20 key points, five time operations, four ranges.
void BM_LoadExample(benchmark::State& bench)
{
    load(bench, QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/curves/deux-parties-cadre.bzp"));
}

// Registration happens before main, when `session` is still null. That is harmless because the
// functions themselves run later, inside RunSpecifiedBenchmarks.
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorStateReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithoutOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadExample)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which chooses its platform plugin when constructed. A value
    // already set in the environment is kept, so the run can also be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Created after the application, because widgets need one, and therefore destroyed before it.
    Session s;
    session = &s;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session = nullptr;
    return 0;
}
