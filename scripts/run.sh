#!/usr/bin/env bash
# Sets up, builds and starts the window program from the folder that holds its icon.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
PRESET=release "$root/scripts/build.sh"
cd "$root/build/bin"
exec "$root/build/bin/math-practice" "$@"
