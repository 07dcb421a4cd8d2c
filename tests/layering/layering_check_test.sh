#!/usr/bin/env bash
# Runs the layering check over small trees of one file each and checks its verdict: the window
# and the command line reach documents/ and questions/ only through commands/, but for the files
# the check lists, each for its own header.
# Usage: layering_check_test.sh <scripts/test.d/05-layering.sh>
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file | included header | verdict
cases="
cli/run.cpp|commands/document_types.hpp|pass
cli/run.cpp|gradebook/gradebook.hpp|pass
cli/run.cpp|questions/question.hpp|fail
cli/run.cpp|documents/utf8_path.hpp|fail
app/window.cpp|commands/file_paths.hpp|pass
app/window.cpp|documents/pdf_generator.hpp|fail
app/print/printer.hpp|questions/question.hpp|fail
app/page_preview.hpp|documents/page_model.hpp|pass
app/page_preview.hpp|documents/sheet.hpp|fail
app/page_preview.cpp|documents/page_model.hpp|fail
app/print/qt_page_painter.hpp|documents/page_model.hpp|pass
app/print/print_sheet.cpp|documents/sheet_content.hpp|pass
cli/run_documents.cpp|documents/side_by_side.hpp|pass
cli/run_plan.cpp|documents/side_by_side.hpp|fail
commands/export.cpp|documents/utf8_path.hpp|pass
"

failures=0
number=0
while IFS='|' read -r file header verdict; do
  [ -n "$file" ] || continue
  number=$((number + 1))
  tree="$work/$number"
  mkdir -p "$tree/scripts/test.d" "$tree/$(dirname "$file")"
  cp "$check" "$tree/scripts/test.d/05-layering.sh"
  printf '#include "%s"\n' "$header" >"$tree/$file"
  # The check reads the headers' includes too: one allowed include below every tree.
  mkdir -p "$tree/questions"
  printf '#include "questions/digits.hpp"\n' >"$tree/questions/number.hpp"
  git -C "$tree" init -q
  git -C "$tree" add -A
  if bash "$tree/scripts/test.d/05-layering.sh" >"$tree/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$verdict" ]; then
    echo "FAIL: $file including $header: expected $verdict, got $got"
    cat "$tree/out"
    failures=$((failures + 1))
  fi
done <<<"$cases"

[ $failures -eq 0 ] || exit 1
echo "layering check: $number cases as expected"
