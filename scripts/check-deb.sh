#!/usr/bin/env bash
# Makes the .deb with cpack, installs it with apt-get as on a fresh machine, and starts Tramoline
# the way the desktop menu does (the Exec line of the installed menu entry) on an Xvfb screen
# until its main window shows; then closes it. Any fault stops the run with a message and a
# non-zero exit. A package that was not installed before the run is removed again at its end.
#   check-deb.sh [build folder]     (default: build)
set -euo pipefail

self=$(realpath "$0")
fail() {
  echo "check-deb: FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null 2>&1 || fail "$1 not found: install the Debian package $2 (bash scripts/install-deps.sh)"
}
# The main window's title, French or English (the settings file chooses).
title_pattern='"[[:space:]]*(Courbe de B.{1,2}zier pour objet PTE|Bezier curve for PTE object)"'

# On the Xvfb screen: <Exec line> <scratch folder>
on_xvfb() {
  local exec_line=$1 scratch=$2
  [ -n "${DISPLAY-}" ] || fail "xvfb-run gave no DISPLAY"
  xwininfo -root >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"
  # A home of its own: no settings of this machine's user are read or written.
  export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_RUNTIME_DIR=$scratch/runtime
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
  unset QT_PLUGIN_PATH LD_LIBRARY_PATH

  local cmd
  read -r -a cmd <<<"$exec_line"
  "${cmd[@]}" >"$scratch/tramoline.log" 2>&1 &
  local pid=$! line="" status=0 i
  for i in $(seq 60); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" || status=$?
      cat "$scratch/tramoline.log" >&2
      fail "'$exec_line' ended (exit $status) before its main window showed"
    fi
    line=$(xwininfo -root -tree | grep -a -E "$title_pattern" | head -n 1 || true)
    [ -n "$line" ] && break
    sleep 0.5
  done
  if [ -z "$line" ]; then
    xwininfo -root -tree >&2 || true
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    cat "$scratch/tramoline.log" >&2
    fail "no window titled like the main window after 30 s"
  fi
  local id info width height
  id=$(awk '{print $1}' <<<"$line")
  info=$(xwininfo -id "$id")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  grep -q 'Map State: IsViewable' <<<"$info" || fail "the main window $id is not shown: $info"
  # Maximised on a 1920 x 1080 screen, the main window has at least the 1280 x 900 its layout
  # is made for (a smaller screen scrolls its client area).
  [ "$width" -ge 1280 ] && [ "$height" -ge 900 ] || fail "the main window is $width x $height"
  echo "check-deb: main window shown: $line"
  command -v import >/dev/null 2>&1 && import -window root "$scratch/screen.png" 2>/dev/null || true
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

if [ "${1-}" = --on-xvfb ]; then
  shift
  on_xvfb "$@"
  exit 0
fi

cd "$(dirname "$self")/.."
build=$(realpath "${1:-build}")
need cpack cmake
need dpkg-deb dpkg
need apt-get apt
need readelf binutils
need ldd libc-bin
need flock util-linux
need xvfb-run xvfb
need Xvfb xvfb
need xauth xauth
need xwininfo x11-utils
[ -f "$build/CPackConfig.cmake" ] || fail "no CPack configuration in $build: configure and build it first"

scratch=$(mktemp -d)
chmod 755 "$scratch"  # apt's download user reads the .deb from here
installed_here=0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
cleanup() {
  if [ "$installed_here" = 1 ]; then
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q \
      -o DPkg::Lock::Timeout=600 tramoline >"$scratch/remove.log" 2>&1 ||
      { cat "$scratch/remove.log" >&2; echo "check-deb: could not remove tramoline again" >&2; }
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# 1. The package.
rm -f "$build"/tramoline_*.deb
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$build"/tramoline_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tramoline_*.deb in $build"
deb=${debs[0]}
cp "$deb" "$scratch/"
deb_copy=$scratch/$(basename "$deb")
[ "$(dpkg-deb -f "$deb" Package)" = tramoline ] || fail "the package is named '$(dpkg-deb -f "$deb" Package)'"
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "check-deb: $(basename "$deb"), Depends: $depends"

# 2. Every library the program links, and the X11 platform plugin Qt loads, come from a package
#    the .deb depends on.
declared=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF {print $1}')
dpkg-deb -x "$deb" "$scratch/root"
program=$scratch/root/usr/bin/tramoline
[ -x "$program" ] || fail "the package has no usr/bin/tramoline"
package_of() {  # <file> -> the Debian package that owns it (merged /usr tried both ways)
  local f=$1 p owner
  for p in "$f" "$(realpath "$f")" "${f#/usr}" "/usr${f}"; do
    owner=$(dpkg-query -S "$p" 2>/dev/null | head -n 1 | cut -d: -f1 || true)
    [ -n "$owner" ] && echo "$owner" && return 0
  done
  return 1
}
ldd_out=$(ldd "$program")
for lib in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path=$(awk -v l="$lib" '$1 == l && $2 == "=>" {print $3}' <<<"$ldd_out")
  # The dynamic loader itself is listed by ldd under its full path, without "=>".
  [ -n "$path" ] || path=$(awk -v l="/$lib" 'substr($1, length($1) - length(l) + 1) == l {print $1}' <<<"$ldd_out")
  [ -n "$path" ] && [ "$path" != "not" ] || fail "$lib, linked by the program, is not found on this machine"
  pkg=$(package_of "$path") || fail "no Debian package owns $path ($lib)"
  grep -qx "$pkg" <<<"$declared" || fail "the program links $lib from $pkg, which Depends does not name"
done
xcb_plugin=$(dpkg-query -S '*/platforms/libqxcb.so' 2>/dev/null | head -n 1 | cut -d: -f1 || true)
[ -n "$xcb_plugin" ] || fail "Qt's xcb platform plugin is not installed here (qt6-qpa-plugins)"
grep -qx "$xcb_plugin" <<<"$declared" || fail "Depends does not name $xcb_plugin, which brings Qt's xcb platform plugin"

# 3. Installing it as a fresh machine would, one run at a time on this machine.
exec 9>/tmp/tramoline-check-deb.lock
flock 9
if dpkg-query -W -f='${Status}' tramoline 2>/dev/null | grep -q "install ok installed"; then
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q \
    -o DPkg::Lock::Timeout=600 tramoline >"$scratch/remove.log" 2>&1 ||
    { cat "$scratch/remove.log" >&2; fail "could not remove the tramoline installed before"; }
fi
installed_here=1
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  -o DPkg::Lock::Timeout=600 "$deb_copy" >"$scratch/apt.log" 2>&1 ||
  { cat "$scratch/apt.log" >&2; fail "apt-get install $(basename "$deb") failed"; }
[ "$(dpkg-query -W -f='${Status} ${Version}' tramoline)" = "install ok installed $version" ] ||
  fail "after apt-get install, dpkg says: $(dpkg-query -W -f='${Status} ${Version}' tramoline 2>&1)"
desktop=/usr/share/applications/tramoline.desktop
[ -f "$desktop" ] || fail "$desktop is not installed"
for f in /usr/bin/tramoline /usr/share/icons/hicolor/scalable/apps/tramoline.svg \
         /usr/share/icons/hicolor/48x48/apps/tramoline.png; do
  [ -f "$f" ] || fail "$f is not installed"
done

# 4. Started from the menu entry, on its own Xvfb screen.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1 | sed -E 's/ ?%[fFuUdDnNickvm]//g')
[ -n "$exec_line" ] || fail "$desktop has no Exec line"
[ "$(command -v "${exec_line%% *}")" = /usr/bin/tramoline ] ||
  fail "the Exec line '$exec_line' does not start /usr/bin/tramoline"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$self" --on-xvfb "$exec_line" "$scratch" ||
  fail "tramoline, installed from $(basename "$deb"), did not show its main window"
[ -f "$scratch/screen.png" ] && cp "$scratch/screen.png" "$build/check-deb-screen.png"
echo "check-deb: $(basename "$deb") installs with apt-get and tramoline starts from its menu entry"
