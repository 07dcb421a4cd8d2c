#!/usr/bin/env bash
# Runs the test suites of the Windows build under Wine, after scripts/windows/build.sh: every
# suite that the build folder holds, each test as its own Windows program (ctest with Wine as the
# build's CMAKE_CROSSCOMPILING_EMULATOR), each with a time limit, so that the run always ends.
# The window suites get an X server of their own (Xvfb): Wine draws through X even for Qt's
# offscreen platform. Tests named in wine-excluded.txt beside this script are left out, each for
# the reason given there; wine-budgets.txt gives the long tests the time they need under Wine.
# Prints one line a suite and a summary; exits non-zero when a test failed or ran out of time.
# Usage: scripts/windows/suites.sh [SUITE...]   (default: every suite; e.g. "cli app")
#   WINE_TEST_TIMEOUT   seconds for a test not in wine-budgets.txt (default 120)
#   JOBS                tests run at once (default 6)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=folders.sh
. "$here/folders.sh"
export WINEPREFIX="${MP_WINE_PREFIX:-$cache/wine-test}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
test_timeout="${WINE_TEST_TIMEOUT:-120}"

[ -f "$build/CMakeCache.txt" ] || { echo "run scripts/windows/build.sh first" >&2; exit 1; }
cmake --build "$build" -j"$jobs" >"$build/build-tests.log" 2>&1 || {
  tail -n 40 "$build/build-tests.log" >&2
  exit 1
}

