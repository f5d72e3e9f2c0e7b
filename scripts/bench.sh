#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench), runs every one of them on a virtual X server and
# prints one table: each figure against the floor of the same work, and its goal, ending with
# "bench: K of N figures within their goals". The raw output of each benchmark stays in
# build-bench/<name>.log. Needs only what scripts/install-deps.sh installs; bench_photo's
# comparison with OpenCV joins the table where OpenCV is installed (bench/bench_photo.sh).
#   BENCH_STARTS=N  starts of the program and of the minimal window (default 9)
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in cmake ninja xvfb-run xauth /usr/bin/time; do
  command -v "$tool" >/dev/null 2>&1 ||
    { echo "bench: $tool not found (bash scripts/install-deps.sh)" >&2; exit 1; }
done

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DTRAMOLINE_BENCH=ON >build-bench.configure.log 2>&1 || { cat build-bench.configure.log; exit 1; }
rm -f build-bench.configure.log
grep -q '^benchmark_DIR:PATH=.*-NOTFOUND' build-bench/CMakeCache.txt &&
  { echo "bench: Google Benchmark not found (bash scripts/install-deps.sh)" >&2; exit 1; }
targets=(bench_report bench_sampling bench_output bench_curve_file bench_redraw bench_acquisition
         start_tramoline start_minimal test_e2e)
ninja -C build-bench -t targets all 2>/dev/null | grep -q '^bench_photo:' && targets+=(bench_photo)
echo "bench: building ${targets[*]} (build-bench/build.log)" >&2
cmake --build build-bench -j4 --target "${targets[@]}" >build-bench/build.log 2>&1 ||
  { tail -n 40 build-bench/build.log; exit 1; }

xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" build-bench/bench/bench_report build-bench
