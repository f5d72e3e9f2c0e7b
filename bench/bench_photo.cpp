// The photo effects on a 1550 × 872 picture (the largest work area), each and chained, side by
// side with OpenCV doing the same work: cv::LUT with the same table for the attenuation,
// cv::filter2D with the same kernel (saturated to 0..255) and an inversion for the lines,
// cv::cvtColor to HSV, the hue set, and back for the monochrome. OpenCV runs on one thread like
// ours; its default threading is measured too, for information. The ratios (medians of 5
// repetitions) are printed at the end of the run. Build and run: bash bench/bench_photo.sh
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QFile>
#include <QImage>

#include <cstdio>
#include <map>
#include <string>

#include "jpeg_reader.h"
#include "photo_effects.h"
#include "photo_state.h"

using namespace tramoline;

namespace {

constexpr int kWidth = 1550;
constexpr int kHeight = 872;
constexpr QRgb kColour = 0xFF2080E0;  // the monochrome colour, hue 210

// The images shared by all the benchmarks: `photo` is the input, `target` takes the results and
// `work` holds the intermediate picture of a chain. They are allocated once, so the timed loops do
// not pay for them.
struct Pictures {
    QImage photo;
    QImage target;
    QImage work;
    // Filled from AttenuateValue itself, so that cv::LUT applies exactly the values of our own
    // attenuation.
    std::array<uchar, 256> table{};
    int cvHue = 0;  // OpenCV's 8-bit hue is degrees / 2

    Pictures()
    {
        const PictureLoad load = LoadPicture(TRAMOLINE_SOURCE_DIR "/resources/photo_fond.jpg");
        // Ignoring the aspect ratio gives exactly 1550 × 872 whatever the size of the source.
        photo = ToPhotoFormat(load.image.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation));
        target = QImage(photo.size(), PhotoFormat);
        work = QImage(photo.size(), PhotoFormat);
        for (int x = 0; x < 256; ++x) table[std::size_t(x)] = AttenuateValue(x);
        // kColour has hue 210, so this gives 105. Halving is what lets 360 degrees fit in a byte,
        // as 0 to 179.
        cvHue = RgbToHsv(qRed(kColour), qGreen(kColour), qBlue(kColour)).h / 2;
    }
};

Pictures* gPictures = nullptr;

// Wraps the pixels of the image without copying them, so the image must outlive the Mat and writes
// through the Mat change the image. The row length is passed because QImage aligns rows to 4
// bytes: 1550 × 3 = 4650 bytes of pixels occupy 4652.
cv::Mat mat(QImage& img)
{
    return cv::Mat(img.height(), img.width(), CV_8UC3, img.bits(), size_t(img.bytesPerLine()));
}

// Argument 0 sets one thread; any other passes -1, which makes OpenCV return to its default. The
// setting is global to the process, so each OpenCV benchmark makes it again on entry instead of
// inheriting the previous one.
void useThreads(benchmark::State& bs)
{
    cv::setNumThreads(bs.range(0) == 0 ? 1 : -1);
}

// --- Ours ---------------------------------------------------------------------------------

void BM_Attenuate(benchmark::State& bs)
{
    Pictures& p = *gPictures;
    for (auto _ : bs) {
        Attenuate(p.photo, p.target);
        benchmark::DoNotOptimize(p.target.constBits());
        // Together with DoNotOptimize on the pixel pointer, this makes the compiler treat the
        // written pixels as used, so the effect cannot be optimised away.
        benchmark::ClobberMemory();
    }
}

