#!/usr/bin/env bash
# Builds math-practice for 64-bit Windows against the prefix that build-deps.sh filled and makes
#   build-windows/math-practice-<version>-windows-x64/       the portable folder
#   build-windows/math-practice-<version>-windows-x64.zip    the same folder as a ZIP
#   build-windows/math-practice-<version>-setup.exe          the installer
# Usage: scripts/windows/build.sh   (JOBS, default 6, sets the parallel compile jobs)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=folders.sh
. "$here/folders.sh"

if [ ! -d "$prefix/lib/cmake/Qt6" ] || [ ! -f "$prefix/lib/pkgconfig/pangocairo.pc" ]; then
  echo "The Windows libraries are missing in $prefix: run scripts/windows/build-deps.sh first." >&2
  exit 1
fi

# Scan marking, when build-deps.sh has put OpenCV, poppler-cpp and zbar in the prefix; without
# them the programs say that this build has no scan marking.
scan=OFF
if [ -f "$prefix/include/opencv4/opencv2/core.hpp" ] &&
  [ -f "$prefix/lib/pkgconfig/poppler-cpp.pc" ] && [ -f "$prefix/lib/pkgconfig/zbar.pc" ]; then
  scan=ON
else
  echo "OpenCV, poppler-cpp or zbar missing in $prefix: building without scan marking" >&2
fi

start=$SECONDS
mkdir -p "$build"
# One build folder for the programs and the tests (scripts/windows/test.sh builds the rest).
# Compiled for size, and the linker leaves out every function that nothing calls: the window
# program and the command-line program each carry the whole core, which makes them 3.1 MB of
# the ZIP at -O3 and 1.4 MB so.
cmake -S "$repo" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake" -DMP_WINDOWS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DMP_BUILD_BENCH=OFF -DMP_BUILD_TESTS=ON -DMP_BUILD_SCAN=$scan \
  -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="-ffunction-sections -fdata-sections" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,--gc-sections" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$here/wine-run.sh" >"$build/configure.log" 2>&1 || {
  tail -n 40 "$build/configure.log" >&2
  exit 1
}
cmake --build "$build" -j"$jobs" --target math-practice math-practice-cli
echo "programs built in $((SECONDS - start)) s"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="math-practice-$version-windows-x64"
stage="$build/$name"
rm -rf "$stage"
mkdir -p "$stage"

# --- the portable folder -------------------------------------------------------------------

