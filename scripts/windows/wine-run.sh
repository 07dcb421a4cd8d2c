#!/usr/bin/env bash
# Runs a Windows program under Wine with the DLLs of the dependency prefix and the MinGW runtime
# on its path; CMake uses it as the emulator of the cross build's tests.
#   scripts/windows/wine-run.sh PROGRAM.exe [ARGUMENTS...]
# The Wine prefix is <cache>/wine unless WINEPREFIX says otherwise.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=folders.sh
. "$here/folders.sh"
export WINEPREFIX="${WINEPREFIX:-$cache/wine}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# Wine maps / to Z:, so the Unix folders are named through that drive.
runtime=(
  "$prefix/bin"
  "/usr/lib/gcc/$triple/$($triple-gcc-posix -dumpversion)"
  "/usr/$triple/lib"
)
winepath=""
for dir in "${runtime[@]}"; do
  winepath+="${winepath:+;}Z:${dir//\//\\}"
done
export WINEPATH="$winepath${WINEPATH:+;$WINEPATH}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # First use: make the prefix quietly (no Mono or Gecko installers), without the DLLs above on
  # the path: the 32-bit half of the prefix, which the installer needs, fails with them.
  WINEPATH="" WINEDLLOVERRIDES="mscoree,mshtml=" /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
  /usr/lib/wine/wineserver -w
fi
exec /usr/lib/wine/wine64 "$@"
