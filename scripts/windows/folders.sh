# Folders and settings shared by the Windows scripts; sourced after they set `here`.
repo="$(cd "$here/../.." && pwd)"
cache="${MP_WINDOWS_CACHE:-$HOME/.cache/math-practice-windows}" # sources, builds, prefix, Wine
prefix="$cache/prefix"                                          # the cross-built libraries
build="${MP_WINDOWS_BUILD:-$repo/build-windows}"                # the programs and packages
jobs="${JOBS:-6}"
triple=x86_64-w64-mingw32
