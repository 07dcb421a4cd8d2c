#!/usr/bin/env bash
# Fails when README.md or a page of docs/ shows an image (![text](path)) that is not there. A
# path is taken relative to the document that names it; web addresses are left alone.
set -euo pipefail
cd "$(dirname "$0")/../.."

shopt -s globstar nullglob
missing=0
images=0
for doc in README.md docs/**/*.md; do
  [ -f "$doc" ] || continue
  folder="$(dirname "$doc")"
  # Every ![...](target) of the document, one a line, with its line number.
  while IFS=: read -r line target; do
    target="${target%% *}" # ![text](path "title")
    target="${target%%#*}"
    case "$target" in
      http://* | https://* | data:* | "") continue ;;
    esac
    images=$((images + 1))
    if [ ! -f "$folder/$target" ]; then
      echo "doc-images: $doc:$line: missing image $target" >&2
      missing=$((missing + 1))
    fi
  done < <(grep -no '!\[[^]]*\]([^)]*)' "$doc" | sed 's/^\([0-9]*\):.*](\(.*\))$/\1:\2/' || true)
done

if [ $missing -ne 0 ]; then
  echo "doc-images: $missing image(s) missing" >&2
  exit 1
fi
echo "doc-images: $images image(s), every one there"
