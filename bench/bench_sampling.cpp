// Sampling and tangent angles of the largest curve (16 parts × 60 key points), against the
// same points and angles computed in one plain loop, to the same bits, into preallocated arrays:
// the floor of the work. The floor checks its figures against the program's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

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

// The point of a part at t: extended weights, each product rounded to single, the sum in
// extended, rounded ties to even.
inline int cubicCoord(long double w0, long double w1, long double w2, long double w3, int a,
                      int b, int c, int d)
{
    return int(double(std::rint(static_cast<long double>(float(w0 * a)) + float(w1 * b) +
                                float(w2 * c) + float(w3 * d))));
}

// The rounded interpolation of the tangent's construction. Extended in the definition; for
// coordinates below 2^20 and t >= 2^-7 (every t here) the products and the sum are exact in
// double, which therefore rounds alike: the cheapest way to the same bits, and the program's.
inline Point lerpCoords(Point u, Point v, double t)
{
    return {int(std::rint(double(v.X) * t + (1.0 - t) * double(u.X))),
            int(std::rint(double(v.Y) * t + (1.0 - t) * double(u.Y)))};
}

// The tangent's angle as PTE has it: atan in extended rounded to single. atan in double rounds
// alike wherever no single-precision boundary lies within 2^-40 of it, which is nearly always.
inline float vectorAngle(std::int32_t dx, std::int32_t dy)
{
    const float m = float(std::abs(std::int64_t(dx)));
    const float v = -float(std::int64_t(dy));
    if (dx == 0) return v >= 0 ? 1.5707964f : 4.712389f;
    const double ad = std::atan(double(v) / double(m));
    const double margin = std::fabs(ad) * 0x1p-40;
    float a = float(ad - margin) == float(ad + margin)
                  ? float(ad)
                  : float(std::atan(static_cast<long double>(v) / static_cast<long double>(m)));
    if (dx < 0) a = float(std::numbers::pi_v<long double> - a);
    return a;
}

struct Floor {
    std::array<Point, KeyPointCapacity> points{};
    std::array<double, KeyPointCapacity> angles{};
};

// Every key point once, part after part: the point, its tangent angle in PTE degrees, then the
// unwrapping. Nothing is searched, checked or labelled.
void floorSampleAndAngles(const WorkingState& s, Floor& out)
{
    constexpr long double degPerRad = 57.29577951308232L;
    auto angle = [&](Point p0, Point p1, Point p2, Point p3, double t) {
        const Point q0 = lerpCoords(p0, p1, t), q1 = lerpCoords(p1, p2, t),
                    q2 = lerpCoords(p2, p3, t);
        const Point r0 = lerpCoords(q0, q1, t), r1 = lerpCoords(q1, q2, t);
        const float a = vectorAngle(r1.X - r0.X, r1.Y - r0.Y);
        return double(90 - static_cast<long double>(a) * degPerRad);
    };
    const int parts = s.PartCount;
    out.points[0] = s.ControlPoints[0];
    out.angles[0] = angle(s.ControlPoints[0], s.ControlPoints[1], s.ControlPoints[2],
                          s.ControlPoints[3], 0.0);
    int k = 1;
    for (int p = 0; p < parts; ++p) {
        const Point a = s.ControlPoints[3 * p], b = s.ControlPoints[3 * p + 1],
                    c = s.ControlPoints[3 * p + 2], d = s.ControlPoints[3 * p + 3];
        const int n = s.KeyPointsPerPart[p];
        const float step = 1.0f / float(n);
        float t = 0;
        for (int j = 1; j <= n; ++j, ++k) {
            t = t + step;
            const float t2 = t * t, t3 = t * t2;
            const long double lt = t, lt2 = t2, lt3 = t3;
            const long double w0 = (1 - 3 * lt) + 3 * lt2 - lt3;
            const long double w1 = (3 * lt - 6 * lt2) + 3 * lt3;
            const long double w2 = 3 * lt2 - 3 * lt3;
            out.points[k] = {cubicCoord(w0, w1, w2, lt3, a.X, b.X, c.X, d.X),
                             cubicCoord(w0, w1, w2, lt3, a.Y, b.Y, c.Y, d.Y)};
            out.angles[k] = angle(a, b, c, d, float(double(j) / double(n)));
        }
    }
    long double turns = 0;
    for (int j = 1; j < k; ++j) {
        const long double a0 = double(out.angles[j] + 360 * turns);
        const long double q = out.angles[j - 1];
        const long double e0 = std::fabs(std::rint(a0 - q));
        const long double e1 = std::fabs(std::rint(a0 - 360 - q));
        const long double e2 = std::fabs(std::rint(a0 + 360 - q));
        const long double m = std::min({e0, e1, e2});
        out.angles[j] = double(e1 == m ? a0 - 360 : e2 == m ? a0 + 360 : a0);
        turns += e1 == m ? -1 : e2 == m ? 1 : 0;
    }
}

void BM_FloorSampleAndAngles(benchmark::State& bs)
{
    const WorkingState s = largestCurve();
    Floor out;
    for (auto _ : bs) {
        floorSampleAndAngles(s, out);
        benchmark::DoNotOptimize(out.angles.data());
        benchmark::ClobberMemory();
    }
    // The floor must give what the program gives, or it measures other work.
    WorkingState check = s;
    SampleKeyPoints(check);
    ComputeKeyPointAngles(check);
    for (int k = 0; k < check.KeyPointCount; ++k)
        if (check.KeyPointPixels[k].X != out.points[k].X ||
            check.KeyPointPixels[k].Y != out.points[k].Y ||
            check.KeyPointAngles[k] != out.angles[k]) {
            bs.SkipWithError("the floor differs from the program");
            break;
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

BENCHMARK(BM_FloorSampleAndAngles);
BENCHMARK(BM_SampleAndAngles);
BENCHMARK(BM_SampleOnly);
BENCHMARK_MAIN();
