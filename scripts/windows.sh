#!/usr/bin/env bash
# Cross-builds Tramoline for 64-bit Windows on Debian 12 and tests it under Wine.
#
#   bash scripts/windows.sh
#
# 1. Installs the MinGW-w64 cross compilers, Wine and the tools with apt-get (adding a deb-src
#    entry for the Debian archive when none is there).
# 2. Fetches the qt6-base and libjpeg-turbo source packages and cross-builds libjpeg and Qt's
#    base module (Core, Gui, Widgets, Test, the platform plugins, the JPEG plugin) with the
#    host's Qt tools. Both are cached under ~/.cache/tramoline/, keyed by version and options:
#    only a machine's first run builds them.
# 3. Cross-builds Tramoline and its core and app tests in build-windows/, lays out
#    tramoline-windows/ (program, DLLs, platform plugin, Qt's French texts, examples, read-me)
#    and zips it.
# 4. Runs the tests under Wine (offscreen platform, a throwaway prefix), printing CTest's
#    summary, then tests/windows/clipboard_flow.sh on Xvfb: the program's main window under
#    Wine, and the clipboard output of the Windows build against the Linux one. It fails when
#    either fails.
#
# TRAMOLINE_WIN_JOBS sets the parallel jobs of the Qt build (default: the cores, at most 8);
# the Qt build runs under nice so that it shares a machine politely. TRAMOLINE_HOST_BUILD names
# a configured Linux build to take the Linux programs from (see below).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

triple=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tramoline
build=$root/build-windows
dist=$root/tramoline-windows
cores=$(nproc)
jobs=${TRAMOLINE_WIN_JOBS:-$(( cores < 8 ? cores : 8 ))}
test_jobs=$(( cores < 6 ? cores : 6 ))
script_start=$SECONDS

say() { printf '\n== %s (%ds)\n' "$*" $(( SECONDS - script_start )); }

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
apt_opts=(-q -o DPkg::Lock::Timeout=900)

# ---------------------------------------------------------------- packages
say "Debian packages"
pkgs=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
      mingw-w64-x86-64-dev wine64 wine dpkg-dev cmake ninja-build nasm zip fonts-dejavu-core
      qt6-base-dev qt6-base-dev-tools libjpeg-dev g++ xvfb xauth xclip x11-utils imagemagick
      qt6-translations-l10n)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# The source packages need a deb-src entry for the archive the machine already uses.
