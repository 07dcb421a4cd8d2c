#!/usr/bin/env bash
# Cross-builds every library that the Windows build of math-practice needs, from Debian source
# packages, into one prefix in a cache folder outside the repository:
#   ${MP_WINDOWS_CACHE:-~/.cache/math-practice-windows}/prefix
# Each package leaves a stamp named after its source version, so a second run does nothing.
# Usage: scripts/windows/build-deps.sh [PACKAGE...]   (default: all, in dependency order)
#        scripts/windows/build-deps.sh --check       (whether all are built; see below)
# JOBS (default 6) sets the parallel compile jobs; logs go to <cache>/logs/PACKAGE.log.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=folders.sh
. "$here/folders.sh"
src="$cache/src"
work="$cache/build"
stamps="$cache/stamps"
logs="$cache/logs"
toolchain="$here/mingw-w64.cmake"
mkdir -p "$src" "$work" "$prefix/bin" "$prefix/lib/pkgconfig" "$prefix/include" "$stamps" "$logs"

all_packages=(
  qt6-base zlib libpng1.6 expat freetype libffi pcre2 gettext-stub glib2.0 fribidi harfbuzz
  fontconfig pixman cairo pango1.0 icu icu-data sqlite3 qrencode libjpeg-turbo win-iconv opencv
  zbar poppler boost tomlplusplus googletest
)

# --- build machine -------------------------------------------------------------------------

tools=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools wine64 nsis zip imagemagick meson ninja-build cmake pkg-config gperf python3
  dpkg-dev xz-utils bzip2 make autoconf automake libtool gettext file tcl
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libboost-dev libtomlplusplus-dev
)

install_tools() {
  local missing=() p
  for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  # Source packages come from deb-src entries for the same suites as the binary ones.
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    else
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
        "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    fi
    missing+=(apt-update)
  fi
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]} (log $logs/apt.log)"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q >>"$logs/apt.log" 2>&1
  local pkgs=()
  for p in "${missing[@]}"; do [ "$p" = apt-update ] || pkgs+=("$p"); done
  [ ${#pkgs[@]} -eq 0 ] ||
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${pkgs[@]}" >>"$logs/apt.log" 2>&1
}

# NSIS's installers are 32-bit programs, which Wine runs only with its 32-bit half: Debian's
# wine32 of the i386 architecture. scripts/windows/test.sh tests the installer with it and skips
# that part without it, so a system that cannot have it (no i386 packages on its mirror, no
# multiarch) still builds everything.
install_wine32() {
  dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q "install ok installed" && return 0
  local sudo_cmd=() added=0
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: wine32:i386 for the installer's tests (log $logs/apt.log)"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo_cmd[@]}" dpkg --add-architecture i386 >>"$logs/apt.log" 2>&1 && added=1
  fi
  if dpkg --print-foreign-architectures | grep -qx i386 &&
    "${sudo_cmd[@]}" apt-get update -q >>"$logs/apt.log" 2>&1 &&
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends wine32:i386 \
      >>"$logs/apt.log" 2>&1; then
    return 0
  fi
  # An i386 architecture without its packages would only slow down every later apt-get update.
  if [ $added -eq 1 ]; then
    "${sudo_cmd[@]}" dpkg --remove-architecture i386 >>"$logs/apt.log" 2>&1 &&
      "${sudo_cmd[@]}" apt-get update -q >>"$logs/apt.log" 2>&1 || true
  fi
  echo "32-bit Wine (wine32:i386) cannot be installed on this system (see $logs/apt.log):" \
    "the installer is still built, scripts/windows/test.sh skips its tests"
}

# --- sources ---------------------------------------------------------------------------------

# The source version of PACKAGE that gets built: the newest one whose files the mirror serves
# (a security update's files are sometimes missing there while the release's are not). The choice
# is kept in src/PACKAGE.version, so later runs need neither apt nor the network.
source_version() {
  local pkg=$1
  if [ -s "$src/$pkg.version" ]; then
    cat "$src/$pkg.version"
    return
  fi
  local versions v
  versions=$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u | sort_debian_versions)
  [ -n "$versions" ] || { echo "no source package $pkg (deb-src entry missing?)" >&2; return 1; }
  # A version counts when its whole source package came; failing that, its upstream tarball.
  local with_tarball=""
  for v in $versions; do
    (cd "$src" && apt-get source -q --download-only "$pkg=$v" >>"$logs/$pkg.fetch.log" 2>&1) || true
    if [ -f "$src/${pkg}_${v#*:}.dsc" ] && [ -z "$(missing_files "$pkg" "$v")" ]; then
      echo "$v" | tee "$src/$pkg.version"
      return
    fi
    if [ -z "$with_tarball" ] && ls "$src/${pkg}_$(upstream_of "$v").orig.tar."* >/dev/null 2>&1; then
      with_tarball=$v
    fi
  done
  if [ -n "$with_tarball" ]; then
    echo "$with_tarball" | tee "$src/$pkg.version"
    return
  fi
  echo "could not fetch any version of $pkg" >&2
  return 1
}

