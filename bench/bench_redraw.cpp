// A full redraw of the largest work area (1550 × 872) with the largest curve (16 parts × 60 key
// points, all markers and handle lines, a selected point as during a drag), in each display mode,
// against copying the background bitmap alone. Then the drag of an aligned handle as the user sees
// it: the point (and its aligned neighbour) moved, the changed parts redrawn and shown in their
// window, against the floor of any repaint of that region, the background copied into it and
// flushed to a shown window. On xcb every flush waits for the X server to have drawn it. The
// ratios are printed side by side at the end of the run (medians of 5 repetitions), with the
// drag's repainted area against the changed parts' bounds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define TRAMOLINE_BENCH_XCB 1
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "bezier.h"
#include "curve_geometry.h"
#include "curve_marking.h"
#include "widgets/work_area.h"
#include "working_state.h"

using namespace tramoline;

namespace {

constexpr int kWidth = 1550;
constexpr int kHeight = 872;

struct Scene {
    WorkingState state;
    WorkArea area{state, nullptr};

    Scene()
    {
        WorkingState& s = state;
        s.WorkAreaWidth = kWidth;
        s.WorkAreaHeight = kHeight;
        s.GridBitmap = QImage(kWidth, kHeight, QImage::Format_RGB32);
        DrawGrid(s.GridBitmap);
        s.PlainBitmap = QImage(kWidth, kHeight, QImage::Format_RGB32);
        s.PlainBitmap.fill(WorkArea::colour(0xE6FFFE));
        s.WorkAreaCentreX = s.RefCentreX = kWidth / 2;
        s.WorkAreaCentreY = s.RefCentreY = kHeight / 2;
        s.RefWidth = kWidth;
        s.RefHeight = kHeight;
        s.ControlPointCount = 49;
        s.PartCount = 16;
        for (int i = 0; i < 49; ++i)
            s.ControlPoints[i] = {40 + i * 30, 420 + ((i * 37) % 11 - 5) * 60};
        s.KeyPointsPerPart.fill(60);
        RecountKeyPoints(s);
        s.CurveDrawable = 1;
        AssignPointKinds(s);
        AlignAllTangents(s);
        SampleKeyPoints(s);
        s.CurrentStep = 3;
        s.ShowControlPoints = 1;
        s.TangentDisplay = 0;
        s.SelectedControlPoint = 24;
        area.resizeImage(kWidth, kHeight);
    }

