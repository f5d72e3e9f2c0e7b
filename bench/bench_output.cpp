// The output of a full curve (961 key points): the blocks, the assembled object and the
// clipboard text, against the floor of joining the final lines with CR LF.

#include <benchmark/benchmark.h>

#include "keypoint_blocks.h"
#include "output_object.h"

#include <memory>

using namespace tramoline;

namespace {

constexpr int kKeyPoints = 961;

QStringList HostText()
{
    QStringList t{"[PicturesToExe-Objects v9]",
                  "object Image1:Image",
                  "  Name=Ballon",
                  "  PanSpeed=2;0;1000;1;0;1;0;1;0;1;",
                  "  RotateSpeed=2;0;1000;1;0;1;0;1;0;1;",
                  "  ZoomSpeed=2;0;1000;1;0;1;0;1;0;1;"};
    for (int b = 0; b < 2; ++b)
        t << QStringLiteral("  object KeyPoint%1:KeyPoint").arg(b + 1)
          << QStringLiteral("    Time=%1").arg(1000 * b) << "    Origin=SlideBegin"
          << "    Opacity=100"
          << "    Angle=0"
          << "    ScaleX=100"
          << "    ScaleY=100"
          << "    Position=0,0"
          << "    CenterPos=0,0"
          << "    AngleX=0"
          << "    AngleY=0"
          << "    ZPos=0"
          << "  end";
    t << "  ReplaceWith="
      << "end";
    return t;
}

std::unique_ptr<WorkingState> CurveState()
{
    auto s = std::make_unique<WorkingState>();
    s->WorkAreaWidth = 1329;
    s->WorkAreaHeight = 748;
    s->KeyPointCount = kKeyPoints;
    for (int i = 0; i < kKeyPoints; ++i)
        s->KeyPointPixels[std::size_t(i)] = {37 + (i * 7919) % 1250, 20 + (i * 104729) % 700,
                                             100 + i % 50};
    AcquisitionState& a = s->Acquisition;
    a.ObjectOpacity = a.ObjectScaleX = a.ObjectScaleY = "100";
    a.ObjectAngle = "12.5";
    a.ObjectAngleX = a.ObjectAngleY = a.ObjectZPos = "0";
    a.ObjectCentreX = a.ObjectCentreY = "0";
    a.FirstKeyPointTime = 2000;
    a.SlideTimeOffset = 500;
    return s;
}

void BM_BlocksAssembleClipboard(benchmark::State& bench)
{
    auto s = CurveState();
    const QStringList host = HostText();
    Stores st;
    for (auto _ : bench) {
        st.LbxAcquiClipboard = host;
        BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
        AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
        QString text = ClipboardText(*s, st);
        benchmark::DoNotOptimize(text.constData());
    }
}

// The output's final lines, as the floors join them.
QStringList FinalLines()
{
    auto s = CurveState();
    Stores st;
    st.LbxAcquiClipboard = HostText();
    BuildKeyPointBlocks(*s, st.LbxListeKP, BlockMode::All);
    AssembleOutputObject(*s, st, st.LbxListeKP, OutputMode::Plain);
    return st.LbxAcquiClipboard;
}

// The floor: the final lines joined with CR LF.
void BM_JoinFinalLines(benchmark::State& bench)
{
    const QStringList lines = FinalLines();
    for (auto _ : bench) {
        QString text = lines.join(QLatin1StringView("\r\n")) + QLatin1StringView("\r\n");
        benchmark::DoNotOptimize(text.constData());
    }
}

// The same join into one string reserved at its final size, without the floor's second copy
// for the last CR LF: what the clipboard text alone costs.
void BM_JoinFinalLinesReserved(benchmark::State& bench)
{
    const QStringList lines = FinalLines();
    for (auto _ : bench) {
        QString text = JoinWithCrLf({&lines});
        benchmark::DoNotOptimize(text.constData());
    }
}

// The parts on their own, to see where the time goes.
void BM_BlocksOnly(benchmark::State& bench)
{
    auto s = CurveState();
    QStringList blocks;
    for (auto _ : bench) {
        BuildKeyPointBlocks(*s, blocks, BlockMode::All);
        benchmark::DoNotOptimize(blocks.constData());
    }
}

void BM_PositionsOnly(benchmark::State& bench)
{
    auto s = CurveState();
    QStringList blocks;
    BuildKeyPointBlocks(*s, blocks, BlockMode::All);
    for (auto _ : bench) {
        BuildKeyPointBlocks(*s, blocks, BlockMode::PositionsOnly);
        benchmark::DoNotOptimize(blocks.constData());
    }
}

}  // namespace

BENCHMARK(BM_JoinFinalLines);
BENCHMARK(BM_JoinFinalLinesReserved);
BENCHMARK(BM_BlocksAssembleClipboard);
BENCHMARK(BM_BlocksOnly);
BENCHMARK(BM_PositionsOnly);
BENCHMARK_MAIN();
