#!/usr/bin/env bash
# Start-up time of the window program: from process start until its event loop runs, font
# search included. Each run starts the program with MATH_PRACTICE_EXIT_AFTER_START=1, which
# closes the window from a zero-timer, i.e. as soon as the event loop handles its first event;
# the wall time of the whole process (loading, start-up, the first loop turn and the exit) is
# measured, so the figures are an upper bound of the start-up itself.
#
# Usage: startup_time.sh [math-practice] [runs]
#   Without a display it starts one Xvfb server (xvfb-run) for all runs. QT_QPA_PLATFORM is
#   respected, e.g. QT_QPA_PLATFORM=offscreen to leave the X server out.
# Target: median under 300 ms.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="$(realpath "${1:-$root/build/bin/math-practice}")"
runs="${2:-20}"

if [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != "offscreen" ] && [ -z "${MP_BENCH_INSIDE_XVFB:-}" ]; then
  exec env MP_BENCH_INSIDE_XVFB=1 xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$program" "$runs"
fi

# Run where the icon is, as scripts/run.sh does.
cd "$(dirname "$program")"
export MATH_PRACTICE_EXIT_AFTER_START=1

"$program" >/dev/null 2>&1  # warm the file cache once
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1
  end=$(date +%s%N)
  times+=($(((end - start) / 1000000)))
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
echo "math-practice start-up until the event loop runs (${QT_QPA_PLATFORM:-xcb}, $runs runs):"
echo "  min ${sorted[0]} ms, median ${median} ms, max ${sorted[$((runs - 1))]} ms (target < 300 ms)"
[ "$median" -lt 300 ]
