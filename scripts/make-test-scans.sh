#!/usr/bin/env bash
# The project's own test scans: coded class sets of 口算 (with blanks), 竖式, 有余数的除法 (商 and
# 余数 on their lines), decimal and unit presets, every answer written by hand, half from the
# held-out digits and half as pen strokes, each page "printed and scanned" as a copier would,
# written as JPEG pages with their truth (truth.csv: page,code,number,written,expected,hand,preset)
# and their gradebook into FOLDER; then marked, and the accuracy of each hand and of all, and
# the time per page printed.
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
