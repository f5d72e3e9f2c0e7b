#!/usr/bin/env bash
# The Windows program under Wine on a real X display (Xvfb, 1920 x 1080), with X's clipboard:
#   1. wine tramoline.exe from tramoline-windows/ shows its main window with its caption;
#   2. xclip puts an example object on the clipboard; clipboard_flow (the same flow built for
#      Linux and for Windows, see clipboard_flow.cpp) acquires it, goes through steps 1 to 6
#      and puts the output object on the clipboard, read back with xclip -o. Wine hands Windows
#      text to X with every CR LF turned into LF, so the Windows program's output is compared
#      twice with the Linux one, byte for byte: as a second Windows program reads it from the
#      clipboard (CF_TEXT, as PTE would), unchanged; and as xclip -o reads it, with the Linux
#      output's CR LF written LF.
#
#   clipboard_flow.sh <Linux clipboard_flow> <Windows clipboard_flow.exe> <tramoline-windows>
#                     <DLL folders, colon-separated> <output folder>
#
# Screenshots of steps 0, 3 and 5 (and 6) of both runs and of tramoline.exe, and both outputs,
# go to the output folder. Ends with "N passed, N failed"; any failed check fails the run.
set -euo pipefail

if [ "${TRAMOLINE_FLOW_ON_XVFB-}" != 1 ]; then
  for tool in xvfb-run xclip xwininfo import; do
    command -v "$tool" >/dev/null || { echo "clipboard_flow: $tool not found" >&2; exit 1; }
  done
  export TRAMOLINE_FLOW_ON_XVFB=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$0" "$@"
fi

