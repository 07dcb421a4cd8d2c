#!/usr/bin/env bash
# Builds the Debian package: every component built with the `release` preset into build-package/
# (or the folder given as $PACKAGE_BUILD_DIR), installed under /usr, packed by CPack. Extra
# arguments go on to CMake. build/, the folder of scripts/build.sh, is left alone on purpose: the
# package build turns the tests off and would otherwise reconfigure that folder.
# Progress goes to standard error; standard output gets only the path of the .deb file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${PACKAGE_BUILD_DIR:-$root/build-package}"

(cd "$root" && cmake --preset release -B "$build_dir" -DCMAKE_INSTALL_PREFIX=/usr \
  -DMP_BUILD_APP=ON -DMP_BUILD_TESTS=OFF -DMP_BUILD_BENCH=OFF "$@") >&2
cmake --build "$build_dir" -j "$(nproc)" >&2

rm -f "$build_dir"/math-practice_*.deb "$build_dir"/math-practice_*.deb.sha256
(cd "$build_dir" && cpack -G DEB) >&2

debs=("$build_dir"/math-practice_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package.sh: cpack made no single math-practice .deb in $build_dir" >&2
  exit 1
fi
echo "${debs[0]}"
