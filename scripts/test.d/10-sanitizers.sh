#!/usr/bin/env bash
# Builds every component and test with AddressSanitizer and UndefinedBehaviorSanitizer (the `asan`
# preset: build-asan/, benchmarks left out) and runs the test suite there. The first report of either
# sanitizer, or of LeakSanitizer, fails the test that shows it.
#
# Two passes:
# 1. every test through ctest, with the fast unwinder; leaks inside fontconfig are listed in
#    tests/reliability/sanitizers/lsan-fast-unwind.supp, since their stacks end in it;
# 2. the test programs without Qt once more, with full allocation stacks, so that the program's
#    own use of fontconfig is checked against the narrower tests/reliability/sanitizers/lsan.supp.
# Tests labelled "slow" (the largest count of 200-digit numbers through both documents: 1.7 GB
# and most of a minute under the sanitizers, for the same code as the smaller big-input tests)
# run only in the normal build.
#
#   BUILD_ASAN_DIR=<folder>      another build folder
#   MP_ASAN_CTEST_ARGS="..."     ctest arguments instead of "-LE slow", e.g. "-R Export" or ""
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${BUILD_ASAN_DIR:-$root/build-asan}"
supp_dir="$root/tests/reliability/sanitizers"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$supp_dir/lsan-fast-unwind.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

start=$SECONDS
# The test programs run while building (test discovery), so the options above apply already.
(cd "$root" && cmake --preset asan -B "$build_dir" >/dev/null)
cmake --build "$build_dir" -j "$(nproc)"
echo "sanitizers: built in $((SECONDS - start)) s"

start=$SECONDS
# shellcheck disable=SC2086
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" ${MP_ASAN_CTEST_ARGS--LE slow}
echo "sanitizers: pass 1 (all tests) in $((SECONDS - start)) s"

start=$SECONDS
export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
export LSAN_OPTIONS="suppressions=$supp_dir/lsan.supp:print_suppressions=0"
failures=0
programs=0
for program in "$build_dir"/bin/*_tests; do
  [ -x "$program" ] || continue
  # Qt keeps fontconfig objects of its own, and the window tests rely on start-up timing that
  # full stacks slow down; pass 1 covers them.
  if ldd "$program" | grep -q 'libQt6'; then
    continue
  fi
  programs=$((programs + 1))
  log="$build_dir/full-stacks-$(basename "$program").log"
  if ! "$program" --gtest_brief=1 --gtest_filter=-BigInputs.TheLargestCountOfTwoHundredDigitNumbers \
      >"$log" 2>&1; then
    tail -n 80 "$log" >&2
    echo "sanitizers: $(basename "$program") failed with full stacks; log in $log" >&2
    failures=$((failures + 1))
  fi
done
echo "sanitizers: pass 2 ($programs programs with full stacks) in $((SECONDS - start)) s"
[ $failures -eq 0 ] || exit 1
