#!/usr/bin/env bash
# Makes every picture of the documents again, in one run, into docs/images/:
#   window-*.png   the real window and its dialogs, driven by build/bin/math-practice-doc-shots
#                  under Xvfb (a fresh window for each scene, dialogs photographed and cancelled)
#   page-*.png     first pages of worksheets and answer cards, written by math-practice-cli and
#                  drawn by pdftoppm
#   presets/*.png  page 1 of every grade preset, small, for docs/presets.md (written here too)
# Every picture is optimised (pngquant, then optipng) and must stay within its size limit.
# Needs the packages of scripts/setup.sh; builds the programs it runs. Every step has a time limit,
# so a window that waits for an answer ends the run with an error instead of hanging.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

images="$root/docs/images"
bin="$root/build/bin"
window_limit=$((200 * 1024))
preset_limit=$((60 * 1024))
seed=20261231

for tool in xvfb-run pdftoppm pngquant optipng timeout; do
  command -v "$tool" >/dev/null || {
    echo "make-doc-images: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  }
done

echo "make-doc-images: building the programs"
cmake --preset release >/dev/null
timeout 1800 cmake --build build -j "$(nproc)" \
  --target math-practice-cli math-practice-presets math-practice-doc-shots math-practice-icon \
  math-practice-guide >/dev/null

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The programs keep their settings and gradebook in the scratch folder, not the user's.
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
mkdir -p "$images/presets"

# optimise SOURCE TARGET LIMIT: the PNG SOURCE as TARGET, fewer colours where that is invisible;
# fails when the result is larger than LIMIT bytes.
optimise() {
  local source="$1" target="$2" limit="$3"
  if ! timeout 120 pngquant --force --skip-if-larger --quality 70-95 --output "$target" -- "$source" 2>/dev/null; then
    cp "$source" "$target"
  fi
  timeout 300 optipng -quiet -o2 -strip all "$target"
  local size
  size="$(stat -c %s "$target")"
  if [ "$size" -gt "$limit" ]; then
    echo "make-doc-images: $target is $size bytes, more than $limit" >&2
    exit 1
  fi
  echo "make-doc-images: ${target#"$root"/} ($((size / 1024)) KB)"
}

# cli ARGUMENTS…: math-practice-cli from build/bin (where it finds the presets), time-limited.
# Its messages are shown only when it fails.
cli() {
  (cd "$bin" && timeout 120 ./math-practice-cli --seed "$seed" "$@") >"$scratch/cli.log" 2>&1 || {
    cat "$scratch/cli.log" >&2
    echo "make-doc-images: math-practice-cli $* failed" >&2
    exit 1
  }
}

# page PDF NAME DPI LIMIT: page 1 of PDF as NAME.png in docs/images.
page() {
  local pdf="$1" name="$2" dpi="$3" limit="$4"
  timeout 120 pdftoppm -png -r "$dpi" -f 1 -l 1 -singlefile "$pdf" "$scratch/$(basename "$name")"
  optimise "$scratch/$(basename "$name").png" "$images/$name.png" "$limit"
}

printf '王小明\n李华\n张子涵\n陈思远\n刘一诺\n' >"$scratch/names.txt"
pdfs="$scratch/pdf"
mkdir -p "$pdfs"

# A marked class of eight in a gradebook of its own, for the 批改 menu: the wrong answers of all
# but the last pupil, whose worksheet stands in for a scan with every answer box left empty.
gradebook="$scratch/gradebook.sqlite"
printf '%s\n' 王小明 李华 张子涵 陈思远 刘一诺 赵雨桐 孙浩然 周欣怡 >"$scratch/class.txt"
mkdir -p "$pdfs/marking"
cli --gradebook "$gradebook" --names "$scratch/class.txt" --class 三年级2班 --ops "+-" \
  --digits 2位数 --count 20 --per-pupil --out "$pdfs/marking"
cat >"$scratch/marks.csv" <<'MARKS'
姓名,错题
王小明,3 7 12
李华,
张子涵,5
陈思远,2 9 14 18
刘一诺,11
赵雨桐,4 16
孙浩然,1 6 8 13 20
MARKS
cli --gradebook "$gradebook" --class 三年级2班 --marks "$scratch/marks.csv"
scan="$(find "$pdfs/marking" -name '*周欣怡*.pdf' ! -name '*答案*' | head -n 1)"
[ -n "$scan" ] || { echo "make-doc-images: the class set wrote no worksheet for 周欣怡" >&2; exit 1; }
cli --gradebook "$gradebook" --class 三年级2班 --report "$pdfs/report.pdf"

# The window. Its 扫描批改 reads the answers with the digit model, looked for beside the program.
mkdir -p "$bin/scan"
cp resources/scan/digits.yml.gz "$bin/scan/"
echo "make-doc-images: photographing the window under Xvfb"
(cd "$bin" && timeout 300 xvfb-run -a -s "-screen 0 1400x1000x24" \
  env QT_QPA_PLATFORM=xcb ./math-practice-doc-shots "$scratch/shots" "$scratch/names.txt" \
  "$gradebook" "$scan") >"$scratch/shots.log" 2>&1 || {
  cat "$scratch/shots.log" >&2
  echo "make-doc-images: the window's pictures failed" >&2
  exit 1
}
for shot in "$scratch"/shots/*.png; do
  optimise "$shot" "$images/$(basename "$shot")" "$window_limit"
done
cp "$images/window-generated.png" "$images/window.png"

# Pages through the command line.
page "$pdfs/report.pdf" page-class-report 60 "$window_limit"
cli --name 张小明 --class 三年级2班 --count 24 --worksheet "$pdfs/worksheet.pdf"
page "$pdfs/worksheet.pdf" worksheet 60 "$window_limit"
cli --ops "+-" --max 20 --per-page 100 --numbered --time-limit 5 --answer-layout sheet \
  --worksheet "$pdfs/kousuan.pdf" --answers "$pdfs/kousuan-key.pdf" --count 100
page "$pdfs/kousuan.pdf" kousuan-100 72 "$window_limit"
page "$pdfs/kousuan-key.pdf" kousuan-100-key 72 "$window_limit"
cli --ops "+-×" --digits 2位数 --vertical --count 12 --numbered \
  --worksheet "$pdfs/vertical.pdf" --answers "$pdfs/vertical-key.pdf"
page "$pdfs/vertical.pdf" page-vertical 60 "$window_limit"
page "$pdfs/vertical-key.pdf" column-form-answers 60 "$window_limit"
cli --ops "+-" --fractions different --denominators 2-12 --count 30 --numbered \
  --worksheet "$pdfs/fractions.pdf"
page "$pdfs/fractions.pdf" page-fractions 60 "$window_limit"
cli --ops "+-×÷" --steps 2 --working --max 100 --count 8 --numbered \
  --worksheet "$pdfs/working.pdf" --answers "$pdfs/working-key.pdf"
page "$pdfs/working.pdf" page-working 60 "$window_limit"
page "$pdfs/working-key.pdf" page-working-key 60 "$window_limit"
mkdir -p "$pdfs/class"
cli --names "$scratch/names.txt" --class 三年级2班 --ops "+-" --digits 2位数 --count 24 \
  --per-pupil --out "$pdfs/class"
pupil="$(find "$pdfs/class" -name '*.pdf' ! -name '*答案*' | sort | head -n 1)"
[ -n "$pupil" ] || { echo "make-doc-images: the class set wrote no worksheet" >&2; exit 1; }
page "$pupil" page-class-pupil 60 "$window_limit"

# The preset gallery: page 1 of every preset, grouped by book as --list-presets lists them.
echo "make-doc-images: the preset gallery"
rm -f "$images"/presets/*.png
gallery="$root/docs/presets.md"
{
  echo "# 年级预设一览"
  echo
  echo "每个预设练习单的第一页（缩小）。在窗口里从“⚙️ 更多选项 → 年级预设”选，"
  echo "或者用命令行 \`math-practice-cli --preset 名称\`。"
  echo "这一页和图片由 \`scripts/make-doc-images.sh\` 生成。"
} >"$gallery"
(cd "$bin" && timeout 60 ./math-practice-cli --list-presets) >"$scratch/presets.txt"
while IFS= read -r line; do
  if [[ "$line" =~ ^[[:space:]]+([a-z0-9-]+)[[:space:]]+(.+)$ ]]; then
    id="${BASH_REMATCH[1]}"
    title="${BASH_REMATCH[2]}"
    cli --preset "$id" --worksheet "$pdfs/preset-$id.pdf"
    page "$pdfs/preset-$id.pdf" "presets/$id" 40 "$preset_limit"
    printf '\n### %s\n\n`--preset %s`\n\n![%s](images/presets/%s.png)\n' \
      "$title" "$id" "$title" "$id" >>"$gallery"
  elif [ -n "$line" ]; then
    printf '\n## %s\n' "$line" >>"$gallery"
  fi
done <"$scratch/presets.txt"
echo "make-doc-images: done"
