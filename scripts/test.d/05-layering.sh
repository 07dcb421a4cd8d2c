#!/usr/bin/env bash
# Fails on an #include that the layers of the source tree do not allow (docs/developing.md,
# "Source map"), on a Qt header outside app/, and on headers of the program that include each other
# in a circle. Reads the tracked C++ files of questions/, documents/, commands/, cli/ and app/; the
# window and the command line reach documents/ and questions/ only through commands/, but for the
# few files listed below.
set -euo pipefail
cd "$(dirname "$0")/../.."

# The folders each folder may include from, its own included.
allowed() {
  case "$1" in
    questions) echo "questions" ;;
    documents) echo "documents questions" ;;
    gradebook) echo "gradebook questions" ;;
    scan) echo "scan gradebook documents questions" ;;
    commands) echo "commands scan gradebook documents questions" ;;
    cli) echo "cli commands scan gradebook" ;;
    app/scroll) echo "app/scroll" ;;
    app) echo "app app/scroll commands" ;;
  esac
}

# The front ends take the documents and the questions through commands/; these files alone reach
# below it, each for the one header named: the painters of the page model, the print form's
# content and the command line's choice of writing both documents side by side.
exceptions="
app/page_preview.hpp documents/page_model.hpp
app/print/qt_page_painter.hpp documents/page_model.hpp
app/print/print_sheet.cpp documents/sheet_content.hpp
cli/run_documents.cpp documents/side_by_side.hpp
"

# The layer of a file or include path: app/scroll/ apart from the rest of app/.
layer() {
  case "$1" in
    app/scroll/*) echo "app/scroll" ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

failures=0
files=0
while IFS= read -r -d '' file; do
  files=$((files + 1))
  from="$(layer "$file")"
  may="$(allowed "$from")"
  while IFS=: read -r line text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      to="$(layer "${BASH_REMATCH[1]}")"
      if [ -n "$to" ] && [[ " $may " != *" $to "* ]] &&
        [[ "$exceptions" != *$'\n'"$file ${BASH_REMATCH[1]}"$'\n'* ]]; then
        echo "layering: $file:$line: $from/ may not include ${BASH_REMATCH[1]}" >&2
        failures=$((failures + 1))
      fi
    elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z]*)[/\>] ]] &&
      [[ "$from" != app && "$from" != app/scroll ]]; then
      echo "layering: $file:$line: Qt header <${BASH_REMATCH[1]}> outside app/" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(git ls-files -z -- 'questions/*.[ch]pp' 'documents/*.[ch]pp' 'gradebook/*.[ch]pp' 'scan/*.[ch]pp' \
  'commands/*.[ch]pp' \
  'cli/*.[ch]pp' 'app/*.[ch]pp')

# Circles among the headers: a depth-first walk over "header includes header".
circles="$(git ls-files -- 'questions/*.hpp' 'documents/*.hpp' 'gradebook/*.hpp' 'scan/*.hpp' 'commands/*.hpp' \
  'cli/*.hpp' \
  'app/*.hpp' | xargs grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*\.hpp"' |
  sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/\1 \2/' |
  awk '
    { edges[$1] = edges[$1] " " $2; nodes[$1] = 1 }
    function visit(node, path,    n, i, next_node, list) {
      state[node] = 1
      n = split(edges[node], list, " ")
      for (i = 1; i <= n; i++) {
        next_node = list[i]
        if (state[next_node] == 1) {
          print path " -> " next_node
        } else if (state[next_node] == 0) {
          visit(next_node, path " -> " next_node)
        }
      }
      state[node] = 2
    }
    END { for (node in nodes) if (state[node] == 0) visit(node, node) }
  ')"
if [ -n "$circles" ]; then
  while IFS= read -r circle; do
    echo "layering: headers in a circle: $circle" >&2
    failures=$((failures + 1))
  done <<<"$circles"
fi

if [ $failures -ne 0 ]; then
  echo "layering: $failures include(s) against the layers" >&2
  exit 1
fi
echo "layering: $files files, every include within the layers"
