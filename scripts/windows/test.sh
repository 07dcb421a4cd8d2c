#!/usr/bin/env bash
# Tests the Windows build under Wine, after scripts/windows/build.sh:
#   1. every test suite, run by scripts/windows/suites.sh as Windows programs, each test with a
#      time limit (Wine is the build's CMAKE_CROSSCOMPILING_EMULATOR);
#   2. the portable ZIP, unpacked to C:/数学练习 in a Wine prefix whose Z: drive (the Linux
#      file system) is hidden, so that it runs on its own DLLs as on a Windows machine: its
#      math-practice-cli.exe writes a worksheet and an answer card under Chinese file names in a
#      Chinese folder (qpdf --check and pdftotext read them back), lists every preset, and
#      records a preset's sheet in a gradebook under %APPDATA%;
#   3. the font search's console lines with a Chinese font at C:/Windows/Fonts/msyh.ttc, with
#      none, and with WINDIR naming a Chinese folder that holds the font;
#   4. the window under Wine on Xvfb, with a screenshot saved as build-windows/window.png;
#   5. the window's frame on 1280×800 and 1920×1080 screens at 96, 144 and 192 dpi, and a
#      screenshot at 150 % on each (build-windows/window-150.png, window-150-1280x800.png);
#   6. the installer: silent, again into the same folder, per user, and both uninstalls (only
#      with 32-bit Wine, which NSIS's installers need).
# Usage: scripts/windows/test.sh [--skip-suites]   (--skip-suites: steps 2 to 4 only)
# JOBS (default 6) sets the parallel build and test jobs.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=folders.sh
. "$here/folders.sh"
run="$here/wine-run.sh"
# A Wine prefix of the tests' own, so that the fonts placed in it touch nothing else.
export WINEPREFIX="${MP_WINE_PREFIX:-$cache/wine-test}" # MP_WINE_PREFIX: another prefix
export LANG=C.UTF-8 LC_ALL=C.UTF-8

