#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (in build-fuzz/, with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each one on its seed corpus:
#
#   bash scripts/fuzz.sh          12 s per target, a minute in all (scripts/test.sh runs it)
#   bash scripts/fuzz.sh --long   10^7 executions per target, shared by FUZZ_WORKERS processes
#                                 (default: 4, or fewer when the machine has fewer cores)
#
# Target names after the mode run only those. FUZZ_BUILD=<folder> takes the fuzzers of a build
# already configured with TRAMOLINE_FUZZ (scripts/test.sh: its sanitizer build) instead.
#
# A broken invariant, a crash, a sanitizer report, an input that takes more than 10 s or more
# than 2 GB fails the run. The input is left in <build>/findings/<target>/ (crash-*, timeout-*,
# oom-*); once the fault is fixed it goes to fuzz/regressions/<target>/, which the tests
# fuzz.<target> replay in every build. The corpus grown by earlier runs is kept in
# <build>/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

all=(object_text curve_file settings_file number_text jpeg_reader)
usage="usage: bash scripts/fuzz.sh [--long] [target...]   (targets: ${all[*]})"
mode=short
if [ "${1:-}" = --long ]; then
  mode=long
  shift
fi
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")
for t in "${targets[@]}"; do
  [[ " ${all[*]} " == *" $t "* ]] || { echo "$usage" >&2; exit 2; }
done
short_seconds=12
long_runs=10000000
jobs=$(nproc)
workers=${FUZZ_WORKERS:-$(( jobs < 4 ? jobs : 4 ))}

build=${FUZZ_BUILD:-}
if [ -z "$build" ]; then
  build=build-fuzz
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DTRAMOLINE_FUZZ=ON -DBUILD_TESTING=OFF \
        -DTRAMOLINE_BENCH=OFF > build-fuzz.configure.log 2>&1 ||
    { cat build-fuzz.configure.log >&2; exit 1; }
  rm -f build-fuzz.configure.log
fi
cmake --build "$build" --target fuzz_all -j "$(( jobs < 6 ? jobs : 6 ))"

root=$PWD
failed=()
for t in "${targets[@]}"; do
  bin=$root/$build/fuzz/fuzz_$t
  findings=$root/$build/findings/$t
  corpus=$root/$build/corpus/$t
  mkdir -p "$findings" "$corpus"
  common=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/"
          "$corpus" "$root/fuzz/corpus/$t" "$root/fuzz/regressions/$t")
  echo "== fuzz_$t ($mode)"
  log=$findings/$mode.log
  if [ "$mode" = short ]; then
    (cd "$findings" && "$bin" -max_total_time=$short_seconds "${common[@]}") > "$log" 2>&1 &&
      ok=1 || ok=0
  else
    # Each of the workers runs its share; new inputs go to the shared corpus. libFuzzer copies
    # each worker's log (fuzz-<n>.log) into its own output as the worker ends.
    (cd "$findings" && rm -f fuzz-*.log &&
       "$bin" -jobs="$workers" -workers="$workers" -runs=$(( (long_runs + workers - 1) / workers )) -reload=1 \
              "${common[@]}") > "$log" 2>&1 && ok=1 || ok=0
  fi
  # The closing figures: executions, and the coverage reached (edges and features), the
  # highest any worker reached; a run that stopped at a fault may have no closing line.
  grep -E '^stat::number_of_executed_units' "$log" |
    awk '{ n += $2 } END { printf "  executions: %d\n", n }' || true
  { grep -E $'\t(DONE|INITED|NEW|REDUCE|pulse) .*cov: ' "$log" || true; } |
    sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/' |
    awk '$1 > c { c = $1 } $2 > f { f = $2 } END { if (c) printf "  cov: %d ft: %d\n", c, f }'
  if [ $ok -ne 1 ] || grep -qE 'ERROR: (libFuzzer|AddressSanitizer)|runtime error:|invariant broken' "$log"; then
    failed+=("$t")
    grep -E 'invariant broken|runtime error:|ERROR:|SUMMARY:|Test unit written' "$log" | head -n 10 >&2
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/findings/)" >&2
  exit 1
fi
echo "fuzzing: no crash, no sanitizer report, no broken invariant"
