#!/usr/bin/env bash
# Paints resources/photo_fond.jpg again, the default photo under the work area.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/make_default_photo" resources/make_default_photo.cpp -ljpeg
"$tmp/make_default_photo" resources/photo_fond.jpg