[ -f "$build/CMakeCache.txt" ] || { echo "run scripts/windows/build.sh first" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
stage="$build/math-practice-$version-windows-x64"
[ -d "$stage" ] || { echo "no portable folder $stage: run scripts/windows/build.sh" >&2; exit 1; }

failures=0
pass() { echo "ok: $*"; }
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Lines of $1 (a file) must include the fixed text $2.
expect_line() {
  if grep -qxF -- "$2" "$1"; then pass "line \"$2\""; else fail "no line \"$2\" in $1"; fi
}
expect_no_line() {
  if grep -qxF -- "$2" "$1"; then fail "unexpected line \"$2\" in $1"; else pass "no line \"$2\""; fi
}

"$here/test-tools.sh"
start=$SECONDS
# A prefix made before 32-bit Wine was installed has no 32-bit half, which the installer needs
# and which Wine does not add later: the tests' own prefix is made again.
if [ -f "$WINEPREFIX/system.reg" ] && [ -x /usr/lib/wine/wine ] &&
  [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  echo "making the Wine prefix $WINEPREFIX again, with its 32-bit half"
  WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
fi
"$run" cmd /c ver >/dev/null 2>&1 || true # makes the prefix on first use
fonts="$WINEPREFIX/drive_c/windows/Fonts"
chinese_font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
[ -f "$chinese_font" ] || { echo "missing $chinese_font (fonts-wqy-microhei)" >&2; exit 1; }

# --- 1. test suites ---------------------------------------------------------------------------

# Every suite, each test with a time limit, those that Wine cannot run left out by name
# (scripts/windows/suites.sh and its wine-excluded.txt).
if [ "${1:-}" != --skip-suites ]; then
  if "$here/suites.sh"; then pass "every suite under Wine"; else fail "suites under Wine"; fi
fi

# --- 2. both documents from the command-line program ------------------------------------------

drive_c="$WINEPREFIX/drive_c"
app="$drive_c/数学练习"
rm -rf "$app" "$drive_c/unpacked"
# The portable ZIP as a user unpacks it, so that whatever it lacks is missed here too.
zip="$stage.zip"
[ -f "$zip" ] || { echo "no portable ZIP $zip: run scripts/windows/build.sh" >&2; exit 1; }
mkdir -p "$drive_c/unpacked"
(cd "$drive_c/unpacked" && cmake -E tar xf "$zip")
mv "$drive_c/unpacked/$(basename "$stage")" "$app"
rmdir "$drive_c/unpacked"
# Without Z:, Wine cannot reach the Linux files: no DLL from the build machine and no Linux font
# (Wine would otherwise find "/usr/share/fonts/…").
mv "$WINEPREFIX/dosdevices/z:" "$WINEPREFIX/dosdevices/z-hidden"
trap 'mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"' EXIT
win() { WINEPATH="" WINEDEBUG=-all /usr/lib/wine/wine64 "$@"; }
cli='C:\数学练习\math-practice-cli.exe'

cp "$chinese_font" "$fonts/msyh.ttc"
out="$drive_c/输出 文件夹"
rm -rf "$out"
mkdir -p "$out"
(
  cd "$out"
  win "$cli" --name 张三 --class 三年级二班 --count 12 --seed 7 --json \
    --worksheet 练习题.pdf --answers 答案卡.pdf >questions.json 2>console.txt
) && pass "CLI wrote both documents" || fail "CLI run, see $out/console.txt"
for pdf in 练习题.pdf 答案卡.pdf; do
  if qpdf --check "$out/$pdf" >/dev/null 2>&1; then pass "qpdf --check $pdf"; else fail "qpdf --check $pdf"; fi
  pdftotext -layout "$out/$pdf" "$out/$pdf.txt" 2>/dev/null || fail "pdftotext $pdf"
done
python3 - "$out" <<'EOF' && pass "documents hold the pupil and every question and answer" || fail "document texts, see $out"
import json, re, sys, pathlib
out = pathlib.Path(sys.argv[1])
questions = json.loads((out / "questions.json").read_text(encoding="utf-8"))
# pdftotext spaces the words by their positions, so the texts are compared without white space.
def bare(text):
    return re.sub(r"\s+", "", text)
sheet = bare((out / "练习题.pdf.txt").read_text(encoding="utf-8"))
card = bare((out / "答案卡.pdf.txt").read_text(encoding="utf-8"))
problems = []
for needle in ("数学练习题", "姓名:张三", "班级:三年级二班"):
    if needle not in sheet:
        problems.append(f"worksheet lacks {needle}")
if "数学答案卡" not in card:
    problems.append("answer card lacks its title")
for number, q in enumerate(questions, 1):
    if bare(q["text"]) not in sheet:
        problems.append(f"worksheet lacks {q['text']}")
    if f"{number}.{q['answer']}" not in card:
        problems.append(f"answer card lacks {number}. {q['answer']}")
if len(questions) != 12:
    problems.append(f"{len(questions)} questions instead of 12")
print("\n".join(problems), file=sys.stderr)
sys.exit(1 if problems else 0)
EOF

# Every preset of the source tree is listed, and none is refused.
win "$cli" --list-presets >"$build/presets.txt" 2>"$build/presets-errors.txt" &&
  pass "--list-presets ran" || fail "--list-presets, see $build/presets-errors.txt"
tr -d '\r' <"$build/presets.txt" >"$build/presets.tmp" && mv "$build/presets.tmp" "$build/presets.txt"
listed=0
for preset in "$repo"/resources/presets/*.toml; do
  preset_name=$(basename "$preset" .toml)
  # aliases.toml holds the presets' other names, not a preset.
  [ "$preset_name" != aliases ] || continue
  # The list is grouped by book: each preset's name stands indented under its book.
  if grep -q "^ *$preset_name  " "$build/presets.txt"; then
    listed=$((listed + 1))
  else
    fail "preset $preset_name not listed, see $build/presets.txt"
  fi
done
if [ "$listed" -gt 0 ]; then pass "$listed presets listed from the unpacked ZIP"; else fail "no preset"; fi
[ ! -s "$build/presets-errors.txt" ] && pass "no preset refused" ||
  fail "messages of --list-presets in $build/presets-errors.txt"

# A run from a preset records its sheet in the gradebook, which lives in the user's AppData.
rm -rf "$drive_c"/users/*/AppData/Roaming/math-practice
first_preset=$(basename "$(ls "$repo"/resources/presets/g*.toml | head -n 1)" .toml)
(cd "$out" && win "$cli" --preset "$first_preset" --worksheet 预设.pdf >/dev/null \
  2>"$build/preset-run.txt") && pass "worksheet from preset $first_preset" ||
  fail "run of preset $first_preset, see $build/preset-run.txt"
gradebook=$(find "$drive_c/users" -path '*/AppData/Roaming/math-practice/gradebook.sqlite' \
  -print -quit)
if [ -n "$gradebook" ] && [ "$(head -c 15 "$gradebook")" = "SQLite format 3" ]; then
  pass "gradebook created under %APPDATA%"
else
  fail "no gradebook under %APPDATA% (drive_c/users/*/AppData/Roaming/math-practice)"
fi

# --- 3. the font search's console lines -------------------------------------------------------

# The command-line program prints the search on standard error when it writes a document. The
# Linux and macOS candidates ("/usr/share/…") name folders of drive C that do not exist.
# Wine sets WINDIR itself, so a different one is set by cmd.exe just before the program starts;
# "set NAME=VALUE&&program" as one word keeps both cmd's quoting and a trailing space out.
font_search() { # output file [WINDIR]
  local lines=$1 command=("$cli")
  [ $# -lt 2 ] || command=(set "WINDIR=$2&&$cli")
  (cd "$drive_c" && win cmd /c "${command[@]}" --count 1 --worksheet 'C:\font-check.pdf' \
    2>"$lines" >/dev/null) || true
  tr -d '\r' <"$lines" >"$lines.tmp" && mv "$lines.tmp" "$lines"
}

font_search "$build/fonts-msyh.txt"
expect_line "$build/fonts-msyh.txt" "🔍 开始搜索中文字体..."
expect_line "$build/fonts-msyh.txt" "  ✓ 找到字体文件: C:/Windows/Fonts/msyh.ttc"
expect_line "$build/fonts-msyh.txt" "✅ 成功注册中文字体: Microsoft YaHei"
expect_line "$build/fonts-msyh.txt" "🎉 中文字体配置完成: Microsoft YaHei"

rm -f "$fonts/msyh.ttc" "$drive_c/font-check.pdf"
font_search "$build/fonts-none.txt"
expect_line "$build/fonts-none.txt" "  - 未找到: C:/Windows/Fonts/msyh.ttc"
expect_line "$build/fonts-none.txt" "  - 未找到: /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"
expect_line "$build/fonts-none.txt" "⚠️  未找到可用的中文字体"
expect_line "$build/fonts-none.txt" "   - 确认 Windows 系统已安装微软雅黑或其他中文字体"
expect_no_line "$build/fonts-none.txt" "   - 安装中文字体: sudo apt-get install fonts-wqy-microhei"
expect_line "$build/fonts-none.txt" "   已回退到默认字体: Helvetica"
missing=$(grep -c '^  - 未找到: ' "$build/fonts-none.txt" || true)
[ "$missing" -eq 13 ] && pass "13 candidates missing" || fail "$missing missing candidates, not 13"
# No font of the machine has Chinese: the document is refused with the reason, not written with
# empty boxes for its text.
expect_line "$build/fonts-none.txt" \
  "下载练习题失败：没有能显示中文的字体，文档无法写出：请安装中文字体（如微软雅黑或文泉驿微米黑）后再试"
[ ! -e "$drive_c/font-check.pdf" ] && pass "no document without a Chinese font" ||
  fail "a document was written without a Chinese font: $drive_c/font-check.pdf"
rm -f "$drive_c/font-check.pdf"

# WINDIR in a folder with a Chinese name: read as UTF-16, and the font file opened from there.
windir="$WINEPREFIX/drive_c/数学窗口"
mkdir -p "$windir/Fonts"
cp "$chinese_font" "$windir/Fonts/msyh.ttc"
font_search "$build/fonts-windir.txt" 'C:\数学窗口'
if grep -q '^  ✓ 找到字体文件: C:\\数学窗口.Fonts.msyh.ttc$' "$build/fonts-windir.txt"; then
  pass "font found through WINDIR with a Chinese name"
else
  fail "font through WINDIR, see $build/fonts-windir.txt"
fi
expect_line "$build/fonts-windir.txt" "✅ 成功注册中文字体: Microsoft YaHei Env"
rm -rf "$windir"

# --- 4. the window on Xvfb --------------------------------------------------------------------

cp "$chinese_font" "$fonts/msyh.ttc"
# A Wine desktop window of screen size: it draws the title bar with the program's icon, which
# a bare X server without a window manager would not.
win reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
win reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x900 /f >/dev/null 2>&1
# Wine's title bar font has no Chinese; the Chinese font fills in for it, as on Windows.
win reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
  /t REG_MULTI_SZ /d 'msyh.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"' EXIT
sleep 1
(cd "$app" && DISPLAY=$display win 'C:\数学练习\math-practice.exe' >"$build/window-console.txt" 2>&1) &
window=$!
# Wait for the window to be mapped and painted (Wine's first start of a prefix is slow).
for _ in $(seq 1 60); do
  sleep 1
  if grep -q '滚动区域' "$build/window-console.txt" 2>/dev/null; then break; fi
done
sleep 4
DISPLAY=$display import -window root "$build/window.png"
WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k || true
wait "$window" 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"
trap - EXIT
tr -d '\r' <"$build/window-console.txt" >"$build/window-console.tmp" && mv "$build/window-console.tmp" "$build/window-console.txt"
expect_line "$build/window-console.txt" "启动主程序"
if grep -q '^✓ 图标加载成功: C:.数学练习.share.math-practice.icon\.ico$' "$build/window-console.txt"; then
  pass "window icon loaded from the program's folder"
else fail "window icon, see $build/window-console.txt"; fi
expect_line "$build/window-console.txt" "✅ 成功注册中文字体: Microsoft YaHei"
echo "screenshot: $build/window.png"

# --- 5. the window on scaled screens ----------------------------------------------------------

# Wine's DPI (LogPixels) at 100 %, 150 % and 200 % on two screen sizes: the whole frame of the
# window must lie on the screen's free area. The window reports both and closes.
set_dpi() {
  win reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || true
  win reg add 'HKCU\Software\Wine\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || true
  win reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 || true
}
mv "$WINEPREFIX/dosdevices/z:" "$WINEPREFIX/dosdevices/z-hidden"
trap 'mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"' EXIT
for screen in 1280x800 1920x1080; do
  win reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$screen" /f >/dev/null 2>&1 || true
  for dpi in 96 144 192; do
    set_dpi "$dpi"
    WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
    display=:$((90 + RANDOM % 9))
    Xvfb "$display" -screen 0 "${screen}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    report="$build/frame-$screen-$dpi.txt"
    (cd "$app" && DISPLAY=$display MATH_PRACTICE_REPORT_FRAME=1 timeout 120 \
      /usr/lib/wine/wine64 'C:\数学练习\math-practice.exe' 2>/dev/null | tr -d '\r' \
      >"$report") || true
    if [ "$dpi" = 144 ]; then
      # The window at 150 %, as a user sees it: build-windows/window-150.png on the large
      # screen, window-150-1280x800.png on the laptop's.
      shot="$build/window-150.png"
      if [ "$screen" = 1280x800 ]; then shot="$build/window-150-1280x800.png"; fi
      rm -f "$build/window-150-console.txt"
      (cd "$app" && DISPLAY=$display win 'C:\数学练习\math-practice.exe' \
        >"$build/window-150-console.txt" 2>&1) &
      for _ in $(seq 1 60); do
        sleep 1
        if grep -q '滚动区域' "$build/window-150-console.txt" 2>/dev/null; then break; fi
      done
      sleep 4
      DISPLAY=$display import -window root "$shot" || true
    fi
    WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    line=$(grep '^窗口框架: ' "$report" || true)
    if python3 - "$line" <<'PYEOF'; then
import re, sys
m = re.match(r"窗口框架: (-?\d+),(-?\d+) (\d+)×(\d+) 屏幕可用区域: (-?\d+),(-?\d+) (\d+)×(\d+)", sys.argv[1])
if not m:
    sys.exit(1)
x, y, w, h, ax, ay, aw, ah = map(int, m.groups())
sys.exit(0 if ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah else 1)
PYEOF
      pass "window on the $screen screen at $dpi dpi: ${line#窗口框架: }"
    else
      fail "window off the $screen screen at $dpi dpi: ${line:-no report, see $report}"
    fi
  done
done
set_dpi 96
win reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x900 /f >/dev/null 2>&1 || true
mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"
trap - EXIT

# --- 6. the installer -------------------------------------------------------------------------

# NSIS makes 32-bit installers; Wine runs them only with its 32-bit half (Debian's wine32).
installer="$build/math-practice-$version-setup.exe"
if [ ! -x /usr/lib/wine/wine ] && ! command -v wine >/dev/null 2>&1; then
  echo "skipped: the installer's tests need 32-bit Wine (Debian package wine32), not installed"
else
  wine32=/usr/lib/wine/wine
  [ -x "$wine32" ] || wine32=$(command -v wine)
  inst() { WINEPATH="" WINEDEBUG=-all "$wine32" "$@"; WINEPREFIX="$WINEPREFIX" /usr/lib/wine/wineserver -w; }
  cp "$installer" "$drive_c/setup.exe"
  uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\math-practice'
  reg_value() { # key value: the value's data as reg query prints it
    win reg query "$1" /v "$2" /reg:64 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
  }
  # For every user, in a folder of the user's choice.
  inst 'C:\setup.exe' /S /AllUsers '/D=C:\装在这里\math-practice'
  [ -f "$drive_c/装在这里/math-practice/math-practice.exe" ] && pass "silent install in the chosen folder" ||
    fail "silent install: no C:/装在这里/math-practice/math-practice.exe"
  [ "$(reg_value "$uninstall_key" InstallLocation)" = 'C:\装在这里\math-practice' ] &&
    pass "uninstall entry in the 64-bit registry" || fail "no InstallLocation in the 64-bit uninstall entry"
  [ -n "$(reg_value "$uninstall_key" EstimatedSize)" ] && pass "EstimatedSize" || fail "no EstimatedSize"
  [ "$(reg_value 'HKLM\Software\Classes\.mpsheet' '')" = MathPractice.Sheet ] ||
    [ -n "$(win reg query 'HKLM\Software\Classes\MathPractice.Sheet\shell\open\command' 2>/dev/null)" ] &&
    pass ".mpsheet registered" || fail ".mpsheet not registered"
  # A second installation goes to the same folder, read back from the 64-bit view.
  touch "$drive_c/装在这里/math-practice/second-install-mark"
  inst 'C:\setup.exe' /S /AllUsers
  [ -f "$drive_c/装在这里/math-practice/second-install-mark" ] &&
    [ ! -d "$drive_c/Program Files/math-practice" ] && pass "second install keeps the folder" ||
    fail "second install went elsewhere"
  rm -f "$drive_c/装在这里/math-practice/second-install-mark"
  inst 'C:\装在这里\math-practice\uninstall.exe' /S /AllUsers
  [ ! -e "$drive_c/装在这里/math-practice" ] && pass "uninstall removes the folder" ||
    fail "uninstall left $drive_c/装在这里/math-practice"
  [ ! -e "$drive_c/装在这里" ] && pass "uninstall removes the empty parent it made" ||
    fail "uninstall left the parent folder C:/装在这里"
  [ -z "$(reg_value "$uninstall_key" InstallLocation)" ] && pass "uninstall entry removed" ||
    fail "uninstall entry left"
  # Only for the user: no administrator rights, the user's own programs folder and HKCU.
  inst 'C:\setup.exe' /S /CurrentUser
  user_exe=$(find "$drive_c/users" -path '*/AppData/Local/Programs/math-practice/math-practice.exe' -print -quit)
  [ -n "$user_exe" ] && pass "per-user install in the user's Programs folder" || fail "no per-user install"
  [ -n "$(win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\math-practice' 2>/dev/null)" ] &&
    pass "per-user uninstall entry in HKCU" || fail "no per-user uninstall entry"
  if [ -n "$user_exe" ]; then
    inst "$(win winepath -w "$(dirname "$user_exe")/uninstall.exe" 2>/dev/null | tr -d '\r')" /S /CurrentUser
    [ ! -e "$(dirname "$user_exe")" ] && pass "per-user uninstall" || fail "per-user uninstall left files"
  fi
  rm -f "$drive_c/setup.exe"
fi

echo "Windows tests done in $((SECONDS - start)) s: $failures failed"
[ "$failures" -eq 0 ]