[ $# -eq 5 ] || { echo "usage: clipboard_flow.sh LINUX_FLOW WINDOWS_FLOW DIST DLL_DIRS OUT" >&2; exit 2; }
linux_flow=$(realpath "$1")
windows_flow=$(realpath "$2")
dist=$(realpath "$3")
dll_dirs=$4
out=$(realpath -m "$5")
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
export WINEPREFIX=$work/wine
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
loader=/usr/lib/wine/wine64
[ -x "$loader" ] || loader=$(command -v wine64)
cleanup() {
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LC_ALL=C.UTF-8

passed=0
failed=0
check() {  # description, then a command that succeeds when the check holds
  local what=$1
  shift
  if "$@"; then
    echo "PASS: $what"
    passed=$((passed + 1))
  else
    echo "FAIL: $what"
    failed=$((failed + 1))
  fi
}

winpath() { printf 'Z:%s' "${1//\//\\}"; }

# A screenshot of the whole screen; false when it is one flat colour (nothing drawn).
shot() {
  import -window root "$out/$1.png" 2>/dev/null &&
    [ "$(identify -format "%k" "$out/$1.png")" -gt 20 ]
}

# Runs one build of the flow; its steps are shot, its output read with xclip -o.
# run_flow NAME SYNC_ARGUMENT_STYLE COMMAND...   (style: unix or windows)
run_flow() {
  local name=$1 style=$2
  shift 2
  local sync=$work/sync-$name arg
  mkdir -p "$sync"
  arg=$sync
  [ "$style" = windows ] && arg=$(winpath "$sync")
  # The object as PTE puts it on the clipboard: CR LF line ends.
  sed 's/\r*$/\r/' "$dist/examples/comma-decimals.txt" | xclip -selection clipboard -i
  "$@" "$arg" >"$out/$name.log" 2>&1 &
  local pid=$! step waited
  for step in 0 3 5 6; do
    waited=0
    while [ ! -e "$sync/$step.ready" ]; do
      if ! kill -0 "$pid" 2>/dev/null || [ $waited -ge 1200 ]; then
        echo "clipboard_flow: the $name run stopped before step $step:" >&2
        cat "$out/$name.log" >&2
        kill "$pid" 2>/dev/null || true
        return 1
      fi
      sleep 0.1
      waited=$((waited + 1))
    done
    sleep 0.5  # the last paint reaches the X server
    check "$name: screenshot of step $step shows something" shot "$name-step$step"
    if [ $step = 6 ]; then
      xclip -selection clipboard -o >"$out/$name-output.txt" || true
      if [ ${#dump[@]} -gt 0 ]; then
        "${dump[@]}" "$(winpath "$out/$name-clipboard.txt")" >>"$out/$name.log" 2>&1 || true
      fi
    fi
    touch "$sync/$step.go"
  done
  local status=0
  wait "$pid" || status=$?
  cat "$out/$name.log"
  return $status
}

# ---- 1. The shipped program under Wine shows its main window.
"$loader" wineboot --init >/dev/null 2>&1
# Wine has no Tahoma behind Windows' dialog font, and the font it takes instead (the first one it
# knows: DejaVu Math TeX Gyre) is too tall for a line edit's text. DejaVu Sans is what the Linux
# run gets.
for face in "MS Shell Dlg" "MS Shell Dlg 2"; do
  "$loader" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v "$face" /d "DejaVu Sans" /f >/dev/null 2>&1
done
"$wineserver" -w
title_pattern='"[[:space:]]*(Courbe de B.{1,2}zier pour objet PTE|Bezier curve for PTE object)"'
# The settings file goes beside the program: a copy, so the layout stays as shipped.
cp -r "$dist" "$work/dist"
"$loader" "$work/dist/tramoline.exe" >"$out/tramoline.log" 2>&1 &
program=$!
window=""
for _ in $(seq 1 600); do
  window=$(xwininfo -root -tree | grep -a -E "$title_pattern" | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 $program 2>/dev/null || break
  sleep 0.1
done
check "tramoline.exe shows its main window with its caption" test -n "$window"
if [ -n "$window" ]; then
  echo "  $window"
  sleep 2  # drawn
  check "tramoline.exe: screenshot of its start screen shows something" shot tramoline-step0
fi
kill $program 2>/dev/null || true
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true

# ---- 2. The same steps on Linux and under Wine give the same clipboard bytes.
dump=()
check "the Linux flow runs to step 6" run_flow linux unix env QT_QPA_PLATFORM=xcb "$linux_flow"
# The Windows flow needs Qt Test besides the shipped DLLs: found through WINEPATH.
cp "$windows_flow" "$work/dist/"
winepath_value=""
IFS=: read -r -a dirs <<<"$dll_dirs"
for d in "${dirs[@]}"; do winepath_value+="${winepath_value:+;}$(winpath "$d")"; done
windows_exe=$work/dist/$(basename "$windows_flow")
dump=(env WINEPATH="$winepath_value" "$loader" "$windows_exe" --dump-clipboard)
check "the Windows flow runs to step 6 under Wine" \
  run_flow windows windows env WINEPATH="$winepath_value" "$loader" "$windows_exe"

linux_out=$out/linux-output.txt
windows_out=$out/windows-output.txt
check "the Linux output is an object" grep -q '^object Image1:Image' "$linux_out"
check "the Linux output has 41 key points" \
  test "$(grep -c '^  object KeyPoint[0-9]*:KeyPoint' "$linux_out")" = 41
check "the Linux output ends every line with CR LF" \
  test "$(grep -c $'\r$' "$linux_out")" = "$(wc -l <"$linux_out")"
check "the Windows clipboard, read by another Windows program, equals the Linux output byte for byte" \
  cmp "$linux_out" "$out/windows-clipboard.txt"
sed 's/\r$//' "$linux_out" >"$out/linux-output-lf.txt"
check "xclip -o of the Windows output equals the Linux output with CR LF as LF, byte for byte" \
  cmp "$out/linux-output-lf.txt" "$windows_out"
for f in "$linux_out" "$out/windows-clipboard.txt" "$windows_out"; do
  echo "  $(basename "$f"): $(wc -c <"$f" 2>/dev/null || echo no) bytes"
done
echo "clipboard_flow: $passed passed, $failed failed"
[ $failed -eq 0 ]
