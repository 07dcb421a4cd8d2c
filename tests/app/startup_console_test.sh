#!/usr/bin/env bash
# Starts the program through a pipe, closing it as soon as its event loop runs, and checks the
# order of the start-up lines: the greeting, then the icon line(s), then the font search.
# Usage: startup_console_test.sh <math-practice> <icon.ico>
set -euo pipefail
program="$1"
icon="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export MATH_PRACTICE_EXIT_AFTER_START=1
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

fail() { echo "FAIL: $*"; echo "--- output:"; cat "$work/out"; exit 1; }

# Without an icon file in the working directory.
mkdir "$work/empty"
(cd "$work/empty" && "$program" 2>/dev/null | cat >"$work/out")
mapfile -t lines <"$work/out"
[ "${lines[0]}" = "启动主程序" ] || fail "first line"
[ "${lines[1]}" = "⚠ 未找到图标文件，跳过图标设置（不影响程序运行）" ] || fail "no-icon line"
[ "${lines[2]}" = "  支持的图标文件名: icon.ico, app.ico, logo.ico, favicon.ico" ] || fail "names line"
[ "${lines[3]}" = "  请将图标文件放在程序根目录下" ] || fail "hint line"
[ "${#lines[@]}" -gt 4 ] || fail "font search lines after the icon lines"

# With the shipped icon beside it, as scripts/run.sh starts it.
if [ -f "$icon" ]; then
  mkdir "$work/with-icon"
  cp "$icon" "$work/with-icon/icon.ico"
  (cd "$work/with-icon" && "$program" 2>/dev/null | cat >"$work/out")
  mapfile -t lines <"$work/out"
  [ "${lines[0]}" = "启动主程序" ] || fail "first line"
  [ "${lines[1]}" = "✓ 图标加载成功: $work/with-icon/icon.ico" ] || fail "icon line"
fi
echo "start-up console order ok"
