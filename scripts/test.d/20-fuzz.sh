#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, with clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for a bounded time from its seed corpus; then runs a sample of
# the documents that the document fuzzer made through `qpdf --check`. Any finding fails the
# script and leaves the input that shows it in build-fuzz/artifacts/<target>/.
#
#   MP_FUZZ_SECONDS=600   time per target (default 60)
#   MP_FUZZ_TARGETS="whole_number generate"   only these targets
#   BUILD_FUZZ_DIR=<folder>   another build folder
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build_dir="${BUILD_FUZZ_DIR:-$root/build-fuzz}"
seconds="${MP_FUZZ_SECONDS:-60}"
targets="${MP_FUZZ_TARGETS:-whole_number generate kinds document file_name}"
pdf_sample_size=20

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2; exit 1; }

start=$SECONDS
cmake -S "$root/fuzz" -B "$build_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
echo "fuzz: built in $((SECONDS - start)) s"

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0"

# Longest input per target: entries are short texts; documents need room for many texts.
max_len() {
  case "$1" in
    whole_number) echo 1024 ;;
    generate) echo 1024 ;;
    kinds) echo 256 ;;
    document) echo 4096 ;;
    file_name) echo 2048 ;;
  esac
}

failures=0
for target in $targets; do
  binary="$build_dir/${target}_fuzzer"
  seeds="$root/fuzz/corpus/$target"
  work="$build_dir/corpus/$target"
  artifacts="$build_dir/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  log="$build_dir/$target.log"
  start=$SECONDS
  if "$binary" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 \
      -max_len="$(max_len "$target")" -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$work" "$seeds" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz: $target: clean, ${runs:-?} runs in $((SECONDS - start)) s, corpus $(ls "$work" | wc -l) inputs"
  else
    tail -n 60 "$log" >&2
    echo "fuzz: $target: FAILED; input in $artifacts/, full log $log" >&2
    failures=$((failures + 1))
  fi
done

# The fuzzer checks only the header and end marker of each document; qpdf checks the whole
# structure of a sample of them.
if [[ " $targets " == *" document "* ]] && [ $failures -eq 0 ]; then
  command -v qpdf >/dev/null || { echo "fuzz: qpdf is missing (scripts/setup.sh installs it)" >&2; exit 1; }
  pdfs="$build_dir/sample-pdfs"
  rm -rf "$pdfs"
  mkdir -p "$pdfs"
  mapfile -t sample < <(find "$build_dir/corpus/document" "$root/fuzz/corpus/document" -type f |
    sort | shuf -n "$pdf_sample_size" --random-source=<(yes))
  MP_FUZZ_PDF_DIR="$pdfs" "$build_dir/document_fuzzer" "${sample[@]}" >"$build_dir/sample.log" 2>&1 || {
    tail -n 40 "$build_dir/sample.log" >&2
    echo "fuzz: document: the sample run failed" >&2
    failures=$((failures + 1))
  }
  checked=0
  for pdf in "$pdfs"/*.pdf; do
    [ -e "$pdf" ] || continue
    checked=$((checked + 1))
    if ! qpdf --check "$pdf" >"$pdf.qpdf.log" 2>&1; then
      cat "$pdf.qpdf.log" >&2
      echo "fuzz: document: qpdf --check rejects $pdf" >&2
      failures=$((failures + 1))
    fi
  done
  [ $checked -gt 0 ] || { echo "fuzz: document: the sample made no PDF" >&2; failures=$((failures + 1)); }
  echo "fuzz: document: qpdf --check accepted $((checked - failures)) of $checked sample PDFs"
fi

if [ $failures -ne 0 ]; then
  echo "fuzz: $failures failure(s)" >&2
  exit 1
fi
echo "fuzz: all targets clean"