sort_debian_versions() {
  local list=() v i j t
  while read -r v; do list+=("$v"); done
  for ((i = 0; i < ${#list[@]}; i++)); do
    for ((j = i + 1; j < ${#list[@]}; j++)); do
      if dpkg --compare-versions "${list[j]}" gt "${list[i]}"; then
        t=${list[i]}; list[i]=${list[j]}; list[j]=$t
      fi
    done
  done
  printf '%s\n' "${list[@]}"
}

# Files that the .dsc of PACKAGE VERSION lists and src/ lacks.
missing_files() {
  local f
  for f in $(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$src/${1}_${2#*:}.dsc"); do
    [ -f "$src/$f" ] || echo "$f"
  done
}

upstream_of() { # Debian version -> upstream version
  local v=${1#*:}
  echo "${v%-*}"
}

# Unpacks PACKAGE at VERSION below src/ and prints the folder: with Debian's patches when the
# whole source package came, else the upstream tarball alone.
unpack() {
  local pkg=$1 version=$2
  local upstream
  upstream=$(upstream_of "$version")
  local dir="$src/$pkg-$upstream"
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    local dsc="$src/${pkg}_${version#*:}.dsc"
    if ! (cd "$src" && dpkg-source --no-check -x "$dsc" "$dir" >>"$logs/$pkg.fetch.log" 2>&1); then
      rm -rf "$dir"
      mkdir -p "$dir"
      tar -xf "$(ls "$src/${pkg}_$upstream.orig.tar."* | grep -v '\.asc$' | head -n 1)" \
        -C "$dir" --strip-components=1
    fi
    touch "$dir/.unpacked"
  fi
  echo "$dir"
}

# --- build helpers ---------------------------------------------------------------------------

export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
export MP_WINDOWS_PREFIX="$prefix"

cross_env=(
  CC="$triple-gcc-posix" CXX="$triple-g++-posix" AR="$triple-ar" RANLIB="$triple-ranlib"
  STRIP="$triple-strip" RC="$triple-windres" WINDRES="$triple-windres" NM="$triple-nm"
  DLLTOOL="$triple-dlltool" OBJDUMP="$triple-objdump"
  CPPFLAGS="-I$prefix/include" CFLAGS="-O2" CXXFLAGS="-O2" LDFLAGS="-L$prefix/lib"
)

configure_make() { # configure arguments...
  env "${cross_env[@]}" ./configure --host=$triple --prefix="$prefix" --enable-shared \
    --disable-static "$@"
  make -j"$jobs"
  make install
}

meson_cross="$cache/meson-cross.ini"
write_meson_cross() {
  cat >"$meson_cross" <<EOF
[binaries]
c = '$triple-gcc-posix'
cpp = '$triple-g++-posix'
ar = '$triple-ar'
strip = '$triple-strip'
windres = '$triple-windres'
pkgconfig = 'pkg-config'

[properties]
pkg_config_libdir = ['$prefix/lib/pkgconfig', '$prefix/share/pkgconfig']

[built-in options]
c_args = ['-I$prefix/include']
cpp_args = ['-I$prefix/include']
c_link_args = ['-L$prefix/lib']
cpp_link_args = ['-L$prefix/lib']

[host_machine]
system = 'windows'
cpu_family = 'x86_64'
cpu = 'x86_64'
endian = 'little'
EOF
}

meson_build() { # source folder, meson options...
  local dir=$1
  shift
  local b="$work/$(basename "$dir")"
  rm -rf "$b"
  meson setup "$b" "$dir" --cross-file "$meson_cross" --prefix "$prefix" --libdir lib \
    --buildtype release --default-library shared --wrap-mode nodownload "$@"
  ninja -C "$b" -j"$jobs"
  ninja -C "$b" install
}

cmake_build() { # source folder, cmake options...
  local dir=$1
  shift
  # The build folder is kept, so an interrupted build goes on where it stopped.
  local b="$work/$(basename "$dir")"
  cmake -S "$dir" -B "$b" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DMP_WINDOWS_PREFIX="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build "$b" -j"$jobs"
  cmake --install "$b"
}

# --- the packages ----------------------------------------------------------------------------

# Compiled for size (-Os): its three DLLs are half of the portable ZIP, and at -O2 they take
# 3 MB more of it.
build_qt6-base() {
  cmake_build "$1" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DFEATURE_optimize_size=ON \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_opengl_desktop=ON -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF
}

# Debian's zlib source lacks the win32/ makefiles; the library is a handful of C files.
build_zlib() {
  cd "$1"
  local b="$work/zlib" f
  rm -rf "$b" && mkdir -p "$b"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    $triple-gcc-posix -O2 -c "$f.c" -o "$b/$f.o" &
  done
  wait
  $triple-gcc-posix -shared -o "$prefix/bin/zlib1.dll" "$b"/*.o \
    -Wl,--out-implib,"$prefix/lib/libz.dll.a"
  cp zlib.h zconf.h "$prefix/include/"
  local version
  version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' zlib.h)
  cat >"$prefix/lib/pkgconfig/zlib.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: zlib
Description: zlib compression library
Version: $version
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
EOF
}

build_libpng1.6() {
  cd "$1"
  configure_make --disable-tools
}

build_expat() {
  # Debian's security fixes test "XML_DTD == 1", which the CMake configuration header leaves empty.
  sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$1/expat/expat_config.h.cmake"
  cmake_build "$1/expat" -DEXPAT_SHARED_LIBS=ON -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF
}

build_freetype() {
  meson_build "$1" -Dharfbuzz=disabled -Dpng=enabled -Dzlib=system -Dbzip2=disabled \
    -Dbrotli=disabled
}

build_libffi() {
  cd "$1"
  configure_make --disable-docs --disable-multi-os-directory
}

build_pcre2() {
  cd "$1"
  configure_make --disable-pcre2grep-libz --disable-pcre2grep-libbz2 --enable-unicode
}

# GLib wants libintl; the program has no use for GLib's own translations, so a library of the
# gettext calls that hand back the untranslated text serves.
build_gettext-stub() {
  local b="$work/gettext-stub"
  rm -rf "$b" && mkdir -p "$b" && cd "$b"
  cat >libintl.h <<'EOF'
#ifndef LIBINTL_H
#define LIBINTL_H
#include <locale.h>
#ifndef LC_MESSAGES
#define LC_MESSAGES 1729 /* the value gettext gives it where the C library has none */
#endif
#ifdef __cplusplus
extern "C" {
#endif
/* format_arg lets the compiler check printf formats through the calls, as with gettext's own. */
#define STUB_FORMAT_ARG(n) __attribute__((__format_arg__(n)))
char *gettext(const char *msgid) STUB_FORMAT_ARG(1);
char *dgettext(const char *domain, const char *msgid) STUB_FORMAT_ARG(2);
char *dcgettext(const char *domain, const char *msgid, int category) STUB_FORMAT_ARG(2);
char *ngettext(const char *msgid, const char *plural, unsigned long n) STUB_FORMAT_ARG(1)
    STUB_FORMAT_ARG(2);
char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n)
    STUB_FORMAT_ARG(2) STUB_FORMAT_ARG(3);
char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n,
                 int category) STUB_FORMAT_ARG(2) STUB_FORMAT_ARG(3);
char *textdomain(const char *domain);
char *bindtextdomain(const char *domain, const char *dirname);
char *bind_textdomain_codeset(const char *domain, const char *codeset);
#ifdef __cplusplus
}
#endif
#endif
EOF
  cat >intl.c <<'EOF'
#include "libintl.h"
char *gettext(const char *m) { return (char *)m; }
char *dgettext(const char *d, const char *m) { (void)d; return (char *)m; }
char *dcgettext(const char *d, const char *m, int c) { (void)d; (void)c; return (char *)m; }
char *ngettext(const char *m, const char *p, unsigned long n) { return (char *)(n == 1 ? m : p); }
char *dngettext(const char *d, const char *m, const char *p, unsigned long n) {
  (void)d; return (char *)(n == 1 ? m : p);
}
char *dcngettext(const char *d, const char *m, const char *p, unsigned long n, int c) {
  (void)d; (void)c; return (char *)(n == 1 ? m : p);
}
char *textdomain(const char *d) { return (char *)(d ? d : "messages"); }
char *bindtextdomain(const char *d, const char *dir) { (void)d; return (char *)dir; }
char *bind_textdomain_codeset(const char *d, const char *c) { (void)d; return (char *)c; }
EOF
  $triple-gcc-posix -O2 -c intl.c -o intl.o
  $triple-ar rcs libintl.a intl.o
  cp libintl.h "$prefix/include/"
  cp libintl.a "$prefix/lib/"
}

build_glib2.0() {
  meson_build "$1" -Dtests=false -Dinstalled_tests=false -Dnls=disabled -Dman=false \
    -Dgtk_doc=false -Dlibmount=disabled -Dselinux=disabled -Dxattr=false -Dsysprof=disabled \
    -Dlibelf=disabled -Ddtrace=false -Dsystemtap=false
}

build_fribidi() {
  meson_build "$1" -Ddocs=false
}

build_harfbuzz() {
  meson_build "$1" -Dfreetype=enabled -Dglib=enabled -Dgobject=disabled -Dcairo=disabled \
    -Dicu=disabled -Dgraphite2=disabled -Dchafa=disabled -Dtests=disabled -Ddocs=disabled \
    -Dintrospection=disabled -Dbenchmark=disabled
}

build_fontconfig() {
  meson_build "$1" -Ddoc=disabled -Dtests=disabled -Dtools=disabled -Dcache-build=disabled \
    -Dnls=disabled
}

build_pixman() {
  meson_build "$1" -Dgtk=disabled -Dlibpng=disabled -Dtests=disabled -Dopenmp=disabled
}

# Only the library: the test and utility folders of cairo's tree do not cross-build.
build_cairo() {
  cd "$1"
  # Debian's patches touch configure.ac and Makefile.am, which would make the build rerun an
  # automake that Debian 12 lacks; the generated files already serve this build.
  # Its configure adds _FORTIFY_SOURCE, whose checking functions MinGW keeps in libssp.
  sed -i 's/-Wp,-D_FORTIFY_SOURCE=2//g' configure
  find . -exec touch -d '10 minutes ago' {} +
  touch -d '3 minutes ago' aclocal.m4
  touch -d '2 minutes ago' configure
  find . -name Makefile.in -exec touch -d '1 minute ago' {} +
  touch -d '1 minute ago' config.h.in
  env "${cross_env[@]}" ./configure --host=$triple --prefix="$prefix" --enable-shared \
    --disable-static --enable-win32 --enable-win32-font --enable-ft --enable-fc --enable-png \
    --enable-pdf --disable-xlib --disable-xcb --disable-quartz --disable-gobject \
    --disable-trace --disable-interpreter --disable-full-testing --disable-gtk-doc \
    --disable-symbol-lookup
  make -C src -j"$jobs"
  make -C src install
}

build_pango1.0() {
  meson_build "$1" -Dintrospection=disabled -Dgtk_doc=false -Dinstall-tests=false \
    -Dfontconfig=enabled -Dfreetype=enabled -Dcairo=enabled -Dlibthai=disabled -Dxft=disabled \
    -Dsysprof=disabled
}

# ICU's build runs its own tools (the data packager above all), so it is built twice: once for
# this machine, for the tools, and once for Windows using them.
build_icu() {
  local native="$work/icu-native" cross="$work/icu-cross"
  rm -rf "$native" "$cross"
  mkdir -p "$native" "$cross"
  (cd "$native" && "$1/source/configure" --disable-tests --disable-samples --disable-extras \
    && make -j"$jobs")
  cd "$cross"
  env "${cross_env[@]}" "$1/source/configure" --host=$triple --prefix="$prefix" \
    --with-cross-build="$native" --disable-tests --disable-samples --disable-extras \
    --disable-tools --enable-shared --disable-static
  make -j"$jobs"
  make install
  # Windows finds DLLs beside the program or on PATH, so they belong in bin/.
  mv -f "$prefix"/lib/icu*.dll "$prefix/bin/" 2>/dev/null || true
}

# ICU's data cut down to what the program uses (the GB18030 converter and the character
# properties and normalisation data; UTF-8 and UTF-16 need no data): every locale but root and
# zh, the collation, break iteration, time zone, currency, unit, spell-out and transliteration
# data and every other converter leave the 31 MB data DLL. Debian's source ships the data as one
# packaged file, not as the sources that ICU_DATA_FILTER_FILE filters, so items are taken out
# of that file with ICU's icupkg and the DLL is made again with genccode, both from the build for
# this machine that build_icu leaves behind.
build_icu-data() {
  local native="$work/icu-native" b="$work/icu-data"
  [ -x "$native/bin/icupkg" ] || { echo "no $native/bin/icupkg: build the package icu first"; return 1; }
  local dat
  dat=$(ls "$1"/source/data/in/icudt*l.dat)
  local name
  name=$(basename "$dat" l.dat) # icudt72
  rm -rf "$b" && mkdir -p "$b"
  export LD_LIBRARY_PATH="$native/lib"
  "$native/bin/icupkg" -l "$dat" >"$b/items.txt"
  {
    grep -E '^(coll|brkitr|zone|curr|lang|region|unit|rbnf|translit)/' "$b/items.txt"
    grep -E '^[a-z]{2,3}(_[A-Za-z0-9_]+)?\.res$' "$b/items.txt" |
      grep -vE '^(res_index|pool|root|zh(_[A-Za-z0-9_]+)?)\.res$'
    grep -E '\.cnv$' "$b/items.txt" | grep -vx 'gb18030.cnv'
  } >"$b/remove.txt"
  mkdir -p "$b/out"
  "$native/bin/icupkg" -r "$b/remove.txt" "$dat" "$b/out/$(basename "$dat")"
  (cd "$b/out" && "$native/bin/genccode" -a gcc-mingw64 -e "$name" -d . "$(basename "$dat")")
  # Data only: no C runtime and no entry point.
  $triple-gcc-posix -shared -nostdlib -Wl,-e,0 -o "$prefix/bin/$name.dll" "$b/out/${name}l_dat.S"
  echo "$(wc -l <"$b/remove.txt") of $(wc -l <"$b/items.txt") items left out: $(du -h "$prefix/bin/$name.dll" | cut -f1)"
}

# SQLite's source tree makes its one-file form (the amalgamation, sqlite3.c) with tools that it
# builds and runs on this machine (lemon, mkkeywordhash and Tcl scripts); the Windows DLL is then
# one compiler call. Every function of the amalgamation outside SQLite's API is static, so the
# DLL exports the API alone.
build_sqlite3() {
  local native="$work/sqlite3-native"
  rm -rf "$native" && mkdir -p "$native"
  (cd "$native" && "$1/configure" --disable-tcl && make sqlite3.c)
  $triple-gcc-posix -O2 -shared -DSQLITE_THREADSAFE=1 "$native/sqlite3.c" \
    -o "$prefix/bin/libsqlite3-0.dll" -Wl,--out-implib,"$prefix/lib/libsqlite3.dll.a"
  cp "$native/sqlite3.h" "$prefix/include/"
  local version
  version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$native/sqlite3.h")
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF2
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF2
}

# libqrencode alone, without its command-line tool (and so without libpng).
build_qrencode() {
  cmake_build "$1" -DWITH_TOOLS=NO -DWITH_TESTS=NO -DBUILD_SHARED_LIBS=ON
  # Its CMake files install the DLL in lib/; Windows finds DLLs beside the program, so they
  # belong in bin/ with the others.
  mv -f "$prefix"/lib/libqrencode*.dll "$prefix/bin/" 2>/dev/null || true
  [ -f "$prefix/lib/pkgconfig/libqrencode.pc" ] && return 0
  # Older CMake files of the library install no pkg-config file.
  local version
  version=$(sed -n 's/^project(QRencode VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt")
  cat >"$prefix/lib/pkgconfig/libqrencode.pc" <<EOF2
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: libqrencode
Description: A QR Code encoding library
Version: ${version:-0}
Libs: -L\${libdir} -lqrencode
Cflags: -I\${includedir}
EOF2
}

# --- scan marking: OpenCV, zbar and poppler-cpp, with what they need --------------------------

# libjpeg for OpenCV's JPEG reading and poppler's DCT images. Without its SIMD code, which needs
# nasm: a scan's few pages decode fast enough in plain C.
build_libjpeg-turbo() {
  cmake_build "$1" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DWITH_JAVA=OFF
}

# zbar and poppler-cpp convert texts with iconv, which MinGW lacks. GLib's source carries
# win_iconv.c, an iconv over the Windows code pages (GLib includes it in its own conversion
# code); compiled on its own it is the iconv of the other libraries. A DLL (of some 20 kB), as
# libtool makes no zbar DLL over a static library.
build_win-iconv() {
  local b="$work/win-iconv"
  rm -rf "$b" && mkdir -p "$b" && cd "$b"
  rm -f "$prefix/lib/libiconv.a"
  $triple-gcc-posix -O2 -shared "$1/glib/win_iconv.c" -o "$prefix/bin/libiconv-2.dll" \
    -Wl,--out-implib,"$prefix/lib/libiconv.dll.a"
  cat >"$prefix/include/iconv.h" <<'EOF'
#ifndef ICONV_H
#define ICONV_H
#include <stddef.h>
#ifdef __cplusplus
extern "C" {
#endif
typedef void *iconv_t;
iconv_t iconv_open(const char *tocode, const char *fromcode);
int iconv_close(iconv_t cd);
size_t iconv(iconv_t cd, char **inbuf, size_t *inbytesleft, char **outbuf, size_t *outbytesleft);
#ifdef __cplusplus
}
#endif
#endif
EOF
}

# OpenCV's modules that scan marking uses (core, imgproc, imgcodecs, objdetect, ml) and the ones
# objdetect needs (calib3d, features2d, flann); imgcodecs reads PNG and JPEG with the prefix's
# libpng and libjpeg (Debian's source leaves out OpenCV's bundled 3rdparty copies), and nothing
# else: no video, windows, OpenCL or vendor libraries. Compiled for size (-Os), which takes a
# third off the DLLs; a scan's pages are read fast enough all the same.
build_opencv() {
  cmake_build "$1" -DBUILD_LIST=core,imgproc,imgcodecs,objdetect,ml,calib3d,features2d,flann \
    -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" \
    -DBUILD_SHARED_LIBS=ON -DBUILD_opencv_apps=OFF -DBUILD_opencv_world=OFF -DBUILD_DOCS=OFF \
    -DBUILD_EXAMPLES=OFF -DBUILD_TESTS=OFF -DBUILD_PERF_TESTS=OFF -DBUILD_JAVA=OFF \
    -DBUILD_opencv_python2=OFF -DBUILD_opencv_python3=OFF -DBUILD_PACKAGE=OFF \
    -DBUILD_ZLIB=OFF -DBUILD_PNG=OFF -DBUILD_JPEG=OFF -DBUILD_TIFF=OFF -DBUILD_WEBP=OFF \
    -DBUILD_OPENJPEG=OFF -DBUILD_JASPER=OFF -DBUILD_OPENEXR=OFF -DBUILD_TBB=OFF -DBUILD_IPP_IW=OFF \
    -DBUILD_ITT=OFF -DWITH_PNG=ON -DWITH_JPEG=ON -DWITH_TIFF=OFF -DWITH_WEBP=OFF \
    -DWITH_OPENJPEG=OFF -DWITH_JASPER=OFF -DWITH_OPENEXR=OFF -DWITH_GDAL=OFF -DWITH_GDCM=OFF \
    -DWITH_IMGCODEC_HDR=OFF -DWITH_IMGCODEC_SUNRASTER=OFF -DWITH_IMGCODEC_PXM=OFF \
    -DWITH_IMGCODEC_PFM=OFF -DWITH_QT=OFF -DWITH_GTK=OFF -DWITH_WIN32UI=OFF -DWITH_OPENGL=OFF \
    -DWITH_VTK=OFF -DWITH_FFMPEG=OFF -DWITH_GSTREAMER=OFF -DWITH_DSHOW=OFF -DWITH_MSMF=OFF \
    -DWITH_1394=OFF -DWITH_IPP=OFF -DWITH_OPENCL=OFF -DWITH_OPENCLAMDFFT=OFF \
    -DWITH_OPENCLAMDBLAS=OFF -DWITH_DIRECTX=OFF -DWITH_OPENVX=OFF -DWITH_CUDA=OFF \
    -DWITH_EIGEN=OFF -DWITH_LAPACK=OFF -DWITH_TBB=OFF -DWITH_OPENMP=OFF -DWITH_ITT=OFF \
    -DWITH_PROTOBUF=OFF -DWITH_QUIRC=OFF -DWITH_ADE=OFF -DWITH_VA=OFF -DWITH_VA_INTEL=OFF \
    -DWITH_OPENNI=OFF -DWITH_OPENNI2=OFF -DWITH_LIBREALSENSE=OFF -DWITH_ONNX=OFF \
    -DENABLE_PRECOMPILED_HEADERS=OFF -DOPENCV_GENERATE_PKGCONFIG=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON -DCMAKE_DISABLE_FIND_PACKAGE_PythonInterp=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_PythonLibs=ON -DOPENCV_SKIP_PYTHON_LOADER=ON
}

# zbar's library alone, reading QR codes only (the one symbology the program looks for): no
# video, windows, image loaders or language bindings. Debian's source comes without configure;
# autoreconf makes it. Of what autopoint would add, the build (without translations) needs only
# po/Makefile.in.in, which comes from the build machine's gettext.
# zbar opens its QR text converters by names that glibc knows; the Windows iconv knows Big5 only
# as "BIG5", and with that converter missing zbar's fallback to Latin-1 calls iconv on a converter
# that failed to open, which crashes on a code that only Latin-1 takes. "BIG5" is a name every
# iconv knows.
build_zbar() {
  cd "$1"
  sed -i 's/iconv_open("UTF-8","BIG-5")/iconv_open("UTF-8","BIG5")/' zbar/qrcode/qrdectxt.c
  grep -q 'iconv_open("UTF-8","BIG5")' zbar/qrcode/qrdectxt.c
  [ -f po/Makefile.in.in ] || cp /usr/share/gettext/po/Makefile.in.in po/
  AUTOPOINT=true autoreconf -fi
  configure_make --enable-codes=qrcode --disable-video --disable-doc --disable-nls \
    --without-x --without-xshm --without-xv --without-dbus --without-jpeg --without-imagemagick \
    --without-graphicsmagick --without-npapi --without-gtk --without-gir --without-python \
    --without-qt --without-qt5 --without-java --with-libiconv-prefix="$prefix"
}

# poppler's core and its C++ frontend, which renders the pages of a scan that comes as a PDF:
# no GLib or Qt frontends, command-line tools, signatures, colour management or network. DCT
# (JPEG) images go through the prefix's libjpeg; JPEG 2000 ones through poppler's own decoder,
# as there is no OpenJPEG here. Fonts are looked up the Windows way.
build_poppler() {
  cmake_build "$1" -DBUILD_SHARED_LIBS=ON -DENABLE_CPP=ON -DENABLE_GLIB=OFF \
    -DENABLE_GOBJECT_INTROSPECTION=OFF -DENABLE_QT5=OFF -DENABLE_QT6=OFF -DENABLE_UTILS=OFF \
    -DENABLE_BOOST=OFF -DENABLE_LIBCURL=OFF -DENABLE_ZLIB=ON -DENABLE_DCTDECODER=libjpeg \
    -DENABLE_LIBOPENJPEG=unmaintained -DENABLE_CMS=none -DWITH_TIFF=OFF -DWITH_NSS3=OFF \
    -DWITH_PNG=OFF -DWITH_Cairo=OFF -DBUILD_GTK_TESTS=OFF -DBUILD_QT5_TESTS=OFF \
    -DBUILD_QT6_TESTS=OFF -DBUILD_CPP_TESTS=OFF -DBUILD_MANUAL_TESTS=OFF -DFONT_CONFIGURATION=win32 \
    -DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON -DRUN_GPERF_IF_PRESENT=OFF \
    -DTESTDATADIR="$1/no-test-data"
}

# Header-only libraries: a copy of the build machine's headers in the prefix, so that the cross
# include path never contains /usr/include.
build_boost() {
  rm -rf "$prefix/include/boost"
  cp -a /usr/include/boost "$prefix/include/boost"
}

build_tomlplusplus() {
  rm -rf "$prefix/include/toml++"
  cp -a /usr/include/toml++ "$prefix/include/toml++"
}

build_googletest() {
  cmake_build "$1" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# --- driver ----------------------------------------------------------------------------------

# The version that names a package's stamp: the source version for source packages, the
# installed Debian package for header copies and the stub.
package_version() {
  case $1 in
    boost) dpkg-query -W -f='${Version}' libboost-dev ;;
    tomlplusplus) dpkg-query -W -f='${Version}' libtomlplusplus-dev ;;
    gettext-stub) echo 3 ;;
    icu-data) echo "$(source_version icu)-1" ;;
    win-iconv) echo "$(source_version glib2.0)-1" ;;
    *) source_version "$1" ;;
  esac
}

run_package() {
  local pkg=$1 version
  version=$(package_version "$pkg")
  local stamp="$stamps/${pkg}_${version//[:\/]/_}.done" lock
  # Two runs at the same time build each package once: the later one waits for the earlier.
  exec {lock}>"$stamps/$pkg.lock"
  flock "$lock"
  if [ -f "$stamp" ]; then
    echo "$pkg $version: up to date"
    exec {lock}>&-
    return
  fi
  local dir=""
  case $pkg in
    boost | tomlplusplus | gettext-stub) ;;
    icu-data) dir=$(unpack icu "$(source_version icu)") ;;
    win-iconv) dir=$(unpack glib2.0 "$(source_version glib2.0)") ;;
    *) dir=$(unpack "$pkg" "$version") ;;
  esac
  local start=$SECONDS rc
  printf '%s %s: building (log %s)\n' "$pkg" "$version" "$logs/$pkg.log"
  # Outside any condition, so that errexit stops the build at its first failing command.
  set +e
  (
    set -euo pipefail
    "build_$pkg" "$dir"
  ) >"$logs/$pkg.log" 2>&1
  rc=$?
  set -e
  if [ $rc -ne 0 ]; then
    echo "$pkg $version: FAILED after $((SECONDS - start)) s; last lines of $logs/$pkg.log:" >&2
    tail -n 30 "$logs/$pkg.log" >&2
    return 1
  fi
  touch "$stamp"
  exec {lock}>&-
  echo "$pkg $version: built in $((SECONDS - start)) s"
}

# --check: exits 0 when every package is built (its stamp is there), 1 otherwise; it neither
# installs nor fetches anything.
if [ "${1:-}" = --check ]; then
  for pkg in "${all_packages[@]}"; do
    case $pkg in
      boost | tomlplusplus | gettext-stub) ;;
      icu-data) [ -s "$src/icu.version" ] || exit 1 ;;
      *) [ -s "$src/$pkg.version" ] || exit 1 ;;
    esac
    version=$(package_version "$pkg" 2>/dev/null) || exit 1
    [ -f "$stamps/${pkg}_${version//[:\/]/_}.done" ] || exit 1
  done
  exit 0
fi

install_tools
install_wine32
write_meson_cross
selected=("$@")
[ ${#selected[@]} -gt 0 ] || selected=("${all_packages[@]}")
total=$SECONDS
for pkg in "${selected[@]}"; do
  if ! declare -F "build_$pkg" >/dev/null; then
    echo "unknown package $pkg (known: ${all_packages[*]})" >&2
    exit 2
  fi
  run_package "$pkg"
done
echo "dependencies ready in $prefix ($((SECONDS - total)) s)"
