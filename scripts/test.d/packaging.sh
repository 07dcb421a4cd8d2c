#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and checks what a user would get:
# the control fields, every installed file (and nothing else), the desktop entry, the AppStream
# metainfo, the icons, and both installed programs started once from the unpacked tree.
# A program whose source folder has no CMakeLists.txt yet is skipped with a message.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"

failures=0
fail() {
  echo "packaging: FAIL: $*" >&2
  failures=$((failures + 1))
}
pass() { echo "packaging: ok: $*"; }
skip() { echo "packaging: SKIP: $*"; }

version="$(sed -n '/^project(/,/)/s/^ *VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"
[ -n "$version" ] || { echo "packaging: no VERSION in the project() call" >&2; exit 1; }

expect_gui=0
expect_cli=0
[ -f "$root/app/CMakeLists.txt" ] && expect_gui=1
[ -f "$root/cli/CMakeLists.txt" ] && expect_cli=1
[ $expect_gui -eq 1 ] || skip "app/ has no CMakeLists.txt yet: math-practice is not checked"
[ $expect_cli -eq 1 ] || skip "cli/ has no CMakeLists.txt yet: math-practice-cli is not checked"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dest="$scratch/root"

deb="$("$root/scripts/package.sh" 2>"$scratch/package.log")" || {
  cat "$scratch/package.log" >&2
  echo "packaging: FAIL: scripts/package.sh did not make a package" >&2
  exit 1
}
echo "packaging: built $deb"
dpkg-deb -x "$deb" "$dest"

