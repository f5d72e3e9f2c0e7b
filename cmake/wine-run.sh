#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine the way CTest runs a Linux one.
# Wine hands no QT_* variable to the program, only WINE-prefixed ones with the prefix dropped,
# so the QT_* variables are passed that way (a font folder as a Windows path). DLLs are looked
# up in TRAMOLINE_WINE_DLL_DIRS (colon-separated Linux folders).
set -euo pipefail
loader=/usr/lib/wine/wine64
[ -x "$loader" ] || loader=$(command -v wine64 || command -v wine)
for name in $(compgen -e); do
  case "$name" in
    QT_QPA_FONTDIR) export "WINE$name=Z:$(printf '%s' "$QT_QPA_FONTDIR" | tr / '\\')" ;;
    QT_*) export "WINE$name=${!name}" ;;
  esac
done
# Qt Test writes to the debugger channel unless told otherwise.
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompt in a fresh prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ -n "${TRAMOLINE_WINE_DLL_DIRS:-}" ]; then
  winepath=""
  IFS=: read -r -a dirs <<<"$TRAMOLINE_WINE_DLL_DIRS"
  for d in "${dirs[@]}"; do winepath+="${winepath:+;}Z:${d//\//\\}"; done
  export WINEPATH="$winepath"
fi
exec "$loader" "$@"