cp "$build/bin/math-practice.exe" "$build/bin/math-practice-cli.exe" "$stage/"
# The window program's resource directory: share/math-practice in its own folder.
mkdir -p "$stage/share/math-practice"
cp "$repo/resources/icon.ico" "$stage/share/math-practice/"
# The full user guide and its pictures, which 使用帮助 → 使用说明 shows (the short page built into
# the window program stands in without them).
mkdir -p "$stage/share/math-practice/guide/images"
cp "$repo/docs/使用说明.md" "$stage/share/math-practice/guide/"
cp "$repo"/docs/images/*.png "$stage/share/math-practice/guide/images/"
# The grade presets, in the presets folder beside the programs where both look for them.
mkdir -p "$stage/presets"
cp "$repo"/resources/presets/*.toml "$stage/presets/"
# The digit model of scan marking, in the scan folder beside the programs where they look for it.
if [ "$scan" = ON ]; then
  mkdir -p "$stage/scan"
  cp "$repo/resources/scan/digits.yml.gz" "$stage/scan/"
fi
# Fontconfig reads fonts\fonts.conf in the program's folder.
mkdir -p "$stage/fonts"
cp "$repo/packaging/windows/fonts.conf" "$stage/fonts/"

# Qt plug-ins: the Windows platform and the .ico image format (the window's icon). The window
# draws with Qt's own Fusion style and shows PNG pictures only, both built into Qt, so the native
# styles and the other image formats would only make the download bigger.
for plugin in platforms/qwindows.dll imageformats/qico.dll; do
  if [ -f "$prefix/plugins/$plugin" ]; then
    mkdir -p "$stage/$(dirname "$plugin")"
    cp "$prefix/plugins/$plugin" "$stage/$plugin"
  elif [ "$plugin" = platforms/qwindows.dll ]; then
    echo "Qt's Windows platform plug-in is missing in $prefix/plugins" >&2
    exit 1
  fi
done

# Qt's own texts (buttons of message boxes and dialogs) in Chinese.
mkdir -p "$stage/translations"
for qm in qtbase_zh_CN.qm; do
  for dir in "$prefix/translations" /usr/share/qt6/translations; do
    if [ -f "$dir/$qm" ]; then
      cp "$dir/$qm" "$stage/translations/"
      break
    fi
  done
done
[ -f "$stage/translations/qtbase_zh_CN.qm" ] || {
  echo "qtbase_zh_CN.qm not found (Debian package qt6-translations-l10n)" >&2
  exit 1
}
# Qt's folders relative to the program folder.
printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' >"$stage/qt.conf"
mkdir -p "$stage/plugins"
for dir in platforms imageformats; do
  [ -d "$stage/$dir" ] && mv "$stage/$dir" "$stage/plugins/"
done

# Every DLL that the programs and plug-ins load, found by walking their import tables. A DLL
# found in none of these folders belongs to Windows itself.
search_dirs=(
  "$prefix/bin"
  "/usr/lib/gcc/$triple/$($triple-gcc-posix -dumpversion)"
  "/usr/$triple/lib"
)
declare -A seen=()
system_dlls=()
queue=("$stage"/*.exe)
while IFS= read -r -d '' plugin; do queue+=("$plugin"); done < <(find "$stage/plugins" -name '*.dll' -print0)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    found=""
    for dir in "${search_dirs[@]}"; do
      candidate=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
      if [ -n "$candidate" ]; then
        found=$candidate
        break
      fi
    done
    if [ -n "$found" ]; then
      cp "$found" "$stage/"
      queue+=("$stage/$(basename "$found")")
    else
      system_dlls+=("$dll")
    fi
  done < <($triple-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r')
done
echo "DLLs taken from Windows: $(printf '%s\n' "${system_dlls[@]}" | sort -f | tr '\n' ' ')"
# Windows' own DLLs never start with "lib"; one that does was left out of the prefix's bin/.
for dll in "${system_dlls[@]}"; do
  case ${dll,,} in
    lib*) echo "$dll is not in $prefix/bin: a library of build-deps.sh installed it elsewhere" >&2
      exit 1 ;;
  esac
done
echo "DLLs shipped: $(cd "$stage" && ls *.dll | wc -l)"

$triple-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/plugins/*/*.dll

rm -f "$build/$name.zip"
# The strongest Deflate, which every unpacker (Windows' own too) reads; no Unix extra fields.
(cd "$build" && zip -9 -q -r -X "$name.zip" "$name")
echo "portable ZIP: $build/$name.zip ($(du -h "$build/$name.zip" | cut -f1))"

# --- the installer ---------------------------------------------------------------------------

# The uninstaller removes exactly the installed files and then the folders, deepest first.
file_list="$build/installed-files.nsh"
(
  cd "$stage"
  find . -type f | sed 's|^\./||' | sort | while read -r f; do
    printf 'Delete "$INSTDIR\\%s"\n' "${f//\//\\}"
  done
  find . -mindepth 1 -type d | sed 's|^\./||' | sort -r | while read -r d; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${d//\//\\}"
  done
) >"$file_list"

# The picture beside the welcome and finish pages: the program's icon on a blue ground, as a
# 24-bit BMP of the size that NSIS's pages give it (164×314), in place of NSIS's own picture.
side_image="$build/installer-side.bmp"
side_define=()
if command -v convert >/dev/null 2>&1 &&
  convert -size 164x314 gradient:'#2780e3-#15457f' \
    \( "$repo/resources/icon.ico[6]" -resize 112x112 \) -gravity north -geometry +0+48 \
    -composite -type TrueColor "BMP3:$side_image"; then
  side_define=(-DSIDE_IMAGE="$side_image")
else
  echo "ImageMagick's convert is missing (Debian package imagemagick): NSIS's own picture on the welcome page"
fi
installer="$build/math-practice-$version-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DFILE_LIST="$file_list" \
  -DLICENSE_FILE="$repo/LICENSE" -DOUTFILE="$installer" "${side_define[@]}" \
  "$repo/packaging/windows/installer.nsi"
echo "installer: $installer ($(du -h "$installer" | cut -f1))"
echo "done in $((SECONDS - start)) s"