have_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}
updated=no
if ! have_src; then
  added=()
  deb822=$(mktemp)
  oneline=$(mktemp)
  # Debian's own entries, deb turned into deb-src: deb822 stanzas, then one-line entries.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS= -v ORS='\n\n' '
      /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*\/debian(-security)?\/?([[:space:]]|$)/ {
        gsub(/(^|\n)#[^\n]*/, ""); sub(/^\n/, "")
        sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$deb822"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -nE 's#^[[:space:]]*deb[[:space:]]+(.*/debian(-security)?/?[[:space:]].*)#deb-src \1#p' "$f" \
      >>"$oneline"
  done
  if [ -s "$deb822" ]; then
    "${sudo_cmd[@]}" install -m 644 "$deb822" /etc/apt/sources.list.d/tramoline-deb-src.sources
    added+=(/etc/apt/sources.list.d/tramoline-deb-src.sources)
  fi
  if [ -s "$oneline" ]; then
    "${sudo_cmd[@]}" install -m 644 "$oneline" /etc/apt/sources.list.d/tramoline-deb-src.list
    added+=(/etc/apt/sources.list.d/tramoline-deb-src.list)
  fi
  rm -f "$deb822" "$oneline"
  if [ ${#added[@]} -eq 0 ]; then
    echo "windows.sh: no Debian archive found in /etc/apt to add a deb-src entry for" >&2
    exit 1
  fi
  echo "added ${added[*]}"
  "${sudo_cmd[@]}" apt-get update "${apt_opts[@]}"
  updated=yes
fi
# A deb-src entry whose lists were never fetched knows no source package yet.
if [ ${#missing[@]} -gt 0 ] || [ -z "$(apt-cache showsrc qt6-base 2>/dev/null | head -1)" ]; then
  [ "$updated" = yes ] || "${sudo_cmd[@]}" apt-get update "${apt_opts[@]}"
  if [ ${#missing[@]} -gt 0 ]; then
    "${sudo_cmd[@]}" apt-get install -y "${apt_opts[@]}" --no-install-recommends "${missing[@]}"
  fi
fi

# ---------------------------------------------------------------- sources
# The same Qt version as the host's tools (moc, rcc, uic run on the host).
qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_deb_version%%+*}
qt_version=${qt_version%%-*}
jpeg_deb_version=$(apt-cache showsrc libjpeg-turbo | sed -n 's/^Version: //p' | sort -V | tail -1)
srcdir=$cache/src
mkdir -p "$srcdir"

fetch_source() {  # name version -> prints the unpacked folder
  local name=$1 version=$2 upstream dir
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir=$srcdir/$name-$upstream
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    (cd "$srcdir" && apt-get source -q "$name=$version" >&2)
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# ---------------------------------------------------------------- Qt and libjpeg
gcc_version=$($triple-g++-posix -dumpversion)
qt_opts=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON
  -DFEATURE_concurrent=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_sessionmanager=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  # Debian's source has no wintab; OpenGL needs both switches.
  -DFEATURE_tabletevent=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF
  # Qt's JPEG plugin, on our libjpeg: the tests write JPEG pictures with QImage.
  -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF -DFEATURE_pkg_config=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
)
jpeg_opts=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF
           -DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm)
key() { { printf '%s\n' "$@"; cat "$toolchain"; echo "gcc $gcc_version"; } | sha256sum | cut -c1-12; }
jpeg_upstream=${jpeg_deb_version#*:}
jpeg_prefix=$cache/libjpeg-turbo-${jpeg_upstream%-*}-mingw64-$(key "$jpeg_deb_version" "${jpeg_opts[@]}")
qt_prefix=$cache/qt-$qt_version-mingw64-$(key "$qt_deb_version" "${qt_opts[@]}" "$jpeg_prefix")

# Builds a CMake project into a cached prefix; the stamp marks a finished install.
build_cached() {  # name source prefix options...
  local name=$1 src=$2 prefix=$3 t0=$SECONDS
  shift 3
  if [ -f "$prefix/.complete" ]; then
    echo "$name: cached in $prefix"
    return
  fi
  local work=$cache/build/$(basename "$prefix")
  rm -rf "$work" "$prefix"
  nice -n 10 cmake -S "$src" -B "$work" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$cache/build/$name-configure.log" 2>&1 ||
    { tail -40 "$cache/build/$name-configure.log"; exit 1; }
  nice -n 10 cmake --build "$work" -j "$jobs" >"$cache/build/$name-build.log" 2>&1 ||
    { tail -40 "$cache/build/$name-build.log"; exit 1; }
  cmake --install "$work" >"$cache/build/$name-install.log" 2>&1 ||
    { tail -40 "$cache/build/$name-install.log"; exit 1; }
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$name: built in $(( SECONDS - t0 ))s with -j$jobs into $prefix"
}

mkdir -p "$cache/build"
if [ ! -f "$jpeg_prefix/.complete" ]; then
  say "libjpeg-turbo $jpeg_deb_version for Windows"
  build_cached libjpeg "$(fetch_source libjpeg-turbo "$jpeg_deb_version")" "$jpeg_prefix" \
    "${jpeg_opts[@]}"
fi
if [ ! -f "$qt_prefix/.complete" ]; then
  say "Qt $qt_deb_version base module for Windows (cold build)"
  build_cached qtbase "$(fetch_source qt6-base "$qt_deb_version")" "$qt_prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_PREFIX_PATH="$jpeg_prefix" "${qt_opts[@]}"
fi
# Qt's own French texts (message box buttons, file dialogs) come from the host's Qt of the same
# version: a .qm file is the same on every system.
mkdir -p "$qt_prefix/translations"
cp /usr/share/qt6/translations/qtbase_fr.qm "$qt_prefix/translations/"
echo "Qt: $qt_prefix"
echo "libjpeg: $jpeg_prefix"

# ---------------------------------------------------------------- Tramoline
say "Tramoline for Windows"
mkdir -p "$build"
# Another Qt or libjpeg build (new options): nothing found with the old one may stay cached.
if [ "$(cat "$build/.prefixes" 2>/dev/null)" != "$qt_prefix;$jpeg_prefix" ]; then
  rm -f "$build/CMakeCache.txt"
  echo "$qt_prefix;$jpeg_prefix" >"$build/.prefixes"
fi
t0=$SECONDS
# Two programs of the Linux build run here: the tool that draws the help pages at build time
# (with the fonts the Linux build draws them with), and the Linux side of the clipboard flow.
# TRAMOLINE_HOST_BUILD names a configured Linux build to take them from (scripts/test.sh gives
# its own); otherwise build-windows/host is made.
host=${TRAMOLINE_HOST_BUILD:-$build/host}
if [ -z "${TRAMOLINE_HOST_BUILD:-}" ]; then
  cmake -S "$root" -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    -DTRAMOLINE_BENCH=OFF >"$build/host-configure.log" 2>&1 ||
    { tail -40 "$build/host-configure.log"; exit 1; }
fi
host=$(realpath "$host")
cmake --build "$host" -j "$test_jobs" --target tramoline_help_pages tramoline_clipboard_flow \
  >"$build/host-build.log" 2>&1 || { tail -40 "$build/host-build.log"; exit 1; }
echo "Linux programs built in $(( SECONDS - t0 ))s in $host"
fonts=/usr/share/fonts/truetype/dejavu
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$qt_prefix;$jpeg_prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTRAMOLINE_HOST_HELP_PAGES="$host/tramoline_help_pages" \
  -DTRAMOLINE_FONT_REGULAR=$fonts/DejaVuSans.ttf -DTRAMOLINE_FONT_BOLD=$fonts/DejaVuSans-Bold.ttf \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DTRAMOLINE_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { tail -40 "$build/configure.log"; exit 1; }
cmake --build "$build" -j "$test_jobs"
echo "program and tests built in $(( SECONDS - t0 ))s"

# ---------------------------------------------------------------- layout and zip
say "tramoline-windows/"
gcc_dir=$(dirname "$($triple-gcc-posix -print-libgcc-file-name)")
dll_dirs=("$qt_prefix/bin" "$jpeg_prefix/bin" "$gcc_dir" "/usr/$triple/lib")
rm -rf "$dist" "$dist.zip"
mkdir -p "$dist/platforms"
cp "$build/tramoline.exe" "$dist/"
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$dist/platforms/"
# The DLLs the program and the plugin load, found by walking their imports. Windows' own DLLs
# are in none of our folders and stay out; Wine has each of them, so a DLL that neither has
# is missing.
wine_dlls=$(dpkg -L libwine 2>/dev/null | grep -m1 -o '.*/x86_64-windows' || true)
unresolved=()
declare -A seen=()
queue=("$dist/tramoline.exe" "$dist/platforms/qwindows.dll")
while [ ${#queue[@]} -gt 0 ]; do
  bin=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    lower=${dll,,}
    [ -n "${seen[$lower]:-}" ] && continue
    seen[$lower]=1
    found=""
    for d in "${dll_dirs[@]}"; do
      found=$(find "$d" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
      if [ -n "$found" ]; then
        cp "$found" "$dist/"
        queue+=("$found")
        break
      fi
    done
    # api-ms-win-* and ext-ms-* are API set names that the loader maps to system DLLs.
    if [ -z "$found" ] && [ -n "$wine_dlls" ] && [[ ! $lower =~ ^(api|ext)-ms- ]] &&
       [ -z "$(find "$wine_dlls" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
      unresolved+=("$dll (imported by $(basename "$bin"))")
    fi
  done < <($triple-objdump -p "$bin" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
if [ ${#unresolved[@]} -gt 0 ]; then
  printf 'windows.sh: no DLL to ship for %s\n' "${unresolved[@]}" >&2
  exit 1
fi
$triple-strip --strip-unneeded "$dist"/*.exe "$dist"/*.dll "$dist"/platforms/*.dll
cp -r "$root/examples" "$dist/examples"
# The object texts as PTE puts them on the clipboard, and as older Notepads show them: CR LF.
find "$dist/examples" -name '*.txt' -exec sed -i 's/\r*$/\r/' {} +
# Notepad and PTE users read CR LF.
sed 's/$/\r/' "$root/packaging/windows/README.txt" >"$dist/README.txt"
# Qt's French texts: with Qt6Core.dll beside the program, Qt takes the program's folder as its
# prefix and finds them in translations/.
mkdir -p "$dist/translations"
cp "$qt_prefix/translations/qtbase_fr.qm" "$dist/translations/"
(cd "$(dirname "$dist")" && rm -f tramoline-windows.zip && zip -qr -9 tramoline-windows.zip tramoline-windows)
ls "$dist" "$dist/platforms"
echo "zip: $dist.zip ($(du -h "$dist.zip" | cut -f1))"

# ---------------------------------------------------------------- tests under Wine
say "core and app tests under Wine"
export WINEPREFIX
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/tramoline-wine.XXXXXX")
wineserver=/usr/lib/wine/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver)
cleanup() { "$wineserver" -k 2>/dev/null || true; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
# Headless: this prefix's Wine server never sees a display.
unset DISPLAY WAYLAND_DISPLAY
export TRAMOLINE_WINE_DLL_DIRS
TRAMOLINE_WINE_DLL_DIRS=$(IFS=:; echo "${dll_dirs[*]}")
WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
"$wineserver" -w
# The offscreen platform on Windows reads its fonts from one folder: DejaVu Sans alone, the face
# the Linux runs get from fontconfig, so that text is drawn alike.
mkdir -p "$build/offscreen-fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf \
  "$build/offscreen-fonts/"
export QT_QPA_FONTDIR=$build/offscreen-fonts
status=0
ctest --test-dir "$build" -j "$test_jobs" --output-on-failure || status=$?
"$wineserver" -k 2>/dev/null || true

# ---------------------------------------------------------------- on a display
say "the program under Wine on Xvfb, and the clipboard against the Linux program"
flow_status=0
bash "$root/tests/windows/clipboard_flow.sh" "$host/tests/windows/tramoline_clipboard_flow" \
  "$build/tests/windows/tramoline_clipboard_flow.exe" "$dist" "$TRAMOLINE_WINE_DLL_DIRS" \
  "$build/shots" || flow_status=$?
echo "screenshots and outputs: $build/shots"
echo "windows.sh: done in $(( SECONDS - script_start ))s"
[ $status -ne 0 ] && exit $status
exit $flow_status
