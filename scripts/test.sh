#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs the whole test suite: unit and widget
# tests offscreen, end-to-end tests on Xvfb with the real clipboard.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
bash scripts/check-deb.sh
# The Windows build, cross-compiled and tested under Wine; it takes the Linux programs it runs
# (the help pages' tool, the Linux side of the clipboard flow) from the build above.
TRAMOLINE_HOST_BUILD=build bash scripts/windows.sh
