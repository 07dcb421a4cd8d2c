#!/usr/bin/env bash
# The project's own test scans: coded class sets of 口算, 竖式 and 有余数的除法 presets, every answer
# box written by hand from the held-out digits, each page "printed and scanned" as a copier
# would, written as JPEG pages with their truth (truth.csv: page,code,number,written,expected)
# and their gradebook into FOLDER; then marked, and the accuracy and time per page printed.
# Usage: scripts/make-test-scans.sh [FOLDER [PAGES [SEED]]] (default: $TMPDIR/math-practice-test-scans, 24, 2026).
set -euo pipefail
cd "$(dirname "$0")/.."
folder="${1:-${TMPDIR:-/tmp}/math-practice-test-scans}"
pages="${2:-24}"
seed="${3:-2026}"
program=build/bin/scan_accuracy_bench
if [ ! -x "$program" ]; then
  cmake --preset release >/dev/null
  cmake --build build --target scan_accuracy_bench
fi
"$program" "$folder" "$pages" "$seed"
