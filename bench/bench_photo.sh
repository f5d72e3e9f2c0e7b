#!/usr/bin/env bash
# Installs OpenCV (Debian libopencv-dev) when missing, builds bench_photo and runs it: the photo
# effects side by side with OpenCV. OpenCV is a benchmark-only package, not a dependency of the
# program.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! dpkg-query -W -f='${Status}' libopencv-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends libopencv-dev
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j6 --target bench_photo
build/bench/bench_photo "$@"