void BM_DrawLines(benchmark::State& bs)
{
    Pictures& p = *gPictures;
    for (auto _ : bs) {
        DrawLines(p.photo, p.target);
        benchmark::DoNotOptimize(p.target.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_Colorize(benchmark::State& bs)
{
    Pictures& p = *gPictures;
    for (auto _ : bs) {
        Colorize(kColour, p.photo, p.target);
        benchmark::DoNotOptimize(p.target.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_Chain(benchmark::State& bs)
{
    Pictures& p = *gPictures;
    PhotoState ps;
    // All three effects are switched on, to match the three calls of BM_CvChain.
    ps.MonochromeOn = ps.AttenuationOn = ps.LinesOn = 1;
    ps.ChosenColour = kColour;
    for (auto _ : bs) {
        ProcessPhoto(ps, p.photo, p.target, p.work);
        benchmark::DoNotOptimize(p.target.constBits());
        benchmark::ClobberMemory();
    }
}

// --- OpenCV, the same work ------------------------------------------------------------------

void cvAttenuate(const cv::Mat& src, cv::Mat& dst, const cv::Mat& lut)
{
    // The table has a single channel, so OpenCV applies it to the three colour channels alike.
    cv::LUT(src, lut, dst);
}

void cvLines(const cv::Mat& src, cv::Mat& dst)
{
    // The weights add up to 0, so a flat area gives 0 and turns white once inverted. A pixel of
    // 100 among neighbours of 110 gives 880 - 800 = 80, then 255 - 80 = 175. Negative sums
    // saturate to 0 and come out white too.
    static const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 1, 1, 1, 1, -8, 1, 1, 1, 1);
    cv::filter2D(src, dst, CV_8U, kernel, cv::Point(-1, -1), 0, cv::BORDER_REPLICATE);
    cv::bitwise_not(dst, dst);
}

// The caller supplies `hsv` so that its buffer is allocated on the first iteration and reused
// afterwards.
void cvColorize(const cv::Mat& src, cv::Mat& dst, cv::Mat& hsv, int hue)
{
    cv::cvtColor(src, hsv, cv::COLOR_RGB2HSV);
    for (int y = 0; y < hsv.rows; ++y) {
        uchar* row = hsv.ptr<uchar>(y);
        // Hue is the first of the three interleaved bytes; saturation and value, the next two,
        // stay as they were.
        for (int x = 0; x < hsv.cols; ++x) row[x * 3] = uchar(hue);
    }
    cv::cvtColor(hsv, dst, cv::COLOR_HSV2RGB);
}

void BM_CvAttenuate(benchmark::State& bs)
{
    useThreads(bs);
    Pictures& p = *gPictures;
    const cv::Mat src = mat(p.photo), lut(1, 256, CV_8U, p.table.data());
    // The size and type already match what OpenCV is about to write, so it keeps this buffer and
    // the result lands in p.target without an allocation.
    cv::Mat dst = mat(p.target);
    for (auto _ : bs) {
        cvAttenuate(src, dst, lut);
        benchmark::DoNotOptimize(dst.data);
        benchmark::ClobberMemory();
    }
}

void BM_CvDrawLines(benchmark::State& bs)
{
    useThreads(bs);
    Pictures& p = *gPictures;
    const cv::Mat src = mat(p.photo);
    cv::Mat dst = mat(p.target);
    for (auto _ : bs) {
        cvLines(src, dst);
        benchmark::DoNotOptimize(dst.data);
        benchmark::ClobberMemory();
    }
}

void BM_CvColorize(benchmark::State& bs)
{
    useThreads(bs);
    Pictures& p = *gPictures;
    const cv::Mat src = mat(p.photo);
    cv::Mat dst = mat(p.target), hsv;
    for (auto _ : bs) {
        cvColorize(src, dst, hsv, p.cvHue);
        benchmark::DoNotOptimize(dst.data);
        benchmark::ClobberMemory();
    }
}

void BM_CvChain(benchmark::State& bs)
{
    useThreads(bs);
    Pictures& p = *gPictures;
    const cv::Mat src = mat(p.photo), lut(1, 256, CV_8U, p.table.data());
    cv::Mat dst = mat(p.target), work = mat(p.work), hsv;
    for (auto _ : bs) {
        // The lines go to `dst`, the colour to `work`, and the attenuation back to `dst`, so no
        // step that needs a separate source overwrites its own input.
        cvLines(src, dst);
        cvColorize(dst, work, hsv, p.cvHue);
        cvAttenuate(work, dst, lut);
        benchmark::DoNotOptimize(dst.data);
        benchmark::ClobberMemory();
    }
}

// Prints every run as usual, then ours as a multiple of OpenCV's time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times_[r.run_name.function_name +
                       (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nOurs as a multiple of OpenCV on %d x %d (target <= 1.0 for the attenuation "
                    "and the lines):\n", kWidth, kHeight);
        std::printf("  %-12s %10s %12s %12s %16s\n", "effect", "ours ms", "OpenCV 1 thr",
                    "ratio", "OpenCV threads");
        for (const char* name : {"Attenuate", "DrawLines", "Colorize", "Chain"}) {
            const auto ours = times_.find(std::string("BM_") + name);
            const auto one = times_.find(std::string("BM_Cv") + name + "/0");
            const auto all = times_.find(std::string("BM_Cv") + name + "/1");
            // A row needs both our time and the one-thread time; a filtered run may lack either,
            // and a zero time cannot be divided by. The default-threads figure is optional and
            // prints as 0 when missing. With 1.2 ms for ours and 1.5 ms for OpenCV, the ratio is
            // 0.80.
            if (ours == times_.end() || one == times_.end() || one->second <= 0) continue;
            std::printf("  %-12s %10.3f %12.3f %11.2fx %15.3f\n", name, ours->second,
                        one->second, ours->second / one->second,
                        all == times_.end() ? 0.0 : all->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

// The millisecond unit is also the unit of the times the reporter stores, so the column titles in
// Finalize depend on it.
BENCHMARK(BM_Attenuate)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLines)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Colorize)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Chain)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvAttenuate)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvDrawLines)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvColorize)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CvChain)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Pictures pictures;
    // A picture that could not be loaded shows up here as a null photo, and the run stops before a
    // benchmark works on empty images.
    if (pictures.photo.isNull()) {
        std::fprintf(stderr, "resources/photo_fond.jpg could not be read\n");
        return 1;
    }
    gPictures = &pictures;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gPictures = nullptr;
    benchmark::Shutdown();
    return 0;
}
