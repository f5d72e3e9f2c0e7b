#!/usr/bin/env bash
# Installs the Debian 12 packages Tramoline needs to build, run and test. Skips what is present.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libqt6svg6
      libgl-dev libjpeg-dev libbenchmark-dev xvfb xauth xclip x11-utils imagemagick
      fonts-dejavu-core libxkbcommon-x11-0 libxcb-cursor0 libxcb-icccm4 libxcb-image0
      libxcb-keysyms1 libxcb-randr0 libxcb-render-util0 libxcb-shape0 libxcb-xinerama0
      libxcb-xkb1 time qt6-translations-l10n)
pkgs+=(desktop-file-utils)  # desktop-file-validate for the install test
pkgs+=(clang libclang-rt-14-dev)  # libFuzzer and the sanitizers for scripts/fuzz.sh
pkgs+=(lld)  # the faster linker the build takes when it is there
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
