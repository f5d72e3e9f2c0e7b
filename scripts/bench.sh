#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench), runs every one of them on a virtual X server and
# prints one table: each figure against the floor of the same work, and its goal. The raw output
# of each benchmark stays in build-bench/<name>.log.
set -euo pipefail
cd "$(dirname "$0")/.."

# What the benchmarks need beyond the program's own packages: OpenCV for bench_photo's
# comparison, the X server and xcb for the drag and the start-up, Python for the table.
pkgs=(libopencv-dev xvfb xauth libxcb1-dev libbenchmark-dev python3)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DTRAMOLINE_BENCH=ON >build-bench.configure.log 2>&1 || { cat build-bench.configure.log; exit 1; }
rm -f build-bench.configure.log
cmake --build build-bench -j6 --target bench_sampling bench_output bench_curve_file bench_redraw \
  bench_acquisition bench_photo start_tramoline start_minimal

xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/bench_report.py build-bench
