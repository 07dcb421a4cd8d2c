#!/usr/bin/env bash
# Tests scan marking of the Windows build under Wine, after scripts/windows/build.sh: the portable
# ZIP, unpacked to C:/数学练习 in a Wine prefix whose Z: drive (the Linux file system) is hidden,
# draws a preset's coded worksheet; the build machine's pdftoppm "scans" it as PNG and as JPEG,
# and the program marks the PDF itself and both pictures. None of its boxes holds an answer, so
# every box must be read as empty and wrong, with no page refused: the QR code read (zbar), the
# PDF rendered (poppler), the pictures decoded and the boxes found where the sheet drew them
# (OpenCV), and the digit model found beside the program.
# Usage: scripts/windows/test-scan-marking.sh   (a build without scan marking is skipped)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=folders.sh
. "$here/folders.sh"
export WINEPREFIX="${MP_WINE_PREFIX:-$cache/wine-test}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8

[ -f "$build/CMakeCache.txt" ] || { echo "run scripts/windows/build.sh first" >&2; exit 1; }
if ! grep -q '^MP_BUILD_SCAN:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "skipped: this Windows build has no scan marking"
  exit 0
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage="$build/math-practice-$version-windows-x64"
zip="$stage.zip"
[ -f "$zip" ] || { echo "no portable ZIP $zip: run scripts/windows/build.sh" >&2; exit 1; }
command -v pdftoppm >/dev/null || { echo "missing pdftoppm (poppler-utils)" >&2; exit 1; }

failures=0
pass() { echo "ok: $*"; }
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

"$here/wine-run.sh" cmd /c ver >/dev/null 2>&1 || true # makes the prefix on first use
drive_c="$WINEPREFIX/drive_c"
app="$drive_c/数学练习"
rm -rf "$app" "$drive_c/unpacked"
mkdir -p "$drive_c/unpacked"
(cd "$drive_c/unpacked" && cmake -E tar xf "$zip")
mv "$drive_c/unpacked/$(basename "$stage")" "$app"
rmdir "$drive_c/unpacked"
[ -f "$app/scan/digits.yml.gz" ] && pass "digit model in the ZIP" || fail "no scan/digits.yml.gz in $zip"
cp /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$drive_c/windows/Fonts/msyh.ttc"

work="$drive_c/扫描 批改"
rm -rf "$work"
mkdir -p "$work"
mv "$WINEPREFIX/dosdevices/z:" "$WINEPREFIX/dosdevices/z-hidden"
trap 'mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"' EXIT
win() { WINEPATH="" WINEDEBUG=-all /usr/lib/wine/wine64 "$@"; }
cli='C:\数学练习\math-practice-cli.exe'
folder='C:\扫描 批改'

preset=$(basename "$(ls "$repo"/resources/presets/g1*.toml | head -n 1)" .toml)
(cd "$work" && win "$cli" --gradebook "$folder\\成绩册.sqlite" --name 张三 --preset "$preset" \
  --seed 11 --worksheet "$folder\\练习题.pdf" >/dev/null 2>"$work/sheet.txt") &&
  pass "coded worksheet of preset $preset" || fail "worksheet, see $work/sheet.txt"
pdftoppm -r 200 -gray -png -singlefile "$work/练习题.pdf" "$work/扫描" &&
  pdftoppm -r 150 -gray -jpeg -singlefile "$work/练习题.pdf" "$work/扫描" ||
  fail "pdftoppm of $work/练习题.pdf"

for scan in 练习题.pdf 扫描.png 扫描.jpg; do
  # Each scan marks the same sheet afresh: a sheet's page met twice would be refused.
  cp "$work/成绩册.sqlite" "$work/$scan.sqlite"
  (cd "$work" && win "$cli" --gradebook "$folder\\$scan.sqlite" --mark "$folder\\$scan" --json \
    --accept-unsure right >"$work/$scan.json" 2>"$work/$scan.txt") ||
    fail "--mark $scan: $(tr -d '\r' <"$work/$scan.txt")"
  if python3 - "$work/$scan.json" <<'EOF'; then
import json, sys
answers = json.loads(open(sys.argv[1], encoding="utf-8").read())
empty = [a for a in answers if a["read"] is None and a["verdict"] == "wrong"]
print(f"{len(empty)} of {len(answers)} boxes empty", file=sys.stderr)
sys.exit(0 if answers and len(empty) == len(answers) else 1)
EOF
    pass "$scan marked: every box read as empty"
  else
    fail "$scan: boxes read as written, see $work/$scan.json"
  fi
done

echo "scan marking tests: $failures failed"
[ "$failures" -eq 0 ]
