#!/usr/bin/env bash
# The Windows build and its tests under Wine (scripts/windows/): run where the cross-built
# libraries are already in the dependency cache, or with WINDOWS=1, which builds the cache first
# (about ten minutes at 8 jobs). A machine without the cache, as CI's is, skips with one line.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/scripts/windows"
# shellcheck source=../windows/folders.sh
. "$here/folders.sh"

if [ "${WINDOWS:-0}" != 1 ] && { [ ! -d "$prefix/lib/cmake/Qt6" ] ||
  [ ! -f "$prefix/lib/pkgconfig/pangocairo.pc" ]; }; then
  echo "windows: skipped: no Windows dependency cache in $cache (WINDOWS=1 builds it)"
  exit 0
fi
# With the cache present this only builds what a newer tree added to it.
"$here/build-deps.sh"
"$here/build.sh"
"$here/test.sh"
