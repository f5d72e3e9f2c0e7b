// Runs every benchmark of a Release build and prints one table: work, time, floor, ratio, goal,
// ending with "bench: K of N figures within their goals". Run by scripts/bench.sh on a virtual X
// server: report <build folder>.
//
// Each figure is the median of five repetitions divided by the median of its floor, the same work
// with nothing else, the repetitions of all the benchmarks of a binary interleaved. Start-up and idle resident memory come from the program's start wrapper and
// a minimal Qt Widgets program, started in turns (BENCH_STARTS times each, median), from launch
// to the first idle moment after the window shows. The start-up is compared with the minimal
// window of 200 x 60; the idle memory with the same button in a window of the program's size,
// whose backing store (8 MB on 1920 x 1080) the program pays too, and for reference with the
// small window. The peak is
// the largest resident memory of the end-to-end flow of the largest curve under /usr/bin/time.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

struct Binary {
    const char* name;
    const char* platform;  // QT_QPA_PLATFORM, or nullptr
};

// The drag needs a real window on the X server.
const Binary kBinaries[] = {
    {"bench_sampling", nullptr},       {"bench_output", nullptr},
    {"bench_curve_file", "offscreen"}, {"bench_redraw", "xcb"},
    {"bench_acquisition", nullptr},    {"bench_photo", nullptr},
};

struct Figure {
    const char* work;
    const char* binary;
    const char* bench;
    const char* floor;
    const char* floorText;
    double goal;  // the largest ratio within the goal; 0 for a figure shown without one
    // The benchmark's counters of the pixels it repainted and of the bounds they must stay within:
    // a row of their own after the figure.
    const char* areaRow = nullptr;
};

const Figure kFigures[] = {
    {"sampling + angles", "bench_sampling", "BM_SampleAndAngles", "BM_FloorSampleAndAngles",
     "same points and angles, one plain loop", 2.0},
    {"curve-file load", "bench_curve_file", "BM_LoadAndReplay", "BM_FloorStateReplay",
     "same operations on the state, core only", 1.5},
    {"curve-file load (old floor)", "bench_curve_file", "BM_LoadAndReplay", "BM_ReadAndSplit",
     "reading and splitting the file", 0},
    {"output assembly", "bench_output", "BM_BlocksAssembleClipboard", "BM_JoinFinalLines",
     "joining the final lines", 1.5},
    {"output assembly (one-copy join)", "bench_output", "BM_BlocksAssembleClipboard",
     "BM_JoinFinalLinesReserved", "the final lines joined into one reserved string", 0},
    {"drag repaint", "bench_redraw", "BM_DragRepaint", "BM_FloorDragRegion",
     "its region of background copied and flushed to a window", 1.5, "drag repaint area"},
    {"redraw, points mode", "bench_redraw", "BM_Redraw/0/0", "BM_FloorCopyBackground",
     "background copied", 0},
    {"acquisition of 5 MB", "bench_acquisition", "BM_AcquireObject/5242880",
     "BM_FloorSplitLines/5242880", "splitting into lines", 0},
    {"photo effects chain", "bench_photo", "BM_Chain", "BM_CvChain/0", "OpenCV, one thread", 0},
};

constexpr double kStartGoal = 1.8;
constexpr double kIdleGoal = 1.1;
constexpr double kPeakGoalMB = 70;

QString buildDir;
QTemporaryDir scratch;

