#!/usr/bin/env bash
# The Windows build, cross-compiled and tested under Wine, whenever the Windows dependency cache
# is complete (scripts/windows/build-deps.sh --check): the programs, the zip and the installer
# (scripts/windows/build.sh), then every suite and the packages under Wine
# (scripts/windows/test.sh) and scan marking (scripts/windows/test-scan-marking.sh). WINDOWS=1
# builds the cache first when it is missing (about ten minutes at eight jobs). Otherwise one line
# says it was skipped.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
here="$root/scripts/windows"
# shellcheck source=../windows/folders.sh
. "$here/folders.sh"

if [ "${WINDOWS:-}" = 1 ]; then
  "$here/build-deps.sh"
elif [ ! -d "$cache/stamps" ] || ! "$here/build-deps.sh" --check; then
  echo "windows: skipped (no complete Windows dependency cache in $cache; WINDOWS=1 builds it and tests the Windows version under Wine)"
  exit 0
fi
start=$SECONDS
"$here/build.sh"
echo "windows: built in $((SECONDS - start)) s"
"$here/test.sh"
"$here/test-scan-marking.sh"
echo "windows: built and tested under Wine in $((SECONDS - start)) s"
