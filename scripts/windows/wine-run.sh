#!/usr/bin/env bash
# Runs a Windows program under Wine with the DLLs of the dependency prefix and the MinGW runtime
# on its path; CMake uses it as the emulator of the cross build's tests.
#   scripts/windows/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is <cache>/wine unless WINEPREFIX says otherwise.
set -euo pipefail
cache="${MP_WINDOWS_CACHE:-$HOME/.cache/math-practice-windows}"
prefix="$cache/prefix"
export WINEPREFIX="${WINEPREFIX:-$cache/wine}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine maps / to Z:, so the Unix folders are named through that drive.
runtime=(
  "$prefix/bin"
  "/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-gcc-posix -dumpversion)"
  /usr/x86_64-w64-mingw32/lib
)
winepath=""
for dir in "${runtime[@]}"; do
  winepath+="${winepath:+;}Z:${dir//\//\\}"
done
export WINEPATH="$winepath${WINEPATH:+;$WINEPATH}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # First use: make the prefix quietly (no Mono or Gecko installers).
  WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
fi
exec /usr/lib/wine/wine64 "$@"