QString benchPath(const char* name)
{
    return buildDir + QStringLiteral("/bench/") + QLatin1String(name);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Median real time in seconds of every benchmark of one binary, by name without "/repeats:N".
QMap<QString, double> runBinary(const Binary& b)
{
    QMap<QString, double> times;
    const QString exe = benchPath(b.name);
    if (!QFile::exists(exe)) {
        std::fprintf(stderr, "bench: %s was not built\n", b.name);
        return times;
    }
    const QString json = scratch.filePath(QLatin1String(b.name) + QStringLiteral(".json"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (b.platform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(b.platform));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(buildDir + QLatin1Char('/') + QLatin1String(b.name) +
                            QStringLiteral(".log"));
    p.start(exe, {QStringLiteral("--benchmark_out=") + json,
                  QStringLiteral("--benchmark_out_format=json"),
                  QStringLiteral("--benchmark_repetitions=5"),
                  QStringLiteral("--benchmark_report_aggregates_only=true"),
                  // The repetitions of a figure and of its floor in turns, so that a change of
                  // the machine's load falls on both.
                  QStringLiteral("--benchmark_enable_random_interleaving=true")});
    if (!p.waitForFinished(15 * 60 * 1000)) {
        p.kill();
        p.waitForFinished();
        std::fprintf(stderr, "bench: %s did not finish\n", b.name);
    } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench: %s failed (see %s/%s.log)\n", b.name, qPrintable(buildDir),
                     b.name);
    }
    QFile f(json);
    if (!f.open(QIODevice::ReadOnly)) return times;
    static const QRegularExpression repeats(QStringLiteral("/repeats:\\d+$"));
    const QJsonArray all = QJsonDocument::fromJson(f.readAll()).object()[QLatin1String("benchmarks")].toArray();
    for (const QJsonValue& v : all) {
        const QJsonObject o = v.toObject();
        if (o[QLatin1String("error_occurred")].toBool()) {
            std::fprintf(stderr, "bench: %s: %s\n", qPrintable(o[QLatin1String("name")].toString()),
                         qPrintable(o[QLatin1String("error_message")].toString()));
            continue;
        }
        const QString unit = o[QLatin1String("time_unit")].toString(QStringLiteral("ns"));
        const double scale = unit == QLatin1String("s")    ? 1.0
                             : unit == QLatin1String("ms") ? 1e-3
                             : unit == QLatin1String("us") ? 1e-6
                                                           : 1e-9;
        QString name = o[QLatin1String("run_name")].toString(o[QLatin1String("name")].toString());
        name.remove(repeats);
        const double t = o[QLatin1String("real_time")].toDouble() * scale;
        if (o[QLatin1String("run_type")].toString() == QLatin1String("aggregate")) {
            if (o[QLatin1String("aggregate_name")].toString() == QLatin1String("median"))
                times[name] = t;
        } else if (!times.contains(name)) {
            times[name] = t;
        }
    }
    return times;
}

// The counters of the median of a benchmark's repetitions, from the output runBinary kept.
QMap<QString, double> countersOf(const char* binary, const char* bench)
{
    QMap<QString, double> out;
    QFile f(scratch.filePath(QLatin1String(binary) + QStringLiteral(".json")));
    if (!f.open(QIODevice::ReadOnly)) return out;
    static const QRegularExpression repeats(QStringLiteral("/repeats:\\d+$"));
    const QJsonArray all =
        QJsonDocument::fromJson(f.readAll()).object()[QLatin1String("benchmarks")].toArray();
    for (const QJsonValue& v : all) {
        const QJsonObject o = v.toObject();
        QString name = o[QLatin1String("run_name")].toString();
        name.remove(repeats);
        if (name != QLatin1String(bench) ||
            o[QLatin1String("aggregate_name")].toString() != QLatin1String("median"))
            continue;
        for (const char* key : {"area", "bounds"})
            if (o.contains(QLatin1String(key)))
                out[QLatin1String(key)] = o[QLatin1String(key)].toDouble();
    }
    return out;
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Start {
    double seconds = -1;
    double rssBytes = -1;
};
struct Starts {
    Start minimal, program;
    double screenMinimalRssBytes = -1;  // the minimal window as large as the program's
};

// Median time from the launch of the process to the moment its window is shown and idle (on the
// monotonic clock, shared by all processes; the teardown after it is not counted) and median idle
// resident memory, for the program and the minimal window.
Starts measureStarts(int starts)
{
    constexpr int kRuns = 3;
    const char* progs[kRuns] = {"start_minimal", "start_tramoline", "start_minimal"};
    const QStringList args[kRuns] = {{}, {}, {QStringLiteral("--screen")}};
    for (const char* prog : progs)
        if (!QFile::exists(benchPath(prog))) return {};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    std::vector<double> time[kRuns], rss[kRuns];
    // One start of each first, not counted: it fills the file caches for all alike.
    for (int i = 0; i <= starts; ++i)
        for (int k = 0; k < kRuns; ++k) {
            QProcess p;
            p.setProcessEnvironment(env);
            const qint64 launched = monotonicNs();
            p.start(benchPath(progs[k]), args[k]);
            if (!p.waitForFinished(60 * 1000)) {
                p.kill();
                p.waitForFinished();
                continue;
            }
            const QString out = QString::fromLatin1(p.readAllStandardOutput());
            static const QRegularExpression rssLine(QStringLiteral("^rss_kb=(\\d+)$"),
                                                    QRegularExpression::MultilineOption);
            static const QRegularExpression shownLine(QStringLiteral("^shown_ns=(\\d+)$"),
                                                      QRegularExpression::MultilineOption);
            const QRegularExpressionMatch rssMatch = rssLine.match(out);
            const QRegularExpressionMatch shownMatch = shownLine.match(out);
            if (i == 0 || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
                !rssMatch.hasMatch() || !shownMatch.hasMatch())
                continue;
            time[k].push_back(double(shownMatch.captured(1).toLongLong() - launched) * 1e-9);
            rss[k].push_back(rssMatch.captured(1).toDouble() * 1024);
        }
    if (time[0].empty() || time[1].empty() || rss[2].empty()) return {};
    return {{median(time[0]), median(rss[0])}, {median(time[1]), median(rss[1])}, median(rss[2])};
}

// The maximum resident set of the end-to-end flow of the largest curve, in bytes, or -1.
double measurePeak()
{
    const QString e2e = buildDir + QStringLiteral("/tests/e2e/test_e2e");
    if (!QFile::exists(e2e) || !QFile::exists(QStringLiteral("/usr/bin/time"))) return -1;
    const QString report = scratch.filePath(QStringLiteral("peak"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // scripts/bench.sh runs this on an Xvfb of its own, as tests/e2e/run_e2e.sh would.
    env.insert(QStringLiteral("TRAMOLINE_E2E_ON_XVFB"), QStringLiteral("1"));
    // One Qt pixel per X pixel, as the flow clicks in X pixels.
    for (const char* var : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                            "QT_ENABLE_HIGHDPI_SCALING", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"})
        env.remove(QLatin1String(var));
    if (!env.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardOutputFile(buildDir + QStringLiteral("/peak_memory.log"));
    p.start(QStringLiteral("/usr/bin/time"),
            {QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), report, e2e,
             QStringLiteral("largestCurve")});
    if (!p.waitForFinished(5 * 60 * 1000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench: the largest flow failed (see %s/peak_memory.log)\n",
                     qPrintable(buildDir));
        return -1;
    }
    QFile f(report);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const double kb = f.readAll().trimmed().split('\n').last().toDouble(&ok);
    return ok ? kb * 1024 : -1;
}

QString formatTime(double s)
{
    if (s >= 0.1) return QString::number(s, 'f', 3) + QStringLiteral(" s");
    if (s >= 1e-3) return QString::number(s * 1e3, 'f', 2) + QStringLiteral(" ms");
    if (s >= 1e-6) return QString::number(s * 1e6, 'f', 1) + QStringLiteral(" us");
    return QString::number(s * 1e9, 'f', 0) + QStringLiteral(" ns");
}

QString formatMB(double bytes)
{
    return QString::number(bytes / (1 << 20), 'f', 1) + QStringLiteral(" MB");
}

struct Row {
    QString work, time, floor, ratio, goal, verdict;
};

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    buildDir = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath()
                        : QDir::current().absoluteFilePath(QStringLiteral("build-bench"));
    const int starts = std::max(1, qEnvironmentVariableIntValue("BENCH_STARTS") > 0
                                       ? qEnvironmentVariableIntValue("BENCH_STARTS")
                                       : 9);

    QMap<QString, QMap<QString, double>> results;
    for (const Binary& b : kBinaries) {
        std::fprintf(stderr, "bench: running %s\n", b.name);
        results[QLatin1String(b.name)] = runBinary(b);
    }

    // A missing figure is negative.
    std::vector<Row> rows;
    int counted = 0, within = 0;
    auto judged = [&](Row r, double value, double goal) {
        ++counted;
        if (value >= 0) {
            const bool ok = value <= goal;
            within += ok ? 1 : 0;
            r.verdict = ok ? QStringLiteral("ok") : QStringLiteral("NOT MET");
        } else {
            r.verdict = QStringLiteral("not measured");
        }
        rows.push_back(r);
    };
    auto ratioOf = [](double t, double floor) { return t >= 0 && floor > 0 ? t / floor : -1; };
    auto ratioText = [](double r) {
        return r >= 0 ? QString::number(r, 'f', 2) + QLatin1Char('x') : QStringLiteral("-");
    };
    auto timeText = [](double t) { return t >= 0 ? formatTime(t) : QStringLiteral("-"); };
    auto mbText = [](double b) { return b >= 0 ? formatMB(b) : QStringLiteral("-"); };
    for (const Figure& f : kFigures) {
        const QMap<QString, double>& times = results[QLatin1String(f.binary)];
        const double t = times.value(QLatin1String(f.bench), -1);
        const double fl = times.value(QLatin1String(f.floor), -1);
        const double ratio = ratioOf(t, fl);
        Row r{QLatin1String(f.work), timeText(t),
              timeText(fl) + QStringLiteral(" (") + QLatin1String(f.floorText) + QLatin1Char(')'),
              ratioText(ratio), QStringLiteral("-"), QString()};
        if (f.goal > 0) {
            r.goal = QStringLiteral("<= ") + QString::number(f.goal, 'f', 1) + QLatin1Char('x');
            judged(r, ratio, f.goal);
        } else {
            rows.push_back(r);
        }
        if (f.areaRow) {
            const QMap<QString, double> c = countersOf(f.binary, f.bench);
            const double area = c.value(QStringLiteral("area"), -1);
            const double bounds = c.value(QStringLiteral("bounds"), -1);
            auto px = [](double v) {
                return v >= 0 ? QString::number(qint64(v)) + QStringLiteral(" px")
                              : QStringLiteral("-");
            };
            judged({QLatin1String(f.areaRow), px(area),
                    px(bounds) + QStringLiteral(" (the changed parts' bounds)"),
                    ratioText(ratioOf(area, bounds)), QStringLiteral("<= 1.0x"), QString()},
                   ratioOf(area, bounds), 1.0);
        }
    }

    std::fprintf(stderr, "bench: starting the program and the minimal window %d times each\n",
                 starts);
    const Starts st = measureStarts(starts);
    const QString minimal = QStringLiteral(" (Qt window with one button, 200 x 60)");
    const double startRatio = ratioOf(st.program.seconds, st.minimal.seconds);
    judged({QStringLiteral("start-up"), timeText(st.program.seconds),
            timeText(st.minimal.seconds) + minimal, ratioText(startRatio),
            QStringLiteral("<= 1.8x"), QString()},
           startRatio, kStartGoal);
    const double idleRatio = ratioOf(st.program.rssBytes, st.screenMinimalRssBytes);
    judged({QStringLiteral("idle resident memory"), mbText(st.program.rssBytes),
            mbText(st.screenMinimalRssBytes) +
                QStringLiteral(" (one button in a window of the program's size)"),
            ratioText(idleRatio), QStringLiteral("<= 1.1x"), QString()},
           idleRatio, kIdleGoal);
    rows.push_back({QStringLiteral("idle resident memory (small floor)"),
                    mbText(st.program.rssBytes), mbText(st.minimal.rssBytes) + minimal,
                    ratioText(ratioOf(st.program.rssBytes, st.minimal.rssBytes)),
                    QStringLiteral("-"), QString()});
    std::fprintf(stderr, "bench: the largest flow under /usr/bin/time\n");
    const double peak = measurePeak();
    judged({QStringLiteral("peak memory, largest flow"), mbText(peak), QStringLiteral("-"),
            QStringLiteral("-"), QStringLiteral("<= 70 MB"), QString()},
           peak >= 0 ? peak / (1 << 20) : -1, kPeakGoalMB);

    const Row header{QStringLiteral("work"), QStringLiteral("time"), QStringLiteral("floor"),
                     QStringLiteral("ratio"), QStringLiteral("goal"), QString()};
    auto cells = [](const Row& r) {
        return std::vector<QString>{r.work, r.time, r.floor, r.ratio, r.goal, r.verdict};
    };
    std::vector<qsizetype> widths(6, 0);
    auto widen = [&](const Row& r) {
        const auto c = cells(r);
        for (std::size_t i = 0; i < c.size(); ++i) widths[i] = std::max(widths[i], c[i].size());
    };
    widen(header);
    for (const Row& r : rows) widen(r);
    auto print = [&](const std::vector<QString>& c) {
        QString line;
        for (std::size_t i = 0; i < c.size(); ++i)
            line += c[i].leftJustified(widths[i]) + QStringLiteral("  ");
        std::printf("%s\n", qPrintable(line.trimmed()));
    };
    print(cells(header));
    std::vector<QString> rule;
    for (std::size_t i = 0; i < 5; ++i) rule.push_back(QString(widths[i], QLatin1Char('-')));
    rule.push_back(QString());
    print(rule);
    for (const Row& r : rows) print(cells(r));
    std::printf("bench: %d of %d figures within their goals\n", within, counted);
    return 0;
}
