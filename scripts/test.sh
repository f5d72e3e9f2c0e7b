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
# The suite again under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, clang, -O0:
# it builds in half the time); any report fails it. e2e.largest_curve stays out there: its memory
# limit is for the plain build. The fuzz targets build in the same tree (the core library once,
# instrumented for both); then each runs for 12 s.
san="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -gline-tables-only" -DCMAKE_CXX_FLAGS="$san" \
      -DCMAKE_EXE_LINKER_FLAGS="$san" -DTRAMOLINE_BENCH=OFF -DTRAMOLINE_FUZZ=ON
cmake --build build-asan -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/fuzz/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build-asan --output-on-failure -j "$(nproc)" \
  -LE install -E '^e2e\.largest_curve$'
FUZZ_BUILD=build-asan bash scripts/fuzz.sh
# The Windows build, cross-compiled and tested under Wine, with TRAMOLINE_WINDOWS=1 only: its
# first run builds Qt for Windows (about 42 minutes on two cores), which no CI run of a quarter
# of an hour can hold. It takes the Linux programs it runs (the help pages' tool, the Linux side
# of the clipboard flow) from build/.
if [ "${TRAMOLINE_WINDOWS:-0}" = 1 ]; then
  TRAMOLINE_HOST_BUILD=build bash scripts/windows.sh
fi
