#!/usr/bin/env python3
"""Runs every benchmark of a Release build and prints one table: work, time, floor, ratio, goal.

Each figure is the median of repeated runs divided by the median of its floor, the same work
with nothing else. Start-up and idle resident memory come from the program's start wrapper and a
minimal Qt Widgets program, both started several times on the X display this runs on.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
bench_dir = os.path.join(build, "bench")
starts = int(os.environ.get("BENCH_STARTS", "9"))

# (binary, platform); the drag needs a real window on the X server.
BINARIES = [
    ("bench_sampling", None),
    ("bench_output", None),
    ("bench_curve_file", "offscreen"),
    ("bench_redraw", "xcb"),
    ("bench_acquisition", None),
    ("bench_photo", None),
]

# (work, binary, benchmark, floor benchmark, floor description, goal or None)
FIGURES = [
    ("sampling + angles", "bench_sampling", "BM_SampleAndAngles", "BM_FloorSampleAndAngles",
     "same points and angles, one plain loop", 2.0),
    ("curve-file load", "bench_curve_file", "BM_LoadAndReplay", "BM_FloorStateReplay",
     "same operations on the state, core only", 1.5),
    ("curve-file load (today's figure)", "bench_curve_file", "BM_LoadAndReplay",
     "BM_ReadAndSplit", "reading and splitting the file", None),
    ("output assembly", "bench_output", "BM_BlocksAssembleClipboard", "BM_JoinFinalLines",
     "joining the final lines", 1.5),
    ("drag repaint", "bench_redraw", "BM_DragRepaint", "BM_FloorCopyAndFlush",
     "background copied and flushed to a window", 1.5),
    ("redraw, points mode", "bench_redraw", "BM_Redraw/0/0", "BM_FloorCopyBackground",
     "background copied", None),
    ("acquisition of 5 MB", "bench_acquisition", "BM_AcquireObject/5242880",
     "BM_FloorSplitLines/5242880", "splitting into lines", None),
    ("photo effects chain", "bench_photo", "BM_Chain", "BM_CvChain/0",
     "OpenCV, one thread", None),
]


def run_benchmarks():
    results = {}
    for name, platform in BINARIES:
        exe = os.path.join(bench_dir, name)
        if not os.path.exists(exe):
            print(f"bench: {name} was not built", file=sys.stderr)
            continue
        env = dict(os.environ)
        if platform:
            env["QT_QPA_PLATFORM"] = platform
        with tempfile.NamedTemporaryFile(suffix=".json", delete=False) as out:
            path = out.name
        log = os.path.join(build, f"{name}.log")
        with open(log, "w") as logf:
            subprocess.run([exe, f"--benchmark_out={path}", "--benchmark_out_format=json",
                            "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                           stdout=logf, stderr=subprocess.STDOUT, env=env, check=False)
        try:
            with open(path) as f:
                data = json.load(f)
        except (OSError, ValueError):
            data = {"benchmarks": []}
        os.unlink(path)
        times = {}
        for b in data["benchmarks"]:
            if b.get("error_occurred"):
                continue
            unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
            base = b.get("run_name", b["name"]).replace("/repeats:5", "")
            base = base.split("/repeats:")[0]
            if b.get("run_type") == "aggregate":
                if b.get("aggregate_name") == "median":
                    times[base] = b["real_time"] * unit
            else:
                times.setdefault(base, b["real_time"] * unit)
        results[name] = times
    return results


def measure_starts():
    """Median wall time from exec to exit (the wrapper exits once shown and idle) and idle RSS."""
    figures = {}
    for prog in ("start_minimal", "start_tramoline"):
        exe = os.path.join(bench_dir, prog)
        if not os.path.exists(exe):
            return None
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    env.setdefault("XDG_RUNTIME_DIR", tempfile.mkdtemp(prefix="bench-xdg-"))
    samples = {"start_minimal": ([], []), "start_tramoline": ([], [])}
    # One start of each first, not counted: it fills the file caches for both alike.
    for i in range(starts + 1):
        for prog in ("start_minimal", "start_tramoline"):
            t0 = time.perf_counter()
            done = subprocess.run([os.path.join(bench_dir, prog)], capture_output=True, text=True,
                                  env=env, timeout=60, check=False)
            elapsed = time.perf_counter() - t0
            rss = [int(l.split("=")[1]) for l in done.stdout.splitlines() if l.startswith("rss_kb=")]
            if i == 0 or done.returncode != 0 or not rss:
                continue
            samples[prog][0].append(elapsed)
            samples[prog][1].append(rss[0] * 1024)
    for prog, (t, m) in samples.items():
        if not t:
            return None
        figures[prog] = (statistics.median(t), statistics.median(m))
    return figures


def fmt_time(s):
    if s >= 1e-1:
        return f"{s:.3f} s"
    if s >= 1e-3:
        return f"{s * 1e3:.2f} ms"
    if s >= 1e-6:
        return f"{s * 1e6:.1f} us"
    return f"{s * 1e9:.0f} ns"


def main():
    results = run_benchmarks()
    rows = []
    for work, binary, bench, floor, floor_text, goal in FIGURES:
        times = results.get(binary, {})
        t, f = times.get(bench), times.get(floor)
        ratio = t / f if t and f else None
        rows.append((work, fmt_time(t) if t else "-", f"{fmt_time(f)} ({floor_text})" if f else
                     f"- ({floor_text})", ratio, goal))
    start = measure_starts()
    if start:
        (tm, mm), (tt, mt) = start["start_minimal"], start["start_tramoline"]
        rows.append(("start-up", fmt_time(tt), f"{fmt_time(tm)} (Qt window with one button)",
                     tt / tm, 1.8))
        rows.append(("idle resident memory", f"{mt / 2**20:.1f} MB",
                     f"{mm / 2**20:.1f} MB (Qt window with one button)", mt / mm, 1.1))
    else:
        rows.append(("start-up", "-", "- (Qt window with one button)", None, 1.8))
        rows.append(("idle resident memory", "-", "- (Qt window with one button)", None, 1.1))

    headers = ("work", "time", "floor", "ratio", "goal")
    table = [(w, t, f, f"{r:.2f}x" if r else "-", f"<= {g}x" if g else "-",
              "" if g is None or r is None else ("ok" if r <= g else "NOT MET"))
             for w, t, f, r, g in rows]
    widths = [max(len(str(r[i])) for r in table + [headers + ("",)]) for i in range(6)]
    line = lambda r: "  ".join(str(c).ljust(widths[i]) for i, c in enumerate(r)).rstrip()
    print(line(headers + ("",)))
    print(line(tuple("-" * w for w in widths[:5]) + ("",)))
    for r in table:
        print(line(r))
    counted = [r for r in rows if r[4] is not None]
    within = sum(1 for r in counted if r[3] is not None and r[3] <= r[4])
    print(f"bench: {within} of {len(counted)} figures within their goals")


if __name__ == "__main__":
    main()
