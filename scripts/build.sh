#!/usr/bin/env bash
# Configures and builds with a preset of CMakePresets.json: `release` (into build/) unless $PRESET
# names another (`dev`, `asan`). $BUILD_DIR builds into another folder; extra arguments go on to
# CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
preset="${PRESET:-release}"
if [ -n "${BUILD_DIR:-}" ]; then
  cmake --preset "$preset" -B "$BUILD_DIR" "$@" >/dev/null
  cmake --build "$BUILD_DIR" -j "$(nproc)"
else
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$(nproc)"
fi