# The names of a list file's lines ("Suite.Test  rest"), without comments and blank lines.
listed_names() { sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$1" | awk '{ print $1 }'; }
# A ctest regular expression that matches exactly the given test names.
exact_names() {
  local names
  names=$(sed 's/[.[\]*^$+?(){}|\\]/\\&/g' | paste -sd '|')
  [ -z "$names" ] || printf '^(%s)$' "$names"
}

suites=("$@")
if [ ${#suites[@]} -eq 0 ]; then
  for file in "$build"/tests/*/CTestTestfile.cmake; do
    suites+=("$(basename "$(dirname "$file")")")
  done
fi

# Wine's user interface needs an X display for the window tests: one for the whole run, so that
# Wine's desktop process (explorer.exe) starts once, from the keeper below, and not from a test.
display=""
xvfb=""
test_font=""
keeper=""
keeper_input=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  [ -z "$test_font" ] || rm -f "$test_font"
  [ -z "$keeper" ] || kill "$keeper" 2>/dev/null || true
  rm -f "$keeper_input"
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
start_display() {
  [ -z "$display" ] || return 0
  for number in $(seq 80 89); do
    [ ! -e "/tmp/.X11-unix/X$number" ] || continue
    Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    if kill -0 "$xvfb" 2>/dev/null; then
      display=":$number"
      return 0
    fi
  done
  echo "no free X display for the window tests" >&2
  return 1
}

"$here/wine-run.sh" cmd /c ver >/dev/null 2>&1 || true # makes the prefix on first use
start_display
export DISPLAY="$display"
# A Windows program that lasts the whole run (cmd.exe waiting for its input), started with no
# pipe of a test: the Wine server and the system processes (services.exe, winedevice.exe) that
# the first program of a prefix starts inherit its output, and started by a test they would hold
# that test's pipe open, so that ctest waited for it until they ended.
/usr/lib/wine/wineserver -w
keeper_input="$build/wine-keeper.fifo"
rm -f "$keeper_input"
mkfifo "$keeper_input"
"$here/wine-run.sh" cmd <"$keeper_input" >/dev/null 2>&1 &
# Its input stays open, in a process of its own so that no test inherits it, until the end.
sleep infinity >"$keeper_input" 2>/dev/null &
keeper=$!
"$here/wine-run.sh" cmd /c ver </dev/null >/dev/null 2>&1 || true # the system processes are up
# The window tests draw on Qt's offscreen platform, which on Windows takes its fonts from one
# folder, C:/Windows/Fonts (tests/app/test_main.cpp; Wine passes no QT_* variable on): a Chinese
# font there while the suites run, under a name that the documents' font search does not look
# for, taken away afterwards for the font checks of test.sh.
test_font="$WINEPREFIX/drive_c/windows/Fonts/wqy-microhei.ttc"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$test_font"
# The suites find the build machine's Chinese fonts through Z:, as the Linux run does; the copy
# named msyh.ttc that test.sh leaves in the prefix would come first, and the documents' sizes
# with it.
rm -f "$WINEPREFIX/drive_c/windows/Fonts/msyh.ttc"

failed_suites=0
summary=()
total_passed=0
total_skipped=0
total_failed=0
for suite in "${suites[@]}"; do
  dir="$build/tests/$suite"
  log="$build/ctest-$suite.log"
  [ -f "$dir/CTestTestfile.cmake" ] || { echo "no suite $suite in $build/tests" >&2; exit 2; }
  suite_start=$SECONDS
  : >"$log"
  status=0
  # The long tests each with its own budget, beside the rest of the suite with the common limit.
  # ctest's own limit stops a test that runs too long; `timeout` stops ctest should a test's
  # Wine processes outlive it and keep its output pipe open.
  budgeted=()
  budget_runs=()
  while read -r name seconds _; do
    only=$(printf '%s\n' "$name" | exact_names)
    ctest --test-dir "$dir" -N -R "$only" | grep -q 'Total Tests: [1-9]' || continue
    budgeted+=("$name")
    timeout -k 30 $((seconds + 60)) ctest --test-dir "$dir" \
      --output-on-failure --timeout "$seconds" -R "$only" >"$log.${#budgeted[@]}" 2>&1 &
    budget_runs+=($!)
  done < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/wine-budgets.txt")
  skip=$(for name in "${budgeted[@]}" $(listed_names "$here/wine-excluded.txt"); do
    echo "$name"
  done | exact_names)
  leave_out=()
  [ -z "$skip" ] || leave_out=(-E "$skip")
  # A test that fails is tried once more: under Wine a test process that passed now and then
  # hangs or is killed on its way out (Wine ending a process whose threads still run), while a
  # real fault fails both times.
  timeout -k 30 $((test_timeout * 4 + 600)) \
    ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout "$test_timeout" \
    --repeat until-pass:2 \
    "${leave_out[@]}" >>"$log" 2>&1 || status=1
  for i in "${!budget_runs[@]}"; do
    wait "${budget_runs[$i]}" || status=1
    cat "$log.$((i + 1))" >>"$log"
    rm -f "$log.$((i + 1))"
  done
  # The last word on each test.
  outcomes=$(sed -nE 's/^ *([0-9]+\/[0-9]+ )?Test +#([0-9]+): .*\.\.\.+ *(\*\*\*)?([A-Za-z]+).*/\2 \4/p' "$log" |
    awk '{ last[$1] = $2 } END { for (t in last) print last[t] }')
  passed=$(grep -cx Passed <<<"$outcomes" || true)
  skipped=$(grep -cx Skipped <<<"$outcomes" || true)
  failed=$(grep -cvxE 'Passed|Skipped|' <<<"$outcomes" || true)
  total_passed=$((total_passed + passed))
  total_skipped=$((total_skipped + skipped))
  total_failed=$((total_failed + failed))
  line=$(printf '%-12s %4d passed %3d skipped %3d failed %5d s' "$suite" "$passed" "$skipped" \
    "$failed" $((SECONDS - suite_start)))
  if [ "$status" -ne 0 ] || [ "$failed" -ne 0 ]; then
    failed_suites=$((failed_suites + 1))
    line+="  FAILED, see $log"
    grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .*(\*\*\*(Failed|Timeout|Exception|Not Run)|Not Run)' \
      "$log" | sed 's/^/    /' >&2 || true
  fi
  summary+=("$line")
  echo "$line"
done

echo "== Windows suites under Wine"
printf '%s\n' "${summary[@]}"
echo "left out under Wine: $(listed_names "$here/wine-excluded.txt" | wc -l) (scripts/windows/wine-excluded.txt)"
echo "Windows suites under Wine: $total_passed tests passed, $total_skipped skipped, $total_failed failed"
[ "$failed_suites" -eq 0 ]