    // RdgModeAff index → the drawing fields its handler sets.
    void setMode(int index)
    {
        static const DrawMode modes[4] = {DrawPoints, DrawBezier, DrawSegments, DrawPoints};
        state.CurveDrawMode = modes[index];
        state.BigPoints = index == 3 ? 1 : 0;
    }
};

// Made in main, after the application and before it goes.
Scene* gScene = nullptr;
// The handle dragged: the first of part 8, its aligned neighbour the second handle of part 7.
constexpr int kDragged = 25;
// What one step of the drag repaints, found before the benchmarks run.
QRegion gDragRegion;
Scene& scene()
{
    return *gScene;
}

// Waits until the X server has handled every request sent so far (a round trip); nothing on
// another platform.
void waitForServer()
{
#ifdef TRAMOLINE_BENCH_XCB
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* c = x11->connection();
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
#endif
}

void waitExposed(QWidget& w)
{
    w.show();
    QElapsedTimer clock;
    clock.start();
    while (!(w.windowHandle() && w.windowHandle()->isExposed()) && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// A window that only shows its image: what every repaint of the work area costs at least.
class FloorWindow : public QWidget {
public:
    explicit FloorWindow(QSize size) : canvas(size, QImage::Format_RGB32)
    {
        // Like the work area: the image covers the whole widget, nothing is painted under it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }
    QImage canvas;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.drawImage(e->rect(), canvas, e->rect());
    }
};

void BM_FloorCopyAndFlush(benchmark::State& bs)
{
    const QImage& bg = scene().state.GridBitmap;
    FloorWindow window(bg.size());
    waitExposed(window);
    for (auto _ : bs) {
        std::memcpy(window.canvas.bits(), bg.constBits(), std::size_t(bg.sizeInBytes()));
        window.repaint(QRect(QPoint(0, 0), bg.size()));
        waitForServer();
    }
    window.hide();
}

// The floor of the drag: the background copied into the drag's region and that region flushed.
void BM_FloorDragRegion(benchmark::State& bs)
{
    const QImage& bg = scene().state.GridBitmap;
    FloorWindow window(bg.size());
    waitExposed(window);
    for (auto _ : bs) {
        for (const QRect& r : gDragRegion)
            for (int y = r.top(); y <= r.bottom(); ++y)
                std::memcpy(reinterpret_cast<QRgb*>(window.canvas.scanLine(y)) + r.left(),
                            reinterpret_cast<const QRgb*>(bg.constScanLine(y)) + r.left(),
                            std::size_t(r.width()) * 4);
        window.repaint(gDragRegion);
        waitForServer();
    }
    window.hide();
}

// The drag in progress as the editor holds it: the handle selected and dragged.
struct Dragging {
    WorkingState& s;
    const Point start;
    explicit Dragging(WorkingState& state) : s(state), start(state.ControlPoints[kDragged])
    {
        s.SelectedControlPoint = kDragged;
        s.DraggedControlPoint = kDragged;
        s.HoverControlPoint = kDragged;
        s.ControlPointDragging = 1;
        s.RedrawAfterDrag = 1;
    }
    // One mouse move, as the editor handles it: the point moved, the drawing prepared, the
    // changed parts redrawn.
    void moveTo(WorkArea& area, int x)
    {
        MoveControlPoint(s, kDragged, x, start.Y);
        area.redrawChanged(PrepareCurveRedraw(s).curve);
    }
    ~Dragging()
    {
        MoveControlPoint(s, kDragged, start.X, start.Y);
        s.SelectedControlPoint = 24;
        s.DraggedControlPoint = -1;
        s.HoverControlPoint = -1;
        s.ControlPointDragging = 0;
        s.RedrawAfterDrag = 0;
    }
};

// The changed parts' bounds of that drag worked out plainly: the control points of the two parts
// in both places of the handle, grown by the farthest reach of a mark (the selection circle).
QRegion changedPartsBounds(const WorkingState& s)
{
    WorkingState moved = s;
    MoveControlPoint(moved, kDragged, s.ControlPoints[kDragged].X + 1, s.ControlPoints[kDragged].Y);
    QRegion out;
    for (int p : {7, 8}) {
        QRect box;
        for (const WorkingState* st : {&s, const_cast<const WorkingState*>(&moved)})
            for (int i = 3 * p; i <= 3 * p + 3; ++i)
                box |= QRect(st->ControlPoints[i].X, st->ControlPoints[i].Y, 1, 1);
        out += box.adjusted(-12, -12, 12, 12);
    }
    return out;
}

qint64 areaOf(const QRegion& r)
{
    qint64 a = 0;
    for (const QRect& rect : r) a += qint64(rect.width()) * rect.height();
    return a;
}

// A handle dragged back and forth by one pixel: moved, its parts redrawn, repainted on screen.
void BM_DragRepaint(benchmark::State& bs)
{
    Scene& sc = scene();
    sc.setMode(0);
    sc.area.resize(kWidth, kHeight);
    waitExposed(sc.area);
    const qint64 bounds = areaOf(changedPartsBounds(sc.state));
    Dragging drag(sc.state);
    sc.area.redraw(PrepareCurveRedraw(sc.state).curve);
    int step = 0;
    for (auto _ : bs) {
        drag.moveTo(sc.area, drag.start.X + (++step & 1));
        sc.area.repaint(sc.area.lastRepaint());
        waitForServer();
    }
    // The pixels repainted by a step, and the changed parts' bounds they must stay within.
    bs.counters["area"] = double(areaOf(sc.area.lastRepaint()));
    bs.counters["bounds"] = double(bounds);
    sc.area.hide();
}

// The region one step of the drag repaints, the same for every step.
QRegion dragRegion(Scene& sc)
{
    sc.setMode(0);
    Dragging drag(sc.state);
    sc.area.redraw(PrepareCurveRedraw(sc.state).curve);
    drag.moveTo(sc.area, drag.start.X + 1);
    drag.moveTo(sc.area, drag.start.X);
    return sc.area.lastRepaint();
}

void BM_FloorCopyBackground(benchmark::State& bs)
{
    const QImage& bg = scene().state.GridBitmap;
    QImage canvas(bg.size(), bg.format());
    for (auto _ : bs) {
        std::memcpy(canvas.bits(), bg.constBits(), std::size_t(canvas.sizeInBytes()));
        benchmark::DoNotOptimize(canvas.bits());
        benchmark::ClobberMemory();
    }
}

void BM_Redraw(benchmark::State& bs)
{
    Scene& sc = scene();
    sc.setMode(int(bs.range(0)));
    sc.state.FramePresent = bs.range(1) != 0;
    if (sc.state.FramePresent) {
        sc.state.FrameLeft = 200;
        sc.state.FrameTop = 100;
        sc.state.FrameRight = 1000;
        sc.state.FrameBottom = 550;
    }
    for (auto _ : bs) {
        sc.area.redraw();
        benchmark::DoNotOptimize(sc.area.image().constBits());
        benchmark::ClobberMemory();
    }
    sc.state.FramePresent = 0;
}

// Prints every run as usual, then each redraw as a multiple of the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median of the repetitions: other work on the machine only ever slows a run down.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times_[r.run_name.function_name +
                       (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto floor = times_.find("BM_FloorCopyBackground");
        if (floor == times_.end() || floor->second <= 0) return;
        std::printf("\nRedraw as a multiple of the background copy (target <= 4):\n");
        static const char* names[4] = {"points", "ligne", "ligne 2", "gros points"};
        for (const auto& [name, t] : times_) {
            if (name.rfind("BM_Redraw/", 0) != 0) continue;
            const int mode = name[10] - '0';
            const bool frame = name.size() > 12 && name[12] == '1';
            std::printf("  %-12s%-11s %6.2f\n", names[mode & 3], frame ? " + frame" : "",
                        t / floor->second);
        }
        const auto flush = times_.find("BM_FloorCopyAndFlush");
        const auto region = times_.find("BM_FloorDragRegion");
        const auto drag = times_.find("BM_DragRepaint");
        if (region != times_.end() && drag != times_.end() && region->second > 0)
            std::printf("Drag repaint as a multiple of its region of background copied and "
                        "flushed to a window (target <= 1.5): %.2f\n",
                        drag->second / region->second);
        if (flush != times_.end() && drag != times_.end() && flush->second > 0)
            std::printf("Drag repaint as a multiple of the whole area copied and flushed: %.2f\n",
                        drag->second / flush->second);
        const qint64 repainted = areaOf(gDragRegion), bounds = areaOf(changedPartsBounds(scene().state));
        std::printf("Drag repaint area: %lld pixels, %.1f %% of the work area, %.2f of the changed "
                    "parts' bounds (%lld pixels; target <= 1)\n",
                    (long long)repainted, 100.0 * double(repainted) / (kWidth * kHeight),
                    double(repainted) / double(bounds), (long long)bounds);
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

BENCHMARK(BM_FloorCopyBackground)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Redraw)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Args({0, 1})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorCopyAndFlush)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FloorDragRegion)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DragRepaint)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Scene sc;
        gScene = &sc;
        gDragRegion = dragRegion(sc);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        gScene = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
