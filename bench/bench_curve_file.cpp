// Loading a curve file of 16 parts × 60 key points with 50 time operations and 50 parameter
// ranges, replayed through the real main window (offscreen), against reading and splitting the
// same file, the floor of the work; beside it the same geometry without operations and the
// example file. A load must feel instant: well under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "curve_description.h"
#include "curve_file.h"
#include "steps/curve_file_controller.h"
#include "windows/main_window.h"
#include "dialogs/user_dialogs.h"
#include "widgets/widgets.h"
#include "windows/windows.h"

using namespace tramoline;

namespace {

// The example object a person would try the program with.
QString objectText()
{
    QFile f(QStringLiteral(TRAMOLINE_EXAMPLES_DIR "/one-keypoint-slide-begin.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// 16 parts of 60 key points on a work area of `w` × `h`, 50 time operations and 50 ranges, or
// only the lines a confirmation writes.
QStringList largeFile(int w, int h, bool operations = true)
{
    WorkingState s;
    s.WorkAreaWidth = w;
    s.WorkAreaHeight = h;
    s.ControlPointCount = 49;
    for (int i = 0; i < 49; ++i) {
        s.ControlPoints[std::size_t(i)] = {40 + i * (w - 80) / 48, i % 2 ? h / 4 : 3 * h / 4};
        s.ControlPointKinds[std::size_t(i)] = i == 0 ? 3 : i == 48 ? 4 : i % 3;
    }
    s.PartCount = 16;
    for (int p = 0; p < 16; ++p) s.KeyPointsPerPart[std::size_t(p)] = 60;
    RecountKeyPoints(s);
    QStringList f = Step1Section(s, QDate(2026, 12, 22)) + Steps23Section(s);
    if (!operations)
        return f + NewTimeSection("1500", s.KeyPointCount) + QStringList{Step5Title, RecordEnd};
    f << line::Step4Title << FirstTimeLine("1500");
    f << QString::fromUtf8("début/fin : (1,960) choix temps +2")
      << "PourCoef {300}  SommeDistances (9000)  DistMini-DistMaxi [5/20]";
    for (int k = 0; k < 43; ++k) {
        const int a = 1 + k * 20;
        f << QString::fromUtf8("début/fin : (%1,%2) choix temps +0").arg(a).arg(a + 15)
          << QStringLiteral("temps : (%1/%2)  vitesse : -%3")
                 .arg(100 + k)
                 .arg(300 - k)
                 .arg(k % 2 ? "-1" : "0");
    }
    for (int k = 0; k < 3; ++k)
        f << QString::fromUtf8("Ralenti -début : (%1,6)").arg(20 + 10 * k)
          << QStringLiteral("Ralenti -fin : (%1,3)").arg(900 - 10 * k);
    f << "propo : (1,1)  [0]  {3}";
    f << Step5Title << RecordEnd;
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

struct Session {
    WorkingState state;
    Stores stores;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    QString path;
    QString plainPath;

    Session()
    {
        form = std::make_unique<TForm1>(state, stores, dialogs);
        form->setClientSizeOverride(QSize(1550, 990));
        form->setSettingsPath(dir.filePath("Tramoline.ini"));
        form->createOtherWindows();
        form->resize(1550, 1020);
        form->show();
        QCoreApplication::processEvents();
        // The work area the form builds for 16/9, so the file needs no rescaling.
        toStepOne();
        form->LbSpCreationClick();
        path = dir.filePath("large.bzp");
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(CurveFileBytes(largeFile(state.WorkAreaWidth, state.WorkAreaHeight)));
        plainPath = dir.filePath("plain.bzp");
        QFile plain(plainPath);
        if (plain.open(QIODevice::WriteOnly))
            plain.write(
                CurveFileBytes(largeFile(state.WorkAreaWidth, state.WorkAreaHeight, false)));
    }
    ~Session() { form->hide(); }

    void toStepOne()
    {
        if (state.CurrentStep != 0) form->LblRefaireToutClick();
        QGuiApplication::clipboard()->setText(objectText());
        form->LbSpChargerObjetPte->click();
    }

    bool load(const QString& file)
    {
        dialogs.clear();
        dialogs.fileNames = {file};
        form->curveFile->LoadCurve();
        return dialogs.shown.isEmpty() && state.CurrentStep == 6;
    }
};

Session* session = nullptr;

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

BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWithoutOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadExample)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Session s;
    session = &s;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session = nullptr;
    return 0;
}
