// Sampling and tangent angles of the largest curve, against a plain loop that writes the same
// 961 points (the floor of the work).
#include <benchmark/benchmark.h>

#include "bezier.h"

using namespace tramoline;

namespace {

WorkingState largestCurve()
{
    WorkingState s;
    s.ControlPointCount = 49;
    s.PartCount = 16;
    for (int i = 0; i < 49; ++i) s.ControlPoints[i] = {40 + i * 30, 300 + ((i * 37) % 11 - 5) * 40};
    s.KeyPointsPerPart.fill(60);
    RecountKeyPoints(s);
    return s;
}

void BM_FloorWritePoints(benchmark::State& bs)
{
    WorkingState s = largestCurve();
    for (auto _ : bs) {
        for (int k = 0; k < 961; ++k) {
            s.KeyPointPixels[k].X = k;
            s.KeyPointPixels[k].Y = k ^ 5;
        }
        benchmark::DoNotOptimize(s.KeyPointPixels.data());
        benchmark::ClobberMemory();
    }
}

void BM_SampleAndAngles(benchmark::State& bs)
{
    WorkingState s = largestCurve();
    for (auto _ : bs) {
        SampleKeyPoints(s);
        ComputeKeyPointAngles(s);
        benchmark::DoNotOptimize(s.KeyPointAngles.data());
        benchmark::ClobberMemory();
    }
}

void BM_SampleOnly(benchmark::State& bs)
{
    WorkingState s = largestCurve();
    for (auto _ : bs) {
        SampleKeyPoints(s);
        benchmark::DoNotOptimize(s.KeyPointPixels.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_FloorWritePoints);
BENCHMARK(BM_SampleOnly);
BENCHMARK(BM_SampleAndAngles);
BENCHMARK_MAIN();
