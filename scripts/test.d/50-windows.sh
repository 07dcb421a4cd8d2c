#!/usr/bin/env bash
# The Windows build, cross-compiled and tested under Wine, when asked for with WINDOWS=1: it
# builds the dependency cache when missing (scripts/windows/build-deps.sh, about ten minutes at
# eight jobs), the programs, the zip and the installer, then runs scripts/windows/test.sh and
# scripts/windows/test-scan-marking.sh.
# Otherwise one line says it was skipped: the Wine runs of the suites are too slow, and one of
# them has hung, for every run of the tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

if [ "${WINDOWS:-}" != 1 ]; then
  echo "windows: skipped (WINDOWS=1 builds the Windows version and tests it under Wine)"
  exit 0
fi
"$root/scripts/windows/build-deps.sh"
"$root/scripts/windows/build.sh"
"$root/scripts/windows/test.sh"
"$root/scripts/windows/test-scan-marking.sh"
