#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop finds there.
#   check_install.sh <build folder> <source folder>
# Every fault is reported; the run fails if there is one. Missing tools fail it too.
set -euo pipefail

build=$(cd "$1" && pwd)
src=$(cd "$2" && pwd)
sizes=(16 22 24 32 48 64 128 256)

fail() {
  echo "install: FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null 2>&1 || fail "$1 not found: install the Debian package $2 (bash scripts/install-deps.sh)"
}
need cmake cmake
need desktop-file-validate desktop-file-utils
need readelf binutils
need od coreutils

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/usr
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log" >&2; fail "cmake --install $build --prefix $prefix failed"; }

faults=0
fault() {
  echo "install: $*" >&2
  faults=$((faults + 1))
}
same_as_source() {  # <installed file> <source file>
  if [ ! -f "$1" ]; then
    fault "missing ${1#"$tmp"/}"
  elif ! cmp -s "$1" "$2"; then
    fault "${1#"$tmp"/} differs from ${2#"$src"/}"
  fi
}
# Prints "<width> <height> <bit depth> <colour type>" of a PNG, or nothing if it is no PNG.
png_header() {
  local b
  read -r -a b < <(od -An -v -tu1 -N26 "$1" | tr -s ' \n' '  ')
  [ "${#b[@]}" -eq 26 ] || return 0
  [ "${b[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || return 0
  [ "${b[*]:12:4}" = "73 72 68 82" ] || return 0  # IHDR
  echo "$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19])) $(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23])) ${b[24]} ${b[25]}"
}

# The program.
program=$prefix/bin/tramoline
if [ ! -x "$program" ]; then
  fault "missing or not executable: usr/bin/tramoline"
else
  [ "$(od -An -c -N4 "$program" | tr -d ' ')" = '177ELF' ] || fault "usr/bin/tramoline is not an ELF program"
  # An installed program must not look for libraries in the build tree.
  if readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' | grep -qF "$build"; then
    fault "usr/bin/tramoline keeps the build folder in its library path: $(readelf -d "$program" | grep -E 'RPATH|RUNPATH')"
  fi
fi

# The menu entry.
desktop=$prefix/share/applications/tramoline.desktop
same_as_source "$desktop" "$src/packaging/linux/tramoline.desktop"
if [ -f "$desktop" ]; then
  out=$(desktop-file-validate "$desktop" 2>&1) || fault "desktop-file-validate failed"
  [ -z "$out" ] || fault "desktop-file-validate is not clean: $out"
  key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
  exec_cmd=$(key Exec)
  exec_cmd=${exec_cmd%% *}
  [ "$exec_cmd" = tramoline ] || [ "$exec_cmd" = "$program" ] ||
    fault "Exec= starts '$exec_cmd', not the installed program"
  [ "$(key Icon)" = tramoline ] || fault "Icon= is '$(key Icon)', not the installed icon tramoline"
  [ "$(key Type)" = Application ] || fault "Type= is '$(key Type)', not Application"
  [ "$(key Terminal)" = false ] || fault "Terminal= is '$(key Terminal)', not false"
fi

# The icon: the SVG as it is in the sources, and a PNG of the right size at every size.
icons=$prefix/share/icons/hicolor
same_as_source "$icons/scalable/apps/tramoline.svg" "$src/packaging/linux/tramoline.svg"
for n in "${sizes[@]}"; do
  png=$icons/${n}x${n}/apps/tramoline.png
  if [ ! -f "$png" ]; then
    fault "missing ${png#"$tmp"/}"
    continue
  fi
  header=$(png_header "$png")
  [ "$header" = "$n $n 8 6" ] ||
    fault "${png#"$tmp"/} is '${header:-no PNG}', not an 8-bit RGBA PNG of $n x $n (width height depth type)"
done

# The documentation and the examples it refers to.
doc=$prefix/share/doc/tramoline
same_as_source "$doc/README.md" "$src/README.md"
if [ ! -d "$doc/examples" ]; then
  fault "missing usr/share/doc/tramoline/examples"
elif ! diff -r "$src/examples" "$doc/examples" >"$tmp/examples.diff"; then
  fault "usr/share/doc/tramoline/examples differs from examples/: $(cat "$tmp/examples.diff")"
fi

# Nothing else: no libraries, headers or build files outside bin and share.
stray=$(cd "$prefix" && find . -mindepth 1 \( -type f -o -type l \) | sed 's|^\./||' | grep -v -E '^(bin|share)/' || true)
[ -z "$stray" ] || fault "installed outside bin/ and share/: $stray"

if [ "$faults" -ne 0 ]; then
  echo "--- installed tree:" >&2
  (cd "$tmp" && find usr | sort) >&2
  fail "$faults fault(s) in the installed tree"
fi
echo "install: $(cd "$prefix" && find . -type f | wc -l) files installed into a temporary prefix, all as expected"