# Control fields.
before=$failures
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "math-practice" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', project says $version"
[ "$(field Section)" = "education" ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
field Recommends | grep -q 'fonts-wqy-microhei' || fail "Recommends lacks fonts-wqy-microhei"
field Recommends | grep -q 'qt6-translations-l10n' || fail "Recommends lacks qt6-translations-l10n"
description="$(field Description)"
grep -q 'arithmetic' <<<"$description" || fail "Description has no English text"
grep -q '数学练习题生成工具' <<<"$description" || fail "Description has no Chinese text"
[ "$(wc -l <<<"$description")" -gt 3 ] || fail "Description has no long text"
if [ $expect_gui -eq 1 ] || [ $expect_cli -eq 1 ]; then
  field Depends | grep -q 'libc6' || fail "Depends '$(field Depends)' was not computed from the programs"
fi
if [ $expect_gui -eq 1 ]; then
  field Depends | grep -q 'libqt6widgets6' || fail "Depends lacks libqt6widgets6"
fi
[ $failures -ne $before ] || pass "control fields (version $version)"

# Files: exactly the expected set.
share=usr/share
expected=(
  "$share/math-practice/icon.ico"
  "$share/applications/math-practice.desktop"
  "$share/mime/packages/math-practice.xml"
  "$share/metainfo/io.github.mathpractice.MathPractice.metainfo.xml"
  "$share/icons/hicolor/scalable/apps/math-practice.svg"
  "$share/doc/math-practice/copyright"
)
for preset in "$root"/resources/presets/*.toml; do
  expected+=("$share/math-practice/presets/$(basename "$preset")")
done
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do
  expected+=("$share/icons/hicolor/${size}x${size}/apps/math-practice.png")
done
[ $expect_gui -eq 1 ] && expected+=(usr/bin/math-practice)
[ $expect_cli -eq 1 ] && expected+=(usr/bin/math-practice-cli "$share/man/man1/math-practice-cli.1.gz")
# The handwriting reader's model that scan marking reads.
expected+=("$share/math-practice/scan/digits.yml.gz")
if [ $expect_gui -eq 1 ]; then
  # The user guide the window shows, with the pictures of docs/images (not the preset gallery's).
  expected+=("$share/math-practice/guide/使用说明.md")
  for image in "$root"/docs/images/*.png; do
    expected+=("$share/math-practice/guide/images/$(basename "$image")")
  done
fi
actual="$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | sort)"
wanted="$(printf '%s\n' "${expected[@]}" | sort)"
missing="$(comm -13 <(echo "$actual") <(echo "$wanted"))"
extra="$(comm -23 <(echo "$actual") <(echo "$wanted"))"
[ -z "$missing" ] || fail "missing from the package: $(tr '\n' ' ' <<<"$missing")"
[ -z "$extra" ] || fail "not expected in the package: $(tr '\n' ' ' <<<"$extra")"
[ -n "$missing$extra" ] || pass "${#expected[@]} files, none missing, none extra"

# The installed guide names only pictures installed beside it; the manual page reads in Chinese.
before=$failures
guide="$dest/$share/math-practice/guide/使用说明.md"
if [ -f "$guide" ]; then
  while IFS= read -r picture; do
    [ -f "$(dirname "$guide")/$picture" ] || fail "the installed guide shows $picture, which is not installed"
  done < <(grep -o '!\[[^]]*\]([^)]*)' "$guide" | sed 's/.*](\(.*\))$/\1/')
fi
man_page="$dest/$share/man/man1/math-practice-cli.1.gz"
if [ -f "$man_page" ]; then
  zcat "$man_page" | grep -q '^math-practice-cli \\- 生成' || fail "the manual page has no Chinese NAME line"
  zcat "$man_page" | grep -qF 'list\-presets' || fail "the manual page lacks the options of --help"
fi
[ $failures -ne $before ] || pass "the installed guide's pictures and the manual page"

# Icons: each PNG at its size, one Windows icon holding every size.
before=$failures
for size in "${sizes[@]}"; do
  png="$dest/$share/icons/hicolor/${size}x${size}/apps/math-practice.png"
  [ -f "$png" ] || continue
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not a ${size}px PNG"
done
ico_sizes="$( (identify -format '%w ' "$dest/$share/math-practice/icon.ico" 2>/dev/null || true) |
  xargs -n1 | sort -n | xargs)"
[ "$ico_sizes" = "${sizes[*]}" ] || fail "icon.ico holds sizes '$ico_sizes', expected '${sizes[*]}'"
[ $failures -ne $before ] || pass "icons: PNGs at ${sizes[*]} px, icon.ico with the same sizes"

# Desktop entry and AppStream metainfo.
desktop="$dest/$share/applications/math-practice.desktop"
before=$failures
if desktop-file-validate "$desktop"; then
  pass "desktop-file-validate"
else
  fail "desktop-file-validate"
fi
for key in 'Name\[zh_CN\]=数学练习题生成工具' 'Exec=math-practice %f' 'Icon=math-practice' \
  'Categories=Education;Math;' 'Terminal=false'; do
  grep -q "^$key\$" "$desktop" || fail "desktop entry lacks $key"
done
[ $failures -ne $before ] || pass "desktop entry keys"
metainfo="$dest/$share/metainfo/io.github.mathpractice.MathPractice.metainfo.xml"
if appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1; then
  pass "appstreamcli validate"
else
  cat "$scratch/appstream.log" >&2
  fail "appstreamcli validate"
fi
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "metainfo names no MIT licence"
grep -q "^License: MIT$" "$dest/$share/doc/math-practice/copyright" ||
  fail "the copyright file names no MIT licence"

# The programs: no run path into the build tree, every library found without help.
for program in math-practice math-practice-cli; do
  binary="$dest/usr/bin/$program"
  [ -x "$binary" ] || continue
  if readelf -d "$binary" | grep -qE 'RPATH|RUNPATH'; then
    fail "$program carries a run path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
  fi
  if ldd "$binary" | grep -q 'not found'; then
    fail "$program misses libraries: $(ldd "$binary" | grep 'not found' | xargs)"
  fi
done

cli="$dest/usr/bin/math-practice-cli"
if [ -x "$cli" ]; then
  if cli_version="$(cd "$scratch" && "$cli" --version 2>&1)" && grep -qF "$version" <<<"$cli_version"; then
    pass "installed math-practice-cli --version: $cli_version"
  else
    fail "installed math-practice-cli --version printed '$cli_version'"
  fi
fi

# The installed window program, started from a folder without icons, must take its icon from its
# installed data folder. It runs until stopped, so it gets a few seconds on the offscreen platform.
gui="$dest/usr/bin/math-practice"
if [ -x "$gui" ]; then
  gui_out="$(cd "$scratch" || exit 1; QT_QPA_PLATFORM=offscreen timeout 5 "$gui" 2>&1)" || true
  icon_line="✓ 图标加载成功: $(realpath "$dest/$share/math-practice")/icon.ico"
  if grep -qF "$icon_line" <<<"$gui_out"; then
    pass "installed math-practice loads its installed icon"
  else
    fail "installed math-practice did not print '$icon_line'; it printed:"$'\n'"$gui_out"
  fi
fi

if [ $failures -ne 0 ]; then
  echo "packaging: $failures check(s) failed" >&2
  exit 1
fi
echo "packaging: all checks passed"
