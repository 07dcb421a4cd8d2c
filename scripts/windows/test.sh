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
# A prefix made before 32-bit Wine was installed has no 32-bit half, which Wine does not add
# later; the installer's tests need it, so such a prefix of the tests is made again.
if [ -x /usr/lib/wine/wine ] && [ -f "$WINEPREFIX/system.reg" ] &&
  [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  echo "the Wine prefix $WINEPREFIX has no 32-bit half: made again"
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  "$run" cmd /c ver >/dev/null 2>&1 || true
fi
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

# NSIS makes 32-bit installers; Wine runs them only with its 32-bit half (Debian's wine32:i386,
# which scripts/windows/build-deps.sh installs where the system has i386 packages).
installer="$build/math-practice-$version-setup.exe"
wine32=/usr/lib/wine/wine
if [ ! -x "$wine32" ]; then
  echo "skipped: the installer's tests need 32-bit Wine (Debian package wine32:i386), not installed"
else
  # As on a Windows machine: neither the installer nor the installed program sees a Linux file.
  # The installer's pages and the program's window go to an X server of their own.
  mv "$WINEPREFIX/dosdevices/z:" "$WINEPREFIX/dosdevices/z-hidden"
  display=:$((90 + RANDOM % 9))
  Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"' EXIT
  export DISPLAY=$display
  sleep 1
  # A 32-bit program (the installer, an uninstaller); waits for every program it started, as
  # the uninstaller runs a copy of itself from the temporary folder. Returns its exit code.
  inst() {
    local rc=0
    WINEPATH="" WINEDEBUG=-all timeout 300 "$wine32" "$@" || rc=$?
    # An installer left waiting (a message box) would keep wineserver -w waiting for ever.
    timeout 300 /usr/lib/wine/wineserver -w || { /usr/lib/wine/wineserver -k; rc=124; }
    return $rc
  }
  # The same without waiting for the others, while the window program runs.
  inst_beside() { WINEPATH="" WINEDEBUG=-all timeout 120 "$wine32" "$@"; }
  # The data of a registry value, in UTF-8 ('' names the key's default value; a DWORD in
  # decimal). Read from reg's export, a UTF-16 file: what reg prints to a pipe loses the Chinese.
  reg_value() { # key value
    rm -f "$drive_c/reg-value.reg"
    win reg export "$1" 'C:\reg-value.reg' /reg:64 /y >/dev/null 2>&1 || return 0
    python3 - "$drive_c/reg-value.reg" "$2" <<'EOF'
import re, sys
lines = open(sys.argv[1], encoding="utf-16").read().splitlines()
name = sys.argv[2]
wanted = "@=" if name == "" else '"' + name.replace("\\", "\\\\").replace('"', '\\"') + '"='
sections = 0
for line in lines:
    if line.startswith("["):
        sections += 1  # the key's own values, not those of its subkeys
    elif sections == 1 and line.startswith(wanted):
        data = line[len(wanted):]
        if data.startswith('"'):
            print(re.sub(r"\\(.)", r"\1", data[1:-1]))
        elif data.startswith("dword:"):
            print(int(data[6:], 16))
        break
EOF
    rm -f "$drive_c/reg-value.reg"
  }
  # Runs an uninstall entry's QuietUninstallString, as a program list's "uninstall" does.
  quiet_uninstall() { # key
    local command args
    command=$(reg_value "$1" QuietUninstallString)
    [ -n "$command" ] || { fail "no QuietUninstallString in $1"; return; }
    eval "args=($command)"
    inst "${args[@]}" || fail "uninstall $command: exit code $?"
  }
  # The files that the installer put in folder $1 besides its uninstaller: the portable folder's.
  same_files_as_zip() {
    diff <(cd "$stage" && find . -type f | sort) \
      <(cd "$1" && find . -type f ! -name uninstall.exe | sort) >"$build/installed-files.diff"
  }
  # NSIS's Chinese pages ask for 宋体 (SimSun), which Windows has; here the Chinese font stands in.
  for face in 宋体 SimSun; do
    win reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /d 'WenQuanYi Micro Hei' /f \
      >/dev/null 2>&1 || true
  done
  cp "$installer" "$drive_c/setup.exe"
  machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\math-practice'
  user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\math-practice'
  app_name=数学练习题生成工具
  chosen='C:\装在这里\math-practice'
  chosen_dir="$drive_c/装在这里/math-practice"
  rm -rf "$drive_c/装在这里" "$drive_c/Program Files/math-practice"

  # For every user, silently, in a folder of the user's choice.
  inst 'C:\setup.exe' /S /AllUsers "/D=$chosen" || fail "silent install: exit code $?"
  if [ -f "$chosen_dir/math-practice.exe" ] && same_files_as_zip "$chosen_dir"; then
    pass "silent install of every file in the chosen folder"
  else
    fail "silent install in $chosen_dir, see $build/installed-files.diff"
  fi
  [ "$(reg_value "$machine_key" InstallLocation)" = "$chosen" ] &&
    pass "uninstall entry in the 64-bit registry" || fail "no InstallLocation $chosen in $machine_key"
  [ "$(reg_value "$machine_key" QuietUninstallString)" = "\"$chosen\\uninstall.exe\" /AllUsers /S" ] &&
    pass "quiet uninstall command" || fail "QuietUninstallString: $(reg_value "$machine_key" QuietUninstallString)"
  # EstimatedSize in KiB, within a tenth of the installed files' size.
  estimated=$(reg_value "$machine_key" EstimatedSize)
  installed_kib=$(du -sk --apparent-size "$chosen_dir" | cut -f1)
  if [ -n "$estimated" ] && [ $((estimated)) -gt $((installed_kib * 9 / 10)) ] &&
    [ $((estimated)) -lt $((installed_kib * 11 / 10)) ]; then
    pass "EstimatedSize $((estimated)) KiB for $installed_kib KiB installed"
  else
    fail "EstimatedSize '${estimated}' for $installed_kib KiB installed"
  fi
  [ "$(reg_value 'HKLM\Software\Classes\.mpsheet' '')" = MathPractice.Sheet ] &&
    [ "$(reg_value 'HKLM\Software\Classes\MathPractice.Sheet\shell\open\command' '')" = \
      "\"$chosen\\math-practice.exe\" \"%1\"" ] &&
    pass ".mpsheet registered for every user" || fail ".mpsheet not registered in HKLM"
  for shortcut in "$drive_c/users/Public/Desktop/$app_name.lnk" \
    "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$app_name.lnk"; do
    [ -f "$shortcut" ] && pass "shortcut ${shortcut#"$drive_c/"}" || fail "no shortcut $shortcut"
  done

  # The installed command-line program lists the same presets as the unpacked ZIP's.
  win "$chosen\\math-practice-cli.exe" --list-presets 2>&1 | tr -d '\r' >"$build/installed-presets.txt"
  cmp -s "$build/presets.txt" "$build/installed-presets.txt" &&
    pass "installed program lists every preset ($listed)" ||
    fail "installed program's presets differ, see $build/installed-presets.txt"

  # A double-click on a sheet file opens it in the installed window program, which remembers it
  # among its recent sheets (%APPDATA%\math-practice\math-practice.ini).
  sheets="$drive_c/练习单"
  mkdir -p "$sheets"
  printf '%s\n' 'title = "三年级计算练习"' 'class = "三年级二班"' '' '[[section]]' \
    'heading = "一、口算"' 'ops = "+-"' 'max = 20' 'count = 8' '' '[[section]]' \
    'heading = "二、用竖式计算"' 'ops = "×"' 'digits = 2' 'count = 3' 'vertical = true' \
    >"$sheets/双击打开.mpsheet"
  rm -f "$drive_c"/users/*/AppData/Roaming/math-practice/math-practice.ini
  (cd "$drive_c" && win start 'C:\练习单\双击打开.mpsheet') >/dev/null 2>&1 || true
  opened=""
  for _ in $(seq 1 60); do
    sleep 1
    settings=$(find "$drive_c/users" -path '*/AppData/Roaming/math-practice/math-practice.ini' -print -quit)
    if [ -n "$settings" ] && grep -q '双击打开\.mpsheet' "$settings"; then
      opened=1
      break
    fi
  done
  sleep 3
  import -window root "$build/double-click.png" || true
  [ -n "$opened" ] && pass "double-click on a .mpsheet opens it in the installed program" ||
    fail "double-click on a .mpsheet: not among the recent sheets of $drive_c/users/*/AppData/Roaming/math-practice/math-practice.ini"
  echo "screenshot: $build/double-click.png"

  # While the program runs, neither an installation nor an uninstallation touches its files
  # (NSIS's exit code 2: stopped by the installer itself).
  rc=0
  inst_beside 'C:\setup.exe' /S /AllUsers || rc=$?
  [ $rc -eq 2 ] && pass "install refused while the program runs" ||
    fail "install while the program runs: exit code $rc, not 2"
  rc=0
  inst_beside "$chosen\\uninstall.exe" /S /AllUsers "_?=$chosen" || rc=$?
  [ $rc -eq 2 ] && [ -f "$chosen_dir/math-practice.exe" ] &&
    pass "uninstall refused while the program runs" ||
    fail "uninstall while the program runs: exit code $rc, not 2"
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true

  # A second installation, with no option, goes to the same folder: the earlier one's kind and
  # folder are read back from the 64-bit view, where they were written.
  touch "$chosen_dir/second-install-mark"
  inst 'C:\setup.exe' /S || fail "second install: exit code $?"
  [ -f "$chosen_dir/second-install-mark" ] && [ ! -d "$drive_c/Program Files/math-practice" ] &&
    [ -z "$(find "$drive_c/users" -path '*/AppData/Local/Programs/math-practice' -print -quit)" ] &&
    pass "second install keeps the folder" || fail "second install went elsewhere"
  rm -f "$chosen_dir/second-install-mark"

  quiet_uninstall "$machine_key"
  [ ! -e "$chosen_dir" ] && pass "uninstall removes the folder" || fail "uninstall left $chosen_dir"
  [ ! -e "$drive_c/装在这里" ] && pass "uninstall removes the empty parent it made" ||
    fail "uninstall left the parent folder C:/装在这里"
  [ -z "$(reg_value "$machine_key" InstallLocation)" ] && pass "uninstall entry removed" ||
    fail "uninstall entry left"
  [ -z "$(reg_value 'HKLM\Software\Classes\.mpsheet' '')" ] && pass ".mpsheet unregistered" ||
    fail ".mpsheet still registered"
  [ ! -e "$drive_c/users/Public/Desktop/$app_name.lnk" ] && pass "desktop shortcut removed" ||
    fail "desktop shortcut left"

  # Only for the user: the user's own programs folder and HKCU.
  programs=$(find "$drive_c/users" -maxdepth 4 -path '*/AppData/Local' -type d -print -quit)/Programs
  had_programs=""
  [ ! -d "$programs" ] || had_programs=1
  inst 'C:\setup.exe' /S /CurrentUser || fail "per-user install: exit code $?"
  if [ -f "$programs/math-practice/math-practice.exe" ] && same_files_as_zip "$programs/math-practice"; then
    pass "per-user install in the user's Programs folder"
  else
    fail "no per-user install in $programs/math-practice"
  fi
  [ -n "$(reg_value "$user_key" InstallLocation)" ] && [ -z "$(reg_value "$machine_key" InstallLocation)" ] &&
    pass "per-user uninstall entry in HKCU only" || fail "per-user uninstall entry not in HKCU alone"
  [ "$(reg_value 'HKCU\Software\Classes\.mpsheet' '')" = MathPractice.Sheet ] &&
    pass ".mpsheet registered for the user" || fail ".mpsheet not registered in HKCU"
  quiet_uninstall "$user_key"
  [ ! -e "$programs/math-practice" ] && pass "per-user uninstall removes the folder" ||
    fail "per-user uninstall left $programs/math-practice"
  if [ -z "$had_programs" ]; then
    [ ! -e "$programs" ] && pass "per-user uninstall removes the Programs folder it made" ||
      fail "per-user uninstall left $programs, which the installer made"
  fi
  [ -z "$(reg_value "$user_key" InstallLocation)" ] && pass "per-user uninstall entry removed" ||
    fail "per-user uninstall entry left"

  # The installer's pages as a user goes through them with the Enter key (welcome, licence, kind
  # of installation, folder, then the finish page once the files are in): a screenshot of each
  # as build-windows/installer-<n>.png. The finish page's box, ticked, starts the program, and
  # a further installation is then refused.
  screen_now() { import -window root png:- 2>/dev/null | md5sum; }
  # Waits until the screen differs from $1 and then holds still for two seconds.
  settle_after() { # screen before
    local now last="" _
    for _ in $(seq 1 120); do
      sleep 1
      now=$(screen_now)
      [ "$now" != "$1" ] && [ "$now" = "$last" ] && return 0
      last=$now
    done
    return 1
  }
  rm -f "$build"/installer-*.png
  before=$(screen_now)
  (WINEPATH="" WINEDEBUG=-all timeout 300 "$wine32" 'C:\setup.exe' >/dev/null 2>&1) &
  setup=$!
  pages=0
  for page in 1 2 3 4 5; do
    settle_after "$before" || break
    # The folder page's Enter starts the copying; the finish page comes when it is done, just
    # after the shortcuts are made.
    if [ "$page" = 5 ]; then
      for _ in $(seq 1 120); do
        [ -f "$drive_c/users/Public/Desktop/$app_name.lnk" ] && break
        sleep 1
      done
      settle_after "$before" || true
    fi
    import -window root "$build/installer-$page.png"
    pages=$page
    before=$(screen_now)
    xdotool key Return
  done
  wait "$setup" && [ "$pages" = 5 ] && pass "installer's five pages gone through with Enter" ||
    fail "installer's pages: $pages of 5, see $build/installer-*.png"
  # A process of this Wine prefix whose command line names the program in Program Files.
  installed_program_runs() {
    local pid
    for pid in $(pgrep -f 'math-practice\.exe' || true); do
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
        tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -qF 'Program Files\math-practice\math-practice.exe' &&
        return 0
    done
    return 1
  }
  # Started through explorer.exe, the program can take a minute to appear on a loaded machine.
  started=""
  for _ in $(seq 1 120); do
    if installed_program_runs; then
      started=1
      break
    fi
    sleep 1
  done
  rc=0
  [ -z "$started" ] || inst_beside 'C:\setup.exe' /S /AllUsers || rc=$?
  [ -n "$started" ] && [ $rc -eq 2 ] && pass "the finish page started the program" ||
    fail "no program running after the finish page (or an installation not refused: $rc)"
  echo "screenshots: $build/installer-1.png … installer-5.png"
  /usr/lib/wine/wineserver -k 2>/dev/null || true
  /usr/lib/wine/wineserver -w 2>/dev/null || true
  quiet_uninstall "$machine_key"
  [ ! -e "$drive_c/Program Files/math-practice" ] && pass "uninstall after the installer's pages" ||
    fail "uninstall left $drive_c/Program Files/math-practice"

  rm -f "$drive_c/setup.exe"
  rm -rf "$sheets"
  kill "$xvfb" 2>/dev/null || true
  mv "$WINEPREFIX/dosdevices/z-hidden" "$WINEPREFIX/dosdevices/z:"
  trap - EXIT
fi

echo "Windows tests done in $((SECONDS - start)) s: $failures failed"
[ "$failures" -eq 0 ]
