# CMake toolchain for 64-bit Windows with MinGW-w64 (posix thread model, for std::thread and
# std::mutex). The dependencies live in one prefix: pass -DMP_WINDOWS_PREFIX=… or set the
# environment variable of the same name (scripts/windows/build-deps.sh fills it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MP_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MP_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MP_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MP_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${MP_MINGW_TRIPLE}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${MP_MINGW_TRIPLE}-ranlib CACHE FILEPATH "")

if(NOT MP_WINDOWS_PREFIX AND DEFINED ENV{MP_WINDOWS_PREFIX})
  set(MP_WINDOWS_PREFIX "$ENV{MP_WINDOWS_PREFIX}")
endif()
# try_compile projects read the toolchain again; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MP_WINDOWS_PREFIX)

# Look for libraries, headers and CMake packages only in the MinGW runtime and the prefix, never
# in the build machine's /usr; programs (moc, pkg-config) come from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MP_MINGW_TRIPLE} ${MP_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(MP_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} "${MP_WINDOWS_PREFIX}/lib/pkgconfig:${MP_WINDOWS_PREFIX}/share/pkgconfig")
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()
