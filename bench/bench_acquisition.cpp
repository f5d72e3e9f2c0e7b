// Acquisition of a large clipboard text (a valid object with 961 key points and a child object
// of many lines), against splitting the same text into lines, the floor of the work. The sizes
// 1.25, 2.5 and 5 MB show that the ratio stays flat: the acquisition is linear.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "object_text.h"

using namespace tramoline;

namespace {

// Builds one KeyPoint child with number n and the given time. The first position coordinate is n /
// 9.6 - 50, so it runs from about -49.9 for n = 1, through 0 for n = 480, to about 50.1 for n =
// 961.
QString keyPointBlock(int n, int time)
{
    return QStringLiteral(
               "  object KeyPoint%1:KeyPoint\n"
               "    Time=%2\n"
               "    Origin=SlideBegin\n"
               "    Opacity=100\n"
               "    Angle=12.5\n"
               "    ScaleX=100\n"
               "    ScaleY=100\n"
               "    Position=%3,-12.345678\n"
               "    CenterPos=0,0\n"
               "    AngleX=0\n"
               "    AngleY=0\n"
               "    ZPos=0\n"
               "  end\n")
        .arg(n)
        .arg(time)
        .arg(double(n) / 9.6 - 50.0);
}

// A valid object of about `bytes` characters.
QString largeObject(qsizetype bytes)
{
    // The leading 961 is the count of the times that follow: 1000, 1010 and so on up to 1000 + 10
    // × 960 = 10600. The KeyPoint blocks below use the same times, so this count, both loops and
    // the step of 10 have to change together.
    QString speed = QStringLiteral("961;");
    for (int k = 0; k < 961; ++k) speed += QString::number(1000 + 10 * k) + QLatin1Char(';');
    speed += QStringLiteral("1;0;960;0;1;0;1;");

    QString t = QStringLiteral(
        "PicturesToExe-Objects 2\n"
        "object Frame1:Frame\n"
        "  Name=Cadre\n"
        "  Visible=1\n"
        "  Left=-30\n"
        "  Top=-30\n"
        "  Width=60\n"
        "  Height=60\n");
    t += QStringLiteral("  PanSpeed=") + speed + QLatin1Char('\n');
    t += QStringLiteral("  RotateSpeed=") + speed + QLatin1Char('\n');
    t += QStringLiteral("  ZoomSpeed=") + speed + QLatin1Char('\n');
    for (int k = 0; k < 961; ++k) t += keyPointBlock(k + 1, 1000 + 10 * k);
    t += QStringLiteral(
        "  object Memo2:Memo\n"
        "    Name=Notes\n"
        "    Visible=1\n");
    const QString tail = QStringLiteral("    ReplaceWith=\n  end\n  ReplaceWith=\nend\n");
    // The size is tested before a line is added, so the finished text reaches `bytes` and passes
    // it by less than one line. If the fixed parts are already long enough, no filler line is
    // added.
    for (int i = 0; t.size() + tail.size() < bytes; ++i)
        t += QStringLiteral("    Line=Ligne %1 du texte, quelques mots de plus\n").arg(i);
    t += tail;
    return t;
}

// Builds the text on the first request for a size and returns the same string afterwards, so the
// benchmarks of one size share identical input. A std::map leaves its elements in place when
// others are inserted, so references returned earlier stay valid.
const QString& textOfSize(qsizetype bytes)
{
    static std::map<qsizetype, QString> cache;
    auto it = cache.find(bytes);
    if (it == cache.end()) it = cache.emplace(bytes, largeObject(bytes)).first;
    return it->second;
}

void BM_FloorSplitLines(benchmark::State& bs)
{
    const QString& text = textOfSize(bs.range(0));
    // The lines replace the previous ones, as in the store list, so that both sides free and
    // allocate alike.
    QStringList kept = SplitObjectLines(text);
    for (auto _ : bs) {
        kept = SplitObjectLines(text);
        benchmark::DoNotOptimize(kept.size());
    }
    bs.SetBytesProcessed(bs.iterations() * text.size());
}

void BM_AcquireObject(benchmark::State& bs)
{
    const std::optional<QString> text = textOfSize(bs.range(0));
    WorkingState state;
    Stores stores;
    // Run once before the timed loop, because timing a refused text would say nothing about the
    // work. The stores are then reused, so the first timed iteration starts from filled lists like
    // the later ones.
    if (!AcquireObject(text, true, false, state, stores).ok()) {
        bs.SkipWithError("the large object was refused");
        return;
    }
    for (auto _ : bs) {
        const AcquisitionResult r = AcquireObject(text, true, false, state, stores);
        benchmark::DoNotOptimize(r.refusal);
        benchmark::DoNotOptimize(stores.LbxAcquiClipboard.size());
    }
    bs.SetBytesProcessed(bs.iterations() * text->size());
}

// Both works in turn on each iteration, so that a load that comes and goes on the machine
// weighs on both alike; the ratio of the summed times is the figure to read.
void BM_PairedRatio(benchmark::State& bs)
{
    using Clock = std::chrono::steady_clock;
    const std::optional<QString> text = textOfSize(bs.range(0));
    WorkingState state;
    Stores stores;
    QStringList kept = SplitObjectLines(*text);
    // The braces start both sums at zero; a duration declared without them would hold an
    // indeterminate count.
    Clock::duration floor{}, acquisition{};
    for (auto _ : bs) {
        const auto t0 = Clock::now();
        kept = SplitObjectLines(*text);
        benchmark::DoNotOptimize(kept.size());
        // t1 ends the split and starts the acquisition, so no time falls between the two spans.
        const auto t1 = Clock::now();
        const AcquisitionResult r = AcquireObject(text, true, false, state, stores);
        benchmark::DoNotOptimize(r.refusal);
        const auto t2 = Clock::now();
        floor += t1 - t0;
        acquisition += t2 - t1;
    }
    // Dividing the sums weights long iterations more than an average of ratios would: 20 ms of
    // splitting and 50 ms of acquisition in total give 2.5.
    bs.counters["ratio"] = double(acquisition.count()) / double(floor.count());
}

constexpr qsizetype kMB = 1024 * 1024;

// Prints each acquisition's time as a ratio to the floor of the same size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.aggregate_name != "median") continue;
            // The name reads like BM_AcquireObject/1310720/repeats:5, and the key is what follows
            // the first slash. It matches between benchmarks as long as they are registered with
            // the same options. Finalize passes it to std::stod, which stops at the next slash and
            // yields 1310720, or 1.25 MB.
            const std::string name = run.run_name.str();
            const std::string size = name.substr(name.find('/') + 1);
            const double t = run.GetAdjustedRealTime();
            if (name.rfind("BM_FloorSplitLines", 0) == 0) floor_[size] = t;
            if (name.rfind("BM_AcquireObject", 0) == 0 && floor_.count(size))
                ratios_.push_back({size, t / floor_[size], t});
            if (name.rfind("BM_PairedRatio", 0) == 0 && run.counters.count("ratio"))
                paired_[size] = run.counters.at("ratio");
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nacquisition / splitting into lines (same text, medians of 5):\n");
        for (const auto& r : ratios_)
            std::printf("  %7.2f MB  ratio %.2f  (acquisition %.1f ms)\n",
                        std::stod(r.size) / double(kMB), r.ratio, r.ms / 1e6);
        std::printf("the same, both measured in turn on each iteration:\n");
        for (const auto& [size, ratio] : paired_)
            std::printf("  %7.2f MB  ratio %.2f\n", std::stod(size) / double(kMB), ratio);
    }

private:
    struct Ratio {
        std::string size;
        double ratio;
        // Holds the adjusted time in the benchmark's unit, nanoseconds by default; Finalize
        // divides it by 1e6. Registering BM_AcquireObject with another unit would make the printed
        // milliseconds wrong.
        double ms;
    };
    std::map<std::string, double> floor_;
    std::vector<Ratio> ratios_;
    // Sorted as text, not by number: a key starting with 10485760 would be printed before one
    // starting with 1310720.
    std::map<std::string, double> paired_;
};

}  // namespace

// Registered before BM_AcquireObject because the reporter needs the floor of a size when the
// acquisition's median arrives; without it, no ratio is stored. The repetitions are what produce
// the median the reporter looks for.
BENCHMARK(BM_FloorSplitLines)
    ->Arg(5 * kMB / 4)
    ->Arg(5 * kMB / 2)
    ->Arg(5 * kMB)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AcquireObject)
    ->Arg(5 * kMB / 4)
    ->Arg(5 * kMB / 2)
    ->Arg(5 * kMB)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_PairedRatio)
    ->Arg(5 * kMB / 4)
    ->Arg(5 * kMB / 2)
    ->Arg(5 * kMB)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
