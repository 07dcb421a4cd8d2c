#!/usr/bin/env bash
# Renders the icon drawings in resources/ into the hicolor PNGs and the multi-size Windows icon.
# The results are kept in the repository, so the build itself needs neither tool; run this again
# after changing resources/icon.svg or resources/icon-16.svg.
# Needs rsvg-convert (Debian package librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
res="$root/resources"
sizes=(16 24 32 48 64 128 256)

for tool in rsvg-convert convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-icons.sh: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2
    exit 1
  fi
done

pngs=()
for size in "${sizes[@]}"; do
  # The smallest size has its own drawing on the pixel grid; the others scale the main one.
  source="$res/icon.svg"
  if [ "$size" -eq 16 ]; then
    source="$res/icon-16.svg"
  fi
  dir="$res/icons/hicolor/${size}x${size}/apps"
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png "$source" --output "$dir/math-practice.png"
  pngs+=("$dir/math-practice.png")
done

# One icon file holding every size (ImageMagick stores the 256-pixel one PNG-compressed, the rest as
# bitmaps with alpha).
convert "${pngs[@]}" "$res/icon.ico"
echo "Wrote ${#pngs[@]} PNGs under $res/icons/hicolor and $res/icon.ico"
