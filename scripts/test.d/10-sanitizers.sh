#!/usr/bin/env bash
# Builds every component and test with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole test suite there; the first report of either sanitizer, or of
# LeakSanitizer, fails the test that shows it. Benchmarks are left out of this build.
#
#   BUILD_ASAN_DIR=<folder>   another build folder
#   MP_ASAN_CTEST_ARGS=...    extra ctest arguments, e.g. "-R export" or "-LE slow"
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${BUILD_ASAN_DIR:-$root/build-asan}"
suppressions="$root/tests/reliability/sanitizers/lsan.supp"

# halt_on_error: stop at the first report. detect_leaks is on by default for x86-64 Linux; the
# suppressions name only leaks inside system libraries (fontconfig, glib, Qt), never our code.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$suppressions:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

start=$SECONDS
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMP_SANITIZE=ON -DMP_BUILD_BENCH=OFF -DMP_BUILD_TESTS=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
echo "sanitizers: built in $((SECONDS - start)) s"

start=$SECONDS
# shellcheck disable=SC2086
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" ${MP_ASAN_CTEST_ARGS:-}
echo "sanitizers: tests ran in $((SECONDS - start)) s"
