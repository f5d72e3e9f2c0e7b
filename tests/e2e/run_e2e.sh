#!/usr/bin/env bash
# Runs one flow of test_e2e on its own Xvfb screen of 1920 x 1080 with the xcb platform.
#   run_e2e.sh [--max-rss-mb N] <test_e2e binary> <test function>...
# With --max-rss-mb the flow runs under /usr/bin/time -v; its peak resident memory is printed and
# the run fails above N MB (not checked while TRAMOLINE_SHOTS asks for pictures, whose screen
# grabs count in the peak). A missing tool or X server fails the run with a message, never skips.
set -euo pipefail

fail() {
  echo "e2e: FAIL: $*" >&2
  exit 1
}

max_rss_mb=""
if [ "${1-}" = --max-rss-mb ]; then
  max_rss_mb=$2
  shift 2
fi
[ $# -ge 1 ] || fail "usage: run_e2e.sh [--max-rss-mb N] <test binary> [test function...]"
binary=$1
shift
[ -x "$binary" ] || fail "test binary $binary not found"

if [ "${TRAMOLINE_E2E_ON_XVFB-}" != 1 ]; then
  need() {
    command -v "$1" >/dev/null 2>&1 ||
      fail "$1 not found: install the Debian package $2 (bash scripts/install-deps.sh)"
  }
  need xvfb-run xvfb
  need Xvfb xvfb
  need xauth xauth
  need xclip xclip
  need xdpyinfo x11-utils
  if [ -n "$max_rss_mb" ] && [ ! -x /usr/bin/time ]; then
    fail "/usr/bin/time not found: install the Debian package time (bash scripts/install-deps.sh)"
  fi
  export TRAMOLINE_E2E_ON_XVFB=1
  # The run on the X server writes here, so that a server that never started is told apart.
  TRAMOLINE_E2E_STARTED=$(mktemp)
  export TRAMOLINE_E2E_STARTED
  trap 'rm -f "$TRAMOLINE_E2E_STARTED"' EXIT
  status=0
  xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
    bash "$0" ${max_rss_mb:+--max-rss-mb "$max_rss_mb"} "$binary" "$@" || status=$?
  if [ "$status" -ne 0 ] && [ ! -s "$TRAMOLINE_E2E_STARTED" ]; then
    fail "xvfb-run could not start Xvfb (exit $status)"
  fi
  exit $status
fi

# On the Xvfb display from here on.
[ -n "${TRAMOLINE_E2E_STARTED-}" ] && echo started >"$TRAMOLINE_E2E_STARTED"
[ -n "${DISPLAY-}" ] || fail "xvfb-run gave no DISPLAY"
xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
dims=$(xdpyinfo | sed -n 's/^ *dimensions: *\([0-9]*x[0-9]*\) pixels.*/\1/p' | head -n 1)
[ "$dims" = 1920x1080 ] || fail "the screen of $DISPLAY is '$dims', not 1920x1080"
export QT_QPA_PLATFORM=xcb
# One Qt pixel per X pixel: XTEST places the pointer in X pixels.
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
unset QT_USE_PHYSICAL_DPI QT_FONT_DPI
runtime_dir=$(mktemp -d)
report=$runtime_dir/time-report
trap 'rm -rf "$runtime_dir"' EXIT
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$runtime_dir}
echo "e2e: $(basename "$binary") $* on $DISPLAY ($dims)"

if [ -z "$max_rss_mb" ]; then
  "$binary" "$@"
  exit
fi

status=0
/usr/bin/time -v -o "$report" "$binary" "$@" || status=$?
rss_kb=$(sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): *\([0-9]*\).*/\1/p' "$report")
[ -n "$rss_kb" ] || fail "no maximum resident set size in the report of /usr/bin/time -v"
echo "e2e: peak resident memory (maximum resident set size): ${rss_kb} kB" \
  "= $((rss_kb / 1024)) MB; limit ${max_rss_mb} MB"
[ "$status" -eq 0 ] || exit "$status"
# The pictures asked for with TRAMOLINE_SHOTS are grabs of the whole screen, which the peak
# then counts too: the limit holds for the flow without them.
if [ -n "${TRAMOLINE_SHOTS-}" ]; then
  echo "e2e: TRAMOLINE_SHOTS is set: the screen grabs count in this peak, the limit is not checked"
  exit 0
fi
[ "$rss_kb" -le $((max_rss_mb * 1024)) ] ||
  fail "peak resident memory ${rss_kb} kB is above ${max_rss_mb} MB"
